/*
 * Decodes one character and checks it fully; a broken sequence gives length 1, so a caller that
 * steps by the length moves on and tries the next byte.
 */
#include "core/text/utf8_char.h"

namespace trovane {

Utf8Char DecodeUtf8At(std::string_view text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        return {1, lead};
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || pos + length > text.size()) {
        return {1, kBrokenUtf8};
    }
    // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for length 2, 3 or 4.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return {1, kBrokenUtf8};
        }
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    // Smallest code for each length: E0 9F BF decodes to 0x7FF, below 0x800, so it is overlong.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {1, kBrokenUtf8};
    }
    return {length, code};
}

}  // namespace trovane
