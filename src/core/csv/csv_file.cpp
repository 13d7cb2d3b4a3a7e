/*
 * Turns a GridTable into CSV text and back. ExportCsv formats the whole table in memory and hands
 * it to an atomic write. ReadCsvTable reads the whole file, lets ParseCsv split it into rows of
 * uneven width, checks the cell and table sizes, and only then has TableFromCsvRows pad the rows.
 * ParseCsv reports bad text by throwing CsvFormatError, which ReadCsvTable catches and returns as
 * an Error with the path.
 */
#include "core/csv/csv_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/error/error.h"
#include "core/files/file_io.h"
#include "core/table/table_limits.h"
#include "core/text/cp932_conversion.h"
#include "texts.h"

namespace trovane {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The second byte of a CP932 character is 0x40 or above, so a byte equal to one of these four is
// that character itself and a plain byte search is enough.
bool NeedsQuotes(std::string_view cell) {
    return cell.find_first_of(",\"\r\n") != std::string_view::npos;
}

void AppendField(std::string& out, std::string_view cell, bool quote) {
    if (!quote && !NeedsQuotes(cell)) {
        out.append(cell);
        return;
    }
    // The cell a"b goes out as "a""b", which ParseCsv turns back into a"b.
    out.push_back('"');
    for (char ch : cell) {
        if (ch == '"') {
            out.push_back('"');
        }
        out.push_back(ch);
    }
    out.push_back('"');
}

std::string CsvPosition(int line, int field) {
    return std::to_string(line) + texts::kCsvLine + " " + std::to_string(field) + texts::kCsvField;
}

}  // namespace

CsvFormatError::CsvFormatError(const std::string& cause, int line, int field)
    : std::runtime_error(Error::Because(CsvPosition(line, field), cause).Text()),
      m_line(line),
      m_field(field) {}

std::string FormatCsv(const GridTable& table) {
    std::string out;
    // A guess of 8 bytes per cell plus the line end; the string still grows when cells are longer.
    out.reserve(static_cast<std::size_t>(table.RowCount()) * (table.ColCount() * 8 + 2));
    // The trailing row is left out when it is the empty row for new input, never when it holds
    // text (a document from elsewhere may end in such a row).
    int rows = table.RowCount();
    if (rows > 0) {
        const GridRow& last = table.Row(rows - 1);
        // The bool counts as 1 or 0, so at most one row is dropped; a row without cells counts as
        // empty too.
        rows -= std::all_of(last.begin(), last.end(),
                            [](const std::string& cell) { return cell.empty(); });
    }
    for (int r = 0; r < rows; ++r) {
        const GridRow& row = table.Row(r);
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) {
                out.push_back(',');
            }
            // A first cell that begins with the bytes of a byte-order mark would be read back as
            // one.
            const bool bomLike = r == 0 && c == 0 && row[c].starts_with(kUtf8Bom);
            AppendField(out, row[c], bomLike);
        }
        out.append("\r\n");
    }
    return out;
}

