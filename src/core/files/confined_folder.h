// Writes below one folder that the program opened itself. Every name below it is looked up from
// the folder's descriptor down, one level at a time, and a link is never followed: a link that
// someone puts in place of a folder while a run writes cannot send a write elsewhere. A copy goes
// to a hidden temporary beside its target and is renamed over it only once it is complete, and a
// guard process removes that temporary if this one is killed meanwhile.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/files/file_descriptor.h"
#include "core/files/file_system.h"
#include "core/files/leftover_guard.h"

namespace trovane::fs {

// Below the folder, a relative path is names separated by '/' (empty names are skipped). A name
// that is a link fails with ELOOP, and "." or ".." with EXDEV; each failure names the path the
// caller shows for its target.
class ConfinedFolder {
  public:
    ConfinedFolder() = default;
    ~ConfinedFolder();
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    // Opens the folder itself, following links: it is the one the user named. Also starts the
    // guard; without it nothing is written.
    FsResult Open(const std::filesystem::path& folder);

    // Creates the last folder of relative (the ones above must be there). A folder already there
    // is success, with created false.
    FsResult CreateFolder(std::string_view relative, const std::filesystem::path& shown,
                          bool* created = nullptr);

    // Copies a regular file as fs::CopyFile does, to relative: the target holds either what it
    // held before or the whole copy. A link at the target's place is replaced, not followed.
    FsResult CopyFile(const std::filesystem::path& from, std::string_view relative,
                      const std::filesystem::path& shown);

    // Whether relative could be written now: its folder is there, and its last name is not
    // longer than the folder's file system takes (ENAMETOOLONG). Nothing is written.
    FsResult CheckTarget(std::string_view relative, const std::filesystem::path& shown);

  private:
    // The folder that holds relative's last name, opened afresh from the root for every call (a
    // folder opened once and kept would still be written to after it was moved away), and that
    // name.
    FsResult Parent(std::string_view relative, const std::filesystem::path& shown,
                    FileDescriptor& folder, std::string& name);

    // The same, one level at a time, for a kernel without that resolution in one call.
    FsResult WalkTo(const std::string& above, const std::filesystem::path& shown,
                    FileDescriptor& folder);

    int m_root = -1;
    std::unique_ptr<LeftoverGuard> m_guard;
};

}  // namespace trovane::fs
