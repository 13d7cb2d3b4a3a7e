// CSV import and export of the table.
//
// Export writes rows 0 to row count - 2 (the trailing blank row never), every cell of a row in
// column order separated by ',', CR LF after every line, CP932 bytes as held, no byte-order mark.
// A cell holding ',', '"', CR or LF is quoted, with every '"' doubled.
//
// Import also reads the older form, in which every non-empty cell was followed by ',' and nothing
// was quoted: a field that begins with '"' is quoted; any other field runs to the next ',' or
// line end (a CR before the LF is dropped). A file that begins with the UTF-8 byte-order mark is
// UTF-8 and is converted to CP932; otherwise it is CP932.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "core/table/grid_table.h"

namespace trovane {

// A CSV text that cannot be read: the cause, with its line and field (both counted from 1).
class CsvFormatError : public std::runtime_error {
  public:
    CsvFormatError(const std::string& cause, int line, int field);
    int line() const { return m_line; }
    int field() const { return m_field; }

  private:
    int m_line;
    int m_field;
};

std::string FormatCsv(const GridTable& table);

// One row of fields per line. Throws CsvFormatError.
std::vector<GridRow> ParseCsv(std::string_view bytes);

// The table that the lines make: line j becomes row j, every row as wide as the widest line, and
// an empty row for new input after them.
GridTable TableFromCsvRows(std::vector<GridRow> lines);

// Export writes atomically; a failure names the path and the cause. Import reads the whole file
// into a table of its own (see TableFromCsvRows; an empty file gives one row of no cells); a file
// with a cell beyond kMaxCellBytes (the error gives its line and field) or beyond the table's
// limits is refused.
Result<void> ExportCsv(const GridTable& table, const std::filesystem::path& path);
Result<GridTable> ReadCsvTable(const std::filesystem::path& path);

}  // namespace trovane
