// Placeholders replaced in text files in their own encoding, every other byte kept.
#include "office/package/text_file_replacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "package_texts.h"
#include "support/results.h"
#include "support/sjis.h"

namespace trovane {
namespace {

using testing::Must;
using testing::Sjis;

// UTF-16 from a UTF-8 literal, written here rather than taken from the code under test.
std::u16string U16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
        char32_t code;
        if (byte(0) < 0x80) {
            code = byte(0);
            i += 1;
        } else if (byte(0) < 0xE0) {
            code = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
            i += 2;
        } else if (byte(0) < 0xF0) {
            code = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
            i += 3;
        } else {
            code = ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
            i += 4;
        }
        if (code >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

// The bytes of a UTF-16 file, with its byte-order mark unless told otherwise.
std::string Utf16File(std::u16string_view text, bool bigEndian, bool bom = true) {
    std::string out = !bom ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        char high = static_cast<char>(unit >> 8);
        char low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}
std::string Utf16Le(std::string_view utf8) {
    return Utf16File(U16(utf8), false);
}
std::string Utf16Be(std::string_view utf8) {
    return Utf16File(U16(utf8), true);
}

// A text in a file of that encoding.
std::string FileIn(TextEncoding encoding, std::string_view utf8) {
    switch (encoding) {
        case TextEncoding::kUtf8:
            return std::string(utf8);
        case TextEncoding::kUtf8Bom:
            return "\xEF\xBB\xBF" + std::string(utf8);
        case TextEncoding::kUtf16Le:
            return Utf16Le(utf8);
        case TextEncoding::kUtf16Be:
            return Utf16Be(utf8);
        case TextEncoding::kCp932:
            break;
    }
    return Sjis(utf8);
}

constexpr TextEncoding kEncodings[] = {TextEncoding::kUtf8, TextEncoding::kUtf8Bom,
                                       TextEncoding::kUtf16Le, TextEncoding::kUtf16Be,
                                       TextEncoding::kCp932};

TEST(TextFileReplacementTest, DetectsTheEncodingOrSaysItIsNone) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<TextEncoding> encoding;  // none: the file is in no encoding it knows
    };
    const Case cases[] = {
        {"empty", "", TextEncoding::kUtf8},
        {"ASCII", "a,b\r\n", TextEncoding::kUtf8},
        {"UTF-8", "工程\n", TextEncoding::kUtf8},
        {"UTF-8 with BOM", "\xEF\xBB\xBF工程", TextEncoding::kUtf8Bom},
        {"UTF-16 LE", Utf16Le("工程"), TextEncoding::kUtf16Le},
        {"UTF-16 BE", Utf16Be("工程"), TextEncoding::kUtf16Be},
        {"UTF-16 BOM alone", "\xFE\xFF", TextEncoding::kUtf16Be},
        {"CP932", Sjis("工程\r\n"), TextEncoding::kCp932},
        // An overlong UTF-8 form is not UTF-8, but is two half-width katakana in CP932.
        {"overlong UTF-8", "\xC0\xAF", TextEncoding::kCp932},
        {"neither", "\x80\x80\xFF", std::nullopt},
        {"UTF-8 surrogate, no CP932 either", "\xED\xA0\x80", std::nullopt},
        {"CP932 cut after a lead byte", Sjis("工程") + "\x83", std::nullopt},
        {"UTF-8 BOM before CP932", "\xEF\xBB\xBF" + Sjis("工程"), std::nullopt},
        {"UTF-16 of odd length", Utf16Le("工程") + "A", std::nullopt},
        {"UTF-16 lone high surrogate", Utf16File(u"A\xD83D\x42", false), std::nullopt},
        {"UTF-16 lone low surrogate", Utf16File(u"\xDE00", true), std::nullopt},
    };
    for (const Case& c : cases) {
        Result<TextEncoding> detected = DetectTextEncoding(c.bytes);
        Result<TextFileText> read = TextFileText::Read(c.bytes);
        if (c.encoding) {
            ASSERT_TRUE(detected.ok()) << c.name << ": " << detected.error().Text();
            EXPECT_EQ(detected.value(), *c.encoding) << c.name;
            ASSERT_TRUE(read.ok()) << c.name;
            EXPECT_EQ(read.value().Encoding(), *c.encoding) << c.name;
        } else {
            ASSERT_FALSE(detected.ok()) << c.name;
            EXPECT_EQ(detected.error().cause(), package_texts::kTextInNoEncoding) << c.name;
            ASSERT_FALSE(read.ok()) << c.name;
            EXPECT_EQ(read.error(), detected.error()) << c.name;
        }
    }
}

TEST(TextFileReplacementTest, ReplacesInTheFilesEncodingAndKeepsEveryOtherByte) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* placeholder;
        const char* value;
        std::string expected;
        int count;
    };
    const Case cases[] = {
        {"UTF-8 with BOM, a value beyond the BMP",
         "\xEF\xBB\xBF品名\t$#$#工程$#$#\r\n工程: $#$#工程$#$#\r\n", "$#$#工程$#$#", "第1工程𠮷",
         "\xEF\xBB\xBF品名\t第1工程\xF0\xA0\xAE\xB7\r\n工程: 第1工程\xF0\xA0\xAE\xB7\r\n", 2},
        {"UTF-8, line ends mixed", "a\nb $#$#工程$#$#\rc\r\n\n", "$#$#工程$#$#", "組立",
         "a\nb 組立\rc\r\n\n", 1},
        {"UTF-16 LE", Utf16Le("件名 $#$#工程$#$#\r\n終わり\r\n"), "$#$#工程$#$#", "😀工程",
         Utf16Le("件名 😀工程\r\n終わり\r\n"), 1},
        {"UTF-16 BE", Utf16Be("件名 $#$#工程$#$#\r\n終わり\r\n"), "$#$#工程$#$#", "😀工程",
         Utf16Be("件名 😀工程\r\n終わり\r\n"), 1},
        // NEC 0x87 0x90 (≒, also 0x81 0xE0) and NEC-selected IBM 0xED 0x40 (纊, also 0xFA 0x5C)
        // would come back as their other codes from a trip through Unicode.
        {"CP932 with duplicate codes",
         Sjis("工程") + "\x87\x90" + Sjis("$#$#工程$#$#\r\n") + "\xED\x40" + Sjis("\r\n"),
         "$#$#工程$#$#", "第1工程",
         Sjis("工程") + "\x87\x90" + Sjis("第1工程\r\n") + "\xED\x40" + Sjis("\r\n"), 1},
        // The second byte of "表" is 0x5C, a backslash; the placeholder follows it at once.
        {"CP932 right after a double-byte character", Sjis("表$A$表"), "$A$", "ソ", Sjis("表ソ表"),
         1},
    };
    for (const Case& c : cases) {
        TextFileText text = Must(TextFileText::Read(c.bytes));
        EXPECT_EQ(Must(text.Replace(U16(c.placeholder), U16(c.value))), c.count) << c.name;
        EXPECT_EQ(text.Bytes(), c.expected) << c.name;
        EXPECT_TRUE(text.Changed()) << c.name;
    }
}

