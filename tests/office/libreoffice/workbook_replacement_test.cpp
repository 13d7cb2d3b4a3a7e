#include <gtest/gtest.h>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XProtectable.hpp>

#include <functional>

#include "office_test_support.h"
#include "support/results.h"
#include "support/sjis.h"
#include "texts.h"

namespace trovane::testing {
namespace {

using testing::Must;

using Cells = std::map<std::string, std::string>;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

Reference<css::sheet::XSpreadsheet> FirstSheet(const Reference<css::lang::XComponent>& workbook) {
    return Reference<css::sheet::XSpreadsheet>(
        Reference<css::container::XIndexAccess>(
            Reference<css::sheet::XSpreadsheetDocument>(workbook, UNO_QUERY_THROW)->getSheets(),
            UNO_QUERY_THROW)
            ->getByIndex(0),
        UNO_QUERY_THROW);
}

class WorkbookReplacementTest : public OfficeTest {
  protected:
    using Edit = std::function<void(const css::uno::Reference<css::lang::XComponent>&)>;

    // Makes the fixture workbook, lets edit change it as a user would have, applies the pairs in
    // order, stores it, and reads it back.
    WorkbookContent Replaced(const std::vector<std::pair<std::string, std::string>>& pairs,
                             std::vector<OfficeProblem>* problems = nullptr,
                             const std::string& fixture = "workbook.fods",
                             const Edit& edit = nullptr) {
        const std::filesystem::path path = Make(fixture, "book.xls");
        if (edit) {
            Rewrite(engine->Session(), path, edit);
        }
        std::unique_ptr<OfficeFile> file =
            Must(engine->Open(OfficeFileKind::kWorkbook, path, path));
        std::vector<OfficeProblem> found;
        replaced.clear();
        for (const auto& [placeholder, value] : pairs) {
            ReplaceOutcome outcome = Must(file->ReplaceText(Utf16(placeholder), Utf16(value)));
            replaced.push_back(outcome.replaced);
            for (OfficeProblem& problem : outcome.problems) {
                found.push_back(std::move(problem));
            }
        }
        Must(StoreAt(*file, path));
        if (problems != nullptr) {
            *problems = std::move(found);
        } else {
            EXPECT_TRUE(found.empty()) << found.front().text << ": " << found.front().reason;
        }
        return ReadWorkbook(path);
    }

