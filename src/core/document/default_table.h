// The table a new document starts with.
#pragma once

#include <vector>

#include "core/table/grid_table.h"

namespace trovane {

// 3 rows of 7 cells in CP932: the titles, one example row of three value / placeholder pairs,
// and the trailing blank row; the seventh column is empty.
std::vector<GridRow> DefaultTable();

}  // namespace trovane
