// The replacement table: a rectangle of CP932 strings. Row 0 holds the column titles; columns come
// in value / placeholder pairs; the last row and the last column are normally empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace trovane {

using GridRow = std::vector<std::string>;

// Column 2k holds a value, column 2k + 1 the placeholder that the value replaces.
constexpr bool IsPlaceholderColumn(int col) {
    return col % 2 == 1;
}

// Every row holds exactly ColCount() cells. Rows are shared between copies of a table and copied
// only when one of the copies writes to them, so that snapshots of a large table cost little.
class GridTable {
  public:
    GridTable() = default;

    int ColCount() const { return m_columnCount; }
    int RowCount() const { return m_rowCount; }

    const GridRow& Row(int row) const { return *m_rows[row]; }
    const std::string& Cell(int row, int col) const { return (*m_rows[row])[col]; }
    void SetCell(int row, int col, std::string text);

    // Sets both counts; surplus rows and cells are dropped, new ones are empty, existing cells
    // within the new bounds keep their text. Negative counts throw std::invalid_argument.
    void SetTableSize(int nRows, int nCols);

    // Takes the size from src (its row count, and its first row's cell count) and copies every
    // cell; a row shorter than the first is read as far as it goes, the rest left empty. With no
    // source rows the table is kept and false is returned.
    bool CopyTableFrom(const std::vector<GridRow>& src);

    // Builds a table from rows that already hold exactly nCols cells each.
    static GridTable FromRows(int nCols, std::vector<GridRow> rows);

    // A deep copy of every row, as the document's mirror holds it.
    std::vector<GridRow> ToRows() const;

    // Appends a row that holds exactly ColCount() cells; throws std::invalid_argument otherwise.
    void AppendRow(GridRow cells);
    void InsertEmptyRow(int row);
    // Puts rows[i] in before table row before[i] (ascending; a position may repeat, RowCount()
    // is the end) in one pass, so that many rows cost no more than one and the rows already
    // there stay shared. Every row must hold exactly ColCount() cells; otherwise, or with
    // positions out of order or outside the table, it throws std::invalid_argument and changes
    // nothing.
    void InsertRows(const std::vector<int>& before, std::vector<GridRow> rows);
    void RemoveRow(int row);
    void AppendEmptyRow() { InsertEmptyRow(m_rowCount); }
    void InsertEmptyColumn(int col);
    void RemoveColumn(int col);
    void AppendEmptyColumn() { InsertEmptyColumn(m_columnCount); }

    bool RowHasText(int row) const;
    bool ColumnHasText(int col) const;

    // Same counts and byte-equal cells.
    friend bool operator==(const GridTable& a, const GridTable& b);

  private:
    GridRow& MutableRow(int row);

    int m_columnCount = 0;
    int m_rowCount = 0;
    std::vector<std::shared_ptr<GridRow>> m_rows;
};

}  // namespace trovane
