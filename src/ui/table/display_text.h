// How a table text (CP932 bytes) appears on screen. The list shows at most 260 bytes of a cell;
// a byte that is not CP932 shows as U+FFFD and control characters as spaces, so that every cell
// can be drawn on one line. Nothing here changes the cell's bytes.
#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

namespace trovane {

inline constexpr std::size_t kMaxShownBytes = 260;

// The part of a cell that the list shows: at most 260 bytes, never ending inside a character.
std::string_view ShownBytes(std::string_view cp932);

// One CP932 character as a code: the byte itself, or lead * 256 + trail for a double-byte one.
// Returns the code of the character at text[pos] and its length in bytes.
unsigned CharCode(std::string_view text, std::size_t pos, std::size_t* length);

// The character a code stands for on screen. Decoded once per code and remembered.
QChar DisplayChar(unsigned code);

// The shown bytes of a cell as screen text, one QChar per CP932 character.
QString DisplayText(std::string_view cp932);

}  // namespace trovane
