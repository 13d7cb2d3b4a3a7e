// One edit of a large table, each against one deep copy of that table: rows are shared between
// the table and its snapshots, so an edit's cost must not follow the table's size.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "core/document/table_document.h"
#include "core/table/grid_model.h"
#include "support/tables.h"

namespace {

using namespace trovane;

constexpr int kRows = 10000;
constexpr int kCols = 20;

// Every row but the trailing one, titles too, full of placeholders.
std::vector<GridRow> MakeRows() {
    const auto cell = [](int r, int c) {
        return std::string("$#$#cell").append(std::to_string(r * kCols + c)) + "$#$#";
    };
    return testing::GridRows(kRows, kCols, cell, cell);
}

GridModel MakeModel(const std::vector<GridRow>& rows) {
    GridModel model;
    model.CopyTableFrom(rows);
    model.TakeBaseline();
    model.SetCurrentCell(kRows / 2, kCols / 2);
    return model;
}

}  // namespace

int main() {
    const std::vector<GridRow> rows = MakeRows();
    GridModel model = MakeModel(rows);
    constexpr int kCalls = 200;

    const double copy =
        bench::SecondsPerCall([&] { bench::KeepAlive(model.Table().ToRows()); }, 3, 5);

    int n = 0;
    const double commit = bench::SecondsPerCall(
        [&] { model.CommitEdit(kRows / 2, kCols / 2, "edit" + std::to_string(n++)); }, kCalls);

    GridModel inserting = MakeModel(rows);
    const double insertRow = bench::SecondsPerCall([&] { inserting.OnInsertRow(); }, kCalls);

    GridModel pasting = MakeModel(rows);
    pasting.OnCopyRow();
    const double paste = bench::SecondsPerCall(
        [&] {
            pasting.SetCurrentCell(n++ % (kRows - 2), 3);
            pasting.OnPaste();
        },
        kCalls);

    // An undo and its redo, one step back and forth through the document's history.
    TableDocument undoing;
    undoing.SetRows(rows);
    undoing.CommitEdit(10, 10, "step");
    const double undo = bench::SecondsPerCall(
                            [&] {
                                undoing.Undo();
                                undoing.Redo();
                            },
                            kCalls) /
                        2;

    bench::PrintRatio("cell_commit", commit, copy, 0.1);
    bench::PrintRatio("row_insert", insertRow, copy, 0.1);
    bench::PrintRatio("paste", paste, copy, 0.1);
    bench::PrintRatio("undo", undo, copy, 0.1);
    std::printf("info table: %d rows x %d columns\n", kRows, kCols);
    return 0;
}
