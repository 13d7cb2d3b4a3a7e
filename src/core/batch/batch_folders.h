// The checks made before a batch run writes anything, in the order they are made.
#pragma once

#include <filesystem>
#include <string>

#include "core/error/error.h"

namespace trovane {

// Folders that passed the checks: as they were given, and the output folder's canonical path.
struct CheckedBatchFolders {
    std::string templateFolder;
    std::string outputFolder;
    std::filesystem::path outputReal;
};

// The folders when the run may start, or the first check that fails, as an error without a path:
// the template folder exists, the output folder exists, and neither folder is the other or lies
// inside it (compared once links and ".." are resolved, so that a template file can never be
// overwritten by the run).
Result<CheckedBatchFolders> CheckBatchFolders(const std::string& templateFolder,
                                              const std::string& outputFolder);

}  // namespace trovane
