/*
 * Searches, replaces and cuts CP932 text without splitting a double-byte character. The functions
 * step from character to character with CharLength, because a second byte can have the same value
 * as an ASCII character.
 */
#include "common/cp932.h"

namespace trovane::cp932 {

bool EndsWithSingleByte(std::string_view text, char ch) {
    if (text.empty()) {
        return false;
    }
    // Only a walk from the start tells lead bytes from second bytes.
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
        last = pos;
    }
    // For the bytes 95 5C, one character, last is 0 and not 1, so the text does not end with a
    // backslash.
    return last == text.size() - 1 && text[last] == ch;
}

int ReplaceAll(std::string& text, std::string_view needle, std::string_view replacement) {
    if (needle.empty() || needle.size() > text.size()) {
        return 0;
    }
    std::string_view source(text);
    std::string result;
    int count = 0;
    std::size_t copied = 0;
    std::size_t pos = 0;
    while (pos + needle.size() <= source.size()) {
        if (source.compare(pos, needle.size(), needle) == 0) {
            if (count == 0) {
                result.reserve(text.size());
            }
            result.append(source, copied, pos - copied);
            result.append(replacement);
            pos += needle.size();
            copied = pos;
            ++count;
        } else {
            // Stepping by whole characters keeps a needle from matching at a second byte.
            pos += CharLength(source, pos);
        }
    }
    if (count > 0) {
        result.append(source, copied, std::string_view::npos);
        // source is a view of text, so text may change only after the tail has been copied.
        text = std::move(result);
    }
    return count;
}

std::string_view TruncateAtCharBoundary(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t next = end + CharLength(text, end);
        // With two double-byte characters and maxBytes 3, the second would end at 4, so the cut
        // falls at 2.
        if (next > maxBytes) {
            break;
        }
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace trovane::cp932
