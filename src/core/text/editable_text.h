// A cell's bytes as text to edit, and back. Bytes that are not CP932 (a damaged or foreign
// document) become lone surrogates U+DC80 + byte, which no typed character can be, so an edit
// anywhere else in the cell gives them back unchanged instead of losing them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trovane {

std::u16string EditableText(std::string_view cp932);

// The bytes of an edited text; nothing when it holds a character that CP932 cannot, or when a
// damaged byte would join the character after it into another one (0x81 then "´" would read
// back as "＝L").
std::optional<std::string> CellBytesOf(std::u16string_view text);

// True when the text has no bytes only because a damaged byte would join what follows it.
bool JoinsDamagedByte(std::u16string_view text);

}  // namespace trovane
