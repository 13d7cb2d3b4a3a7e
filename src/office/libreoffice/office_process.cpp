/*
 * Runs soffice under a guard, a process forked between it and this program, so that soffice does
 * not outlive either. The guard sends soffice's pid through the status pipe, then waits for
 * soffice to end or for a byte or end of file on the control socket. After that it kills soffice's
 * group, reaps every child and writes the wait status. Kill sends the byte, and WaitForEnd reads
 * the pipe to its end. The constructor has to take the pid off the pipe first, or WaitForEnd would
 * read it as the wait status.
 */
#include "office/libreoffice/office_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include "core/files/after_fork.h"

extern char** environ;

namespace trovane::libreoffice {

namespace {

namespace stdfs = std::filesystem;

// Everything below until the end of the guard runs in a fork of a program with threads, where only
// async-signal-safe calls are allowed: no allocation, no locks, no C++ library.

[[noreturn]] void RunSoffice(const char* program, char* const* argv, char* const* envp, int null) {
    ::setpgid(0, 0);
    after_fork::ResetSignals();
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    after_fork::KeepOnly(nullptr, 0);
    ::execve(program, argv, envp);
    ::_exit(127);
}

// Kills the children that left soffice's group, so that reaping them cannot wait for ever.
void KillRemainingChildren() {
    const int fd = ::open("/proc/thread-self/children", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    char buffer[4096];
    const ssize_t size = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    // Digits gather into a number until another character ends it: "812 90 " kills 812, then 90. A
    // failed read gives -1 and the loop does not run.
    pid_t pid = 0;
    for (ssize_t i = 0; i < size; ++i) {
        if (buffer[i] >= '0' && buffer[i] <= '9') {
            pid = pid * 10 + (buffer[i] - '0');
        } else if (pid > 0) {
            ::kill(pid, SIGKILL);
            pid = 0;
        }
    }
    // A last number with no space after it is still pending here.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
    }
}

// Loops until no child is left. The children of a killed process pass to the guard, which is their
// subreaper, so a later round finds and kills them; between rounds it sleeps 10 ms.
void ReapEverything() {
    const struct timespec pause = {0, 10'000'000};
    for (;;) {
        const pid_t pid = ::waitpid(-1, nullptr, WNOHANG);
        if (pid > 0 || (pid < 0 && errno == EINTR)) {
            continue;
        }
        if (pid < 0) {
            return;  // no child left
        }
        KillRemainingChildren();
        ::nanosleep(&pause, nullptr);
    }
}

// True once soffice has ended, without reaping it: its pid, and with it its process group id,
// must stay taken until the group has been killed.
bool HasEnded(pid_t soffice) {
    // With WNOHANG, waitid also returns 0 when nothing has ended; si_pid then stays 0, so it has
    // to be compared too.
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(soffice), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == soffice;
}

// Never returns: it ends in _exit or by becoming another program. It writes to the status pipe
// first soffice's pid or a negative errno, then, if soffice was forked, its wait status.
[[noreturn]] void RunGuard(const char* program, char* const* argv, char* const* envp,
                           char* const* removeArgv, int control, int status, int null) {
    ::setpgid(0, 0);
    after_fork::ResetSignals();
    ::signal(SIGPIPE, SIG_IGN);  // telling a program that is gone must not end the guard
    // Nor may it hold this program's output open: whoever reads that waits for its end.
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // Not its end of the control socket (or it would never see this program go), nor the
    // sockets of its other engines.
    const int keep[] = {control, status, null};
    after_fork::KeepOnly(keep, 3);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);

    const pid_t soffice = ::fork();
    if (soffice == 0) {
        RunSoffice(program, argv, envp, null);
    }
    // One number carries both outcomes: a positive pid, or a failure such as -12 for ENOMEM.
    const std::int32_t started = soffice > 0 ? soffice : -errno;
    after_fork::WriteAll(status, &started, sizeof started);
    if (soffice < 0) {
        ::_exit(1);
    }

