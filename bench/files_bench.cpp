// Writing and reading a large table as a document and as CSV, each against one deep copy of the
// same table in memory: building a table from a file should cost little more than from memory.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_timing.h"
#include "core/csv/csv_file.h"
#include "core/document/document_file.h"
#include "core/text/cp932_conversion.h"
#include "scratch_folder.h"

namespace {

using namespace trovane;

// Cell text is the CP932 form of one word plus r * 7 + c. With ten columns, neighbouring rows
// share some values: row 0, column 7 and row 1, column 0 both end in 7.
GridTable MakeTable(int rows, int cols) {
    const std::string word = cp932::FromUtf8("工程").value();
    std::vector<GridRow> cells(rows, GridRow(cols));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            cells[r][c] = word + std::to_string(r * 7 + c);
        }
    }
    return GridTable::FromRows(cols, std::move(cells));
}

}  // namespace

int main() {
    const bench::ScratchFolder scratch;
    const std::filesystem::path& dir = scratch.path();
    const auto document = dir / "table.tvx";
    const auto csv = dir / "table.csv";

    const GridTable table = MakeTable(100000, 10);
    const TableFont font;
    const CsvPathRecord para;

    // The divisor of every ratio below: the fastest of five single calls, as for the other
    // timings.
    const double copy = bench::SecondsPerCall([&] { bench::KeepAlive(table.ToRows()); });
    // Has to run before the read, which opens the file that the last of these rounds leaves
    // behind.
    const double write = bench::SecondsPerCall(
        [&] { bench::KeepAlive(WriteDocumentFile(document, table, font, para)); });
    const double read =
        bench::SecondsPerCall([&] { bench::KeepAlive(ReadDocumentFile(document)); });
    const double exportCsv =
        bench::SecondsPerCall([&] { bench::KeepAlive(ExportCsv(table, csv)); });
    // Reads what the export above left at the same path, so the two cannot trade places.
    const double importCsv = bench::SecondsPerCall([&] { bench::KeepAlive(ReadCsvTable(csv)); });

    // The timed calls discard their results, so this extra untimed read is what catches a failed
    // write or read. A failed result stops at !back, before value() is touched.
    const Result<DocumentContents> back = ReadDocumentFile(document);
    if (!back || !(back.value().table == table)) {
        std::fprintf(stderr, "document read back differs\n");
        return 1;
    }

    // The goals are only printed: a ratio above its goal still exits with 0.
    bench::PrintRatio("document_write", write, copy, 2);
    bench::PrintRatio("document_read", read, copy, 2);
    bench::PrintRatio("csv_export", exportCsv, copy, 3);
    bench::PrintRatio("csv_import", importCsv, copy, 3);
    std::printf("info table: 100000 rows x 10 columns, document %ju bytes, csv %ju bytes\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(document)),
                static_cast<std::uintmax_t>(std::filesystem::file_size(csv)));
    return 0;
}
