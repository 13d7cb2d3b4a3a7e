/*
 * Decodes one character at a time and stops at the first broken byte, so no partial text is
 * returned.
 */
#include "core/text/utf8_to_utf16.h"

#include "core/text/utf8_char.h"
#include "texts.h"

namespace trovane {

Result<std::u16string> Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Never too small: no character takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, i);
        if (c.code == kBrokenUtf8) {
            return Error::At(texts::kNotUtf8, i);
        }
        if (c.code >= 0x10000) {
            // U+1F600 leaves 0xF600, split into 0x3D and 0x200, so D83D DE00.
            const char32_t above = c.code - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c.code));
        }
        i += c.length;
    }
    return out;
}

}  // namespace trovane
