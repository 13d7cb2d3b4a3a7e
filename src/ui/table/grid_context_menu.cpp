/*
 * Builds the menu from one fixed list in which separators take up positions too. The caller's
 * flags follow the same positions.
 */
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

// Positions count from 0 with separators included, so the rename item reads flags[4], not
// flags[3]. Moving, adding or removing an entry shifts the positions after it, so whatever fills
// MenuFlags must change with this list.
constexpr MenuItem kItems[kMenuItemCount] = {
    {kIdCopyRow, grid_texts::kItemCopyRow},
    {kIdCopyColumn, grid_texts::kItemCopyColumn},
    {kIdCopyCell, grid_texts::kItemCopyCell},
    {0, nullptr},
    {kIdRenameColumns, grid_texts::kItemRenameColumns},
    {0, nullptr},
    {kIdDeleteRow, grid_texts::kItemDeleteRow},
    {kIdDeleteColumn, grid_texts::kItemDeleteColumn},
    {0, nullptr},
    {kIdInsertRow, grid_texts::kItemInsertRow},
    {kIdInsertColumn, grid_texts::kItemInsertColumn},
    {0, nullptr},
    {kIdCutRow, grid_texts::kItemCutRow},
    {kIdCutColumn, grid_texts::kItemCutColumn},
    {0, nullptr},
    {kIdPaste, grid_texts::kItemPaste},
    {0, nullptr},
    {kIdFillDown, grid_texts::kItemFillDown},
    {kIdTitlePlaceholders, grid_texts::kItemTitlePlaceholders},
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
        // The command id travels with the action, so a chosen action tells its command without
        // regard to its text or position.
        action->setData(item.command);
        action->setEnabled(flags[position]);
    }
}

}  // namespace trovane
