#include "app/batch_command.h"

#include <optional>

#include "app/console_progress.h"
#include "app/interrupt_watch.h"
#include "app/terminal_text.h"
#include "core/batch/batch_run.h"
#include "core/document/table_file.h"
#include "core/error/error.h"
#include "office/libreoffice/libreoffice_engine_factory.h"
#include "office/package/package_engine.h"
#include "texts.h"

namespace trovane {

ExitCode RunBatchCommand(const std::string& tablePath, const std::string& templateFolder,
                         const std::string& outputFolder, std::ostream& out, std::ostream& err) {
    std::optional<TableFileKind> kind = TableFileKindOf(tablePath);
    if (!kind) {
        err << texts::kUnknownTableKind << ": " << TerminalText(tablePath) << '\n';
        return ExitCode::kBadArguments;
    }
    Result<GridTable> table = ReadTableFile(tablePath, *kind);
    if (!table) {
        err << TerminalText(table.error().Text()) << '\n';
        return ExitCode::kBadArguments;
    }

    BatchSummary summary;
    {
        InterruptWatch interrupt;
        ConsoleProgress progress(err, interrupt);
        // LibreOffice for the binary workbooks and documents, started only when one comes; the
        // package engine for the rest.
        LibreOfficeEngineFactory office;
        PackageEngineFactory package;
        summary = RunBatch(table.value(), templateFolder, outputFolder,
                           OfficeEngines(&office, &package), progress);
    }

    out << FormatBatchSummary(summary) << '\n' << std::flush;
    if (summary.failure) {
        err << summary.failure->message;
        if (!summary.failure->detail.empty()) {
            err << ": " << TerminalText(summary.failure->detail);
        }
        err << '\n';
    }
    for (const BatchProblem& problem : summary.problems) {
        // A cause may be of two lines: what was not replaced, then why.
        err << TerminalText(problem.path) << ": " << TerminalText(problem.cause, true) << '\n';
    }
    err << std::flush;
    return summary.Succeeded() ? ExitCode::kSuccess : ExitCode::kFailure;
}

}  // namespace trovane
