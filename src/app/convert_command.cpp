/*
 * Converts a table between a document and a CSV file, with the direction taken from the two paths.
 * The source is read completely before the target is touched, so a read error cannot cost an
 * existing target.
 */
#include "app/convert_command.h"

#include <optional>

#include "app/terminal_text.h"
#include "core/csv/csv_file.h"
#include "core/document/document_file.h"
#include "core/document/table_file.h"
#include "core/error/error.h"
#include "texts.h"

namespace trovane {

ExitCode RunConvertCommand(const std::filesystem::path& source, const std::filesystem::path& target,
                           std::ostream& err) {
    std::optional<TableFileKind> from = TableFileKindOf(source);
    std::optional<TableFileKind> to = TableFileKindOf(target);
    // Two paths of the same kind are refused, so "a.csv b.csv" ends here. Past this point the
    // target's kind alone decides which writer is used.
    if (!from || !to || *from == *to) {
        err << texts::kUnknownConversion << ": " << TerminalText(source.string()) << " -> "
            << TerminalText(target.string()) << '\n';
        return ExitCode::kBadArguments;
    }
    const Result<GridTable> table = ReadTableFile(source, *from);
    if (!table) {
        err << TerminalText(table.error().Text()) << '\n';
        return ExitCode::kBadArguments;
    }
    const Result<void> written =
        *to == TableFileKind::kCsv
            ? ExportCsv(table.value(), target)
            : WriteDocumentFile(target, table.value(), TableFont(), CsvPathRecord());
    if (!written) {
        err << TerminalText(written.error().Text()) << '\n';
        return ExitCode::kFailure;
    }
    return ExitCode::kSuccess;
}

}  // namespace trovane
