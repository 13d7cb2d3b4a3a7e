// The characters of XML text: character data and attribute values read as characters with the
// bytes each came from, and texts written back with what XML needs escaped. Everything is UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"

namespace trovane {

// One character of XML text and the bytes [begin, end) of the part it was read from: a reference
// such as &amp; or &#x5DE5; is one character, and so is a line end "\r\n".
struct XmlChar {
    char32_t code;
    std::size_t begin;
    std::size_t end;
};

enum class XmlTextKind {
    kCharacterData,
    kAttribute,  // as written between the quotes: tabs and line ends read as spaces, as XML has it
    kCData,      // the inside of a CDATA section: no references
};

// Appends the characters of raw; offsets count from base. An Error, at its offset, for a
// reference other than the five XML defines and character references, or for bytes that are not
// UTF-8.
Result<void> DecodeXmlChars(std::string_view raw, std::size_t base, XmlTextKind kind,
                            std::vector<XmlChar>& out);

// The text of raw as UTF-8.
Result<std::string> DecodeXmlText(std::string_view raw, XmlTextKind kind);

// The characters of a UTF-8 text (a placeholder or a value), or an Error when it is not UTF-8 or
// holds a character that XML cannot carry (a control character but tab and line ends, U+FFFE,
// U+FFFF): written as they are, such a value would leave the part unreadable.
Result<std::u32string> XmlCharsOfUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t code);

// c escaped for character data: & < > as references, everything else as it is.
void AppendEscapedText(std::string& out, char32_t c);

// c escaped for an attribute value between double or single quotes: also the quotes, and tab and
// line ends as character references, which would otherwise read back as spaces.
void AppendEscapedAttribute(std::string& out, char32_t c);

}  // namespace trovane
