// The two kinds of file a table is kept in, told apart by their extension.
#pragma once

#include <filesystem>
#include <optional>

#include "core/error/error.h"
#include "core/table/grid_table.h"

namespace trovane {

enum class TableFileKind { kDocument, kCsv };

// ".tvx" is a document and ".csv" a CSV file, without regard to ASCII case; anything else is
// neither.
std::optional<TableFileKind> TableFileKindOf(const std::filesystem::path& path);

// A document's table, or a CSV file's lines followed by the trailing empty row (an empty file
// gives that row alone). A failure names the file and the cause, also for a damaged document or
// CSV text.
Result<GridTable> ReadTableFile(const std::filesystem::path& path, TableFileKind kind);

}  // namespace trovane
