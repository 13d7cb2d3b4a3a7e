// How the grid is cut into printed pages: the columns into bands that fit the page's width, the
// list rows into runs that fit its height below the titles. Pages go down a band, then over to
// the next band. All sizes are in the grid's screen pixels.
#pragma once

#include <vector>

namespace trovane {

struct PrintPage {
    int firstColumn = 0;
    int endColumn = 0;  // one past the last column
    int firstRow = 0;   // list rows
    int endRow = 0;
};

// Every band holds at least one column (a column wider than the page is printed cut at the
// page's edge) and every page at least one row; a table without list rows still prints its
// titles, and one without columns prints one empty page.
std::vector<PrintPage> LayoutPrintPages(const std::vector<int>& columnWidths, int listRows,
                                        int rowHeight, int titleHeight, int pageWidth,
                                        int pageHeight);

}  // namespace trovane
