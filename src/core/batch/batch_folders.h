// The checks made before a batch run writes anything, in the order they are made.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace trovane {

// The message for the first check that fails, or nothing when the run may start:
// the template folder exists, the output folder exists, and neither folder is the other or lies
// inside it (compared once links and ".." are resolved, so that a template file can never be
// overwritten by the run). When the run may start, outputReal (if given) receives the output
// folder's canonical path.
std::optional<std::string> CheckBatchFolders(const std::string& templateFolder,
                                             const std::string& outputFolder,
                                             std::filesystem::path* outputReal = nullptr);

}  // namespace trovane
