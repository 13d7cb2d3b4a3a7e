// Starts a LibreOffice engine, prints its process group, profile folder and pipe files on one line,
// and waits to be killed: the lifetime test kills this program and watches the engine go with it.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "office/libreoffice/libreoffice_engine.h"
#include "office/libreoffice/soffice_lookup.h"

int main() {
    using namespace trovane::libreoffice;
    const SofficeLookup lookup = FindSoffice(nullptr, std::getenv("PATH"));
    if (!lookup.found) {
        std::cerr << "no soffice\n";
        return 1;
    }
    LibreOfficeOptions options;
    options.soffice = *lookup.found;
    LibreOfficeEngine engine(options);
    std::cout << engine.ProcessGroup() << ' ' << engine.ProfileFolder().string();
    for (const auto& pipe : engine.PipeFiles()) {
        std::cout << ' ' << pipe.string();
    }
    std::cout << std::endl;
    for (;;) {
        ::pause();
    }
}
