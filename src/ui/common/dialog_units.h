// Sizes given in Windows dialog units, in pixels of a dialog's font: a unit is a quarter of the
// average width of the Latin letters across and an eighth of the font's height down. Each
// conversion rounds, as Windows does.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace trovane {

class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);

    int X(int units) const { return (units * m_baseX + 2) / 4; }
    int Y(int units) const { return (units * m_baseY + 4) / 8; }
    QSize Size(int width, int height) const { return {X(width), Y(height)}; }
    // The edges are converted, not the size, so that a control that ends where the dialog ends
    // still does after rounding.
    QRect Rect(int x, int y, int width, int height) const {
        return {QPoint(X(x), Y(y)), QPoint(X(x + width) - 1, Y(y + height) - 1)};
    }

  private:
    int m_baseX = 0;
    int m_baseY = 0;
};

}  // namespace trovane
