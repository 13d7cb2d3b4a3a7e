#include "office/package/text_file_replacement.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "core/text/cp932.h"
#include "core/text/cp932_conversion.h"
#include "core/text/utf16_to_utf8.h"
#include "core/text/utf8_to_utf16.h"
#include "package_texts.h"

namespace trovane {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

std::size_t BomSize(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::kUtf8Bom:
            return kUtf8Bom.size();
        case TextEncoding::kUtf16Le:
        case TextEncoding::kUtf16Be:
            return kUtf16LeBom.size();
        case TextEncoding::kUtf8:
        case TextEncoding::kCp932:
            break;
    }
    return 0;
}

const char* EncodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::kUtf8:
        case TextEncoding::kUtf8Bom:
            return "UTF-8";
        case TextEncoding::kUtf16Le:
        case TextEncoding::kUtf16Be:
            return "UTF-16";
        case TextEncoding::kCp932:
            break;
    }
    return "Shift-JIS (CP932)";
}

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

unsigned char ByteAt(std::string_view bytes, std::size_t pos) {
    return static_cast<unsigned char>(bytes[pos]);
}

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        unsigned char lead = ByteAt(bytes, pos);
        std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
        if (length == 0 || pos + length > bytes.size()) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if ((ByteAt(bytes, pos + i) & 0xC0) != 0x80) {
                return false;
            }
        }
        if (length >= 3) {
            unsigned char second = ByteAt(bytes, pos + 1);
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
                (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
                return false;
            }
        }
        pos += length;
    }
    return true;
}

char16_t Utf16UnitAt(std::string_view bytes, std::size_t pos, bool bigEndian) {
    unsigned first = ByteAt(bytes, pos);
    unsigned second = ByteAt(bytes, pos + 1);
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

// Every high surrogate followed by a low one, and no low one alone: so that no replacement can
// start or end inside a pair.
bool IsValidUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        return false;
    }
    for (std::size_t pos = 0; pos < bytes.size(); pos += 2) {
        char16_t unit = Utf16UnitAt(bytes, pos, bigEndian);
        if (IsLowSurrogate(unit)) {
            return false;
        }
        if (IsHighSurrogate(unit)) {
            pos += 2;
            if (pos >= bytes.size() || !IsLowSurrogate(Utf16UnitAt(bytes, pos, bigEndian))) {
                return false;
            }
        }
    }
    return true;
}

// The project's conversion decides what is CP932. It gives one UTF-16 unit for every character
// (no CP932 code lies outside the BMP), which the search relies on; the count is checked rather
// than assumed.
bool IsValidCp932(std::string_view bytes) {
    Result<std::u16string> units = cp932::ToUtf16(bytes);
    if (!units) {
        return false;
    }
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += cp932::CharLength(bytes, pos)) {
        ++characters;
    }
    return characters == units.value().size();
}

Error NotInAnyEncoding() {
    return Error(package_texts::kTextInNoEncoding);
}

Error InvalidAfterBom(TextEncoding encoding) {
    return Error::Because(
        package_texts::kTextInNoEncoding,
        std::string(package_texts::kTextInvalidAfterBom) + " (" + EncodingName(encoding) + ")");
}

// The first surrogate that is not one of a pair, or npos.
std::size_t FindLoneSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

std::string ToUtf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char16_t unit : text) {
        char high = static_cast<char>(unit >> 8);
        char low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// The character of value at unit index `at`, as the user can recognise it: itself in brackets
// (when it is one) and its code point.
Error ValueNotInEncoding(std::u16string_view value, std::size_t at, TextEncoding encoding) {
    char32_t code = value[at];
    std::size_t length = 1;
    if (IsHighSurrogate(code) && at + 1 < value.size() && IsLowSurrogate(value[at + 1])) {
        code = 0x10000 + ((code - 0xD800) << 10) + (value[at + 1] - 0xDC00);
        length = 2;
    }
    char codePoint[16];
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(code));
    std::string reason;
    if (const Result<std::string> character = Utf16ToUtf8(value.substr(at, length))) {
        reason = "「" + character.value() + "」(" + codePoint + ")";
    } else {
        reason = codePoint;  // a lone surrogate has no form to show
    }
    reason += std::string("、") + EncodingName(encoding);
    return Error::Because(package_texts::kValueNotInFileEncoding, std::move(reason));
}

