#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <thread>

#include "core/batch/batch_preview.h"
#include "core/batch/batch_run.h"
#include "core/batch/run_report.h"
#include "core/csv/csv_file.h"
#include "core/files/file_io.h"
#include "office/libreoffice/libreoffice_engine_factory.h"
#include "office/package/package_engine.h"
#include "office_test_support.h"
#include "support/results.h"
#include "support/sjis.h"
#include "texts.h"

extern char** environ;

namespace trovane {

// Readable in a failure: the placeholder and its two counts.
void PrintTo(const PlaceholderCount& count, std::ostream* os) {
    *os << count.placeholder << " " << count.inNames << "+" << count.inFiles;
}

namespace testing {
namespace {

using testing::Must;

namespace stdfs = std::filesystem;

class CountingFactory : public OfficeEngineFactory {
  public:
    std::unique_ptr<OfficeEngine> Start() override {
        ++starts;
        return LibreOfficeEngineFactory(TestOptions()).Start();
    }
    int starts = 0;
};

// A template with a workbook, a document and a text file, filled for two rows: the second row's
// value is no sheet name LibreOffice accepts.
class OfficeBatchTest : public OfficeTest {
  protected:
    void SetUp() override {
        OfficeTest::SetUp();
        stdfs::create_directories(dir / "template");
        stdfs::create_directories(dir / "output");
        stdfs::rename(Make("workbook.fods", "book.xls"),
                      dir / "template" / "見積_$#$#番号$#$#.xls");
        stdfs::rename(Make("document.fodt", "letter.doc"), dir / "template" / "案内.doc");
        Must(WriteFileAtomically(dir / "template" / "readme.txt", "readme\n"));
    }

