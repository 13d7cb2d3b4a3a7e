/*
 * Turns CP932 bytes into screen characters: ShownBytes cuts the text, CharCode reads one character
 * as a number, and DisplayChar looks that number up in a table filled through Decode. A loop over
 * a text advances by the length CharCode reports. The table serves the whole process and does not
 * depend on a font.
 */
#include "ui/table/display_text.h"

#include <array>

#include "core/text/cp932.h"
#include "core/text/cp932_conversion.h"

namespace trovane {

namespace {

// U+FFFF is never the decoding of a CP932 character, so it marks a code not decoded yet.
constexpr char16_t kNotDecoded = 0xFFFF;

// Rebuilds the bytes of the code, 0x82A0 becoming 0x82 0xA0, and converts them. A failure or a
// result other than one UTF-16 unit yields U+FFFD, which the caller stores like any other result,
// so a bad code is not converted again.
char16_t Decode(unsigned code) {
    std::string bytes;
    if (code > 0xFF) {
        bytes.push_back(static_cast<char>(code >> 8));
    }
    bytes.push_back(static_cast<char>(code & 0xFF));
    const Result<std::u16string> converted = cp932::ToUtf16(bytes);
    if (!converted) {
        return QChar::ReplacementCharacter;
    }
    const std::u16string& decoded = converted.value();
    if (decoded.size() != 1) {
        return QChar::ReplacementCharacter;
    }
    const char16_t ch = decoded.front();
    // Tabs, line breaks and other control characters would break the one-line cell.
    if (ch < 0x20 || ch == 0x7F) {
        return u' ';
    }
    return ch;
}

}  // namespace

std::string_view ShownBytes(std::string_view cp932) {
    return cp932::TruncateAtCharBoundary(cp932, kMaxShownBytes);
}

// pos must lie inside the text and at the start of a character, or the trail byte of a pair would
// be taken for the start of one.
unsigned CharCode(std::string_view text, std::size_t pos, std::size_t* length) {
    *length = cp932::CharLength(text, pos);
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (*length == 1) {
        return lead;
    }
    return lead << 8 | static_cast<unsigned char>(text[pos + 1]);
}

QChar DisplayChar(unsigned code) {
    static std::array<char16_t, 0x10000> table = [] {
        std::array<char16_t, 0x10000> t;
        t.fill(kNotDecoded);
        return t;
    }();
    char16_t& slot = table[code & 0xFFFF];
    if (slot == kNotDecoded) {
        slot = Decode(code);
    }
    return QChar(slot);
}

QString DisplayText(std::string_view cp932) {
    const std::string_view shown = ShownBytes(cp932);
    QString text;
    text.reserve(static_cast<qsizetype>(shown.size()));
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < shown.size(); pos += length) {
        text.append(DisplayChar(CharCode(shown, pos, &length)));
    }
    return text;
}

}  // namespace trovane
