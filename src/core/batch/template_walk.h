// The template tree walk: every folder and file below the template folder, as full paths, each
// folder immediately followed by everything inside it (depth first, pre-order).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/batch/batch_problem.h"

namespace trovane {

struct TemplateEntry {
    std::string path;
    bool isFolder = false;

    friend bool operator==(const TemplateEntry&, const TemplateEntry&) = default;
};

// Appends the folder's tree to the list; nothing already in it is touched. An entry's path is the
// folder's text, '/', and its name (so "/" gives "//a.doc"). The names of each level are taken in
// byte order; hidden entries and empty folders are listed.
//
// What cannot be walked is left out and appended to problems: a folder that cannot be listed (its
// own entry stays in the list), a link back to a folder on the current path (a cycle), an entry
// that cannot be queried, such as a link that leads nowhere, and anything that is neither a folder
// nor a regular file (a named pipe, a device), which cannot be copied, and, when excluded is given
// (a canonical path), a link or folder that leads into it: the output folder, whose files a run
// would otherwise read while it writes them, or copy into themselves row after row. An entry that
// vanished while the walk ran is left out silently. Returns 0 when the folder itself cannot be
// listed, else 1.
//
// keepGoing, when given, is asked before each entry with the number listed so far; false stops the
// walk there, and what was listed stays.
int CollectTemplateEntries(const std::string& folder, std::vector<TemplateEntry>& list,
                           std::vector<BatchProblem>& problems,
                           const std::filesystem::path* excluded = nullptr,
                           const std::function<bool(std::size_t)>& keepGoing = {});

}  // namespace trovane
