// Tables of value / placeholder pairs for tests, written in readable Japanese.
#pragma once

#include <string>
#include <vector>

#include "core/table/grid_table.h"
#include "support/sjis.h"

namespace trovane::testing {

// A title row, the data rows as given (UTF-8, stored as CP932) and the trailing empty row. With
// no data rows the table has 2 columns.
inline std::vector<GridRow> PairTableRows(const std::vector<std::vector<std::string>>& dataRows) {
    const std::size_t cols = dataRows.empty() ? 2 : dataRows[0].size();
    std::vector<GridRow> rows;
    rows.emplace_back(cols, "title");
    for (const auto& row : dataRows) {
        GridRow cells;
        for (const std::string& cell : row) {
            cells.push_back(Sjis(cell));
        }
        rows.push_back(cells);
    }
    rows.emplace_back(cols, "");
    return rows;
}

}  // namespace trovane::testing
