// How a LibreOffice engine is started.
#pragma once

#include <chrono>
#include <filesystem>

namespace trovane::libreoffice {

struct LibreOfficeOptions {
    std::filesystem::path soffice;  // the program to start
    // How long one file may take from opening to storing, and the engine's start.
    std::chrono::milliseconds fileLimit = std::chrono::seconds(120);
    // Record the new profile as set up for the installation, so that a start skips the work of a
    // first start (about a second; see OfficeProfile).
    bool seedProfile = true;
};

// From the environment: soffice from TROVANE_SOFFICE, else PATH, else the usual install folders;
// the per-file limit in seconds from TROVANE_OFFICE_TIMEOUT, else 120. Throws OfficeStartError
// naming every place tried when there is no soffice, and OfficeError for a limit that is not a
// whole number of seconds from 1 to 86400.
LibreOfficeOptions OptionsFromEnvironment();

}  // namespace trovane::libreoffice
