#include "core/text/cp932.h"

#include <gtest/gtest.h>

#include "support/sjis.h"

namespace trovane::cp932 {
namespace {

using testing::Sjis;

TEST(Cp932Test, LeadByteRanges) {
    struct Case {
        unsigned char byte;
        bool lead;
    };
    for (Case c : {Case{0x41, false}, Case{0x80, false}, Case{0x81, true}, Case{0x9F, true},
                   Case{0xA0, false}, Case{0xB1, false}, Case{0xDF, false}, Case{0xE0, true},
                   Case{0xFC, true}, Case{0xFD, false}}) {
        EXPECT_EQ(IsLeadByte(c.byte), c.lead) << std::hex << int(c.byte);
    }
}

TEST(Cp932Test, EndsWithSingleByteIgnoresSecondBytes) {
    struct Case {
        std::string text;
        bool endsWithBackslash;
    };
    const Case cases[] = {
        {"C:\\template\\", true}, {Sjis("C:\\表"), false},   // 表 is 0x95 0x5C
        {Sjis("C:\\表\\"), true}, {Sjis("ｱ") + "\\", true},  // half-width katakana is one byte
        {Sjis("ソ表"), false},    {"", false},
        {"abc", false},           {"\\", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndsWithSingleByte(c.text, '\\'), c.endsWithBackslash) << c.text;
    }
    EXPECT_TRUE(EndsWithSingleByte(Sjis("/出力/"), '/'));
}

TEST(Cp932Test, ReplaceAllCountsAndNeverStartsOnSecondByte) {
    struct Case {
        std::string text, needle, replacement, expected;
        int count;
    };
    const Case cases[] = {
        {Sjis("$#$#工程番号$#$#_$#$#工程番号$#$#.xls"), Sjis("$#$#工程番号$#$#"), "12", "12_12.xls",
         2},
        {"aaaa", "aa", "b", "bb", 2},
        {"aaa", "aa", "b", "ba", 1},
        {"ab", "ab", "abab", "abab", 1},
        {"abc", "", "x", "abc", 0},
        {"abc", "abcd", "x", "abc", 0},
        // 表示 is 95 5C 8E A6: neither the 0x5C nor "5C 8E" starts a character.
        {Sjis("表示"), "\\", "/", Sjis("表示"), 0},
        {Sjis("表示"), "\x5C\x8E", "x", Sjis("表示"), 0},
        {Sjis("ｱ") + "\\", "\\", "/", Sjis("ｱ") + "/", 1},
        // The trail byte of 能 (94 5C) followed by 'x' must not match "\x5Cx".
        {Sjis("能x\\x"), "\\x", "!", Sjis("能x!"), 1},
        // A needle that ends in a lone lead byte never takes the first byte of a double-byte
        // character: "A\x81" would cut 81 41 in two, and then match again from its second byte.
        {"A\x81\x41\x81\x42", "A\x81", "!", "A\x81\x41\x81\x42", 0},
        {"xA\x81", "A\x81", "!", "x!", 1},  // a lead byte at the very end stands alone
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ReplaceAll(text, c.needle, c.replacement), c.count) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(Cp932Test, TruncateKeepsWholeCharacters) {
    const std::string aiu = Sjis("あいう");
    EXPECT_EQ(TruncateAtCharBoundary(aiu, 6), aiu);
    EXPECT_EQ(TruncateAtCharBoundary(aiu, 5), Sjis("あい"));
    EXPECT_EQ(TruncateAtCharBoundary(aiu, 4), Sjis("あい"));
    EXPECT_EQ(TruncateAtCharBoundary(aiu, 1), "");
    EXPECT_EQ(TruncateAtCharBoundary("a" + aiu, 2), "a");
    EXPECT_EQ(TruncateAtCharBoundary("abc", 2), "ab");
}

}  // namespace
}  // namespace trovane::cp932
