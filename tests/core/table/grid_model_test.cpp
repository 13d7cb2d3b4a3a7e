#include "core/table/grid_model.h"

#include <gtest/gtest.h>

#include "core/table/table_limits.h"
#include "support/cp932_eq.h"
#include "support/sjis.h"
#include "support/tables.h"

namespace trovane {
namespace {

using testing::Cp932Eq;
using testing::Sjis;

// The shape of a new document's table: three pairs, a trailing blank column and row.
std::vector<GridRow> DefaultShape() {
    return {{"t0", "t1", "t2", "t3", "t4", "t5", ""},
            {"v0", "p0", "v1", "p1", "v2", "p2", ""},
            {"", "", "", "", "", "", ""}};
}

// A table of `rows` rows: titles, data rows "r<n>" in column 0, and an empty trailing row.
std::vector<GridRow> Rows(int rows, int cols = 3) {
    return testing::GridRows(rows, cols, [](int r, int c) {
        return c == 0 ? std::string("r").append(std::to_string(r)) : std::string();
    });
}

GridModel Loaded(const std::vector<GridRow>& rows) {
    GridModel model;
    model.CopyTableFrom(rows);
    model.TakeBaseline();
    return model;
}

std::vector<std::string> Column0(const GridModel& model) {
    std::vector<std::string> cells;
    for (int r = 0; r < model.Table().RowCount(); ++r) {
        cells.push_back(model.Table().Cell(r, 0));
    }
    return cells;
}

TEST(GridModelTest, NewGridHoldsTwoByTwoEmptyCells) {
    GridModel model;
    EXPECT_EQ(model.Table().RowCount(), 2);
    EXPECT_EQ(model.Table().ColCount(), 2);
    EXPECT_EQ(model.LastRow(), 0);
    EXPECT_EQ(model.LastCol(), 1);
    EXPECT_EQ(model.ClipboardKind(), ClipKind::kNothing);
}

TEST(GridModelTest, GrowthAfterAnEdit) {
    struct Case {
        const char* what;
        int listRow, col;
        std::string text;
        int rows, cols;
        GridUpdate update;
    };
    const Case cases[] = {
        {"trailing row", 1, 0, "x", 4, 7, GridUpdate::kRebuildAndReselect},
        {"data row", 0, 0, "x", 3, 7, GridUpdate::kCell},
        {"emptied trailing cell", 1, 2, "", 3, 7, GridUpdate::kCell},
        {"last column", 0, 6, "x", 3, 8, GridUpdate::kRebuildAndReselect},
        {"last column of the trailing row", 1, 6, "x", 4, 8, GridUpdate::kRebuildAndReselect},
    };
    for (const Case& c : cases) {
        GridModel model = Loaded(DefaultShape());
        EXPECT_EQ(model.CommitEdit(c.listRow, c.col, c.text), c.update) << c.what;
        EXPECT_EQ(model.Table().RowCount(), c.rows) << c.what;
        EXPECT_EQ(model.Table().ColCount(), c.cols) << c.what;
        EXPECT_FALSE(model.Table().RowHasText(model.Table().RowCount() - 1)) << c.what;
        EXPECT_EQ(model.Table().Cell(0, 6), "") << c.what;  // an even count keeps every title
    }
}

TEST(GridModelTest, OddColumnCountTitlesTheFormerLastColumn) {
    GridModel model = Loaded(DefaultShape());
    model.CommitEdit(0, 6, "value");
    model.CommitEdit(0, 7, "$#$#x$#$#");
    EXPECT_EQ(model.Table().ColCount(), 9);
    EXPECT_THAT(model.Table().Cell(0, 7), Cp932Eq(Sjis("[置換]")));
    EXPECT_THAT(model.Table().Cell(0, 7), Cp932Eq("[\x92\x75\x8A\xB7]"));
    EXPECT_EQ(model.Table().Cell(0, 8), "");
}

// A row paste can fill the last column without growth; the next edit in that column grows the
// table even when it leaves its own cell empty.
TEST(GridModelTest, EditInAFilledLastColumnGrowsEvenWhenItsCellIsEmpty) {
    GridModel model =
        Loaded({{"a", "b", "c", "d"}, {"1", "2", "3", "4"}, {"", "", "", ""}, {"", "", "", ""}});
    model.SetCurrentCell(0, 0);
    model.OnCopyRow();
    model.SetCurrentCell(1, 0);
    model.OnPaste();
    EXPECT_EQ(model.Table().ColCount(), 4);
    model.CommitEdit(1, 3, "");
    EXPECT_EQ(model.Table().ColCount(), 5);
    EXPECT_THAT(model.Table().Cell(0, 3), Cp932Eq(Sjis("[置換]")));
}

TEST(GridModelTest, ModifiedTestComparesFontAndCells) {
    GridModel model = Loaded(DefaultShape());
    EXPECT_FALSE(model.IsTableModified());
    model.CommitEdit(0, 1, "new");
    EXPECT_TRUE(model.IsTableModified());
    model.CommitEdit(0, 1, "p0");
    EXPECT_FALSE(model.IsTableModified());

    TableFont font = model.Font();
    LogFont lf = font.GetLogFont();
    lf.lfHeight = 20;
    font.SetLogFont(lf);
    model.SetFont(font);
    EXPECT_TRUE(model.IsTableModified());
    model.SetFont(TableFont());
    EXPECT_FALSE(model.IsTableModified());

    model.OnInsertRow();
    EXPECT_TRUE(model.IsTableModified());
}

TEST(GridModelTest, RefusedCommandsChangeNothing) {
    struct Case {
        const char* what;
        std::vector<GridRow> rows;
        int listRow, col;
        GridUpdate (GridModel::*command)();
    };
    const Case cases[] = {
        {"row delete on 3 rows", Rows(3), 0, 0, &GridModel::OnDeleteRow},
        {"row delete on the trailing row", Rows(5), 3, 0, &GridModel::OnDeleteRow},
        {"column delete on 2 columns", Rows(4, 2), 0, 0, &GridModel::OnDeleteColumn},
        {"column delete on 1 column", Rows(4, 1), 0, 0, &GridModel::OnDeleteColumn},
    };
    for (const Case& c : cases) {
        GridModel model = Loaded(c.rows);
        model.SetCurrentCell(c.listRow, c.col);
        EXPECT_EQ((model.*c.command)(), GridUpdate::kNone) << c.what;
        EXPECT_FALSE(model.IsTableModified()) << c.what;
    }
}

TEST(GridModelTest, CutRowCopiesEvenWhenTheDeletionIsRefused) {
    GridModel model = Loaded(Rows(3));
    model.OnCutRow();
    EXPECT_EQ(model.Table().RowCount(), 3);
    EXPECT_EQ(model.ClipboardKind(), ClipKind::kRow);
    model.SetCurrentCell(1, 0);
    model.OnPaste();
    EXPECT_EQ(Column0(model), (std::vector<std::string>{"title0", "r1", "r1", ""}));
}

TEST(GridModelTest, CopyingAnEmptyCellKeepsTheEarlierCopy) {
    GridModel model = Loaded(Rows(5));
    model.SetCurrentCell(0, 0);
    model.OnCopyCell();
    model.SetCurrentCell(0, 1);
    model.OnCopyCell();  // empty
    EXPECT_EQ(model.ClipboardKind(), ClipKind::kCell);
    model.SetCurrentCell(2, 2);
    model.OnPaste();
    EXPECT_EQ(model.Table().Cell(3, 2), "r1");
}

TEST(GridModelTest, RowPasteIntoTheTrailingRowAppendsANewOne) {
    GridModel model = Loaded(Rows(4));
    model.SetCurrentCell(0, 0);
    model.OnCopyRow();
    model.SetCurrentCell(2, 0);
    EXPECT_EQ(model.OnPaste(), GridUpdate::kRebuild);
    EXPECT_EQ(Column0(model), (std::vector<std::string>{"title0", "r1", "r2", "r1", ""}));
}

TEST(GridModelTest, RowPasteLeavesColumnsGainedSinceTheCopy) {
    GridModel model = Loaded({{"a", "b"}, {"1", "2"}, {"3", "4"}, {"", ""}});
    model.OnCopyRow();
    model.SetTableSize(4, 4);
    model.Table().SetCell(2, 2, "x");
    model.Table().SetCell(2, 3, "keep");
    model.SetCurrentCell(1, 0);
    model.OnPaste();
    EXPECT_EQ(model.Table().Row(2), (GridRow{"1", "2", "x", "keep"}));
}

TEST(GridModelTest, ColumnCutAndPasteMovesAColumn) {
    GridModel model = Loaded({{"A", "B", "C", ""}, {"a", "b", "c", ""}, {"", "", "", ""}});
    model.SetCurrentCell(0, 0);
    model.OnCutColumn();
    EXPECT_EQ(model.Table().Row(0), (GridRow{"B", "C", ""}));
    model.SetCurrentCell(0, 2);
    EXPECT_EQ(model.OnPaste(), GridUpdate::kRebuild);
    // The pasted column was the last one, so it grows a new trailing column (4 columns, even).
    EXPECT_EQ(model.Table().Row(0), (GridRow{"B", "C", "A", ""}));
    EXPECT_EQ(model.Table().Row(1), (GridRow{"b", "c", "a", ""}));
}

TEST(GridModelTest, PasteAndMoveDownStopsAtTheLastListRow) {
    GridModel model = Loaded(Rows(5));
    model.SetCurrentCell(0, 0);
    model.OnCopyCell();
    model.SetCurrentCell(2, 1);
    model.OnPasteAndMoveDown();
    EXPECT_EQ(model.CurRow(), 3);
    model.OnPasteAndMoveDown();  // into the trailing row: the table grows by one row
    EXPECT_EQ(model.CurRow(), 4);
    EXPECT_EQ(model.Table().RowCount(), 6);

    // With nothing to paste the table does not grow, and the last list row stays current.
    GridModel empty = Loaded(Rows(5));
    empty.SetCurrentCell(empty.LastRow(), 0);
    empty.OnPasteAndMoveDown();
    EXPECT_EQ(empty.CurRow(), 3);
    EXPECT_EQ(empty.Table().RowCount(), 5);
}

TEST(GridModelTest, InsertRowAndColumnPutEmptyCellsAtTheCurrentPlace) {
    GridModel model = Loaded(Rows(4));
    model.SetCurrentCell(1, 1);
    EXPECT_EQ(model.OnInsertRow(), GridUpdate::kRebuild);
    EXPECT_EQ(Column0(model), (std::vector<std::string>{"title0", "r1", "", "r2", ""}));
    EXPECT_EQ(model.OnInsertColumn(), GridUpdate::kRebuild);
    EXPECT_EQ(model.Table().Row(0), (GridRow{"title0", "", "title1", "title2"}));
    // Inserting on the trailing row makes a second empty row at the end.
    model.SetCurrentCell(3, 0);
    model.OnInsertRow();
    EXPECT_EQ(model.Table().RowCount(), 6);
    EXPECT_FALSE(model.Table().RowHasText(4));
}

// Cutting the last column leaves the current column beyond the table; the next command works on
// the column that is last now.
TEST(GridModelTest, CurrentCellIsClampedAfterTheTableShrinks) {
    GridModel model = Loaded({{"A", "B", "C"}, {"a", "b", "c"}, {"", "", ""}});
    model.SetCurrentCell(0, 2);
    model.OnCutColumn();
    EXPECT_EQ(model.Table().ColCount(), 2);
    model.OnCopyCell();
    model.SetCurrentCell(1, 0);
    model.OnPaste();
    EXPECT_EQ(model.Table().Cell(2, 0), "b");

    model.Table().SetTableSize(1, 0);  // as a loaded file may leave it: no list row, no column
    EXPECT_EQ(model.OnPaste(), GridUpdate::kNone);
    model.OnCopyRow();
    model.OnCopyColumn();
    EXPECT_EQ(model.OnInsertColumn(), GridUpdate::kRebuild);
    EXPECT_EQ(model.OnInsertRow(), GridUpdate::kRebuild);
    EXPECT_EQ(model.Table().RowCount(), 2);
    EXPECT_EQ(model.Table().ColCount(), 1);
    EXPECT_EQ(model.CommitEdit(5, 0, "x"), GridUpdate::kNone);
}

TEST(GridModelTest, ContextMenuFlags) {
    auto enabled = [](const MenuFlags& flags) {
        std::vector<int> positions;
        for (int p = 0; p < kMenuItemCount; ++p) {
            if (flags[p] && p != 3 && p != 5 && p != 8 && p != 11 && p != 14 && p != 16) {
                positions.push_back(p);
            }
        }
        return positions;
    };
    GridModel model = Loaded(DefaultShape());
    EXPECT_EQ(
        enabled(model.ContextMenuFlags(MenuClick::kHeader)),
        (std::vector<int>{kMenuCopyColumn, kMenuRenameColumns, kMenuInsertRow, kMenuInsertColumn,
                          kMenuCutRow, kMenuCutColumn, kMenuTitlePlaceholders}));
    // The default table has 3 rows: no row deletion; nothing copied: no paste.
    EXPECT_EQ(enabled(model.ContextMenuFlags(MenuClick::kRow)),
              (std::vector<int>{kMenuCopyRow, kMenuCopyColumn, kMenuCopyCell, kMenuDeleteColumn,
                                kMenuInsertRow, kMenuInsertColumn, kMenuCutRow, kMenuCutColumn,
                                kMenuFillDown, kMenuTitlePlaceholders}));

    model.OnInsertRow();
    model.OnCopyColumn();
    MenuFlags flags = model.ContextMenuFlags(MenuClick::kRow);
    EXPECT_TRUE(flags[kMenuDeleteRow]);
    EXPECT_TRUE(flags[kMenuPaste]);
    EXPECT_FALSE(model.ContextMenuFlags(MenuClick::kHeader)[kMenuPaste]);

    model.SetCurrentCell(model.LastRow(), model.LastCol());  // trailing row, last column
    flags = model.ContextMenuFlags(MenuClick::kRow);
    EXPECT_FALSE(flags[kMenuDeleteRow]);
    EXPECT_FALSE(flags[kMenuDeleteColumn]);
    EXPECT_TRUE(flags[kMenuCutColumn]);
    // The trailing row copies from the row above; the blank last column has no pair.
    EXPECT_TRUE(flags[kMenuFillDown]);
    EXPECT_FALSE(flags[kMenuTitlePlaceholders]);
    // The cut still removes the last column; only the menu's delete item refuses it.
    EXPECT_EQ(model.OnCutColumn(), GridUpdate::kRebuild);
    EXPECT_EQ(model.Table().ColCount(), 6);
}

// A table at its limit of columns grows no further: neither by typing in its last column nor by
// inserting one.
TEST(GridModelTest, ATableAtItsLimitOfColumnsGrowsNoFurther) {
    GridModel model = Loaded(Rows(3, static_cast<int>(kMaxTableColumns)));
    const int last = static_cast<int>(kMaxTableColumns) - 1;

    model.CommitEdit(0, last, "x");
    EXPECT_EQ(model.Table().ColCount(), kMaxTableColumns);
    EXPECT_EQ(model.Table().Cell(1, last), "x");
    model.SetCurrentCell(0, 0);
    EXPECT_EQ(model.OnInsertColumn(), GridUpdate::kNone);
    EXPECT_EQ(model.Table().ColCount(), kMaxTableColumns);
    // Rows still grow.
    EXPECT_EQ(model.OnInsertRow(), GridUpdate::kRebuild);
    EXPECT_EQ(model.Table().RowCount(), 4);
}

TEST(GridModelTest, DeleteRowsKeepsTheTrailingRowAndOneDataRow) {
    struct Case {
        const char* what;
        std::vector<int> selected;
        std::vector<std::string> column0;
        int currentRow;
    };
    // Rows(6): r1..r4 and the trailing row (list rows 0..4).
    const Case cases[] = {
        {"two apart, in any order", {3, 0}, {"title0", "r2", "r3", ""}, 0},
        {"a block with the trailing row", {2, 3, 4}, {"title0", "r1", "r2", ""}, 2},
        {"repeated and outside the list", {1, 1, -1, 9, 2}, {"title0", "r1", "r4", ""}, 1},
        {"every data row", {0, 1, 2, 3}, {"title0", "r1", "r2", "r3", "r4", ""}, 0},
        {"only the trailing row", {4}, {"title0", "r1", "r2", "r3", "r4", ""}, 0},
    };
    for (const Case& c : cases) {
        GridModel model = Loaded(Rows(6));
        const bool changes = c.column0.size() != 6;
        EXPECT_EQ(model.CanDeleteRows(c.selected), changes) << c.what;
        EXPECT_EQ(model.DeleteRows(c.selected), changes ? GridUpdate::kRebuild : GridUpdate::kNone)
            << c.what;
        EXPECT_EQ(Column0(model), c.column0) << c.what;
        EXPECT_EQ(model.CurRow(), c.currentRow) << c.what;
    }
}

// Past a few hundred rows the table is built again instead of moving rows one at a time; both
// ways must give the same table.
TEST(GridModelTest, ManyRowsDeletedAndPastedAtOnce) {
    const int n = 1000;
    GridModel model = Loaded(Rows(n + 2));  // r1..r1000 and the trailing row
    std::vector<int> even;
    for (int row = 0; row < n; row += 2) {
        even.push_back(row);
    }
    model.CopyRows(even);
    EXPECT_EQ(model.ClipboardRowCount(), n / 2);
    EXPECT_EQ(model.DeleteRows(even), GridUpdate::kRebuild);
    ASSERT_EQ(model.Table().RowCount(), n / 2 + 2);
    EXPECT_EQ(model.Table().Cell(1, 0), "r2");
    EXPECT_EQ(model.Table().Cell(n / 2, 0), "r1000");

    model.SetCurrentCell(1, 0);
    EXPECT_EQ(model.PasteRows(), GridUpdate::kRebuild);
    ASSERT_EQ(model.Table().RowCount(), n + 2);
    EXPECT_EQ(Column0(model)[1], "r2");
    EXPECT_EQ(Column0(model)[2], "r1");
    EXPECT_EQ(Column0(model)[3], "r3");
    EXPECT_EQ(Column0(model)[n / 2 + 1], "r999");
    EXPECT_EQ(Column0(model)[n / 2 + 2], "r4");
    EXPECT_EQ(Column0(model).back(), "");
    EXPECT_EQ(model.CurRow(), 1);
}

TEST(GridModelTest, SeveralRowsCopiedArePastedAsNewRows) {
    GridModel model =
        Loaded({{"a", "b", ""}, {"1", "2", ""}, {"3", "4", ""}, {"5", "6", ""}, {"", "", ""}});
    model.CopyRows({2, 0});
    EXPECT_EQ(model.ClipboardKind(), ClipKind::kRow);
    EXPECT_EQ(model.ClipboardRowCount(), 2);
    EXPECT_TRUE(model.CheckPasteRows().ok());
    model.SetCurrentCell(1, 1);
    EXPECT_EQ(model.PasteRows(), GridUpdate::kRebuild);
    EXPECT_EQ(model.Table().ToRows(), (std::vector<GridRow>{{"a", "b", ""},
                                                            {"1", "2", ""},
                                                            {"1", "2", ""},
                                                            {"5", "6", ""},
                                                            {"3", "4", ""},
                                                            {"5", "6", ""},
                                                            {"", "", ""}}));
    EXPECT_EQ(model.CurRow(), 1);
    EXPECT_EQ(model.CurCol(), 1);
    // Into the trailing row, moving down: the rows go in above it and it stays current.
    model.SetCurrentCell(model.LastRow(), 0);
    EXPECT_EQ(model.PasteRowsAndMoveDown(), GridUpdate::kRebuild);
    EXPECT_EQ(model.Table().RowCount(), 9);
    EXPECT_EQ(model.CurRow(), model.LastRow());
    EXPECT_FALSE(model.Table().RowHasText(8));
}

TEST(GridModelTest, PastedRowsFitTheColumnsOfTheTableNow) {
    GridModel model = Loaded({{"a", "b", ""}, {"1", "2", ""}, {"3", "4", ""}, {"", "", ""}});
    model.CopyRows({0, 1});
    // A value in the last column grows the table by a column, as a single row paste does.
    model.SetTableSize(4, 2);
    model.SetCurrentCell(0, 0);
    model.PasteRows();
    EXPECT_EQ(model.Table().Row(1), (GridRow{"1", "2", ""}));
    EXPECT_EQ(model.Table().ColCount(), 3);

    GridModel wider = Loaded({{"a", "b", ""}, {"1", "2", ""}, {"3", "4", ""}, {"", "", ""}});
    wider.CopyRows({0, 1});
    wider.SetTableSize(4, 5);
    wider.SetCurrentCell(0, 0);
    wider.PasteRows();
    EXPECT_EQ(wider.Table().Row(2), (GridRow{"3", "4", "", "", ""}));
}

// A copy of one row, a column or a cell after several rows replaces them in the clipboard.
TEST(GridModelTest, ALaterCopyReplacesTheCopiedRows) {
    using Copy = void (*)(GridModel&);
    const std::pair<const char*, Copy> copies[] = {
        {"one row", [](GridModel& m) { m.OnCopyRow(); }},
        {"one row of a selection", [](GridModel& m) { m.CopyRows({1}); }},
        {"a column", [](GridModel& m) { m.OnCopyColumn(); }},
        {"a cell", [](GridModel& m) { m.OnCopyCell(); }},
    };
    for (const auto& [what, copy] : copies) {
        GridModel model = Loaded(Rows(5));
        model.CopyRows({0, 1, 2});
        model.SetCurrentCell(0, 0);
        copy(model);
        EXPECT_EQ(model.ClipboardRowCount(), 0) << what;
        EXPECT_EQ(model.PasteRows(), GridUpdate::kNone) << what;
        EXPECT_EQ(model.Table().RowCount(), 5) << what;
    }
}

TEST(GridModelTest, CutRowsCopiesEvenWhenTheDeletionIsRefused) {
    GridModel model = Loaded(Rows(4));
    EXPECT_EQ(model.CutRows({0, 1}), GridUpdate::kNone);
    EXPECT_EQ(model.ClipboardRowCount(), 2);
    EXPECT_EQ(model.Table().RowCount(), 4);
}

TEST(GridModelTest, RowsThatWouldPassTheLimitAreNotPasted) {
    GridModel model = Loaded(Rows(static_cast<int>(kMaxTableRows) - 1, 1));
    model.CopyRows({0, 1});
    const Result<void> fits = model.CheckPasteRows();
    ASSERT_FALSE(fits.ok());
    EXPECT_NE(fits.error().Text().find(std::to_string(kMaxTableRows + 1)), std::string::npos);
    EXPECT_EQ(model.PasteRows(), GridUpdate::kNone);
    EXPECT_EQ(model.Table().RowCount(), kMaxTableRows - 1);
    // One row still fits.
    model.CopyRows({0});
    model.OnPaste();
    EXPECT_EQ(model.Table().RowCount(), kMaxTableRows - 1);
}

// Two pairs and a trailing blank column: "a" has both placeholders, "b" only the first.
std::vector<GridRow> PairRows() {
    return {{"v0", "p0", "v1", "p1", ""},
            {"a", "$A$", "1", "$N$", ""},
            {"b", "$B$", "2", "", ""},
            {"", "", "", "", ""}};
}

TEST(GridModelTest, FillDownAddsRowsOfPlaceholdersOnly) {
    const GridRow titles{"v0", "p0", "v1", "p1", ""};
    const GridRow a{"a", "$A$", "1", "$N$", ""};
    const GridRow b{"b", "$B$", "2", "", ""};
    const GridRow aCopy{"", "$A$", "", "$N$", ""};
    const GridRow bCopy{"", "$B$", "", "", ""};
    const GridRow empty(5);
    struct Case {
        const char* what;
        std::vector<int> selected;
        std::vector<GridRow> rows;
        int currentRow;
    };
    const Case cases[] = {
        {"a middle row", {0}, {titles, a, aCopy, b, empty}, 1},
        {"the last data row", {1}, {titles, a, b, bCopy, empty}, 2},
        // It takes the row above's placeholders and grows a trailing row, as typing there does.
        {"the trailing row", {2}, {titles, a, b, bCopy, empty}, 2},
        {"several rows, in any order", {1, 0}, {titles, a, aCopy, b, bCopy, empty}, 1},
        {"a row and the trailing row", {2, 0}, {titles, a, aCopy, b, bCopy, empty}, 1},
        {"repeated and outside the list", {0, 0, -1, 9}, {titles, a, aCopy, b, empty}, 1},
    };
    for (const Case& c : cases) {
        GridModel model = Loaded(PairRows());
        model.SetCurrentCell(0, 3);
        EXPECT_TRUE(model.CheckFillDown(c.selected).ok()) << c.what;
        EXPECT_EQ(model.FillDown(c.selected), GridUpdate::kRebuildAndReselect) << c.what;
        EXPECT_EQ(model.Table().ToRows(), c.rows) << c.what;
        // The first new row's first value cell, where the user types next.
        EXPECT_EQ(model.CurRow(), c.currentRow) << c.what;
        EXPECT_EQ(model.CurCol(), 0) << c.what;
    }
    GridModel model = Loaded(PairRows());
    model.SetCurrentCell(0, 3);
    EXPECT_EQ(model.OnFillDown(), GridUpdate::kRebuildAndReselect);
    EXPECT_EQ(model.Table().ToRows(), (std::vector<GridRow>{titles, a, aCopy, b, empty}));
}

TEST(GridModelTest, FillDownWithNothingToCopyChangesNothing) {
    struct Case {
        const char* what;
        std::vector<GridRow> rows;
        int listRow;
    };
    const Case cases[] = {
        {"no data row", {{"v0", "p0"}, {"", ""}}, 0},
        {"no placeholder column", Rows(4, 1), 0},
        {"trailing row below a row without placeholders", {{"v0", "p0"}, {"x", ""}, {"", ""}}, 1},
    };
    for (const Case& c : cases) {
        GridModel model = Loaded(c.rows);
        model.SetCurrentCell(c.listRow, 1);
        EXPECT_EQ(model.OnFillDown(), GridUpdate::kNone) << c.what;
        EXPECT_EQ(model.Table().ToRows(), c.rows) << c.what;
        EXPECT_EQ(model.CurRow(), c.listRow) << c.what;
        EXPECT_EQ(model.CurCol(), c.rows[0].size() > 1 ? 1 : 0) << c.what;
    }
}

// Every selected row adds one, the trailing row too (it grows a new one): at the limit they are
// refused as a paste of rows is.
TEST(GridModelTest, FillDownStopsAtTheTableLimit) {
    GridModel model = Loaded(testing::GridRows(static_cast<int>(kMaxTableRows) - 1, 2,
                                               [](int, int c) { return c == 1 ? "$p$" : "v"; }));
    const int trailing = model.LastRow();
    EXPECT_EQ(model.FillDownRowCount({0, trailing}), 2);
    const Result<void> fits = model.CheckFillDown({0, trailing});
    ASSERT_FALSE(fits.ok());
    EXPECT_NE(fits.error().Text().find(std::to_string(kMaxTableRows + 1)), std::string::npos);
    EXPECT_EQ(model.FillDown({0, trailing}), GridUpdate::kNone);
    EXPECT_EQ(model.Table().RowCount(), kMaxTableRows - 1);

    model.SetCurrentCell(0, 0);
    EXPECT_EQ(model.OnFillDown(), GridUpdate::kRebuildAndReselect);
    ASSERT_EQ(model.Table().RowCount(), kMaxTableRows);
    model.SetCurrentCell(model.LastRow(), 0);
    EXPECT_FALSE(model.CheckFillDown({model.LastRow()}).ok());
    EXPECT_EQ(model.OnFillDown(), GridUpdate::kNone);
    EXPECT_EQ(model.Table().RowCount(), kMaxTableRows);
}

TEST(GridModelTest, FindGoesRowByRowAndRoundToTheStart) {
    GridModel model = Loaded(testing::SjisRows(
        {{"abc", "x", ""}, {"Abc", "", "xABCx"}, {"", "ＡＢＣです", "abc"}, {"", "", ""}}));
    model.SetCurrentCell(0, 0);
    std::vector<GridPosition> found;
    for (int i = 0; i < 4; ++i) {
        const std::optional<GridPosition> next = model.Find("abc", true);
        ASSERT_TRUE(next);
        found.push_back(*next);
        model.SetCurrentCell(next->listRow, next->col);
    }
    // The title "abc" is never found; the start cell comes round again last.
    EXPECT_EQ(found, (std::vector<GridPosition>{{0, 2}, {1, 2}, {0, 0}, {0, 2}}));
    model.SetCurrentCell(0, 0);
    EXPECT_EQ(model.Find("abc", false), (GridPosition{1, 2}));
    EXPECT_EQ(model.Find(Sjis("ａｂｃ"), true), (GridPosition{1, 1}));
    EXPECT_EQ(model.Find("zz", true), std::nullopt);
    EXPECT_EQ(model.Find("", true), std::nullopt);
}

// A match starts and ends on whole characters: the second byte of "ソ" (0x83 0x5C) is not "\",
// nor is that of "ア" (0x83 0x41) an "a".
TEST(GridModelTest, FindMatchesWholeCharactersOnly) {
    GridModel model = Loaded({{"t", ""}, {Sjis("ソア"), ""}, {"", ""}});
    EXPECT_EQ(model.Find("\\", true), std::nullopt);
    EXPECT_EQ(model.Find("A", true), std::nullopt);
    EXPECT_EQ(model.Find("\x83", true), std::nullopt);
    EXPECT_EQ(model.Find(Sjis("ア"), true), (GridPosition{0, 0}));
}

}  // namespace
}  // namespace trovane
