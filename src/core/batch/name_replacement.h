// Replacing placeholders in file and folder names. Names are in the platform's encoding (UTF-8),
// so a row's pairs are converted from CP932 once, and matching works on whole UTF-8 characters:
// a UTF-8 text can only match where a character begins. Two characters that CP932 keeps as one
// (see core/text/look_alike.h) match each other, though their UTF-8 lengths may differ.
#pragma once

#include <string>
#include <vector>

#include "core/batch/replace_pair.h"
#include "core/error/error.h"

namespace trovane {

// The pairs that change names, converted to UTF-8, in the same order; an error when a text is not
// CP932.
Result<std::vector<ReplacePair>> NamePairs(const std::vector<ReplacePair>& pairs);

// Applies every pair in order, each to the result of the one before: occurrences are found left
// to right without overlap, and a pair never searches the text it has just put in. counts, when
// given, holds one count for each pair; each is raised by the occurrences its pair replaced.
std::string ReplaceInName(std::string name, const std::vector<ReplacePair>& namePairs,
                          std::vector<int>* counts = nullptr);

}  // namespace trovane