std::vector<GridRow> ParseCsv(std::string_view bytes) {
    // substr stops at the end of the text, so input shorter than the mark simply compares unequal.
    const bool utf8 = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    if (utf8) {
        bytes.remove_prefix(kUtf8Bom.size());
    }

    std::vector<GridRow> lines;
    GridRow fields;
    std::string field;
    std::size_t pos = 0;
    const std::size_t end = bytes.size();

    auto finishField = [&] {
        if (utf8) {
            Result<std::string> converted = cp932::FromUtf8(field);
            if (!converted) {
                throw CsvFormatError(converted.error().Text(), static_cast<int>(lines.size()) + 1,
                                     static_cast<int>(fields.size()) + 1);
            }
            field = std::move(converted).value();
        }
        fields.push_back(std::move(field));
        // A moved-from string has no promised content, so it is emptied before the next field is
        // collected.
        field.clear();
    };
    auto finishLine = [&] {
        finishField();
        const std::size_t width = fields.size();
        lines.push_back(std::move(fields));
        fields = GridRow();
        fields.reserve(width);
    };

    while (pos < end) {
        // One field: an optional quoted part, then bytes up to ',' or the line end.
        if (bytes[pos] == '"') {
            ++pos;
            for (;;) {
                if (pos >= end) {
                    throw CsvFormatError(texts::kCsvUnterminatedQuote,
                                         static_cast<int>(lines.size()) + 1,
                                         static_cast<int>(fields.size()) + 1);
                }
                if (bytes[pos] == '"') {
                    // Inside quotes a doubled quote is one literal quote and a single one ends the
                    // quoted part; commas and line breaks are plain text here.
                    if (pos + 1 < end && bytes[pos + 1] == '"') {
                        field.push_back('"');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field.push_back(bytes[pos++]);
            }
        }
        std::size_t stop = pos;
        while (stop < end && bytes[stop] != ',' && bytes[stop] != '\n') {
            ++stop;
        }
        std::size_t textEnd = stop;
        // Only a CR directly before the LF is dropped. The test against pos keeps the look back
        // inside this unquoted part, so a CR within the quotes stays and an LF at the very start
        // reads nothing before the text.
        if (stop < end && bytes[stop] == '\n' && textEnd > pos && bytes[textEnd - 1] == '\r') {
            --textEnd;
        }
        // Appended, since field may already hold a quoted part: "a"b gives ab.
        field.append(bytes.substr(pos, textEnd - pos));
        if (stop == end) {
            finishLine();  // a last line without a line end
            pos = end;
        } else if (bytes[stop] == ',') {
            finishField();
            pos = stop + 1;
            // A comma as the last byte still opens an empty field. The loop would end before
            // closing it, so it is closed here: a, gives the two fields a and empty.
            if (pos == end) {
                finishLine();
            }
        } else {
            finishLine();
            // An LF that ends the text leaves pos at end, so no empty line follows it.
            pos = stop + 1;
        }
    }
    return lines;
}

GridTable TableFromCsvRows(std::vector<GridRow> lines) {
    std::size_t widest = 0;
    for (const GridRow& line : lines) {
        widest = std::max(widest, line.size());
    }
    for (GridRow& line : lines) {
        line.resize(widest);
    }
    // The row for new input, as after every edit of the last row.
    lines.emplace_back(widest);
    return GridTable::FromRows(static_cast<int>(widest), std::move(lines));
}

Result<void> ExportCsv(const GridTable& table, const std::filesystem::path& path) {
    return WriteFileAtomically(path, FormatCsv(table));
}

Result<GridTable> ReadCsvTable(const std::filesystem::path& path) {
    Result<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        return bytes.error();
    }
    std::vector<GridRow> lines;
    try {
        lines = ParseCsv(bytes.value());
    } catch (const CsvFormatError& e) {
        // The parser stops at the first line and field it cannot read.
        return Error(path, e.what());
    }
    std::size_t widest = 0;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        widest = std::max(widest, lines[j].size());
        for (std::size_t i = 0; i < lines[j].size(); ++i) {
            // Measured after parsing, so for a UTF-8 file this is the length in CP932, not the
            // length in the file.
            const std::size_t bytes = lines[j][i].size();
            if (bytes > kMaxCellBytes) {
                return Error(path, Error::Because(CsvPosition(static_cast<int>(j) + 1,
                                                              static_cast<int>(i) + 1),
                                                  std::string(texts::kCsvCellTooLong)
                                                      .append(std::to_string(bytes))
                                                      .append(texts::kCsvCellBytes)
                                                      .append(std::to_string(kMaxCellBytes))
                                                      .append(texts::kCsvCellLimit))
                                       .Text());
            }
        }
    }
    // The size the table would take, with the row for new input after the lines.
    const std::int64_t rows = static_cast<std::int64_t>(lines.size()) + 1;
    // Checked before the rows are padded, because one wide line widens all of them: 999 lines of
    // one field and one of 1,000 fields would become 1,001 rows of 1,000 cells.
    if (const Result<void> fits = CheckTableSize(rows, static_cast<std::int64_t>(widest)); !fits) {
        return Error(path, fits.error().cause());
    }
    return TableFromCsvRows(std::move(lines));
}

}  // namespace trovane
