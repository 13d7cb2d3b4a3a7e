// Where the replacer library that soffice loads (see replacer_protocol.h) is: installed beside the
// program, or in the build tree that made the program.
#pragma once

#include <filesystem>

namespace trovane::libreoffice {

// Throws OfficeStartError naming the places looked at when it is in none.
std::filesystem::path FindReplacerLibrary();

}  // namespace trovane::libreoffice
