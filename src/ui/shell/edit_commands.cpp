#include "ui/shell/edit_commands.h"

#include <QLineEdit>

namespace trovane {

bool SendEditCommand(EditCommand command, QWidget* focus) {
    auto* edit = qobject_cast<QLineEdit*>(focus);
    if (edit == nullptr) {
        return false;
    }
    switch (command) {
        case EditCommand::kSelectAll:
            edit->selectAll();
            break;
        case EditCommand::kCopy:
            edit->copy();
            break;
        case EditCommand::kCut:
            edit->cut();
            break;
        case EditCommand::kPaste:
            edit->paste();
            break;
        case EditCommand::kUndo:
            edit->undo();
            break;
        case EditCommand::kRedo:
            edit->redo();
            break;
    }
    return true;
}

}  // namespace trovane
