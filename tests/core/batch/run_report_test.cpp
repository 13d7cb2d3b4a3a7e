/*
 * Runs a small batch over a template tree and checks the report made from it. RunBatch tells a
 * RunRecorder about each target, the recorder gives back the records once the run is over, and
 * FormatRunReport writes them with the run's summary as CSV or JSON. The fixture's constructor
 * does the whole run, so its tests only read the results.
 */
#include "core/batch/run_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/batch/batch_run.h"
#include "support/file_tree.h"
#include "support/recording_office_engine.h"
#include "support/sjis.h"
#include "support/tables.h"
#include "support/temp_dir.h"
#include "texts.h"

namespace trovane {
namespace {

namespace stdfs = std::filesystem;
using testing::PairTable;
using testing::Sjis;
using testing::WriteText;

// A run over a workbook, a text file and a plain file, its report kept: one record per target in
// the order they were made, with what was replaced in the name and inside the file, what the
// engine refused (the test engine refuses one placeholder in every file), and the placeholders
// never found at the end.
class RunReportTest : public ::testing::Test {
  protected:
    // The test framework makes a new fixture for each test, so each test gets its own run in a
    // fresh directory. The template and the refused placeholder must be in place before RunBatch
    // is called.
    RunReportTest() {
        WriteText(m_dir.path() / "template" / "$#$#工程$#$#" / "集計.xls",
                  Sjis("$#$#工程$#$# $#$#拒否$#$#"));
        WriteText(m_dir.path() / "template" / "手順_$#$#工程$#$#.txt",
                  Sjis("$#$#工程$#$# と $#$#工程$#$#"));
        WriteText(m_dir.path() / "template" / "logo.png", "png");
        stdfs::create_directories(m_dir.path() / "output");
        m_office.log.refuse = Sjis("$#$#拒否$#$#");
        BatchProgress quiet;
        RunRecorder recorder(quiet);
        m_summary = RunBatch(
            PairTable({{"組立", "$#$#工程$#$#", "x", "$#$#拒否$#$#", "y", "$#$#無し$#$#"}}),
            (m_dir.path() / "template").string(), (m_dir.path() / "output").string(),
            OfficeEngines(&m_office, &m_office), recorder);
        // Read only after RunBatch has returned, when the records are complete.
        m_records = recorder.Records();
    }

