#include "core/batch/batch_folders.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "texts.h"

namespace trovane {

namespace {

// Nothing at all is there: no folder, no file, no link (also none that leads nowhere).
bool NothingThere(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    return status.type() == std::filesystem::file_type::not_found;
}

// The folder as it will be made: "a/b/" and "a/./b" name "a/b".
std::filesystem::path FolderToMake(const std::string& folder) {
    std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) {
        path = path.parent_path();
    }
    return path;
}

// The lowest folder above path that is there; "." for a relative path none of whose levels is.
std::filesystem::path NearestThere(std::filesystem::path path) {
    while (!path.empty() && NothingThere(path) && path != path.parent_path()) {
        path = path.parent_path();
    }
    return path.empty() ? std::filesystem::path(".") : path;
}

Error Refuse(BatchFolderRefusal kind, BatchFolderRefusal* refusal, Error error) {
    if (refusal != nullptr) {
        *refusal = kind;
    }
    return error;
}

}  // namespace

Result<CheckedBatchFolders> CheckBatchFolders(const std::string& templateFolder,
                                              const std::string& outputFolder,
                                              BatchFolderRefusal* refusal) {
    if (!fs::IsFolder(templateFolder)) {
        return Refuse(BatchFolderRefusal::kTemplateMissing, refusal,
                      Error(texts::kTemplateFolderMissing));
    }
    Result<std::filesystem::path> templateReal = fs::CanonicalPath(templateFolder);
    if (!templateReal) {
        return Refuse(BatchFolderRefusal::kTemplateMissing, refusal,
                      Error::Because(texts::kTemplateFolderMissing, templateReal.error().Text()));
    }
    if (!fs::IsFolder(outputFolder)) {
        // An empty text names no folder that could be made.
        if (outputFolder.empty() || !NothingThere(outputFolder)) {
            return Refuse(BatchFolderRefusal::kOutputUnusable, refusal,
                          Error(texts::kOutputFolderMissing));
        }
        // A folder that would be made inside the template is refused before anything is made.
        const Result<std::filesystem::path> above =
            fs::CanonicalPath(NearestThere(FolderToMake(outputFolder)));
        if (above.ok() && fs::LiesWithin(above.value(), templateReal.value())) {
            return Refuse(BatchFolderRefusal::kOverlap, refusal, Error(texts::kFoldersOverlap));
        }
        return Refuse(BatchFolderRefusal::kOutputMissing, refusal,
                      Error(texts::kOutputFolderMissing));
    }
    Result<std::filesystem::path> realOutput = fs::CanonicalPath(outputFolder);
    if (!realOutput) {
        return Refuse(BatchFolderRefusal::kOutputUnusable, refusal,
                      Error::Because(texts::kOutputFolderMissing, realOutput.error().Text()));
    }
    if (fs::LiesWithin(templateReal.value(), realOutput.value()) ||
        fs::LiesWithin(realOutput.value(), templateReal.value())) {
        return Refuse(BatchFolderRefusal::kOverlap, refusal, Error(texts::kFoldersOverlap));
    }
    return CheckedBatchFolders{templateFolder, outputFolder, std::move(realOutput.value())};
}

fs::FsResult CreateOutputFolder(const std::string& outputFolder) {
    const std::filesystem::path folder = FolderToMake(outputFolder);
    // The missing levels, the lowest first; the first one that is there (a folder, or a file that
    // then makes the level below it fail) ends the search.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path level = folder; !level.empty() && NothingThere(level);
         level = level.parent_path()) {
        missing.push_back(level);
        if (level == level.parent_path()) {
            break;
        }
    }
    if (missing.empty()) {
        return fs::CreateFolder(folder);
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (fs::FsResult made = fs::CreateFolder(*level); !made.ok()) {
            return made;
        }
    }
    return {};
}

}  // namespace trovane
