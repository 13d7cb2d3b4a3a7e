#include <exception>
#include <iostream>

#include "app/command_line.h"
#include "app/exit_code.h"
#include "app/kestrel_app.h"

int main(int argc, char** argv) {
    try {
        // The verbs run without a display; anything else is the desktop program.
        if (!trovane::IsDesktopLaunch(argc, argv)) {
            return trovane::RunCommandLine(argc, argv, std::cout, std::cerr);
        }
        return trovane::RunDesktopProgram(argc, argv);
    } catch (const std::exception& e) {
        // Out of memory and the like: said once, rather than ending the program without a word.
        std::cerr << e.what() << '\n';
        return static_cast<int>(trovane::ExitCode::kFailure);
    }
}
