#include "core/text/cp932_conversion.h"

#include <gtest/gtest.h>

#include "texts.h"

namespace trovane::cp932 {
namespace {

TEST(Cp932ConversionTest, ConvertsBothWays) {
    const std::string sjis = "[\x92\x75\x8A\xB7]";  // [置換]
    EXPECT_EQ(FromUtf8("[置換]"), sjis);
    EXPECT_EQ(ToUtf8(sjis), "[置換]");
    EXPECT_EQ(ToUtf16(sjis), u"[置換]");
    EXPECT_EQ(FromUtf16(u"[置換]"), sjis);
    EXPECT_EQ(FromUtf8(""), "");
    EXPECT_EQ(ToUtf8("\xB1\xB2\xB3"), "ｱｲｳ");  // half-width katakana
}

TEST(Cp932ConversionTest, InvalidCp932IsAnErrorWithItsOffset) {
    struct Case {
        std::string bytes;
        std::size_t offset;
    };
    const Case cases[] = {
        {"ab\x85\x40", 2},  // an unassigned row
        {"a\xA0", 1},      {"\x80", 0},
        {"ab\xFD", 2},     {"ab\x81", 2},  // a lead byte cut off at the end
    };
    for (const Case& c : cases) {
        try {
            ToUtf8(c.bytes);
            ADD_FAILURE() << "no error for " << c.bytes;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.offset(), c.offset);
            EXPECT_NE(std::string(e.what()).find(texts::kInvalidCp932), std::string::npos);
        }
        EXPECT_THROW(ToUtf16(c.bytes), ConversionError);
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
        try {
            FromUtf8(c.utf8);
            ADD_FAILURE() << "no error for " << c.utf8;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.offset(), c.offset) << c.utf8;
            EXPECT_NE(std::string(e.what()).find(c.cause), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(FromUtf16(u"a한"), ConversionError);
    EXPECT_THROW(FromUtf16(std::u16string(1, char16_t(0xD800))), ConversionError);
    try {
        FromUtf16(u"ab\U000E007F");
        ADD_FAILURE() << "a language tag was dropped";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.offset(), 2u);
    }
}

// Not every CP932 code survives a trip through Unicode: callers keep original bytes instead.
TEST(Cp932ConversionTest, KnownLossyCodes) {
    EXPECT_EQ(FromUtf8(ToUtf8("\xED\x40")), "\xFA\x5C");  // NEC-selected IBM extension
    EXPECT_EQ(FromUtf8(ToUtf8("\x87\x90")), "\x81\xE0");  // NEC row 13 duplicate of ≒
    EXPECT_EQ(FromUtf8("\u301C"), "\x81\x60");
    EXPECT_EQ(FromUtf8("\uFF5E"), "\x81\x60");
}

}  // namespace
}  // namespace trovane::cp932
