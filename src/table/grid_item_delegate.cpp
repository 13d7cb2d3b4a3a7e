#include "table/grid_item_delegate.h"

#include <QPainter>

#include "table/grid_cell_painter.h"

namespace trovane {

GridItemDelegate::GridItemDelegate(const GridModel& model, const GridItemModel& items,
                                   CharWidthCache& widths, StaticTextCache& texts, QObject* parent)
    : QStyledItemDelegate(parent),
      m_model(model),
      m_items(items),
      m_widths(widths),
      m_texts(texts) {}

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
    if (m_bColumnMode && currentColumn) {
        colors.fill = kCurrentCellColor;
    }

    // The view paints in its own font, which is the grid's; set it only where it differs.
    if (painter->font() != m_widths.Font()) {
        painter->setFont(m_widths.Font());
    }
    PaintGridCell(*painter, option.rect, m_items.CellBytes(index.row(), index.column()), colors,
                  m_widths, &m_texts);
}

}  // namespace trovane