Result<std::string> EncodeValue(std::u16string_view value, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::kUtf8:
        case TextEncoding::kUtf8Bom: {
            Result<std::string> out = Utf16ToUtf8(value);
            if (!out) {
                return ValueNotInEncoding(value, out.error().offset(), encoding);
            }
            return out;
        }
        case TextEncoding::kUtf16Le:
        case TextEncoding::kUtf16Be:
            // A lone surrogate would leave the file no longer UTF-16.
            if (std::size_t lone = FindLoneSurrogate(value); lone != std::u16string_view::npos) {
                return ValueNotInEncoding(value, lone, encoding);
            }
            return ToUtf16Bytes(value, encoding == TextEncoding::kUtf16Be);
        case TextEncoding::kCp932:
            break;
    }
    Result<std::string> out = cp932::FromUtf16(value);
    if (!out) {
        return ValueNotInEncoding(value, out.error().offset(), encoding);
    }
    return out;
}

// A byte range of the file that one occurrence takes.
struct Occurrence {
    std::size_t begin;
    std::size_t end;
};

// Occurrences of needle (already in the file's encoding) that start and end on character
// boundaries, non-overlapping, left to right from `from`.
template <class IsBoundary>
std::vector<Occurrence> FindEncoded(std::string_view bytes, std::size_t from,
                                    std::string_view needle, IsBoundary isBoundary) {
    std::vector<Occurrence> found;
    for (std::size_t pos = bytes.find(needle, from); pos != std::string_view::npos;
         pos = bytes.find(needle, pos)) {
        if (isBoundary(pos) && isBoundary(pos + needle.size())) {
            found.push_back({pos, pos + needle.size()});
            pos += needle.size();
        } else {
            ++pos;
        }
    }
    return found;
}

std::vector<Occurrence> FindUtf8(std::string_view bytes, std::size_t from,
                                 std::u16string_view placeholder) {
    const Result<std::string> encoded = Utf16ToUtf8(placeholder);
    if (!encoded) {
        return {};  // a lone surrogate cannot be in valid UTF-8
    }
    const std::string& needle = encoded.value();
    // UTF-8 synchronises itself, so this only holds for valid text; it costs nothing to check.
    return FindEncoded(bytes, from, needle, [bytes](std::size_t pos) {
        return pos == bytes.size() || (ByteAt(bytes, pos) & 0xC0) != 0x80;
    });
}

std::vector<Occurrence> FindUtf16(std::string_view bytes, std::u16string_view placeholder,
                                  bool bigEndian) {
    // Bytes are found at odd offsets too (the end of one unit and the start of the next), and a
    // placeholder that ends in a high surrogate would match the first half of a pair.
    return FindEncoded(
        bytes, kUtf16LeBom.size(), ToUtf16Bytes(placeholder, bigEndian),
        [bytes, bigEndian](std::size_t pos) {
            return pos % 2 == 0 &&
                   (pos == bytes.size() || !IsLowSurrogate(Utf16UnitAt(bytes, pos, bigEndian)));
        });
}

// CP932 is compared as characters rather than bytes: a trail byte can be an ASCII letter (0x83
// 0x41 is "ア"), and the placeholder, given in Unicode, says nothing about which of two duplicate
// codes stood for a character. The file decodes to one unit per character (IsValidCp932), so the
// n-th unit is the n-th character of a walk over the lead bytes.
std::vector<Occurrence> FindCp932(std::string_view bytes, std::u16string_view placeholder) {
    Result<std::u16string> decoded = cp932::ToUtf16(bytes);
    if (!decoded) {
        return {};  // not reached: the file was CP932 when read, and every value written is
    }
    std::u16string_view units = decoded.value();
    std::vector<Occurrence> found;
    std::size_t unit = 0;
    std::size_t byte = 0;
    // Moves the walk forward to unit `target`, giving its byte offset.
    auto byteOffsetOf = [&](std::size_t target) {
        for (; unit < target; ++unit) {
            byte += cp932::CharLength(bytes, byte);
        }
        return byte;
    };
    for (std::size_t pos = units.find(placeholder); pos != std::u16string_view::npos;
         pos = units.find(placeholder, pos + placeholder.size())) {
        std::size_t begin = byteOffsetOf(pos);
        std::size_t end = byteOffsetOf(pos + placeholder.size());
        found.push_back({begin, end});
    }
    return found;
}

}  // namespace