// Bytes that spell the placeholder but are not its characters: a trail byte that is an ASCII
// letter, an odd offset of UTF-16, half of a surrogate pair, the byte-order mark.
TEST(TextFileReplacementTest, MatchesOnlyWholeCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string placeholder;
        int count;
    };
    const Case cases[] = {
        {"CP932 trail byte 'A' of ア", Sjis("アB"), u"AB", 0},
        {"CP932 trail byte 'I' of ！", Sjis("！D"), u"ID", 0},
        {"CP932 trail byte '\\' of 表", Sjis("表n"), u"\\n", 0},
        {"CP932 half-width ｱ is a single byte", Sjis("ｱAB"), u"AB", 1},
        {"CP932 after ア", Sjis("アAB"), u"AB", 1},
        // 00 41 00 42 00 30: "AB" in LE from offset 1.
        {"UTF-16 LE odd offset", Utf16File(u"\u4100\u4200\u3000", false), u"AB", 0},
        // 01 00 41 00 42 00: "AB" in BE from offset 1.
        {"UTF-16 BE odd offset", Utf16File(u"\u0100\u4100\u4200", true), u"AB", 0},
        {"UTF-16 first half of a pair", Utf16Le("A😀"), u"A\xD83D", 0},
        {"UTF-16 second half of a pair", Utf16Be("😀B"), u"\xDE00\x42", 0},  // 0x42 'B'
        {"UTF-8 lone surrogate", "A😀", u"A\xD83D", 0},
        {"UTF-16 whole pair", Utf16Le("A😀"), u"A\xD83D\xDE00", 1},
        {"UTF-8 BOM", FileIn(TextEncoding::kUtf8Bom, "a"), u"\uFEFFa", 0},
        {"UTF-16 BOM", Utf16Le("a"), u"\uFEFFa", 0},
    };
    for (const Case& c : cases) {
        TextFileText text = Must(TextFileText::Read(c.bytes));
        EXPECT_EQ(Must(text.Replace(c.placeholder, u"#")), c.count) << c.name;
        EXPECT_EQ(text.Changed(), c.count > 0) << c.name;
        if (c.count == 0) {
            EXPECT_EQ(text.Bytes(), c.bytes) << c.name;
        }
    }
}

