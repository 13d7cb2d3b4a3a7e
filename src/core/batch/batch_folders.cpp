#include "core/batch/batch_folders.h"

#include <filesystem>

#include "core/files/file_system.h"
#include "texts.h"

namespace trovane {

std::optional<std::string> CheckBatchFolders(const std::string& templateFolder,
                                             const std::string& outputFolder,
                                             CheckedBatchFolders* checked) {
    if (!fs::IsFolder(templateFolder)) {
        return texts::kTemplateFolderMissing;
    }
    if (!fs::IsFolder(outputFolder)) {
        return texts::kOutputFolderMissing;
    }
    std::filesystem::path templateReal;
    std::filesystem::path realOutput;
    if (fs::FsResult result = fs::CanonicalPath(templateFolder, templateReal); !result.ok()) {
        return std::string(texts::kTemplateFolderMissing).append(": ").append(result.Message());
    }
    if (fs::FsResult result = fs::CanonicalPath(outputFolder, realOutput); !result.ok()) {
        return std::string(texts::kOutputFolderMissing).append(": ").append(result.Message());
    }
    if (fs::LiesWithin(templateReal, realOutput) || fs::LiesWithin(realOutput, templateReal)) {
        return texts::kFoldersOverlap;
    }
    if (checked != nullptr) {
        *checked = CheckedBatchFolders{templateFolder, outputFolder, std::move(realOutput)};
    }
    return std::nullopt;
}

}  // namespace trovane
