// The identifier and window-class name a control of a form carries, as its control-state file
// names them. Only widgets given an identity count as controls; the widgets Qt builds inside them
// (scroll bars, viewports, headers) do not.
#pragma once

#include <string>
#include <vector>

#include "core/settings/control_state_file.h"

class QWidget;

namespace trovane {

// The identifier of labels and other controls that keep no state.
inline constexpr int kLabelControlId = kUnnamedControlId;

// Gives the widget its identifier and class name. Without a class name it is derived from the
// widget: QLineEdit "Edit", QAbstractButton "Button", QComboBox "ComboBox", QLabel "Static", any
// other its Qt class name.
void SetControlIdentity(QWidget* w, int id, const char* className = nullptr);

bool HasControlIdentity(const QWidget* w);
// The identifier given; 0 for a widget without an identity.
int ControlIdOf(const QWidget* w);
// The class name given; empty for a widget without an identity.
std::string ControlClassOf(const QWidget* w);

// The controls of the window: its descendants with an identity, children of children included, in
// creation order. Windows of their own inside it (dialogs parented to it) and theirs are left out.
std::vector<QWidget*> ControlsOf(QWidget* window);

// The first of ControlsOf(window) with that identifier; nullptr when there is none.
QWidget* FindControl(QWidget* window, int id);

}  // namespace trovane
