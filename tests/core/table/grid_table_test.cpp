/*
 * Checks the table of text cells under the grid: resizing, replacing its contents, inserting and
 * removing rows and columns, and copying. Most tests start from NumberedTable, whose cells name
 * their own first position, so a cell that moved or was lost shows in its text. ExpectShape then
 * confirms that the counts and the width of the rows still agree. Copies share rows until one is
 * changed, so several tests also check that a change to one table does not reach another.
 */
#include "core/table/grid_table.h"

#include <gtest/gtest.h>

#include "support/tables.h"

namespace trovane {
namespace {

// Tables whose cell (r, c) holds "r,c".
using testing::NumberedTable;

// The ASSERT macros return from this helper only, so a caller carries on after a failure here.
void ExpectShape(const GridTable& table, int rows, int cols) {
    ASSERT_EQ(table.RowCount(), rows);
    ASSERT_EQ(table.ColCount(), cols);
    for (int r = 0; r < rows; ++r) {
        ASSERT_EQ(table.Row(r).size(), static_cast<std::size_t>(cols)) << "row " << r;
    }
}

TEST(GridTableTest, SetTableSizeKeepsCellsWithinTheNewBounds) {
    struct Case {
        int rows, cols;
    };
    // The sizes grow one dimension while shrinking the other, keep both, and shrink both. At 5 by
    // 3, cell (2, 2) keeps "2,2" and cell (3, 0) is new and empty.
    for (Case size : {Case{5, 3}, Case{2, 9}, Case{3, 7}, Case{1, 1}}) {
        GridTable table = NumberedTable(3, 7);
        table.SetTableSize(size.rows, size.cols);
        ExpectShape(table, size.rows, size.cols);
        for (int r = 0; r < size.rows; ++r) {
            for (int c = 0; c < size.cols; ++c) {
                const std::string expected =
                    r < 3 && c < 7 ? std::to_string(r) + "," + std::to_string(c) : "";
                EXPECT_EQ(table.Cell(r, c), expected) << r << "," << c;
            }
        }
    }
    GridTable table = NumberedTable(3, 7);
    // The column count must survive without a row to take it from.
    table.SetTableSize(0, 4);
    ExpectShape(table, 0, 4);
    EXPECT_THROW(table.SetTableSize(-1, 2), std::invalid_argument);
}

TEST(GridTableTest, CopyTableFromTakesTheFirstRowsWidth) {
    GridTable table = NumberedTable(2, 2);
    // Short rows are padded with empty cells and long ones cut: "d" gains two cells and "h" is
    // dropped.
    EXPECT_TRUE(table.CopyTableFrom({{"a", "b", "c"}, {"d"}, {"e", "f", "g", "h"}}));
    ExpectShape(table, 3, 3);
    EXPECT_EQ(table.Row(0), (GridRow{"a", "b", "c"}));
    EXPECT_EQ(table.Row(1), (GridRow{"d", "", ""}));
    EXPECT_EQ(table.Row(2), (GridRow{"e", "f", "g"}));

    // An empty list has no first row to give a width, so it is refused and the old contents stay.
    EXPECT_FALSE(table.CopyTableFrom({}));
    ExpectShape(table, 3, 3);
    EXPECT_EQ(table.Cell(0, 0), "a");
}

TEST(GridTableTest, CopiesAreIndependentThoughTheyShareRows) {
    GridTable original = NumberedTable(4, 3);
    GridTable copy = original;
    original.SetCell(1, 1, "changed");
    original.InsertEmptyColumn(0);
    original.RemoveRow(3);
    EXPECT_EQ(copy, NumberedTable(4, 3));
    copy.SetCell(2, 2, "x");
    // The column inserted at 0 moved the original's "2,2" from column 2 to column 3.
    EXPECT_EQ(original.Cell(2, 3), "2,2");
    EXPECT_FALSE(copy == NumberedTable(4, 3));
}

TEST(GridTableTest, RowAndColumnInsertionAndRemoval) {
    GridTable table = NumberedTable(3, 3);
    table.InsertEmptyRow(1);
    // Position 3 equals the column count, which appends the column.
    table.InsertEmptyColumn(3);
    ExpectShape(table, 4, 4);
    EXPECT_EQ(table.Row(1), (GridRow{"", "", "", ""}));
    EXPECT_EQ(table.Row(2), (GridRow{"1,0", "1,1", "1,2", ""}));
    table.RemoveColumn(0);
    table.RemoveRow(0);
    ExpectShape(table, 3, 3);
    EXPECT_EQ(table.Row(2), (GridRow{"2,1", "2,2", ""}));
    EXPECT_TRUE(table.RowHasText(1));
    // Row 0 is now the empty row inserted at 1, since the row above it was removed.
    EXPECT_FALSE(table.RowHasText(0));
    EXPECT_FALSE(table.ColumnHasText(2));
}

// Rows go in before the positions of the table as it was, those at one position in their order;
// a copy made before keeps its rows. Bad arguments change nothing.
TEST(GridTableTest, InsertRowsInOnePass) {
    GridTable table = NumberedTable(3, 2);
    const GridTable before = table;
    // Positions count the old rows, so 2 still means before "2,0" although "a" has gone in above,
    // and 3, the old row count, appends.
    table.InsertRows({0, 2, 2, 3}, {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}});
    ExpectShape(table, 7, 2);
    EXPECT_EQ(table.ToRows(), (std::vector<GridRow>{{"a", "a"},
                                                    {"0,0", "0,1"},
                                                    {"1,0", "1,1"},
                                                    {"b", "b"},
                                                    {"c", "c"},
                                                    {"2,0", "2,1"},
                                                    {"d", "d"}}));
    // Row 1 is the old row 0, which the earlier copy may still share.
    table.SetCell(1, 0, "changed");
    EXPECT_EQ(before, NumberedTable(3, 2));

    struct Case {
        const char* what;
        std::vector<int> at;
        std::vector<GridRow> rows;
    };
    const Case bad[] = {
        {"out of order", {2, 1}, {{"x", "x"}, {"y", "y"}}},
        {"past the end", {4}, {{"x", "x"}}},
        {"negative", {-1}, {{"x", "x"}}},
        {"too narrow", {0}, {{"x"}}},
        {"a position short", {0}, {{"x", "x"}, {"y", "y"}}},
    };
    // In the "out of order" case the first position is valid and the second is not, so inserting
    // while still checking would leave "x" behind.
    for (const Case& c : bad) {
        GridTable numbered = NumberedTable(3, 2);
        EXPECT_THROW(numbered.InsertRows(c.at, c.rows), std::invalid_argument) << c.what;
        EXPECT_EQ(numbered, NumberedTable(3, 2)) << c.what;
    }
}

}  // namespace
}  // namespace trovane
