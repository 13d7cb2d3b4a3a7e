/*
 * Carries one batch command from its options to an exit code. The table kind and the report format
 * are settled first, from the paths alone, and only then is the table read. A dry run leaves with
 * the preview, so the check for existing targets and the report belong to a real run only. That
 * run yields a summary and the target records, from which the printed result, the report file and
 * the exit code are made.
 */
#include "app/batch_command.h"

#include <optional>

#include "app/console_progress.h"
#include "app/interrupt_watch.h"
#include "app/terminal_text.h"
#include "core/batch/batch_preview.h"
#include "core/batch/batch_run.h"
#include "core/batch/preview_json.h"
#include "core/batch/preview_text.h"
#include "core/batch/run_report.h"
#include "core/document/table_file.h"
#include "core/error/error.h"
#include "office/libreoffice/libreoffice_engine_factory.h"
#include "office/package/package_engine.h"
#include "texts.h"

namespace trovane {

namespace {

// The preview is printed before its state is looked at, so a cancelled or failed one still shows
// what it holds. Failure and cancellation outrank warnings in the exit code.
ExitCode Preview(const GridTable& table, const BatchCommandOptions& options, std::ostream& out,
                 std::ostream& err) {
    BatchPreview preview;
    {
        // The block ends the watch before the result is printed, which gives SIGINT its former
        // action back. The progress object keeps a reference to the watch, so the watch must be
        // declared first.
        InterruptWatch interrupt;
        ConsoleProgress progress(err, interrupt);
        LibreOfficeEngineFactory office;
        PackageEngineFactory package;
        preview = PreviewBatch(table, options.templateFolder, options.outputFolder,
                               OfficeEngines(&office, &package), progress);
    }
    out << (options.json ? FormatPreviewJson(preview) : FormatPreviewText(preview)) << std::flush;
    if (preview.failure || preview.cancelled) {
        return ExitCode::kFailure;
    }
    return preview.warnings.empty() && preview.problems.empty() ? ExitCode::kSuccess
                                                                : ExitCode::kWarnings;
}

// The targets that are there already, found by a preview of the names alone (no engine).
std::vector<std::string> ExistingTargets(const GridTable& table,
                                         const BatchCommandOptions& options) {
    BatchProgress quiet;
    const BatchPreview preview =
        PreviewBatch(table, options.templateFolder, options.outputFolder, OfficeEngines(), quiet);
    std::vector<std::string> existing;
    for (const PreviewWarning& warning : preview.warnings) {
        // Other kinds of warning do not count here and do not hold up the run.
        if (warning.kind == PreviewWarningKind::kOverwrites) {
            existing.push_back(warning.subject);
        }
    }
    return existing;
}

}  // namespace

ExitCode RunBatchCommand(const BatchCommandOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<TableFileKind> kind = TableFileKindOf(options.tablePath);
    if (!kind) {
        err << texts::kUnknownTableKind << ": " << TerminalText(options.tablePath) << '\n';
        return ExitCode::kBadArguments;
    }
    std::optional<ReportFormat> reportFormat;
    // Settled before any work, so a long run cannot end on an unusable report name, and
    // reportFormat holds a value wherever options.report does.
    if (options.report) {
        reportFormat = ReportFormatOf(*options.report);
        if (!reportFormat) {
            err << texts::kUnknownReportKind << ": " << TerminalText(*options.report) << '\n';
            return ExitCode::kBadArguments;
        }
    }
    Result<GridTable> table = ReadTableFile(options.tablePath, *kind);
    if (!table) {
        err << TerminalText(table.error().Text()) << '\n';
        return ExitCode::kBadArguments;
    }
    if (options.dryRun) {
        return Preview(table.value(), options, out, err);
    }
    // One existing target is enough to stop the whole run, and all those found are listed rather
    // than just the first.
    if (options.noOverwrite) {
        const std::vector<std::string> existing = ExistingTargets(table.value(), options);
        if (!existing.empty()) {
            err << texts::kNoOverwriteStopped << '\n';
            for (const std::string& target : existing) {
                err << "  " << TerminalText(target) << '\n';
            }
            err << std::flush;
            return ExitCode::kFailure;
        }
    }

    BatchSummary summary;
    std::vector<TargetRecord> records;
    {
        InterruptWatch interrupt;
        ConsoleProgress progress(err, interrupt);
        // The recorder is built around the console progress and handed to RunBatch in its place.
        // Its records are fetched before the block ends, because the recorder dies there.
        RunRecorder recorder(progress);
        // LibreOffice for the binary workbooks and documents, started only when one comes; the
        // package engine for the rest.
        LibreOfficeEngineFactory office;
        PackageEngineFactory package;
        summary = RunBatch(table.value(), options.templateFolder, options.outputFolder,
                           OfficeEngines(&office, &package), recorder);
        records = recorder.Records();
    }

    // Printed for a failed or cancelled run too, and flushed so that it comes before the error
    // lines when both streams share a terminal.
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
    bool reported = true;
    // The report is attempted whatever the outcome of the run. If it cannot be written, a run that
    // succeeded still exits with kFailure, though its output stays in place.
    if (options.report) {
        if (Result<void> written = WriteRunReport(*options.report, records, summary, *reportFormat);
            !written) {
            err << TerminalText(written.error().Text()) << '\n';
            reported = false;
        }
    }
    err << std::flush;
    return summary.Succeeded() && reported ? ExitCode::kSuccess : ExitCode::kFailure;
}

}  // namespace trovane
