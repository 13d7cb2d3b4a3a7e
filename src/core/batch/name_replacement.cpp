/*
 * Prepares a row's pairs for names and applies them. NamePairs converts once per row, and its
 * result is what ReplaceInName expects for each name.
 */
#include "core/batch/name_replacement.h"

#include <string_view>
#include <utility>

#include "core/text/cp932_conversion.h"
#include "core/text/look_alike_replacement.h"

namespace trovane {

Result<std::vector<ReplacePair>> NamePairs(const std::vector<ReplacePair>& pairs) {
    std::vector<ReplacePair> converted;
    converted.reserve(pairs.size());
    for (const ReplacePair& pair : pairs) {
        if (!ChangesText(pair)) {
            continue;
        }
        Result<std::string> placeholder = cp932::ToUtf8(pair.placeholder);
        if (!placeholder) {
            return placeholder.error();
        }
        Result<std::string> value = cp932::ToUtf8(pair.value);
        if (!value) {
            return value.error();
        }
        converted.push_back({std::move(placeholder).value(), std::move(value).value()});
    }
    return converted;
}

std::string ReplaceInName(std::string name, const std::vector<ReplacePair>& namePairs,
                          std::vector<int>* counts) {
    for (std::size_t i = 0; i < namePairs.size(); ++i) {
        const ReplacePair& pair = namePairs[i];
        const int count = ReplaceMatchingLookAlikes(name, pair.placeholder, pair.value);
        // counts runs parallel to namePairs, not to the row's full list, and must be at least as
        // long: if the second of three pairs was dropped by NamePairs, index 1 belongs to the
        // third. Counts are added to, so one vector can gather several names.
        if (counts != nullptr) {
            (*counts)[i] += count;
        }
    }
    return name;
}

}  // namespace trovane