Result<TextEncoding> DetectTextEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) {
        if (!IsValidUtf8(bytes.substr(kUtf8Bom.size()))) {
            return InvalidAfterBom(TextEncoding::kUtf8Bom);
        }
        return TextEncoding::kUtf8Bom;
    }
    if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom)) {
        bool bigEndian = bytes.starts_with(kUtf16BeBom);
        TextEncoding encoding = bigEndian ? TextEncoding::kUtf16Be : TextEncoding::kUtf16Le;
        if (!IsValidUtf16(bytes.substr(kUtf16LeBom.size()), bigEndian)) {
            return InvalidAfterBom(encoding);
        }
        return encoding;
    }
    if (IsValidUtf8(bytes)) {
        return TextEncoding::kUtf8;
    }
    if (IsValidCp932(bytes)) {
        return TextEncoding::kCp932;
    }
    return NotInAnyEncoding();
}

Result<TextFileText> TextFileText::Read(std::string bytes) {
    Result<TextEncoding> encoding = DetectTextEncoding(bytes);
    if (!encoding) {
        return encoding.error();
    }
    return TextFileText(std::move(bytes), encoding.value());
}

Result<int> TextFileText::Replace(std::u16string_view placeholder, std::u16string_view value) {
    if (placeholder.empty()) {
        return 0;
    }
    std::vector<Occurrence> found;
    switch (m_encoding) {
        case TextEncoding::kUtf8:
        case TextEncoding::kUtf8Bom:
            found = FindUtf8(m_bytes, BomSize(m_encoding), placeholder);
            break;
        case TextEncoding::kUtf16Le:
        case TextEncoding::kUtf16Be:
            found = FindUtf16(m_bytes, placeholder, m_encoding == TextEncoding::kUtf16Be);
            break;
        case TextEncoding::kCp932:
            found = FindCp932(m_bytes, placeholder);
            break;
    }
    if (found.empty()) {
        return 0;
    }
    Result<std::string> encoded = EncodeValue(value, m_encoding);
    if (!encoded) {
        return encoded.error();
    }
    const std::string& replacement = encoded.value();
    std::string_view old = m_bytes;
    std::string result;
    result.reserve(m_bytes.size() + found.size() * replacement.size());
    std::size_t copied = 0;
    bool changed = false;
    for (const Occurrence& occurrence : found) {
        result.append(old.substr(copied, occurrence.begin - copied));
        result += replacement;
        changed = changed || old.substr(occurrence.begin, occurrence.end - occurrence.begin) !=
                                 std::string_view(replacement);
        copied = occurrence.end;
    }
    result.append(old.substr(copied));
    if (changed) {
        m_bytes = std::move(result);
        m_changed = true;
    }
    return static_cast<int>(found.size());
}

Result<std::u16string> TextFileText::Decoded() const {
    const std::string_view text = std::string_view(m_bytes).substr(BomSize(m_encoding));
    switch (m_encoding) {
        case TextEncoding::kUtf8:
        case TextEncoding::kUtf8Bom:
            return Utf8ToUtf16(text);
        case TextEncoding::kUtf16Le:
        case TextEncoding::kUtf16Be: {
            std::u16string units;
            for (std::size_t pos = 0; pos + 1 < text.size(); pos += 2) {
                units.push_back(Utf16UnitAt(text, pos, m_encoding == TextEncoding::kUtf16Be));
            }
            return units;
        }
        case TextEncoding::kCp932:
            return cp932::ToUtf16(text);
    }
    return std::u16string();
}

}  // namespace trovane
