/*
 * Drives RunBatch from the table to the files on disk: for each data row the template tree is
 * written to the output folder, with the row's placeholders replaced in names and inside workbooks
 * and documents. Tests lay out the folders, run the batch, then compare the output tree, the
 * summary's counts, problems and failure, and the calls logged by a recording engine. A progress
 * object records the callbacks in order and can stop the run or disturb it between entries. The
 * folder checks, the making of the output folder and the summary text are also called directly.
 */
#include "core/batch/batch_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <ostream>
#include <set>

#include "core/batch/batch_folders.h"
#include "core/batch/office_handoff.h"
#include "core/document/default_table.h"
#include "core/files/folder_lock.h"
#include "support/cp932_eq.h"
#include "support/file_tree.h"
#include "support/recording_office_engine.h"
#include "support/sjis.h"
#include "support/tables.h"
#include "support/temp_dir.h"
#include "texts.h"

namespace trovane {

// Readable in a failure: the placeholder and its two counts.
void PrintTo(const PlaceholderCount& count, std::ostream* os) {
    *os << count.placeholder << " " << count.inNames << "+" << count.inFiles;
}

namespace {

namespace stdfs = std::filesystem;
using testing::Cp932Eq;
using testing::PairTable;
using testing::Sjis;

using testing::ReadText;
using testing::Tree;
using testing::WriteText;

// Writes down the callbacks of a run as short lines, so a test can compare their order, and
// answers the question whether to stop. A subclass that overrides a callback calls the version
// here first to keep the record.
class RecordingProgress : public BatchProgress {
  public:
    void RowStarted(int row, int rowCount) override {
        lines.push_back("row " + std::to_string(row) + "/" + std::to_string(rowCount));
        rowsBegun = true;
    }
    void EntryDone(int row, int, const std::string& target) override {
        lines.push_back(std::to_string(row) + " " + target);
    }
    void TemplateListed(std::size_t entries) override {
        lines.push_back("listed " + std::to_string(entries));
        // Once set, the wish to stop stays set. The default limit of SIZE_MAX is out of reach of a
        // real walk.
        cancelled = cancelled || entries >= cancelWhenListed;
    }
    // Kept apart from lines, which list what the walk and the rows did in order.
    void TemplateWalked(std::size_t entriesPerRow) override {
        walked.push_back(entriesPerRow);
        walkedAfterRows = walkedAfterRows || rowsBegun;
    }
    bool CancelRequested() override {
        // The short circuit means a question counts towards the limit just when rows have begun
        // and a limit is set. With cancelAfter at 2 the first two questions give 1 > 2 and 2 > 2,
        // both false, and the third gives 3 > 2 and stops the run.
        return cancelled || (rowsBegun && cancelAfter >= 0 && ++asked > cancelAfter);
    }

    std::vector<std::string> lines;
    std::vector<std::size_t> walked;
    bool walkedAfterRows = false;
    std::size_t cancelWhenListed = SIZE_MAX;  // stop once the walk has listed that many
    bool cancelled = false;
    int cancelAfter = -1;  // entries to allow before asking to stop; -1 never stops
    bool rowsBegun = false;
    int asked = 0;
};

class BatchRunTest : public ::testing::Test {
  protected:
    // Uses the fixture's engine and progress, so their logs describe this run afterwards; a second
    // run in the same test adds to them.
    BatchSummary Run(const GridTable& table) {
        return RunBatch(table, tpl.string(), out.string(), &office, progress);
    }

    // Must come first: the two paths below are built from it, and members are initialised in order
    // of declaration. The output folder has a Japanese name, which sends non-ASCII paths through
    // the run.
    testing::TempDir dir;
    stdfs::path tpl = dir / "template";
    stdfs::path out = dir / "出力";
    testing::RecordingOfficeFactory office;
    RecordingProgress progress;

