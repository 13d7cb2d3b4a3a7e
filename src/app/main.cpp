#include <exception>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/exit_code.h"
#include "office/libreoffice/libreoffice_engine_factory.h"
#include "office/package/package_engine.h"
#include "office/package/time_zone.h"
#include "ui/shell/application.h"

int main(int argc, char** argv) {
    trovane::NameTimeZoneOnce();
    try {
        // The verbs run without a display; anything else is the desktop program.
        if (!trovane::IsDesktopLaunch(argc, argv)) {
            return trovane::RunCommandLine(argc, argv, std::cout, std::cerr);
        }
        // LibreOffice is the office suite of this platform; it starts only for a run that needs
        // it. The package engine edits the other formats itself.
        return trovane::RunDesktopProgram(argc, argv,
                                          std::make_unique<trovane::LibreOfficeEngineFactory>(),
                                          std::make_unique<trovane::PackageEngineFactory>());
    } catch (const std::exception& e) {
        // Out of memory and the like: said once, rather than ending the program without a word.
        std::cerr << e.what() << '\n';
        return static_cast<int>(trovane::ExitCode::kFailure);
    }
}
