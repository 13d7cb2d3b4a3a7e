/*
 * Checks that rewriting the formulas of a worksheet drops the cached values that the rewrite made
 * stale and keeps the others. Each case wraps its rows in the same worksheet element, runs them
 * through RewriteCellFormulas with a simple old-to-new callback, and compares the whole resulting
 * XML and the count.
 */
#include "office/package/cell_formulas.h"

#include <gtest/gtest.h>

#include <string>

#include "support/results.h"

namespace trovane {
namespace {

using testing::Must;

constexpr char kSheetOpen[] =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
constexpr char kSheetClose[] = "</sheetData></worksheet>";

// Every "old" in a formula becomes "new".
TextRewrite OldToNew(std::string_view formula) {
    std::string text(formula);
    int count = 0;
    // The search resumes at the replaced spot without skipping ahead; it still ends, because "new"
    // can't form part of another "old".
    for (std::size_t at = text.find("old"); at != std::string::npos; at = text.find("old", at)) {
        text.replace(at, 3, "new");
        ++count;
    }
    return {text, count};
}

TEST(CellFormulasTest, ACellWhoseFormulaChangedLosesItsCachedResultAndSoDoThoseComputedFromIt) {
    // A stale cell loses its whole v element but keeps its c element and attributes. In the shared
    // case A2 has an empty f with si 0, so it goes stale with A1, while B2 with si 1 keeps its 2.
    // In the array case A2 has no f at all and is stale only because it lies in A1:A2; B2 lies
    // outside and keeps its 7.
    const struct {
        const char* what;
        std::string cells;
        std::string expected;
        // Counts replacements, not cells cleared: the shared case clears A1 and A2 yet expects 1.
        int count;
    } cases[] = {
        {"a changed formula and one left as it was",
         "<row r=\"1\"><c r=\"A1\" t=\"str\"><f>\"old\"&amp;B1</f><v>old1</v></c>"
         "<c r=\"B1\"><f>1+1</f><v>2</v></c></row>",
         "<row r=\"1\"><c r=\"A1\" t=\"str\"><f>\"new\"&amp;B1</f></c>"
         "<c r=\"B1\"><f>1+1</f><v>2</v></c></row>",
         1},
        {"a shared formula: the cells of its index, not of another",
         "<row r=\"1\"><c r=\"A1\" t=\"str\"><f t=\"shared\" ref=\"A1:A2\" si=\"0\">\"old\"&amp;B1"
         "</f><v>x</v></c><c r=\"B1\"><f t=\"shared\" ref=\"B1:B2\" si=\"1\">C1</f><v>1</v></c>"
         "</row><row r=\"2\"><c r=\"A2\" t=\"str\"><f t=\"shared\" si=\"0\"/><v>y</v></c>"
         "<c r=\"B2\"><f t=\"shared\" si=\"1\"/><v>2</v></c></row>",
         "<row r=\"1\"><c r=\"A1\" t=\"str\"><f t=\"shared\" ref=\"A1:A2\" si=\"0\">\"new\"&amp;B1"
         "</f></c><c r=\"B1\"><f t=\"shared\" ref=\"B1:B2\" si=\"1\">C1</f><v>1</v></c>"
         "</row><row r=\"2\"><c r=\"A2\" t=\"str\"><f t=\"shared\" si=\"0\"/></c>"
         "<c r=\"B2\"><f t=\"shared\" si=\"1\"/><v>2</v></c></row>",
         1},
        {"an array formula: the cells of its range",
         "<row r=\"1\"><c r=\"A1\"><f t=\"array\" ref=\"A1:A2\">LEN(\"old\")*{1;2}</f><v>3</v></c>"
         "</row><row r=\"2\"><c r=\"A2\"><v>6</v></c><c r=\"B2\"><v>7</v></c></row>",
         "<row r=\"1\"><c r=\"A1\"><f t=\"array\" ref=\"A1:A2\">LEN(\"new\")*{1;2}</f></c>"
         "</row><row r=\"2\"><c r=\"A2\"></c><c r=\"B2\"><v>7</v></c></row>",
         1},
        {"a value with no formula is no formula's result",
         "<row r=\"1\"><c r=\"A1\"><v>old</v></c></row>",
         "<row r=\"1\"><c r=\"A1\"><v>old</v></c></row>", 0},
        {"an f inside the cached value is no formula of the cell",
         "<row r=\"1\"><c r=\"A1\"><v>1<f>\"old\"</f></v></c></row>",
         "<row r=\"1\"><c r=\"A1\"><v>1<f>\"old\"</f></v></c></row>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const XmlSplice splice =
            Must(RewriteCellFormulas(kSheetOpen + c.cells + kSheetClose, OldToNew));
        // Comparing the full text also catches a change anywhere else in the sheet.
        EXPECT_EQ(splice.xml, kSheetOpen + c.expected + kSheetClose);
        EXPECT_EQ(splice.count, c.count);
    }
}

}  // namespace
}  // namespace trovane
