/*
 * Carries out the editing commands of a grid whose table has a title row on top and a spare
 * trailing row at the bottom. Callers count list rows from 0 below the title, so list row r is
 * table row r + 1. Commands first bring the current cell back into range, then change the table
 * and return how much of the view must be refreshed. The copy commands fill one of several
 * clipboard buffers and set m_clipKind, which the paste commands read. Text put into the last row
 * or column goes through AfterCellChange, which adds a fresh empty one while the size limits allow
 * it.
 */
#include "core/table/grid_model.h"

#include "core/table/table_limits.h"

#include <algorithm>
#include <cstdint>

#include "core/text/cp932.h"
#include "core/text/cp932_conversion.h"
#include "texts.h"

namespace trovane {

namespace {

// Cells hold CP932 text, so the UTF-8 constant is converted, once, on the first call. The text
// must be representable in CP932, because the conversion result is used without a check.
const std::string& PlaceholderTitle() {
    static const std::string title = cp932::FromUtf8(texts::kPlaceholderTitle).value();
    return title;
}

// Removing or inserting one row moves every row pointer after it; past this many rows at once,
// building the table again from its rows costs less.
constexpr std::size_t kRowsMovedOneByOne = 256;

// One character as a code (the byte, or lead * 256 + trail), Latin letters folded to lower case:
// ASCII, and the full-width Ａ-Ｚ (0x8260-0x8279) to ａ-ｚ (0x8281-0x829A).
unsigned FoldedChar(std::string_view text, std::size_t pos, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (length == 1) {
        const unsigned c = byte(pos);
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    }
    // Any length other than 1 is taken as a double-byte character, so the byte at pos + 1 must
    // exist.
    const unsigned code = byte(pos) << 8 | byte(pos + 1);
    return code >= 0x8260 && code <= 0x8279 ? code + 0x21 : code;
}

// Whether needle occurs in text starting at a character of text, compared character by
// character, so that a match never starts or ends inside a double-byte character.
bool Contains(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size()) {
        return false;
    }
    // Advancing by whole characters keeps a trail byte from being taken for a letter: trail bytes
    // can have the same values as ASCII letters.
    for (std::size_t start = 0; start + needle.size() <= text.size();
         start += cp932::CharLength(text, start)) {
        std::size_t t = start;
        std::size_t n = 0;
        while (n < needle.size() && t < text.size()) {
            const std::size_t textLength = cp932::CharLength(text, t);
            const std::size_t needleLength = cp932::CharLength(needle, n);
            if (textLength != needleLength ||
                FoldedChar(text, t, textLength) != FoldedChar(needle, n, needleLength)) {
                break;
            }
            t += textLength;
            n += needleLength;
        }
        if (n == needle.size()) {
            return true;
        }
    }
    return false;
}

}  // namespace

GridModel::GridModel() {
    // The smallest working table: the title row and the trailing row, with one pair of columns.
    m_table.SetTableSize(2, 2);
}

