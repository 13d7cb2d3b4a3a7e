/*
 * Prints the table in unscaled layout units: the device size is divided by the scale,
 * LayoutPrintPages splits columns and rows into pages, and PaintPage draws each page through a
 * painter scaled back up. The caller supplies an active painter and a callback that starts a new
 * page; when the callback fails, printing stops and the result is false.
 */
#include "table/grid_printout.h"

#include <algorithm>

#include "table/grid_cell_painter.h"
#include "table/grid_print_layout.h"

namespace trovane {

namespace {

// Paper is white whatever the screen's colour scheme.
const CellColors kTitleColors{QColor(0xE8, 0xE8, 0xE8), Qt::black, QColor(0xA0, 0xA0, 0xA0),
                              Qt::white};
const CellColors kCellColors{Qt::white, Qt::black, QColor(0xA0, 0xA0, 0xA0), Qt::white};

void PaintPage(QPainter& painter, const GridPrintout& printout, const PrintPage& page,
               int pageWidth) {
    const GridTable& table = printout.table;
    int x = 0;
    for (int c = page.firstColumn; c < page.endColumn; ++c) {
        // Cuts a column at the page's right edge: at x = 0 on a page 800 wide, a column of 1000 is
        // drawn 800 wide.
        const int width = std::min(printout.columnWidths[c], pageWidth - x);
        const QRect title(x, 0, width, printout.titleHeight);
        PaintGridCell(
            painter, title,
            table.RowCount() > 0 ? std::string_view(table.Cell(0, c)) : std::string_view(),
            kTitleColors, printout.widths);
        for (int r = page.firstRow; r < page.endRow; ++r) {
            // Rows are placed from the page's first row: with firstRow 40, titleHeight 20 and
            // rowHeight 18, row 42 starts at 20 + 2 * 18 = 56.
            const QRect cell(x, printout.titleHeight + (r - page.firstRow) * printout.rowHeight,
                             width, printout.rowHeight);
            PaintGridCell(painter, cell, table.Cell(r + 1, c), kCellColors, printout.widths);
        }
        x += width;
    }
    if (x > 0) {
        const int height =
            printout.titleHeight + (page.endRow - page.firstRow) * printout.rowHeight;
        painter.setPen(QColor(0xA0, 0xA0, 0xA0));
        painter.drawLine(0, 0, x - 1, 0);
        painter.drawLine(0, 0, 0, height - 1);
    }
}

}  // namespace

bool PaintPrintout(QPainter& painter, const GridPrintout& printout, QSize deviceSize, qreal scale,
                   const std::function<bool()>& newPage) {
    const int pageWidth = static_cast<int>(deviceSize.width() / scale);
    const int pageHeight = static_cast<int>(deviceSize.height() / scale);
    const int listRows = std::max(0, printout.table.RowCount() - 1);
    std::vector<int> columnWidths = printout.columnWidths;
    // Widths beyond the table's last column are dropped, so that no page asks for a cell the table
    // does not have.
    columnWidths.resize(std::min<std::size_t>(columnWidths.size(), printout.table.ColCount()));
    const std::vector<PrintPage> pages = LayoutPrintPages(
        columnWidths, listRows, printout.rowHeight, printout.titleHeight, pageWidth, pageHeight);

    painter.save();
    painter.scale(scale, scale);
    painter.setFont(printout.widths.Font());
    bool ok = true;
    for (std::size_t i = 0; i < pages.size() && ok; ++i) {
        // The first page is open as soon as the painter is active, so three pages take two calls
        // of newPage.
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
