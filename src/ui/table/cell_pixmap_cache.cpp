/*
 * Paints a grid cell by copying a stored pixmap when one with the same look exists, and otherwise
 * renders it once, stores it and copies that. Fractional pixel ratios and empty cells bypass the
 * store and are painted directly. The font is not part of the key, so the store must be cleared
 * when it changes. The width cache is held by reference and must outlive this object.
 */
#include "ui/table/cell_pixmap_cache.h"

#include <array>
#include <cmath>

#include "ui/table/display_text.h"

namespace trovane {

namespace {

constexpr qsizetype kViews = 2;

// The look takes a fixed 28 bytes (seven 4-byte values) ahead of the text, so no text can be
// mistaken for part of it.
QByteArray Key(std::string_view shown, QSize size, const CellColors& colors, int pixelRatio) {
    const std::array<quint32, 7> look = {static_cast<quint32>(size.width()),
                                         static_cast<quint32>(size.height()),
                                         colors.fill.rgba(),
                                         colors.text.rgba(),
                                         colors.edgeShadow.rgba(),
                                         colors.edgeLight.rgba(),
                                         static_cast<quint32>(pixelRatio)};
    QByteArray key(reinterpret_cast<const char*>(look.data()), sizeof look);
    key.append(shown.data(), static_cast<qsizetype>(shown.size()));
    return key;
}

}  // namespace

CellPixmapCache::CellPixmapCache(CharWidthCache& widths) : m_widths(widths), m_cells(0) {}

// A view of 1920 x 1080 allows 4,147,200 pixels. Lowering the limit drops the least recently used
// cells at once.
void CellPixmapCache::FitToView(qsizetype viewArea) {
    m_cells.setMaxCost(kViews * viewArea);
}

void CellPixmapCache::Paint(QPainter& painter, const QRect& cell, std::string_view cp932,
                            const CellColors& colors) {
    const qreal ratio = painter.device()->devicePixelRatio();
    // At a fractional ratio a cell does not cover whole device pixels, and copied pixels would
    // be scaled.
    if (cell.isEmpty() || ratio != std::round(ratio)) {
        if (painter.font() != m_widths.Font()) {
            painter.setFont(m_widths.Font());
        }
        PaintGridCell(painter, cell, cp932, colors, m_widths);
        return;
    }
    // The key uses the shown bytes, not the full text, so cells that differ only in what is not
    // shown share a pixmap.
    const std::string_view shown = ShownBytes(cp932);
    const int pixelRatio = static_cast<int>(ratio);
    const QByteArray key = Key(shown, cell.size(), colors, pixelRatio);
    if (const QPixmap* cached = m_cells.object(key)) {
        painter.drawPixmap(cell.topLeft(), *cached);
        return;
    }
    painter.drawPixmap(cell.topLeft(), Draw(key, cell.size(), shown, colors, pixelRatio));
}

QPixmap CellPixmapCache::Draw(const QByteArray& key, QSize size, std::string_view cp932,
                              const CellColors& colors, int pixelRatio) {
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    if (colors.fill.alpha() < 255) {
        pixmap.fill(Qt::transparent);  // what lies below a translucent cell shows through
    }
    QPainter painter(&pixmap);
    painter.setFont(m_widths.Font());
    PaintGridCell(painter, QRect(QPoint(0, 0), size), cp932, colors, m_widths);
    painter.end();
    // A cell larger than the whole cache is drawn all the same, and not kept.
    const QSize pixels = pixmap.size();
    // The cache owns this copy and may delete it during the insertion, so the local pixmap is what
    // gets returned. An 80 x 20 cell at ratio 2 costs 160 x 40 = 6400.
    m_cells.insert(key, new QPixmap(pixmap),
                   static_cast<qsizetype>(pixels.width()) * pixels.height());
    return pixmap;
}

}  // namespace trovane
