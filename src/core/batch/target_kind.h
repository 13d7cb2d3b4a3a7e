// What a template entry makes in the output folder, as a preview and a run report name it.
#pragma once

#include <string_view>

namespace trovane {

enum class TargetKind { kFolder, kFile, kWorkbook, kDocument, kPresentation, kText };

// By the entry's name, as the run hands files to an engine: a file of no engine is a plain file.
TargetKind KindOfTarget(std::string_view name, bool isFolder);

// "folder", "file", "workbook", "document", "presentation", "text": for JSON.
const char* TargetKindName(TargetKind kind);

// フォルダ, ファイル, ブック, 文書, プレゼンテーション, テキスト: for the user, and the report's CSV.
const char* TargetKindText(TargetKind kind);

}  // namespace trovane
