// Which controls of which window carry a program variable, and the reading of control-state
// files into those variables.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "core/settings/control_state_file.h"
#include "core/settings/view_folders.h"

namespace trovane {

// The window key of the main form's control-state file, and its bound fields.
inline constexpr char kViewStateKey[] = "CKestrelView";
inline constexpr int kTemplateFolderId = 1004;
inline constexpr int kSpareField1Id = 1005;
inline constexpr int kOutputFolderId = 1006;
inline constexpr int kSpareField2Id = 1007;
inline constexpr int kFolderTextLimit = 260;

// One control tied to a variable: the variable takes the control's saved text, and gives the
// control its text when there is no state file.
struct ControlBinding {
    std::string* variable = nullptr;
    // Most characters the control takes, and the variable keeps; 0 or less for no limit.
    int textLimit = 0;
};

// One window's bindings, by control identifier (its low 16 bits), in ascending order.
using ControlBindings = std::map<std::uint16_t, ControlBinding>;

class ControlStateRegistry {
  public:
    explicit ControlStateRegistry(std::filesystem::path settingFolder);

    // Binds the control of the window key to the variable, replacing an earlier binding of it. The
    // variable must outlive the registration.
    void RegisterControl(const std::string& key, int id, std::string* variable, int textLimit);
    // The four fields of the main form, then LoadControlVariables for its key.
    void RegisterViewControls(ViewFolders& folders);
    // Sets the bound variables of an "Edit" line from the key's state file, each cut to its
    // binding's limit. Nothing happens when the key is not registered or the file cannot be read.
    void LoadControlVariables(const std::string& key);
    // Forgets every binding of every window.
    void FreeControlRegistrations();

    const std::filesystem::path& SettingFolder() const { return m_settingFolder; }
    // The window's bindings; nullptr when the key is not registered.
    const ControlBindings* Bindings(const std::string& key) const;
    // The binding of one control; nullptr when it is not bound. Looking never adds a binding.
    const ControlBinding* FindBinding(const std::string& key, int id) const;
    // The lines of the key's state file; nullopt when it cannot be read.
    std::optional<std::vector<ControlStateLine>> ReadControlStates(const std::string& key) const;
    // Writes the key's state file from the lines that IsStateLineWritten keeps (the settings folder
    // made again if it went away), then
    // LoadControlVariables. False, with nothing written, when the key is not registered. When the
    // file cannot be written, the error, and the variables keep what they hold.
    Result<bool> WriteControlStates(const std::string& key,
                                    const std::vector<ControlStateLine>& lines);

  private:
    std::filesystem::path m_settingFolder;
    std::map<std::string, ControlBindings> m_controlStates;
};

// The text as a variable bound with that limit keeps it: cut to at most limit characters.
std::string CutToTextLimit(std::string_view text, int limit);

}  // namespace trovane