int GridModel::ClampedRow() const {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. A
    // table without list rows therefore still gives 0, and callers that read a cell must ask
    // HasCurrentCell first.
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

// Call this after the text is stored, since it grows the table only when the last row or column
// already has text. Both can grow in one call, and a refusal by Fits just leaves the table as it
// is.
GridUpdate GridModel::AfterCellChange(int listRow, int col) {
    bool grew = false;
    const int tableRow = listRow + 1;
    if (tableRow == m_table.RowCount() - 1 && tableRow >= 0 && m_table.RowHasText(tableRow) &&
        Fits(1, 0)) {
        m_table.AppendEmptyRow();
        grew = true;
    }
    if (col == m_table.ColCount() - 1 && col >= 0 && m_table.ColumnHasText(col) && Fits(0, 1)) {
        m_table.AppendEmptyColumn();
        // An odd count after growth means the column just filled is the second of a pair, and it
        // gets the placeholder title. With 2 columns, text in column 1 makes 3 and titles column
        // 1; text in column 2 then makes 4 and sets no title.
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
    // Only font and table are compared, so moving the current cell or copying does not count as a
    // change.
    return m_baseline.font != m_font || m_baseline.table != m_table;
}

GridUpdate GridModel::CommitEdit(int listRow, int col, std::string text) {
    const int tableRow = listRow + 1;
    if (tableRow < 1 || tableRow >= m_table.RowCount() || col < 0 || col >= m_table.ColCount()) {
        return GridUpdate::kNone;
    }
    m_table.SetCell(tableRow, col, std::move(text));
    GridUpdate growth = AfterCellChange(listRow, col);
    // Without growth one cell needs redrawing; with growth the larger update must win, or the new
    // row or column would not show.
    return growth == GridUpdate::kNone ? GridUpdate::kCell : growth;
}

MenuFlags GridModel::ContextMenuFlags(MenuClick click) const {
    const bool onRow = click == MenuClick::kRow;
    const int rows = m_table.RowCount();
    const int cols = m_table.ColCount();
    MenuFlags flags;
    // Items not named below stay enabled for both kinds of click, separators included.
    flags.fill(true);
    flags[kMenuCopyRow] = onRow;
    flags[kMenuCopyCell] = onRow;
    flags[kMenuRenameColumns] = !onRow;
    // With 4 table rows (title, two data rows, trailing), list rows 0 and 1 can be deleted but
    // list row 2, the trailing one, cannot. With 3 rows the only data row is kept too.
    flags[kMenuDeleteRow] = onRow && rows > 3 && ClampedRow() + 1 != rows - 1;
    flags[kMenuDeleteColumn] = onRow && cols > 2 && ClampedCol() != cols - 1;
    flags[kMenuPaste] = onRow && m_clipKind != ClipKind::kNothing;
    flags[kMenuFillDown] = onRow && CanFillDown();
    flags[kMenuTitlePlaceholders] = CanSetTitlePlaceholders();
    return flags;
}

void GridModel::OnCopyRow() {
    ClampCurrent();
    if (!HasCurrentCell()) {
        return;
    }
    // A filled m_clipRow marks a single-row copy. m_clipRows may still hold an older selection,
    // which ClipboardRowCount then ignores.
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
    // Starts at row 0, so the title is copied with the column and OnPaste replaces the target's
    // title as well.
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
    // Copying an empty cell leaves the previous clipboard content in place.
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
    // m_currentRow keeps its number and so now means the row that moved up. It stays in range
    // because the trailing row is never the one removed here.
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
    // The new row goes above the current one. The min matters for a table with no rows at all,
    // where m_currentRow + 1 would be past the end.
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
    // The copy must come first, while the row still exists. If OnDeleteRow refuses, the row stays
    // on the clipboard and the cut has acted as a copy.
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
    // Moving after the paste lets the step reach a row the paste has just added: with 3 table
    // rows, pasting text into list row 1 appends a row and the current row becomes 2.
    m_currentRow = std::min(m_currentRow + 1, std::max(0, LastRow()));
    return update;
}

// Drops numbers outside the table, sorts the rest and removes duplicates: {4, 1, 1, 9} in a table
// of 6 rows gives {1, 4}. DeleteRows and FillDown rely on that order.
std::vector<int> GridModel::ListRowsIn(const std::vector<int>& listRows) const {
    std::vector<int> rows;
    rows.reserve(listRows.size());
    for (int row : listRows) {
        if (row >= 0 && row + 1 < m_table.RowCount()) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<int> GridModel::DeletableRows(const std::vector<int>& listRows) const {
    std::vector<int> rows = ListRowsIn(listRows);
    // The trailing row stays, and with it at least one data row before it.
    const int trailing = LastRow();
    std::erase(rows, trailing);
    // The trailing row's number equals the count of data rows before it. With trailing at 2,
    // selecting 0 and 1 covers both data rows, so the whole request is refused, not cut down.
    if (static_cast<int>(rows.size()) >= trailing) {
        rows.clear();
    }
    return rows;
}

bool GridModel::CanDeleteRows(const std::vector<int>& listRows) const {
    return !DeletableRows(listRows).empty();
}

GridUpdate GridModel::DeleteRows(const std::vector<int>& listRows) {
    const std::vector<int> rows = DeletableRows(listRows);
    if (rows.empty()) {
        return GridUpdate::kNone;
    }
    if (rows.size() <= kRowsMovedOneByOne) {
        // Going from the bottom up keeps the numbers of the rows still to be removed valid.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            m_table.RemoveRow(*row + 1);
        }
    } else {
        std::vector<GridRow> kept;
        kept.reserve(m_table.RowCount() - rows.size());
        // Walks the sorted list beside the table, so one pass is enough. The title row is always
        // kept, since a list row plus 1 is never 0.
        auto removed = rows.begin();
        for (int r = 0; r < m_table.RowCount(); ++r) {
            if (removed != rows.end() && *removed + 1 == r) {
                ++removed;
            } else {
                kept.push_back(m_table.Row(r));
            }
        }
        m_table = GridTable::FromRows(m_table.ColCount(), std::move(kept));
    }
    // The first removed number now belongs to the row that followed the removed ones.
    m_currentRow = rows.front();
    ClampCurrent();
    return GridUpdate::kRebuild;
}

void GridModel::CopyRows(const std::vector<int>& listRows) {
    const std::vector<int> rows = ListRowsIn(listRows);
    // A single row is stored as OnCopyRow does, so it is pasted over cells by OnPaste; several
    // rows are inserted by PasteRows.
    if (rows.size() == 1) {
        m_clipRow = m_table.Row(rows.front() + 1);
        m_clipKind = ClipKind::kRow;
        return;
    }
    if (rows.empty()) {
        return;
    }
    m_clipRows.clear();
    m_clipRows.reserve(rows.size());
    for (int row : rows) {
        m_clipRows.push_back(m_table.Row(row + 1));
    }
    // Clearing m_clipRow is what makes ClipboardRowCount report the several rows; a leftover row
    // here would make it return 0.
    m_clipRow.clear();
    m_clipKind = ClipKind::kRow;
}

GridUpdate GridModel::CutRows(const std::vector<int>& listRows) {
    // Copying comes first because deletion shifts the row numbers. A selected trailing row is
    // copied but not deleted.
    CopyRows(listRows);
    return DeleteRows(listRows);
}

int GridModel::ClipboardRowCount() const {
    return m_clipKind == ClipKind::kRow && m_clipRow.empty() ? static_cast<int>(m_clipRows.size())
                                                             : 0;
}

Result<void> GridModel::CheckPasteRows() const {
    // The sum is made in 64 bits so that it cannot overflow before the limit is checked.
    return CheckTableSize(static_cast<std::int64_t>(m_table.RowCount()) + ClipboardRowCount(),
                          m_table.ColCount());
}

GridUpdate GridModel::PasteRows() {
    ClampCurrent();
    const int count = ClipboardRowCount();
    if (count == 0 || !HasCurrentCell() || !CheckPasteRows().ok()) {
        return GridUpdate::kNone;
    }
    const int cols = m_table.ColCount();
    const auto fitted = [cols](GridRow row) {
        // FromRows gets rows of the table's width: rows copied from a wider table lose their extra
        // cells, narrower ones gain empty cells. The branch above reaches the same result through
        // the min with cols.
        row.resize(cols);
        return row;
    };
    const int at = m_currentRow + 1;
    if (m_clipRows.size() <= kRowsMovedOneByOne) {
        for (int i = 0; i < count; ++i) {
            // Adding i keeps the copied order: with at = 2, three rows land in table rows 2, 3 and
            // 4.
            m_table.InsertEmptyRow(at + i);
            const GridRow& row = m_clipRows[i];
            for (int c = 0; c < std::min<int>(cols, row.size()); ++c) {
                m_table.SetCell(at + i, c, row[c]);
            }
        }
    } else {
        std::vector<GridRow> rows;
        rows.reserve(m_table.RowCount() + m_clipRows.size());
        for (int r = 0; r < m_table.RowCount(); ++r) {
            if (r == at) {
                for (const GridRow& row : m_clipRows) {
                    rows.push_back(fitted(row));
                }
            }
            rows.push_back(m_table.Row(r));
        }
        m_table = GridTable::FromRows(cols, std::move(rows));
    }
    // Rows go in above the trailing row at the latest, so only the last column may need to grow.
    AfterCellChange(m_currentRow, LastCol());
    return GridUpdate::kRebuild;
}

GridUpdate GridModel::PasteRowsAndMoveDown() {
    const int pasted = ClipboardRowCount();
    const GridUpdate update = PasteRows();
    if (update != GridUpdate::kNone) {
        // Lands on the row that was current before, now below the pasted block: 3 rows pasted at
        // list row 1 take 1 to 3, and 4 becomes current. A repeated paste so continues downwards.
        m_currentRow = std::min(m_currentRow + pasted, std::max(0, LastRow()));
    }
    return update;
}

bool GridModel::CanFillDown() const {
    // Needs the title, one data row and the trailing row, and column 1, the first that holds
    // placeholders.
    return m_table.RowCount() >= 3 && m_table.ColCount() >= 2;
}

int GridModel::FillDownRowCount(const std::vector<int>& listRows) const {
    return static_cast<int>(ListRowsIn(listRows).size());
}

Result<void> GridModel::CheckFillDown(const std::vector<int>& listRows) const {
    return CheckTableSize(
        static_cast<std::int64_t>(m_table.RowCount()) + FillDownRowCount(listRows),
        m_table.ColCount());
}

GridUpdate GridModel::OnFillDown() {
    return FillDown({ClampedRow()});
}

GridUpdate GridModel::FillDown(const std::vector<int>& listRows) {
    std::vector<int> rows = ListRowsIn(listRows);
    if (rows.empty() || !CanFillDown() || !CheckFillDown(rows).ok()) {
        return GridUpdate::kNone;
    }
    const int cols = m_table.ColCount();
    const auto placeholdersOf = [this, cols](int tableRow) {
        GridRow row(cols);
        // Odd columns hold the placeholders; the even ones stay empty in the copy. With 5 columns,
        // 1 and 3 are copied.
        for (int c = 1; c < cols; c += 2) {
            row[c] = m_table.Cell(tableRow, c);
        }
        return row;
    };
    // The trailing row takes the last data row's placeholders, which a copy of that row (when it
    // is selected too) repeats just above it.
    std::optional<GridRow> trailingFill;
    if (rows.back() == LastRow()) {
        // Read before InsertRows, which can change which row is the last data row.
        trailingFill = placeholdersOf(m_table.RowCount() - 2);
        rows.pop_back();
    }
    std::vector<int> before;
    std::vector<GridRow> added;
    before.reserve(rows.size());
    added.reserve(rows.size());
    for (int row : rows) {
        // List row r is table row r + 1, so its copy goes in before r + 2. These positions use the
        // numbering from before any insertion.
        before.push_back(row + 2);
        added.push_back(placeholdersOf(row + 1));
    }
    m_table.InsertRows(before, std::move(added));
    bool changed = !rows.empty();
    if (trailingFill) {
        const int last = m_table.RowCount() - 1;
        for (int c = 1; c < cols; c += 2) {
            // Writing only differing cells lets a fill that changes nothing return kNone.
            if (m_table.Cell(last, c) != (*trailingFill)[c]) {
                m_table.SetCell(last, c, std::move((*trailingFill)[c]));
                changed = true;
            }
        }
    }
    if (!changed) {
        return GridUpdate::kNone;
    }
    // A copy sits one list row below its source. LastRow is read before the append below, so it
    // means the trailing row just filled and not the new empty one.
    m_currentRow = rows.empty() ? LastRow() : rows.front() + 1;
    m_currentColumn = 0;
    // The new rows fit (checked above). Only a row grows: a new last column would retitle the
    // one before it, whose title the placeholders are named after.
    if (m_table.RowHasText(m_table.RowCount() - 1)) {
        m_table.AppendEmptyRow();
    }
    return GridUpdate::kRebuildAndReselect;
}

TitlePlaceholders GridModel::PlanTitlePlaceholders(const MarksFinder& marksOf) const {
    // The qualifier is needed: the plain name would find this member function and not the free
    // one. Nothing is written until SetTitlePlaceholders gets the plan.
    return trovane::PlanTitlePlaceholders(m_table, ClampedCol(), marksOf);
}

GridUpdate GridModel::SetTitlePlaceholders(const TitlePlaceholders& plan) {
    return WriteTitlePlaceholders(m_table, plan) ? GridUpdate::kRebuild : GridUpdate::kNone;
}

bool GridModel::CanSetTitlePlaceholders() const {
    // Rounds the column down to the start of its pair and asks whether the second column exists.
    // With 5 columns, column 3 gives 3 and passes, while column 4 gives 5 and fails.
    return m_table.RowCount() >= 3 && ClampedCol() / 2 * 2 + 1 < m_table.ColCount();
}

std::optional<GridPosition> GridModel::Find(std::string_view needle, bool forward) const {
    // The title row is left out of the search.
    const std::int64_t rows = m_table.RowCount() - 1;
    const std::int64_t cols = m_table.ColCount();
    if (needle.empty() || rows <= 0 || cols <= 0) {
        return std::nullopt;
    }
    const std::int64_t count = rows * cols;
    const std::int64_t start = static_cast<std::int64_t>(ClampedRow()) * cols + ClampedCol();
    // Cells are numbered row by row. Starting at step 1 skips the current cell until the last
    // step, so it is found only when no other cell matches.
    for (std::int64_t step = 1; step <= count; ++step) {
        const std::int64_t index =
            ((forward ? start + step : start - step) % count + count) % count;
        const int row = static_cast<int>(index / cols);
        const int col = static_cast<int>(index % cols);
        if (Contains(m_table.Cell(row + 1, col), needle)) {
            return GridPosition{row, col};
        }
    }
    return std::nullopt;
}

}  // namespace trovane
