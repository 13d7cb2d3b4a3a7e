/*
 * Wraps the file system calls of the program and reports failures as an FsResult with the path and
 * the system's reason. A copy that must not leave a half-written target goes through
 * CopyToTemporary, which fills a hidden file in the target's folder, and then
 * ReplaceWithTemporary, which renames it into place; CopyFileAtomically joins the two.
 */
#include "common/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "common/file_descriptor.h"

namespace trovane::fs {

namespace {

// Of a target's name in its temporary's, so that the temporary's stays within the 255 bytes of a
// name.
constexpr std::size_t kLongestKeptName = 200;

FsResult Failed(const std::filesystem::path& path, int error) {
    return FsResult(path, std::error_code(error, std::generic_category()));
}

// Copies the rest of the source into the target, in the kernel where it can.
int CopyContents(int from, int to) {
    for (;;) {
        // The null offsets make the call use and move the positions of both descriptors. The loop
        // below can therefore take over where this one stopped.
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
        // These errors mean that the kernel cannot copy between these two files, so plain reads
        // and writes take over. Other errors are real failures.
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
        for (ssize_t done = 0; done < got;) {
            // A write may take fewer bytes than asked for: after 4096 of 65536, the next one
            // starts at buffer + 4096.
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

std::string FsResult::Message() const {
    return m_path.string() + ": " + reason();
}

FsResult ListFolder(const std::filesystem::path& folder, std::vector<std::string>& names) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        return FsResult(folder, error);
    }
    // A failed increment makes the iterator equal to end, so the loop stops and the error is seen
    // below it. Names are added to those already in the list, and the ones read before a failure
    // stay there.
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    if (error) {
        return FsResult(folder, error);
    }
    return {};
}

// Follows links: a link to a folder is a folder, and a broken link is an error. On failure info is
// left unchanged.
FsResult QueryEntry(const std::filesystem::path& path, EntryInfo& info) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        return Failed(path, errno);
    }
    info.kind = S_ISDIR(st.st_mode)   ? EntryKind::kFolder
                : S_ISREG(st.st_mode) ? EntryKind::kFile
                                      : EntryKind::kOther;
    info.device = st.st_dev;
    info.inode = st.st_ino;
    return {};
}

// Also false when nothing is there or the path cannot be examined.
bool IsSymlink(const std::filesystem::path& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsFolder(const std::filesystem::path& path) {
    EntryInfo info;
    return QueryEntry(path, info).ok() && info.kind == EntryKind::kFolder;
}

FsResult CreateFolder(const std::filesystem::path& path, bool* created) {
    bool made = ::mkdir(path.c_str(), 0777) == 0;
    if (created != nullptr) {
        *created = made;
    }
    if (made) {
        return {};
    }
    // Kept before IsFolder runs, as its stat call may change errno.
    int error = errno;
    // A folder that is already there counts as success, with created set to false, also when
    // another process made it a moment ago.
    if (error == EEXIST && IsFolder(path)) {
        return {};
    }
    return Failed(path, error);
}

// Success means that no entry is left under this name, whether or not there was one. For a link,
// the link itself goes and its target stays.
FsResult RemoveFile(const std::filesystem::path& path) {
    // Below a file (ENOTDIR) nothing can be there either.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) {
        return {};
    }
    return Failed(path, errno);
}

FsResult CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // O_NONBLOCK, here and for the target: opening a named pipe would otherwise wait for its other
    // end. A pipe as the source is refused below.
    FileDescriptor source(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (source.get() < 0) {
        return Failed(from, errno);
    }
    struct stat st;
    // Asks the open descriptor and not the path, so the answer is about the very file that is read
    // below.
    if (::fstat(source.get(), &st) != 0) {
        return Failed(from, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return Failed(from, S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP);
    }
    // The access bits only: a set-user-ID bit would make the copy run with the rights of whoever
    // makes it.
    mode_t mode = (st.st_mode & 0777) | S_IWUSR;
    // A source with mode 0444 gives a copy with 0644, which its owner can still write to. O_TRUNC
    // empties an existing target before the first byte is copied, so a failure from here on leaves
    // it incomplete.
    FileDescriptor target(
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, mode));
    if (target.get() < 0) {
        return Failed(to, errno);
    }
    if (int error = CopyContents(source.get(), target.get()); error != 0) {
        return Failed(to, error);
    }
    // The mode given to open() is narrowed by the umask and ignored for an existing file.
    if (::fchmod(target.get(), mode) != 0) {
        return Failed(to, errno);
    }
    // The access time is left alone and the modification time is the source's. This has to follow
    // the copying, since each write sets the modification time anew.
    const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    if (::futimens(target.get(), times) != 0) {
        return Failed(to, errno);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (target.Close() != 0) {
        return Failed(to, errno);
    }
    return {};
}

bool NameTooLong(const std::filesystem::path& path) {
    // pathconf gives -1 when there is no limit or the folder cannot be asked, as with the empty
    // parent of a bare name; 255 then stands in.
    const long longest = ::pathconf(path.parent_path().c_str(), _PC_NAME_MAX);
    return path.filename().string().size() > static_cast<std::size_t>(longest > 0 ? longest : 255);
}

FsResult CopyToTemporary(const std::filesystem::path& from, const std::filesystem::path& beside,
                         std::filesystem::path& temporary) {
    // A name the system takes may leave no room for the additions: the temporary takes a cut of
    // it, at a character boundary.
    std::string kept = beside.filename().string();
    if (kept.size() > kLongestKeptName) {
        std::size_t cut = kLongestKeptName;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts
        // at 199, byte 200 is such a byte and the cut moves back to 199.
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        kept.resize(cut);
    }
    const std::string name = std::string(".").append(kept).append(".trovane-XXXXXX");
    // At most 1 + 200 + 15 = 216 bytes. The temporary lies in the target's folder because rename
    // cannot cross file systems.
    std::string pattern = (beside.parent_path() / name).string();
    // mkstemp creates the file and writes the name it chose over the X's, so pattern is the real
    // path from here on.
    FileDescriptor created(::mkstemp(pattern.data()));
    if (created.get() < 0) {
        return Failed(beside, errno);
    }
    created.Close();
    FsResult result = CopyFile(from, pattern);
    if (!result.ok()) {
        ::unlink(pattern.c_str());
        // The caller knows nothing of the hidden name, so an error about it is reported for
        // beside. An error about the source keeps its own path.
        return result.path() == pattern ? FsResult(beside, result.error()) : result;
    }
    temporary = pattern;
    return {};
}

FsResult ReplaceWithTemporary(const std::filesystem::path& temporary,
                              const std::filesystem::path& to) {
    if (::rename(temporary.c_str(), to.c_str()) != 0) {
        // Kept before unlink, which may change errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failed(to, error);
    }
    return {};
}

FsResult CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::path temporary;
    if (FsResult copied = CopyToTemporary(from, to, temporary); !copied.ok()) {
        return copied;
    }
    // Until this rename an existing target keeps its old content, and afterwards it has all of the
    // new.
    return ReplaceWithTemporary(temporary, to);
}

bool LiesWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    // Whole components are compared, so /a/bc is not within /a/b, while a folder is within itself.
    // Links and ".." are not resolved here; pass canonical paths.
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (p == path.end() || *p != *f) {
            return false;
        }
    }
    return true;
}

FsResult CanonicalPath(const std::filesystem::path& path, std::filesystem::path& canonical) {
    std::error_code error;
    // Needs the whole path to exist; on failure canonical is left empty.
    canonical = std::filesystem::canonical(path, error);
    if (error) {
        return FsResult(path, error);
    }
    return {};
}

}  // namespace trovane::fs
