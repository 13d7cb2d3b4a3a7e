/*
 * Checks the way from a GridTable to CSV text and back. FormatCsv() writes the table; ParseCsv()
 * splits text into rows that may differ in length, and TableFromCsvRows() makes them equally wide
 * and adds an empty row for new input. ExportCsv() and ReadCsvTable() do this with files and
 * return failures as results, while ParseCsv() throws CsvFormatError. Cells hold CP932 bytes;
 * input may also be UTF-8 if it begins with the byte-order mark.
 */
#include "core/csv/csv_file.h"

#include <gtest/gtest.h>

#include "core/document/default_table.h"
#include "core/error/error.h"
#include "core/files/file_io.h"
#include "core/table/table_limits.h"
#include "support/cp932_eq.h"
#include "support/results.h"
#include "support/sjis.h"
#include "support/tables.h"
#include "support/temp_dir.h"
#include "texts.h"

namespace trovane {
namespace {

using testing::Must;

using testing::Cp932Eq;
using testing::Sjis;
using testing::TableOf;
using testing::TempDir;

TEST(CsvFileTest, DefaultTableExportsAsTheOldFormDid) {
    const std::string expected = Sjis(
        "文書番号,文書番号[置換],工程名,工程名[置換],工程番号,工程番号[置換],\r\n"
        "0000,$#$#文書番号$#$#,SI1,$#$#工程$#$#,1234-1,$#$#工程番号$#$#,\r\n");
    // Each line ends in a comma because the seventh column is empty. The empty last row is left
    // out, so three rows give two lines.
    EXPECT_EQ(FormatCsv(TableOf(DefaultTable())), expected);
}

TEST(CsvFileTest, ExportKeepsEmptyCellsAndQuotesWhatNeedsIt) {
    GridTable table = TableOf({{"a", "", "c", ""},
                               {"1,5", "say \"hi\"", "", ""},
                               {"", "", "", ""},
                               {"line\r\nbreak", "\"", "lone\rcr", ""},
                               {"", "", "", ""}});
    // Only the last empty row is dropped; the third, just as empty, is written as three commas so
    // that the row below keeps its place. A comma, a quote, a line break or a lone CR calls for
    // quotes, and a quote inside is doubled, so a cell of one quote becomes four.
    EXPECT_EQ(FormatCsv(table),
              "a,,c,\r\n"
              "\"1,5\",\"say \"\"hi\"\"\",,\r\n"
              ",,,\r\n"
              "\"line\r\nbreak\",\"\"\"\",\"lone\rcr\",\r\n");
}

TEST(CsvFileTest, RoundTripGivesTheSameTable) {
    const std::vector<GridRow> rows = {
        {Sjis("工程番号"), Sjis("工程番号[置換]"), "", "x", ""},
        {"", Sjis("$#$#工程番号$#$#"), "a,b", "\"quoted\"", ""},
        {"\r\n", "\n", "\r", "\"", ""},
        {Sjis("表"), "\x87\x90\xED\x40", "", "", ""},  // codes that Unicode would change
        {"", "", "", "", ""},
    };
    // The tables match only because the last row is empty: the export drops it and the import puts
    // one back. The cell holding just a line feed must be quoted, or it would end its line.
    const GridTable imported = TableFromCsvRows(ParseCsv(FormatCsv(TableOf(rows))));
    EXPECT_EQ(imported, TableOf(rows));
}

// Nothing the table holds is lost: a last row with text is written, and a first cell that begins
// with the bytes of a UTF-8 byte-order mark is quoted, so that it is not read back as one.
TEST(CsvFileTest, RoundTripKeepsALastRowWithTextAndAFirstCellLikeAByteOrderMark) {
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the letter a is one.
    const std::vector<GridRow> rows = {
        {"\xEF\xBB\xBF"
         "a",
         "b"},
        {"last", ""},
    };
    EXPECT_EQ(FormatCsv(TableOf(rows)),
              "\"\xEF\xBB\xBF"
              "a\",b\r\nlast,\r\n");
    const GridTable imported = TableFromCsvRows(ParseCsv(FormatCsv(TableOf(rows))));
    // Two rows went out and three come back: the last row has text, so it is written, and the
    // import still adds its empty row.
    EXPECT_EQ(imported.RowCount(), 3);
    EXPECT_THAT(imported.Row(0), Cp932Eq(rows[0]));
    EXPECT_THAT(imported.Row(1), Cp932Eq(rows[1]));
}

// One line of commas and many empty lines would make a square table of gigabytes from a few
// kilobytes: it is refused before it is made, with its size.
TEST(CsvFileTest, ATableBeyondTheLimitsIsRefusedWithItsSize) {
    TempDir dir;
    // The 10000 commas make 10001 fields. The first line feed ends that line and the others give
    // 9999 empty lines; with the row for new input the table would be 10001 by 10001, about a
    // hundred million cells.
    Must(WriteFileAtomically(dir / "square.csv",
                             std::string(10000, ',') + std::string(10000, '\n')));
    const auto failed = ReadCsvTable(dir / "square.csv");
    ASSERT_FALSE(failed.ok()) << "imported";
    const Error& e = failed.error();
    // Position 0 means that the cause begins with this message; the size may stand anywhere in it.
    EXPECT_EQ(e.cause().find(texts::kTableTooLarge), 0u) << e.cause();
    EXPECT_NE(e.cause().find("10001"), std::string::npos) << e.cause();
}

TEST(CsvFileTest, ParsesOldAndNewForms) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<GridRow> lines;
    };
    // Rows keep their own length here. A comma at the end opens one more empty field, so "a,c,"
    // gives three, and an empty line gives one empty field, but an empty file gives no row. A
    // quote has a meaning only at the start of a field; elsewhere it is text. In CP932 the second
    // byte of both 表 and ソ is 0x5C, the ASCII backslash, and it must stay part of its character.
    const Case cases[] = {
        {"old form with a gap", "a,c,\r\n", {{"a", "c", ""}}},
        {"comma splits an unquoted cell", "1,5,\n", {{"1", "5", ""}}},
        {"quotes inside an unquoted field", "say \"hi\",x\n", {{"say \"hi\"", "x"}}},
        {"quoted fields", "\"a,b\",\"c\"\"d\",\"e\r\nf\"\r\n", {{"a,b", "c\"d", "e\r\nf"}}},
        {"text after a closing quote", "\"a\"b,c\n", {{"ab", "c"}}},
        {"last line without a line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"last line ending in a comma", "a,", {{"a", ""}}},
        {"empty lines", "\r\n\n", {{""}, {""}}},
        {"a CR that is not before LF stays", "a\rb,c\r\r\n", {{"a\rb", "c\r"}}},
        {"empty file", "", {}},
        {"CP932 bytes as they are", Sjis("表,ソ\r\n"), {{Sjis("表"), Sjis("ソ")}}},
        {"UTF-8 with its byte-order mark",
         "\xEF\xBB\xBF工程,\"[置換]\"\r\n",
         {{Sjis("工程"), Sjis("[置換]")}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCsv(c.csv), c.lines) << c.what;
    }
}

TEST(CsvFileTest, UnreadableTextNamesItsLineAndField) {
    struct Case {
        const char* what;
        std::string csv;
        int line, field;
        const char* cause;
    };
    // Lines and fields count from 1: 한 follows two commas on the second line, hence 2 and 3. An
    // open quote is reported where its field starts, not at the end of the text where it is
    // noticed.
    const Case cases[] = {
        {"character outside CP932",
         "\xEF\xBB\xBF"
         "a,b\r\nc,d,한\r\n",
         2, 3, texts::kNotInCp932},
        {"broken UTF-8",
         "\xEF\xBB\xBF"
         "\xFF\r\n",
         1, 1, texts::kInvalidUtf8},
        {"unterminated quote", "a,b\r\nc,\"d,e\r\n", 2, 2, texts::kCsvUnterminatedQuote},
    };
    for (const Case& c : cases) {
        try {
            ParseCsv(c.csv);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CsvFormatError& e) {
            EXPECT_EQ(e.line(), c.line) << c.what;
            EXPECT_EQ(e.field(), c.field) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.cause), std::string::npos) << e.what();
        }
    }
}

