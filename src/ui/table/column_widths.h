// The width each grid column needs: its widest shown text, title included, plus 20 pixels. Kept
// up to date without measuring every cell again after each change.
//
// The widths of each row are remembered together with the row object they were measured on, and
// a copy of the measured table keeps those rows alive. A table copies a shared row before writing
// to it, so a row of the current table that is still the same object as a measured one still
// holds the same texts, and only rows that are new objects are measured again.
#pragma once

#include <vector>

#include "core/table/grid_table.h"
#include "ui/table/char_width_cache.h"

namespace trovane {

inline constexpr int kColumnPadding = 20;

class ColumnWidths {
  public:
    explicit ColumnWidths(CharWidthCache& chars) : m_chars(chars) {}

    // After a font change: every row is measured again at the next Measure.
    void Clear();

    // Brings the widths up to date with the whole table.
    void Measure(const GridTable& table);

    // One cell of table row `row` has changed; only that cell is measured. A table whose shape
    // differs from the measured one is measured as a whole.
    void CellChanged(const GridTable& table, int row, int col);

    int ColumnCount() const { return static_cast<int>(m_widest.size()); }
    // The widest text of the column + 20 pixels.
    int ColumnWidth(int col) const;

  private:
    struct MeasuredRow {
        const GridRow* row;
        std::vector<float> widths;
    };

    std::vector<float> MeasureRow(const GridRow& row);
    float WidestOf(int col) const;

    CharWidthCache& m_chars;
    GridTable m_measured;
    std::vector<MeasuredRow> m_rows;
    std::vector<float> m_widest;
};

}  // namespace trovane
