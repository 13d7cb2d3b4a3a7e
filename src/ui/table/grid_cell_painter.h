// Drawing of one grid cell, shared by the screen and the printout: the fill, the sunken edge on
// its bottom and right sides (the grid lines) and the text within the 6-pixel margins, above and
// left of the edge.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <string_view>

#include "ui/table/char_width_cache.h"

namespace trovane {

// The signal colour of the current cell, and of the whole current column in column mode.
inline const QColor kCurrentCellColor{204, 0, 0};

// The sunken edge's thickness: a row is this much higher than a line of its font, so that the
// text keeps clear of the grid line below it.
inline constexpr int kCellEdgeWidth = 2;

struct CellColors {
    QColor fill;
    QColor text;
    QColor edgeShadow;  // inner line of the edge
    QColor edgeLight;   // outer line of the edge
};

// Draws the cell's shown text (cell_text_fit.h) vertically centred on one line, left-aligned, in
// the painter's current font, which must be the font of `widths`. The text is clipped to the
// cell inside its edge.
void PaintGridCell(QPainter& painter, const QRect& cell, std::string_view cp932,
                   const CellColors& colors, CharWidthCache& widths);

}  // namespace trovane
