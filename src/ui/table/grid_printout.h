// The grid on paper: on every page the titles of the page's columns, then its rows, drawn as the
// grid draws them (without the selection) and scaled so that a grid pixel keeps its size.
#pragma once

#include <QPainter>
#include <QSize>
#include <functional>
#include <vector>

#include "core/table/grid_table.h"
#include "ui/table/char_width_cache.h"

namespace trovane {

struct GridPrintout {
    const GridTable& table;
    std::vector<int> columnWidths;  // as the grid shows them
    int rowHeight;
    int titleHeight;
    CharWidthCache& widths;  // in the grid's font
};

// Paints every page on a painter that is active on a paged device whose drawable area is
// deviceSize, with `scale` device pixels per grid pixel. newPage starts the next page; when it
// fails painting stops and false is returned.
bool PaintPrintout(QPainter& painter, const GridPrintout& printout, QSize deviceSize, qreal scale,
                   const std::function<bool()>& newPage);

}  // namespace trovane
