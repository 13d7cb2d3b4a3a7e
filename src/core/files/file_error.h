// The one error type of file access: it names the file and the cause.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace trovane {

class FileError : public std::runtime_error {
  public:
    FileError(std::filesystem::path path, const std::string& cause)
        : std::runtime_error(path.string() + ": " + cause),
          m_path(std::move(path)),
          m_cause(cause) {}

    const std::filesystem::path& path() const { return m_path; }
    const std::string& cause() const { return m_cause; }

  private:
    std::filesystem::path m_path;
    std::string m_cause;
};

// The system's reason for the last failed call, for a FileError's cause.
std::string SystemReason(int error);

}  // namespace trovane
