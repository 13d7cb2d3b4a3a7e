// Which entries of a package hold text a placeholder may be in, and what kind of text each holds.
// Every other entry (styles, settings, themes, images, macros, embedded objects, custom XML,
// signatures) is never opened for editing, so it is carried over byte for byte.
#pragma once

#include <string>
#include <vector>

#include "core/office/office_format.h"

namespace trovane {

enum class PartKind {
    kWordText,       // WordprocessingML paragraphs: body, headers, footers, notes, comments
    kDrawingText,    // DrawingML paragraphs and shape names: slides, notes, drawings, diagrams
    kChart,          // a chart: its titles' rich text and its series formulas
    kVmlDrawing,     // the VML copy of shapes and form controls (legacy drawing, comment boxes)
    kSharedStrings,  // the workbook's shared strings
    kWorksheet,      // a sheet: inline strings, formulas, page headers and footers
    kWorkbook,       // sheet names and defined names
    kSpreadsheetComments,  // legacy cell comments
    kThreadedComments,     // threaded cell comments
    kCoreProperties,       // docProps/core.xml: title, subject, keywords, description...
    kAppProperties,        // docProps/app.xml: company, manager, the titles of parts
    kCustomProperties,     // docProps/custom.xml
    kOpenDocument,         // content.xml and styles.xml of an OpenDocument package
    kOpenDocumentMeta,     // meta.xml
};

struct PackagePart {
    std::string name;
    PartKind kind;
};

// The parts of a package of that format that the engine edits, in the package's order. Sheet
// parts come before the workbook part is renamed in: the caller decides the order of the work.
std::vector<PackagePart> EditableParts(OfficeFormat format,
                                       const std::vector<std::string>& entries);

// Office Open XML or OpenDocument: a zip package, rather than a text file.
bool IsZipPackage(OfficeFormat format);

// Parts that mean the package is signed: changing any signed part breaks the signature.
bool IsSignaturePart(const std::string& name);

}  // namespace trovane
