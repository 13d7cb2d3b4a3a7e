/*
 * Gives a forked child raw system calls for output, signal state and descriptors. The helpers work
 * on the stack and the caller's buffers and report no failure back.
 */
#include "core/files/after_fork.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace trovane::after_fork {

void WriteAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        // An interrupted write has taken no bytes, so the same range is tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void ResetSignals() {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        ::sigaction(signal, &standard, nullptr);  // fails harmlessly for SIGKILL and SIGSTOP
    }
}

void KeepOnly(const int* keep, std::size_t count) {
    constexpr std::size_t kMost = 4;
    int sorted[kMost];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count && kept < kMost; ++i) {
        // Descriptors 0 to 2 are never closed here, so they need no slot.
        if (keep[i] >= 3) {
            sorted[kept++] = keep[i];
        }
    }
    for (std::size_t i = 0; i < kept; ++i) {
        for (std::size_t j = i + 1; j < kept; ++j) {
            if (sorted[j] < sorted[i]) {
                const int swap = sorted[i];
                sorted[i] = sorted[j];
                sorted[j] = swap;
            }
        }
    }
    // from is the lowest descriptor not yet dealt with. Keeping {5, 3} sorts to 3, 5: 3 moves from
    // to 4, 5 closes 4 to 4 and moves it to 6, and the last call closes 6 and up.
    unsigned from = 3;
    for (std::size_t i = 0; i < kept; ++i) {
        const auto fd = static_cast<unsigned>(sorted[i]);
        if (fd > from) {
            ::syscall(SYS_close_range, from, fd - 1, 0U);
        }
        if (fd + 1 > from) {
            from = fd + 1;
        }
    }
    ::syscall(SYS_close_range, from, ~0U, 0U);
}

}  // namespace trovane::after_fork
