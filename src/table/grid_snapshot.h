// A copy of the grid's font record and table: the baseline of the modified test, and the undo
// checkpoint. Copying one shares the table's rows, so it costs little.
#pragma once

#include "document/font_record.h"
#include "table/grid_table.h"

namespace trovane {

struct GridSnapshot {
    CFont2 font;
    GridTable table;
};

}  // namespace trovane
