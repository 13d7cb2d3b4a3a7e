// The Edit menu and the standard editing keys act on the text field that has the keyboard focus
// (a folder field of the main form, the grid's cell editor). With anything else focused, the
// grid itself or a button, undo and redo are the table's (the application's to run) and the others
// do nothing.
//
// The table's own commands in the Edit menu (fill down, placeholders from the title) act on the
// grid whatever has the focus, as its find command does.
#pragma once

#include <QList>

class QAction;
class QMenu;
class QWidget;

namespace trovane {

class TableView;

enum class EditCommand { kSelectAll, kCopy, kCut, kPaste, kUndo, kRedo };

// False when focus is no text field, which then has nothing to do with the command.
bool SendEditCommand(EditCommand command, QWidget* focus);

// Appends the grid's commands to the menu, each an action of the menu's that runs its command on
// the grid and carries the command identifier (grid_commands.h) as its data. Their shortcut keys
// are the grid's own (grid_accelerators.h): the grid takes them while it has the focus, and the
// actions elsewhere in the window. The status tip is the prompt, the tool tip the short name.
QList<QAction*> AddGridCommands(QMenu& menu, TableView& grid);

}  // namespace trovane
