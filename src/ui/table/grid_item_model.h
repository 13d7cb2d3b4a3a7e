// The grid's table as a Qt item model: list row i is table row i + 1, the titles (row 0) are
// the horizontal header, whose placeholder columns say in their tool tip what they hold. The
// model reads the table in place; it holds no copy of the cells.
#pragma once

#include <QAbstractTableModel>
#include <QSize>
#include <string_view>

#include "core/table/grid_model.h"

namespace trovane {

class GridItemModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit GridItemModel(const GridModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The table may have changed anywhere, its shape too. The views hear of the rows and columns
    // added or removed at the end and of every cell and title changed, so they keep their header,
    // column widths and scroll position (a reset would rebuild them all). Clear the views' current
    // item first: when it is removed, a view picks a neighbour as the new one.
    void TableChanged();
    // One cell's text changed.
    void CellChanged(int listRow, int col);

    // The bytes of a cell, or nothing outside the table (the table may have changed shape since
    // the last TableChanged).
    std::string_view CellBytes(int listRow, int col) const;
    std::string_view TitleBytes(int col) const;

    // The size of every row number's header section. Given here, the header need not measure
    // hundreds of numbers whenever rows come or go. A new size is told to the header.
    void SetRowNumberSize(QSize size);

  private:
    const GridModel& m_model;
    int m_rowCount = 0;
    int m_columnCount = 0;
    GridRow m_titles;  // as the header last heard of them
    QSize m_rowNumberSize;
};

}  // namespace trovane
