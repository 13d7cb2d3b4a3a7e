// The command line of the trovane program.
#pragma once

#include <ostream>

namespace trovane {

// Runs the verb that the arguments name (see texts::kUsage) and returns the exit code: 0 for
// success; 1 when the work failed, was stopped or reported a problem; 2 for wrong arguments or a
// table that cannot be read. Results go to out, progress and every error to err.
int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

// True when the arguments ask for the desktop program: none at all, or a single one that is
// neither a verb nor an option (the document to open).
bool IsDesktopLaunch(int argc, char** argv);

}  // namespace trovane
