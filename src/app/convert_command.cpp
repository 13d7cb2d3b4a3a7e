#include "app/convert_command.h"

#include <optional>

#include "app/terminal_text.h"
#include "core/csv/csv_file.h"
#include "core/document/document_file.h"
#include "core/document/table_file.h"
#include "core/files/file_error.h"
#include "texts.h"

namespace trovane {

ExitCode RunConvertCommand(const std::filesystem::path& source, const std::filesystem::path& target,
                           std::ostream& err) {
    std::optional<TableFileKind> from = TableFileKindOf(source);
    std::optional<TableFileKind> to = TableFileKindOf(target);
    if (!from || !to || *from == *to) {
        err << texts::kUnknownConversion << ": " << TerminalText(source.string()) << " -> "
            << TerminalText(target.string()) << '\n';
        return ExitCode::kBadArguments;
    }
    GridTable table;
    try {
        table = ReadTableFile(source, *from);
    } catch (const FileError& e) {
        err << TerminalText(e.what()) << '\n';
        return ExitCode::kBadArguments;
    }
    try {
        if (*to == TableFileKind::kCsv) {
            ExportCsv(table, target);
        } else {
            WriteDocumentFile(target, table, TableFont(), CsvPathRecord());
        }
    } catch (const FileError& e) {
        err << TerminalText(e.what()) << '\n';
        return ExitCode::kFailure;
    }
    return ExitCode::kSuccess;
}

}  // namespace trovane
