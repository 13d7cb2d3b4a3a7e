#include "office/libreoffice/replacer/literal_text.h"

#include <gtest/gtest.h>

namespace trovane::libreoffice {
namespace {

TEST(LiteralTextTest, ReplacesEveryOccurrenceLeftToRightWithoutOverlapOrPatterns) {
    struct Case {
        std::u16string text;
        std::u16string needle;
        std::u16string value;
        std::u16string expected;
        int count;
    };
    const Case cases[] = {
        {u"a[X]b[X]", u"[X]", u"1", u"a1b1", 2},
        {u"aaaa", u"aa", u"b", u"bb", 2},           // no overlap
        {u"aaa", u"aa", u"b", u"ba", 1},            // left to right
        {u"[X]", u"[X]", u"[X][X]", u"[X][X]", 1},  // the value is never searched again
        {u"$#$#番号$#$#", u"$#$#番号$#$#", u"", u"", 1},
        {u"a.c abc", u"a.c", u"x", u"x abc", 1},  // literal: '.' is no pattern
        {u"ABC abc", u"abc", u"x", u"ABC x", 1},  // case-sensitive
        {u"\U0001F600[X]", u"[X]", u"1", u"\U0001F6001", 1},
        {u"text", u"", u"x", u"text", 0},
        // With look-alikes, either form matches and the rules stay the same.
        {u"$#$#期間〜$#$# $#$#期間～$#$#", u"$#$#期間～$#$#", u"4月", u"4月 4月", 2},
        {u"a〜b", u"～", u"$0&\\1¥〜", u"a$0&\\1¥〜b", 1},  // the value as it is
        {u"〜～〜", u"～～", u"x", u"x〜", 1},              // left to right, no overlap
        {u"〜", u"～", u"〜〜", u"〜〜", 1},                // the value is never searched again
        {u"A〜B a〜b", u"a～b", u"x", u"A〜B x", 1},        // the rest case-sensitively
        {u"a-b a‐b aーb a−b", u"a－b", u"x", u"a-b a‐b aーb x", 1},  // no other dash
        {u"\U0001F600〜", u"～", u"x", u"\U0001F600x", 1},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        EXPECT_EQ(ReplaceOccurrences(text, c.needle, c.value), c.count);
        EXPECT_EQ(text, c.expected);
    }
}

// A placeholder read from CP932 holds ～ (U+FF5E) where a document typed on Linux or made on a Mac
// holds 〜 (U+301C), and so on: either matches either.
TEST(LiteralTextTest, ACharacterMatchesTheLookAlikeThatCp932KeepsAsTheSame) {
    struct Form {
        char16_t written;
        char16_t readBack;
    };
    const Form forms[] = {{u'¢', u'￠'}, {u'£', u'￡'}, {u'¥', u'\\'}, {u'¬', u'￢'}, {u'—', u'―'},
                          {u'‖', u'∥'},  {u'‾', u'~'},  {u'−', u'－'}, {u'〜', u'～'}};
    for (const Form& form : forms) {
        const std::u16string written = std::u16string(u"積") + form.written + u"番";
        const std::u16string readBack = std::u16string(u"積") + form.readBack + u"番";
        EXPECT_EQ(FindOccurrences(u"見" + written + u"号" + readBack, readBack),
                  (std::vector<std::size_t>{1, 5}));
        EXPECT_EQ(FindOccurrences(u"見" + readBack + u"号" + written, written),
                  (std::vector<std::size_t>{1, 5}));
    }
}

TEST(LiteralTextTest, FormulasChangeOnlyInsideTheirStringLiteralsAndQuotesStayText) {
    struct Case {
        std::u16string formula;
        std::u16string value;
        std::u16string expected;
        int count;
    };
    const Case cases[] = {
        {u"=\"a [X] b\"&\"[X]\"", u"1", u"=\"a 1 b\"&\"1\"", 2},
        {u"=\"[X]\"", u"5\"x", u"=\"5\"\"x\"", 1},
        // a sheet or a name that holds the placeholder is renamed by the suite, not here
        {u"='[X]'.A1&\"[X]\"", u"1", u"='[X]'.A1&\"1\"", 1},
        {u"=[X]+1", u"1", u"=[X]+1", 0},
        {u"=\"say \"\"[X]\"\"\"", u"1", u"=\"say \"\"1\"\"\"", 1},
        {u"=\"[X]", u"1", u"=\"1", 1},  // an unterminated literal runs to the end
    };
    for (const Case& c : cases) {
        std::u16string formula = c.formula;
        EXPECT_EQ(ReplaceInFormulaLiterals(formula, u"[X]", c.value), c.count);
        EXPECT_EQ(formula, c.expected);
    }
    // A look-alike inside a literal matches as in any text.
    std::u16string lookAlike = u"=\"期間〜\"&A1";
    EXPECT_EQ(ReplaceInFormulaLiterals(lookAlike, u"期間～", u"4\"月"), 1);
    EXPECT_EQ(lookAlike, u"=\"4\"\"月\"&A1");
}

}  // namespace
}  // namespace trovane::libreoffice
