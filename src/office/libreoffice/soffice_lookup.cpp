/*
 * Tries candidate paths for soffice in a fixed order and stops at the first executable one. Each
 * candidate is recorded before it is checked, so the list of tried places ends with the program
 * found or, failing that, holds all that were rejected.
 */
#include "office/libreoffice/soffice_lookup.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <system_error>

namespace trovane::libreoffice {

namespace {

namespace stdfs = std::filesystem;

// A folder can pass X_OK too, hence the file type check. Both calls follow symlinks, so a link to
// the program counts.
bool IsProgram(const stdfs::path& path) {
    std::error_code error;
    return stdfs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// The folders LibreOffice's own packages install into; the newest /opt version first.
std::vector<stdfs::path> UsualInstallFolders() {
    std::vector<stdfs::path> folders = {"/usr/lib/libreoffice", "/usr/lib64/libreoffice",
                                        "/usr/local/lib/libreoffice"};
    std::vector<stdfs::path> opt;
    std::error_code error;
    // With the error code overloads, a missing or unreadable /opt ends the loop instead of
    // throwing.
    for (stdfs::directory_iterator it("/opt", error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with("libreoffice")) {
            opt.push_back(it->path());
        }
    }
    // Sorting through reverse iterators leaves the paths in descending order.
    std::sort(opt.rbegin(), opt.rend());
    folders.insert(folders.end(), opt.begin(), opt.end());
    return folders;
}

}  // namespace

SofficeLookup FindSoffice(const char* override, const char* searchPath) {
    SofficeLookup lookup;
    auto tryPath = [&](const stdfs::path& candidate) {
        lookup.tried.push_back(candidate.string());
        if (IsProgram(candidate)) {
            lookup.found = candidate;
        }
        return lookup.found.has_value();
    };
    // An empty override counts as unset.
    if (override != nullptr && *override != '\0') {
        tryPath(override);
        return lookup;
    }
    std::string_view rest = searchPath != nullptr ? searchPath : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // For "/usr/bin:/bin" the colon is at 8, giving "/usr/bin" and leaving "/bin"; that has no
        // colon, so it is taken whole and the emptied rest ends the loop.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty entry or a relative one would depend on the current folder: never a program
        // to start on the user's files.
        if (!folder.empty() && folder.front() == '/' && tryPath(stdfs::path(folder) / "soffice")) {
            return lookup;
        }
    }
    for (const stdfs::path& folder : UsualInstallFolders()) {
        if (tryPath(folder / "program" / "soffice")) {
            return lookup;
        }
    }
    return lookup;
}

}  // namespace trovane::libreoffice
