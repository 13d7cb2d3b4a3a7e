/*
 * Paints one cell of a view: it picks fill, text and edge colours from the option's palette, the
 * selection state and the model's current column, then passes them with the cell's bytes and
 * rectangle to the pixmap cache. The model, the items and the cache are held by reference and not
 * owned, so they must outlive the delegate.
 */
#include "table/grid_item_delegate.h"

namespace trovane {

GridItemDelegate::GridItemDelegate(const GridModel& model, const GridItemModel& items,
                                   CellPixmapCache& cells, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_items(items), m_cells(cells) {}

void GridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The list's own colours whether or not it has the focus, as an owner-drawn list shows them.
    const QPalette& palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    const bool currentColumn = index.column() == m_model.CurCol();

    CellColors colors;
    colors.fill = palette.color(QPalette::Active, QPalette::Base);
    colors.text = palette.color(QPalette::Active, QPalette::Text);
    colors.edgeShadow = palette.color(QPalette::Active, QPalette::Mid);
    colors.edgeLight = palette.color(QPalette::Active, QPalette::Light);
    if (selected) {
        colors.fill = currentColumn ? kCurrentCellColor
                                    : palette.color(QPalette::Active, QPalette::Highlight);
        colors.text = palette.color(QPalette::Active, QPalette::HighlightedText);
    }
    // Matters for unselected rows, since a selected row's current cell already has this fill from
    // above. The text colour is left as chosen there.
    if (m_bColumnMode && currentColumn) {
        colors.fill = kCurrentCellColor;
    }
    m_cells.Paint(*painter, option.rect, m_items.CellBytes(index.row(), index.column()), colors);
}

}  // namespace trovane
