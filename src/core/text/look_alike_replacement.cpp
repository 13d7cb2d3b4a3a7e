#include "core/text/look_alike_replacement.h"

#include <utility>

#include "core/text/look_alike.h"
#include "core/text/utf8_char.h"

namespace trovane {

namespace {

bool HoldsLookAlike(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, pos);
        if (IsLookAlike(c.code)) {
            return true;
        }
        pos += c.length;
    }
    return false;
}

// The length in bytes of the placeholder's occurrence at pos, or 0: character by character, two
// look-alikes count as one (their UTF-8 lengths may differ), every other character by its bytes.
std::size_t LookAlikeMatchAt(std::string_view text, std::size_t pos, std::string_view placeholder) {
    std::size_t at = pos;
    for (std::size_t from = 0; from < placeholder.size();) {
        if (at >= text.size()) {
            return 0;
        }
        const Utf8Char wanted = DecodeUtf8At(placeholder, from);
        const Utf8Char found = DecodeUtf8At(text, at);
        const bool same = wanted.length == found.length &&
                          text.compare(at, found.length, placeholder, from, wanted.length) == 0;
        if (!same && (found.code == kBrokenUtf8 || !IsLookAlike(found.code) ||
                      FoldLookAlike(found.code) != FoldLookAlike(wanted.code))) {
            return 0;
        }
        from += wanted.length;
        at += found.length;
    }
    return at - pos;
}

}  // namespace

int ReplaceMatchingLookAlikes(std::string& text, std::string_view placeholder,
                              std::string_view value) {
    if (placeholder.empty()) {
        return 0;
    }
    // A placeholder without look-alikes matches byte for byte: found with find, not tried at
    // every character.
    const bool lookAlikes = HoldsLookAlike(placeholder);
    std::string replaced;
    int count = 0;
    std::size_t from = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 0;
        if (lookAlikes) {
            length = LookAlikeMatchAt(text, pos, placeholder);
        } else {
            pos = text.find(placeholder, pos);
            if (pos == std::string::npos) {
                break;
            }
            length = placeholder.size();
        }
        if (length == 0) {
            pos += DecodeUtf8At(text, pos).length;
            continue;
        }
        replaced.append(text, from, pos - from).append(value);
        pos += length;
        from = pos;
        ++count;
    }
    if (count > 0) {
        replaced.append(text, from);
        text = std::move(replaced);
    }
    return count;
}

}  // namespace trovane
