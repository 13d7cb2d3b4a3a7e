// A process that outlives this one to remove the temporary file that it was writing when it was
// killed: a copy is made under a hidden name and renamed over its target only once complete, and
// a kill -9 half-way would leave the hidden file behind for ever.
#pragma once

#include <sys/types.h>
#include <string>

#include "common/file_system.h"

namespace trovane::fs {

class LeftoverGuard {
  public:
    // Starts the guard; Started() tells whether that worked, and Failure() why not.
    LeftoverGuard();
    // Ends the guard, which removes nothing: every temporary was done with.
    ~LeftoverGuard();
    LeftoverGuard(const LeftoverGuard&) = delete;
    LeftoverGuard& operator=(const LeftoverGuard&) = delete;

    bool Started() const { return m_socket >= 0; }
    const std::string& Failure() const { return m_failure; }

    // Tells the guard that name in the folder open as folder is about to be created. It removes
    // that name if this process ends before Done(). One name at a time: a new one replaces the
    // last. False when the guard is gone, and with it the promise.
    bool Expect(int folder, const std::string& name);
    // The expected temporary is renamed or removed: nothing is left to remove.
    bool Done();

  private:
    int m_socket = -1;
    pid_t m_pid = -1;
    std::string m_failure;
};

}  // namespace trovane::fs
