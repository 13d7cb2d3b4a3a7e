// The byte-keeping tokenizer of XML parts and the reading of their characters.
#include "office/package/xml_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/package/xml_chars.h"
#include "package_texts.h"

namespace trovane {
namespace {

// Copies the token's strings, so what Tokens returns stays usable after its local lexer is gone.
// Attributes and selfClosing are not kept.
struct Seen {
    XmlTokenKind kind;
    std::string bytes;  // the token's bytes, by its offsets
    std::string name;
    std::string content;
};

// Drains the lexer: a null token marks the end and returns the list, while the first error is
// returned alone and the tokens gathered before it are dropped.
Result<std::vector<Seen>> Tokens(std::string_view xml) {
    XmlLexer lexer(xml);
    std::vector<Seen> seen;
    while (true) {
        Result<const XmlToken*> next = lexer.Next();
        if (!next) {
            return next.error();
        }
        const XmlToken* token = next.value();
        if (token == nullptr) {
            return seen;
        }
        // contentBegin must count bytes from the start of xml; an offset past the end would make
        // substr throw.
        EXPECT_EQ(xml.substr(token->contentBegin, token->content.size()), token->content);
        seen.push_back({token->kind,
                        std::string(xml.substr(token->begin, token->end - token->begin)),
                        std::string(token->name), std::string(token->content)});
    }
}

TEST(XmlLexerTest, EveryTokenKeepsItsBytesAndOffsets) {
    const std::string xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<!-- a -->"
        "<w:p xmlns:w=\"u\" w:a = 'x&amp;\"y'>"
        "工&lt;<w:br/><![CDATA[<b>&amp;]]><?pi data?>\n"
        "<w:t\txml:space=\"preserve\" >x</w:t ></w:p>";
    const std::vector<Seen> tokens = Tokens(xml).value();
    using K = XmlTokenKind;
    // The three bytes of the byte order mark belong to no token, so the first one starts at the
    // declaration. White space outside the root comes as text, references stay undecoded, and w:br
    // gives one start tag with no end tag after it.
    const std::vector<std::pair<K, std::string>> expected = {
        {K::kProcessingInstruction,
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"},
        {K::kText, "\r\n"},
        {K::kComment, "<!-- a -->"},
        {K::kStartTag, "<w:p xmlns:w=\"u\" w:a = 'x&amp;\"y'>"},
        {K::kText, "工&lt;"},
        {K::kStartTag, "<w:br/>"},
        {K::kCData, "<![CDATA[<b>&amp;]]>"},
        {K::kProcessingInstruction, "<?pi data?>"},
        {K::kText, "\n"},
        {K::kStartTag, "<w:t\txml:space=\"preserve\" >"},
        {K::kText, "x"},
        {K::kEndTag, "</w:t >"},
        {K::kEndTag, "</w:p>"},
    };
    ASSERT_EQ(tokens.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tokens[i].kind, expected[i].first) << i;
        EXPECT_EQ(tokens[i].bytes, expected[i].second) << i;
    }
    EXPECT_EQ(tokens[6].content, "<b>&amp;");
    EXPECT_EQ(tokens[9].name, "w:t");
    EXPECT_EQ(tokens[7].name, "pi");

    // A second lexer, since Seen drops attributes. The fourth call reaches w:p, whose namespace
    // declaration counts as the first of its two attributes.
    XmlLexer lexer(xml);
    const XmlToken* token = nullptr;
    for (int i = 0; i < 4; ++i) {
        token = lexer.Next().value();
    }
    ASSERT_EQ(token->attributes.size(), 2u);
    EXPECT_EQ(token->attributes[1].name, "w:a");
    EXPECT_EQ(token->attributes[1].value, "x&amp;\"y");
    // Nine bytes: the eight of the raw value and the closing quote, which shows that valueBegin
    // points just past the opening one.
    EXPECT_EQ(xml.substr(token->attributes[1].valueBegin, 9), "x&amp;\"y'");
    ASSERT_TRUE(lexer.Next().ok());  // the text
    EXPECT_TRUE(lexer.Next().value()->selfClosing);
}

TEST(XmlLexerTest, RefusesWhatItCannotFollow) {
    struct Case {
        const char* xml;
        const char* cause;
    };
    const Case cases[] = {
        {"<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", package_texts::kXmlDoctype},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"http://x/r.dtd\"><r/>",
         package_texts::kXmlDoctype},
        {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r/>", package_texts::kXmlNotUtf8},
        {"<a><b></a></b>", package_texts::kXmlNotWellFormed},
        {"<a>", package_texts::kXmlNotWellFormed},
        {"<a/><b/>", package_texts::kXmlNotWellFormed},
        {"<a/>text", package_texts::kXmlNotWellFormed},
        {"<a x=\"1></a>", package_texts::kXmlNotWellFormed},
        {"<a x=1/>", package_texts::kXmlNotWellFormed},
        {"<a><!-- open </a>", package_texts::kXmlNotWellFormed},
        {"", package_texts::kXmlNotWellFormed},
    };
    for (const Case& c : cases) {
        const Result<std::vector<Seen>> tokens = Tokens(c.xml);
        ASSERT_FALSE(tokens.ok()) << c.xml;
        EXPECT_EQ(tokens.error().cause(), c.cause) << c.xml;
    }
}

TEST(XmlCharsTest, ReferencesAreOneCharacterEach) {
    struct Case {
        const char* raw;
        XmlTextKind kind;
        const char* text;
    };
    // Line ends become one line feed in character data. In an attribute a raw tab or line feed
    // becomes a space while a referenced line feed stays, and CDATA takes references literally.
    const Case cases[] = {
        {"a&amp;b&lt;&gt;&quot;&apos;", XmlTextKind::kCharacterData, "a&b<>\"'"},
        {"&#24037;&#x7A0B;&#x7a0b;", XmlTextKind::kCharacterData, "工程程"},
        {"&#x1F600;", XmlTextKind::kCharacterData, "\xF0\x9F\x98\x80"},
        {"a\r\nb\rc", XmlTextKind::kCharacterData, "a\nb\nc"},
        {"a\tb\nc&#10;", XmlTextKind::kAttribute, "a b c\n"},
        {"&amp;<", XmlTextKind::kCData, "&amp;<"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeXmlText(c.raw, c.kind).value(), c.text) << c.raw;
    }
    std::vector<XmlChar> chars;
    // The 10 is where the raw text is taken to start: x covers 10 to 11, the five-byte reference
    // 11 to 16 and the three bytes of 工 16 to 19.
    ASSERT_TRUE(DecodeXmlChars("x&amp;工", 10, XmlTextKind::kCharacterData, chars).ok());
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[1].code, U'&');
    EXPECT_EQ(chars[1].begin, 11u);
    EXPECT_EQ(chars[1].end, 16u);
    EXPECT_EQ(chars[2].end, 19u);

