/*
 * Runs the batch and convert verbs, and the --help and --version answers, inside the test process
 * and checks the exit code, the two output texts and what is on disk afterwards. Trovane builds
 * the argument array, calls RunCommandLine with string streams and returns an Outcome. The fixture
 * lays out a template, an empty output folder and one table in two formats in a temporary folder.
 * TreeOf turns a folder into a sorted list, so a test can compare a whole result, or show that
 * nothing was written. The last test only asks IsDesktopLaunch.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/batch/batch_summary.h"
#include "core/csv/csv_file.h"
#include "core/document/document_file.h"
#include "core/files/file_io.h"
#include "support/cp932_eq.h"
#include "support/results.h"
#include "support/sjis.h"
#include "support/temp_dir.h"
#include "texts.h"

namespace trovane {
namespace {

using testing::Must;

using testing::Cp932Eq;
using testing::Sjis;
using testing::TempDir;
namespace stdfs = std::filesystem;

// What one run leaves behind: the exit code, and the texts written to the output and the error
// stream, kept apart because the tests check which of the two a message goes to.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Trovane(std::vector<std::string> args) {
    args.insert(args.begin(), "trovane");
    std::vector<char*> argv;
    // The array points into the strings of args itself, so args must not grow or shrink from here
    // until RunCommandLine has returned.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // As for a real main, a null pointer follows the last argument. It is not counted: the count
    // passed below is the size of args, not of argv.
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCommandLine(static_cast<int>(args.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

// Every path below the folder, relative to it, in byte order.
std::vector<std::string> TreeOf(const stdfs::path& folder) {
    std::vector<std::string> tree;
    // The iterator gives folders as well as files, in an unspecified order. Without the sort
    // below, comparing with a fixed list could fail from one machine to the next.
    for (const auto& entry : stdfs::recursive_directory_iterator(folder)) {
        tree.push_back(entry.path().lexically_relative(folder).string());
    }
    std::sort(tree.begin(), tree.end());
    return tree;
}

// Replaces every "{dir}" by the folder's path.
std::string Expand(std::string text, const stdfs::path& dir) {
    const std::string token = "{dir}";
    // Each search starts again at the front of the text, so the loop ends only because the
    // folder's path does not itself contain the token.
    for (std::size_t pos; (pos = text.find(token)) != std::string::npos;) {
        text.replace(pos, token.size(), dir.string());
    }
    return text;
}

// A title line and two rows of six columns; each value is followed by the placeholder it replaces.
// In the first row $#$#工程番号$#$# stands for 1234-1, so the template's folder of that name becomes
// 1234-1. The text passes through Sjis before it is written or parsed.
const char kCsvText[] =
    "文書番号,文書番号[置換],工程名,工程名[置換],工程番号,工程番号[置換]\r\n"
    "0001,$#$#文書番号$#$#,SI1,$#$#工程名$#$#,1234-1,$#$#工程番号$#$#\r\n"
    "0002,$#$#文書番号$#$#,SI2,$#$#工程名$#$#,1234-2,$#$#工程番号$#$#\r\n";

// A template with placeholders in a folder name, in a file name inside it and in a file name at
// the top, and a file whose name holds none; the table as a CSV file and as a document.
class CommandLineTest : public ::testing::Test {
  protected:
    // GoogleTest makes a new fixture object for each test, so files that one test adds or replaces
    // are not seen by the next.
    CommandLineTest() {
        stdfs::create_directories(m_dir / "template" / "$#$#工程番号$#$#");
        Must(WriteFileAtomically(
            m_dir / "template" / "$#$#工程番号$#$#" / "手順書_$#$#工程名$#$#.txt", "steps\n"));
        Must(WriteFileAtomically(m_dir / "template" / "一覧_$#$#文書番号$#$#.txt", "list\n"));
        Must(WriteFileAtomically(m_dir / "template" / "readme.txt", "readme\n"));
        stdfs::create_directory(m_dir / "output");
        // The extension is in capitals here and in small letters in other cases, so both spellings
        // have to be taken as a CSV file.
        Must(WriteFileAtomically(m_dir / "table.CSV", Sjis(kCsvText)));
        // The same table as a document, with a default font record and a default path record. The
        // convert test expects these same two defaults in a document made from the CSV file.
        Must(WriteDocumentFile(m_dir / "table.tvx", CsvTable(), TableFont(), CsvPathRecord()));
    }

    // Parses the same bytes that table.CSV holds, so the two table files cannot drift apart when
    // kCsvText is edited.
    static GridTable CsvTable() {
        const GridTable table = TableFromCsvRows(ParseCsv(Sjis(kCsvText)));
        return table;
    }

    const stdfs::path& dir() const { return m_dir.path(); }

  private:
    TempDir m_dir;
};

// Runs the same batch from the CSV file and from the document and expects the same tree, progress
// and summary from both. The tree has 7 entries although 8 progress lines are written, since both
// rows write readme.txt.
TEST_F(CommandLineTest, BatchBuildsEveryRowsTreeFromEitherTableFile) {
    const std::vector<std::string> expectedTree = {
        "1234-1",     "1234-1/手順書_SI1.txt", "1234-2",        "1234-2/手順書_SI2.txt",
        "readme.txt", "一覧_0001.txt",         "一覧_0002.txt",
    };
    // Entries in byte order within each row.
    const std::string expectedProgress =
        "[1/2] 1234-1\n"
        "[1/2] 1234-1/手順書_SI1.txt\n"
        "[1/2] readme.txt\n"
        "[1/2] 一覧_0001.txt\n"
        "[2/2] 1234-2\n"
        "[2/2] 1234-2/手順書_SI2.txt\n"
        "[2/2] readme.txt\n"
        "[2/2] 一覧_0002.txt\n";
    // Each row makes one folder and copies three files, which gives 2 and 6 for two rows.
    // readme.txt counts twice, although the second copy lands on the first.
    BatchSummary expectedSummary;
    expectedSummary.rowCount = 2;
    expectedSummary.rowsDone = 2;
    expectedSummary.foldersCreated = 2;
    expectedSummary.filesCopied = 6;

    for (const char* table : {"table.CSV", "table.tvx"}) {
        SCOPED_TRACE(table);
        // The second table starts from an empty folder again; otherwise the files of the first run
        // could hide something the second one failed to write.
        stdfs::remove_all(dir() / "output");
        stdfs::create_directory(dir() / "output");
        Outcome run = Trovane({"batch", (dir() / table).string(), (dir() / "template").string(),
                               (dir() / "output").string()});
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(TreeOf(dir() / "output"), expectedTree);
        // Progress goes to the error stream and only the summary to the output stream, so the
        // output can be redirected without progress lines in it.
        EXPECT_EQ(run.err, expectedProgress);
        EXPECT_EQ(run.out, FormatBatchSummary(expectedSummary) + "\n");
    }
}

// A preview writes nothing and says what the run would do, as text or as JSON; --no-overwrite
// stops a run that would replace a file; --report writes the run's report.
TEST_F(CommandLineTest, BatchPreviewNoOverwriteAndReport) {
    const std::string table = (dir() / "table.CSV").string();
    const std::string tpl = (dir() / "template").string();
    const std::string output = (dir() / "output").string();

    const Outcome preview = Trovane({"batch", "--dry-run", table, tpl, output});
    EXPECT_EQ(preview.code, 3);  // readme.txt is written by both rows
    EXPECT_NE(preview.out.find(std::string(texts::kPreviewRowsCollide) + "readme.txt"),
              std::string::npos)
        << preview.out;
    EXPECT_NE(preview.out.find("1234-2/手順書_SI2.txt"), std::string::npos);
    EXPECT_TRUE(TreeOf(dir() / "output").empty());

    // The options stand between and before the folder arguments here, so their place must not
    // change which argument is the table, the template or the output.
    const Outcome json = Trovane({"batch", table, "--format", "json", "--dry-run", tpl, output});
    EXPECT_EQ(json.code, 3);
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["rows"], 2);
    // Two rows with four template entries each, the folder included: 2 x 4 = 8. The shared
    // readme.txt is listed once for each row.
    EXPECT_EQ(parsed["targets"].size(), 8u);
    EXPECT_EQ(parsed["warnings"][0]["kind"], "rowsCollide");

    const struct {
        const char* what;
        std::vector<std::string> args;
        int code;
    } refused[] = {
        {"--format without --dry-run", {"batch", "--format", "json", table, tpl, output}, 2},
        {"an unknown format", {"batch", "--dry-run", "--format", "xml", table, tpl, output}, 2},
        {"--report without its file", {"batch", table, tpl, output, "--report"}, 2},
        {"a report of another kind", {"batch", "--report", "r.txt", table, tpl, output}, 2},
        {"an unknown option", {"batch", "--quick", table, tpl, output}, 2},
    };
    // Wrong use of an option ends with code 2, unlike the 3 of a preview with a collision and the
    // 1 of a run that was stopped.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Trovane(c.args).code, c.code);
    }
    EXPECT_TRUE(TreeOf(dir() / "output").empty());

    // Puts a file where both rows want to write readme.txt, so the next run has something it would
    // replace.
    Must(WriteFileAtomically(dir() / "output" / "readme.txt", "edited last week\n"));
    const Outcome stopped = Trovane({"batch", "--no-overwrite", table, tpl, output});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_NE(stopped.err.find(texts::kNoOverwriteStopped), std::string::npos);
    // The stop comes before the first write: not even 1234-1, which would replace nothing, has
    // been created.
    EXPECT_EQ(TreeOf(dir() / "output"), std::vector<std::string>{"readme.txt"});

    const std::string report = (dir() / "report.json").string();
    // Without --no-overwrite the same existing readme.txt is no obstacle, and the run ends with
    // code 0.
    const Outcome run = Trovane({"batch", "--report", report, table, tpl, output});
    EXPECT_EQ(run.code, 0);
    const nlohmann::json written = nlohmann::json::parse(Must(ReadWholeFile(report)));
    EXPECT_EQ(written["targets"].size(), 8u);
    EXPECT_EQ(written["summary"]["rowsDone"], 2);
}

// The files keep their names byte for byte; the terminal sees their control characters escaped.
TEST_F(CommandLineTest, BatchShowsControlCharactersInNamesEscaped) {
    // The line feed would put "[9] forged" at the start of a line, where it would look like
    // progress, and the escape character would begin a terminal control sequence. The hex escape
    // ends before the bracket, which is not a hex digit.
    const std::string name = "x\n[9] forged\x1B[2J.txt";
    Must(WriteFileAtomically(dir() / "template" / name, "x\n"));
    Outcome run = Trovane({"batch", (dir() / "table.CSV").string(), (dir() / "template").string(),
                           (dir() / "output").string()});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(stdfs::exists(dir() / "output" / name));
    // The doubled backslashes stand for visible characters: a backslash and n for the line feed, a
    // backslash and x1b for the escape character. Only the line feed at the end is a real one.
    EXPECT_NE(run.err.find("[1/2] x\\n[9] forged\\x1b[2J.txt\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("\x1B"), std::string::npos);
    EXPECT_EQ(run.err.find("\n[9]"), std::string::npos);
}

// Code 0 is a run without problems. Code 1 is a run that had its table but met a problem with
// folders or entries. Code 2 means the arguments or the table file could not be used.
TEST_F(CommandLineTest, BatchExitCodes) {
    // No LibreOffice here: the workbook case shows what a machine without one says.
    ::setenv("TROVANE_SOFFICE", (dir() / "no-soffice").c_str(), 1);
    stdfs::create_directory(dir() / "linked");
    Must(WriteFileAtomically(dir() / "linked" / "a.txt", "a\n"));
    stdfs::create_symlink(dir() / "nowhere", dir() / "linked" / "dangling");
    stdfs::create_directory(dir() / "office");
    Must(WriteFileAtomically(dir() / "office" / "book.xls", "not really a workbook"));
    // The content is a good CSV table, so only the extension can be the reason for the refusal.
    Must(WriteFileAtomically(dir() / "table.txt", Sjis(kCsvText)));
    Must(WriteFileAtomically(dir() / "damaged.tvx", "\x01\x00"));
    Must(WriteFileAtomically(dir() / "bad.csv", "a,\"b\r\n"));

    // The expected error text is a part, not the whole, and may contain {dir}, as the arguments
    // may. When outputStaysEmpty is false the output folder is simply not checked; it need not
    // hold anything.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int code;
        std::string errHolds;
        bool outputStaysEmpty;
    };
    const std::string csv = "{dir}/table.CSV";
    const std::string tpl = "{dir}/template";
    const std::string out = "{dir}/output";
    const Case cases[] = {
        {"success", {"batch", csv, tpl, out}, 0, "[2/2] ", false},
        {"missing template folder",
         {"batch", csv, "{dir}/none", out},
         1,
         texts::kTemplateFolderMissing,
         true},
        {"missing output folder",
         {"batch", csv, tpl, "{dir}/none"},
         1,
         texts::kOutputFolderMissing,
         true},
        {"output folder inside the template",
         {"batch", csv, tpl, tpl + "/$#$#工程番号$#$#"},
         1,
         texts::kFoldersOverlap,
         true},
        {"a link that leads nowhere is a problem",
         {"batch", csv, "{dir}/linked", out},
         1,
         std::string("{dir}/linked/dangling: ") + texts::kWalkCannotQuery,
         false},
        {"a workbook without an office suite ends the run",
         {"batch", csv, "{dir}/office", out},
         1,
         std::string(texts::kOfficeNotFound) + ": " + texts::kSofficeTried + "{dir}/no-soffice",
         false},
        {"too few arguments", {"batch", csv, tpl}, 2, texts::kArgumentCount, true},
        {"too many arguments", {"batch", csv, tpl, out, out}, 2, texts::kArgumentCount, true},
        {"no arguments", {}, 2, texts::kUsage, true},
        {"unknown verb", {"copy", csv, tpl, out}, 2, texts::kUnknownCommand, true},
        {"extra argument after --version", {"--version", "x"}, 2, texts::kArgumentCount, true},
        {"unknown table extension",
         {"batch", "{dir}/table.txt", tpl, out},
         2,
         texts::kUnknownTableKind,
         true},
        {"missing table",
         {"batch", "{dir}/none.csv", tpl, out},
         2,
         std::string("{dir}/none.csv: ") + texts::kCannotOpenFile,
         true},
        {"damaged document",
         {"batch", "{dir}/damaged.tvx", tpl, out},
         2,
         std::string("{dir}/damaged.tvx: ") + texts::kDocumentEndsEarly,
         true},
        {"unreadable CSV text",
         {"batch", "{dir}/bad.csv", tpl, out},
         2,
         texts::kCsvUnterminatedQuote,
         true},
    };
    // Taken once before the loop and compared after each case, so a run that adds, removes or
    // renames something in the template shows up in the case that did it.
    const std::vector<std::string> templateTree = TreeOf(dir() / "template");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stdfs::remove_all(dir() / "output");
        stdfs::create_directory(dir() / "output");
        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            args.push_back(Expand(arg, dir()));
        }
        Outcome run = Trovane(args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(Expand(c.errHolds, dir())), std::string::npos) << run.err;
        // Even a run that ends with code 1 prints its summary. For code 2 nothing is asked of the
        // output text.
        if (c.code == 1) {
            EXPECT_NE(run.out.find(texts::kSummaryTitle), std::string::npos) << run.out;
        }
        if (c.outputStaysEmpty) {
            EXPECT_TRUE(stdfs::is_empty(dir() / "output"));
        }
        // For the output folder inside the template this is the check that counts: that run was
        // never pointed at the emptied output folder, so anything it wrote would appear here.
        EXPECT_EQ(TreeOf(dir() / "template"), templateTree);
    }
    ::unsetenv("TROVANE_SOFFICE");
}

// Sets SIGINT to be ignored, runs a batch and expects it still to be ignored. Ignoring differs
// from the default action, so a run that merely reset the signal to its default would fail too.
TEST_F(CommandLineTest, BatchRestoresTheInterruptAction) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before;
    ASSERT_EQ(::sigaction(SIGINT, &ignore, &before), 0);

    Trovane({"batch", (dir() / "table.CSV").string(), (dir() / "template").string(),
             (dir() / "output").string()});
    struct sigaction after;
    // One call does both jobs: it reads the action the run left behind and puts back the one from
    // before the test, so later tests in this process are not affected.
    ASSERT_EQ(::sigaction(SIGINT, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// Goes from CSV to document and back and compares bytes, so quoting, line ends and empty cells
// must all survive. Later passes reuse the file names, so convert must also replace an existing
// target.
TEST_F(CommandLineTest, ConvertRoundTripKeepsTheBytes) {
    const std::string csvTexts[] = {
        Sjis(kCsvText),
        // 表 ends in the byte 0x5C (a backslash); quoting, a doubled quote, a line end in a cell,
        // empty cells.
        Sjis("表,\"a,b\",\"say \"\"x\"\"\",\"two\r\nlines\"\r\n,,,\r\n"),
        "",  // an empty table still makes a document that can be read back
    };
    for (const std::string& text : csvTexts) {
        SCOPED_TRACE(text);
        Must(WriteFileAtomically(dir() / "in.csv", text));
        // A failure must stop the test here: from the second pass on, the t.tvx of the pass before
        // still exists and would be converted back in its place.
        ASSERT_EQ(
            Trovane({"convert", (dir() / "in.csv").string(), (dir() / "t.tvx").string()}).code, 0);
        Outcome back =
            Trovane({"convert", (dir() / "t.tvx").string(), (dir() / "back.csv").string()});
        ASSERT_EQ(back.code, 0) << back.err;
        EXPECT_EQ(Must(ReadWholeFile(dir() / "back.csv")), text);
        EXPECT_EQ(back.out, "");
    }
    // The document holds exactly the file's lines and the trailing empty row.
    Trovane({"convert", (dir() / "table.CSV").string(), (dir() / "t.tvx").string()});
    DocumentContents document = Must(ReadDocumentFile(dir() / "t.tvx"));
    // The title line, two data lines and the empty row make 4. Counting from 0, row 2 is the
    // second data line and column 2 the third title, 工程名, hence SI2.
    ASSERT_EQ(document.table.RowCount(), 4);
    ASSERT_EQ(document.table.ColCount(), 6);
    EXPECT_THAT(document.table.Cell(2, 2), Cp932Eq(Sjis("SI2")));
    EXPECT_FALSE(document.table.RowHasText(3));
    EXPECT_EQ(document.font, TableFont());
    EXPECT_EQ(document.para, CsvPathRecord());
}

// Code 2 covers a source that cannot be read and a pair of kinds that cannot be converted; code 1
// covers a target that cannot be written.
TEST_F(CommandLineTest, ConvertFailuresWriteNothing) {
    Must(WriteFileAtomically(dir() / "damaged.tvx", "\x01\x00"));
    Must(WriteFileAtomically(dir() / "bad.csv", "\"open"));
    // The name has a valid document extension, so the kinds are accepted and the failure comes
    // only when the target is written.
    stdfs::create_directory(dir() / "folder.tvx");

    struct Case {
        const char* what;
        std::string source;
        std::string target;
        int code;
        std::string errHolds;
    };
    const Case cases[] = {
        {"missing source", "none.csv", "t.tvx", 2, std::string("{dir}/none.csv: ")},
        {"damaged document", "damaged.tvx", "t.csv", 2, texts::kDocumentEndsEarly},
        {"unreadable CSV text", "bad.csv", "t.tvx", 2, texts::kCsvUnterminatedQuote},
        {"same kind", "table.CSV", "t.csv", 2, texts::kUnknownConversion},
        {"unknown target kind", "table.CSV", "t.txt", 2, texts::kUnknownConversion},
        {"unknown source kind", "template", "t.tvx", 2, texts::kUnknownConversion},
        {"target in a missing folder", "table.CSV", "none/t.tvx", 1, "{dir}/none/t.tvx: "},
        {"target is a folder", "table.CSV", "folder.tvx", 1, "{dir}/folder.tvx: "},
    };
    // The whole folder is listed, not just the target, so a temporary file left behind by a failed
    // write would be noticed as well. Only names are compared, not contents.
    const std::vector<std::string> tree = TreeOf(dir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome run =
            Trovane({"convert", (dir() / c.source).string(), (dir() / c.target).string()});
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(Expand(c.errHolds, dir())), std::string::npos) << run.err;
        EXPECT_EQ(TreeOf(dir()), tree);
    }
}

TEST(CommandLineInfoTest, HelpAndVersion) {
    Outcome version = Trovane({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "Trovane Version 1, 0, 0, 1\n");
    EXPECT_EQ(version.err, "");

    Outcome help = Trovane({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, texts::kUsage);
    EXPECT_EQ(help.err, "");
}

// Which arguments open the window instead of running a verb without a display.
TEST(CommandLineInfoTest, DesktopLaunch) {
    struct Case {
        std::vector<std::string> args;
        bool desktop;
    };
    // No argument, or a single one that is neither a verb nor begins with a dash, opens the
    // window; two file names do not. Only the decision is tested: given to RunCommandLine, an
    // empty argument list ends with code 2 and the usage text, as BatchExitCodes expects.
    const Case cases[] = {
        {{}, true},
        {{"table.tvx"}, true},
        {{"表.tvx"}, true},
        {{"batch"}, false},
        {{"convert"}, false},
        {{"--help"}, false},
        {{"--version"}, false},
        {{"-x"}, false},
        {{"a.tvx", "b.tvx"}, false},
        {{"batch", "t.csv", "template", "out"}, false},
    };
    // Each case is copied because the program name is inserted in front and argv needs writable
    // characters, while the table itself is const.
    for (Case c : cases) {
        c.args.insert(c.args.begin(), "trovane");
        std::vector<char*> argv;
        for (std::string& arg : c.args) {
            argv.push_back(arg.data());
        }
        EXPECT_EQ(IsDesktopLaunch(static_cast<int>(argv.size()), argv.data()), c.desktop)
            << c.args.size();
    }
}

}  // namespace
}  // namespace trovane
