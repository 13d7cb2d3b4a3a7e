// The grid's context menu: its items by position, and what a right-click was on.
#pragma once

#include <array>

namespace trovane {

enum class MenuClick { kRow, kHeader };

// Item positions; 3, 5, 8, 11, 14 and 16 are separators.
enum MenuPosition : int {
    kMenuCopyRow = 0,
    kMenuCopyColumn = 1,
    kMenuCopyCell = 2,
    kMenuRenameColumns = 4,
    kMenuDeleteRow = 6,
    kMenuDeleteColumn = 7,
    kMenuInsertRow = 9,
    kMenuInsertColumn = 10,
    kMenuCutRow = 12,
    kMenuCutColumn = 13,
    kMenuPaste = 15,
    kMenuFillDown = 17,
    kMenuTitlePlaceholders = 18,
};

inline constexpr int kMenuItemCount = 19;

// One flag per item position: true for enabled (separators are always true).
using MenuFlags = std::array<bool, kMenuItemCount>;

}  // namespace trovane
