// What the grid's display must redo after a command of the table model.
#pragma once

namespace trovane {

enum class GridUpdate {
    kNone,                // nothing changed on screen
    kCell,                // one committed cell: its list text and its column width
    kRebuild,             // refill the whole list; no row is selected afterwards
    kRebuildAndReselect,  // refill the list, then select and focus the current row again
};

}  // namespace trovane
