// The table behind the grid together with everything its commands use: the current cell, the
// grid's own clipboard, the font record and the baseline of the modified test (the undo history is
// the document's). The grid widget turns events into these calls and redraws as each one says.
//
// Positions: a list row is table row - 1 (row 0 holds the titles, shown as the headers).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "core/table/context_menu.h"
#include "core/table/grid_snapshot.h"
#include "core/table/grid_table.h"
#include "core/table/grid_update.h"
#include "core/table/table_font.h"
#include "core/table/title_placeholders.h"

namespace trovane {

enum class ClipKind { kNothing = 0, kRow = 1, kColumn = 2, kCell = 3 };

// A cell of the list: list row and column.
struct GridPosition {
    int listRow = 0;
    int col = 0;
    friend bool operator==(const GridPosition&, const GridPosition&) = default;
};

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

    // After a change of the cell at (listRow, col): appends a row when that cell lies in the
    // trailing row and the row holds text, and a column when it lies in the last column and the
    // column holds text (an odd new column count retitles the former last column "[置換]"). A
    // position outside the table changes nothing.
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

    // The commands on several rows at once, for a selection of list rows (in any order; rows
    // outside the list and repeated rows count once or not at all). The current cell stays where
    // it is unless said otherwise.
    //
    // Whether DeleteRows would remove any row.
    bool CanDeleteRows(const std::vector<int>& listRows) const;
    // Removes the rows, but never the trailing row, and nothing when no data row would be left
    // (as for a single row). The current row moves to the place of the first one removed.
    GridUpdate DeleteRows(const std::vector<int>& listRows);
    // Two or more rows go into the grid's clipboard in table order, for PasteRows; one row is
    // copied as OnCopyRow copies it.
    void CopyRows(const std::vector<int>& listRows);
    GridUpdate CutRows(const std::vector<int>& listRows);
    // How many rows the clipboard holds for PasteRows: 0 unless the last copy took several.
    int ClipboardRowCount() const;
    // Whether the clipboard's rows fit into the table as new rows; else an error that gives the
    // size they would make and the limits.
    Result<void> CheckPasteRows() const;
    // Inserts the clipboard's rows above the current row, each cut or padded to the table's
    // columns; the first of them becomes current (AndMoveDown: the row that was current, now
    // below them). Nothing when they do not fit.
    GridUpdate PasteRows();
    GridUpdate PasteRowsAndMoveDown();

    // Fill down, so that the user types only the values: every row of the selection (in any
    // order, as above) gets a new row below it that holds copies of its placeholder cells (the
    // odd columns) and empty value cells. The trailing row gets none below it but takes the
    // placeholders of the row above it, and an empty row grows after it as typing there makes
    // one (no column grows: that would retitle the last one).
    // The first new row becomes current, at its first value cell. Nothing without a data row, or
    // without a placeholder column, or when the new rows would pass the table's limits.
    GridUpdate OnFillDown();
    GridUpdate FillDown(const std::vector<int>& listRows);
    bool CanFillDown() const;
    // How many rows FillDown adds (the trailing row's growth counts), and whether they fit into
    // the table; else an error that gives the size they would make and the limits.
    int FillDownRowCount(const std::vector<int>& listRows) const;
    Result<void> CheckFillDown(const std::vector<int>& listRows) const;

    // The placeholders of the current column's pair, made from its titles (title_placeholders.h);
    // the current cell stays.
    TitlePlaceholders PlanTitlePlaceholders(const MarksFinder& marksOf) const;
    GridUpdate SetTitlePlaceholders(const TitlePlaceholders& plan);
    // Whether the current column has a placeholder column in its pair and the table a data row.
    bool CanSetTitlePlaceholders() const;

    // The next cell after the current one (the previous one for !forward), row by row and round
    // to the start, whose text holds needle; the current cell itself comes last. Title cells are
    // not searched. Latin letters match in either case, in half and full width alike.
    std::optional<GridPosition> Find(std::string_view needle, bool forward) const;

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

    int m_currentRow = 0;
    int m_currentColumn = 0;

    // The list rows of a selection, sorted, once each, inside the list.
    std::vector<int> ListRowsIn(const std::vector<int>& listRows) const;
    // The rows of a selection that DeleteRows removes.
    std::vector<int> DeletableRows(const std::vector<int>& listRows) const;

    ClipKind m_clipKind = ClipKind::kNothing;
    GridRow m_clipRow;
    // Several copied rows. OnCopyRow always fills m_clipRow, so these are the clipboard's only
    // while m_clipRow is empty.
    std::vector<GridRow> m_clipRows;
    GridRow m_clipColumn;
    std::string m_clipCell;
};

}  // namespace trovane
