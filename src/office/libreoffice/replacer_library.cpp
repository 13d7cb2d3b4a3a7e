/*
 * Collects candidate paths for the library, the one relative to the running executable ahead of
 * the one fixed at build time, and returns the first that is a regular file; paths that fail are
 * joined with commas into the exception's message.
 */
#include "office/libreoffice/replacer_library.h"

#include <string>
#include <system_error>
#include <vector>

#include "core/office/office_engine.h"
#include "texts.h"

namespace trovane::libreoffice {

std::filesystem::path FindReplacerLibrary() {
    namespace stdfs = std::filesystem;
    std::vector<stdfs::path> candidates;
    std::error_code error;
    const stdfs::path program = stdfs::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the build-time path is the only candidate.
    if (!error) {
        candidates.push_back(
            (program.parent_path() / TROVANE_REPLACER_FROM_PROGRAM).lexically_normal());
    }
    candidates.push_back(TROVANE_REPLACER_BUILT);
    std::string tried;
    for (const stdfs::path& candidate : candidates) {
        if (stdfs::is_regular_file(candidate, error)) {
            return candidate;
        }
        tried.append(tried.empty() ? "" : ", ").append(candidate.string());
    }
    throw OfficeStartError(std::string(texts::kOfficeNoReplacerLibrary).append(tried));
}

}  // namespace trovane::libreoffice
