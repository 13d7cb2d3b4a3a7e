#include "ui/table/column_widths.h"

#include <algorithm>
#include <cmath>

namespace trovane {

namespace {

// How far ahead a row that kept its object is looked for: row insertions and deletions move the
// rows after them by one place.
constexpr std::size_t kLookahead = 4;

}  // namespace

void ColumnWidths::Clear() {
    m_measured = GridTable();
    m_rows.clear();
    m_widest.clear();
}

std::vector<float> ColumnWidths::MeasureRow(const GridRow& row) {
    std::vector<float> widths(row.size());
    for (std::size_t c = 0; c < row.size(); ++c) {
        widths[c] = row[c].empty() ? 0.0f : static_cast<float>(m_chars.Width(row[c]));
    }
    return widths;
}

void ColumnWidths::Measure(const GridTable& table) {
    std::vector<MeasuredRow> rows;
    rows.reserve(table.RowCount());
    std::size_t next = 0;
    for (int r = 0; r < table.RowCount(); ++r) {
        const GridRow* row = &table.Row(r);
        std::size_t found = next;
        const std::size_t end = std::min(m_rows.size(), next + kLookahead);
        while (found < end && m_rows[found].row != row) {
            ++found;
        }
        if (found < end) {
            rows.push_back(std::move(m_rows[found]));
            next = found + 1;
        } else {
            rows.push_back({row, MeasureRow(*row)});
        }
    }
    m_rows = std::move(rows);
    m_measured = table;

    m_widest.assign(table.ColCount(), 0.0f);
    for (const MeasuredRow& row : m_rows) {
        const std::size_t n = std::min(row.widths.size(), m_widest.size());
        for (std::size_t c = 0; c < n; ++c) {
            m_widest[c] = std::max(m_widest[c], row.widths[c]);
        }
    }
}

void ColumnWidths::CellChanged(const GridTable& table, int row, int col) {
    if (table.RowCount() != static_cast<int>(m_rows.size()) || table.ColCount() != ColumnCount() ||
        row < 0 || row >= table.RowCount() || col < 0 || col >= table.ColCount()) {
        Measure(table);
        return;
    }
    // The widths no longer belong to the measured object (an undo could bring that object back),
    // so the next Measure measures this row again whole.
    m_rows[row].row = nullptr;
    float& slot = m_rows[row].widths[col];
    const float before = slot;
    const std::string& text = table.Cell(row, col);
    slot = text.empty() ? 0.0f : static_cast<float>(m_chars.Width(text));
    if (slot >= m_widest[col]) {
        m_widest[col] = slot;
    } else if (before >= m_widest[col]) {
        m_widest[col] = WidestOf(col);
    }
}

float ColumnWidths::WidestOf(int col) const {
    float widest = 0;
    for (const MeasuredRow& row : m_rows) {
        widest = std::max(widest, row.widths[col]);
    }
    return widest;
}

int ColumnWidths::ColumnWidth(int col) const {
    return static_cast<int>(std::ceil(m_widest[col])) + kColumnPadding;
}

}  // namespace trovane
