/*
 * Measures a character on first request and answers later requests from a table of 65536 slots;
 * Width and EllipsisWidth both go through CharWidth, so they fill and share the same slots.
 */
#include "ui/table/char_width_cache.h"

#include "ui/table/display_text.h"

namespace trovane {

CharWidthCache::CharWidthCache(const QFont& font)
    : m_font(font), m_metrics(font), m_widths(0x10000, -1.0f) {}

void CharWidthCache::SetFont(const QFont& font) {
    m_font = font;
    m_metrics = QFontMetricsF(font);
    // Metrics and stored widths must change together, or old widths would be added to new ones.
    std::fill(m_widths.begin(), m_widths.end(), -1.0f);
    m_ellipsis = -1;
}

qreal CharWidthCache::CharWidth(unsigned code) {
    float& slot = m_widths[code & 0xFFFF];
    // An advance of 0 counts as measured, as only negative slots are unfilled.
    if (slot < 0) {
        slot = static_cast<float>(m_metrics.horizontalAdvance(QString(DisplayChar(code))));
    }
    return slot;
}

qreal CharWidthCache::Width(std::string_view cp932) {
    const std::string_view shown = ShownBytes(cp932);
    qreal width = 0;
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < shown.size(); pos += length) {
        width += CharWidth(CharCode(shown, pos, &length));
    }
    return width;
}

qreal CharWidthCache::EllipsisWidth() {
    if (m_ellipsis < 0) {
        m_ellipsis = 3 * CharWidth('.');
    }
    return m_ellipsis;
}

}  // namespace trovane
