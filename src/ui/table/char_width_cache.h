// Text widths in one font, summed from the advance of each character and remembered per
// character code, so that measuring a whole table costs a table lookup per byte instead of a text
// layout per cell.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <string_view>
#include <vector>

namespace trovane {

class CharWidthCache {
  public:
    explicit CharWidthCache(const QFont& font);

    // Forgets every width; later measurements use the new font.
    void SetFont(const QFont& font);
    const QFont& Font() const { return m_font; }

    // The width of a CP932 text as the list shows it (display_text.h).
    qreal Width(std::string_view cp932);
    // The width of one character code (display_text.h).
    qreal CharWidth(unsigned code);
    qreal EllipsisWidth();

  private:
    QFont m_font;
    QFontMetricsF m_metrics;
    std::vector<float> m_widths;  // by code; negative until measured
    qreal m_ellipsis = -1;
};

}  // namespace trovane
