#include "core/table/grid_model.h"

#include "core/table/table_limits.h"

#include <algorithm>

#include "core/text/cp932_conversion.h"
#include "texts.h"

namespace trovane {

namespace {

const std::string& PlaceholderTitle() {
    static const std::string title = cp932::FromUtf8(texts::kPlaceholderTitle).value();
    return title;
}

}  // namespace

GridModel::GridModel() {
    m_table.SetTableSize(2, 2);
}

int GridModel::ClampedRow() const {
    return std::clamp(m_currentRow, 0, std::max(0, LastRow()));
}

int GridModel::ClampedCol() const {
    return std::clamp(m_currentColumn, 0, std::max(0, LastCol()));
}

void GridModel::ClampCurrent() {
    m_currentRow = ClampedRow();
    m_currentColumn = ClampedCol();
}

void GridModel::SetCurrentCell(int listRow, int col) {
    m_currentRow = listRow;
    m_currentColumn = col;
    ClampCurrent();
}

GridUpdate GridModel::AfterCellChange(int listRow, int col) {
    m_undo = Snapshot();

    bool grew = false;
    const int tableRow = listRow + 1;
    if (tableRow == m_table.RowCount() - 1 && tableRow >= 0 && m_table.RowHasText(tableRow) &&
        Fits(1, 0)) {
        m_table.AppendEmptyRow();
        grew = true;
    }
    if (col == m_table.ColCount() - 1 && col >= 0 && m_table.ColumnHasText(col) && Fits(0, 1)) {
        m_table.AppendEmptyColumn();
        if (m_table.ColCount() % 2 == 1) {
            m_table.SetCell(0, col, PlaceholderTitle());
        }
        grew = true;
    }
    return grew ? GridUpdate::kRebuildAndReselect : GridUpdate::kNone;
}

void GridModel::TakeBaseline() {
    m_baseline = Snapshot();
}

bool GridModel::IsTableModified() const {
    return m_baseline.font != m_font || m_baseline.table != m_table;
}

GridUpdate GridModel::CommitEdit(int listRow, int col, std::string text) {
    const int tableRow = listRow + 1;
    if (tableRow < 1 || tableRow >= m_table.RowCount() || col < 0 || col >= m_table.ColCount()) {
        return GridUpdate::kNone;
    }
    m_table.SetCell(tableRow, col, std::move(text));
    GridUpdate growth = AfterCellChange(listRow, col);
    return growth == GridUpdate::kNone ? GridUpdate::kCell : growth;
}

MenuFlags GridModel::ContextMenuFlags(MenuClick click) const {
    const bool onRow = click == MenuClick::kRow;
    const int rows = m_table.RowCount();
    const int cols = m_table.ColCount();
    MenuFlags flags;
    flags.fill(true);
    flags[kMenuCopyRow] = onRow;
    flags[kMenuCopyCell] = onRow;
    flags[kMenuRenameColumns] = !onRow;
    flags[kMenuDeleteRow] = onRow && rows > 3 && ClampedRow() + 1 != rows - 1;
    flags[kMenuDeleteColumn] = onRow && cols > 2 && ClampedCol() != cols - 1;
    flags[kMenuPaste] = onRow && m_clipKind != ClipKind::kNothing;
    return flags;
}

void GridModel::OnCopyRow() {
    ClampCurrent();
    if (!HasCurrentCell()) {
        return;
    }
    m_clipRow = m_table.Row(m_currentRow + 1);
    m_clipKind = ClipKind::kRow;
}

void GridModel::OnCopyColumn() {
    ClampCurrent();
    if (m_table.ColCount() == 0) {
        return;
    }
    m_clipColumn.clear();
    m_clipColumn.reserve(m_table.RowCount());
    for (int r = 0; r < m_table.RowCount(); ++r) {
        m_clipColumn.push_back(m_table.Cell(r, m_currentColumn));
    }
    m_clipKind = ClipKind::kColumn;
}

void GridModel::OnCopyCell() {
    ClampCurrent();
    if (!HasCurrentCell()) {
        return;
    }
    const std::string& text = m_table.Cell(m_currentRow + 1, m_currentColumn);
    if (!text.empty()) {
        m_clipCell = text;
        m_clipKind = ClipKind::kCell;
    }
}

GridUpdate GridModel::OnDeleteRow() {
    ClampCurrent();
    // The title row, the last data row and the trailing row stay.
    const int tableRow = m_currentRow + 1;
    if (m_table.RowCount() <= 3 || tableRow == m_table.RowCount() - 1) {
        return GridUpdate::kNone;
    }
    m_table.RemoveRow(tableRow);
    return GridUpdate::kRebuild;
}

GridUpdate GridModel::OnDeleteColumn() {
    ClampCurrent();
    if (m_table.ColCount() <= 2) {
        return GridUpdate::kNone;
    }
    m_table.RemoveColumn(m_currentColumn);
    return GridUpdate::kRebuild;
}

bool GridModel::Fits(int moreRows, int moreColumns) const {
    return CheckTableSize(m_table.RowCount() + moreRows, m_table.ColCount() + moreColumns).ok();
}

GridUpdate GridModel::OnInsertRow() {
    ClampCurrent();
    if (!Fits(1, 0)) {
        return GridUpdate::kNone;
    }
    m_table.InsertEmptyRow(std::min(m_currentRow + 1, m_table.RowCount()));
    return GridUpdate::kRebuild;
}

GridUpdate GridModel::OnInsertColumn() {
    ClampCurrent();
    if (!Fits(0, 1)) {
        return GridUpdate::kNone;
    }
    m_table.InsertEmptyColumn(std::min(m_currentColumn, m_table.ColCount()));
    AfterCellChange(m_table.RowCount(), m_table.ColCount());
    return GridUpdate::kRebuild;
}

GridUpdate GridModel::OnCutRow() {
    OnCopyRow();
    return OnDeleteRow();
}

GridUpdate GridModel::OnCutColumn() {
    OnCopyColumn();
    return OnDeleteColumn();
}

GridUpdate GridModel::OnPaste() {
    ClampCurrent();
    if (!HasCurrentCell()) {
        return GridUpdate::kNone;
    }
    const int tableRow = m_currentRow + 1;
    switch (m_clipKind) {
        case ClipKind::kRow: {
            // Columns gained since the copy keep their cells.
            const int reach = std::min<int>(m_table.ColCount(), m_clipRow.size());
            for (int c = 0; c < reach; ++c) {
                m_table.SetCell(tableRow, c, m_clipRow[c]);
            }
            break;
        }
        case ClipKind::kColumn: {
            const int reach = std::min<int>(m_table.RowCount(), m_clipColumn.size());
            for (int r = 0; r < reach; ++r) {
                m_table.SetCell(r, m_currentColumn, m_clipColumn[r]);
            }
            break;
        }
        case ClipKind::kCell:
            m_table.SetCell(tableRow, m_currentColumn, m_clipCell);
            break;
        case ClipKind::kNothing:
            break;
    }
    AfterCellChange(m_currentRow, m_currentColumn);
    return GridUpdate::kRebuild;
}

GridUpdate GridModel::OnPasteAndMoveDown() {
    GridUpdate update = OnPaste();
    m_currentRow = std::min(m_currentRow + 1, std::max(0, LastRow()));
    return update;
}

GridUpdate GridModel::OnUndo() {
    if (!m_undo) {
        return GridUpdate::kNone;
    }
    m_font = m_undo->font;
    m_table = m_undo->table;
    ClampCurrent();
    AfterCellChange(m_currentRow, m_currentColumn);
    return GridUpdate::kRebuild;
}

}  // namespace trovane
