// Replacing a placeholder in text that comes from the office suite, which holds UTF-16. The rule is
// the program's own one for CP932 text: every non-overlapping occurrence, left to right, matched
// case-sensitively and literally, never as a pattern; only two characters that CP932 keeps as one
// (see core/text/look_alike.h) match each other.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trovane::libreoffice {

// Where the occurrences of needle start, left to right, without overlap; none for an empty needle.
// A needle made from CP932 holds no surrogates, so it never matches inside a surrogate pair.
std::vector<std::size_t> FindOccurrences(std::u16string_view text, std::u16string_view needle);

// Replaces those occurrences by value and says how many there were.
int ReplaceOccurrences(std::u16string& text, std::u16string_view needle, std::u16string_view value);

// Replaces the placeholder inside the formula's string literals ("...", with "" for a quote) only,
// doubling every quote of the value so that it stays text. Elsewhere in a formula the placeholder
// is part of a reference or a name, such as a sheet name, which the suite renames by itself.
int ReplaceInFormulaLiterals(std::u16string& formula, std::u16string_view needle,
                             std::u16string_view value);

}  // namespace trovane::libreoffice