    std::vector<int> replaced;  // what the engine counted for each pair
};

TEST_F(WorkbookReplacementTest, ReplacesSheetNamesCellsFormulasAndShapesKeepingTheirFormat) {
    const WorkbookContent book = Replaced({{"$#$#番号$#$#", "A-1"}});

    EXPECT_EQ(book.filter, "MS Excel 97");
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, "見積_A-1");
    EXPECT_EQ(book.sheets[0].cells, (Cells{
                                        {"A1", "番号 A-1 再 A-1"},
                                        // the placeholder is split over runs; the text around
                                        // it keeps its bold and italic
                                        {"A2", "<b>太字</b>A-1<i>斜体</i>"},
                                        // a formula stays a formula
                                        {"A3", "=\"式 \"&\"A-1\""},
                                        // a reference follows the renamed sheet
                                        {"A4", "=$'表_A-1'.A1"},
                                        {"A5", "1234"},
                                        {"B5", "1234"},
                                        {"A6", "$#$#ABC$#$# $#$#abc$#$#"},
                                        // at the start, the value takes the placeholder's
                                        // format
                                        {"A7", "<b>A-1</b> 後"},
                                        {"A8", "{前 リンク $#$#リンク$#$#}"},
                                    }));
    EXPECT_EQ(book.sheets[0].shapes,
              (std::vector<ShapeContent>{{"図_A-1", "図形 <b>太字</b> A-1 <i>終</i>"}}));
    EXPECT_EQ(book.sheets[1].name, "表_A-1");
    EXPECT_EQ(book.sheets[1].cells, (Cells{{"A1", "A-1"}}));
    // Both sheet names, the cells (A1 twice; not A4, which follows the renamed sheet), the
    // shape's name and its text.
    EXPECT_EQ(replaced, std::vector<int>{10});
}

TEST_F(WorkbookReplacementTest, MatchesLiterallyAndCaseSensitivelyAndReplacesEachOccurrenceOnce) {
    struct Case {
        const char* what;
        const char* placeholder;
        const char* value;
        Cells expected;  // the cells of the first sheet that the case is about
        int replaced;    // in the whole workbook
    };
    const Case cases[] = {
        {"a value that holds its own placeholder",
         "$#$#番号$#$#",
         "N$#$#番号$#$#",
         {{"A1", "番号 N$#$#番号$#$# 再 N$#$#番号$#$#"}},
         10},
        {"only the exact case", "$#$#abc$#$#", "x", {{"A6", "$#$#ABC$#$# x"}}, 1},
        {"a number is no text; a text of digits is",
         "12",
         "ab",
         {{"A5", "1234"}, {"B5", "ab34"}},
         1},
        {"a quote in a value stays text inside a formula",
         "$#$#番号$#$#",
         "5\"x",
         {{"A3", "=\"式 \"&\"5\"\"x\""}},
         10},
        {"an empty value", "$#$#番号$#$#", "", {{"A1", "番号  再 "}}, 10},
        {"nowhere", "$#$#工程$#$#", "x", {{"A1", "番号 $#$#番号$#$# 再 $#$#番号$#$#"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WorkbookContent book = Replaced({{c.placeholder, c.value}});
        ASSERT_FALSE(book.sheets.empty());
        for (const auto& [cell, text] : c.expected) {
            EXPECT_EQ(book.sheets[0].cells.at(cell), text) << cell;
        }
        EXPECT_EQ(replaced, std::vector<int>{c.replaced});
    }
}

TEST_F(WorkbookReplacementTest, ASheetNameThatIsRefusedIsReportedAndTheRestIsStillReplaced) {
    struct Case {
        const char* value;
        const char* reason;
    };
    const Case cases[] = {
        {"a/b", texts::kOfficeNameRefused},
        {"1234567890123456789012345678901", texts::kOfficeSheetNameTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<OfficeProblem> problems;
        const WorkbookContent book = Replaced({{"$#$#番号$#$#", c.value}}, &problems);

        ASSERT_EQ(problems.size(), 2u);
        EXPECT_EQ(problems[0].text, "シート名「見積_$#$#番号$#$#」");
        EXPECT_EQ(problems[0].reason, std::string(c.reason) + "見積_" + c.value);
        EXPECT_EQ(problems[1].text, "シート名「表_$#$#番号$#$#」");
        EXPECT_EQ(book.sheets[0].name, "見積_$#$#番号$#$#");
        EXPECT_EQ(book.sheets[0].cells.at("A1"), std::string("番号 ") + c.value + " 再 " + c.value);
        EXPECT_EQ(book.sheets[0].shapes.at(0).name, std::string("図_") + c.value);
        // The refused names are not counted.
        EXPECT_EQ(replaced, std::vector<int>{8});
    }
}

// A hyperlink cell shows text that LibreOffice does not let the program change: the user is told.
TEST_F(WorkbookReplacementTest, APlaceholderInWhatAHyperlinkShowsIsReported) {
    std::vector<OfficeProblem> problems;
    const WorkbookContent book = Replaced({{"$#$#リンク$#$#", "x"}}, &problems);

    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text, "セル 見積_$#$#番号$#$#!A8");
    EXPECT_EQ(problems[0].reason, std::string(texts::kOfficeInField) + "前 リンク $#$#リンク$#$#");
    EXPECT_EQ(book.sheets[0].cells.at("A8"), "{前 リンク $#$#リンク$#$#}");
    // Nothing was replaced: a batch run leaves the workbook as it was.
    EXPECT_EQ(replaced, std::vector<int>{0});
}

// Excel gives each run of a rich text its own font. LibreOffice ended when the replacement compared
// the format of characters of different colours, in a cell as in a shape (the xls filter writes
// Liberation fonts as the fonts they stand in for).
TEST_F(WorkbookReplacementTest,
       RichTextInCellsAndShapesKeepsTheFormatOfEachRunAroundThePlaceholder) {
    const WorkbookContent book = Replaced({{"$#$#番号$#$#", "A-1"}}, nullptr, "rich_text.fods");

    ASSERT_EQ(book.sheets.size(), 1u);
    // The value takes the format of the placeholder's first character.
    EXPECT_EQ(book.sheets[0].runs,
              (Cells{
                  {"A1", "[Arial 10 #FF0000]red[Arial 10 auto]A-1after"},
                  {"A2", "[Times New Roman 16 auto]big[Arial 10 auto]A-1after"},
                  {"A3", "[Arial 10 auto]before[Arial 10 #0000FF]A-1[Arial 10 auto]after"},
                  {"A4", "[Arial 10 #FF0000]red[Arial 10 #0000FF]A-1[Times New Roman 16 auto]big"},
              }));
    EXPECT_EQ(book.sheets[0].shapeRuns.at("図"), "[Arial 10 #FF0000]red[Arial 10 auto]A-1after");
}

// Places outside the cells and shapes, which were passed over.
TEST_F(WorkbookReplacementTest, ReplacesInCommentsPageHeadersChartTitlesAndProperties) {
    const WorkbookContent book = Replaced({{"$#$#番号$#$#", "A-1"}}, nullptr, "places.fods");

    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].comments, (Cells{{"A1", "注 <b>太字</b> A-1"}}));
    EXPECT_EQ(book.sheets[0].headers.at("RightPageHeaderContent/Left"), "左 A-1");
    // the part keeps its bold and its page number
    EXPECT_EQ(book.sheets[0].headers.at("RightPageHeaderContent/Center"), "<b>太字</b> A-1");
    EXPECT_EQ(book.sheets[0].headers.at("RightPageHeaderContent/Right"), "{1} A-1");
    EXPECT_EQ(book.sheets[0].headers.at("RightPageFooterContent/Center"), "フッター A-1");
    // Excel has no subtitle: the xls filter puts it under the main title.
    EXPECT_EQ(book.sheets[0].chartTitles,
              (std::vector<std::string>{"主題 A-1\n副題 A-1", "横軸 A-1", "縦軸 A-1"}));
    EXPECT_EQ(book.properties,
              (PropertiesContent{
                  "題 A-1", "件 A-1", "作 A-1", "鍵 A-1, 二", "註 A-1", {{"顧客", "客 A-1"}}}));
    // The comment, four header and footer parts, four chart titles, six properties.
    EXPECT_EQ(replaced, std::vector<int>{15});
}

// A workbook typed on Linux or made on a Mac holds 〜 (U+301C) where the placeholder read from
// CP932 holds ～ (U+FF5E): it still matches, and the value goes in as it is, $, & and \ too.
TEST_F(WorkbookReplacementTest, APlaceholderFromCp932MatchesTheLookAlikeThatWasTyped) {
    const std::string v = "$0&\\n\\\\$1";
    const WorkbookContent book = Replaced({{"$#$#期間～$#$#", v}}, nullptr, "look_alike.fods");

    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].cells, (Cells{
                                        {"A1", "期間 " + v + " 再 " + v},
                                        {"A2", "<b>" + v + " 後</b>"},
                                        {"A3", "=\"式 \"&\"" + v + "\""},
                                        {"A4", "$#$#期間~$#$# $#$#期間ー$#$#"},
                                        // the text around it keeps its bold and italic
                                        {"A5", "<b>太字</b>" + v + "<i>斜体</i>"},
                                    }));
    EXPECT_EQ(book.sheets[0].comments, (Cells{{"A5", "注 <b>太字</b> " + v}}));
    ASSERT_FALSE(book.sheets[0].shapes.empty());
    EXPECT_EQ(book.sheets[0].shapes[0], (ShapeContent{"図_" + v, "図形"}));
    EXPECT_EQ(book.properties.title, "題 " + v);
    EXPECT_EQ(replaced, std::vector<int>{8});
}

