#include "office/libreoffice/office_profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/files/file_io.h"
#include "office/libreoffice/japanese_fonts.h"
#include "office/libreoffice/replacer_protocol.h"

namespace trovane::libreoffice {

namespace {

namespace stdfs = std::filesystem;

// The profile is made whole or not at all: a file that cannot be written ends the making.
void WriteOrThrow(const stdfs::path& path, std::string_view bytes) {
    if (Result<void> written = WriteFileAtomically(path, bytes); !written) {
        throw std::runtime_error(written.error().Text());
    }
}

// Document lock files would otherwise appear beside every copy while it is open, and stay there
// when LibreOffice is killed.
constexpr char kSettingsBegin[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
    "oor:name=\"UseDocumentOOoLockFile\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
    "oor:name=\"UseDocumentSystemFileLocking\" "
    "oor:op=\"fuse\"><value>false</value></prop></item>\n";
// The files come from Japanese Excel and Word, so LibreOffice reads and writes them as a Japanese
// Office would, whatever the user's locale:
// - the locale ja-JP, for Excel's built-in number formats as Japanese Excel has them (format 14,
//   the short date, is yyyy/m/d; under an English locale every such date is stored as the fixed
//   m/d/yyyy);
// - Japanese as the language of Asian text, for Japanese rather than Chinese default faces;
// - English as the language of Western text, as in a Japanese Office: with Japanese there, the
//   Excel import moves the Latin half of every Shift_JIS font of a workbook to the system's
//   character set, and each such font is then stored twice, its Latin and its Japanese characters
//   in runs of their own.
constexpr char kJapaneseSettings[] =
    "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" "
    "oor:op=\"fuse\"><value>ja-JP</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop "
    "oor:name=\"DefaultLocale_CJK\" oor:op=\"fuse\"><value>ja-JP</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop "
    "oor:name=\"DefaultLocale\" oor:op=\"fuse\"><value>en-US</value></prop></item>\n";
constexpr char kSetUpVersionBegin[] =
    "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
    "oor:op=\"fuse\"><value>";
constexpr char kSetUpVersionEnd[] = "</value></prop></item>\n";
constexpr char kSettingsEnd[] = "</oor:items>\n";

constexpr char kComponentsBegin[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<components xmlns=\"http://openoffice.org/2010/uno-components\">\n"
    "<component loader=\"com.sun.star.loader.SharedLibrary\" uri=\"";
constexpr char kComponentsMiddle[] = "\">\n<implementation name=\"";
constexpr char kComponentsService[] = "\">\n<service name=\"";
constexpr char kComponentsEnd[] = "\"/>\n</implementation>\n</component>\n</components>\n";

bool IsVersionText(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
}

bool IsBuildIdText(const std::string& text) {
    return !text.empty() && text.size() < 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::string ReadAll(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

OfficeProfile::OfficeProfile(const Installation& setUp, const stdfs::path& replacer) {
    std::string pattern = (stdfs::temp_directory_path() / "trovane-office-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), pattern);
    }
    m_folder = pattern;
    std::string settings = std::string(kSettingsBegin).append(kJapaneseSettings);
    if (IsVersionText(setUp.version)) {
        settings.append(kSetUpVersionBegin).append(setUp.version).append(kSetUpVersionEnd);
    }
    settings.append(kSettingsEnd);
    try {
        const stdfs::path user = m_folder / "user";
        stdfs::create_directory(user);
        stdfs::create_directory(TemporaryFolder());
        WriteOrThrow(user / "registrymodifications.xcu", settings);
        // The user's own fontconfig configuration, where one is set, stays in force.
        const char* userFonts = std::getenv("FONTCONFIG_FILE");
        WriteOrThrow(FontConfigFile(), JapaneseFontConfig(userFonts == nullptr ? "" : userFonts));
        if (IsBuildIdText(setUp.buildId)) {
            // The extension folders count as registered once these are newer than the
            // installation's, and as registered for this build.
            for (const char* folder : {"bundled", "shared"}) {
                stdfs::create_directories(user / "extensions" / folder);
                WriteOrThrow(user / "extensions" / folder / "lastsynchronized", "1");
            }
            WriteOrThrow(user / "extensions" / "buildid", setUp.buildId);
        }
        // The replacer as a component, for the soffice command line (see ComponentsUrl).
        WriteOrThrow(user / "trovane-replacer.rdb", std::string(kComponentsBegin)
                                                        .append(FileUrl(replacer))
                                                        .append(kComponentsMiddle)
                                                        .append(replacer_protocol::kImplementation)
                                                        .append(kComponentsService)
                                                        .append(replacer_protocol::kService)
                                                        .append(kComponentsEnd));
    } catch (...) {
        std::error_code ignored;  // the failure that matters is on its way to the caller
        stdfs::remove_all(m_folder, ignored);
        throw;
    }
}

OfficeProfile::~OfficeProfile() {
    // Nothing is left to tell anyone at this point: a folder that cannot be removed stays in the
    // temporary folder, where the system clears it.
    std::error_code ignored;
    stdfs::remove_all(m_folder, ignored);
}

std::string OfficeProfile::Url() const {
    return FileUrl(m_folder);
}

std::string OfficeProfile::ComponentsUrl() const {
    return FileUrl(m_folder / "user" / "trovane-replacer.rdb");
}

Installation InstalledLibreOffice(const stdfs::path& soffice) {
    Installation installation;
    std::error_code error;
    const stdfs::path program = stdfs::canonical(soffice, error).parent_path();
    if (error) {
        return installation;
    }
    // The product key ("LibreOffice 7.4") names the version; the configuration, a file of two
    // megabytes, only where the key does not.
    std::istringstream bootstraprc(ReadAll(program / "bootstraprc"));
    for (std::string line; std::getline(bootstraprc, line);) {
        const std::size_t space = line.rfind(' ');
        if (line.starts_with("ProductKey=") && space != std::string::npos &&
            IsVersionText(line.substr(space + 1))) {
            installation.version = line.substr(space + 1);
        }
    }
    if (installation.version.empty()) {
        const std::string xcd = ReadAll(program.parent_path() / "share" / "registry" / "main.xcd");
        const std::size_t prop = xcd.find("<prop oor:name=\"ooSetupVersion\">");
        const std::size_t begin = xcd.find("<value>", prop);
        const std::size_t end = xcd.find("</value>", begin);
        if (prop != std::string::npos && begin != std::string::npos && end != std::string::npos) {
            std::string version = xcd.substr(begin + 7, end - begin - 7);
            if (IsVersionText(version)) {
                installation.version = std::move(version);
            }
        }
    }
    std::istringstream versionrc(ReadAll(program / "versionrc"));
    for (std::string line; std::getline(versionrc, line);) {
        if (line.starts_with("buildid=") && IsBuildIdText(line.substr(8))) {
            installation.buildId = line.substr(8);
        }
    }
    return installation;
}

std::string FileUrl(const stdfs::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            url.push_back(static_cast<char>(c));
        } else {
            url.append({'%', kHex[c >> 4], kHex[c & 15]});
        }
    }
    return url;
}

}  // namespace trovane::libreoffice
