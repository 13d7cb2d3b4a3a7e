/*
 * Checks the dry run of a batch: PreviewBatch gets a table of value and placeholder pairs, a
 * template folder and an output folder, and reports the targets a run would write, with warnings
 * about them. A test builds small trees in a temporary folder, calls the preview, picks the
 * warnings of one kind and compares subjects, rows and order. A recording engine stands in for the
 * office suite, so its log shows what was opened or stored. The last test gives one preview to
 * both the JSON and the text formatter.
 */
#include "core/batch/batch_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/batch/preview_json.h"
#include "core/batch/preview_text.h"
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
using testing::Tree;
using testing::WriteText;

// The warnings of one kind, by subject.
std::vector<PreviewWarning> Of(const BatchPreview& preview, PreviewWarningKind kind) {
    // copy_if keeps the order of the report, so the tests may index the result and check the order
    // of warnings within a kind as well.
    std::vector<PreviewWarning> found;
    std::copy_if(preview.warnings.begin(), preview.warnings.end(), std::back_inserter(found),
                 [kind](const PreviewWarning& warning) { return warning.kind == kind; });
    return found;
}

class BatchPreviewTest : public ::testing::Test {
  protected:
    BatchPreviewTest() {
        stdfs::create_directories(m_template);
        stdfs::create_directories(m_output);
    }

    // Hands over no first engine and the recording one as the second. The .txt files are still
    // looked into with that, as the counts found inside them show.
    BatchPreview Preview(const GridTable& table) {
        BatchProgress progress;
        return PreviewBatch(table, m_template.string(), m_output.string(),
                            OfficeEngines(nullptr, &m_office), progress);
    }

    testing::TempDir m_dir;
    stdfs::path m_template = m_dir.path() / "template";
    stdfs::path m_output = m_dir.path() / "output";
    testing::RecordingOfficeFactory m_office;
};

// Two rows over a small tree: the targets with their final names, an existing target, a file
// every row writes, a placeholder in no name and no file, a text with the marks that no column
// holds (in a name and in a file), and nothing written anywhere.
TEST_F(BatchPreviewTest, ListsEveryTargetAndWarnsOfOverwritesCollisionsAndPlaceholders) {
    // 工程 stands once in the folder's name, once in the file's name and twice in the text, so the
    // count inside the file is 2; 不明 has the marks but is in no column.
    WriteText(m_template / "$#$#工程$#$#" / "報告_$#$#工程$#$#.txt",
              Sjis("工程 $#$#工程$#$# と $#$#工程$#$#、$#$#不明$#$#\n"));
    WriteText(m_template / "readme.txt", "readme\n");
    // No column replaces 別名, so the name stays as it is in both rows. This one file gives both an
    // unknown placeholder and a collision.
    WriteText(m_template / "$#$#別名$#$#.dat", "x");
    WriteText(m_output / "A" / "報告_A.txt", "last week's edits\n");
    const std::set<std::string> outputBefore = Tree(m_output);

    const BatchPreview preview = Preview(PairTable({{"A", "$#$#工程$#$#", "x", "$#$#未使用$#$#"},
                                                    {"B", "$#$#工程$#$#", "y", "$#$#未使用$#$#"}}));

    ASSERT_FALSE(preview.failure);
    EXPECT_EQ(preview.rowCount, 2);
    // Four entries: the folder, the report in it, the .dat file and readme.txt. Two rows make the
    // eight targets listed below.
    EXPECT_EQ(preview.entriesPerRow, 4u);
    std::vector<std::string> targets;
    for (const PreviewTarget& target : preview.targets) {
        targets.push_back(std::to_string(target.row) + " " + target.target);
    }
    // A folder comes before what is in it, and row 1 before row 2. The indexes 1 and 2 used below
    // rest on this order.
    EXPECT_EQ(targets, (std::vector<std::string>{"1 $#$#別名$#$#.dat", "1 A", "1 A/報告_A.txt",
                                                 "1 readme.txt", "2 $#$#別名$#$#.dat", "2 B",
                                                 "2 B/報告_B.txt", "2 readme.txt"}));
    const PreviewTarget& report = preview.targets[2];
    EXPECT_EQ(report.kind, TargetKind::kText);
    EXPECT_TRUE(report.exists);
    EXPECT_EQ(report.inFile, (std::vector<FoundCount>{{"$#$#工程$#$#", 2}}));
    EXPECT_EQ(preview.targets[1].kind, TargetKind::kFolder);

    const auto overwrites = Of(preview, PreviewWarningKind::kOverwrites);
    ASSERT_EQ(overwrites.size(), 1u);
    EXPECT_EQ(overwrites[0].subject, "A/報告_A.txt");
    EXPECT_EQ(overwrites[0].rows, std::vector<int>{1});

    // The folder and the report carry the row's value, A or B, and so do not meet; the two names
    // without a known placeholder do.
    const auto collisions = Of(preview, PreviewWarningKind::kRowsCollide);
    ASSERT_EQ(collisions.size(), 2u);
    EXPECT_EQ(collisions[0].subject, "$#$#別名$#$#.dat");
    EXPECT_EQ(collisions[1].subject, "readme.txt");
    EXPECT_EQ(collisions[1].rows, (std::vector<int>{1, 2}));

    const auto never = Of(preview, PreviewWarningKind::kNeverFound);
    ASSERT_EQ(never.size(), 1u);
    EXPECT_EQ(never[0].subject, "$#$#未使用$#$#");
    EXPECT_EQ(never[0].rows, (std::vector<int>{1, 2}));

    // The detail holds the path in the template, placeholders included, and not a target name,
    // which could differ from row to row.
    const auto unknown = Of(preview, PreviewWarningKind::kUnknownPlaceholder);
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0].subject, "$#$#不明$#$#");
    EXPECT_EQ(unknown[0].detail, "$#$#工程$#$#/報告_$#$#工程$#$#.txt");
    EXPECT_EQ(unknown[1].subject, "$#$#別名$#$#");
    EXPECT_EQ(unknown[1].detail, "$#$#別名$#$#.dat");
    EXPECT_TRUE(preview.HasRunWarnings());

    // Each template file was opened once for both rows, and nothing was stored or written.
    const auto& calls = m_office.log.calls;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.starts_with("open"); }),
              2);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.starts_with("save"); }),
              0);
    EXPECT_EQ(Tree(m_output), outputBefore);
}

