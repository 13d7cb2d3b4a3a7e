#include "core/settings/setting_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace trovane {

namespace {

// True when a file can be created in the folder. Permission bits alone do not tell (root ignores
// them, a read-only mount does not), so the test is a real file, removed at once.
bool CanWriteIn(const std::filesystem::path& folder) {
    std::string pattern = (folder / ".trovane-write-test-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(pattern.c_str());
    return true;
}

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path ConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        return config;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".config";
    }
    // Started without HOME (by a service, say): the user's home as the system knows it.
    if (const passwd* user = ::getpwuid(::getuid());
        user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
        return std::filesystem::path(user->pw_dir) / ".config";
    }
    return {};
}

// A program installed with the system (below /usr, /usr/local included) keeps nothing beside
// itself, also when it could: root can write to /usr/bin.
bool IsInstalledWithTheSystem(const std::filesystem::path& folder) {
    const std::filesystem::path normal = folder.lexically_normal();
    auto part = normal.begin();
    return part != normal.end() && *part == "/" && ++part != normal.end() && *part == "usr";
}

}  // namespace

SettingFolderPlaces CurrentSettingFolderPlaces() {
    SettingFolderPlaces places;
    if (const char* folder = std::getenv("TROVANE_SETTING_DIR")) {
        places.overrideFolder = folder;
    }
    places.executableFolder = ExecutableFolder();
    places.configFolder = ConfigFolder();
    return places;
}

std::filesystem::path GetSettingFolder(const SettingFolderPlaces& places) {
    if (!places.overrideFolder.empty()) {
        const std::filesystem::path folder = places.overrideFolder;
        MakeFolder(folder);
        return folder;
    }
    const bool installed = IsInstalledWithTheSystem(places.executableFolder);
    if (!places.executableFolder.empty() && !installed) {
        const std::filesystem::path folder = places.executableFolder / "setting";
        if (MakeFolder(folder) && CanWriteIn(folder)) {
            return folder;
        }
    }
    if (places.configFolder.empty()) {
        if (!installed) {
            return places.executableFolder / "setting";
        }
        // No home at all: a folder of this user's in the temporary folder, not the system's.
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error) /
                                             ("trovane-setting-" + std::to_string(::getuid()));
        MakeFolder(folder);
        return folder;
    }
    const std::filesystem::path folder = places.configFolder / "trovane" / "setting";
    MakeFolder(folder);
    return folder;
}

void RemakeSettingFolder(const std::filesystem::path& folder) {
    MakeFolder(folder);
}

std::filesystem::path GetSettingFolder() {
    return GetSettingFolder(CurrentSettingFolderPlaces());
}

}  // namespace trovane
