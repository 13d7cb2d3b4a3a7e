// Grid cells as the screen shows them, kept as pixmaps by everything that decides their look: the
// text, the cell's size, its colours and the screen's pixel ratio. Blending a text's glyphs costs
// many times more than copying the finished pixels, so repainting the visible cells (after a row
// insertion, an undo, a scroll or a new selection) draws only the cells that look new.
#pragma once

#include <QByteArray>
#include <QCache>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <string_view>

#include "ui/table/char_width_cache.h"
#include "ui/table/grid_cell_painter.h"

namespace trovane {

class CellPixmapCache {
  public:
    // Draws in the font of `widths`.
    explicit CellPixmapCache(CharWidthCache& widths);

    // After a font change.
    void Clear() { m_cells.clear(); }
    // Keeps the cells of two views of `viewArea` device pixels (the visible cells, and those in
    // other colours or just scrolled past); nothing before the first call.
    void FitToView(qsizetype viewArea);

    // Draws the cell as PaintGridCell does.
    void Paint(QPainter& painter, const QRect& cell, std::string_view cp932,
               const CellColors& colors);

  private:
    QPixmap Draw(const QByteArray& key, QSize size, std::string_view cp932,
                 const CellColors& colors, int pixelRatio);

    CharWidthCache& m_widths;
    QCache<QByteArray, QPixmap> m_cells;  // cost: device pixels
};

}  // namespace trovane
