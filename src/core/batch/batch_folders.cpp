#include "core/batch/batch_folders.h"

#include <filesystem>

#include "core/files/file_system.h"
#include "texts.h"

namespace trovane {

Result<CheckedBatchFolders> CheckBatchFolders(const std::string& templateFolder,
                                              const std::string& outputFolder) {
    if (!fs::IsFolder(templateFolder)) {
        return Error(texts::kTemplateFolderMissing);
    }
    if (!fs::IsFolder(outputFolder)) {
        return Error(texts::kOutputFolderMissing);
    }
    Result<std::filesystem::path> templateReal = fs::CanonicalPath(templateFolder);
    if (!templateReal) {
        return Error::Because(texts::kTemplateFolderMissing, templateReal.error().Text());
    }
    Result<std::filesystem::path> realOutput = fs::CanonicalPath(outputFolder);
    if (!realOutput) {
        return Error::Because(texts::kOutputFolderMissing, realOutput.error().Text());
    }
    if (fs::LiesWithin(templateReal.value(), realOutput.value()) ||
        fs::LiesWithin(realOutput.value(), templateReal.value())) {
        return Error(texts::kFoldersOverlap);
    }
    return CheckedBatchFolders{templateFolder, outputFolder, std::move(realOutput.value())};
}

}  // namespace trovane
