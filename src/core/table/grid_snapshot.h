// A copy of the grid's font record and table: the baseline of the modified test, and a step of the
// undo history. Copying one shares the table's rows, so it costs little.
#pragma once

#include "core/table/grid_table.h"
#include "core/table/table_font.h"

namespace trovane {

struct GridSnapshot {
    TableFont font;
    GridTable table;
};

}  // namespace trovane
