// What the grid's display must redo after a change of the table or its font.
#pragma once

namespace trovane {

enum class GridUpdate {
    kNone,                // nothing changed on screen
    kCell,                // one committed cell: its list text and its column width
    kRebuild,             // refill the whole list; no row is selected afterwards
    kRebuildAndReselect,  // refill the list, then select and focus the current row again
    kFont,                // a new font or a new table: measure, refill and draw everything again
};

// A change as the views hear of it: what to redo, and for kCell which cell (list row, column).
struct GridChange {
    GridUpdate update = GridUpdate::kNone;
    int listRow = 0;
    int col = 0;
};

}  // namespace trovane
