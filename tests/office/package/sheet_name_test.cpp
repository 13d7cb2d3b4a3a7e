// Sheet names: which ones the suites refuse, how they compare, and a renamed sheet carried into
// the formulas that refer to it.
#include "office/package/sheet_name.h"

#include <gtest/gtest.h>

#include <string>

#include "package_texts.h"

namespace trovane {
namespace {

// The rules for sheet names are checked from tables, with one row for each name or formula.
// Refusal turns the outcome of CheckSheetName into a plain string, so one name can be compared
// under both dialects. ExpectRenames does the same job for RenameSheetInFormula and checks the
// rewritten text together with the number of references changed. In the refusal table kOoxml gives
// Excel's answer and kOpenFormula that of LibreOffice.
constexpr auto kOoxml = FormulaDialect::kOoxml;
constexpr auto kOpenFormula = FormulaDialect::kOpenFormula;

// The cause of the refusal, or "" for a name that is taken.
std::string Refusal(std::string_view name, FormulaDialect dialect) {
    // The error is read only after the result has tested false. A name that is taken has no error
    // to ask for a cause, and gives "" instead.
    const Result<void> checked = CheckSheetName(name, dialect);
    return checked ? "" : checked.error().cause();
}

// Each name is checked once for each dialect. Empty names, forbidden characters and apostrophes at
// either end are refused by both, while the length limit and the reserved name apply to Excel
// alone.
TEST(SheetNameTest, RefusesWhatTheSuiteRefusesAndSaysWhy) {
    using namespace package_texts;
    // The cause for a forbidden character is the fixed text, then ": ", then the character itself,
    // so "a?b" must give a cause ending in ": ?".
    const std::string bad = std::string(kSheetNameBadCharacter) + ": ";
    // This character tells the units of the length limit apart. After 30 letters it makes 32 code
    // units and is refused, though that is only 31 code points; after 29 letters it makes 31 and
    // is taken.
    const std::string emoji = "\U0001F600";  // two UTF-16 code units
    struct Case {
        std::string name;
        std::string excel;        // the cause for Excel
        std::string libreOffice;  // for LibreOffice
    };
    // An apostrophe is refused only as the first or last character, so O'Brien passes. The
    // reserved name must match as a whole in any case, so Histories passes too.
    const Case cases[] = {
        {"", kSheetNameEmpty, kSheetNameEmpty},
        {"a:b", bad + ":", bad + ":"},
        {"a\\b", bad + "\\", bad + "\\"},
        {"a/b", bad + "/", bad + "/"},
        {"a?b", bad + "?", bad + "?"},
        {"a*b", bad + "*", bad + "*"},
        {"[a", bad + "[", bad + "["},
        {"a]", bad + "]", bad + "]"},
        {"'a", kSheetNameApostropheAtEnd, kSheetNameApostropheAtEnd},
        {"a'", kSheetNameApostropheAtEnd, kSheetNameApostropheAtEnd},
        {"History", kSheetNameReserved, ""},
        {"hISTORY", kSheetNameReserved, ""},
        {std::string(32, 'a'), kSheetNameTooLong, ""},
        {std::string(30, 'a') + emoji, kSheetNameTooLong, ""},
        // Taken.
        {std::string(31, 'a'), "", ""},
        {std::string(29, 'a') + emoji, "", ""},
        {[] {  // 31 characters of three bytes each: the limit counts characters, not bytes
             std::string name;
             for (int i = 0; i < 31; ++i) {
                 name += "工";
             }
             return name;
         }(),
         "", ""},
        {"売上 2024年度", "", ""},
        {"O'Brien", "", ""},
        {"Histories", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Refusal(c.name, kOoxml), c.excel) << c.name;
        EXPECT_EQ(Refusal(c.name, kOpenFormula), c.libreOffice) << c.name;
    }
}

// Case is ignored beyond ASCII: accented Latin, full-width Latin, Greek and Cyrillic letters all
// have to fold.
TEST(SheetNameTest, NamesCompareWithoutRegardToCase) {
    EXPECT_TRUE(SameSheetName("Sheet1", "sHEET1"));
    EXPECT_TRUE(SameSheetName("ÄÖÜ", "äöü"));
    EXPECT_TRUE(SameSheetName("Ｄａｔａ", "ｄＡＴＡ"));
    // Greek has two small sigmas, and the last letter here is the final form. Lowering the
    // capitals one by one would give σ there and miss the match, so both forms must fold to the
    // same letter.
    EXPECT_TRUE(SameSheetName("ΣΊΣ", "σίς"));
    EXPECT_TRUE(SameSheetName("Отчёт", "ОТЧЁТ"));
    EXPECT_TRUE(SameSheetName("売上", "売上"));
    // A name that is only the beginning of another is a different sheet.
    EXPECT_FALSE(SameSheetName("Sheet1", "Sheet10"));
    EXPECT_FALSE(SameSheetName("Data", "Ｄａｔａ"));  // width is not case
    EXPECT_FALSE(SameSheetName("ア", "ｱ"));
    // Read as Latin-1 these two bytes would be å and Å, a pair that differs only in case. Alone
    // they are not valid UTF-8, so no case folding may join them.
    EXPECT_FALSE(SameSheetName("\xE5", "\xC5"));  // broken bytes match only themselves
}

struct RenameCase {
    const char* formula;
    // The old name is given bare, without the quotes or doubled apostrophes of the formula:
    // o'brien has to find 'O''Brien'.
    const char* oldName;
    const char* newName;
    const char* expected;
    // Counts the sheet names rewritten, not the formulas: Sheet1!A1:Sheet1!B2 gives 2, while
    // Sheet1!$A$1:$A$3 names the sheet once and gives 1.
    int count;
};

void ExpectRenames(FormulaDialect dialect, const RenameCase* begin, const RenameCase* end) {
    for (const RenameCase* c = begin; c != end; ++c) {
        // Rows with a count of 0 expect the formula back unchanged, so a reference merely requoted
        // or respaced would fail as well.
        const FormulaEdit edit = RenameSheetInFormula(c->formula, dialect, c->oldName, c->newName);
        EXPECT_EQ(edit.formula, c->expected) << c->formula << " → " << c->newName;
        EXPECT_EQ(edit.count, c->count) << c->formula << " → " << c->newName;
    }
}

TEST(SheetNameTest, RenamesEveryOoxmlReferenceToTheSheet) {
    // In this dialect a name counts as a sheet only when "!" follows it, so a bare Sheet1 or
    // Sheet1(1) stays. A new name is quoted when it holds a space or hyphen, starts with a digit,
    // or could be read as a cell or a truth value, such as XFD10, R1C1 or True. An apostrophe
    // inside it is doubled. A string literal that is never closed stops the whole rename, even for
    // a reference standing before it.
    const RenameCase cases[] = {
        {"SUM(Sheet1!A1:B2)", "Sheet1", "Data", "SUM(Data!A1:B2)", 1},
        {"sheet1!A1", "SHEET1", "Data", "Data!A1", 1},
        {"Sheet1!A1:Sheet1!B2", "Sheet1", "Data", "Data!A1:Data!B2", 2},
        {"Sheet1!$A$1:$A$3", "Sheet1", "Data", "Data!$A$1:$A$3", 1},  // a chart series
        {"Sheet1!Total*2", "Sheet1", "Data", "Data!Total*2", 1},      // a sheet's own name
        {"Sheet.1!A1", "Sheet.1", "Data", "Data!A1", 1},
        {"'O''Brien'!A1+1", "o'brien", "Data", "Data!A1+1", 1},
        {"'My Sheet'!A1", "My Sheet", "Your Sheet", "'Your Sheet'!A1", 1},
        // The new name is quoted unless it is a plain name.
        {"Sheet1!A1", "Sheet1", "My Sheet", "'My Sheet'!A1", 1},
        {"Sheet1!A1", "Sheet1", "売上", "売上!A1", 1},
        {"Sheet1!A1", "Sheet1", "売上_第2.版", "売上_第2.版!A1", 1},
        {"Sheet1!A1", "Sheet1", "売上 2024", "'売上 2024'!A1", 1},
        {"Sheet1!A1", "Sheet1", "2024年", "'2024年'!A1", 1},
        {"Sheet1!A1", "Sheet1", "売上-1", "'売上-1'!A1", 1},
        {"Sheet1!A1", "Sheet1", "O'Brien", "'O''Brien'!A1", 1},
        {"Sheet1!A1", "Sheet1", "XFD10", "'XFD10'!A1", 1},
        {"Sheet1!A1", "Sheet1", "R1C1", "'R1C1'!A1", 1},
        {"Sheet1!A1", "Sheet1", "rc", "'rc'!A1", 1},
        {"Sheet1!A1", "Sheet1", "True", "'True'!A1", 1},
        // 3-D ranges: the end that matches, quoted as a whole.
        {"SUM(Sheet1:Sheet3!A1)", "Sheet1", "Data", "SUM(Data:Sheet3!A1)", 1},
        {"SUM(Sheet1:Sheet3!A1)", "Sheet3", "Sheet 3", "SUM('Sheet1:Sheet 3'!A1)", 1},
        {"SUM('Sheet 1:Sheet 3'!A1)", "Sheet 1", "First", "SUM('First:Sheet 3'!A1)", 1},
        {"SUM('Sheet 1:Sheet3'!A1)", "Sheet 1", "First", "SUM(First:Sheet3!A1)", 1},
        // Left alone: other workbooks, literals, other sheets, error values, names that are no
        // sheet.
        {"[1]Sheet1!A1+Sheet1!A1", "Sheet1", "Data", "[1]Sheet1!A1+Data!A1", 1},
        {"'[1]Sheet1'!A1", "Sheet1", "Data", "'[1]Sheet1'!A1", 0},
        {"'C:\\dir\\[b.xlsx]Sheet1'!A1", "Sheet1", "Data", "'C:\\dir\\[b.xlsx]Sheet1'!A1", 0},
        {"[1]Sheet1:Sheet3!A1", "Sheet3", "Data", "[1]Sheet1:Sheet3!A1", 0},
        {"\"Sheet1!A1\"&Sheet1!A1", "Sheet1", "Data", "\"Sheet1!A1\"&Data!A1", 1},
        {"Sheet10!A1+Sheet1!A1", "Sheet1", "Data", "Sheet10!A1+Data!A1", 1},
        {"MySheet1!A1", "Sheet1", "Data", "MySheet1!A1", 0},
        {"#REF!A1+Sheet1!A1", "REF", "Data", "#REF!A1+Sheet1!A1", 0},
        {"#REF!A1+Sheet1!A1", "Sheet1", "Data", "#REF!A1+Data!A1", 1},
        {"Sheet1(1)+Sheet1+Table1[Sheet1]+'Sheet1'", "Sheet1", "Data",
         "Sheet1(1)+Sheet1+Table1[Sheet1]+'Sheet1'", 0},
        // Malformed: a name stuck to a quoted one would merge with it once quoted.
        {"''Sheet1!A1", "Sheet1", "My Sheet", "''Sheet1!A1", 0},
        {"Sheet1!A1&\"x", "Sheet1", "Data", "Sheet1!A1&\"x", 0},
    };
    ExpectRenames(kOoxml, std::begin(cases), std::end(cases));
}

TEST(SheetNameTest, RenamesEveryOpenFormulaReferenceToTheSheet) {
    // References stand in square brackets here and a period ends the sheet name. The leading $
    // stays outside the quotes, so $Sheet1 renamed to Ver.2 becomes $'Ver.2'. In [.A1] no sheet is
    // named and nothing changes.
    const RenameCase cases[] = {
        {"of:=[$Sheet1.A1]", "Sheet1", "Data", "of:=[$Data.A1]", 1},
        {"of:=[Sheet1.A1]+[.A1]", "sheet1", "Data", "of:=[Data.A1]+[.A1]", 1},
        {"of:=['My Sheet'.A1]", "my sheet", "Sheet2", "of:=[Sheet2.A1]", 1},
        {"of:=SUM([$'My Sheet'.A1:.B2])", "My Sheet", "新 シート", "of:=SUM([$'新 シート'.A1:.B2])",
         1},
        {"of:=SUM([$Sheet1.A1:$Sheet3.B2])", "Sheet3", "Data", "of:=SUM([$Sheet1.A1:$Data.B2])", 1},
        {"of:=[$Sheet1.A1:$Sheet1.B2]", "Sheet1", "売上", "of:=[$売上.A1:$売上.B2]", 2},
        {"of:=['O''Brien'.A1]", "O'Brien", "It's", "of:=['It''s'.A1]", 1},
        {"of:=[$Sheet1.A1]", "Sheet1", "Ver.2", "of:=[$'Ver.2'.A1]", 1},  // a period ends a name
        // Left alone.
        {"of:=['file:///b.ods'#$Sheet1.A1:$Sheet1.B2]+[$Sheet1.A1]", "Sheet1", "Data",
         "of:=['file:///b.ods'#$Sheet1.A1:$Sheet1.B2]+[$Data.A1]", 1},
        {"of:=\"[$Sheet1.A1]\"&[$Sheet1.A1]", "Sheet1", "Data", "of:=\"[$Sheet1.A1]\"&[$Data.A1]",
         1},
        {"of:=[$Sheet10.A1]", "Sheet1", "Data", "of:=[$Sheet10.A1]", 0},
        {"of:=[$#REF!.A1]", "#REF!", "Data", "of:=[$#REF!.A1]", 0},
        {"of:=[$Sheet1.A1", "Sheet1", "Data", "of:=[$Sheet1.A1", 0},  // malformed
    };
    ExpectRenames(kOpenFormula, std::begin(cases), std::end(cases));
}

TEST(SheetNameTest, RenamesInOdfCellRangeAddresses) {
    struct Case {
        const char* addresses;
        const char* expected;
        int count;
    };
    // These lists have no brackets and separate their ranges by spaces. In the first row $Sheet1
    // and 'Sheet1' are both renamed, giving 2, while Sheet10 stays. A file name before # covers
    // both ends of its range, so only the last address of the second row changes.
    const Case cases[] = {
        {"$Sheet1.$A$1:.$B$2 'Sheet1'.C1 Sheet10.A1",
         "$'My Sheet'.$A$1:.$B$2 'My Sheet'.C1 Sheet10.A1", 2},
        {"'file:///b.ods'#$Sheet1.A1:$Sheet1.B1 Sheet1.C1",
         "'file:///b.ods'#$Sheet1.A1:$Sheet1.B1 'My Sheet'.C1", 1},
        {"'Sheet1.A1", "'Sheet1.A1", 0},  // malformed
    };
    for (const Case& c : cases) {
        const FormulaEdit edit = RenameSheetInCellRangeAddress(c.addresses, "Sheet1", "My Sheet");
        // The result type is shared with the formula rename, so its formula field holds the whole
        // address list here.
        EXPECT_EQ(edit.formula, c.expected) << c.addresses;
        EXPECT_EQ(edit.count, c.count) << c.addresses;
    }
}

}  // namespace
}  // namespace trovane
