#include "common/leftover_guard.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/after_fork.h"

namespace trovane::fs {

namespace {

// A message: 'E' with the folder's descriptor and the name after it, or 'D' alone.
constexpr std::size_t kLongestMessage = 1 + 4096;

// Everything below until the end of the guard runs in a fork of a program with threads, where only
// async-signal-safe calls are allowed.

[[noreturn]] void RunGuard(int socket) {
    after_fork::ResetSignals();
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

    static char message[kLongestMessage + 1];
    static char expected[kLongestMessage + 1];
    int folder = -1;
    for (;;) {
        alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))];
        struct iovec part = {message, kLongestMessage};
        struct msghdr header {};
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        const ssize_t got = ::recvmsg(socket, &header, MSG_CMSG_CLOEXEC);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;  // the program has gone, or is done with the guard
        }
        int passed = -1;
        for (struct cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr;
             c = CMSG_NXTHDR(&header, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) {
                std::memcpy(&passed, CMSG_DATA(c), sizeof passed);
            }
        }
        if (folder >= 0) {
            ::close(folder);
            folder = -1;
        }
        if (message[0] == 'E' && passed >= 0) {
            folder = passed;
            const auto length = static_cast<std::size_t>(got - 1);
            std::memcpy(expected, message + 1, length);
            expected[length] = '\0';
        } else if (passed >= 0) {
            ::close(passed);
        }
    }
    if (folder >= 0) {
        ::unlinkat(folder, expected, 0);
    }
    ::_exit(0);
}

// End of the code that runs in the fork.

}  // namespace

LeftoverGuard::LeftoverGuard() {
    int sockets[2];
    // A datagram for each message, so that the guard never sees half of one.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0) {
        m_failure = std::string("socketpair: ") + std::strerror(errno);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(sockets[0]);
        RunGuard(sockets[1]);
    }
    const int error = errno;
    ::close(sockets[1]);
    if (pid < 0) {
        ::close(sockets[0]);
        m_failure = std::string("fork: ") + std::strerror(error);
        return;
    }
    m_socket = sockets[0];
    m_pid = pid;
}

LeftoverGuard::~LeftoverGuard() {
    if (m_socket < 0) {
        return;
    }
    ::close(m_socket);
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool LeftoverGuard::Expect(int folder, const std::string& name) {
    if (m_socket < 0 || name.size() + 1 > kLongestMessage) {
        return false;
    }
    std::string message = "E" + name;
    struct iovec part = {message.data(), message.size()};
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
    return ::sendmsg(m_socket, &header, MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
}

bool LeftoverGuard::Done() {
    const char message = 'D';
    return m_socket >= 0 && ::send(m_socket, &message, 1, MSG_NOSIGNAL) == 1;
}

}  // namespace trovane::fs
