// Tables for tests: written in readable Japanese (UTF-8, stored as CP932), or numbered so that
// every cell tells where it is.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/table/grid_table.h"
#include "core/table/table_font.h"
#include "support/sjis.h"

namespace trovane::testing {

// Rows of UTF-8 cells.
using TextRows = std::vector<std::vector<std::string>>;

// The rows as given, every cell stored as CP932.
inline std::vector<GridRow> SjisRows(const TextRows& rows) {
    std::vector<GridRow> result;
    result.reserve(rows.size());
    for (const auto& row : rows) {
        GridRow cells;
        cells.reserve(row.size());
        for (const std::string& cell : row) {
            cells.push_back(Sjis(cell));
        }
        result.push_back(std::move(cells));
    }
    return result;
}

// A table of these rows, as loading them gives it: the size from their count and the first row.
inline GridTable TableOf(const std::vector<GridRow>& rows) {
    GridTable table;
    table.CopyTableFrom(rows);
    return table;
}

// A table of value / placeholder pairs: a title row, the data rows as given (UTF-8, stored as
// CP932) and the trailing empty row. The titles are "title" unless given; with no data rows the
// table has 2 columns.
inline std::vector<GridRow> PairTableRows(const TextRows& dataRows,
                                          const std::vector<std::string>& titles = {}) {
    const std::size_t cols = !titles.empty()    ? titles.size()
                             : dataRows.empty() ? 2
                                                : dataRows[0].size();
    std::vector<GridRow> rows = SjisRows(dataRows);
    rows.insert(rows.begin(), titles.empty() ? GridRow(cols, "title") : SjisRows({titles})[0]);
    rows.emplace_back(cols, "");
    return rows;
}

inline GridTable PairTable(const TextRows& dataRows, const std::vector<std::string>& titles = {}) {
    return TableOf(PairTableRows(dataRows, titles));
}

// rows x cols cells, cell (r, c) holding prefix + "<r>" + separator + "<c>", the title row and
// the last row too.
inline GridTable NumberedTable(int rows, int cols, const std::string& prefix = "",
                               const std::string& separator = ",") {
    GridTable table;
    table.SetTableSize(rows, cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            table.SetCell(r, c,
                          std::string(prefix)
                              .append(std::to_string(r))
                              .append(separator)
                              .append(std::to_string(c)));
        }
    }
    return table;
}

// The text of the cell at (row, col).
using CellText = std::function<std::string(int row, int col)>;

inline std::string NumberedTitle(int, int col) {
    return std::string("title").append(std::to_string(col));
}

// rows rows in the grid's shape: the titles in row 0, data rows, and the trailing empty row.
inline std::vector<GridRow> GridRows(int rows, int cols, const CellText& data,
                                     const CellText& title = NumberedTitle) {
    std::vector<GridRow> table(rows, GridRow(cols));
    for (int c = 0; rows > 0 && c < cols; ++c) {
        table[0][c] = title(0, c);
    }
    for (int r = 1; r + 1 < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            table[r][c] = data(r, c);
        }
    }
    return table;
}

// GridRows with titles "title<c>" and data cells "r<r>c<c>".
inline std::vector<GridRow> NumberedRows(int rows, int cols) {
    return GridRows(rows, cols, [](int r, int c) {
        return std::string("r").append(std::to_string(r)).append("c").append(std::to_string(c));
    });
}

// A document's numbered table whose cells also tell the tables apart: "表" + tag + "<row>,<col>".
inline GridTable TaggedTable(int rows, int cols, const std::string& tag) {
    return NumberedTable(rows, cols, Sjis("表") + tag);
}

// The default font under another face name (UTF-8, stored as CP932).
inline TableFont FontNamed(const char* face) {
    TableFont font;
    font.SetFaceName(Sjis(face));
    return font;
}

}  // namespace trovane::testing
