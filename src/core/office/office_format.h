// The files an office engine works inside, told by the extension of the target (in any case):
// the binary workbook and document that the office suite replaces in, and the packages and text
// files that the package engine edits itself. Every other file is copied as it is.
#pragma once

#include <optional>
#include <string_view>

#include "core/office/office_engine.h"

namespace trovane {

enum class OfficeFormat {
    kExcelBinary,               // .xls
    kWordBinary,                // .doc
    kWordprocessing,            // .docx .docm .dotx
    kSpreadsheet,               // .xlsx .xlsm .xltx
    kPresentation,              // .pptx .pptm
    kOpenDocumentText,          // .odt .ott
    kOpenDocumentSpreadsheet,   // .ods .ots
    kOpenDocumentPresentation,  // .odp
    kText,                      // .txt .csv .tsv .md .html .htm .xml .json .ini
};

// Told by the text after the last '.' of the file name (".doc" alone is a document too); nothing
// for another extension or none.
std::optional<OfficeFormat> OfficeFormatOf(std::string_view target);

// What the summary counts a file of the format as.
OfficeFileKind KindOf(OfficeFormat format);

// The binary formats go to the office suite; the others to the package engine.
bool NeedsSuite(OfficeFormat format);

}  // namespace trovane
