#include "ui/table/grid_header_view.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

#include "core/table/grid_table.h"

namespace trovane {

namespace {

QColor Mixed(const QColor& base, const QColor& added, double share) {
    const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(mix(base.red(), added.red()), mix(base.green(), added.green()),
                  mix(base.blue(), added.blue()));
}

}  // namespace

GridHeaderView::GridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QColor GridHeaderView::PlaceholderFill(const QPalette& palette) {
    return Mixed(palette.color(QPalette::Button), kPlaceholderMarkColor, 0.25);
}

int GridHeaderView::MarkSize(const QRect& section) {
    return std::clamp(section.height() / 3, 4, 8);
}

void GridHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (IsPlaceholderColumn(logicalIndex)) {
        // Styles draw a section in the button colour (some in the window colour).
        const QColor fill = PlaceholderFill(option->palette);
        option->palette.setColor(QPalette::Button, fill);
        option->palette.setColor(QPalette::Window, fill);
    }
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (!IsPlaceholderColumn(logicalIndex) || !rect.isValid()) {
        return;
    }
    // The style gives the painter back the clip region it had, which is empty where there was no
    // clipping: nothing more would be drawn.
    painter->save();
    painter->setClipRect(rect);
    // A triangle in one-pixel strips, each shorter than the one above: filled strips are much
    // cheaper to draw than a polygon.
    const int size = MarkSize(rect);
    const int right = rect.x() + rect.width();
    for (int i = 0; i < size; ++i) {
        painter->fillRect(QRect(right - size + i, rect.y() + i, size - i, 1),
                          kPlaceholderMarkColor);
    }
    painter->restore();
}

}  // namespace trovane
