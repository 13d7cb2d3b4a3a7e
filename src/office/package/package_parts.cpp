/*
 * Sorts the entries of a zip package into the kinds of text they hold, by entry name and format
 * alone; no entry's content is looked at. The format picks one family of name rules, and for the
 * Office Open XML formats the shared document properties are tried when that family finds nothing.
 * An entry that matches no rule gets no kind and so stays off the list of editable parts. The
 * functions keep no state, so they may be called in any order.
 */
#include "office/package/package_parts.h"

#include <optional>
#include <string_view>

namespace trovane {

namespace {

// name is folder + stem + optional number + extension, such as "word/header12.xml".
bool Numbered(std::string_view name, std::string_view folderAndStem, std::string_view extension) {
    // The size test keeps the subtraction below from wrapping around when stem and extension
    // overlap in a short name.
    if (!name.starts_with(folderAndStem) || !name.ends_with(extension) ||
        name.size() < folderAndStem.size() + extension.size()) {
        return false;
    }
    // For "word/header12.xml" the stem takes 11 characters and the extension 4 of the 17, which
    // leaves "12".
    const std::string_view number =
        name.substr(folderAndStem.size(), name.size() - folderAndStem.size() - extension.size());
    // Anything but digits refuses the name, so "word/commentsExtended.xml" is not taken for a
    // comments part. An empty number passes, which is how "word/document.xml" matches.
    for (const char c : number) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::optional<PartKind> PropertiesKind(std::string_view name) {
    if (name == "docProps/core.xml") {
        return PartKind::kCoreProperties;
    }
    if (name == "docProps/app.xml") {
        return PartKind::kAppProperties;
    }
    if (name == "docProps/custom.xml") {
        return PartKind::kCustomProperties;
    }
    return std::nullopt;
}

std::optional<PartKind> WordKind(std::string_view name) {
    for (const std::string_view stem : {"word/document", "word/header", "word/footer",
                                        "word/footnotes", "word/endnotes", "word/comments"}) {
        if (Numbered(name, stem, ".xml")) {
            return PartKind::kWordText;
        }
    }
    if (Numbered(name, "word/diagrams/data", ".xml") ||
        Numbered(name, "word/diagrams/drawing", ".xml")) {
        return PartKind::kDrawingText;
    }
    if (Numbered(name, "word/charts/chart", ".xml")) {
        return PartKind::kChart;
    }
    return std::nullopt;
}

std::optional<PartKind> SpreadsheetKind(std::string_view name) {
    if (name == "xl/sharedStrings.xml") {
        return PartKind::kSharedStrings;
    }
    if (name == "xl/workbook.xml") {
        return PartKind::kWorkbook;
    }
    if (Numbered(name, "xl/worksheets/sheet", ".xml")) {
        return PartKind::kWorksheet;
    }
    if (Numbered(name, "xl/drawings/drawing", ".xml") ||
        Numbered(name, "xl/diagrams/data", ".xml") ||
        Numbered(name, "xl/diagrams/drawing", ".xml")) {
        return PartKind::kDrawingText;
    }
    // The match is case-sensitive and includes the extension, so "xl/drawings/vmlDrawing1.vml"
    // cannot fall under the drawing stem above.
    if (Numbered(name, "xl/drawings/vmlDrawing", ".vml")) {
        return PartKind::kVmlDrawing;
    }
    if (Numbered(name, "xl/charts/chart", ".xml")) {
        return PartKind::kChart;
    }
    if (Numbered(name, "xl/comments", ".xml")) {
        return PartKind::kSpreadsheetComments;
    }
    if (Numbered(name, "xl/threadedComments/threadedComment", ".xml")) {
        return PartKind::kThreadedComments;
    }
    return std::nullopt;
}

// Slide layouts and masters match no stem here, so they get no kind.
std::optional<PartKind> PresentationKind(std::string_view name) {
    if (Numbered(name, "ppt/slides/slide", ".xml") ||
        Numbered(name, "ppt/notesSlides/notesSlide", ".xml") ||
        Numbered(name, "ppt/diagrams/data", ".xml") ||
        Numbered(name, "ppt/diagrams/drawing", ".xml")) {
        return PartKind::kDrawingText;
    }
    if (Numbered(name, "ppt/charts/chart", ".xml")) {
        return PartKind::kChart;
    }
    return std::nullopt;
}

std::optional<PartKind> OpenDocumentKind(std::string_view name) {
    // The whole path must match, so the content.xml of an object embedded in a subfolder gets no
    // kind.
    if (name == "content.xml" || name == "styles.xml") {
        return PartKind::kOpenDocument;
    }
    if (name == "meta.xml") {
        return PartKind::kOpenDocumentMeta;
    }
    return std::nullopt;
}

std::optional<PartKind> KindOf(OfficeFormat format, std::string_view name) {
    switch (format) {
        case OfficeFormat::kWordprocessing:
            // This tests whether a kind was found, not its value: kWordText is the enumeration's
            // zero and still counts as found.
            if (auto kind = WordKind(name)) {
                return kind;
            }
            return PropertiesKind(name);
        case OfficeFormat::kSpreadsheet:
            if (auto kind = SpreadsheetKind(name)) {
                return kind;
            }
            return PropertiesKind(name);
        case OfficeFormat::kPresentation:
            if (auto kind = PresentationKind(name)) {
                return kind;
            }
            return PropertiesKind(name);
        case OfficeFormat::kOpenDocumentText:
        case OfficeFormat::kOpenDocumentSpreadsheet:
        case OfficeFormat::kOpenDocumentPresentation:
            return OpenDocumentKind(name);
        case OfficeFormat::kExcelBinary:
        case OfficeFormat::kWordBinary:
        case OfficeFormat::kText:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Entries keep their given order, and a name listed twice gives two parts. The result is empty
// when nothing matches.
std::vector<PackagePart> EditableParts(OfficeFormat format,
                                       const std::vector<std::string>& entries) {
    std::vector<PackagePart> parts;
    for (const std::string& name : entries) {
        if (const std::optional<PartKind> kind = KindOf(format, name)) {
            parts.push_back({name, *kind});
        }
    }
    return parts;
}

// Defined by exclusion: a format added to the enumeration counts as a zip package until it is
// listed here. The three formats named are the ones KindOf gives no kind for.
bool IsZipPackage(OfficeFormat format) {
    return format != OfficeFormat::kText && format != OfficeFormat::kExcelBinary &&
           format != OfficeFormat::kWordBinary;
}

// "META-INF/documentsignatures.xml" counts, while "META-INF/manifest.xml", found in unsigned
// packages too, does not.
bool IsSignaturePart(const std::string& name) {
    // OOXML keeps its signatures under _xmlsignatures/, OpenDocument in META-INF.
    return name.starts_with("_xmlsignatures/") ||
           (name.starts_with("META-INF/") && name.find("signatures") != std::string::npos);
}

}  // namespace trovane
