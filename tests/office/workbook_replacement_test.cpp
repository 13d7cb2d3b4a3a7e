/*
 * Runs text replacement on a real workbook file and checks what comes back from disk. Each test
 * hands placeholder and value pairs to one helper, which makes a workbook, replaces, saves and
 * reads the file again, so the expectations cover the stored result and not the state in memory.
 * Problems reported by the replacement travel back beside the content; a test that asks for none
 * fails if there is one. Placeholders and values go in as CP932, while the content read back is
 * compared with the plain literals.
 */
#include <gtest/gtest.h>

#include "office_test_support.h"
#include "support/sjis.h"
#include "texts.h"

namespace trovane::testing {
namespace {

using Cells = std::map<std::string, std::string>;

class WorkbookReplacementTest : public OfficeTest {
  protected:
    // Makes the fixture workbook, applies the pairs in order, stores it, and reads it back.
    WorkbookContent Replaced(const std::vector<std::pair<std::string, std::string>>& pairs,
                             std::vector<OfficeProblem>* problems = nullptr) {
        // Made anew on every call, so a loop over cases never sees the replacements of the case
        // before.
        const std::filesystem::path path = Make("workbook.fods", "book.xls");
        std::unique_ptr<OfficeFile> file = engine->Open(OfficeFileKind::kWorkbook, path, path);
        std::vector<OfficeProblem> found;
        for (const auto& [placeholder, value] : pairs) {
            for (OfficeProblem& problem : file->ReplaceText(Sjis(placeholder), Sjis(value))) {
                found.push_back(std::move(problem));
            }
        }
        // Has to come before the read below, which takes the workbook from the same path.
        file->SaveAndClose();
        if (problems != nullptr) {
            *problems = std::move(found);
        } else {
            // The message is evaluated only when the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(found.empty()) << found.front().text << ": " << found.front().reason;
        }
        return ReadWorkbook(path);
    }
};

TEST_F(WorkbookReplacementTest, ReplacesSheetNamesCellsFormulasAndShapesKeepingTheirFormat) {
    const WorkbookContent book = Replaced({{"$#$#番号$#$#", "A-1"}});

    EXPECT_EQ(book.filter, "MS Excel 97");
    // Stops the test here if a sheet is missing, as the lines below index both.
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
}

TEST_F(WorkbookReplacementTest, MatchesLiterallyAndCaseSensitivelyAndReplacesEachOccurrenceOnce) {
    struct Case {
        const char* what;
        const char* placeholder;
        const char* value;
        Cells expected;  // the cells of the first sheet that the case is about
    };
    // A5 and B5 both read 1234, but A5 is a number and B5 a text, so replacing 12 changes only B5,
    // to ab34. The quote in 5"x must be doubled within the formula's string literal, giving
    // "5""x". The empty value leaves the blanks around each placeholder in place.
    const Case cases[] = {
        {"a value that holds its own placeholder",
         "$#$#番号$#$#",
         "N$#$#番号$#$#",
         {{"A1", "番号 N$#$#番号$#$# 再 N$#$#番号$#$#"}}},
        {"only the exact case", "$#$#abc$#$#", "x", {{"A6", "$#$#ABC$#$# x"}}},
        {"a number is no text; a text of digits is", "12", "ab", {{"A5", "1234"}, {"B5", "ab34"}}},
        {"a quote in a value stays text inside a formula",
         "$#$#番号$#$#",
         "5\"x",
         {{"A3", "=\"式 \"&\"5\"\"x\""}}},
        {"an empty value", "$#$#番号$#$#", "", {{"A1", "番号  再 "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WorkbookContent book = Replaced({{c.placeholder, c.value}});
        ASSERT_FALSE(book.sheets.empty());
        for (const auto& [cell, text] : c.expected) {
            // Only the cells named by the case are compared; at() throws for a cell that was not
            // read back, which also fails the test.
            EXPECT_EQ(book.sheets[0].cells.at(cell), text) << cell;
        }
    }
}

TEST_F(WorkbookReplacementTest, ASheetNameThatIsRefusedIsReportedAndTheRestIsStillReplaced) {
    struct Case {
        const char* value;
        const char* reason;
    };
    // The second value has 31 characters, as many as Excel allows in a sheet name, so it is the
    // prefix 見積_ that makes the name too long (34).
    const Case cases[] = {
        {"a/b", texts::kOfficeNameRefused},
        {"1234567890123456789012345678901", texts::kOfficeSheetNameTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<OfficeProblem> problems;
        const WorkbookContent book = Replaced({{"$#$#番号$#$#", c.value}}, &problems);

        // One problem for each sheet, in sheet order, since both names hold the placeholder.
        ASSERT_EQ(problems.size(), 2u);
        EXPECT_EQ(problems[0].text, "シート名「見積_$#$#番号$#$#」");
        // The reason ends with the name that was refused, 見積_a/b in the first case, not with the
        // old one.
        EXPECT_EQ(problems[0].reason, std::string(c.reason) + "見積_" + c.value);
        EXPECT_EQ(problems[1].text, "シート名「表_$#$#番号$#$#」");
        EXPECT_EQ(book.sheets[0].name, "見積_$#$#番号$#$#");
        EXPECT_EQ(book.sheets[0].cells.at("A1"), std::string("番号 ") + c.value + " 再 " + c.value);
        // The limits on sheet names do not bind a shape's name, which takes both values.
        EXPECT_EQ(book.sheets[0].shapes.at(0).name, std::string("図_") + c.value);
    }
}

// A hyperlink cell shows text that LibreOffice does not let the program change: the user is told.
TEST_F(WorkbookReplacementTest, APlaceholderInWhatAHyperlinkShowsIsReported) {
    std::vector<OfficeProblem> problems;
    const WorkbookContent book = Replaced({{"$#$#リンク$#$#", "x"}}, &problems);

    ASSERT_EQ(problems.size(), 1u);
    // The cell is given as sheet!cell, and the sheet still shows its own placeholder because this
    // test replaces only the other one.
    EXPECT_EQ(problems[0].text, "セル 見積_$#$#番号$#$#!A8");
    EXPECT_EQ(problems[0].reason, std::string(texts::kOfficeInField) + "前 リンク $#$#リンク$#$#");
    EXPECT_EQ(book.sheets[0].cells.at("A8"), "{前 リンク $#$#リンク$#$#}");
}

}  // namespace
}  // namespace trovane::testing
