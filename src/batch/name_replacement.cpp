/*
 * Turns a row's pairs into UTF-8 and applies them to a file name.
 */
#include "batch/name_replacement.h"

#include "common/cp932_conversion.h"

namespace trovane {

std::vector<ReplacePair> NamePairs(const std::vector<ReplacePair>& pairs) {
    std::vector<ReplacePair> converted;
    converted.reserve(pairs.size());
    for (const ReplacePair& pair : pairs) {
        if (ChangesText(pair)) {
            converted.push_back({cp932::ToUtf8(pair.placeholder), cp932::ToUtf8(pair.value)});
        }
    }
    return converted;
}

std::string ReplaceInName(std::string name, const std::vector<ReplacePair>& namePairs) {
    // Pairs apply in list order, each to the last one's result: a to b, then b to c, turns "a"
    // into "c".
    for (const ReplacePair& pair : namePairs) {
        std::size_t pos = name.find(pair.placeholder);
        if (pos == std::string::npos) {
            continue;
        }
        std::string replaced;
        std::size_t from = 0;
        // The search goes on behind the placeholder, so an inserted value is not searched by its
        // own pair. An empty placeholder would never move from.
        for (; pos != std::string::npos; pos = name.find(pair.placeholder, from)) {
            replaced.append(name, from, pos - from).append(pair.value);
            from = pos + pair.placeholder.size();
        }
        replaced.append(name, from);
        name = std::move(replaced);
    }
    return name;
}

}  // namespace trovane
