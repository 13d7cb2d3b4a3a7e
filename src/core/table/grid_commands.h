// The command identifiers of the grid's context menu. The grid's shortcut keys also send the
// standard edit commands of the program's menu.
#pragma once

namespace trovane {

enum GridCommandId : int {
    kIdCopyRow = 32773,
    kIdCopyCell = 32774,
    kIdPaste = 32775,
    kIdRenameColumns = 32776,
    kIdDeleteRow = 32777,
    kIdDeleteColumn = 32778,
    kIdInsertRow = 32779,
    kIdInsertColumn = 32780,
    kIdCopyColumn = 32781,
    kIdCutRow = 32782,
    kIdCutColumn = 32783,
    kIdFillDown = 32784,
    kIdTitlePlaceholders = 32785,
};

}  // namespace trovane
