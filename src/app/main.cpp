#include <exception>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/exit_code.h"
#include "office/libreoffice/libreoffice_engine_factory.h"
#include "ui/shell/application.h"

int main(int argc, char** argv) {
    try {
        // The verbs run without a display; anything else is the desktop program.
        if (!trovane::IsDesktopLaunch(argc, argv)) {
            return trovane::RunCommandLine(argc, argv, std::cout, std::cerr);
        }
        // LibreOffice is the office engine of this platform; it starts only for a run that needs
        // it.
        return trovane::RunDesktopProgram(argc, argv,
                                          std::make_unique<trovane::LibreOfficeEngineFactory>());
    } catch (const std::exception& e) {
        // Out of memory and the like: said once, rather than ending the program without a word.
        std::cerr << e.what() << '\n';
        return static_cast<int>(trovane::ExitCode::kFailure);
    }
}
