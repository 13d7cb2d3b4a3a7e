/*
 * Answers Qt views from the live table for text and from cached counts for shape. The counts move
 * only inside TableChanged, between the begin and end calls, so the views never meet a shape they
 * have not been told of. Whoever changes the table must call TableChanged or CellChanged
 * afterwards, or the views keep showing the old text.
 */
#include "ui/table/grid_item_model.h"

#include "grid_texts.h"
#include "ui/table/display_text.h"

namespace trovane {

GridItemModel::GridItemModel(const GridModel& model, QObject* parent)
    : QAbstractTableModel(parent), m_model(model) {
    TableChanged();
}

int GridItemModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rowCount;
}

int GridItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columnCount;
}

std::string_view GridItemModel::CellBytes(int listRow, int col) const {
    const GridTable& table = m_model.Table();
    const int row = listRow + 1;
    // The check is against the live table, not the cached counts. List row -1 would become row 0,
    // the titles, so rows below 1 are refused.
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
        if (role == Qt::SizeHintRole && m_rowNumberSize.isValid()) {
            return m_rowNumberSize;
        }
        // The base class supplies the row numbers, counted from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (role) {
        case Qt::DisplayRole:
            return DisplayText(TitleBytes(section));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        case Qt::ToolTipRole:
            if (IsPlaceholderColumn(section)) {
                return QString::fromUtf8(grid_texts::kPlaceholderColumnTip);
            }
            return {};
        default:
            return {};
    }
}

void GridItemModel::TableChanged() {
    const GridTable& table = m_model.Table();
    // Row 0 is the titles, so an empty table would give -1 without the max.
    const int nRows = std::max(0, table.RowCount() - 1);
    const int nCols = table.ColCount();
    // Qt wants the old count still in force at the begin call and the new one at the end call.
    // Going from 3 to 5 columns announces 3 to 4 as inserted; going from 5 to 3 announces 3 to 4
    // as removed.
    if (nCols > m_columnCount) {
        beginInsertColumns({}, m_columnCount, nCols - 1);
        m_columnCount = nCols;
        endInsertColumns();
    } else if (nCols < m_columnCount) {
        beginRemoveColumns({}, nCols, m_columnCount - 1);
        m_columnCount = nCols;
        endRemoveColumns();
    }
    if (nRows > m_rowCount) {
        beginInsertRows({}, m_rowCount, nRows - 1);
        m_rowCount = nRows;
        endInsertRows();
    } else if (nRows < m_rowCount) {
        beginRemoveRows({}, nRows, m_rowCount - 1);
        m_rowCount = nRows;
        endRemoveRows();
    }
    // No old cells are kept to compare with, so the whole table is announced. Without a row or a
    // column there is no valid corner index to name.
    if (m_rowCount > 0 && m_columnCount > 0) {
        emit dataChanged(index(0, 0), index(m_rowCount - 1, m_columnCount - 1), {Qt::DisplayRole});
    }
    // The header measures its titles again whenever it hears of a change.
    static const GridRow kNoTitles;
    const GridRow& titles = table.RowCount() > 0 ? table.Row(0) : kNoTitles;
    if (titles != m_titles) {
        // The copy is kept even when there is no column to announce, so the next comparison is
        // with the current titles.
        m_titles = titles;
        if (m_columnCount > 0) {
            emit headerDataChanged(Qt::Horizontal, 0, m_columnCount - 1);
        }
    }
}

void GridItemModel::SetRowNumberSize(QSize size) {
    if (size == m_rowNumberSize) {
        return;
    }
    m_rowNumberSize = size;
    // The size is stored in any case; without rows the range would end at -1.
    if (m_rowCount > 0) {
        emit headerDataChanged(Qt::Vertical, 0, m_rowCount - 1);
    }
}

void GridItemModel::CellChanged(int listRow, int col) {
    // Tested against the cached counts, as the views know no cell beyond them.
    if (listRow < 0 || listRow >= m_rowCount || col < 0 || col >= m_columnCount) {
        return;
    }
    const QModelIndex cell = index(listRow, col);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

}  // namespace trovane
