/*
 * Checks the two folders of a batch run and returns the text of the first problem, or nothing when
 * the run may start. Existence is checked first, then both paths are resolved, and the resolved
 * paths are compared for overlap.
 */
#include "batch/batch_folders.h"

#include <algorithm>
#include <filesystem>

#include "common/file_system.h"
#include "texts.h"

namespace trovane {

namespace {

// True when one path is the other or lies below it, compared by whole components.
bool Overlap(const std::filesystem::path& a, const std::filesystem::path& b) {
    // The walk stops at the first differing component. /a/b and /a/b/c use up the first path, so
    // they overlap; /a/b and /a/bc stop at b against bc with neither at its end.
    auto [endA, endB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return endA == a.end() || endB == b.end();
}

}  // namespace

std::optional<std::string> CheckBatchFolders(const std::string& templateFolder,
                                             const std::string& outputFolder) {
    if (!fs::IsFolder(templateFolder)) {
        return texts::kTemplateFolderMissing;
    }
    if (!fs::IsFolder(outputFolder)) {
        return texts::kOutputFolderMissing;
    }
    std::filesystem::path templateReal;
    std::filesystem::path outputReal;
    if (fs::FsResult result = fs::CanonicalPath(templateFolder, templateReal); !result.ok()) {
        return std::string(texts::kTemplateFolderMissing).append(": ").append(result.Message());
    }
    if (fs::FsResult result = fs::CanonicalPath(outputFolder, outputReal); !result.ok()) {
        return std::string(texts::kOutputFolderMissing).append(": ").append(result.Message());
    }
    if (Overlap(templateReal, outputReal)) {
        return texts::kFoldersOverlap;
    }
    return std::nullopt;
}

}  // namespace trovane
