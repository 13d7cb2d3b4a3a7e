/*
 * Maps a file name to its format by a fixed table of extensions, and a format to the kind it is
 * counted as and to the engine that handles it. OfficeFormatOf comes first; the other two take its
 * result and hold no state. A new format needs table rows, a case in KindOf and, if the suite must
 * handle it, a place in NeedsSuite.
 */
#include "core/office/office_format.h"

#include <array>
#include <utility>

#include "core/text/ascii_case.h"

namespace trovane {

std::optional<OfficeFormat> OfficeFormatOf(std::string_view target) {
    static constexpr std::array<std::pair<std::string_view, OfficeFormat>, 24> kExtensions{{
        {"xls", OfficeFormat::kExcelBinary},
        {"doc", OfficeFormat::kWordBinary},
        {"docx", OfficeFormat::kWordprocessing},
        {"docm", OfficeFormat::kWordprocessing},
        {"dotx", OfficeFormat::kWordprocessing},
        {"xlsx", OfficeFormat::kSpreadsheet},
        {"xlsm", OfficeFormat::kSpreadsheet},
        {"xltx", OfficeFormat::kSpreadsheet},
        {"pptx", OfficeFormat::kPresentation},
        {"pptm", OfficeFormat::kPresentation},
        {"odt", OfficeFormat::kOpenDocumentText},
        {"ott", OfficeFormat::kOpenDocumentText},
        {"ods", OfficeFormat::kOpenDocumentSpreadsheet},
        {"ots", OfficeFormat::kOpenDocumentSpreadsheet},
        {"odp", OfficeFormat::kOpenDocumentPresentation},
        {"txt", OfficeFormat::kText},
        {"csv", OfficeFormat::kText},
        {"tsv", OfficeFormat::kText},
        {"md", OfficeFormat::kText},
        {"html", OfficeFormat::kText},
        {"htm", OfficeFormat::kText},
        {"xml", OfficeFormat::kText},
        {"json", OfficeFormat::kText},
        {"ini", OfficeFormat::kText},
    }};
    // The folders are cut off first, so that a dot in one of them is not taken for the extension:
    // "v1.doc/readme" has none.
    const std::size_t slash = target.find_last_of("/\\");
    const std::string_view name =
        slash == std::string_view::npos ? target : target.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    // For "a.tar.XML" this is "XML", which matches xml; for a name ending in a dot it is empty and
    // matches no row.
    const std::string_view extension = name.substr(dot + 1);
    for (const auto& [known, format] : kExtensions) {
        if (EqualsIgnoringAsciiCase(extension, known)) {
            return format;
        }
    }
    return std::nullopt;
}

OfficeFileKind KindOf(OfficeFormat format) {
    // Without a default label, a compiler can warn when a new format has no case here.
    switch (format) {
        case OfficeFormat::kExcelBinary:
        case OfficeFormat::kSpreadsheet:
        case OfficeFormat::kOpenDocumentSpreadsheet:
            return OfficeFileKind::kWorkbook;
        case OfficeFormat::kPresentation:
        case OfficeFormat::kOpenDocumentPresentation:
            return OfficeFileKind::kPresentation;
        case OfficeFormat::kText:
            return OfficeFileKind::kText;
        case OfficeFormat::kWordBinary:
        case OfficeFormat::kWordprocessing:
        case OfficeFormat::kOpenDocumentText:
            return OfficeFileKind::kDocument;
    }
    // Reached only by a value that is none of the enumerators.
    return OfficeFileKind::kDocument;
}

bool NeedsSuite(OfficeFormat format) {
    return format == OfficeFormat::kExcelBinary || format == OfficeFormat::kWordBinary;
}

}  // namespace trovane
