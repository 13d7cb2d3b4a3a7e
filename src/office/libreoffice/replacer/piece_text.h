// A text made of pieces of their own format, such as the strings of a chart title, replaced as one
// text: a placeholder may run across pieces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trovane::libreoffice {

// The pieces joined.
std::u16string JoinedPieces(const std::vector<std::u16string>& pieces);

// Replaces every occurrence of needle in the joined text (see literal_text.h). Each value goes into
// the piece where its placeholder starts, so that it takes that character's format, as text
// replaced in place does; the placeholder's other characters leave the pieces they were in, which
// may become empty. Returns how many occurrences there were.
int ReplaceInPieces(std::vector<std::u16string>& pieces, std::u16string_view needle,
                    std::u16string_view value);

}  // namespace trovane::libreoffice