    testing::TempDir m_dir;
    testing::RecordingOfficeFactory m_office;
    BatchSummary m_summary;
    std::vector<TargetRecord> m_records;
};

TEST_F(RunReportTest, EveryTargetHasItsRecord) {
    ASSERT_EQ(m_records.size(), 4u);
    // A record adds up the name and the content: the text file has one placeholder in its name and
    // two inside, which makes 3. A folder's replaced name counts for the folder alone, so the
    // workbook's 1 comes from its content. Paths are relative to the template and output
    // directories.
    const struct {
        std::string source;
        std::string target;
        TargetKind kind;
        std::vector<FoundCount> replaced;
        std::size_t problems;
    } expected[] = {
        {"$#$#工程$#$#", "組立", TargetKind::kFolder, {{"$#$#工程$#$#", 1}}, 0},
        {"$#$#工程$#$#/集計.xls", "組立/集計.xls", TargetKind::kWorkbook, {{"$#$#工程$#$#", 1}}, 1},
        {"logo.png", "logo.png", TargetKind::kFile, {}, 0},
        {"手順_$#$#工程$#$#.txt", "手順_組立.txt", TargetKind::kText, {{"$#$#工程$#$#", 3}}, 1},
    };
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        SCOPED_TRACE(m_records[i].target);
        EXPECT_EQ(m_records[i].row, 1);
        EXPECT_EQ(m_records[i].source, expected[i].source);
        EXPECT_EQ(m_records[i].target, expected[i].target);
        EXPECT_EQ(m_records[i].kind, expected[i].kind);
        EXPECT_EQ(m_records[i].replaced, expected[i].replaced);
        EXPECT_EQ(m_records[i].problems.size(), expected[i].problems);
        // Times differ from run to run, so only their sign can be checked.
        EXPECT_GE(m_records[i].seconds, 0);
    }
    EXPECT_NE(m_records[1].problems[0].find("refused"), std::string::npos);
}

TEST_F(RunReportTest, CsvAndJsonSayTheSame) {
    const std::string csv = FormatRunReport(m_records, m_summary, ReportFormat::kCsv);
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    std::vector<std::string> lines;
    // Starts after the three bytes of the byte order mark. Lines are cut at "\r\n" only, so a bare
    // line feed inside a quoted field does not split its row. The last row must end in "\r\n" too,
    // or start would not move past the end.
    for (std::size_t start = 3; start < csv.size();) {
        const std::size_t end = csv.find("\r\n", start);
        lines.push_back(csv.substr(start, end - start));
        start = end + 2;
    }
    // One header, four targets and two placeholders never found.
    ASSERT_EQ(lines.size(), 7u) << csv;
    EXPECT_EQ(lines[0], std::string(texts::kReportRow) + "," + texts::kReportSource + "," +
                            texts::kReportTarget + "," + texts::kReportKind + "," +
                            texts::kReportReplaced + "," + texts::kReportProblems + "," +
                            texts::kReportSeconds);
    EXPECT_TRUE(lines[4].starts_with(std::string("1,手順_$#$#工程$#$#.txt,手順_組立.txt,") +
                                     texts::kKindText + ",$#$#工程$#$#" + texts::kReportTimes +
                                     "3,"))
        << lines[4];
    // A problem of two lines stays in one quoted field.
    EXPECT_NE(lines[2].find(",\"" + std::string(texts::kExceptionDetected)), std::string::npos)
        << lines[2];
    // The refused placeholder was replaced nowhere either.
    EXPECT_EQ(lines[5], std::string(",,,") + texts::kReportNeverFound + ",$#$#拒否$#$#,,");
    // These rows keep the seven columns: row, source and target are empty, the kind column says
    // that it was never found, the placeholder stands under the replacements, and problems and
    // seconds are empty.
    EXPECT_EQ(lines[6], std::string(",,,") + texts::kReportNeverFound + ",$#$#無し$#$#,,");

    const nlohmann::json json =
        nlohmann::json::parse(FormatRunReport(m_records, m_summary, ReportFormat::kJson));
    EXPECT_EQ(json["summary"]["rows"], 1);
    EXPECT_EQ(json["summary"]["rowsDone"], 1);
    EXPECT_EQ(json["summary"]["textFiles"], 1);
    EXPECT_EQ(json["summary"]["workbooks"], 1);
    // The key is there even when the run did not fail, with null as its value.
    EXPECT_TRUE(json["summary"]["failure"].is_null());
    ASSERT_EQ(json["targets"].size(), 4u);
    // Targets keep the order of the records, so index 3 is the text file that the CSV has in
    // lines[4], after its header.
    const nlohmann::json& text = json["targets"][3];
    EXPECT_EQ(text["row"], 1);
    EXPECT_EQ(text["source"], "手順_$#$#工程$#$#.txt");
    EXPECT_EQ(text["target"], "手順_組立.txt");
    // JSON has a fixed word for the kind, where the CSV shows the text from texts.
    EXPECT_EQ(text["kind"], "text");
    EXPECT_EQ(text["replaced"],
              nlohmann::json::parse(R"([{"placeholder":"$#$#工程$#$#","count":3}])"));
    EXPECT_EQ(text["problems"].size(), 1u);
    EXPECT_TRUE(text["seconds"].is_number());
    EXPECT_EQ(json["targets"][1]["problems"].size(), 1u);
    EXPECT_EQ(json["neverFound"], nlohmann::json::parse(R"(["$#$#拒否$#$#", "$#$#無し$#$#"])"));
    EXPECT_EQ(json["problems"].size(), m_summary.problems.size());
}

TEST(RunReportFormatTest, TheExtensionChoosesTheFormat) {
    // Case is ignored here as well. An extension that is not known gives no format instead of a
    // default, so the caller has to deal with that.
    EXPECT_EQ(ReportFormatOf("a/report.CSV"), ReportFormat::kCsv);
    EXPECT_EQ(ReportFormatOf("report.json"), ReportFormat::kJson);
    EXPECT_EQ(ReportFormatOf("report.txt"), std::nullopt);
}

}  // namespace
}  // namespace trovane
