#include "core/files/confined_folder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace trovane::fs {

namespace {

// Of a target's name in its temporary's, so that the temporary's stays within the 255 bytes of a
// name.
constexpr std::size_t kLongestKeptName = 200;

// Names taken before the run gives up finding a free one for a temporary.
constexpr int kTemporaryAttempts = 100;

// Times the kernel's resolution is asked again while renames disturb it, before the names are
// looked up one at a time.
constexpr int kResolveAttempts = 8;

// The next name of relative from pos, skipping empty ones; empty at the end.
std::string_view NextName(std::string_view relative, std::size_t& pos) {
    while (pos < relative.size() && relative[pos] == '/') {
        ++pos;
    }
    const std::size_t end = std::min(relative.find('/', pos), relative.size());
    const std::string_view name = relative.substr(pos, end - pos);
    pos = end;
    return name;
}

// Why a name below the folder cannot be used as it stands: a link (ELOOP) or nothing there (0).
int LinkError(int folder, const std::string& name) {
    struct stat st;
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
        return ELOOP;
    }
    return 0;
}

// ".NAME.trovane-" and six random letters or digits.
std::string TemporaryName(const std::string& target) {
    // A name the system takes may leave no room for the additions: the temporary takes a cut of
    // it, at a character boundary.
    std::string kept = target;
    if (kept.size() > kLongestKeptName) {
        std::size_t cut = kLongestKeptName;
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        kept.resize(cut);
    }
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
        // Any name serves that is not taken, and a taken one is tried again with the next.
        static std::atomic<unsigned> counter{0};
        const unsigned seed = static_cast<unsigned>(::getpid()) * 7919U + counter++;
        for (std::size_t i = 0; i < sizeof random; ++i) {
            random[i] = static_cast<unsigned char>(seed >> (i * 5));
        }
    }
    std::string name = std::string(".").append(kept).append(".trovane-");
    for (unsigned char byte : random) {
        name.push_back(kLetters[byte % (sizeof kLetters - 1)]);
    }
    return name;
}

}  // namespace

ConfinedFolder::~ConfinedFolder() {
    if (m_root >= 0) {
        ::close(m_root);
    }
}

FsResult ConfinedFolder::Open(const std::filesystem::path& folder) {
    const int root = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        return Failed(folder, errno);
    }
    auto guard = std::make_unique<LeftoverGuard>();
    if (!guard->Started()) {
        ::close(root);
        return Failed(folder, EAGAIN);
    }
    if (m_root >= 0) {
        ::close(m_root);
    }
    m_root = root;
    m_guard = std::move(guard);
    return {};
}

FsResult ConfinedFolder::Parent(std::string_view relative, const std::filesystem::path& shown,
                                FileDescriptor& folder, std::string& name) {
    // The names above the last one, joined by single separators.
    std::string above;
    std::size_t pos = 0;
    for (std::string_view next = NextName(relative, pos);;) {
        if (next.empty()) {
            return Failed(shown, EINVAL);
        }
        if (next == "." || next == "..") {
            return Failed(shown, EXDEV);
        }
        const std::string_view after = NextName(relative, pos);
        if (after.empty()) {
            name.assign(next);
            break;
        }
        above.append(above.empty() ? "" : "/").append(next);
        next = after;
    }
    if (above.empty()) {
        folder.Reset(::dup(m_root));
        if (folder.get() < 0) {
            return Failed(shown, errno);
        }
        return {};
    }
    // One call where the kernel resolves the whole path beneath the folder without links; it may
    // ask to be asked again while something is renamed there.
    struct open_how how {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    for (int attempt = 0; attempt < kResolveAttempts; ++attempt) {
        const long opened = ::syscall(SYS_openat2, m_root, above.c_str(), &how, sizeof how);
        if (opened >= 0) {
            folder.Reset(static_cast<int>(opened));
            return {};
        }
        if (errno != EAGAIN) {
            if (errno != ENOSYS) {
                return Failed(shown, errno);
            }
            break;
        }
    }
    return WalkTo(above, shown, folder);
}

FsResult ConfinedFolder::WalkTo(const std::string& above, const std::filesystem::path& shown,
                                FileDescriptor& folder) {
    folder.Reset(::dup(m_root));
    if (folder.get() < 0) {
        return Failed(shown, errno);
    }
    std::size_t pos = 0;
    for (std::string_view next = NextName(above, pos); !next.empty(); next = NextName(above, pos)) {
        const std::string level(next);
        const int opened =
            ::openat(folder.get(), level.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (opened < 0) {
            const int error = errno;
            const int link = LinkError(folder.get(), level);
            return Failed(shown, link != 0 ? link : error);
        }
        folder.Reset(opened);
    }
    return {};
}

FsResult ConfinedFolder::CreateFolder(std::string_view relative, const std::filesystem::path& shown,
                                      bool* created) {
    if (created != nullptr) {
        *created = false;
    }
    // The folder itself is there.
    if (std::size_t pos = 0; NextName(relative, pos).empty()) {
        return {};
    }
    FileDescriptor folder(-1);
    std::string name;
    if (FsResult found = Parent(relative, shown, folder, name); !found.ok()) {
        return found;
    }
    if (::mkdirat(folder.get(), name.c_str(), 0777) == 0) {
        if (created != nullptr) {
            *created = true;
        }
        return {};
    }
    const int error = errno;
    struct stat st;
    if (error == EEXIST && ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return {};
        }
        if (S_ISLNK(st.st_mode)) {
            return Failed(shown, ELOOP);
        }
    }
    return Failed(shown, error);
}

FsResult ConfinedFolder::CopyFile(const std::filesystem::path& from, std::string_view relative,
                                  const std::filesystem::path& shown) {
    FileDescriptor folder(-1);
    std::string name;
    if (FsResult found = Parent(relative, shown, folder, name); !found.ok()) {
        return found;
    }
    // The source is checked before anything is created beside the target.
    SourceFile source;
    if (FsResult opened = OpenSource(from, source); !opened.ok()) {
        return opened;
    }
    std::string temporary;
    FileDescriptor copy(-1);
    for (int attempt = 0; attempt < kTemporaryAttempts && copy.get() < 0; ++attempt) {
        temporary = TemporaryName(name);
        if (!m_guard || !m_guard->Expect(folder.get(), temporary)) {
            // Without the guard, a kill now would leave the temporary behind.
            return Failed(shown, ECHILD);
        }
        copy.Reset(::openat(folder.get(), temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                            0600));
        if (copy.get() < 0 && errno != EEXIST) {
            const int error = errno;
            m_guard->Done();
            return Failed(shown, error);
        }
    }
    if (copy.get() < 0) {
        m_guard->Done();
        return Failed(shown, EEXIST);
    }
    FsResult result = CopyInto(source, copy.get(), shown);
    if (result.ok() && copy.Close() != 0) {
        result = Failed(shown, errno);
    }
    if (result.ok() &&
        ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
        result = Failed(shown, errno);
    }
    if (!result.ok()) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
    }
    m_guard->Done();
    return result;
}

FsResult ConfinedFolder::CheckTarget(std::string_view relative,
                                     const std::filesystem::path& shown) {
    FileDescriptor folder(-1);
    std::string name;
    if (FsResult found = Parent(relative, shown, folder, name); !found.ok()) {
        return found;
    }
    const long longest = ::fpathconf(folder.get(), _PC_NAME_MAX);
    if (name.size() > static_cast<std::size_t>(longest > 0 ? longest : 255)) {
        return Failed(shown, ENAMETOOLONG);
    }
    return {};
}

}  // namespace trovane::fs
