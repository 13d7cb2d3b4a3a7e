// Byte-level helpers for CP932 (Shift-JIS) text held in std::string. Every table text is such a
// byte string; these helpers never split a double-byte character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trovane::cp932 {

// True for the first byte of a double-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Length in bytes of the character that starts at text[pos]: 2 for a lead byte followed by
// another byte, else 1 (a lead byte at the very end stands alone).
constexpr std::size_t CharLength(std::string_view text, std::size_t pos) {
    return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

// True when the last character of text is the single-byte character ch, and not the second byte
// of a double-byte character (such as the 0x5C that ends "表").
bool EndsWithSingleByte(std::string_view text, char ch);

// Replaces every non-overlapping occurrence of needle, left to right; an occurrence never starts
// on the second byte of a double-byte character, nor ends after only its first byte. Returns how
// many were replaced; an empty needle replaces nothing.
int ReplaceAll(std::string& text, std::string_view needle, std::string_view replacement);

// The longest prefix of text that is at most maxBytes long and does not end inside a
// double-byte character.
std::string_view TruncateAtCharBoundary(std::string_view text, std::size_t maxBytes);

}  // namespace trovane::cp932
