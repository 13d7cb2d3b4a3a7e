// CSV import and export. Export then import is lossless: a table imported from any bytes, and a
// table of any cells, written as CSV and read again give the same cells. (Import itself need not
// keep the file's bytes: the older unquoted form, a CR before a line end and the UTF-8 form all
// come back in the form export writes.)
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/csv/csv_file.h"
#include "core/table/grid_table.h"
#include "fuzz_check.h"

using namespace trovane;

namespace {

// A few lines of commas make a wide and tall table; the round trip of one that large tells no
// more than a small one and would only slow the run.
constexpr std::size_t kMaxCells = 1 << 16;

std::vector<GridRow> ParseWritten(const std::string& csv) {
    try {
        return ParseCsv(csv);
    } catch (const std::exception& e) {
        FUZZ_UNEXPECTED(e);
    }
}

void ImportedTableRoundTrips(std::string_view bytes) {
    std::vector<GridRow> lines;
    try {
        lines = ParseCsv(bytes);
    } catch (const CsvFormatError& e) {
        FUZZ_CHECK(e.line() >= 1 && e.field() >= 1);
        return;
    }
    std::size_t widest = 0;
    for (const GridRow& line : lines) {
        FUZZ_CHECK(!line.empty());
        widest = std::max(widest, line.size());
    }
    if (lines.size() * widest > kMaxCells) {
        return;
    }
    const GridTable table = TableFromCsvRows(std::move(lines));

    const std::string csv = FormatCsv(table);
    const GridTable again = TableFromCsvRows(ParseWritten(csv));
    FUZZ_CHECK(again == table);
    FUZZ_CHECK(FormatCsv(again) == csv);
}

// Export leaves out the trailing row only when it is empty; every other row comes back as it is.
void AnyTableRoundTrips(FuzzedDataProvider& input) {
    const int nCols = input.ConsumeIntegralInRange(1, 6);
    const int nRows = input.ConsumeIntegralInRange(1, 6);
    std::vector<GridRow> rows(nRows, GridRow(nCols));
    for (GridRow& row : rows) {
        for (std::string& cell : row) {
            cell = input.ConsumeRandomLengthString(64);
        }
    }
    const GridTable table = GridTable::FromRows(nCols, rows);
    if (std::all_of(rows.back().begin(), rows.back().end(),
                    [](const std::string& cell) { return cell.empty(); })) {
        rows.pop_back();
    }
    FUZZ_CHECK(ParseWritten(FormatCsv(table)) == rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ImportedTableRoundTrips(fuzz::AsText(data, size));
    FuzzedDataProvider input(data, size);
    AnyTableRoundTrips(input);
    return 0;
}
