#include "app/interrupt_watch.h"

#include <cerrno>
#include <csignal>
#include <system_error>

#include "texts.h"

namespace trovane {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) {
    g_interrupted = 1;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    g_interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // SA_RESTART: a write to the console that the signal interrupts goes on rather than failing,
    // so that no progress line or summary is lost.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    if (::sigaction(SIGINT, &action, &m_previous) != 0) {
        throw std::system_error(errno, std::generic_category(), texts::kCannotWatchInterrupt);
    }
}

InterruptWatch::~InterruptWatch() {
    ::sigaction(SIGINT, &m_previous, nullptr);
}

bool InterruptWatch::Interrupted() const {
    return g_interrupted != 0;
}

}  // namespace trovane