    // The pidfd turns readable when soffice ends, so poll can wait without a limit. Where it
    // cannot be opened, the loop wakes every 50 ms and asks HasEnded instead.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, soffice, 0));
    bool orphaned = false;
    for (;;) {
        struct pollfd fds[2] = {{control, POLLIN, 0}, {pidfd, POLLIN, 0}};
        const int ready = ::poll(fds, pidfd >= 0 ? 2 : 1, pidfd >= 0 ? -1 : 50);
        if (ready < 0 && errno != EINTR) {
            orphaned = true;
            break;
        }
        if (ready > 0 && fds[0].revents != 0) {
            char request = 0;
            const ssize_t got = ::read(control, &request, 1);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // One byte is a request from a program still running; end of file or a read error is
            // taken to mean that it has gone.
            orphaned = got != 1;
            break;
        }
        if (HasEnded(soffice)) {
            break;
        }
    }

    ::kill(-soffice, SIGKILL);
    // Soffice is reaped by its pid before ReapEverything, which would throw its status away.
    std::int32_t waitStatus = 0;
    while (::waitpid(soffice, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    ReapEverything();
    after_fork::WriteAll(status, &waitStatus, sizeof waitStatus);
    // With the starting program gone, nobody else is there to remove the leftovers, so the guard
    // becomes the rm command prepared before the fork.
    if (orphaned) {
        ::execve(removeArgv[0], removeArgv, environ);
    }
    ::_exit(0);
}

// End of the code that runs in the fork.

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    // The pointers lead into the strings of texts, which must outlive them and stay unchanged. The
    // closing null is the end mark that execve needs.
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Takes errno as it is now, so it has to be called before any cleanup that could change it.
std::system_error SystemError(const std::string& what) {
    return std::system_error(errno, std::generic_category(), what);
}

}  // namespace

OfficeProcess::OfficeProcess(const stdfs::path& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& environment,
                             const std::vector<stdfs::path>& leftovers) {
    // Everything the fork needs is made before it.
    const std::string programText = program.string();
    std::vector<std::string> argTexts = args;
    std::vector<char*> argv = Pointers(argTexts);
    std::vector<std::string> envTexts = environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view text = *variable;
        // The '=' stays in the name, so an own "HOME=/a" replaces the inherited "HOME=/b" but not
        // "HOMEPAGE=x".
        const std::string_view name = text.substr(0, text.find('=') + 1);
        const bool replaced =
            std::any_of(environment.begin(), environment.end(),
                        [&](const std::string& own) { return own.starts_with(name); });
        if (!replaced) {
            envTexts.emplace_back(text);
        }
    }
    std::vector<char*> envp = Pointers(envTexts);
    // After "--", a path that starts with a dash is not read as an option.
    std::vector<std::string> removeTexts = {"/bin/rm", "-rf", "--"};
    for (const stdfs::path& leftover : leftovers) {
        removeTexts.push_back(leftover.string());
    }
    std::vector<char*> removeArgv = Pointers(removeTexts);

