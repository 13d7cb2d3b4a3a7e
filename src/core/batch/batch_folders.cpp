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
    Result<std::filesystem::path> templateReal = fs::CanonicalPath(templateFolder);
    if (!templateReal) {
        return std::string(texts::kTemplateFolderMissing)
            .append(": ")
            .append(templateReal.error().Text());
    }
    Result<std::filesystem::path> realOutput = fs::CanonicalPath(outputFolder);
    if (!realOutput) {
        return std::string(texts::kOutputFolderMissing)
            .append(": ")
            .append(realOutput.error().Text());
    }
    if (fs::LiesWithin(templateReal.value(), realOutput.value()) ||
        fs::LiesWithin(realOutput.value(), templateReal.value())) {
        return texts::kFoldersOverlap;
    }
    if (checked != nullptr) {
        *checked = CheckedBatchFolders{templateFolder, outputFolder, std::move(realOutput.value())};
    }
    return std::nullopt;
}

}  // namespace trovane
