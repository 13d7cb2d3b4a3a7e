/*
 * Works out which symbols surround a set of placeholders, then finds other texts between the same
 * symbols. MarksOf derives the start and end marks from the known placeholders, and MarkedTexts
 * searches decoded text for them. MarkedTextsInBytes searches raw bytes, once as UTF-16LE and once
 * as CP932: ScanEncoded cuts out likely slices, decodes them and leaves the decision to
 * MarkedTexts, so one set of rules holds for both. Without known marks nothing is found.
 */
#include "core/office/placeholder_marks.h"

#include <algorithm>
#include <optional>

#include "core/text/cp932_conversion.h"

namespace trovane {

namespace {

// Letters and digits of ASCII, the CJK ideographs, kana and full-width forms: what a placeholder's
// name is made of. Anything else (symbols, punctuation) may be part of a mark.
bool IsNameCharacter(char16_t c) {
    // What is refused here can become part of a mark: an underscore is no name character, so
    // "{{_a}}" and "{{_b}}" give the start mark "{{_".
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
        return true;
    }
    if (c >= 0x3040 && c <= 0x30FF) {  // hiragana, katakana
        return true;
    }
    if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)) {  // ideographs
        return true;
    }
    if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
        (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xFF66 && c <= 0xFF9F)) {  // full-width, half kana
        return true;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {  // beyond the basic plane: taken as letters
        return true;
    }
    return c >= 0x00C0 && c <= 0x024F;  // Latin letters with marks
}

// A start and an end mark with one of these between them are not taken as a pair.
bool IsLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0x0B || c == 0x0C;
}

}  // namespace

PlaceholderMarks MarksOf(const std::vector<std::u16string>& placeholders) {
    if (placeholders.empty()) {
        return {};
    }
    std::u16string_view start = placeholders.front();
    std::u16string_view end = placeholders.front();
    for (const std::u16string& placeholder : placeholders) {
        // Each round shortens start to what it shares with this placeholder, and end likewise from
        // the back. "{{name}}" and "{{nation}}" leave "{{na" and "}}".
        const std::size_t common = static_cast<std::size_t>(
            std::mismatch(start.begin(), start.end(), placeholder.begin(), placeholder.end())
                .first -
            start.begin());
        start = start.substr(0, common);
        const std::size_t commonEnd = static_cast<std::size_t>(
            std::mismatch(end.rbegin(), end.rend(), placeholder.rbegin(), placeholder.rend())
                .first -
            end.rbegin());
        end = end.substr(end.size() - commonEnd);
    }
    // Shared letters belong to the names, not the marks, so "{{na" is cut at its first name
    // character to "{{". A single placeholder, still whole here, gets its marks from this step
    // alone.
    const auto markPrefix = std::find_if(start.begin(), start.end(), IsNameCharacter);
    start = start.substr(0, static_cast<std::size_t>(markPrefix - start.begin()));
    const auto markSuffix = std::find_if(end.rbegin(), end.rend(), IsNameCharacter);
    end = end.substr(end.size() - static_cast<std::size_t>(markSuffix - end.rbegin()));
    if (start.empty() || end.empty()) {
        return {};
    }
    // Each placeholder must have at least one character between the marks. "%%" alone would give
    // "%%" as both marks, and its 2 characters are not more than 4, so no marks are reported.
    for (const std::u16string& placeholder : placeholders) {
        if (placeholder.size() <= start.size() + end.size()) {
            return {};
        }
    }
    return {std::u16string(start), std::u16string(end)};
}

std::vector<std::u16string> MarkedTexts(std::u16string_view text, const PlaceholderMarks& marks) {
    std::vector<std::u16string> found;
    if (!marks.Known()) {
        return found;
    }
    std::size_t at = text.find(marks.start);
    while (at != std::u16string_view::npos) {
        const std::size_t inner = at + marks.start.size();
        // The search starts one past inner, so at least one character lies between the marks.
        // restart may equal close when both marks are the same, which is why only a restart
        // strictly before close counts below.
        const std::size_t close = text.find(marks.end, inner + 1);
        const std::size_t restart = text.find(marks.start, inner);
        // No end mark follows, so no later start mark can have one either.
        if (close == std::u16string_view::npos) {
            break;
        }
        const std::u16string_view between = text.substr(inner, close - inner);
        const bool plain = std::none_of(between.begin(), between.end(), IsLineBreak);
        // A start mark again before the end: this one opened nothing, the later one may.
        if (restart != std::u16string_view::npos && restart < close) {
            // In "{{a {{b}}" the first start mark is dropped and "{{b}}" is found.
            at = restart;
            continue;
        }
        if (plain && between.size() <= kMostMarked) {
            std::u16string marked(text.substr(at, close + marks.end.size() - at));
            if (std::find(found.begin(), found.end(), marked) == found.end()) {
                found.push_back(std::move(marked));
            }
            at = text.find(marks.start, close + marks.end.size());
        } else {
            // Too long or broken over lines: only this start mark is given up. Where both marks
            // are the same, the one at close may still open a text.
            at = restart;
        }
    }
    return found;
}

