// `trovane batch [options] TABLE TEMPLATE_DIR OUTPUT_DIR`: one batch run, started without asking,
// or its preview.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/exit_code.h"

namespace trovane {

struct BatchCommandOptions {
    std::string tablePath;
    std::string templateFolder;
    std::string outputFolder;
    bool dryRun = false;                // --dry-run: the preview; nothing is written
    bool json = false;                  // --format json: the preview as JSON
    bool noOverwrite = false;           // --no-overwrite: stop before writing when a target exists
    std::optional<std::string> report;  // --report FILE.csv or FILE.json
};

// The progress goes to err while the run works, then the summary to out, then to err why the run
// was not a full success. Ctrl+C stops the run between entries. Workbooks and documents are
// replaced by LibreOffice (see LibreOfficeEngineFactory), started when the run meets the first.
// A dry run prints the preview to out instead and exits with kWarnings when it warns of
// something.
ExitCode RunBatchCommand(const BatchCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace trovane
