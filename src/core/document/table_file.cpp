/*
 * Tells the two table file kinds apart by extension and loads either into a bare table, so callers
 * handle one result type.
 */
#include "core/document/table_file.h"

#include <string>

#include "core/csv/csv_file.h"
#include "core/document/document_file.h"
#include "core/text/ascii_case.h"

namespace trovane {

std::optional<TableFileKind> TableFileKindOf(const std::filesystem::path& path) {
    // Only the last suffix counts: "a.csv.tvx" gives ".tvx", so it is a document.
    const std::string extension = path.extension().string();
    if (EqualsIgnoringAsciiCase(extension, ".tvx")) {
        return TableFileKind::kDocument;
    }
    if (EqualsIgnoringAsciiCase(extension, ".csv")) {
        return TableFileKind::kCsv;
    }
    return std::nullopt;
}

Result<GridTable> ReadTableFile(const std::filesystem::path& path, TableFileKind kind) {
    if (kind == TableFileKind::kDocument) {
        Result<DocumentContents> contents = ReadDocumentFile(path);
        if (!contents) {
            return contents.error();
        }
        // Only the table is moved out; the rest of contents is dropped.
        return std::move(contents.value().table);
    }
    return ReadCsvTable(path);
}

}  // namespace trovane
