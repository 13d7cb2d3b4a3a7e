#include "office/package/package_format.h"

#include <array>
#include <string>
#include <utility>

#include "core/text/ascii_case.h"

namespace trovane {

std::optional<PackageFormat> PackageFormatOf(const std::filesystem::path& path) {
    static constexpr std::array<std::pair<const char*, PackageFormat>, 22> kExtensions{{
        {".docx", PackageFormat::kWordprocessing},
        {".docm", PackageFormat::kWordprocessing},
        {".dotx", PackageFormat::kWordprocessing},
        {".xlsx", PackageFormat::kSpreadsheet},
        {".xlsm", PackageFormat::kSpreadsheet},
        {".xltx", PackageFormat::kSpreadsheet},
        {".pptx", PackageFormat::kPresentation},
        {".pptm", PackageFormat::kPresentation},
        {".odt", PackageFormat::kOpenDocumentText},
        {".ott", PackageFormat::kOpenDocumentText},
        {".ods", PackageFormat::kOpenDocumentSpreadsheet},
        {".ots", PackageFormat::kOpenDocumentSpreadsheet},
        {".odp", PackageFormat::kOpenDocumentPresentation},
        {".txt", PackageFormat::kText},
        {".csv", PackageFormat::kText},
        {".tsv", PackageFormat::kText},
        {".md", PackageFormat::kText},
        {".html", PackageFormat::kText},
        {".htm", PackageFormat::kText},
        {".xml", PackageFormat::kText},
        {".json", PackageFormat::kText},
        {".ini", PackageFormat::kText},
    }};
    const std::string extension = path.extension().string();
    for (const auto& [known, format] : kExtensions) {
        if (EqualsIgnoringAsciiCase(extension, known)) {
            return format;
        }
    }
    return std::nullopt;
}

bool IsZipPackage(PackageFormat format) {
    return format != PackageFormat::kText;
}

}  // namespace trovane