// The table becomes exactly the file's: nothing of a larger table before it stays behind.
TEST(CsvFileTest, ImportTakesExactlyTheLinesOfTheFile) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<GridRow> rows;  // the table afterwards, the row for new input included
    };
    // Short rows are filled up to the widest one, even if that comes later. In the last case the
    // empty line is a row of its own, and the row for new input comes after it.
    const Case cases[] = {
        {"two lines", "a,b\r\nc\r\n", {{"a", "b"}, {"c", ""}, {"", ""}}},
        {"a wider line later", "a\nb,c,d\n", {{"a", "", ""}, {"b", "c", "d"}, {"", "", ""}}},
        {"an empty last line", "a,b\n\n", {{"a", "b"}, {"", ""}, {"", ""}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TableFromCsvRows(ParseCsv(c.csv)), TableOf(c.rows)) << c.what;
    }
}

TEST(CsvFileTest, ImportRefusesWhatTheTableCannotHoldAndSaysWhere) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> said;
    };
    // The long cell is the second on the second line and one byte over the limit. Its place, the
    // message and its size must all be in the text, in whatever order.
    const Case cases[] = {
        {"a cell beyond the cell limit",
         "a,b\r\nc," + std::string(kMaxCellBytes + 1, 'x') + "\r\n",
         {"2", "2", texts::kCsvCellTooLong, std::to_string(kMaxCellBytes + 1)}},
    };
    for (const Case& c : cases) {
        Must(WriteFileAtomically(dir / "in.csv", c.csv));
        const auto failed = ReadCsvTable(dir / "in.csv");
        ASSERT_FALSE(failed.ok()) << c.what << ": imported";
        EXPECT_EQ(failed.error().path(), dir / "in.csv") << c.what;
        const std::string text = failed.error().Text();
        for (const std::string& part : c.said) {
            EXPECT_NE(text.find(part), std::string::npos) << c.what << ": " << text;
        }
    }
    // A cell of exactly the limit is taken.
    Must(WriteFileAtomically(dir / "in.csv", std::string(kMaxCellBytes, 'x') + "\r\n"));
    EXPECT_EQ(Must(ReadCsvTable(dir / "in.csv")).Cell(0, 0).size(), kMaxCellBytes);
}

