#include "core/text/editable_text.h"

#include "core/text/cp932.h"
#include "core/text/cp932_conversion.h"

namespace trovane {

namespace {

constexpr char16_t kEscapeBase = 0xDC80;

bool IsEscapedByte(char16_t unit) {
    return unit >= kEscapeBase && unit <= kEscapeBase + 0x7F;
}

}  // namespace

std::u16string EditableText(std::string_view cp932) {
    if (Result<std::u16string> whole = cp932::ToUtf16(cp932)) {
        return std::move(whole).value();
    }
    // Only a damaged cell gets here: decode it one character at a time.
    std::u16string text;
    std::size_t pos = 0;
    while (pos < cp932.size()) {
        const std::size_t length = cp932::CharLength(cp932, pos);
        if (const Result<std::u16string> one = cp932::ToUtf16(cp932.substr(pos, length))) {
            text += one.value();
        } else {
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
    if (Result<std::string> whole = cp932::FromUtf16(text)) {
        return std::move(whole).value();
    }
    std::string bytes;
    // The text as its bytes should read back: typed characters as CP932 gives them back (〜 as
    // ～), damaged bytes as they were.
    std::u16string readBack;
    std::size_t start = 0;
    const auto flush = [&](std::size_t end) -> bool {
        const Result<std::string> converted = cp932::FromUtf16(text.substr(start, end - start));
        if (!converted) {
            return false;
        }
        bytes += converted.value();
        // Bytes just made from Unicode always read back.
        readBack += cp932::ToUtf16(converted.value()).value();
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsEscapedByte(text[i])) {
            if (!flush(i)) {
                return std::nullopt;
            }
            bytes += static_cast<char>(0x80 + (text[i] - kEscapeBase));
            readBack += text[i];
            start = i + 1;
        }
    }
    if (!flush(text.size())) {
        return std::nullopt;
    }
    // A damaged byte is kept only where it stays apart: a lone lead byte followed by a typed
    // character would join it into another character when read back.
    if (EditableText(bytes) != readBack) {
        return std::nullopt;
    }
    return bytes;
}

bool JoinsDamagedByte(std::u16string_view text) {
    if (CellBytesOf(text)) {
        return false;
    }
    std::u16string plain;
    for (char16_t unit : text) {
        if (!IsEscapedByte(unit)) {
            plain.push_back(unit);
        }
    }
    return cp932::FromUtf16(plain).ok();
}

}  // namespace trovane
