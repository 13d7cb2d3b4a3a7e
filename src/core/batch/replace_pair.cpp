/*
 * Picks the placeholder and value pairs out of one table row, taking its columns two at a time.
 */
#include "core/batch/replace_pair.h"

namespace trovane {

std::vector<ReplacePair> CollectReplacePairs(const GridTable& table, int row) {
    std::vector<ReplacePair> pairs;
    // With five columns h takes 0 and 2; column 4 has no partner and is not read.
    for (int h = 0; h < table.ColCount() - 1; h += 2) {
        const std::string& placeholder = table.Cell(row, h + 1);
        if (!placeholder.empty()) {
            pairs.push_back({placeholder, table.Cell(row, h)});
        }
    }
    return pairs;
}

}  // namespace trovane