    void SetUp() override {
        stdfs::create_directory(tpl);
        stdfs::create_directory(out);
    }
};

TEST_F(BatchRunTest, EveryRowRebuildsTheTreeAndTheLastRowWinsWhereNamesMeet) {
    // A row meets 工程番号 twice in names (this folder and 見積) and twice in texts (this document and
    // 一覧), so two rows give the 4 and 4 counted below. 工程名 is in no name and in two texts, which
    // gives 0 and 4.
    WriteText(tpl / "$#$#工程番号$#$#" / "手順書.doc",
              Sjis("工程 $#$#工程番号$#$# / $#$#工程名$#$#"));
    // Without a placeholder in its name this workbook has one target for both rows, and row 2
    // replaces what row 1 wrote.
    WriteText(tpl / "一覧.xls", Sjis("$#$#工程番号$#$#"));
    WriteText(tpl / "見積_$#$#工程番号$#$#.xls", Sjis("$#$#工程名$#$#"));
    GridTable table = PairTable({
        {"1234-1", "$#$#工程番号$#$#", "組立", "$#$#工程名$#$#"},
        {"1234-2", "$#$#工程番号$#$#", "検査", "$#$#工程名$#$#"},
    });

    BatchSummary summary = Run(table);

    EXPECT_TRUE(summary.Succeeded());
    EXPECT_EQ(Tree(out),
              (std::set<std::string>{"1234-1", "1234-1/手順書.doc", "1234-2", "1234-2/手順書.doc",
                                     "一覧.xls", "見積_1234-1.xls", "見積_1234-2.xls"}));
    EXPECT_EQ(ReadText(out / "1234-1" / "手順書.doc"), Sjis("工程 1234-1 / 組立"));
    EXPECT_EQ(ReadText(out / "1234-2" / "手順書.doc"), Sjis("工程 1234-2 / 検査"));
    EXPECT_EQ(ReadText(out / "一覧.xls"), "1234-2");
    EXPECT_EQ(ReadText(out / "見積_1234-1.xls"), Sjis("組立"));
    // The template is still as it was: replacing happens in the copies.
    EXPECT_EQ(ReadText(tpl / "一覧.xls"), Sjis("$#$#工程番号$#$#"));

    EXPECT_EQ(progress.lines,
              (std::vector<std::string>{"row 1/2", "1 1234-1", "1 1234-1/手順書.doc", "1 一覧.xls",
                                        "1 見積_1234-1.xls", "row 2/2", "2 1234-2",
                                        "2 1234-2/手順書.doc", "2 一覧.xls", "2 見積_1234-2.xls"}));
    // Told once, before the rows: every row writes the folder and its file and the two workbooks.
    EXPECT_EQ(progress.walked, (std::vector<std::size_t>{4}));
    EXPECT_FALSE(progress.walkedAfterRows);
    EXPECT_EQ(office.log.starts, 1);
    EXPECT_EQ(office.log.shutdowns, 1);
    EXPECT_EQ(summary.rowCount, 2);
    EXPECT_EQ(summary.rowsDone, 2);
    EXPECT_EQ(summary.foldersCreated, 2);
    // Three files for each of two rows. 一覧.xls counts twice although one copy is left at the end.
    EXPECT_EQ(summary.filesCopied, 6);
    EXPECT_EQ(summary.workbooks, 4);
    EXPECT_EQ(summary.documents, 2);
    // The folder's name counts once a row, not again in the name of the document inside it.
    EXPECT_EQ(summary.replacements, (std::vector<PlaceholderCount>{{"$#$#工程番号$#$#", 4, 4},
                                                                   {"$#$#工程名$#$#", 0, 4}}));
}

TEST_F(BatchRunTest, ANewDocumentsTableCopiesTheTreeOnceWithItsExampleValues) {
    // The name becomes 0000_SI1.doc. The closing marks keep 工程 apart from 工程番号, which begins with
    // the same characters.
    WriteText(tpl / "$#$#工程番号$#$#" / "$#$#文書番号$#$#_$#$#工程$#$#.doc", Sjis("$#$#工程$#$#"));
    GridTable table;
    table.CopyTableFrom(DefaultTable());

    BatchSummary summary = Run(table);

    EXPECT_TRUE(summary.Succeeded());
    EXPECT_EQ(summary.rowCount, 1);
    EXPECT_EQ(Tree(out), (std::set<std::string>{"1234-1", "1234-1/0000_SI1.doc"}));
    EXPECT_EQ(ReadText(out / "1234-1" / "0000_SI1.doc"), "SI1");
}

TEST_F(BatchRunTest, PairsThatChangeNothingLeaveNamesAsTheyAre) {
    WriteText(tpl / "[A]" / "[B].xls", "[A][B]");
    // An empty placeholder gives no pair; a placeholder equal to its value is skipped.
    GridTable table = PairTable({{"x", "", "[B]", "[B]"}});

    BatchSummary summary = Run(table);

    EXPECT_TRUE(summary.Succeeded());
    EXPECT_EQ(Tree(out), (std::set<std::string>{"[A]", "[A]/[B].xls"}));
    // Nothing to replace in the workbook: not stored, and copied as it is.
    EXPECT_EQ(office.log.calls,
              (std::vector<std::string>{"open workbook [B].xls", "close [B].xls"}));
    EXPECT_EQ(ReadText(out / "[A]" / "[B].xls"), "[A][B]");
    EXPECT_EQ(summary.filesCopied, 1);
    // The workbook was copied but not changed, and this counts the changed ones.
    EXPECT_EQ(summary.workbooks, 0);
    // Neither pair was searched for.
    EXPECT_TRUE(summary.replacements.empty());
}

// A placeholder counts as found in a name or inside a workbook or document; one that the whole run
// found nowhere is named after the summary, in the order the rows first gave it.
TEST_F(BatchRunTest, CountsEveryPlaceholderOverTheRunAndNamesThoseNeverFound) {
    WriteText(tpl / "$#$#名$#$#" / "a.xls", Sjis("$#$#中$#$# $#$#中$#$#"));
    WriteText(tpl / "b.doc", Sjis("文書"));
    // Not the suite's: its text is never searched.
    WriteText(tpl / "c.txt", Sjis("$#$#無$#$#"));
    // The rows name different third placeholders, so the list has to be gathered over both: 無
    // comes from row 1 and 後 from row 2.
    GridTable table = PairTable({
        {"1", "$#$#名$#$#", "x", "$#$#中$#$#", "y", "$#$#無$#$#"},
        {"2", "$#$#名$#$#", "x", "$#$#中$#$#", "z", "$#$#後$#$#"},
    });

    BatchSummary summary = Run(table);

    EXPECT_TRUE(summary.Succeeded());
    EXPECT_EQ(summary.replacements, (std::vector<PlaceholderCount>{{"$#$#名$#$#", 2, 0},
                                                                   {"$#$#中$#$#", 0, 4},
                                                                   {"$#$#無$#$#", 0, 0},
                                                                   {"$#$#後$#$#", 0, 0}}));
    EXPECT_EQ(summary.NeverFound(), (std::vector<std::string>{"$#$#無$#$#", "$#$#後$#$#"}));
    const std::string text = FormatBatchSummary(summary);
    EXPECT_TRUE(
        text.ends_with(std::string("\n") + texts::kSummaryNeverFound + "$#$#無$#$#、$#$#後$#$#"))
        << text;
    // The document held no placeholder: opened, never stored, and copied as it was.
    EXPECT_EQ(std::count(office.log.calls.begin(), office.log.calls.end(), "save b.doc"), 0);
    EXPECT_EQ(ReadText(out / "b.doc"), Sjis("文書"));
    EXPECT_EQ(summary.workbooks, 2);
    EXPECT_EQ(summary.documents, 0);
    EXPECT_EQ(summary.filesCopied, 6);
}

// Only a run that went through every row has looked everywhere.
TEST(BatchSummaryTest, OnlyARunThatEndedNormallyNamesThePlaceholdersItNeverFound) {
    struct Case {
        const char* what;
        BatchSummary summary;
        bool named;
    };
    // The base for the other cases, which change one field each. Here [B] is the one placeholder
    // with 0 in names and 0 in files.
    BatchSummary done;
    done.rowCount = 2;
    done.rowsDone = 2;
    done.replacements = {{"[A]", 1, 0}, {"[B]", 0, 0}, {"[C]", 0, 3}};
    BatchSummary allFound = done;
    allFound.replacements = {{"[A]", 1, 0}};
    BatchSummary withProblem = done;
    // A problem with a file does not hold the line back; a stop, a failure or a row left over
    // does.
    withProblem.problems = {{"/out/a.xls", "cannot open a.xls"}};
    BatchSummary cancelled = done;
    cancelled.cancelled = true;
    BatchSummary failed = done;
    failed.failure = BatchFailure{"failed", ""};
    BatchSummary rowsLeft = done;
    rowsLeft.rowsDone = 1;
    const Case cases[] = {
        {"done", done, true},           {"with a problem", withProblem, true},
        {"all found", allFound, false}, {"cancelled", cancelled, false},
        {"failed", failed, false},      {"rows left", rowsLeft, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = FormatBatchSummary(c.summary);
        // The line about placeholders not found is the second one, so a line break in the text
        // tells whether it is there.
        const std::size_t line = text.find('\n');
        EXPECT_EQ(line != std::string::npos, c.named) << text;
        if (c.named) {
            EXPECT_EQ(text.substr(line + 1), std::string(texts::kSummaryNeverFound) + "[B]");
        }
    }
}

// The table's placeholder is CP932, 0x81 0x60, which reads back as ～ (U+FF5E); the template was
// named on Linux, with 〜 (U+301C).
TEST_F(BatchRunTest, ATemplateNamedWithALookAlikeIsRenamedByThePlaceholderFromCp932) {
    WriteText(tpl / "$#$#期間〜$#$#" / "予定_$#$#期間〜$#$#.txt", "x");
    // The value is typed with U+301C and the placeholder with U+FF5E. The expected names hold
    // U+FF5E in the value as well.
    GridTable table = PairTable({{"4月〜5月", "$#$#期間～$#$#"}});
    // Guards the premise: were the cell to hold other bytes, the run could pass without meeting
    // the look-alike.
    ASSERT_THAT(table.Cell(1, 1), Cp932Eq("$#$#\x8A\xFA\x8A\xD4\x81\x60$#$#"));

    BatchSummary summary = Run(table);

    EXPECT_TRUE(summary.Succeeded());
    // The value as the table holds it.
    EXPECT_EQ(Tree(out), (std::set<std::string>{"4月～5月", "4月～5月/予定_4月～5月.txt"}));
}

TEST_F(BatchRunTest, TheOutputFolderIsNeverEmptied) {
    WriteText(tpl / "a_[N].txt", "new");
    WriteText(tpl / "plain.txt", "new");
    // No target of this run has this name, so the file must stay; plain.txt is a target and is
    // replaced.
    WriteText(out / "a_old.txt", "from an earlier run");
    WriteText(out / "plain.txt", "from an earlier run");

    EXPECT_TRUE(Run(PairTable({{"new", "[N]"}})).Succeeded());

    EXPECT_EQ(ReadText(out / "a_old.txt"), "from an earlier run");
    EXPECT_EQ(ReadText(out / "a_new.txt"), "new");
    EXPECT_EQ(ReadText(out / "plain.txt"), "new");
}

TEST_F(BatchRunTest, ATableWithoutDataRowsWritesNothing) {
    WriteText(tpl / "a.xls", "x");
    // Row 0 holds the titles and the row below it is blank, which leaves no data row.
    GridTable table = GridTable::FromRows(2, {{"title", "title"}, {"", ""}});

    BatchSummary summary = Run(table);

    EXPECT_TRUE(summary.Succeeded());
    EXPECT_EQ(summary.rowCount, 0);
    EXPECT_TRUE(Tree(out).empty());
    EXPECT_EQ(office.log.starts, 0);
}

TEST_F(BatchRunTest, FolderChecksRefuseBeforeAnythingIsWritten) {
    WriteText(tpl / "a.txt", "x");
    stdfs::create_directory(tpl / "inner");
    // A second path to the template, which shows whether links are resolved before the folders are
    // compared.
    stdfs::create_directory_symlink(tpl, dir / "link-to-template");
    WriteText(dir / "plain", "a file, not a folder");
    stdfs::create_symlink(dir / "nowhere", dir / "broken-link");
    using enum BatchFolderRefusal;
    // Several refusals share a message, so the kind is compared as well. In these cases
    // kOutputMissing stands for a path where nothing exists, kOutputUnusable for one taken by
    // something that is not a folder and for an empty text.
    struct Case {
        const char* what;
        std::string templateFolder;
        std::string outputFolder;
        const char* message;
        BatchFolderRefusal refusal;
    };
    // The order of the checks shows where two reasons apply: with both folders missing the
    // template is named, and a missing output folder inside the template counts as an overlap.
    const Case cases[] = {
        {"no template folder", (dir / "none").string(), (dir / "none2").string(),
         texts::kTemplateFolderMissing, kTemplateMissing},
        {"template is a file", (tpl / "a.txt").string(), out.string(),
         texts::kTemplateFolderMissing, kTemplateMissing},
        {"no output folder", tpl.string(), (dir / "none").string(), texts::kOutputFolderMissing,
         kOutputMissing},
        {"no output folder, nor the one above", tpl.string(), (dir / "none" / "deeper").string(),
         texts::kOutputFolderMissing, kOutputMissing},
        {"below a file", tpl.string(), (dir / "plain" / "out").string(),
         texts::kOutputFolderMissing, kOutputMissing},
        {"output is a file", tpl.string(), (dir / "plain").string(), texts::kOutputFolderMissing,
         kOutputUnusable},
        {"output is a broken link", tpl.string(), (dir / "broken-link").string(),
         texts::kOutputFolderMissing, kOutputUnusable},
        {"no output text", tpl.string(), "", texts::kOutputFolderMissing, kOutputUnusable},
        {"the same folder", tpl.string(), tpl.string() + "/", texts::kFoldersOverlap, kOverlap},
        {"output inside template", tpl.string(), (tpl / "inner").string(), texts::kFoldersOverlap,
         kOverlap},
        {"missing output that would be inside template", tpl.string(),
         (tpl / "new" / "out").string(), texts::kFoldersOverlap, kOverlap},
        {"template inside output", tpl.string(), dir.path().string(), texts::kFoldersOverlap,
         kOverlap},
        {"through a link", tpl.string(), (dir / "link-to-template").string(),
         texts::kFoldersOverlap, kOverlap},
        {"through ..", tpl.string(), (out / ".." / "template" / "inner").string(),
         texts::kFoldersOverlap, kOverlap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Anything but the expected kind, so that the check has to say which.
        BatchFolderRefusal refusal = kOverlap == c.refusal ? kTemplateMissing : kOverlap;
        const Result<CheckedBatchFolders> checked =
            CheckBatchFolders(c.templateFolder, c.outputFolder, &refusal);
        ASSERT_FALSE(checked.ok());
        EXPECT_EQ(checked.error().Text(), c.message);
        EXPECT_EQ(refusal, c.refusal);
        // The run has to make the same check itself, before a row is begun.
        BatchSummary summary =
            RunBatch(PairTable({{"v", "a"}}), c.templateFolder, c.outputFolder, &office, progress);
        ASSERT_TRUE(summary.failure);
        EXPECT_EQ(summary.failure->message, c.message);
        EXPECT_EQ(summary.rowsDone, 0);
    }
    EXPECT_EQ(Tree(tpl), (std::set<std::string>{"a.txt", "inner"}));
    EXPECT_TRUE(Tree(out).empty());
    EXPECT_TRUE(CheckBatchFolders(tpl.string(), out.string()).ok());
}

TEST_F(BatchRunTest, AMissingOutputFolderIsMadeWithTheFoldersAboveIt) {
    WriteText(dir / "plain", "a file, not a folder");
    struct Case {
        const char* what;
        stdfs::path folder;
        std::string given;    // as the user typed it
        stdfs::path failsOn;  // empty when it can be made
        int code;
    };
    // The error names the first folder on the way that could not be made: for plain/out/deeper
    // that is plain/out, with ENOTDIR because plain is a file. A file at the end of the path gives
    // EEXIST.
    const Case cases[] = {
        {"one level", dir / "新しい", (dir / "新しい").string(), {}, 0},
        {"with the folders above", dir / "a" / "b" / "c", (dir / "a" / "b" / "c").string(), {}, 0},
        {"with a slash at the end", dir / "slash", (dir / "slash").string() + "/", {}, 0},
        {"there already", out, out.string(), {}, 0},
        {"below a file", dir / "plain" / "out", (dir / "plain" / "out" / "deeper").string(),
         dir / "plain" / "out", ENOTDIR},
        {"a file in its place", dir / "plain", (dir / "plain").string(), dir / "plain", EEXIST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::FsResult made = CreateOutputFolder(c.given);
        if (c.failsOn.empty()) {
            ASSERT_TRUE(made.ok()) << made.error().Text();
            EXPECT_TRUE(stdfs::is_directory(c.folder));
            EXPECT_TRUE(CheckBatchFolders(tpl.string(), c.given).ok());
        } else {
            ASSERT_FALSE(made.ok());
            EXPECT_EQ(made.error().path(), c.failsOn);
            EXPECT_EQ(made.error().code(), c.code);
        }
    }
    EXPECT_EQ(ReadText(dir / "plain"), "a file, not a folder");
}

TEST_F(BatchRunTest, AnEntryThatCannotBeWrittenEndsTheRunAndNamesItsTarget) {
    // The walk order matters here: 1_first.txt is written before the entry that fails, and
    // z_last.doc would come after it and must not appear.
    WriteText(tpl / "1_first.txt", "x");
    WriteText(tpl / "[X].xls", "x");
    WriteText(tpl / "z_last.doc", "x");
    WriteText(out / "blocker", "a file where a folder is needed");
    struct Case {
        const char* what;
        const char* value;
        const char* message;
        std::string detail;
    };
    // blocker/x needs a folder where a file stands, none/x a folder that is not there. From the
    // output folder, sub/../../escaped climbs to the folder above. The empty value stands for a
    // name of 300 letters, 304 bytes with its ending.
    const Case cases[] = {
        {"parent is a file", "blocker/x", texts::kFolderMissingForName,
         (out / "blocker/x.xls").string() + ": " + std::strerror(ENOTDIR)},
        {"parent is missing", "none/x", texts::kFolderMissingForName,
         (out / "none/x.xls").string() + ": " + std::strerror(ENOENT)},
        {"name too long", "", texts::kNameTooLong,
         (out / (std::string(300, 'n') + ".xls")).string() + ": " + std::strerror(ENAMETOOLONG)},
        {"leaves the output folder", "sub/../../escaped", nullptr,
         (out / "sub/../../escaped.xls").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each case, hiding the fixture's, so the empty call log at the end
        // speaks for this case alone.
        testing::RecordingOfficeFactory office;
        const std::string value = *c.value != '\0' ? c.value : std::string(300, 'n');
        BatchSummary summary =
            RunBatch(PairTable({{value, "[X]"}}), tpl.string(), out.string(), &office, progress);

        ASSERT_TRUE(summary.failure);
        // A null message marks the target outside the output folder, whose text is put together
        // from the row number and the reason.
        EXPECT_EQ(summary.failure->message, c.message ? std::string(c.message)
                                                      : std::string("1") + texts::kRowNumber +
                                                            ": " + texts::kTargetOutsideOutput);
        EXPECT_EQ(summary.failure->detail, c.detail);
        EXPECT_EQ(summary.filesCopied, 1);
        EXPECT_TRUE(office.log.calls.empty());
    }
    EXPECT_EQ(Tree(out), (std::set<std::string>{"1_first.txt", "blocker"}));
    EXPECT_FALSE(stdfs::exists(dir / "escaped.xls"));
}

// A link below the output folder is never followed, wherever it leads: a write that would go
// through it ends the run, and nothing is written where it leads.
TEST_F(BatchRunTest, ALinkInTheOutputFolderIsNeverFollowed) {
    // The link away leads out of the output folder, and near leads to a folder inside it. Both
    // must be refused: staying inside makes no difference.
    stdfs::create_directory(dir / "elsewhere");
    stdfs::create_directory(out / "inner");
    stdfs::create_directory_symlink(dir / "elsewhere", out / "away");
    stdfs::create_directory_symlink(out / "inner", out / "near");
    struct Case {
        const char* what;
        const char* templateFile;
        const char* value;
    };
    const Case cases[] = {
        {"a folder of the template", "away/a.txt", "v"},
        {"a value with a separator", "[V].txt", "away/x"},
        {"into the template", "[V].txt", "to-template/x"},
        {"a link that stays inside", "near/a.txt", "v"},
        {"a workbook", "[V].xls", "away/x"},
    };
    stdfs::create_directory_symlink(tpl, out / "to-template");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The template is rebuilt so that a case meets its own single file. The to-template link
        // refers to the path, so it works again once the folder is back.
        stdfs::remove_all(tpl);
        WriteText(tpl / c.templateFile, "x");
        BatchSummary summary = Run(PairTable({{c.value, "[V]"}}));
        ASSERT_TRUE(summary.failure.has_value());
        EXPECT_EQ(summary.failure->message, texts::kLinkInOutput);
    }
    EXPECT_TRUE(stdfs::is_empty(dir / "elsewhere"));
    EXPECT_TRUE(stdfs::is_empty(out / "inner"));
}

// A folder of the output that is swapped for a link while the run writes into it: no write
// follows the link, and the run ends saying why.
TEST_F(BatchRunTest, AFolderSwappedForALinkDuringTheRunTakesNoWriteOutOfTheOutputFolder) {
    for (int i = 0; i < 200; ++i) {
        WriteText(tpl / "sub" / ("file" + std::to_string(1000 + i) + ".txt"), "x");
    }
    WriteText(tpl / "sub" / "book.xls", "x");
    stdfs::create_directory(dir / "outside");
    // Swaps the folder from inside a callback, when one entry has just been finished and the next
    // has not begun. That puts the swap at a known point without a second thread.
    class SwappingProgress : public RecordingProgress {
      public:
        explicit SwappingProgress(const stdfs::path& root) : m_root(root) {}
        void EntryDone(int row, int rowCount, const std::string& target) override {
            RecordingProgress::EntryDone(row, rowCount, target);
            if (++m_done == 50) {
                stdfs::rename(m_root / "出力" / "sub", m_root / "moved");
                stdfs::create_directory_symlink(m_root / "outside", m_root / "出力" / "sub");
            }
        }

      private:
        stdfs::path m_root;
        int m_done = 0;
    } swapping(dir.path());

    BatchSummary summary =
        RunBatch(PairTable({{"v", "[V]"}}), tpl.string(), out.string(), &office, swapping);

    ASSERT_TRUE(summary.failure.has_value());
    EXPECT_EQ(summary.failure->message, texts::kLinkInOutput);
    EXPECT_TRUE(stdfs::is_empty(dir / "outside"));
    // The 50 entries done before the swap are the folder sub and 49 files in it, which moved with
    // it. A 50th file here would mean a write after the swap.
    EXPECT_EQ(Tree(dir / "moved").size(), 49u);
}

// A write that fails half-way (here at the size limit of the process, as on a full disk) leaves the
// earlier copy whole, and no part of the new one.
TEST_F(BatchRunTest, ACopyThatFailsHalfWayLeavesTheEarlierCopyWhole) {
    WriteText(tpl / "big.txt", std::string(256 * 1024, 'x'));
    WriteText(out / "big.txt", "an earlier copy");
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit limit = old;
    // Just the soft limit is lowered, to a quarter of the file's 256 KiB. A process may raise it
    // again up to the hard limit, which lets the old value be restored.
    limit.rlim_cur = 64 * 1024;
    // A write past the limit sends SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with EFBIG instead, and the run can report it.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    ::signal(SIGXFSZ, SIG_IGN);

    // The limit holds for the entire process, so it is lifted right after the run, before a fatal
    // assertion can leave the test.
    BatchSummary summary = Run(PairTable({{"v", "[V]"}}));

    ::setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_TRUE(summary.failure);
    EXPECT_EQ(summary.failure->message, texts::kCannotCopyFile);
    EXPECT_EQ(summary.failure->detail, (out / "big.txt").string() + ": " + std::strerror(EFBIG));
    EXPECT_EQ(ReadText(out / "big.txt"), "an earlier copy");
    EXPECT_EQ(Tree(out), (std::set<std::string>{"big.txt"}));
}

TEST_F(BatchRunTest, AFolderThatCannotBeCreatedEndsTheRun) {
    WriteText(tpl / "blocker" / "inside.doc", "x");
    // Making a folder under a name that a file already holds gives EEXIST, the reason expected in
    // the detail.
    WriteText(out / "blocker", "a file where a folder is needed");

    BatchSummary summary = Run(PairTable({{"v", "[V]"}}));

    ASSERT_TRUE(summary.failure);
    EXPECT_EQ(summary.failure->message, texts::kCannotCreateFolder);
    EXPECT_EQ(summary.failure->detail, (out / "blocker").string() + ": " + std::strerror(EEXIST));
    EXPECT_EQ(office.log.starts, 0);
}

TEST_F(BatchRunTest, AFileTheSuiteCannotFinishIsAProblemLeftAsCopiedAndTheRunGoesOn) {
    WriteText(tpl / "[N]" / "a.doc", "[N]");
    WriteText(tpl / "[N]" / "b.txt", "x");
    // Row 1's document opens; the failure is set to hit row 2's.
    GridTable table = PairTable({{"one", "[N]"}, {"two", "[N]"}, {"three", "[N]"}});
    // Arms the engine's log at the start of row 2 and disarms it at the others, so the same
    // document fails once between two successes. The log pointer must be set before the run, since
    // RowStarted writes through it.
    struct FailSecondRow : RecordingProgress {
        testing::OfficeLog* log;
        void RowStarted(int row, int rowCount) override {
            RecordingProgress::RowStarted(row, rowCount);
            log->failOn = row == 2 ? "open a.doc" : "";
        }
    } failing;
    failing.log = &office.log;

    BatchSummary summary = RunBatch(table, tpl.string(), out.string(), &office, failing);

    EXPECT_FALSE(summary.failure);
    EXPECT_EQ(summary.rowsDone, 3);
    EXPECT_EQ(summary.documents, 2);
    // The copy is made before the suite opens it, so row 2's document is among the 6 files copied,
    // 2 for each of 3 rows, but not among the 2 finished documents.
    EXPECT_EQ(summary.filesCopied, 6);
    EXPECT_EQ(summary.problems,
              (std::vector<BatchProblem>{{(out / "two" / "a.doc").string(), "cannot open a.doc"}}));
    EXPECT_EQ(ReadText(out / "one" / "a.doc"), "one");
    EXPECT_EQ(ReadText(out / "two" / "a.doc"), "[N]");
    EXPECT_EQ(ReadText(out / "three" / "a.doc"), "three");
    EXPECT_EQ(office.log.starts, 1);
    EXPECT_EQ(office.log.shutdowns, 1);
}

TEST_F(BatchRunTest, ASuiteLostOnFileAfterFileEndsTheRun) {
    WriteText(tpl / "[N].doc", "[N]");
    WriteText(tpl / "[N].txt", "x");
    // Together these two settings make the replacement fail in row after row, and the suite count
    // as lost with each failure.
    office.log.failOn = "replace [N]";
    office.log.failureLoses = true;
    std::vector<std::vector<std::string>> rows;
    // One row more than the limit, so a run that did not stop there would be seen going on.
    for (int row = 1; row <= OfficeSession::kLostInARowLimit + 1; ++row) {
        rows.push_back({std::to_string(row), "[N]"});
    }

    BatchSummary summary = Run(PairTable(rows));

    ASSERT_TRUE(summary.failure);
    const std::string last = std::to_string(OfficeSession::kLostInARowLimit);
    EXPECT_EQ(summary.failure->message, texts::kOfficeLostTooOften);
    EXPECT_EQ(summary.failure->detail,
              (out / (last + ".doc")).string() + ": failed: replace [N] " + last);
    // The file that reaches the limit becomes the failure, and the ones before it are problems.
    // Were the limit 3, rows 1 and 2 would be done with 2 problems, and row 3 would end the run
    // after 3 starts.
    EXPECT_EQ(summary.rowsDone, OfficeSession::kLostInARowLimit - 1);
    EXPECT_EQ(summary.problems.size(), OfficeSession::kLostInARowLimit - 1u);
    EXPECT_EQ(ReadText(out / (last + ".doc")), "[N]");
    EXPECT_EQ(office.log.starts, OfficeSession::kLostInARowLimit);
}

TEST_F(BatchRunTest, WithoutAnEngineTheFirstWorkbookEndsTheRun) {
    WriteText(tpl / "a.txt", "x");
    WriteText(tpl / "b.xls", "x");
    WriteText(tpl / "c.txt", "x");

    BatchSummary summary =
        RunBatch(PairTable({{"v", "[V]"}}), tpl.string(), out.string(), nullptr, progress);

    ASSERT_TRUE(summary.failure);
    EXPECT_EQ(summary.failure->message, texts::kOfficeNotFound);
    EXPECT_EQ(summary.failure->detail, texts::kNoOfficeEngine);
    // b.xls is there because a file is copied before it is handed to the suite; c.txt comes after
    // the failure.
    EXPECT_EQ(Tree(out), (std::set<std::string>{"a.txt", "b.xls"}));
}

TEST_F(BatchRunTest, ARefusedReplacementIsAProblemAndTheRunGoesOn) {
    WriteText(tpl / "[N].xls", "[N] [M]");
    // The refusal concerns one text: [N] is still replaced and the workbook stored, which leaves
    // one.xls holding "one [M]".
    office.log.refuse = "[M]";

    BatchSummary summary = Run(PairTable({{"one", "[N]", "x", "[M]"}, {"two", "[N]", "y", "[M]"}}));

    EXPECT_FALSE(summary.failure);
    EXPECT_EQ(summary.rowsDone, 2);
    EXPECT_EQ(summary.workbooks, 2);
    EXPECT_EQ(summary.problems,
              (std::vector<BatchProblem>{
                  {(out / "one.xls").string(),
                   std::string(texts::kExceptionDetected) + ": text [M]\nrefused"},
                  {(out / "two.xls").string(),
                   std::string(texts::kExceptionDetected) + ": text [M]\nrefused"},
              }));
    EXPECT_EQ(ReadText(out / "one.xls"), "one [M]");
    EXPECT_FALSE(summary.Succeeded());
}

TEST_F(BatchRunTest, ACancelledRunStopsBetweenEntriesAndSaysSo) {
    WriteText(tpl / "a.txt", "x");
    WriteText(tpl / "b.txt", "x");
    WriteText(tpl / "c.txt", "x");
    // The third question stops the run, after a.txt and b.txt. The row was not finished, so
    // rowsDone stays 0.
    progress.cancelAfter = 2;

    BatchSummary summary = Run(PairTable({{"v", "[V]"}}));

    EXPECT_TRUE(summary.cancelled);
    EXPECT_FALSE(summary.Succeeded());
    EXPECT_EQ(summary.rowsDone, 0);
    EXPECT_EQ(summary.filesCopied, 2);
    EXPECT_EQ(Tree(out), (std::set<std::string>{"a.txt", "b.txt"}));
    EXPECT_NE(FormatBatchSummary(summary).find(texts::kSummaryCancelled), std::string::npos);
}

TEST_F(BatchRunTest, WhatTheWalkCannotListIsReportedOnceAndTheRunGoesOn) {
    WriteText(tpl / "sub" / "a.txt", "x");
    // The link leads back to the template root, so following it would go round in a circle. The
    // template is walked once for both rows, which is why one problem is expected and not two.
    stdfs::create_directory_symlink(tpl, tpl / "sub" / "loop");

    BatchSummary summary = Run(PairTable({{"1", "[V]"}, {"2", "[V]"}}));

    EXPECT_FALSE(summary.failure);
    EXPECT_EQ(summary.rowsDone, 2);
    EXPECT_EQ(
        summary.problems,
        (std::vector<BatchProblem>{{(tpl / "sub" / "loop").string(), texts::kWalkLinkCycle}}));
    EXPECT_FALSE(summary.Succeeded());
    EXPECT_EQ(Tree(out), (std::set<std::string>{"sub", "sub/a.txt"}));
}

TEST_F(BatchRunTest, APipeOrADeviceInTheTemplateIsReportedAndTheRunGoesOn) {
    WriteText(tpl / "a.txt", "x");
    // Opening a pipe for reading waits for a writer, so a run that tried it would hang here. The
    // .doc and .xls endings must not bring in the suite either.
    ASSERT_EQ(::mkfifo((tpl / "pipe.doc").c_str(), 0600), 0);
    stdfs::create_symlink("/dev/null", tpl / "null.xls");
    WriteText(tpl / "z.txt", "x");

    BatchSummary summary = Run(PairTable({{"1", "[V]"}, {"2", "[V]"}}));

    EXPECT_FALSE(summary.failure);
    EXPECT_EQ(summary.rowsDone, 2);
    EXPECT_EQ(summary.problems, (std::vector<BatchProblem>{
                                    {(tpl / "null.xls").string(), texts::kWalkNotRegularFile},
                                    {(tpl / "pipe.doc").string(), texts::kWalkNotRegularFile}}));
    EXPECT_EQ(Tree(out), (std::set<std::string>{"a.txt", "z.txt"}));
    EXPECT_EQ(office.log.starts, 0);
}

TEST_F(BatchRunTest, ASecondRunIntoTheSameOutputFolderIsRefusedWhileTheFirstWrites) {
    WriteText(tpl / "a.txt", "x");
    {
        // Plays the part of the first run by holding the lock on the output folder until the end
        // of this block.
        const fs::FolderLock first(out);
        ASSERT_TRUE(first.Held());

        BatchSummary summary = Run(PairTable({{"v", "[V]"}}));

        ASSERT_TRUE(summary.failure);
        EXPECT_EQ(summary.failure->message, texts::kOutputFolderBusy);
        EXPECT_EQ(summary.failure->detail, out.string());
        EXPECT_TRUE(stdfs::is_empty(out));
    }
    // With the lock released the same run goes through.
    EXPECT_TRUE(Run(PairTable({{"v", "[V]"}})).Succeeded());
}

// A run never reads what it writes: not a file of the output folder (it would delete its own
// source), nor the output folder itself (each row would copy it into itself one level deeper).
TEST_F(BatchRunTest, ATemplateLinkIntoTheOutputFolderIsReportedAndLeftOut) {
    WriteText(tpl / "a.txt", "x");
    WriteText(out / "earlier.txt", "an earlier file");
    stdfs::create_symlink(out / "earlier.txt", tpl / "file-link.txt");
    stdfs::create_directory_symlink(out, tpl / "folder-link");
    // The parent holds both the template and the output folder, so the walk through this link
    // meets a cycle in one and the run's own output in the other.
    stdfs::create_directory_symlink(out.parent_path(), tpl / "parent-link");

    BatchSummary summary = Run(PairTable({{"1", "[V]"}, {"2", "[V]"}}));

    EXPECT_FALSE(summary.failure);
    EXPECT_EQ(summary.rowsDone, 2);
    const auto into = [](const stdfs::path& path) {
        return BatchProblem{path.string(), texts::kWalkIntoOutput};
    };
    EXPECT_EQ(summary.problems,
              (std::vector<BatchProblem>{
                  into(tpl / "file-link.txt"),
                  into(tpl / "folder-link"),
                  {(tpl / "parent-link" / "template").string(), texts::kWalkLinkCycle},
                  into(tpl / "parent-link" / "出力")}));
    EXPECT_EQ(ReadText(out / "earlier.txt"), "an earlier file");
    EXPECT_FALSE(stdfs::exists(out / "folder-link"));
    EXPECT_FALSE(stdfs::exists(out / "parent-link" / "出力"));
}

// A link to a large tree (the whole file system) makes the walk long: it tells how far it has
// come, stops when asked, and is made once for all rows.
TEST_F(BatchRunTest, TheWalkIsMadeOnceShowsProgressAndStopsWhenAsked) {
    // Progress comes at each thousand entries, so 2500 files give a call at 1000 and one at 2000.
    // A second walk for row 2 would give the line twice.
    for (int i = 0; i < 2500; ++i) {
        WriteText(tpl / std::string("f").append(std::to_string(i)).append(".txt"), "x");
    }
    BatchSummary summary = Run(PairTable({{"1", "[V]"}, {"2", "[V]"}}));
    EXPECT_TRUE(summary.Succeeded());
    EXPECT_EQ(std::count(progress.lines.begin(), progress.lines.end(), "listed 2000"), 1);

    stdfs::remove_all(out);
    stdfs::create_directory(out);
    // A new object, since the fixture's still holds the lines of the first run.
    RecordingProgress stopping;
    stopping.cancelWhenListed = 2000;
    summary = RunBatch(PairTable({{"1", "[V]"}}), tpl.string(), out.string(), &office, stopping);

    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(stopping.lines, (std::vector<std::string>{"listed 1000", "listed 2000"}));
    // A walk that was stopped has no total to tell, so TemplateWalked is not called.
    EXPECT_TRUE(stopping.walked.empty());
    EXPECT_TRUE(stdfs::is_empty(out));
}

TEST_F(BatchRunTest, AValueThatIsNotCp932EndsTheRunAtItsRow) {
    WriteText(tpl / "a.txt", "x");
    GridTable table = PairTable({{"ok", "[V]"}, {"", "[V]"}});
    // 0x82 alone is the first half of a two-byte CP932 character. The pairs are converted row by
    // row, so row 1 is written before row 2 ends the run.
    table.SetCell(2, 0, "\x82");

    BatchSummary summary = Run(table);

    ASSERT_TRUE(summary.failure);
    EXPECT_EQ(summary.failure->message,
              std::string("2") + texts::kRowNumber + ": " + texts::kCannotConvertPairs);
    EXPECT_EQ(summary.rowsDone, 1);
}

}  // namespace
}  // namespace trovane
