// Shortening UTF-8 text to a size limit without splitting a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace trovane {

// The longest prefix of text that is at most maxBytes long and does not end inside a character.
std::string_view CutUtf8ToBytes(std::string_view text, std::size_t maxBytes);

// The prefix of text that holds at most maxCharacters characters. A byte that does not belong to
// a well-formed sequence counts as one character of its own.
std::string_view CutUtf8ToCharacters(std::string_view text, std::size_t maxCharacters);

}  // namespace trovane
