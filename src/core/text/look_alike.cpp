/*
 * Looks characters up in the kLookAlikes table by linear scan, and applies that lookup to whole
 * texts one UTF-16 unit at a time.
 */
#include "core/text/look_alike.h"

#include <algorithm>

namespace trovane {

bool IsLookAlike(char32_t c) {
    return std::any_of(kLookAlikes.begin(), kLookAlikes.end(), [c](const LookAlike& pair) {
        return c == pair.written || c == pair.readBack;
    });
}

char32_t FoldLookAlike(char32_t c) {
    for (const LookAlike& pair : kLookAlikes) {
        // Only the written form is compared: no readBack is itself a written form, so folding
        // twice gives the same result.
        if (c == pair.written) {
            return pair.readBack;
        }
    }
    return c;
}

bool HasLookAlike(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return IsLookAlike(c); });
}

std::u16string FoldLookAlikes(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) {
        c = static_cast<char16_t>(FoldLookAlike(c));
    }
    return folded;
}

}  // namespace trovane
