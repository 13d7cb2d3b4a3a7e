// The file-system operations that the tree walk and the batch run need. Every operation reports a
// failure as a value that names the path and carries the system's reason; none throws for a
// failure of the file system. Paths are in the platform's encoding.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/files/file_descriptor.h"

namespace trovane::fs {

// The outcome of one operation: success, or the path it failed on and why.
class FsResult {
  public:
    FsResult() = default;
    FsResult(std::filesystem::path path, std::error_code error)
        : m_path(std::move(path)), m_error(error) {}

    bool ok() const { return !m_error; }
    const std::filesystem::path& path() const { return m_path; }
    const std::error_code& error() const { return m_error; }
    // The system's wording of the cause.
    std::string reason() const { return m_error.message(); }
    // "path: reason", for a message.
    std::string Message() const;

  private:
    std::filesystem::path m_path;
    std::error_code m_error;
};

// A failure on path, for the system's error number.
inline FsResult Failed(const std::filesystem::path& path, int error) {
    return FsResult(path, std::error_code(error, std::generic_category()));
}

// kOther: neither a folder nor a regular file (a named pipe, a device, a socket).
enum class EntryKind { kFolder, kFile, kOther };

// What a query found. Links are followed; the device and inode tell one folder from another, so
// that a link leading back to a folder already being walked can be recognised.
struct EntryInfo {
    EntryKind kind = EntryKind::kFile;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// The names in a folder ("." and ".." left out), in the order the system gives them.
FsResult ListFolder(const std::filesystem::path& folder, std::vector<std::string>& names);

// Follows links. Fails when nothing is there, or a link leads nowhere.
FsResult QueryEntry(const std::filesystem::path& path, EntryInfo& info);

// True when the path itself is a symbolic link (not followed).
bool IsSymlink(const std::filesystem::path& path);

// True when the path exists and is a folder (links followed).
bool IsFolder(const std::filesystem::path& path);

// Creates one folder level. A folder already there is success (created is then false); anything
// else there is a failure.
FsResult CreateFolder(const std::filesystem::path& path, bool* created = nullptr);

// Copies a regular file over an existing one, with its permissions and modification time; the
// copy is always writable by its owner, so that it can be changed and stored afterwards.
FsResult CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// A regular file open for reading, with what a copy of it takes over.
struct SourceFile {
    FileDescriptor fd{-1};
    struct stat status {};
};

// Opens from for a copy: only a regular file (a folder fails with EISDIR, anything else with
// ENOTSUP), and never waiting for the other end of a named pipe.
FsResult OpenSource(const std::filesystem::path& from, SourceFile& source);

// CopyFile's work from an open source into a file open for writing; a failure names shown.
FsResult CopyInto(SourceFile& source, int target, const std::filesystem::path& shown);

// True when path is folder or lies below it, compared by whole components; both are taken as
// they stand, so give them in the same form (canonical, say).
bool LiesWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

// The absolute path with every link, "." and ".." resolved; the path must exist.
FsResult CanonicalPath(const std::filesystem::path& path, std::filesystem::path& canonical);

}  // namespace trovane::fs