    std::string Refused(const char* sheet) {
        return std::string(texts::kExceptionDetected) + ": シート名「" + sheet +
               "_$#$#番号$#$#」\n" + texts::kOfficeNameRefused + sheet + "_B:2";
    }
};

TEST_F(OfficeBatchTest, OneLibreOfficeServesTheRunAndARefusedNameIsAProblem) {
    std::vector<GridRow> rows = {{Sjis("番号"), Sjis("番号[置換]")},
                                 {Sjis("A-1"), Sjis("$#$#番号$#$#")},
                                 {Sjis("B:2"), Sjis("$#$#番号$#$#")},
                                 {"", ""}};
    CountingFactory office;
    BatchProgress progress;
    const BatchSummary summary = RunBatch(GridTable::FromRows(2, rows), (dir / "template").string(),
                                          (dir / "output").string(), &office, progress);

    EXPECT_EQ(office.starts, 1);
    EXPECT_FALSE(summary.failure);
    EXPECT_EQ(summary.rowsDone, 2);
    EXPECT_EQ(summary.workbooks, 2);
    EXPECT_EQ(summary.documents, 2);
    const std::string second = (dir / "output" / "見積_B:2.xls").string();
    EXPECT_EQ(summary.problems,
              (std::vector<BatchProblem>{{second, Refused("見積")}, {second, Refused("表")}}));
    EXPECT_EQ(ReadWorkbook(dir / "output" / "見積_A-1.xls").sheets.at(0).name, "見積_A-1");
    const WorkbookContent refused = ReadWorkbook(second);
    EXPECT_EQ(refused.sheets.at(0).name, "見積_$#$#番号$#$#");
    EXPECT_EQ(refused.sheets.at(0).cells.at("A1"), "番号 B:2 再 B:2");
    // Rows share the document's name: the second row's copy is the one left.
    EXPECT_EQ(ReadDocument(dir / "output" / "案内.doc").header, "ヘッダー B:2");
}

// A workbook or document without a placeholder is not stored by LibreOffice, which would rewrite
// it in its own way: the copy is the template's, byte for byte. The summary counts each
// placeholder over the run, in names and inside the files, and names the one found nowhere.
TEST_F(OfficeBatchTest, AFileWithoutAPlaceholderIsLeftAsTheTemplateHasIt) {
    stdfs::rename(Make("look_alike.fods", "plain.xls"), dir / "template" / "期間.xls");
    stdfs::rename(Make("look_alike.fodt", "plain.doc"), dir / "template" / "期間.doc");
    std::vector<GridRow> rows = {
        {Sjis("番号"), Sjis("番号[置換]"), Sjis("工程"), Sjis("工程[置換]")},
        {Sjis("A-1"), Sjis("$#$#番号$#$#"), "x", Sjis("$#$#工程$#$#")},
        {"", "", "", ""}};
    CountingFactory office;
    BatchProgress progress;
    const BatchSummary summary = RunBatch(GridTable::FromRows(4, rows), (dir / "template").string(),
                                          (dir / "output").string(), &office, progress);

    EXPECT_TRUE(summary.Succeeded());
    for (const char* name : {"期間.xls", "期間.doc"}) {
        SCOPED_TRACE(name);
        const std::string copied = ReadBytes(dir / "output" / name);
        EXPECT_FALSE(copied.empty());
        EXPECT_TRUE(copied == ReadBytes(dir / "template" / name));
    }
    EXPECT_EQ(summary.workbooks, 1);
    EXPECT_EQ(summary.documents, 1);
    EXPECT_EQ(summary.filesCopied, 5);
    // The workbook's name, and the ten occurrences inside the workbook and the eight inside the
    // document (see the replacement tests).
    EXPECT_EQ(summary.replacements,
              (std::vector<PlaceholderCount>{{"$#$#番号$#$#", 1, 18}, {"$#$#工程$#$#", 0, 0}}));
    EXPECT_TRUE(FormatBatchSummary(summary).ends_with(std::string("\n") +
                                                      texts::kSummaryNeverFound + "$#$#工程$#$#"))
        << FormatBatchSummary(summary);
    EXPECT_EQ(ReadWorkbook(dir / "output" / "見積_A-1.xls").sheets.at(0).name, "見積_A-1");
}

// The preview counts inside every template file what the run then replaces there, row by row:
// the example's workbooks, documents and text files, through LibreOffice and the package engine.
TEST_F(OfficeBatchTest, ThePreviewCountsWhatTheRunReplaces) {
    const stdfs::path example = TROVANE_EXAMPLE;
    stdfs::remove_all(dir / "template");
    stdfs::copy(example / "template", dir / "template", stdfs::copy_options::recursive);
    const Result<GridTable> table = ReadCsvTable(example / "table.csv");
    ASSERT_TRUE(table);
    LibreOfficeEngineFactory office(TestOptions());
    PackageEngineFactory package;
    BatchProgress quiet;
    const BatchPreview preview =
        PreviewBatch(table.value(), (dir / "template").string(), (dir / "output").string(),
                     OfficeEngines(&office, &package), quiet);
    ASSERT_FALSE(preview.failure);
    EXPECT_FALSE(preview.Has(PreviewWarningKind::kNotSearched));
    EXPECT_FALSE(preview.Has(PreviewWarningKind::kNeverFound));
    EXPECT_FALSE(preview.Has(PreviewWarningKind::kUnknownPlaceholder));

    RunRecorder recorder(quiet);
    const BatchSummary summary =
        RunBatch(table.value(), (dir / "template").string(), (dir / "output").string(),
                 OfficeEngines(&office, &package), recorder);
    ASSERT_TRUE(summary.Succeeded()) << FormatBatchSummary(summary);
    ASSERT_EQ(recorder.Records().size(), preview.targets.size());
    for (std::size_t i = 0; i < preview.targets.size(); ++i) {
        const PreviewTarget& previewed = preview.targets[i];
        const TargetRecord& record = recorder.Records()[i];
        SCOPED_TRACE(record.target);
        EXPECT_EQ(previewed.target, record.target);
        if (previewed.kind == TargetKind::kFolder) {
            continue;
        }
        // The record counts the name too: the file's own name holds each placeholder at most once.
        const std::string ownName = stdfs::path(previewed.source).filename().string();
        for (const FoundCount& replaced : record.replaced) {
            const auto inFile = std::find_if(
                previewed.inFile.begin(), previewed.inFile.end(),
                [&](const FoundCount& found) { return found.placeholder == replaced.placeholder; });
            const std::int64_t inName =
                ownName.find(replaced.placeholder) != std::string::npos ? 1 : 0;
            EXPECT_EQ((inFile == previewed.inFile.end() ? 0 : inFile->count) + inName,
                      replaced.count)
                << replaced.placeholder;
        }
    }
}

// Runs the program itself on the test's template, with its own temporary folder (so that what it
// leaves there shows), its output in out.txt and err.txt, in a process group of its own when asked
// (so that a Ctrl+C from the terminal can be sent to it alone).
pid_t SpawnTrovane(const stdfs::path& dir, const stdfs::path& table, bool ownGroup) {
    stdfs::create_directories(dir / "tmp");
    std::vector<std::string> env = {"TMPDIR=" + (dir / "tmp").string()};
    for (char** e = environ; *e != nullptr; ++e) {
        if (!std::string(*e).starts_with("TMPDIR=")) {
            env.push_back(*e);
        }
    }
    std::vector<std::string> args = {TROVANE_EXECUTABLE, "batch", table.string(),
                                     (dir / "template").string(), (dir / "output").string()};
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) {
            list.push_back(text.data());
        }
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> envp = pointers(env);
    std::vector<char*> argv = pointers(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (dir / "out.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The program itself: exit status 1 for the reported problems, and when it has ended, so has its
// LibreOffice, with nothing left in the temporary folder.
TEST_F(OfficeBatchTest, TheCommandLineReportsProblemsAndEndsWithItsLibreOffice) {
    Must(WriteFileAtomically(dir / "table.csv",
                             Sjis("番号,番号[置換]\r\nA-1,$#$#番号$#$#\r\nB:2,$#$#番号$#$#\r\n")));
    const pid_t pid = SpawnTrovane(dir.path(), dir / "table.csv", false);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string err = ReadBytes(dir / "err.txt");
    const std::string second = (dir / "output" / "見積_B:2.xls").string();
    EXPECT_NE(err.find(second + ": " + Refused("見積") + "\n"), std::string::npos) << err;
    EXPECT_NE(ReadBytes(dir / "out.txt").find(std::string(texts::kSummaryWorkbooks) + "2"),
              std::string::npos);
    EXPECT_TRUE(stdfs::is_empty(dir / "tmp"));
}

// Ctrl+C reaches the program, not its LibreOffice: the run stops before its next entry and the
// program ends its LibreOffice before it ends itself.
TEST_F(OfficeBatchTest, CtrlCStopsTheRunAndEndsItsLibreOffice) {
    std::string csv = "番号,番号[置換]\r\n";
    for (int row = 1; row <= 8; ++row) {
        csv.append("R").append(std::to_string(row)).append(",$#$#番号$#$#\r\n");
    }
    Must(WriteFileAtomically(dir / "table.csv", Sjis(csv)));
    const pid_t pid = SpawnTrovane(dir.path(), dir / "table.csv", true);
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadBytes(dir / "err.txt").find("[1/8]") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(::kill(-pid, SIGINT), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(ReadBytes(dir / "out.txt").find(texts::kSummaryCancelled), std::string::npos)
        << ReadBytes(dir / "out.txt");
    EXPECT_TRUE(stdfs::is_empty(dir / "tmp"));
}

}  // namespace
}  // namespace testing
}  // namespace trovane
