// `trovane batch TABLE TEMPLATE_DIR OUTPUT_DIR`: one batch run, started without asking.
#pragma once

#include <ostream>
#include <string>

#include "app/exit_code.h"

namespace trovane {

// The progress goes to err while the run works, then the summary to out, then to err why the run
// was not a full success. Ctrl+C stops the run between entries. Workbooks and documents are
// replaced by LibreOffice (see LibreOfficeEngineFactory), started when the run meets the first.
ExitCode RunBatchCommand(const std::string& tablePath, const std::string& templateFolder,
                         const std::string& outputFolder, std::ostream& out, std::ostream& err);

}  // namespace trovane