    int control[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control) != 0) {
        throw SystemError("socketpair");
    }
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        const std::system_error error = SystemError("pipe2");
        ::close(control[0]);
        ::close(control[1]);
        throw error;
    }
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // Without /dev/null no fork is tried, and the -1 leads to the same cleanup as a failed fork.
    const pid_t guard = null < 0 ? -1 : ::fork();
    if (guard == 0) {
        RunGuard(programText.c_str(), argv.data(), envp.data(), removeArgv.data(), control[1],
                 status[1], null);
    }
    const std::system_error forkError = SystemError(null < 0 ? "/dev/null" : "fork");
    if (null >= 0) {
        ::close(null);
    }
    ::close(control[1]);
    ::close(status[1]);
    // The guard's ends were closed just above: while this program held the pipe's writing end,
    // m_status would never reach end of file.
    m_control = control[0];
    m_status = status[0];
    if (guard < 0) {
        ::close(m_control);
        ::close(m_status);
        throw forkError;
    }
    m_guard = guard;

    std::int32_t started = 0;
    std::size_t got = 0;
    // A pipe may give fewer bytes than asked for, so this reads on until the number is whole. End
    // of file before that means the guard ended without reporting, which becomes EIO.
    while (got < sizeof started) {
        const ssize_t n =
            ::read(m_status, reinterpret_cast<char*>(&started) + got, sizeof started - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            started = -EIO;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // No destructor runs when a constructor throws, so the guard is reaped and both descriptors
    // are closed here.
    if (started <= 0) {
        WaitForEnd(std::chrono::milliseconds::max());
        ::close(m_control);
        ::close(m_status);
        throw std::system_error(-started, std::generic_category(), "fork");
    }
    // Soffice makes itself the leader of a new group, so its pid is also the group's id.
    m_group = started;
}

OfficeProcess::~OfficeProcess() {
    if (!m_ended) {
        Kill();
        WaitForEnd(std::chrono::milliseconds::max());
    }
    ::close(m_control);
    ::close(m_status);
}

void OfficeProcess::Kill() {
    const char request = 'k';
    // MSG_NOSIGNAL: a guard that has already ended must not end this program with SIGPIPE.
    ::send(m_control, &request, 1, MSG_NOSIGNAL);
}

// Gives false when the limit passes first. It can then be called again, since the bytes read so
// far stay in m_received.
bool OfficeProcess::WaitForEnd(std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const bool forever = limit == std::chrono::milliseconds::max();
    const Clock::time_point deadline = forever ? Clock::time_point::max() : Clock::now() + limit;
    while (!m_ended) {
        int timeout = -1;
        bool last = false;
        if (!forever) {
            // Rounded up, so that a rest of 0.4 ms sleeps 1 ms instead of spinning. Past the
            // deadline one more poll with timeout 0 still looks, so a limit of 0 checks once.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            last = left.count() <= 0;
            // Longer waits are cut into pieces that fit poll's int: 150 s becomes 60, 60 and 30.
            timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
        }
        struct pollfd fd = {m_status, POLLIN, 0};
        const int ready = ::poll(&fd, 1, timeout);
        if (ready <= 0) {
            if (last) {
                return false;
            }
            continue;
        }
        char buffer[16];
        const ssize_t n = ::read(m_status, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n > 0) {
            m_received.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // End of file: the guard has reaped everything and is gone.
        while (::waitpid(m_guard, nullptr, 0) < 0 && errno == EINTR) {
        }
        std::int32_t waitStatus = 0;
        // A guard that ended without writing a whole status leaves m_exitStatus as it was.
        if (m_received.size() >= sizeof waitStatus) {
            std::memcpy(&waitStatus, m_received.data(), sizeof waitStatus);
            m_exitStatus = waitStatus;
        }
        m_ended = true;
    }
    return true;
}

// Adds up the peaks of the group's processes that exist at the time of the call, so it has to be
// asked while soffice runs.
std::size_t OfficeProcess::PeakResidentBytes() const {
    std::size_t total = 0;
    std::error_code error;
    for (stdfs::directory_iterator it("/proc", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // A process may end after it was listed; its line is then empty and it is skipped below.
        std::ifstream stat(it->path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid pgrp ...: comm may hold spaces, so count from its closing ')'.
        const std::size_t close = line.rfind(')');
        long parent = 0;
        long group = 0;
        char stateChar = 0;
        // From "812 (soffice.bin) S 800 812" this reads S, 800 and 812, and the last is compared
        // with soffice's group.
        if (close == std::string::npos ||
            std::sscanf(line.c_str() + close + 1, " %c %ld %ld", &stateChar, &parent, &group) !=
                3 ||
            group != m_group) {
            continue;
        }
        std::ifstream status(it->path() / "status");
        for (std::string field; std::getline(status, field);) {
            if (field.starts_with("VmHWM:")) {
                // The kernel gives the peak in units of 1024 bytes: "VmHWM: 2048 kB" adds 2097152.
                // The number's parsing skips the spaces and stops at the unit.
                total += std::stoull(field.substr(6)) * 1024;
            }
        }
    }
    return total;
}

}  // namespace trovane::libreoffice
