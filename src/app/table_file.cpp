#include "app/table_file.h"

#include <algorithm>
#include <string>

#include "batch/csv_file.h"
#include "document/document_file.h"

namespace trovane {

std::optional<TableFileKind> TableFileKindOf(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char ch) {
        return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    });
    if (extension == ".tvx") {
        return TableFileKind::kDocument;
    }
    if (extension == ".csv") {
        return TableFileKind::kCsv;
    }
    return std::nullopt;
}

GridTable ReadTableFile(const std::filesystem::path& path, TableFileKind kind) {
    if (kind == TableFileKind::kDocument) {
        return ReadDocumentFile(path).table;
    }
    // Starting without rows or columns, the table takes exactly the file's lines and widths.
    GridTable table;
    ImportCsv(table, path);
    if (table.RowCount() == 0) {
        // A document needs at least one row to be read back.
        table.AppendEmptyRow();
    }
    return table;
}

}  // namespace trovane
