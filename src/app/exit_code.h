// What the program tells the shell when it ends.
#pragma once

namespace trovane {

enum class ExitCode {
    kSuccess = 0,
    kFailure = 1,       // the work failed, was stopped, or reported a problem
    kBadArguments = 2,  // wrong arguments, or a table that cannot be read
    kWarnings = 3,      // a preview (--dry-run) that warns of something
};

}  // namespace trovane