TEST(CsvFileTest, FilesOnDisk) {
    TempDir dir;
    const GridTable table = TableOf(DefaultTable());
    Must(ExportCsv(table, dir / "out.csv"));
    EXPECT_EQ(Must(ReadWholeFile(dir / "out.csv")), FormatCsv(table));

    const GridTable imported = Must(ReadCsvTable(dir / "out.csv"));
    EXPECT_THAT(imported.Row(1), Cp932Eq(table.Row(1)));
    EXPECT_EQ(imported.RowCount(), 3);

    // Failures name the file and leave the table as it was.
    Must(WriteFileAtomically(dir / "bad.csv",
                             "\xEF\xBB\xBF"
                             "ok\r\n한\r\n"));
    {
        // The line before the bad character is sound, yet none of it is handed out: the result
        // holds an error in place of a table.
        const auto failed = ReadCsvTable(dir / "bad.csv");
        ASSERT_FALSE(failed.ok()) << "a file with a character outside CP932 was imported";
        const Error& e = failed.error();
        EXPECT_EQ(e.path(), dir / "bad.csv");
        EXPECT_NE(e.Text().find(texts::kNotInCp932), std::string::npos);
    }
    EXPECT_FALSE(ReadCsvTable(dir / "missing.csv").ok());
    // out.csv is a file, so nothing can be created below it. Reading it again shows that the
    // failed export left it alone.
    EXPECT_FALSE(ExportCsv(table, dir / "out.csv" / "x.csv").ok());
    EXPECT_EQ(Must(ReadWholeFile(dir / "out.csv")), FormatCsv(table));
}

}  // namespace
}  // namespace trovane
