/*
 * Ties the texts saved for a window's controls to program variables through a two-level map, from
 * window key to control identifier to variable and limit. Registration fills the map, and both
 * loading and writing do nothing for a key without bindings, so registration has to come first.
 * Loading copies the texts of edit controls out of the parsed file, and writing stores the file
 * and then loads it again. The map holds plain pointers that it does not own.
 */
#include "core/settings/control_bindings.h"

#include "core/error/error.h"
#include "core/files/file_io.h"
#include "core/settings/setting_folder.h"
#include "core/text/utf8_cut.h"

namespace trovane {

ControlStateRegistry::ControlStateRegistry(std::filesystem::path settingFolder)
    : m_settingFolder(std::move(settingFolder)) {}

void ControlStateRegistry::RegisterControl(const std::string& key, int id, std::string* variable,
                                           int textLimit) {
    // The cast keeps the low 16 bits, so 4 and 65540 name the same control, and FindBinding casts
    // in the same way. The first binding under a key also creates the window's entry, which is
    // what makes the key count as registered.
    m_controlStates[key][static_cast<std::uint16_t>(id)] = ControlBinding{variable, textLimit};
}

void ControlStateRegistry::RegisterViewControls(ViewFolders& folders) {
    RegisterControl(kViewStateKey, kTemplateFolderId, &folders.templateFolder, kFolderTextLimit);
    RegisterControl(kViewStateKey, kSpareField1Id, &folders.spare1, kFolderTextLimit);
    RegisterControl(kViewStateKey, kOutputFolderId, &folders.outputFolder, kFolderTextLimit);
    RegisterControl(kViewStateKey, kSpareField2Id, &folders.spare2, kFolderTextLimit);
    // Loading comes last because lines whose identifier is not bound yet would be skipped.
    LoadControlVariables(kViewStateKey);
}

void ControlStateRegistry::LoadControlVariables(const std::string& key) {
    if (Bindings(key) == nullptr) {
        return;
    }
    const std::optional<std::vector<ControlStateLine>> lines = ReadControlStates(key);
    if (!lines) {
        return;
    }
    for (const ControlStateLine& line : *lines) {
        const ControlBinding* binding = FindBinding(key, line.id);
        // A null variable is allowed and leaves the control bound without taking a text. When two
        // lines carry the same identifier, the later one wins.
        if (binding != nullptr && binding->variable != nullptr &&
            IsControlClass(line.className, "edit")) {
            *binding->variable = CutToTextLimit(line.text, binding->textLimit);
        }
    }
}

void ControlStateRegistry::FreeControlRegistrations() {
    m_controlStates.clear();
}

const ControlBindings* ControlStateRegistry::Bindings(const std::string& key) const {
    const auto found = m_controlStates.find(key);
    // The pointer leads into the map and stays valid while other controls are registered, until
    // FreeControlRegistrations clears it.
    return found == m_controlStates.end() ? nullptr : &found->second;
}

const ControlBinding* ControlStateRegistry::FindBinding(const std::string& key, int id) const {
    const ControlBindings* bindings = Bindings(key);
    if (bindings == nullptr) {
        return nullptr;
    }
    const auto found = bindings->find(static_cast<std::uint16_t>(id));
    return found == bindings->end() ? nullptr : &found->second;
}

std::optional<std::vector<ControlStateLine>> ControlStateRegistry::ReadControlStates(
    const std::string& key) const {
    const Result<std::string> bytes = ReadWholeFile(ControlStateFilePath(m_settingFolder, key));
    if (!bytes) {
        // No file yet, or one that cannot be read: the window keeps what it was created with.
        return std::nullopt;
    }
    return ParseControlStates(bytes.value());
}

Result<bool> ControlStateRegistry::WriteControlStates(const std::string& key,
                                                      const std::vector<ControlStateLine>& lines) {
    if (Bindings(key) == nullptr) {
        return false;
    }
    std::vector<ControlStateLine> written;
    for (const ControlStateLine& line : lines) {
        if (IsStateLineWritten(line)) {
            written.push_back(line);
        }
    }
    RemakeSettingFolder(m_settingFolder);
    if (Result<void> stored = WriteFileAtomically(ControlStateFilePath(m_settingFolder, key),
                                                  FormatControlStates(written));
        !stored) {
        return stored.error();
    }
    // Reading the file back gives the variables the text as a later start would load it, with the
    // file's cuts and the binding's limit applied. Should that read fail, they keep their old
    // texts and the result is still true.
    LoadControlVariables(key);
    return true;
}

std::string CutToTextLimit(std::string_view text, int limit) {
    // Handled before the cast, which would turn -1 into the largest size_t.
    if (limit <= 0) {
        return std::string(text);
    }
    return std::string(CutUtf8ToCharacters(text, static_cast<std::size_t>(limit)));
}

}  // namespace trovane