namespace {

// Low byte first whatever the machine's own order, so "A" becomes 0x41 0x00.
std::string Utf16LeBytes(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::u16string FromUtf16LeBytes(std::string_view bytes) {
    std::u16string text;
    // An odd byte at the end is left out.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The casts to unsigned char keep a byte such as 0x82 from being sign-extended and setting
        // the high bits of the unit.
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return text;
}

void AddNew(std::vector<std::u16string>& found, std::vector<std::u16string> more) {
    for (std::u16string& text : more) {
        if (std::find(found.begin(), found.end(), text) == found.end()) {
            found.push_back(std::move(text));
        }
    }
}

// Each start mark's bytes, the end mark's after it within reach, and the slice between decoded.
template <typename Decode>
void ScanEncoded(std::string_view bytes, const std::string& start, const std::string& end,
                 std::size_t reach, const PlaceholderMarks& marks, const Decode& decode,
                 std::vector<std::u16string>& found) {
    // An empty mark would match at every position.
    if (start.empty() || end.empty()) {
        return;
    }
    // As MarkedTexts pairs them: a text found, the search goes on after its end mark, so that
    // where both marks are the same an end is never taken for the next start.
    std::size_t at = bytes.find(start);
    while (at != std::string_view::npos) {
        const std::size_t close = bytes.find(end, at + start.size());
        if (close == std::string_view::npos) {
            return;
        }
        std::optional<std::u16string> text;
        // Bounds the decoding when the next end mark is far away. This is a coarse limit in bytes;
        // MarkedTexts applies the exact one in characters.
        if (close - at <= reach) {
            text = decode(bytes.substr(at, close + end.size() - at));
        }
        std::vector<std::u16string> marked;
        if (text) {
            marked = MarkedTexts(*text, marks);
        }
        if (marked.empty()) {
            // One byte on, not one character, because the text may begin at an odd offset in the
            // file.
            at = bytes.find(start, at + 1);
            continue;
        }
        AddNew(found, std::move(marked));
        at = bytes.find(start, close + end.size());
    }
}

}  // namespace

std::vector<std::u16string> MarkedTextsInBytes(std::string_view bytes,
                                               const PlaceholderMarks& marks) {
    std::vector<std::u16string> found;
    if (!marks.Known()) {
        return found;
    }
    // The longest text in UTF-16 units. Doubled it serves both passes, as a unit takes two bytes
    // in UTF-16LE and a CP932 character at most two.
    const std::size_t units = marks.start.size() + kMostMarked + marks.end.size();
    ScanEncoded(
        bytes, Utf16LeBytes(marks.start), Utf16LeBytes(marks.end), units * 2, marks,
        [](std::string_view slice) { return std::optional(FromUtf16LeBytes(slice)); }, found);
    const Result<std::string> start = cp932::FromUtf16(marks.start);
    const Result<std::string> end = cp932::FromUtf16(marks.end);
    // Marks that CP932 cannot express cannot occur in CP932 text, so that pass is left out. Both
    // passes add to the same list, so a text stored in both encodings is listed once.
    if (start && end) {
        ScanEncoded(
            bytes, start.value(), end.value(), units * 2, marks,
            [](std::string_view slice) -> std::optional<std::u16string> {
                // A slice that is not valid CP932 gives nothing, and the scan moves on to the next
                // start mark.
                Result<std::u16string> text = cp932::ToUtf16(slice);
                return text ? std::optional(std::move(text).value()) : std::nullopt;
            },
            found);
    }
    return found;
}

}  // namespace trovane
