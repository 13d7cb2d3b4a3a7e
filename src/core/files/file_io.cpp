/*
 * Reads a whole regular file into memory, and replaces a file's contents through a temporary that
 * is renamed into place. Both report failures against the path the caller gave, even when the work
 * was done on a link's target or the temporary. Until the rename succeeds, the target keeps its
 * old bytes.
 */
#include "core/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/files/file_descriptor.h"
#include "texts.h"

namespace trovane {

namespace {

std::string Cause(const char* what, int error) {
    return std::string(what) + " (" + SystemReason(error) + ")";
}

// Extends the target's full path, so the temporary lands in the same folder and the rename stays
// within one directory.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
    std::filesystem::path name = target;
    name += suffix;
    return name;
}

}  // namespace

Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer. A pipe or a device (a
    // link to /dev/zero never ends) is refused before a byte is read.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return Error(path, Cause(texts::kCannotOpenFile, errno));
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0) {
        return Error(path, Cause(texts::kCannotReadFile, errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return Error(path, Cause(texts::kCannotReadFile, EISDIR));
    }
    if (!S_ISREG(info.st_mode)) {
        return Error(path, texts::kNotRegularFile);
    }
    std::string bytes;
    bytes.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    std::size_t filled = 0;
    // Only a read of 0 bytes ends the loop. A 10-byte file fills its 10 bytes, the buffer grows to
    // 65546, the next read gives 0, and the final resize cuts it back to 10.
    for (;;) {
        if (filled == bytes.size()) {
            // The size was only a hint: a file can grow, and some report 0.
            bytes.resize(bytes.size() + 65536);
        }
        ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Error(path, Cause(texts::kCannotReadFile, errno));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

Result<void> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path target = path;
    std::error_code ignored;
    // exists follows the link, so a dangling link fails this test and is itself replaced by the
    // rename.
    if (std::filesystem::is_symlink(target, ignored) && std::filesystem::exists(target, ignored)) {
        // Replace the file the link leads to, not the link.
        target = std::filesystem::canonical(target, ignored);
        if (ignored) {
            target = path;
        }
    }

    std::filesystem::path temporary;
    int fd = -1;
    // O_EXCL refuses a name already taken, which is worth another random name; any other error
    // ends the tries at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = TemporaryNameBeside(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return Error(path, Cause(texts::kCannotCreateFile, errno));
    }
    FileDescriptor file(fd);
    // For failures once the temporary exists: removes it before reporting. The error number comes
    // in as an argument because unlink may change errno.
    auto fail = [&](const char* what, int error) {
        ::unlink(temporary.c_str());
        return Error(path, Cause(what, error));
    };

    // A replaced regular file passes its permission bits on to the new one; a new file keeps 0666
    // as cut by the umask.
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(file.get(), existing.st_mode & 07777) != 0) {
        return fail(texts::kCannotWriteFile, errno);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t put = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved before Close, which may overwrite errno.
            int error = errno;
            file.Close();
            return fail(texts::kCannotWriteFile, error);
        }
        // A write may take fewer bytes than asked, so the next one starts where it stopped.
        written += static_cast<std::size_t>(put);
    }
    // Closed before the rename, so that an error reported only on closing still leaves the target
    // untouched.
    if (file.Close() != 0) {
        return fail(texts::kCannotWriteFile, errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(texts::kCannotReplaceFile, errno);
    }
    return {};
}

}  // namespace trovane
