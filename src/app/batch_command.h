// `trovane batch TABLE TEMPLATE_DIR OUTPUT_DIR`: one batch run, started without asking.
#pragma once

#include <ostream>
#include <string>

#include "app/exit_code.h"

namespace trovane {

// The progress goes to err while the run works, then the summary to out, then to err why the run
// was not a full success. Ctrl+C stops the run between entries. There is no office suite yet, so
// a template that holds a workbook or document ends the run there.
ExitCode RunBatchCommand(const std::string& tablePath, const std::string& templateFolder,
                         const std::string& outputFolder, std::ostream& out, std::ostream& err);

}  // namespace trovane
