// The checks made before a batch run writes anything, in the order they are made.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace trovane {

// Folders that passed the checks: as they were given, and the output folder's canonical path.
struct CheckedBatchFolders {
    std::string templateFolder;
    std::string outputFolder;
    std::filesystem::path outputReal;
};

// The message for the first check that fails, or nothing when the run may start:
// the template folder exists, the output folder exists, and neither folder is the other or lies
// inside it (compared once links and ".." are resolved, so that a template file can never be
// overwritten by the run). When the run may start, checked (if given) receives the folders.
std::optional<std::string> CheckBatchFolders(const std::string& templateFolder,
                                             const std::string& outputFolder,
                                             CheckedBatchFolders* checked = nullptr);

}  // namespace trovane
