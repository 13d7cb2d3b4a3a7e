// The placeholder / value pairs of one data row.
#pragma once

#include <string>
#include <vector>

#include "core/table/grid_table.h"

namespace trovane {

struct ReplacePair {
    std::string placeholder;
    std::string value;

    friend bool operator==(const ReplacePair&, const ReplacePair&) = default;
};

// The pairs of a row in column order: value from column 2k, placeholder from column 2k + 1. A pair
// with an empty placeholder is left out, and so is a last column without a partner.
std::vector<ReplacePair> CollectReplacePairs(const GridTable& table, int row);

// A pair that changes nothing (its placeholder equals its value) is never applied.
inline bool ChangesText(const ReplacePair& pair) {
    return !pair.placeholder.empty() && pair.placeholder != pair.value;
}

}  // namespace trovane
