// A private folder under /tmp for one benchmark's files, removed with them when the benchmark ends.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace trovane::bench {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = "/tmp/trovane-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        }
        m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;  // leftovers in /tmp are harmless; the figures are already out
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace trovane::bench
