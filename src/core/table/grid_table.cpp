/*
 * Stores the table as a vector of shared row pointers, so copying a table copies pointers and its
 * rows stay common to both copies until one writes. Writes to a row already in the table go
 * through MutableRow, which first gives this table its own copy of a shared row. Inserting,
 * removing or merging whole rows moves only pointers and leaves the other rows shared, while a
 * change of the column count touches every row. Between calls the stored counts match the number
 * of pointers and the width of each row, which the readers rely on when they index.
 */
#include "core/table/grid_table.h"

#include <algorithm>
#include <stdexcept>

namespace trovane {

namespace {

std::shared_ptr<GridRow> EmptyRow(int nCols) {
    return std::make_shared<GridRow>(nCols);
}

}  // namespace

// A use count above 1 means that another table or snapshot holds the row too; writing without the
// clone would change that copy as well.
GridRow& GridTable::MutableRow(int row) {
    std::shared_ptr<GridRow>& slot = m_rows[row];
    if (slot.use_count() > 1) {
        slot = std::make_shared<GridRow>(*slot);
    }
    return *slot;
}

void GridTable::SetCell(int row, int col, std::string text) {
    MutableRow(row)[col] = std::move(text);
}

void GridTable::SetTableSize(int nRows, int nCols) {
    if (nRows < 0 || nCols < 0) {
        throw std::invalid_argument("GridTable::SetTableSize: negative size");
    }
    // Surplus rows go first, so that a shared row about to be dropped is not cloned just to be
    // resized: going from 3x2 to 2x4 widens only rows 0 and 1.
    if (nRows < m_rowCount) {
        m_rows.resize(nRows);
    }
    if (nCols != m_columnCount) {
        for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
            MutableRow(r).resize(nCols);
        }
    }
    m_rows.reserve(nRows);
    while (static_cast<int>(m_rows.size()) < nRows) {
        m_rows.push_back(EmptyRow(nCols));
    }
    if (nRows == 0) {
        m_rows.shrink_to_fit();
    }
    m_rowCount = nRows;
    m_columnCount = nCols;
}

bool GridTable::CopyTableFrom(const std::vector<GridRow>& src) {
    if (src.empty()) {
        return false;
    }
    const int nCols = static_cast<int>(src.front().size());
    std::vector<std::shared_ptr<GridRow>> rows;
    rows.reserve(src.size());
    // The first row sets the width: after a first row of 2 cells, a row of 3 loses its last cell
    // and a row of 1 gets an empty second one.
    for (const GridRow& source : src) {
        auto row = EmptyRow(nCols);
        std::copy_n(source.begin(), std::min<std::size_t>(source.size(), nCols), row->begin());
        rows.push_back(std::move(row));
    }
    m_rows = std::move(rows);
    m_rowCount = static_cast<int>(m_rows.size());
    m_columnCount = nCols;
    return true;
}

GridTable GridTable::FromRows(int nCols, std::vector<GridRow> rows) {
    GridTable table;
    table.m_columnCount = nCols;
    table.m_rows.reserve(rows.size());
    for (GridRow& row : rows) {
        table.AppendRow(std::move(row));
    }
    return table;
}

std::vector<GridRow> GridTable::ToRows() const {
    std::vector<GridRow> rows;
    rows.reserve(m_rows.size());
    for (const auto& row : m_rows) {
        rows.push_back(*row);
    }
    return rows;
}

void GridTable::AppendRow(GridRow cells) {
    if (static_cast<int>(cells.size()) != m_columnCount) {
        throw std::invalid_argument("GridTable::AppendRow: row of the wrong width");
    }
    m_rows.push_back(std::make_shared<GridRow>(std::move(cells)));
    ++m_rowCount;
}

void GridTable::InsertEmptyRow(int row) {
    m_rows.insert(m_rows.begin() + row, EmptyRow(m_columnCount));
    ++m_rowCount;
}

void GridTable::InsertRows(const std::vector<int>& before, std::vector<GridRow> rows) {
    if (before.size() != rows.size()) {
        throw std::invalid_argument("GridTable::InsertRows: a position for every row");
    }
    // Every row and position is checked before anything moves, so a throw here leaves the table as
    // it was.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<int>(rows[i].size()) != m_columnCount) {
            throw std::invalid_argument("GridTable::InsertRows: row of the wrong width");
        }
        if (before[i] < 0 || before[i] > m_rowCount || (i > 0 && before[i] < before[i - 1])) {
            throw std::invalid_argument("GridTable::InsertRows: positions out of order");
        }
    }
    std::vector<std::shared_ptr<GridRow>> merged;
    merged.reserve(m_rows.size() + rows.size());
    std::size_t next = 0;
    // The loop runs one past the last row so that position RowCount() appends. With 3 rows and
    // before = {1, 1, 3} the result is old 0, new 0, new 1, old 1, old 2, new 2.
    for (int r = 0; r <= m_rowCount; ++r) {
        while (next < rows.size() && before[next] == r) {
            merged.push_back(std::make_shared<GridRow>(std::move(rows[next++])));
        }
        if (r < m_rowCount) {
            merged.push_back(std::move(m_rows[r]));
        }
    }
    m_rows = std::move(merged);
    m_rowCount = static_cast<int>(m_rows.size());
}

void GridTable::RemoveRow(int row) {
    m_rows.erase(m_rows.begin() + row);
    --m_rowCount;
}

void GridTable::InsertEmptyColumn(int col) {
    for (int r = 0; r < m_rowCount; ++r) {
        GridRow& cells = MutableRow(r);
        cells.insert(cells.begin() + col, std::string());
    }
    ++m_columnCount;
}

void GridTable::RemoveColumn(int col) {
    for (int r = 0; r < m_rowCount; ++r) {
        GridRow& cells = MutableRow(r);
        cells.erase(cells.begin() + col);
    }
    --m_columnCount;
}

bool GridTable::RowHasText(int row) const {
    const GridRow& cells = Row(row);
    return std::any_of(cells.begin(), cells.end(), [](const std::string& s) { return !s.empty(); });
}

// Row 0 is searched too, so a title alone makes the column count as holding text.
bool GridTable::ColumnHasText(int col) const {
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [col](const auto& row) { return !(*row)[col].empty(); });
}

bool operator==(const GridTable& a, const GridTable& b) {
    if (a.m_columnCount != b.m_columnCount || a.m_rowCount != b.m_rowCount) {
        return false;
    }
    for (int r = 0; r < a.m_rowCount; ++r) {
        // Rows still shared are equal by pointer and skip the cell comparison, which keeps
        // comparing a table with its recent snapshot cheap.
        if (a.m_rows[r] != b.m_rows[r] && *a.m_rows[r] != *b.m_rows[r]) {
            return false;
        }
    }
    return true;
}

}  // namespace trovane