// The same texts in every encoding: counts, overlaps, values holding the placeholder, pairs in
// order, and what is no change at all. Every text has a character that makes its CP932 bytes no
// UTF-8, so that each is read in the encoding it was written in.
TEST(TextFileReplacementTest, CountsAndOrderAreTheSameInEveryEncoding) {
    struct Step {
        const char* placeholder;
        const char* value;
        int count;
    };
    struct Case {
        const char* name;
        const char* text;
        std::vector<Step> steps;
        const char* expected;
        bool changed;
    };
    const Case cases[] = {
        {"several, the value holding the placeholder",
         "$工$ $工$$工$",
         {{"$工$", "[$工$]", 3}},
         "[$工$] [$工$][$工$]",
         true},
        {"overlapping, left to right", "ああああ", {{"あああ", "い", 1}}, "いあ", true},
        {"pairs in order, each on the text before it",
         "甲-乙",
         {{"甲", "乙", 1}, {"乙", "丙", 2}},
         "丙-丙",
         true},
        {"a value longer, then shorter",
         "x工程x工程",
         {{"工程", "第一工程", 2}, {"第一", "", 2}},
         "x工程x工程",
         true},
        {"absent", "工程\r\n", {{"品名", "値", 0}}, "工程\r\n", false},
        {"empty placeholder", "工程", {{"", "値", 0}}, "工程", false},
        {"a value equal to the placeholder", "工程", {{"工程", "工程", 1}}, "工程", false},
        {"other case and width", "abc ＡＢＣ", {{"ABC", "x", 0}}, "abc ＡＢＣ", false},
        // No look-alike folding: 〜 U+301C is not ～ U+FF5E (CP932 reads 0x81 0x60 as the
        // latter, and the placeholder comes in that form).
        {"look-alikes stay apart", "a～b", {{"〜", "x", 0}}, "a～b", false},
    };
    for (TextEncoding encoding : kEncodings) {
        for (const Case& c : cases) {
            const std::string bytes = FileIn(encoding, c.text);
            TextFileText text = Must(TextFileText::Read(bytes));
            ASSERT_EQ(text.Encoding(), encoding) << c.name;
            for (const Step& step : c.steps) {
                EXPECT_EQ(Must(text.Replace(U16(step.placeholder), U16(step.value))), step.count)
                    << c.name << " (" << static_cast<int>(encoding) << ")";
            }
            EXPECT_EQ(text.Bytes(), FileIn(encoding, c.expected))
                << c.name << " (" << static_cast<int>(encoding) << ")";
            EXPECT_EQ(text.Changed(), c.changed)
                << c.name << " (" << static_cast<int>(encoding) << ")";
        }
    }
}

// The placeholder comes as Unicode, which does not say which of two codes the table held for a
// character; both codes in the file are that character.
TEST(TextFileReplacementTest, Cp932MatchesEitherDuplicateCode) {
    TextFileText text = Must(TextFileText::Read("\x81\xE0|\x87\x90|\xFA\x5C|\xED\x40"));
    EXPECT_EQ(Must(text.Replace(u"≒", u"=")), 2);
    EXPECT_EQ(Must(text.Replace(u"纊", u"糸")), 2);
    EXPECT_EQ(text.Bytes(), "=|=|" + Sjis("糸|糸"));
}

TEST(TextFileReplacementTest, AValueTheEncodingCannotHoldChangesNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string value;
        std::string reason;
    };
    const Case cases[] = {
        {"emoji in CP932", Sjis("名前: $#$#名$#$#\r\n"), u"顔😀",
         "「😀」(U+1F600)、Shift-JIS (CP932)"},
        {"half a pair in UTF-8", "名前: $#$#名$#$#", u"\xD83D", "U+D83D、UTF-8"},
        {"half a pair in UTF-16", Utf16Be("$#$#名$#$#"), u"a\xDE00", "U+DE00、UTF-16"},
    };
    for (const Case& c : cases) {
        TextFileText text = Must(TextFileText::Read(c.bytes));
        Result<int> replaced = text.Replace(u"$#$#名$#$#", c.value);
        ASSERT_FALSE(replaced.ok()) << c.name;
        EXPECT_EQ(replaced.error().cause(), package_texts::kValueNotInFileEncoding) << c.name;
        EXPECT_EQ(replaced.error().reason(), c.reason) << c.name;
        EXPECT_EQ(text.Bytes(), c.bytes) << c.name;
        EXPECT_FALSE(text.Changed()) << c.name;
        // Where the placeholder is not, the value is never written.
        EXPECT_EQ(Must(text.Replace(u"$#$#住所$#$#", c.value)), 0) << c.name;
    }
}

}  // namespace
}  // namespace trovane
