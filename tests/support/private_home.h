// A home of its own for a whole widget test program, made before its QApplication: HOME, the
// configuration, cache and runtime folders and Trovane's settings folder all lie in one temporary
// folder, so that nothing a test does, nor what Qt keeps for it (the file dialog's history, say),
// reaches the user's own.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace trovane::testing {

class PrivateHome {
  public:
    PrivateHome() {
        for (const char* name : {"config", "cache", "runtime", "setting"}) {
            std::filesystem::create_directories(m_dir / name);
        }
        // Qt refuses a runtime folder that others may read.
        std::filesystem::permissions(m_dir / "runtime", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        ::setenv("HOME", m_dir.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (m_dir / "cache").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (m_dir / "runtime").c_str(), 1);
        ::setenv("TROVANE_SETTING_DIR", (m_dir / "setting").c_str(), 1);
    }

    const std::filesystem::path& path() const { return m_dir.path(); }

  private:
    TempDir m_dir;
};

}  // namespace trovane::testing
