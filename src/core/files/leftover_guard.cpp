#include "core/files/leftover_guard.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

#include "core/files/after_fork.h"

namespace trovane::fs {

// The name the guard would remove, in memory that both processes see: telling the guard of a file
// is a copy in memory, not a message that wakes it. The length is set last, so that a name killed
// half-way through its writing reads as none.
struct LeftoverGuard::Shared {
    std::atomic<std::uint32_t> length;
    char name[256];
};

namespace {

static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

// Everything below until the end of the guard runs in a fork of a program with threads, where only
// async-signal-safe calls are allowed.

// The folder's descriptor, passed with a message of one byte; -1 for none.
int ReceiveFolder(int socket, bool& ended) {
    char byte = 0;
    alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    struct iovec part = {&byte, 1};
    struct msghdr header {};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got = -1;
    do {
        got = ::recvmsg(socket, &header, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    ended = got <= 0;  // the program has gone, or is done with the guard
    int passed = -1;
    if (!ended) {
        for (struct cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr;
             c = CMSG_NXTHDR(&header, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) {
                std::memcpy(&passed, CMSG_DATA(c), sizeof passed);
            }
        }
    }
    return passed;
}

[[noreturn]] void RunGuard(int socket, LeftoverGuard::Shared* shared) {
    after_fork::ResetSignals();
    // Its own name, so that `killall trovane` ends the program and leaves the guard to its work.
    ::prctl(PR_SET_NAME, "trovane-guard", 0, 0, 0);
    // A terminal's Ctrl+C reaches the whole process group: the guard must outlive the program.
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGQUIT, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);
    // Nor may it hold the program's output open: whoever reads that waits for its end.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
    }
    const int keep[] = {socket};
    after_fork::KeepOnly(keep, 1);

    int folder = -1;
    for (bool ended = false; !ended;) {
        const int passed = ReceiveFolder(socket, ended);
        if (passed >= 0) {
            if (folder >= 0) {
                ::close(folder);
            }
            folder = passed;
        }
    }
    const std::uint32_t length = shared->length.load(std::memory_order_acquire);
    if (folder >= 0 && length > 0 && length < sizeof shared->name) {
        char name[sizeof shared->name];
        std::memcpy(name, shared->name, length);
        name[length] = '\0';
        ::unlinkat(folder, name, 0);
    }
    ::_exit(0);
}

// End of the code that runs in the fork.

}  // namespace

LeftoverGuard::LeftoverGuard() {
    void* page =
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        return;
    }
    m_shared = new (page) Shared{};
    int sockets[2];
    // A datagram for each message, so that the guard never sees half of one.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0) {
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(sockets[0]);
        RunGuard(sockets[1], m_shared);
    }
    ::close(sockets[1]);
    if (pid < 0) {
        ::close(sockets[0]);
        return;
    }
    m_socket = sockets[0];
    m_pid = pid;
}

LeftoverGuard::~LeftoverGuard() {
    if (m_socket >= 0) {
        Done();
        ::close(m_socket);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (m_shared != nullptr) {
        ::munmap(m_shared, sizeof(Shared));
    }
}

bool LeftoverGuard::Expect(int folder, const std::string& name) {
    if (m_socket < 0 || name.empty() || name.size() >= sizeof m_shared->name) {
        return false;
    }
    struct stat st;
    if (::fstat(folder, &st) != 0) {
        return false;
    }
    if (st.st_dev != m_device || st.st_ino != m_inode) {
        char byte = 'F';
        struct iovec part = {&byte, 1};
        alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        struct msghdr header {};
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        struct cmsghdr* c = CMSG_FIRSTHDR(&header);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &folder, sizeof folder);
        // MSG_NOSIGNAL: a guard that is gone must not end this program with SIGPIPE.
        if (::sendmsg(m_socket, &header, MSG_NOSIGNAL) != 1) {
            return false;
        }
        m_device = st.st_dev;
        m_inode = st.st_ino;
    }
    m_shared->length.store(0, std::memory_order_release);
    std::memcpy(m_shared->name, name.data(), name.size());
    m_shared->length.store(static_cast<std::uint32_t>(name.size()), std::memory_order_release);
    return true;
}

void LeftoverGuard::Done() {
    if (m_shared != nullptr) {
        m_shared->length.store(0, std::memory_order_release);
    }
}

}  // namespace trovane::fs
