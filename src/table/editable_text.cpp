/*
 * Turns CP932 cell bytes into UTF-16 and back, carrying bytes that do not decode through as lone
 * low surrogates. Both directions try the whole string first and go piece by piece only when that
 * throws.
 */
#include "table/editable_text.h"

#include "common/cp932.h"
#include "common/cp932_conversion.h"

namespace trovane {

namespace {

// Byte 0x80 maps to 0xDC80 and 0xFF to 0xDCFF, units that well-formed UTF-16 has only as the
// second half of a pair.
constexpr char16_t kEscapeBase = 0xDC80;

bool IsEscapedByte(char16_t unit) {
    return unit >= kEscapeBase && unit <= kEscapeBase + 0x7F;
}

}  // namespace

std::u16string EditableText(std::string_view cp932) {
    try {
        return cp932::ToUtf16(cp932);
    } catch (const cp932::ConversionError&) {
    }
    // Only a damaged cell gets here: decode it one character at a time.
    std::u16string text;
    std::size_t pos = 0;
    while (pos < cp932.size()) {
        const std::size_t length = cp932::CharLength(cp932, pos);
        try {
            text += cp932::ToUtf16(cp932.substr(pos, length));
        } catch (const cp932::ConversionError&) {
            // In a character that fails, 0x85 becomes 0xDC80 + 5 = 0xDC85, while a byte below 0x80
            // keeps its value.
            for (std::size_t i = pos; i < pos + length; ++i) {
                const auto byte = static_cast<unsigned char>(cp932[i]);
                text += byte >= 0x80 ? static_cast<char16_t>(kEscapeBase + (byte - 0x80))
                                     : static_cast<char16_t>(byte);
            }
        }
        pos += length;
    }
    return text;
}

std::optional<std::string> CellBytesOf(std::u16string_view text) {
    try {
        return cp932::FromUtf16(text);
    } catch (const cp932::ConversionError&) {
    }
    std::string bytes;
    std::size_t start = 0;
    // Converts the run from start up to end; one run that fails makes the whole result nullopt.
    const auto flush = [&](std::size_t end) -> bool {
        try {
            bytes += cp932::FromUtf16(text.substr(start, end - start));
            return true;
        } catch (const cp932::ConversionError&) {
            return false;
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsEscapedByte(text[i])) {
            if (!flush(i)) {
                return std::nullopt;
            }
            bytes += static_cast<char>(0x80 + (text[i] - kEscapeBase));
            // Skips the escaped unit, which is already appended as a byte.
            start = i + 1;
        }
    }
    if (!flush(text.size())) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace trovane
