/*
 * Pins the byte layout of a document file and checks that loading undoes storing. The column count
 * comes first, then the row count, the cells, the font record and the CSV path record. No part
 * stores its own size, so a part is found only by reading those before it. StoreDocument() and
 * LoadDocument() work in memory, the latter throwing ArchiveError; WriteDocumentFile() and
 * ReadDocumentFile() work on disk and return failures as results.
 */
#include "core/document/document_file.h"

#include <gtest/gtest.h>

#include "core/document/archive.h"
#include "core/document/default_table.h"
#include "core/document/font_record.h"
#include "core/error/error.h"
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

// The worked example: one cell "A", the default font, the empty parameter text.
const std::string kWorkedExample(
    "\x01\x00\x00\x00"
    "\x01\x00\x00\x00"
    "\x01\x41"
    "\x0C\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x90\x01\x00\x00"
    "\x00\x00\x00\x80\x00\x00\x00\x00"
    "\x0F\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E"
    "\x00",
    55);

TEST(DocumentFileTest, WorkedExampleBytes) {
    GridTable table;
    table.CopyTableFrom({{"A"}});
    // The 55 bytes are 8 for the counts, 2 for the cell, 28 for the fixed font fields, 16 for the
    // face name with its length byte, and 1 for the empty path.
    EXPECT_EQ(StoreDocument(table, TableFont(), CsvPathRecord()), kWorkedExample);

    // Loading is held to the same fixed bytes as storing, so a change made alike in both, which a
    // round trip would miss, shows here.
    DocumentContents read = LoadDocument(kWorkedExample);
    EXPECT_EQ(read.table, table);
    EXPECT_EQ(read.font, TableFont());
    EXPECT_EQ(read.font.FaceName(), Sjis("ＭＳ Ｐゴシック"));
    EXPECT_EQ(read.para.Text(), "");
}

TEST(DocumentFileTest, DefaultTableLayout) {
    GridTable table;
    table.CopyTableFrom(DefaultTable());
    ASSERT_EQ(table.RowCount(), 3);
    ASSERT_EQ(table.ColCount(), 7);
    EXPECT_THAT(table.Cell(0, 5), Cp932Eq(Sjis("工程番号[置換]")));
    EXPECT_THAT(table.Cell(1, 3), Cp932Eq(Sjis("$#$#工程$#$#")));
    EXPECT_EQ(table.Cell(1, 6), "");
    EXPECT_FALSE(table.RowHasText(2));

    const std::string bytes = StoreDocument(table, TableFont(), CsvPathRecord());
    std::size_t strings = 0;
    for (int r = 0; r < 3; ++r) {
        for (const std::string& cell : table.Row(r)) {
            // One length byte for each cell is right only while cells stay below 255 bytes, as
            // those of the default table do.
            strings += 1 + cell.size();
        }
    }
    // 44 is the font record, 28 fixed bytes and 16 for the name; the last 1 is the zero length of
    // the empty path.
    EXPECT_EQ(bytes.size(), 8 + strings + 44 + 1);
    EXPECT_EQ(bytes.back(), '\0');
}

TEST(DocumentFileTest, RoundTripKeepsEveryField) {
    GridTable table;
    // Cells of 300 and 70000 bytes take the three-byte and the seven-byte length prefix, so both
    // long forms pass through a whole document.
    table.CopyTableFrom({{Sjis("工程番号"), std::string(300, 'x'), ""},
                         {"\x87\x90\xED\x40", Sjis("$#$#工程番号$#$#"), std::string(70000, 'y')},
                         {"", "", ""}});
    TableFont font;
    // lf is a copy, so the font keeps its old values until SetLogFont() hands it back.
    LogFont lf = font.GetLogFont();
    lf.lfHeight = -20;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfPitchAndFamily = 0x31;
    font.SetLogFont(lf);
    font.SetFaceName(Sjis("ＭＳ 明朝"));
    CsvPathRecord para;
    para.SetText(Sjis("/home/user/工程.csv"));

    DocumentContents read = LoadDocument(StoreDocument(table, font, para));
    EXPECT_EQ(read.table, table);
    EXPECT_EQ(read.font, font);
    EXPECT_EQ(read.para, para);
}

TEST(DocumentFileTest, ZeroColumnsReadAsEmptyRowsAndTrailingBytesAreIgnored) {
    ArchiveWriter archive;
    // Columns come before rows, so this is two rows of no cells, and the font record follows the
    // counts directly.
    archive.WriteInt32(0);
    archive.WriteInt32(2);
    WriteFontRecord(archive, TableFont());
    CsvPathRecord().Serialize(archive);
    DocumentContents read = LoadDocument(archive.Bytes() + "garbage");
    EXPECT_EQ(read.table.RowCount(), 2);
    EXPECT_EQ(read.table.ColCount(), 0);
    EXPECT_TRUE(read.table.Row(1).empty());
}

// Its rows take no bytes of the file, yet the reader holds every row to a byte of it.
TEST(DocumentFileTest, ZeroColumnTableIsReadBackWithAllItsRows) {
    GridTable table;
    // Counts, default font and empty path make 8 + 44 + 1 = 53 bytes, fewer than the 100 rows, so
    // a limit of one row to a byte would refuse the file if it held nothing more.
    table.SetTableSize(100, 0);
    EXPECT_EQ(LoadDocument(StoreDocument(table, TableFont(), CsvPathRecord())).table, table);
}

