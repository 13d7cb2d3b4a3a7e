#include "ui/table/grid_context_menu.h"

#include <QMenu>

#include "core/table/grid_commands.h"
#include "grid_texts.h"

namespace trovane {

namespace {

struct MenuItem {
    int command;  // 0 for a separator
    const char* text;
};

constexpr MenuItem kItems[kMenuItemCount] = {
    {kIdCopyRow, grid_texts::kMenuCopyRow},
    {kIdCopyColumn, grid_texts::kMenuCopyColumn},
    {kIdCopyCell, grid_texts::kMenuCopyCell},
    {0, nullptr},
    {kIdRenameColumns, grid_texts::kMenuRenameColumns},
    {0, nullptr},
    {kIdDeleteRow, grid_texts::kMenuDeleteRow},
    {kIdDeleteColumn, grid_texts::kMenuDeleteColumn},
    {0, nullptr},
    {kIdInsertRow, grid_texts::kMenuInsertRow},
    {kIdInsertColumn, grid_texts::kMenuInsertColumn},
    {0, nullptr},
    {kIdCutRow, grid_texts::kMenuCutRow},
    {kIdCutColumn, grid_texts::kMenuCutColumn},
    {0, nullptr},
    {kIdPaste, grid_texts::kMenuPaste},
};

}  // namespace

void FillGridContextMenu(QMenu& menu, const MenuFlags& flags) {
    for (int position = 0; position < kMenuItemCount; ++position) {
        const MenuItem& item = kItems[position];
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf8(item.text));
        action->setData(item.command);
        action->setEnabled(flags[position]);
    }
}

}  // namespace trovane
