// Ctrl+C during a long run. While a watch lives, SIGINT only sets a flag that the run asks about
// between entries, so that the run stops cleanly and reports what it wrote.
#pragma once

#include <signal.h>

namespace trovane {

// One watch at a time. The first SIGINT also restores the default action, so that a second one
// ends the program even while a single copy hangs. Construction throws std::system_error when
// the action cannot be set; destruction restores the action that was there before.
class InterruptWatch {
  public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool Interrupted() const;

  private:
    struct sigaction m_previous;
};

}  // namespace trovane
