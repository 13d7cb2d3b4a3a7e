// `trovane convert SRC DST`: a document's table to a CSV file, or a CSV file to a new document
// with the default font and an empty parameter text.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/exit_code.h"

namespace trovane {

// Any other pair of extensions is a bad argument, and so is a source that cannot be read; in both
// cases nothing is written. A target that cannot be written is a failure and is left as it was.
ExitCode RunConvertCommand(const std::filesystem::path& source, const std::filesystem::path& target,
                           std::ostream& err);

}  // namespace trovane
