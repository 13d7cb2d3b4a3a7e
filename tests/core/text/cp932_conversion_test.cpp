/*
 * Checks the conversions between CP932 bytes and UTF-8 or UTF-16 text. Each returns a Result: the
 * converted text, or an error that holds an offset into the input and a message with the cause.
 * The tests cover text that converts both ways, input that is refused, and codes that convert
 * without error but come back as other bytes.
 */
#include "core/text/cp932_conversion.h"

#include <gtest/gtest.h>

#include "texts.h"

namespace trovane::cp932 {
namespace {

TEST(Cp932ConversionTest, ConvertsBothWays) {
    const std::string sjis = "[\x92\x75\x8A\xB7]";  // [置換]
    EXPECT_EQ(FromUtf8("[置換]").value(), sjis);
    EXPECT_EQ(ToUtf8(sjis).value(), "[置換]");
    EXPECT_EQ(ToUtf16(sjis).value(), u"[置換]");
    EXPECT_EQ(FromUtf16(u"[置換]").value(), sjis);
    EXPECT_EQ(FromUtf8("").value(), "");
    EXPECT_EQ(ToUtf8("\xB1\xB2\xB3").value(), "ｱｲｳ");  // half-width katakana
}

TEST(Cp932ConversionTest, InvalidCp932IsAnErrorWithItsOffset) {
    struct Case {
        std::string bytes;
        std::size_t offset;
    };
    // The offset is that of the first byte of the bad character: a lead byte cut off after "ab" is
    // reported at 2, its own place, not at the end of the input.
    const Case cases[] = {
        {"ab\x85\x40", 2},  // an unassigned row
        {"a\xA0", 1},      {"\x80", 0},
        {"ab\xFD", 2},     {"ab\x81", 2},  // a lead byte cut off at the end
    };
    for (const Case& c : cases) {
        const Result<std::string> converted = ToUtf8(c.bytes);
        ASSERT_FALSE(converted.ok()) << "no error for " << c.bytes;
        EXPECT_EQ(converted.error().offset(), c.offset);
        EXPECT_NE(converted.error().Text().find(texts::kInvalidCp932), std::string::npos);
        EXPECT_FALSE(ToUtf16(c.bytes).ok());
    }
}

TEST(Cp932ConversionTest, CharacterOutsideCp932IsAnErrorNeverAQuestionMark) {
    struct Case {
        std::string utf8;
        std::size_t offset;
        const char* cause;
    };
    const Case cases[] = {
        {"ab한", 2, texts::kNotInCp932},
        {"x😀", 1, texts::kNotInCp932},
        {"ab\xFF", 2, texts::kInvalidUtf8},
        {"a\xE3\x81", 1, texts::kInvalidUtf8},
        {"\xED\xA0\x80", 0, texts::kInvalidUtf8},  // an encoded surrogate
        // A language tag (U+E0001), which iconv would drop without a word.
        {"a\xF3\xA0\x80\x81", 1, texts::kNotInCp932},
    };
    for (const Case& c : cases) {
        const Result<std::string> converted = FromUtf8(c.utf8);
        ASSERT_FALSE(converted.ok()) << "no error for " << c.utf8;
        EXPECT_EQ(converted.error().offset(), c.offset) << c.utf8;
        EXPECT_NE(converted.error().Text().find(c.cause), std::string::npos)
            << converted.error().Text();
    }
    EXPECT_FALSE(FromUtf16(u"a한").ok());
    // A high surrogate without its low half is no character, so it is refused.
    EXPECT_FALSE(FromUtf16(std::u16string(1, char16_t(0xD800))).ok());
    const Result<std::string> tagged = FromUtf16(u"ab\U000E007F");
    ASSERT_FALSE(tagged.ok()) << "a language tag was dropped";
    // The tag takes two UTF-16 units, and the offset is that of the first, after a and b.
    EXPECT_EQ(tagged.error().offset(), 2u);
}

// Not every CP932 code survives a trip through Unicode: callers keep original bytes instead.
TEST(Cp932ConversionTest, KnownLossyCodes) {
    EXPECT_EQ(FromUtf8(ToUtf8("\xED\x40").value()).value(), "\xFA\x5C");  // NEC-selected IBM
    EXPECT_EQ(FromUtf8(ToUtf8("\x87\x90").value()).value(), "\x81\xE0");  // NEC row 13 ≒
    // Two Unicode characters share the code 0x81 0x60, so decoding it can give back only one of
    // them.
    EXPECT_EQ(FromUtf8("\u301C").value(), "\x81\x60");
    EXPECT_EQ(FromUtf8("\uFF5E").value(), "\x81\x60");
}

}  // namespace
}  // namespace trovane::cp932
