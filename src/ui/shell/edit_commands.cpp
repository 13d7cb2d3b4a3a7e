/*
 * Carries the standard editing commands to the focused line edit, and builds the Edit menu's
 * actions for the grid's own commands. The two functions share no state: the first acts at once on
 * the widget passed in, the second sets up actions that call the grid's RunCommand when they are
 * triggered.
 */
#include "ui/shell/edit_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include "core/table/grid_commands.h"
#include "grid_texts.h"
#include "ui/table/grid_accelerators.h"
#include "ui/table/table_view.h"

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
    // True means that a line edit had the focus, not that its text changed: an undo with nothing
    // to undo also ends here.
    return true;
}

QList<QAction*> AddGridCommands(QMenu& menu, TableView& grid) {
    struct Item {
        int command;
        const char* text;
        const char* prompt;  // the status tip, "\n", the short name
    };
    static const Item kItems[] = {
        {kIdFillDown, grid_texts::kEditItemFillDown, grid_texts::kEditPromptFillDown},
        {kIdTitlePlaceholders, grid_texts::kEditItemTitlePlaceholders,
         grid_texts::kEditPromptTitlePlaceholders},
    };
    QList<QAction*> actions;
    for (const Item& item : kItems) {
        const QString prompt = QString::fromUtf8(item.prompt);
        QAction* action = menu.addAction(QString::fromUtf8(item.text));
        action->setData(item.command);
        if (const std::optional<QKeyCombination> key = GridAcceleratorKey(item.command)) {
            action->setShortcut(QKeySequence(*key));
        }
        action->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
        // For a prompt "Fill the cells\nFill" the tool tip is "Fill"; without a line break it is
        // empty.
        action->setToolTip(prompt.section(QLatin1Char('\n'), 1));
        // The grid is the connection's context, so Qt drops the connection when the grid is
        // destroyed and the captured reference is not used after that.
        QObject::connect(action, &QAction::triggered, &grid,
                         [&grid, command = item.command] { grid.RunCommand(command); });
        actions.append(action);
    }
    return actions;
}

}  // namespace trovane
