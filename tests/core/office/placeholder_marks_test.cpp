/*
 * Tests how the marks around placeholders are derived from a list of them, and how marked texts
 * are then found with those marks. MarksOf yields a start and an end mark; MarkedTexts searches
 * UTF-16 text with them, and MarkedTextsInBytes searches raw bytes.
 */
#include "core/office/placeholder_marks.h"

#include <gtest/gtest.h>

#include "core/text/cp932_conversion.h"

namespace trovane {
namespace {

TEST(PlaceholderMarksTest, TheMarksAreWhatEveryPlaceholderBeginsAndEndsWithBesideItsName) {
    // The longest common start is not enough: in the first case it would be $#$#工程, which takes in
    // a name, yet $#$# is expected. If one side has no common mark, or a placeholder has no name
    // between its marks, both marks come back empty.
    const struct {
        const char* what;
        std::vector<std::u16string> placeholders;
        std::u16string start;
        std::u16string end;
    } cases[] = {
        {"the same marks, names that begin alike",
         {u"$#$#工程$#$#", u"$#$#工程番号$#$#"},
         u"$#$#",
         u"$#$#"},
        {"braces", {u"{{name}}", u"{{date}}"}, u"{{", u"}}"},
        {"one placeholder", {u"<<番号>>"}, u"<<", u">>"},
        {"no common start", {u"$#$#a$#$#", u"@b$#$#"}, u"", u""},
        {"a placeholder that is only marks", {u"$#$#a$#$#", u"$#$#$#$#"}, u"", u""},
        {"none", {}, u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PlaceholderMarks marks = MarksOf(c.placeholders);
        EXPECT_EQ(marks.start, c.start);
        EXPECT_EQ(marks.end, c.end);
    }
}

TEST(PlaceholderMarksTest, MarkedTextsPairTheMarksFromLeftToRight) {
    const PlaceholderMarks dollars{u"$#$#", u"$#$#"};
    const PlaceholderMarks braces{u"{{", u"}}"};
    // Results keep the order of first appearance and hold a repeated text once. A second start
    // before an end discards the first, so "{{a {{b}}" gives {{b}}. A rejected pair does not stop
    // the search.
    const struct {
        const char* what;
        PlaceholderMarks marks;
        std::u16string text;
        std::vector<std::u16string> found;
    } cases[] = {
        {"two, and one again",
         dollars,
         u"a $#$#工程$#$# b $#$#番号$#$# $#$#工程$#$#",
         {u"$#$#工程$#$#", u"$#$#番号$#$#"}},
        {"a start opened twice", braces, u"{{a {{b}}", {u"{{b}}"}},
        {"nothing between", braces, u"{{}} {{x}}", {u"{{x}}"}},
        {"a line break between", braces, u"{{a\nb}} {{c}}", {u"{{c}}"}},
        {"too long", braces, u"{{" + std::u16string(kMostMarked + 1, u'x') + u"}}", {}},
        {"no end", dollars, u"$#$#工程", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MarkedTexts(c.text, c.marks), c.found);
    }
}

// Binary files hold text in UTF-16 or in CP932; where the marks are the same, an end mark is not
// taken for the start of the next text.
TEST(PlaceholderMarksTest, MarkedTextsInBytesFindUtf16AndCp932Texts) {
    const PlaceholderMarks marks{u"$#$#", u"$#$#"};
    // Three bytes in front put the UTF-16 text at an odd offset, so a search on even offsets alone
    // would miss it.
    std::string bytes("\x00\x01\x02", 3);
    for (const char16_t unit : std::u16string(u"$#$#工程$#$# ($#$#番号$#$#)")) {
        // Low byte first: the units are stored little-endian.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    bytes += std::string("\xFF\xFE\x00", 3) + cp932::FromUtf16(u"$#$#名前$#$#").value() + "\x01";
    // Reading the first end mark as a start would add "$#$# ($#$#" to the results.
    EXPECT_EQ(MarkedTextsInBytes(bytes, marks),
              (std::vector<std::u16string>{u"$#$#工程$#$#", u"$#$#番号$#$#", u"$#$#名前$#$#"}));
}

}  // namespace
}  // namespace trovane
