#include "core/text/cp932.h"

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
    return last == text.size() - 1 && text[last] == ch;
}

namespace {

// True when the characters from pos, a character boundary, end exactly at end: a needle that
// ends in a lone lead byte must not take the lead byte of a double-byte character.
bool EndsOnBoundary(std::string_view text, std::size_t pos, std::size_t end) {
    while (pos < end) {
        pos += CharLength(text, pos);
    }
    return pos == end;
}

}  // namespace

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
        if (source.compare(pos, needle.size(), needle) == 0 &&
            EndsOnBoundary(source, pos, pos + needle.size())) {
            if (count == 0) {
                result.reserve(text.size());
            }
            result.append(source, copied, pos - copied);
            result.append(replacement);
            pos += needle.size();
            copied = pos;
            ++count;
        } else {
            pos += CharLength(source, pos);
        }
    }
    if (count > 0) {
        result.append(source, copied, std::string_view::npos);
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
        if (next > maxBytes) {
            break;
        }
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace trovane::cp932