    // After the unknown name and the missing semicolon come numbers XML excludes (zero, a
    // surrogate, one above 10FFFF), a hex digit in a decimal reference, a capital X, a cut UTF-8
    // sequence and a raw control character.
    for (const char* bad : {"&nbsp;", "&amp", "&#0;", "&#xD800;", "&#x110000;", "&#12a;", "&#X41;",
                            "\xE5\xB7", "\x01"}) {
        EXPECT_FALSE(DecodeXmlText(bad, XmlTextKind::kCharacterData).ok()) << bad;
    }
}

TEST(XmlCharsTest, AValueXmlCannotCarryIsRefused) {
    EXPECT_EQ(XmlCharsOfUtf8("工\t\r\n").value(), U"工\t\r\n");
    // The second value has a continuation byte without a lead; the third is valid UTF-8 for
    // U+FFFF, which XML excludes.
    for (const char* bad : {"a\x01", "\x7F\x80", "\xEF\xBF\xBF"}) {
        EXPECT_FALSE(XmlCharsOfUtf8(bad).ok()) << bad;
    }
    std::string text;
    std::string attribute;
    for (const char32_t c : std::u32string(U"&<>\"'\t\n\r工")) {
        AppendEscapedText(text, c);
        AppendEscapedAttribute(attribute, c);
    }
    // A raw carriage return would be read back as a line feed, so even plain text writes it as a
    // reference; attributes need the same for tab and line feed.
    EXPECT_EQ(text, "&amp;&lt;&gt;\"'\t\n&#13;工");
    EXPECT_EQ(attribute, "&amp;&lt;&gt;&quot;&apos;&#9;&#10;&#13;工");
}

}  // namespace
}  // namespace trovane
