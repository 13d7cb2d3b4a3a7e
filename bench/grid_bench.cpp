// The grid on a large table, each figure against one deep copy of that table: showing the table
// (painted), then one committed cell change, one row insertion and one undo, each with the
// display brought up to date: the model's command, the grid's update (column widths, header,
// item model), the view's pending layout and the repaint of what changed on screen (the visible
// cells, the header, the scroll bars). The same changes without the repaint are printed as info.
#include <QApplication>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bench_timing.h"
#include "core/text/cp932_conversion.h"
#include "ui/table/table_view.h"

namespace {

using namespace trovane;

constexpr int kRows = 10000;
constexpr int kCols = 20;
constexpr int kWidth = 1000;
constexpr int kHeight = 700;

std::vector<GridRow> MakeRows() {
    const std::string value = cp932::FromUtf8("工程番号").value();
    const std::string placeholder = cp932::FromUtf8("$#$#工程番号$#$#").value();
    std::vector<GridRow> cells(kRows, GridRow(kCols));
    for (int c = 0; c < kCols; ++c) {
        cells[0][c] = std::string(c % 2 == 0 ? value : placeholder).append(std::to_string(c));
    }
    for (int r = 1; r + 1 < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            cells[r][c] =
                std::string(c % 2 == 0 ? value : placeholder).append(std::to_string(r * kCols + c));
        }
    }
    return cells;
}

// Shows the grid and lets it lay out and paint.
void Show(TableView& grid) {
    grid.resize(kWidth, kHeight);
    grid.show();
    QApplication::processEvents();
}

struct Change {
    const char* name;
    std::function<void(TableView&)> prepare;  // untimed, before each round
    std::function<void(TableView&)> run;      // the command and ApplyUpdate
};

// Seconds of one change with the view's pending work done; painted or not.
double TimeChange(TableView& grid, const Change& change, bool painted) {
    grid.setUpdatesEnabled(painted);
    const double seconds = bench::SecondsPerRound(
        [&] {
            change.prepare(grid);
            QApplication::processEvents();
        },
        [&] {
            change.run(grid);
            QApplication::processEvents();
        },
        40);
    grid.setUpdatesEnabled(true);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const std::vector<GridRow> rows = MakeRows();

    TableView grid;
    grid.Document().SetRows(rows);
    grid.Document().TakeBaseline();
    Show(grid);

    const double copy =
        bench::SecondsPerCall([&] { bench::KeepAlive(grid.Model().Table().ToRows()); }, 3, 5);

    std::unique_ptr<TableView> fresh;
    const double show = bench::SecondsPerRound([&] { fresh = std::make_unique<TableView>(); },
                                               [&] {
                                                   fresh->Document().SetRows(rows);
                                                   fresh->Document().TakeBaseline();
                                                   Show(*fresh);
                                               });
    fresh.reset();
    bench::PrintRatio("grid_show", show, copy, 10);

    const int row = 20;
    const int col = kCols / 2;
    int n = 0;
    const auto nothing = [](TableView&) {};
    const Change changes[] = {
        {"grid_cell_commit", nothing,
         [&](TableView& g) {
             g.Document().SetCurrentCell(row, col);
             const std::string text = std::string("edit").append(std::to_string(n++ % 1000));
             g.Document().CommitEdit(row, col, text);
         }},
        {"grid_row_insert", nothing,
         [&](TableView& g) {
             g.Document().SetCurrentCell(row, col);
             g.Document().Change(&GridModel::OnInsertRow);
         }},
        // Each undo takes back a row insertion made after an edit.
        {"grid_undo",
         [&](TableView& g) {
             g.Document().SetCurrentCell(row, col);
             g.Document().CommitEdit(row, col, "checkpoint");
             g.Document().Change(&GridModel::OnInsertRow);
         },
         [&](TableView& g) { g.Document().Undo(); }},
    };
    for (const Change& change : changes) {
        const double painted = TimeChange(grid, change, true);
        const double update = TimeChange(grid, change, false);
        bench::PrintRatio(change.name, painted, copy, 0.2);
        std::printf("info %s without the repaint: %.3f ms, ratio %.4f\n", change.name, update * 1e3,
                    update / copy);
    }
    std::printf("info table: %d rows x %d columns, grid %d x %d pixels\n", kRows, kCols, kWidth,
                kHeight);
    return 0;
}
