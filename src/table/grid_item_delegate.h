// Draws the grid's cells: plain rows with sunken grid lines; a selected row in the highlight
// colour with its cell in the current column in RGB(204, 0, 0); in column mode the whole current
// column in RGB(204, 0, 0).
#pragma once

#include <QStyledItemDelegate>

#include "table/cell_pixmap_cache.h"
#include "table/grid_item_model.h"

namespace trovane {

class GridItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    GridItemDelegate(const GridModel& model, const GridItemModel& items, CellPixmapCache& cells,
                     QObject* parent = nullptr);

    void SetColumnMode(bool on) { m_bColumnMode = on; }
    bool ColumnMode() const { return m_bColumnMode; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    const GridModel& m_model;
    const GridItemModel& m_items;
    CellPixmapCache& m_cells;
    bool m_bColumnMode = false;
};

}  // namespace trovane
