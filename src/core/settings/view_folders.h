// The folders the main form shows, shared with the batch run. Paths are UTF-8.
#pragma once

#include <string>

namespace trovane {

struct ViewFolders {
    std::string templateFolder;
    // Carried by two hidden fields of the form and read by nothing else; kept so that their lines
    // in the control-state file come back as they were.
    std::string spare1;
    std::string outputFolder;
    std::string spare2;
};

}  // namespace trovane
