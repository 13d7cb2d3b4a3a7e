// The grid's context menu: its items in order, each with an access key of its own and carrying
// its command identifier as the action's data, enabled by the flags of the click.
#pragma once

#include "core/table/context_menu.h"

class QMenu;

namespace trovane {

void FillGridContextMenu(QMenu& menu, const MenuFlags& flags);

}  // namespace trovane
