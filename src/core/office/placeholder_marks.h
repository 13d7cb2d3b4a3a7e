// The marks that a table's placeholders begin and end with ("$#$#" in "$#$#工程$#$#"), and the
// texts between such marks, which a preview lists when no column holds them: a placeholder
// misspelt in a template, or one whose column was forgotten.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trovane {

struct PlaceholderMarks {
    std::u16string start;
    std::u16string end;

    bool Known() const { return !start.empty() && !end.empty(); }
};

// The marks of a set of placeholders: what they all begin with, and end with, as far as it is
// made of neither letters nor digits (of any script), so that two placeholders that begin with
// the same word still give only the mark. None when there are no placeholders, or they share no
// such start or end, or a placeholder is no longer than its marks.
PlaceholderMarks MarksOf(const std::vector<std::u16string>& placeholders);

// The texts in text that begin with the start mark and end with the end mark, marks included,
// each once, in their order: between the marks at least one character and at most kMostMarked,
// none of them a line break or the start mark again (so "{{a {{b}}" gives "{{b}}"; where the two
// marks are the same, as in "$#$#工程$#$#", they pair from left to right).
inline constexpr std::size_t kMostMarked = 64;
std::vector<std::u16string> MarkedTexts(std::u16string_view text, const PlaceholderMarks& marks);

// The same in a file's bytes that no engine reads as text here (a binary workbook or document):
// the marked texts written in UTF-16 (little-endian) or in CP932, as the binary formats hold
// text. A text split inside the file is not found, and bytes that only look like one may be:
// these are candidates to confirm.
std::vector<std::u16string> MarkedTextsInBytes(std::string_view bytes,
                                               const PlaceholderMarks& marks);

}  // namespace trovane
