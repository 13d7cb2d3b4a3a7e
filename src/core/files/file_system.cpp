/*
 * Turns POSIX and std::filesystem calls into operations whose failures come back as values made by
 * Failed from the path and the error number. A copy runs in a fixed order: CopyFile has OpenSource
 * open and check the source, then opens the target, and CopyInto moves the bytes and sets the
 * permissions and then the modification time. SourceFile carries the open descriptor and its
 * status, so the later steps do not look the source up by path again.
 */
#include "core/files/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "core/files/file_descriptor.h"

namespace trovane::fs {

namespace {

// Copies the rest of the source into the target, in the kernel where it can.
int CopyContents(int from, int to) {
    // Returns 0 or an errno number. With null offsets copy_file_range advances both descriptors'
    // own positions, so the read and write loop below carries on from wherever the kernel copy
    // stopped.
    for (;;) {
        ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (copied == 0) {
            return 0;
        }
        if (copied > 0) {
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        // These four mean that the kernel cannot do the copy for this pair of files, so the plain
        // loop takes over; another error ends the copy.
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) {
            return errno;
        }
        break;
    }
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) {
            return 0;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // write may take less than it was given: after 4096 of 65536 bytes the next call starts at
        // buffer + 4096 with 61440 left.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            done += put;
        }
    }
}

}  // namespace

Result<std::vector<std::string>> ListFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        return Failed(folder, error.value());
    }
    std::vector<std::string> names;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    // A failed increment also makes the iterator equal to end, so a listing cut short leaves the
    // loop like a finished one and only error tells them apart.
    if (error) {
        return Failed(folder, error.value());
    }
    return names;
}

Result<EntryInfo> QueryEntry(const std::filesystem::path& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        return Failed(path, errno);
    }
    EntryInfo info;
    info.kind = S_ISDIR(st.st_mode)   ? EntryKind::kFolder
                : S_ISREG(st.st_mode) ? EntryKind::kFile
                                      : EntryKind::kOther;
    info.device = st.st_dev;
    info.inode = st.st_ino;
    return info;
}

bool IsSymlink(const std::filesystem::path& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsFolder(const std::filesystem::path& path) {
    const Result<EntryInfo> info = QueryEntry(path);
    return info.ok() && info.value().kind == EntryKind::kFolder;
}

FsResult CreateFolder(const std::filesystem::path& path, bool* created) {
    bool made = ::mkdir(path.c_str(), 0777) == 0;
    if (created != nullptr) {
        *created = made;
    }
    if (made) {
        return {};
    }
    // Kept before IsFolder, whose stat call may overwrite errno. As IsFolder follows links, a link
    // to a folder counts as already there.
    int error = errno;
    if (error == EEXIST && IsFolder(path)) {
        return {};
    }
    return Failed(path, error);
}

FsResult OpenSource(const std::filesystem::path& from, SourceFile& source) {
    // O_NONBLOCK: opening a named pipe would otherwise wait for its other end. A pipe is refused
    // below.
    source.fd.Reset(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (source.fd.get() < 0) {
        return Failed(from, errno);
    }
    // Asks the descriptor, not the path, so the status belongs to the file that was opened even if
    // the path is replaced meanwhile.
    if (::fstat(source.fd.get(), &source.status) != 0) {
        return Failed(from, errno);
    }
    if (!S_ISREG(source.status.st_mode)) {
        return Failed(from, S_ISDIR(source.status.st_mode) ? EISDIR : ENOTSUP);
    }
    return {};
}

FsResult CopyInto(SourceFile& source, int target, const std::filesystem::path& shown) {
    if (int error = CopyContents(source.fd.get(), target); error != 0) {
        return Failed(shown, error);
    }
    // The access bits only: a set-user-ID bit would make the copy run with the rights of whoever
    // makes it. The mode given to open() is narrowed by the umask and ignored for an existing file.
    if (::fchmod(target, (source.status.st_mode & 0777) | S_IWUSR) != 0) {
        return Failed(shown, errno);
    }
    // Set after the contents, since writing would move the modification time again; UTIME_OMIT
    // leaves the target's access time alone.
    const struct timespec times[2] = {{0, UTIME_OMIT}, source.status.st_mtim};
    if (::futimens(target, times) != 0) {
        return Failed(shown, errno);
    }
    return {};
}

FsResult CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The source is checked before the target is touched.
    SourceFile source;
    if (FsResult opened = OpenSource(from, source); !opened.ok()) {
        return opened;
    }
    FileDescriptor target(
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0600));
    if (target.get() < 0) {
        return Failed(to, errno);
    }
    if (FsResult copied = CopyInto(source, target.get(), to); !copied.ok()) {
        return copied;
    }
    // Some file systems report a failed write only at close, so its result decides the copy too.
    if (target.Close() != 0) {
        return Failed(to, errno);
    }
    return {};
}

bool LiesWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Goes component by component: /a/bc is not within /a/b, as bc differs from b, while /a/b is
    // within itself.
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (p == path.end() || *p != *f) {
            return false;
        }
    }
    return true;
}

Result<std::filesystem::path> CanonicalPath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (error) {
        return Failed(path, error.value());
    }
    return canonical;
}

}  // namespace trovane::fs
