// An advisory lock on a folder for as long as the object lives: two batch runs into one output
// folder at once would overwrite each other's files half-way.
#pragma once

#include <filesystem>

namespace trovane::fs {

class FolderLock {
  public:
    // Takes the lock, without waiting. Held() says whether it was taken; Busy() whether another
    // holder has it. Where the file system has no locks, neither is true and nothing is held.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return m_fd >= 0 && !m_busy; }
    bool Busy() const { return m_busy; }

  private:
    int m_fd = -1;
    bool m_busy = false;
};

}  // namespace trovane::fs
