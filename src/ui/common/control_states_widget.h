// Filling a window's controls from its control-state file, and writing the file from them.
#pragma once

#include <string>

#include "core/settings/control_bindings.h"

class QWidget;

namespace trovane {

// Sets the window's controls from the key's state file or, when there is none, the bound controls
// from their variables; a bound line edit first takes its binding's text limit. Nothing happens
// when the key is not registered.
void RestoreControlStates(QWidget* window, ControlStateRegistry& reg, const std::string& key);

// Writes the key's state file from every control of the window (see control_identity.h), then
// reloads the bound variables from it. A file that cannot be written is not reported: the settings
// are then not kept, and the variables keep what they hold.
void SaveControlStates(QWidget* window, ControlStateRegistry& reg, const std::string& key);

}  // namespace trovane
