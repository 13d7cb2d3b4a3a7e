/*
 * Serves views from two sources: the shape comes from counts stored at the last Reset, while cell
 * and title texts are read from the live table at each request. The two can differ between a
 * change of the table and the next Reset, so the byte readers check their indexes against the
 * table itself, and CellChanged checks against the stored counts.
 */
#include "table/grid_item_model.h"

#include "table/display_text.h"

namespace trovane {

GridItemModel::GridItemModel(const GridModel& model, QObject* parent)
    : QAbstractTableModel(parent), m_model(model) {
    Reset();
}

int GridItemModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent gets 0 rows; otherwise each cell would look like
    // the root of another table.
    return parent.isValid() ? 0 : m_nRows;
}

int GridItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nCols;
}

std::string_view GridItemModel::CellBytes(int listRow, int col) const {
    const GridTable& table = m_model.Table();
    const int row = listRow + 1;
    // A listRow of -1 gives row 0, the titles, which the first test turns away.
    if (row < 1 || row >= table.RowCount() || col < 0 || col >= table.ColCount()) {
        return {};
    }
    return table.Cell(row, col);
}

std::string_view GridItemModel::TitleBytes(int col) const {
    const GridTable& table = m_model.Table();
    if (table.RowCount() < 1 || col < 0 || col >= table.ColCount()) {
        return {};
    }
    return table.Cell(0, col);
}

QVariant GridItemModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return DisplayText(CellBytes(index.row(), index.column()));
}

QVariant GridItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (role) {
        case Qt::DisplayRole:
            return DisplayText(TitleBytes(section));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
    }
}

void GridItemModel::Reset() {
    beginResetModel();
    const GridTable& table = m_model.Table();
    // A table of 5 rows gives 4 list rows, and an empty one gives 0 rather than -1.
    m_nRows = std::max(0, table.RowCount() - 1);
    m_nCols = table.ColCount();
    endResetModel();
}

void GridItemModel::CellChanged(int listRow, int col) {
    if (listRow < 0 || listRow >= m_nRows || col < 0 || col >= m_nCols) {
        return;
    }
    const QModelIndex cell = index(listRow, col);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

}  // namespace trovane
