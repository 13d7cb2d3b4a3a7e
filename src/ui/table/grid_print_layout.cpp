/*
 * Packs columns from left to right into bands, then repeats the same row runs for each band.
 */
#include "ui/table/grid_print_layout.h"

#include <algorithm>
#include <utility>

namespace trovane {

std::vector<PrintPage> LayoutPrintPages(const std::vector<int>& columnWidths, int listRows,
                                        int rowHeight, int titleHeight, int pageWidth,
                                        int pageHeight) {
    std::vector<std::pair<int, int>> bands;
    const int nCols = static_cast<int>(columnWidths.size());
    for (int first = 0; first < nCols;) {
        int end = first + 1;
        // The first column is taken unmeasured, so the loop advances even when it is too wide.
        // Widths 60, 50, 40 on a page of 100 give bands 0-1 and 1-3, ends excluded.
        int used = columnWidths[first];
        while (end < nCols && used + columnWidths[end] <= pageWidth) {
            used += columnWidths[end];
            ++end;
        }
        bands.emplace_back(first, end);
        first = end;
    }
    if (bands.empty()) {
        bands.emplace_back(0, 0);
    }

    // Keeps the divisor and the result at 1 or more; a result of 0 would never end the loop below.
    const int rowsPerPage = std::max(1, (pageHeight - titleHeight) / std::max(1, rowHeight));
    std::vector<PrintPage> pages;
    for (const auto& [first, end] : bands) {
        int row = 0;
        // Runs once even without rows, for the titles.
        do {
            const int last = std::min(listRows, row + rowsPerPage);
            pages.push_back({first, end, row, last});
            row = last;
        } while (row < listRows);
    }
    return pages;
}

}  // namespace trovane
