// The engine's LibreOffice reads and writes workbooks as a Japanese Office does, whatever the
// user's locale: a workbook as Japanese Excel writes one keeps its fonts, its rows and its dates
// when a placeholder in it is replaced.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRange.hpp>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "office/libreoffice/uno_strings.h"
#include "office_test_support.h"
#include "support/results.h"
#include "support/sjis.h"

extern char** environ;

namespace trovane::testing {
namespace {

using testing::Must;

namespace stdfs = std::filesystem;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

class JapaneseEnvironmentTest : public OfficeTest {
  protected:
    void SetUp() override {
        // The engine is started under an English locale, as on a machine set up in English.
        ::setenv("LANG", "C.UTF-8", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        OfficeTest::SetUp();
    }

    // The workbook that japanese_workbook.pl writes, its placeholder replaced by value and stored.
    stdfs::path Replaced(const char* value) {
        const stdfs::path path = dir / "book.xls";
        const std::string script =
            (stdfs::path(TROVANE_OFFICE_FIXTURES) / "japanese_workbook.pl").string();
        const std::string output = path.string();
        char* argv[] = {const_cast<char*>("perl"), const_cast<char*>(script.c_str()),
                        const_cast<char*>(output.c_str()), nullptr};
        pid_t pid = 0;
        int status = 0;
        if (::posix_spawnp(&pid, "perl", nullptr, nullptr, argv, environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error("perl " + script + " failed");
        }
        written = ReadBytes(path).size();
        std::unique_ptr<OfficeFile> file =
            Must(engine->Open(OfficeFileKind::kWorkbook, path, path));
        EXPECT_TRUE(Must(file->ReplaceText(Utf16("$#$#番号$#$#"), Utf16(value))).problems.empty());
        Must(StoreAt(*file, path));
        return path;
    }

    std::size_t written = 0;  // the size of the workbook as the script wrote it
};

Reference<css::table::XCell> CellOf(const ReadOnlyFile& book, const char* sheet, sal_Int32 column,
                                    sal_Int32 row) {
    const Reference<css::sheet::XSpreadsheet> spreadsheet(
        Reference<css::sheet::XSpreadsheetDocument>(*book, UNO_QUERY_THROW)
            ->getSheets()
            ->getByName(libreoffice::Utf8ToOUString(sheet)),
        UNO_QUERY_THROW);
    return spreadsheet->getCellByPosition(column, row);
}

std::string Property(const Reference<css::uno::XInterface>& object, const char* name) {
    rtl::OUString value;
    Reference<css::beans::XPropertySet>(object, UNO_QUERY_THROW)
        ->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
    return libreoffice::ToUtf8(value);
}

bool HasJapanese(const std::u16string& text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= u'\u3000' && c <= u'\u9FFF') || (c >= u'\uFF00' && c <= u'\uFFEF');
    });
}

// The faces the cell's text is shown in: the Western face of each of its portions, and the Asian
// face of the portions with Japanese characters.
std::set<std::string> FacesOf(const Reference<css::table::XCell>& cell) {
    std::set<std::string> faces;
    ForEachPortion(cell, [&](const Reference<css::text::XTextRange>& portion) {
        faces.insert(Property(portion, "CharFontName"));
        if (HasJapanese(libreoffice::ToU16(portion->getString()))) {
            faces.insert(Property(portion, "CharFontNameAsian"));
        }
    });
    return faces;
}

std::string Shown(const Reference<css::table::XCell>& cell) {
    return libreoffice::ToUtf8(Reference<css::text::XText>(cell, UNO_QUERY_THROW)->getString());
}

TEST_F(JapaneseEnvironmentTest, ReplacedAndUntouchedCellsKeepTheirFonts) {
    struct Case {
        const char* sheet;
        sal_Int32 column;
        sal_Int32 row;
        const char* shown;
        const char* face;
    };
    const Case cases[] = {
        // the value between Latin text, and a Japanese text left alone
        {"日本語", 0, 0, "No. 見積-1 / 2024", "ＭＳ Ｐゴシック"},
        {"日本語", 0, 1, "日本語のまま", "ＭＳ Ｐゴシック"},
        {"日本語", 1, 1, "Latin only", "ＭＳ Ｐゴシック"},
        // Japanese text in a Latin face, as Excel keeps it: in the cell's own font
        {"Arial", 0, 0, "見積-1", "Arial"},
        {"Arial", 1, 0, "Code 見積-1", "Arial"},
        {"Arial", 1, 26, "Total", "Arial"},
    };
    const stdfs::path path = Replaced("見積-1");
    const ReadOnlyFile book(engine->Session(), path);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.shown);
        const Reference<css::table::XCell> cell = CellOf(book, c.sheet, c.column, c.row);
        EXPECT_EQ(Shown(cell), c.shown);
        EXPECT_EQ(FacesOf(cell), std::set<std::string>{c.face});
    }
    // The numbers below the replaced cell share its format, and keep their face.
    for (sal_Int32 row = 1; row <= 25; ++row) {
        for (sal_Int32 column = 0; column <= 1; ++column) {
            EXPECT_EQ(Property(CellOf(book, "Arial", column, row), "CharFontName"), "Arial")
                << "row " << row + 1;
        }
    }
}

// With the value in a face of its own, LibreOffice also wrote a thousand empty rows after the
// sheet's last one, five times the size of the workbook.
TEST_F(JapaneseEnvironmentTest, NoRowsAreAddedToTheSheet) {
    const stdfs::path path = Replaced("見積-1");
    EXPECT_LT(ReadBytes(path).size(), 2 * written);
}

TEST_F(JapaneseEnvironmentTest, BuiltInShortDatesStayJapaneseShortDates) {
    const stdfs::path path = Replaced("A-1");
    const ReadOnlyFile book(engine->Session(), path);
    for (const auto& [sheet, row] : {std::pair{"日本語", 3}, std::pair{"Arial", 26}}) {
        SCOPED_TRACE(sheet);
        const Reference<css::table::XCell> cell = CellOf(book, sheet, 0, row);
        EXPECT_EQ(cell->getValue(), 45000);
        EXPECT_EQ(Shown(cell), "2023/3/15");
    }
}

}  // namespace
}  // namespace trovane::testing
