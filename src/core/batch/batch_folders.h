// The checks made before a batch run writes anything, in the order they are made, and the making
// of an output folder that is not there yet.
#pragma once

#include <filesystem>
#include <string>

#include "core/error/error.h"
#include "core/files/file_system.h"

namespace trovane {

// Folders that passed the checks: as they were given, and the output folder's canonical path.
struct CheckedBatchFolders {
    std::string templateFolder;
    std::string outputFolder;
    std::filesystem::path outputReal;
};

// Which check refused the folders. kOutputMissing is only for an output folder of which nothing
// is there, not even a file or a broken link, and that would not lie inside the template folder,
// so that the caller may offer to make it; kOutputUnusable is any other output folder that is not
// one.
enum class BatchFolderRefusal { kTemplateMissing, kOutputMissing, kOutputUnusable, kOverlap };

// The folders when the run may start, or the first check that fails, as an error without a path:
// the template folder exists, the output folder exists, and neither folder is the other or lies
// inside it (compared once links and ".." are resolved, so that a template file can never be
// overwritten by the run). When refusal is given, a failed check also says there which one it
// was.
Result<CheckedBatchFolders> CheckBatchFolders(const std::string& templateFolder,
                                              const std::string& outputFolder,
                                              BatchFolderRefusal* refusal = nullptr);

// Makes the output folder and every folder above it that is missing, from the top down. A level
// that cannot be made fails with its path and the system's reason (a file where a folder should
// be, say); the levels made before it stay.
fs::FsResult CreateOutputFolder(const std::string& outputFolder);

}  // namespace trovane
