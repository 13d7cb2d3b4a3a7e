/*
 * Sorts a template entry into a TargetKind by its name alone, without opening it, and gives each
 * kind two spellings. TargetKindName returns fixed English words for JSON, and TargetKindText
 * returns the wording from texts.h. A new kind needs a case in both, or it is reported as a plain
 * file.
 */
#include "core/batch/target_kind.h"

#include <optional>

#include "core/office/office_format.h"
#include "texts.h"

namespace trovane {

TargetKind KindOfTarget(std::string_view name, bool isFolder) {
    // Asked first, so that a folder whose name ends like a document's is still a folder.
    if (isFolder) {
        return TargetKind::kFolder;
    }
    const std::optional<OfficeFormat> format = OfficeFormatOf(name);
    if (!format) {
        return TargetKind::kFile;
    }
    switch (KindOf(*format)) {
        case OfficeFileKind::kWorkbook:
            return TargetKind::kWorkbook;
        case OfficeFileKind::kDocument:
            return TargetKind::kDocument;
        case OfficeFileKind::kPresentation:
            return TargetKind::kPresentation;
        case OfficeFileKind::kText:
            return TargetKind::kText;
    }
    return TargetKind::kFile;
}

// The preview's JSON and the run report share these words, so a change here reaches the scripts
// that read either.
const char* TargetKindName(TargetKind kind) {
    switch (kind) {
        case TargetKind::kFolder:
            return "folder";
        case TargetKind::kFile:
            return "file";
        case TargetKind::kWorkbook:
            return "workbook";
        case TargetKind::kDocument:
            return "document";
        case TargetKind::kPresentation:
            return "presentation";
        case TargetKind::kText:
            return "text";
    }
    return "file";
}

// Also used for the kind column of the CSV report, not only on screen.
const char* TargetKindText(TargetKind kind) {
    switch (kind) {
        case TargetKind::kFolder:
            return texts::kKindFolder;
        case TargetKind::kFile:
            return texts::kKindFile;
        case TargetKind::kWorkbook:
            return texts::kKindWorkbook;
        case TargetKind::kDocument:
            return texts::kKindDocument;
        case TargetKind::kPresentation:
            return texts::kKindPresentation;
        case TargetKind::kText:
            return texts::kKindText;
    }
    return texts::kKindFile;
}

}  // namespace trovane
