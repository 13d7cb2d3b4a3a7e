/*
 * Prints the grid by converting the device size to grid pixels, having LayoutPrintPages cut it
 * into pages, and painting these in order through a scaled painter. Below PaintPrintout all
 * positions are grid pixels from the page's top left corner. The caller's painter gets its state
 * back at the end, also after a failed page change.
 */
#include "ui/table/grid_printout.h"

#include <algorithm>

#include "ui/table/grid_cell_painter.h"
#include "ui/table/grid_print_layout.h"

namespace trovane {

namespace {

// Paper is white whatever the screen's colour scheme.
const CellColors kTitleColors{QColor(0xE8, 0xE8, 0xE8), Qt::black, QColor(0xA0, 0xA0, 0xA0),
                              Qt::white};
const CellColors kCellColors{Qt::white, Qt::black, QColor(0xA0, 0xA0, 0xA0), Qt::white};

void PaintPage(QPainter& painter, const GridPrintout& printout, const PrintPage& page,
               int pageWidth) {
    const GridTable& table = printout.table;
    // Columns wider than what is left of the page are cut at its edge.
    std::vector<int> widths;
    int x = 0;
    for (int c = page.firstColumn; c < page.endColumn; ++c) {
        // Only a band's first column can be too wide: 150 on a page of 100 becomes 100.
        widths.push_back(std::min(printout.columnWidths[c], pageWidth - x));
        x += widths.back();
    }
    const auto paintRow = [&](int tableRow, int top, int height, const CellColors& colors) {
        int left = 0;
        for (int c = page.firstColumn; c < page.endColumn; ++c) {
            const int width = widths[c - page.firstColumn];
            PaintGridCell(painter, QRect(left, top, width, height), table.Cell(tableRow, c), colors,
                          printout.widths);
            left += width;
        }
    };
    if (table.RowCount() > 0) {
        paintRow(0, 0, printout.titleHeight, kTitleColors);
    }
    for (int r = page.firstRow; r < page.endRow; ++r) {
        // List row r is table row r + 1, placed by its distance from the page's first row: with
        // titles 24 high and rows 20 high, the third row of a page starts at 24 + 2 * 20 = 64.
        paintRow(r + 1, printout.titleHeight + (r - page.firstRow) * printout.rowHeight,
                 printout.rowHeight, kCellColors);
    }
    // A page without columns stays empty.
    if (x > 0) {
        // The top and left edges of the table; the cells draw the others.
        const int height =
            printout.titleHeight + (page.endRow - page.firstRow) * printout.rowHeight;
        painter.fillRect(QRect(0, 0, x, 1), kCellColors.edgeShadow);
        painter.fillRect(QRect(0, 0, 1, height), kCellColors.edgeShadow);
    }
}

}  // namespace

bool PaintPrintout(QPainter& painter, const GridPrintout& printout, QSize deviceSize, qreal scale,
                   const std::function<bool()>& newPage) {
    // A device 4800 wide at scale 6 has 800 grid pixels; rounding down keeps the page within the
    // drawable area.
    const int pageWidth = static_cast<int>(deviceSize.width() / scale);
    const int pageHeight = static_cast<int>(deviceSize.height() / scale);
    const int listRows = std::max(0, printout.table.RowCount() - 1);
    std::vector<int> columnWidths = printout.columnWidths;
    // The widths and the table may differ in column count. The smaller count keeps every column
    // index valid in both.
    columnWidths.resize(std::min<std::size_t>(columnWidths.size(), printout.table.ColCount()));
    const std::vector<PrintPage> pages = LayoutPrintPages(
        columnWidths, listRows, printout.rowHeight, printout.titleHeight, pageWidth, pageHeight);

    painter.save();
    painter.scale(scale, scale);
    painter.setFont(printout.widths.Font());
    bool ok = true;
    for (std::size_t i = 0; i < pages.size() && ok; ++i) {
        // The painter's first page is already open, so newPage is called only between pages.
        if (i > 0 && !newPage()) {
            ok = false;
            break;
        }
        PaintPage(painter, printout, pages[i], pageWidth);
    }
    painter.restore();
    return ok;
}

}  // namespace trovane
