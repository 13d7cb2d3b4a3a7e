// Placeholders in formulas: only string literals take them, and a value never leaves its literal.
#include "office/package/formula_text.h"

#include <gtest/gtest.h>

namespace trovane {
namespace {

constexpr auto kOoxml = FormulaDialect::kOoxml;
constexpr auto kOpenFormula = FormulaDialect::kOpenFormula;

TEST(FormulaTextTest, ReplacesInsideStringLiteralsOnly) {
    struct Case {
        const char* formula;
        FormulaDialect dialect;
        const char* placeholder;
        const char* value;
        const char* expected;
        int count;
    };
    const Case cases[] = {
        {R"("$#$#工程$#$#"&A1)", kOoxml, "$#$#工程$#$#", "第1工程", R"("第1工程"&A1)", 1},
        {R"("say ""P"" now")", kOoxml, "P", "X", R"("say ""X"" now")", 1},
        // A value's quotes are doubled: it cannot end the literal and add a call.
        {R"("P")", kOoxml, "P", R"(a"b)", R"("a""b")", 1},
        {R"(LEN("P"))", kOoxml, "P", R"(")&HYPERLINK("http://x)",
         R"(LEN(""")&HYPERLINK(""http://x"))", 1},
        // A placeholder with a quote matches the literal's text, where the quote stands doubled.
        {R"("""P""")", kOoxml, R"("P")", "V", R"("V")", 1},
        {R"("a""b")", kOoxml, R"(a"b)", "c", R"("c")", 1},
        // Function names, sheet names, references and table columns are not text.
        {R"(P(A1)&P!A1&'P'!B1&Table1[P]&"P")", kOoxml, "P", "X",
         R"(P(A1)&P!A1&'P'!B1&Table1[P]&"X")", 1},
        {R"('$#$#工程$#$#'!A1&"$#$#工程$#$#")", kOoxml, "$#$#工程$#$#", "一",
         R"('$#$#工程$#$#'!A1&"一")", 1},
        // A quote inside a sheet name or a table column starts no literal.
        {R"('a"P'!A1&"P")", kOoxml, "P", "X", R"('a"P'!A1&"X")", 1},
        {R"(Table1[[#This Row],[a"P]]&"P")", kOoxml, "P", "X", R"(Table1[[#This Row],[a"P]]&"X")",
         1},
        {R"(Table1['[a"P]&"P")", kOoxml, "P", "X", R"(Table1['[a"P]&"X")", 1},
        {R"(IF(A1,"P","P-P")&"")", kOoxml, "P", "X", R"(IF(A1,"X","X-X")&"")", 3},
        {R"("P")", kOoxml, "P", "PP", R"("PP")", 1},  // the value is not searched again
        {R"({"P";"Q"})", kOoxml, "Q", "R", R"({"P";"R"})", 1},
        // Two characters that CP932 keeps as one match each other (〜 U+301C, ～ U+FF5E).
        {R"("A～B")", kOoxml, "A〜B", "X", R"("X")", 1},
        {R"(of:=[.A1]&"P")", kOpenFormula, "P", "X", R"(of:=[.A1]&"X")", 1},
        {R"(of:=['P'.A1]&['a]"P'.B1]&"P")", kOpenFormula, "P", "X",
         R"(of:=['P'.A1]&['a]"P'.B1]&"X")", 1},
        {"SUM(A1:A3)", kOoxml, "A1", "B1", "SUM(A1:A3)", 0},
        {R"("P")", kOoxml, "", "X", R"("P")", 0},
        // Malformed: left as it is.
        {R"("P)", kOoxml, "P", "X", R"("P)", 0},
        {R"("P"&"P)", kOoxml, "P", "X", R"("P"&"P)", 0},
        {R"('P!A1&"P")", kOoxml, "P", "X", R"('P!A1&"P")", 0},
        {R"(Table1[P&"P")", kOoxml, "P", "X", R"(Table1[P&"P")", 0},
        {R"(of:=['P.A1]&"P")", kOpenFormula, "P", "X", R"(of:=['P.A1]&"P")", 0},
    };
    for (const Case& c : cases) {
        const FormulaEdit edit =
            ReplaceInFormulaLiterals(c.formula, c.dialect, c.placeholder, c.value);
        EXPECT_EQ(edit.formula, c.expected) << c.formula;
        EXPECT_EQ(edit.count, c.count) << c.formula;
    }
}

}  // namespace
}  // namespace trovane
