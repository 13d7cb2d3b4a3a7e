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

#include "core/error/error.h"
#include "core/files/file_descriptor.h"

namespace trovane::fs {

// The outcome of one operation: success, or the path it failed on and the system's reason.
using FsResult = Result<void>;

// A failure on path, for the system's error number.
inline Error Failed(const std::filesystem::path& path, int error) {
    return Error::System(path, error);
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
Result<std::vector<std::string>> ListFolder(const std::filesystem::path& folder);

// Follows links. Fails when nothing is there, or a link leads nowhere.
Result<EntryInfo> QueryEntry(const std::filesystem::path& path);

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
Result<std::filesystem::path> CanonicalPath(const std::filesystem::path& path);

}  // namespace trovane::fs
