#include "ui/table/grid_cell_painter.h"

#include "ui/table/cell_text_fit.h"

namespace trovane {

namespace {

void PaintEdge(QPainter& painter, const QRect& cell, const CellColors& colors) {
    // A shadow line inside a light one, on the bottom and the right. Filled one-pixel strips
    // are much cheaper to draw than pen lines.
    const int left = cell.left();
    const int top = cell.top();
    const int width = cell.width();
    const int height = cell.height();
    painter.fillRect(QRect(left, top + height - 1, width, 1), colors.edgeLight);
    painter.fillRect(QRect(left + width - 1, top, 1, height), colors.edgeLight);
    painter.fillRect(QRect(left, top + height - 2, width - 1, 1), colors.edgeShadow);
    painter.fillRect(QRect(left + width - 2, top, 1, height - 1), colors.edgeShadow);
}

// drawText clips to this rectangle: descenders, the underline and a shortened text's "..." stop
// short of the grid lines.
QRect TextRect(const QRect& cell, bool shortened) {
    const int right = shortened ? cell.right() - kCellEdgeWidth : cell.right() - kCellMargin;
    return QRect(QPoint(cell.left() + kCellMargin, cell.top()),
                 QPoint(right, cell.bottom() - kCellEdgeWidth));
}

}  // namespace

void PaintGridCell(QPainter& painter, const QRect& cell, std::string_view cp932,
                   const CellColors& colors, CharWidthCache& widths) {
    painter.fillRect(cell, colors.fill);
    PaintEdge(painter, cell, colors);
    if (cp932.empty()) {
        return;
    }
    painter.setPen(colors.text);
    const CellTextFit fit = FitCellText(cp932, cell.width(), widths);
    painter.drawText(TextRect(cell, fit.shortened),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fit.text);
}

}  // namespace trovane
