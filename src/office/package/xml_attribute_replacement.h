// Placeholders replaced in chosen attributes of an XML part: the names of shapes and sheets, which
// are attribute values rather than text. Each value is read (references decoded), replaced and
// written back escaped; only the characters replaced change bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "office/package/xml_namespaces.h"

namespace trovane {

// An attribute of an element, both by namespace URI (an attribute without prefix has none).
struct XmlAttributeTarget {
    XmlName element;
    XmlName attribute;
};

// A value that changed, before and after, as text (UTF-8): a renamed sheet must be followed into
// formulas and checked against the names an office suite takes.
struct XmlAttributeChange {
    std::string before;
    std::string after;
};

struct XmlAttributeSplice {
    std::string xml;  // the input's bytes when nothing was replaced
    int count = 0;
    std::vector<XmlAttributeChange> changes;  // in document order
};

// Every occurrence of placeholder in the targets' values replaced by value, left to right, the
// value never searched again. xml is a part that passed CheckXmlPart. An Error when value holds a
// character XML cannot carry and the placeholder occurs, or when xml is not well-formed after all.
Result<XmlAttributeSplice> ReplaceInAttributes(std::string_view xml,
                                               const std::vector<XmlAttributeTarget>& targets,
                                               std::string_view placeholder,
                                               std::string_view value);

// The names, descriptions (alternative text) and titles of drawing objects in Office Open XML:
// cNvPr of slides, sheets' drawings, pictures, charts' drawings, diagrams and Word's shapes and
// groups, and wp:docPr of Word's drawings.
const std::vector<XmlAttributeTarget>& OoxmlShapeNameAttributes();
// The sheet names of xl/workbook.xml (sheet/@name).
const std::vector<XmlAttributeTarget>& WorkbookSheetNameAttributes();
// table:table/@table:name, and draw:name of frames, shapes, groups and pages in OpenDocument.
const std::vector<XmlAttributeTarget>& OpenDocumentNameAttributes();

}  // namespace trovane
