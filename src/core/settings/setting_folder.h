// Where the program keeps windowpos.ini and the control-state files.
#pragma once

#include <filesystem>
#include <string>

namespace trovane {

// The places the settings folder may be, in the order they are tried.
struct SettingFolderPlaces {
    // TROVANE_SETTING_DIR; empty when it is not set.
    std::string overrideFolder;
    // The folder that holds the executable.
    std::filesystem::path executableFolder;
    // The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
    std::filesystem::path configFolder;
};

// The places of this process.
SettingFolderPlaces CurrentSettingFolderPlaces();

// The override folder if one is given; else "setting" in the executable's folder when it can be
// created and written there and the program is not installed with the system (below /usr); else
// "trovane/setting" in the configuration folder. The folder is
// created if missing. A folder that cannot be made is not reported: the settings are then simply
// not kept, and every later read finds nothing.
std::filesystem::path GetSettingFolder(const SettingFolderPlaces& places);

// Makes the folder again if it went away during the run, as every store into it does. A failure
// shows in the write that follows.
void RemakeSettingFolder(const std::filesystem::path& folder);

// GetSettingFolder for this process.
std::filesystem::path GetSettingFolder();

}  // namespace trovane
