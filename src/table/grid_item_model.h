// The grid's table as a Qt item model: list row i is table row i + 1, the titles (row 0) are
// the horizontal header. The model reads the table in place; it holds no copy of the cells.
#pragma once

#include <QAbstractTableModel>
#include <string_view>

#include "table/grid_model.h"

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

    // The table's shape as it is now; views forget their selection and current item.
    void Reset();
    // One cell's text changed.
    void CellChanged(int listRow, int col);

    // The bytes of a cell, or nothing outside the table (the table may have changed shape since
    // the last Reset).
    std::string_view CellBytes(int listRow, int col) const;
    std::string_view TitleBytes(int col) const;

  private:
    const GridModel& m_model;
    int m_nRows = 0;
    int m_nCols = 0;
};

}  // namespace trovane