TEST(DocumentFileTest, OverlongNamesAreCutAtACharacterBoundary) {
    ArchiveWriter archive;
    archive.WriteInt32(1);
    archive.WriteInt32(1);
    archive.WriteString("");
    // These five integers and the eight bytes after them are the fixed part of the font record,
    // written by hand so that an overlong face name can follow.
    for (int i = 0; i < 5; ++i) {
        archive.WriteInt32(0);
    }
    for (int i = 0; i < 8; ++i) {
        archive.WriteByte(0);
    }
    archive.WriteString(std::string("a") + Sjis("あいうえおかきくけこさしすせそた"));  // 33 bytes
    // 0x82 can be the first or the second byte of a character, so only counting from the start
    // tells where one begins.
    archive.WriteString(std::string("b") + std::string(300, '\x82'));  // 150 double-byte characters
    DocumentContents read = LoadDocument(archive.Bytes());
    // Of 33 bytes 31 stay, the letter and 15 characters of two bytes; the sixteenth goes as a
    // whole.
    EXPECT_EQ(read.font.FaceName(),
              std::string("a") + Sjis("あいうえおかきくけこさしすせそ"));  // 31 bytes
    // 259 is 1 + 129 * 2, and one byte more would keep half a character.
    EXPECT_EQ(read.para.Text(),
              std::string("b") + std::string(258, '\x82'));  // 259: no half character
}

TEST(DocumentFileTest, DamagedFilesAreRefusedWithTheirCause) {
    // One column and one row. The length 8 is needed because a plain literal would end at its
    // first zero byte.
    const std::string counts11("\x01\x00\x00\x00\x01\x00\x00\x00", 8);
    struct Case {
        const char* what;
        std::string bytes;
        const char* cause;
    };
    // The counts are held against the bytes left before a cell is read, so counts alone fail as
    // too large, not as ending early. substr(8) keeps the example from its cell on, substr(10)
    // from its font on. 0x3E9 is 1001 columns, and the 1001 zero bytes are that many empty cells:
    // the file is long enough for its counts, and the table limit is what refuses it.
    const Case cases[] = {
        {"empty file", "", texts::kDocumentEndsEarly},
        {"counts only", counts11, texts::kDocumentCountTooLarge},
        {"cut inside a cell",
         counts11 + "\x05"
                    "ab",
         texts::kDocumentEndsEarly},
        {"cut inside the font", kWorkedExample.substr(0, 30), texts::kDocumentEndsEarly},
        {"no parameter record", kWorkedExample.substr(0, 54), texts::kDocumentEndsEarly},
        {"negative columns", std::string("\xFF\xFF\xFF\xFF\x01\x00\x00\x00", 8) + "\x00",
         texts::kDocumentNegativeCount},
        {"negative rows", std::string("\x01\x00\x00\x00\x00\x00\x00\x80", 8) + "\x00",
         texts::kDocumentNegativeCount},
        {"no rows", std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8) + kWorkedExample.substr(10),
         texts::kDocumentNoRows},
        {"cells beyond the file",
         std::string("\xE8\x03\x00\x00\xE8\x03\x00\x00", 8) + kWorkedExample.substr(8),
         texts::kDocumentCountTooLarge},
        {"rows beyond the file",
         std::string("\x00\x00\x00\x00\xFF\xFF\xFF\x7F", 8) + kWorkedExample.substr(10),
         texts::kDocumentCountTooLarge},
        {"reserved prefix", counts11 + "\xFF\xFE\xFF" + kWorkedExample.substr(10),
         texts::kDocumentBadStringLength},
        {"columns beyond the limit",
         std::string("\xE9\x03\x00\x00\x01\x00\x00\x00", 8) + std::string(1001, '\0') +
             kWorkedExample.substr(10),
         texts::kTableTooLarge},
    };
    for (const Case& c : cases) {
        try {
            LoadDocument(c.bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ArchiveError& e) {
            EXPECT_NE(std::string(e.what()).find(c.cause), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(DocumentFileTest, FilesOnDisk) {
    TempDir dir;
    const auto path = dir / "工程.tvx";
    GridTable table;
    table.CopyTableFrom(DefaultTable());
    CsvPathRecord para;
    para.SetText("last.csv");
    Must(WriteDocumentFile(path, table, TableFont(), para));
    DocumentContents read = Must(ReadDocumentFile(path));
    EXPECT_EQ(read.table, table);
    EXPECT_EQ(read.para.Text(), "last.csv");

    // A failed write leaves the old file; a failed read names the file and the cause.
    EXPECT_FALSE(WriteDocumentFile(path / "sub.tvx", table, TableFont(), para).ok());
    // path is a file, so the write below it must fail; reading it again shows the document still
    // whole.
    EXPECT_EQ(Must(ReadDocumentFile(path)).table, table);
    // The font record starts at byte 10, so 20 bytes end inside it: the file opens, and the
    // failure comes from its contents.
    Must(WriteFileAtomically(dir / "short.tvx", kWorkedExample.substr(0, 20)));
    {
        const auto failed = ReadDocumentFile(dir / "short.tvx");
        ASSERT_FALSE(failed.ok()) << "a short file was read";
        const Error& e = failed.error();
        EXPECT_EQ(e.path(), dir / "short.tvx");
        EXPECT_NE(e.Text().find(texts::kDocumentEndsEarly), std::string::npos);
    }
    EXPECT_FALSE(ReadDocumentFile(dir / "missing.tvx").ok());
}

}  // namespace
}  // namespace trovane
