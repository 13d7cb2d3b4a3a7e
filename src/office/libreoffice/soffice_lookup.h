// Where soffice is: the program named by TROVANE_SOFFICE when that is set, else the first soffice
// on PATH, else the one in LibreOffice's usual install folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace trovane::libreoffice {

struct SofficeLookup {
    std::optional<std::filesystem::path> found;
    std::vector<std::string> tried;  // every place looked at, in order, for the user when none is
};

// override: the value of TROVANE_SOFFICE, or null; searchPath: the value of PATH, or null. An
// override is the only place tried: a wrong one is an error to show, never a reason to run another
// LibreOffice than the one the user asked for.
SofficeLookup FindSoffice(const char* override, const char* searchPath);

}  // namespace trovane::libreoffice
