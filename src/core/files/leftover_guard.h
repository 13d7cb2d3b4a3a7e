// A process that outlives this one to remove the temporary file that it was writing when it was
// killed: a copy is made under a hidden name and renamed over its target only once complete, and
// a kill -9 half-way would leave the hidden file behind for ever.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace trovane::fs {

class LeftoverGuard {
  public:
    // Starts the guard; Started() tells whether that worked.
    LeftoverGuard();
    // Ends the guard, which removes nothing: every temporary was done with.
    ~LeftoverGuard();
    LeftoverGuard(const LeftoverGuard&) = delete;
    LeftoverGuard& operator=(const LeftoverGuard&) = delete;

    bool Started() const { return m_socket >= 0; }

    // Tells the guard that name in the folder open as folder is about to be created. It removes
    // that name if this process ends before Done(). One name at a time: a new one replaces the
    // last. False when the guard cannot be told: the name is too long for it, or it was gone when
    // it had to be told of another folder.
    bool Expect(int folder, const std::string& name);
    // The expected temporary is renamed or removed: nothing is left to remove.
    void Done();

    // What both processes see; the guard's own business.
    struct Shared;

  private:
    int m_socket = -1;
    pid_t m_pid = -1;
    Shared* m_shared = nullptr;
    // The folder the guard holds, by device and inode: it is sent only when it changes.
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
};

}  // namespace trovane::fs