TEST_F(BatchPreviewTest, WarnsOfNamesTheRunCannotMakeAndOfCellsThatLookWrong) {
    WriteText(m_template / "$#$#名$#$#", "x");
    // 300 bytes go past the 255 that common Linux file systems allow for one name.
    const std::string tooLong(300, 'x');
    // The template's single name is nothing but the placeholder, so the value in the first column
    // becomes the whole target. Rows 2, 3, 4 and 6 spoil that name in different ways, row 5 is
    // blank throughout, and the third and fourth columns hold the odd cells.
    const BatchPreview preview =
        Preview(PairTable({{"a", "$#$#名$#$#", "1", "$#$#番号$#$#"},
                           {tooLong, "$#$#名$#$#", "", "$#$#番号$#$#"},
                           {"../up", "$#$#名$#$#", "3", "＄＃＄＃番号＄＃＄＃"},
                           {"c/d", "$#$#名$#$#", "4", ""},
                           {"", "", "", ""},
                           {"", "$#$#名$#$#", "5", "$#$#番号$#$#"}},
                          {"名前", "名前[置換]", "番号", "番号[置換]"}));

    // One reason is given for a row. The value ../up also holds a separator, but is reported as
    // leaving the output folder; c/d stays inside it, so there the separator is the reason.
    const struct {
        NameRefusal refusal;
        std::vector<int> rows;
    } refusals[] = {{NameRefusal::kTooLong, {2}},
                    {NameRefusal::kOutsideOutput, {3}},
                    {NameRefusal::kSeparatorInValue, {4}},
                    {NameRefusal::kEmpty, {6}}};
    const auto refused = Of(preview, PreviewWarningKind::kNameRefused);
    ASSERT_EQ(refused.size(), std::size(refusals));
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(refused[i].refusal, refusals[i].refusal);
        EXPECT_EQ(refused[i].rows, refusals[i].rows);
    }

    const auto empty = Of(preview, PreviewWarningKind::kEmptyCell);
    // In row order: row 2 has no 番号 value, row 4 no placeholder beside its value, row 5 nothing at
    // all, row 6 no name. The blank row gives one warning, not one for each cell.
    ASSERT_EQ(empty.size(), 4u);
    EXPECT_EQ(empty[0].empty, EmptyCell::kValue);
    EXPECT_EQ(empty[0].subject, "番号");
    EXPECT_EQ(empty[0].rows, std::vector<int>{2});
    EXPECT_EQ(empty[1].empty, EmptyCell::kPlaceholder);
    EXPECT_EQ(empty[1].subject, "番号[置換]");
    EXPECT_EQ(empty[1].rows, std::vector<int>{4});
    EXPECT_EQ(empty[2].empty, EmptyCell::kRow);
    EXPECT_EQ(empty[2].rows, std::vector<int>{5});
    EXPECT_EQ(empty[3].empty, EmptyCell::kValue);
    EXPECT_EQ(empty[3].rows, std::vector<int>{6});

    const auto varies = Of(preview, PreviewWarningKind::kPlaceholderVaries);
    ASSERT_EQ(varies.size(), 1u);
    // Columns count from 0, so 3 is the fourth. Rows 4 and 5 are empty there and are left out of
    // the list; the subject joins the two spellings, which differ in half-width and full-width
    // marks, with a line break.
    EXPECT_EQ(varies[0].column, 3);
    EXPECT_EQ(varies[0].subject, "$#$#番号$#$#\n＄＃＄＃番号＄＃＄＃");
    EXPECT_EQ(varies[0].rows, (std::vector<int>{1, 2, 3, 6}));
    EXPECT_FALSE(preview.Has(PreviewWarningKind::kOverwrites));
}

