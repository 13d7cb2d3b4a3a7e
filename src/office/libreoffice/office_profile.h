// A LibreOffice user profile of one engine's own, in a temporary folder: a desktop run, a
// command-line run and tests running side by side never share one, and nothing of the user's own
// profile is read or changed.
#pragma once

#include <filesystem>
#include <string>

namespace trovane::libreoffice {

class OfficeProfile {
  public:
    // Creates the folder and seeds its settings. setUpVersion, when not empty, is recorded as the
    // version last set up, so that the first start skips the graphics self-test that would
    // otherwise run on every start. Throws std::system_error naming the folder when it cannot be
    // made.
    explicit OfficeProfile(const std::string& setUpVersion);
    // Removes the folder with everything LibreOffice left in it.
    ~OfficeProfile();
    OfficeProfile(const OfficeProfile&) = delete;
    OfficeProfile& operator=(const OfficeProfile&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    // The folder as the file URL that -env:UserInstallation takes.
    std::string Url() const;

  private:
    std::filesystem::path m_folder;
};

// The version of the LibreOffice that soffice belongs to ("7.4"), from its installation's
// configuration; empty when it cannot be told.
std::string InstalledVersion(const std::filesystem::path& soffice);

// A file URL for an absolute path, every byte outside the unreserved characters percent-encoded.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace trovane::libreoffice
