// The grid's shortcut keys. While the grid has the focus they take the
// key from the main window's own shortcuts: the edit keys run the grid's row commands, Ctrl+D and
// Ctrl+T its placeholder commands (which the Edit menu shows with these keys), and the keys of
// new, open, save, print, select all and the pane keys do nothing there.
#pragma once

#include <QKeyCombination>
#include <optional>

namespace trovane {

// The command a key sends; nothing for a key that is not in the table. Modifiers must match
// exactly, as for every accelerator.
std::optional<int> GridAcceleratorCommand(QKeyCombination key);
// The first key of the table that sends the command, for a menu item to show; nothing for a
// command that no key sends.
std::optional<QKeyCombination> GridAcceleratorKey(int command);

}  // namespace trovane
