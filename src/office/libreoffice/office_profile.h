// A LibreOffice user profile of one engine's own, in a temporary folder: a desktop run, a
// command-line run and tests running side by side never share one, and nothing of the user's own
// profile is read or changed.
#pragma once

#include <filesystem>
#include <string>

namespace trovane::libreoffice {

// What a profile must record for LibreOffice to take it as already set up; empty when unknown.
struct Installation {
    std::string version;  // "7.4"
    std::string buildId;  // "40(Build:2)"
};

// The LibreOffice that soffice belongs to, from its installation's own files.
Installation InstalledLibreOffice(const std::filesystem::path& soffice);

class OfficeProfile {
  public:
    // Creates the folder, seeds its settings (LibreOffice as a Japanese Office has it, whatever the
    // user's locale), writes its font configuration (see japanese_fonts.h) and describes the
    // replacer library (see replacer_protocol.h) as a component for soffice to load (see
    // ComponentsUrl).
    // With the installation known, the profile is recorded as set up for it, so that the first
    // start neither runs the graphics self-test nor restarts itself after registering the
    // installation's extensions (which the formats read and written here do not use): a start
    // then takes a quarter of a second instead of over one. Throws std::system_error naming the
    // folder when it cannot be made.
    OfficeProfile(const Installation& setUp, const std::filesystem::path& replacer);
    // Removes the folder with everything LibreOffice left in it.
    ~OfficeProfile();
    OfficeProfile(const OfficeProfile&) = delete;
    OfficeProfile& operator=(const OfficeProfile&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    // The fontconfig configuration for soffice (FONTCONFIG_FILE).
    std::filesystem::path FontConfigFile() const { return m_folder / "fonts.conf"; }
    // A folder inside it for LibreOffice's temporary files.
    std::filesystem::path TemporaryFolder() const { return m_folder / "tmp"; }
    // The folder as the file URL that -env:UserInstallation takes.
    std::string Url() const;
    // The file that describes the replacer as a component, for soffice's list of them.
    std::string ComponentsUrl() const;

  private:
    std::filesystem::path m_folder;
};

// A file URL for an absolute path, every byte outside the unreserved characters percent-encoded.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace trovane::libreoffice
