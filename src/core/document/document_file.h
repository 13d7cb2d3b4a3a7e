// The .tvx document file: column count, row count, every cell row by row, the font record and the
// parameter record, with no header of its own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/document/csv_path_record.h"
#include "core/error/error.h"
#include "core/table/grid_table.h"
#include "core/table/table_font.h"

namespace trovane {

struct DocumentContents {
    GridTable table;
    TableFont font;
    CsvPathRecord para;
};

std::string StoreDocument(const GridTable& table, const TableFont& font, const CsvPathRecord& para);

// Reads the bytes into new objects. A damaged file (ending early, a negative count, counts the
// bytes cannot hold, no rows, the reserved string prefix) throws ArchiveError. Bytes after the
// parameter record are ignored.
DocumentContents LoadDocument(std::string_view bytes);

// A failure names the path and the cause; a failed write leaves the old file as it was.
Result<void> WriteDocumentFile(const std::filesystem::path& path, const GridTable& table,
                               const TableFont& font, const CsvPathRecord& para);
Result<DocumentContents> ReadDocumentFile(const std::filesystem::path& path);

}  // namespace trovane
