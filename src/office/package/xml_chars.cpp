/*
 * Converts between the bytes of XML text and its characters, in both directions. DecodeXmlChars is
 * the core of reading: it turns references, line ends and UTF-8 sequences into single characters
 * that remember their source bytes, and DecodeXmlText keeps only the text. XmlCharsOfUtf8 admits
 * plain text that is to be searched for or written, and the escaping functions write characters so
 * that they read back unchanged. Reading and admitting share one test of which characters XML
 * allows.
 */
#include "office/package/xml_chars.h"

#include "core/text/utf8_char.h"
#include "package_texts.h"
#include "texts.h"

namespace trovane {

namespace {

// The gaps leave out most control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
constexpr bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character of a reference's name (between & and ;), or 0 when XML does not define it: with
// no document type, only the five XML defines and character references exist.
char32_t ReferencedChar(std::string_view name) {
    if (name == "amp")
        return U'&';
    if (name == "lt")
        return U'<';
    if (name == "gt")
        return U'>';
    if (name == "quot")
        return U'"';
    if (name == "apos")
        return U'\'';
    if (name.size() < 2 || name[0] != '#') {
        return 0;
    }
    // Only a lower-case x marks hexadecimal, as XML has it. In #X41 the X is taken for a decimal
    // digit and refused below.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits at most keep code within 32 bits: FFFFFFFF just fits, so the loop cannot wrap
    // round to a valid character.
    if (digits.empty() || digits.size() > 8) {
        return 0;
    }
    char32_t code = 0;
    for (const char d : digits) {
        int value = -1;
        if (d >= '0' && d <= '9') {
            value = d - '0';
        } else if (hex && d >= 'a' && d <= 'f') {
            value = d - 'a' + 10;
        } else if (hex && d >= 'A' && d <= 'F') {
            value = d - 'A' + 10;
        }
        if (value < 0) {
            return 0;
        }
        // For #x41 code goes from 4 to 4 * 16 + 1 = 65, the letter A.
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(value);
    }
    // 0 can stand for failure because NUL is not an XML character, so #0 is refused like #xD800.
    return IsXmlChar(code) ? code : 0;
}

}  // namespace

// Characters are appended as they are read, so after an Error out still holds those before the
// fault.
Result<void> DecodeXmlChars(std::string_view raw, std::size_t base, XmlTextKind kind,
                            std::vector<XmlChar>& out) {
    const bool attribute = kind == XmlTextKind::kAttribute;
    for (std::size_t pos = 0; pos < raw.size();) {
        const char ch = raw[pos];
        if (ch == '&' && kind != XmlTextKind::kCData) {
            const std::size_t semicolon = raw.find(';', pos);
            const char32_t code = semicolon == std::string_view::npos
                                      ? 0
                                      : ReferencedChar(raw.substr(pos + 1, semicolon - pos - 1));
            if (code == 0) {
                return Error::At(package_texts::kXmlUnknownEntity, base + pos);
            }
            // The referenced character goes in as it is, so &#10; in an attribute stays a line end
            // while a literal one becomes a space below.
            out.push_back({code, base + pos, base + semicolon + 1});
            pos = semicolon + 1;
            continue;
        }
        if (ch == '\r') {
            // XML reads "\r\n" and a lone "\r" as one line end.
            const std::size_t length = pos + 1 < raw.size() && raw[pos + 1] == '\n' ? 2 : 1;
            // A "\r\n" at offsets 4 and 5 becomes one character covering [4, 6), so copying its
            // range later restores both bytes.
            out.push_back({attribute ? U' ' : U'\n', base + pos, base + pos + length});
            pos += length;
            continue;
        }
        const Utf8Char c = DecodeUtf8At(raw, pos);
        if (c.code == kBrokenUtf8 || !IsXmlChar(c.code)) {
            return Error::At(texts::kInvalidUtf8, base + pos);
        }
        const char32_t code = attribute && (c.code == U'\t' || c.code == U'\n') ? U' ' : c.code;
        out.push_back({code, base + pos, base + pos + c.length});
        pos += c.length;
    }
    return {};
}

Result<std::string> DecodeXmlText(std::string_view raw, XmlTextKind kind) {
    std::vector<XmlChar> chars;
    if (Result<void> decoded = DecodeXmlChars(raw, 0, kind, chars); !decoded) {
        return decoded.error();
    }
    std::string text;
    for (const XmlChar& c : chars) {
        AppendUtf8(text, c.code);
    }
    return text;
}

// Unlike DecodeXmlChars, this takes & literally and does not join "\r\n": the text is plain, not
// markup. Error offsets count from the start of text.
Result<std::u32string> XmlCharsOfUtf8(std::string_view text) {
    std::u32string chars;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, pos);
        if (c.code == kBrokenUtf8) {
            return Error::At(texts::kInvalidUtf8, pos);
        }
        if (!IsXmlChar(c.code)) {
            return Error::At(package_texts::kXmlValueNotWritable, pos);
        }
        chars += c.code;
        pos += c.length;
    }
    return chars;
}

// Does not check code, so callers must pass a valid code point. U+5DE5 takes the three-byte branch
// and gives E5 B7 A5.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendEscapedText(std::string& out, char32_t c) {
    switch (c) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            // Escaping > also keeps the sequence ]]> from arising, which XML forbids in character
            // data.
            out += "&gt;";
            break;
        case U'\r':
            out += "&#13;";  // a literal one would read back as a line end
            break;
        default:
            AppendUtf8(out, c);
    }
}

// Both kinds of quote are escaped, so the result fits whichever one encloses the value. A carriage
// return reaches AppendEscapedText through the default case and is written as a reference there.
void AppendEscapedAttribute(std::string& out, char32_t c) {
    switch (c) {
        case U'"':
            out += "&quot;";
            break;
        case U'\'':
            out += "&apos;";
            break;
        case U'\t':
            out += "&#9;";
            break;
        case U'\n':
            out += "&#10;";
            break;
        default:
            AppendEscapedText(out, c);
    }
}

}  // namespace trovane