TEST_F(BatchPreviewTest, AnOutputFolderNotThereYetIsNoRefusalAndAMissingTemplateIs) {
    WriteText(m_template / "a.txt", "x");
    // The fixture made this folder, and remove can delete it because it is still empty.
    stdfs::remove(m_output);
    const BatchPreview preview = Preview(PairTable({{"A", "$#$#x$#$#"}}));
    ASSERT_FALSE(preview.failure);
    EXPECT_FALSE(preview.outputExists);
    EXPECT_FALSE(stdfs::exists(m_output));

    BatchProgress progress;
    const BatchPreview refused =
        PreviewBatch(PairTable({{"A", "$#$#x$#$#"}}), (m_dir.path() / "none").string(),
                     m_output.string(), OfficeEngines(), progress);
    ASSERT_TRUE(refused.failure);
    EXPECT_TRUE(refused.targets.empty());
}

// Without an engine for a kind of file, the file is named as not looked into, and its
// placeholders count as found nowhere only where no other file or name holds them.
TEST_F(BatchPreviewTest, AFileNoEngineCanReadIsNamedAsNotSearched) {
    WriteText(m_template / "book.xls", "$#$#x$#$#");
    BatchProgress progress;
    const BatchPreview preview = PreviewBatch(PairTable({{"A", "$#$#x$#$#"}}), m_template.string(),
                                              m_output.string(), OfficeEngines(), progress);
    const auto notSearched = Of(preview, PreviewWarningKind::kNotSearched);
    ASSERT_EQ(notSearched.size(), 1u);
    EXPECT_EQ(notSearched[0].subject, "book.xls");
    EXPECT_EQ(notSearched[0].detail, texts::kPreviewNoEngine);
}

TEST_F(BatchPreviewTest, TheJsonHoldsEveryFieldOfTheTextForm) {
    WriteText(m_template / "$#$#工程$#$#.txt", Sjis("$#$#工程$#$#"));
    WriteText(m_output / "A.txt", "old");
    // A.txt exists already, and 無 has an empty value and a placeholder found nowhere. That makes
    // the three warnings expected below, in a fixed order that the indexes 0 and 2 depend on.
    const BatchPreview preview = Preview(PairTable({{"A", "$#$#工程$#$#", "", "$#$#無$#$#"}},
                                                   {"工程", "工程[置換]", "無", "無[置換]"}));
    const nlohmann::json json = nlohmann::json::parse(FormatPreviewJson(preview));

    EXPECT_EQ(json["rows"], 1);
    EXPECT_EQ(json["entriesPerRow"], 1);
    EXPECT_EQ(json["outputExists"], true);
    EXPECT_EQ(json["cancelled"], false);
    EXPECT_TRUE(json["failure"].is_null());
    ASSERT_EQ(json["targets"].size(), 1u);
    const nlohmann::json& target = json["targets"][0];
    EXPECT_EQ(target["row"], 1);
    EXPECT_EQ(target["source"], "$#$#工程$#$#.txt");
    EXPECT_EQ(target["target"], "A.txt");
    EXPECT_EQ(target["kind"], "text");
    EXPECT_EQ(target["exists"], true);
    EXPECT_EQ(target["inFile"],
              nlohmann::json::parse(R"([{"placeholder":"$#$#工程$#$#","count":1}])"));

    std::vector<std::string> kinds;
    for (const nlohmann::json& warning : json["warnings"]) {
        kinds.push_back(warning["kind"]);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"overwrites", "neverFound", "emptyCell"}));
    const nlohmann::json& overwrite = json["warnings"][0];
    EXPECT_EQ(overwrite["rows"], nlohmann::json::parse("[1]"));
    EXPECT_EQ(overwrite["subject"], "A.txt");
    EXPECT_EQ(overwrite["message"], PreviewWarningText(preview.warnings[0]));
    const nlohmann::json& empty = json["warnings"][2];
    EXPECT_EQ(empty["cell"], "value");
    EXPECT_EQ(empty["column"], 2);
    EXPECT_EQ(empty["subject"], "無");

    // The text form says the same.
    const std::string text = FormatPreviewText(preview);
    EXPECT_NE(
        text.find(std::string(texts::kPreviewOverwrites) + "A.txt (1" + texts::kRowNumber + ")"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(std::string("A.txt") + texts::kPreviewExistsMark), std::string::npos);
}

}  // namespace
}  // namespace trovane
