// Comparing texts without regard to the case of ASCII letters, as file extensions are compared.
// Bytes outside ASCII (CP932 or UTF-8) compare exactly.
#pragma once

#include <cstddef>
#include <string_view>

namespace trovane {

// True when text equals lower, a text without upper-case ASCII letters, once text's ASCII letters
// are taken as lower case.
constexpr bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
        if (ch != lower[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace trovane