// LibreOffice's API changes the cells of a protected sheet, but under the workbook's structure
// protection it ignored a new sheet name without a word.
TEST_F(WorkbookReplacementTest,
       AProtectedWorkbookIsReplacedAsFarAsItsPasswordAllowsAndStaysProtected) {
    struct Case {
        const char* what;
        bool structure;  // else the first sheet
        const char* password;
        bool renamed;
    };
    const Case cases[] = {
        {"a protected sheet", false, "", true},
        {"a sheet protected with a password", false, "secret", true},
        {"a protected structure", true, "", true},
        {"a structure protected with a password", true, "secret", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<OfficeProblem> problems;
        const WorkbookContent book = Replaced(
            {{"$#$#番号$#$#", "A-1"}}, &problems, "workbook.fods",
            [&](const Reference<css::lang::XComponent>& workbook) {
                Reference<css::util::XProtectable>(
                    c.structure ? Reference<css::uno::XInterface>(workbook) : FirstSheet(workbook),
                    UNO_QUERY_THROW)
                    ->protect(rtl::OUString::createFromAscii(c.password));
            });

        const Protection expected = *c.password != 0 ? Protection::kPassword : Protection::kOpen;
        EXPECT_EQ(c.structure ? book.structure : book.sheets.at(0).protection, expected);
        EXPECT_EQ(book.sheets.at(0).cells.at("A1"), "番号 A-1 再 A-1");
        EXPECT_EQ(book.sheets.at(0).shapes.at(0).name, "図_A-1");
        if (c.renamed) {
            EXPECT_TRUE(problems.empty())
                << problems.front().text << ": " << problems.front().reason;
            EXPECT_EQ(book.sheets.at(0).name, "見積_A-1");
        } else {
            ASSERT_EQ(problems.size(), 2u);
            EXPECT_EQ(problems[0].text, "シート名「見積_$#$#番号$#$#」");
            EXPECT_EQ(problems[0].reason, texts::kOfficeStructurePassword);
            EXPECT_EQ(book.sheets.at(0).name, "見積_$#$#番号$#$#");
        }
    }
}

// With change recording on, every replacement became a recorded change by "Unknown Author". Calc
// forgets what it has recorded when recording goes off, so a workbook that holds recorded changes
// goes on recording, and the user is told.
TEST_F(WorkbookReplacementTest, ReplacementsAreNotRecordedAndTheWorkbookRecordsAsBefore) {
    struct Case {
        const char* what;
        bool userChange;  // a change recorded before
        ChangesContent expected;
    };
    const Case cases[] = {
        {"recording", false, {true, 0}},
        {"recording with a recorded change", true, {true, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<OfficeProblem> problems;
        const WorkbookContent book =
            Replaced({{"$#$#ABC$#$#", "A-1"}}, &problems, "workbook.fods",
                     [&](const Reference<css::lang::XComponent>& workbook) {
                         Reference<css::beans::XPropertySet>(workbook, UNO_QUERY_THROW)
                             ->setPropertyValue("RecordChanges", css::uno::Any(true));
                         if (c.userChange) {
                             Reference<css::text::XTextRange>(
                                 FirstSheet(workbook)->getCellByPosition(0, 0), UNO_QUERY_THROW)
                                 ->setString("changed");
                         }
                     });

        EXPECT_EQ(book.sheets.at(0).cells.at("A6"), "A-1 $#$#abc$#$#");
        EXPECT_EQ(book.changes, c.expected);
        if (c.userChange) {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].reason, texts::kOfficeChangesStayRecorded);
        } else {
            EXPECT_TRUE(problems.empty())
                << problems.front().text << ": " << problems.front().reason;
        }
    }
}

}  // namespace
}  // namespace trovane::testing
