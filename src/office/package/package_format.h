// The files the package engine edits itself, told by their extension (in any case): Office Open
// XML packages, OpenDocument packages and plain text files.
#pragma once

#include <filesystem>
#include <optional>

namespace trovane {

enum class PackageFormat {
    kWordprocessing,            // .docx .docm .dotx
    kSpreadsheet,               // .xlsx .xlsm .xltx
    kPresentation,              // .pptx .pptm
    kOpenDocumentText,          // .odt .ott
    kOpenDocumentSpreadsheet,   // .ods .ots
    kOpenDocumentPresentation,  // .odp
    kText,                      // .txt .csv .tsv .md .html .htm .xml .json .ini
};

// Nothing for a file the engine leaves to others (or copies as it is).
std::optional<PackageFormat> PackageFormatOf(const std::filesystem::path& path);

// Office Open XML or OpenDocument: a zip package, rather than a text file.
bool IsZipPackage(PackageFormat format);

}  // namespace trovane
