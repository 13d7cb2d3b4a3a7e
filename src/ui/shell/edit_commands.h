// The Edit menu and the standard editing keys act on the text field that has the keyboard focus
// (a folder field of the main form, the grid's cell editor). With anything else focused, the
// grid itself or a button, undo and redo are the table's (the application's to run) and the others
// do nothing.
#pragma once

class QWidget;

namespace trovane {

enum class EditCommand { kSelectAll, kCopy, kCut, kPaste, kUndo, kRedo };

// False when focus is no text field, which then has nothing to do with the command.
bool SendEditCommand(EditCommand command, QWidget* focus);

}  // namespace trovane
