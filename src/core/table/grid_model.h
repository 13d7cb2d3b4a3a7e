// The table behind the grid together with everything its commands use: the current cell, the
// grid's own clipboard, the font record, the undo checkpoint and the baseline of the modified
// test. The grid widget turns events into these calls and redraws as each one says.
//
// Positions: a list row is table row - 1 (row 0 holds the titles, shown as the headers).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/table/context_menu.h"
#include "core/table/grid_snapshot.h"
#include "core/table/grid_table.h"
#include "core/table/grid_update.h"
#include "core/table/table_font.h"

namespace trovane {

enum class ClipKind { kNothing = 0, kRow = 1, kColumn = 2, kCell = 3 };

class GridModel {
  public:
    // A new grid holds 2 rows of 2 empty cells.
    GridModel();

    const GridTable& Table() const { return m_table; }
    // For loaders (document, CSV) that write the table as a whole; commands clamp the current
    // cell to whatever size they leave.
    GridTable& Table() { return m_table; }

    const TableFont& Font() const { return m_font; }
    void SetFont(const TableFont& font) { m_font = font; }

    int CurRow() const { return m_currentRow; }
    int CurCol() const { return m_currentColumn; }
    void SetCurrentCell(int listRow, int col);
    int LastRow() const { return m_table.RowCount() - 2; }
    int LastCol() const { return m_table.ColCount() - 1; }

    ClipKind ClipboardKind() const { return m_clipKind; }

    // The context menu's enable flags for a right-click of the given kind, taken after the click
    // has made its column current.
    MenuFlags ContextMenuFlags(MenuClick click) const;

    void SetTableSize(int nRows, int nCols) { m_table.SetTableSize(nRows, nCols); }
    bool CopyTableFrom(const std::vector<GridRow>& src) { return m_table.CopyTableFrom(src); }

    // After a change of the cell at (listRow, col): takes the undo checkpoint, then appends a row
    // when that cell lies in the trailing row and the row holds text, and a column when it lies
    // in the last column and the column holds text (an odd new column count retitles the former
    // last column "[置換]"). A position outside the table only takes the checkpoint.
    GridUpdate AfterCellChange(int listRow, int col);

    // The state that counts as unchanged from now on.
    void TakeBaseline();
    bool IsTableModified() const;

    // The in-place editor's commit: the text goes into table row listRow + 1, then
    // AfterCellChange. A position outside the table changes nothing.
    GridUpdate CommitEdit(int listRow, int col, std::string text);

    void OnCopyRow();
    void OnCopyColumn();
    void OnCopyCell();
    GridUpdate OnDeleteRow();
    GridUpdate OnDeleteColumn();
    GridUpdate OnInsertRow();
    GridUpdate OnInsertColumn();
    GridUpdate OnCutRow();
    GridUpdate OnCutColumn();
    GridUpdate OnPaste();
    GridUpdate OnPasteAndMoveDown();
    GridUpdate OnUndo();

  private:
    // Whether the table stays within its limits (see table_limits.h) with that much more: beyond
    // them it grows no more, and the commands that would grow it do nothing.
    bool Fits(int moreRows, int moreColumns) const;
    // The current cell brought back into the table after a change of its size.
    int ClampedRow() const;
    int ClampedCol() const;
    void ClampCurrent();
    bool HasCurrentCell() const { return m_table.RowCount() >= 2 && m_table.ColCount() >= 1; }
    GridSnapshot Snapshot() const { return {m_font, m_table}; }

    GridTable m_table;
    TableFont m_font;
    GridSnapshot m_baseline;
    std::optional<GridSnapshot> m_undo;

    int m_currentRow = 0;
    int m_currentColumn = 0;

    ClipKind m_clipKind = ClipKind::kNothing;
    GridRow m_clipRow;
    GridRow m_clipColumn;
    std::string m_clipCell;
};

}  // namespace trovane
