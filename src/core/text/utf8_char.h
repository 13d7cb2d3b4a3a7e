// One character of UTF-8 text, for code that steps through text a character at a time: names,
// formulas, XML parts.
#pragma once

#include <cstddef>
#include <string_view>

namespace trovane {

// The code of a byte that begins no well-formed UTF-8 sequence (an overlong form, a surrogate, a
// code beyond U+10FFFF, a sequence cut short): such a byte stands for itself alone.
inline constexpr char32_t kBrokenUtf8 = 0xFFFFFFFF;

struct Utf8Char {
    std::size_t length;  // 1 for a broken byte
    char32_t code;       // kBrokenUtf8 for a broken byte
};

// The character that begins at pos, which must be inside text.
Utf8Char DecodeUtf8At(std::string_view text, std::size_t pos);

}  // namespace trovane
