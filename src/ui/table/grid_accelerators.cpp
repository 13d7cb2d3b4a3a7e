/*
 * Searches one table in both directions, from key to command and from command to key. Both
 * searches run from the top and stop at the first hit, so the order of the entries matters where a
 * command has two keys.
 */
#include "ui/table/grid_accelerators.h"

#include <array>
#include <utility>

#include "core/table/grid_commands.h"
#include "ui/common/command_ids.h"

namespace trovane {

namespace {

// The key to show in a menu stands first: Cut gives Ctrl+X rather than Shift+Delete, and Undo
// gives Ctrl+Z rather than Alt+Backspace. The size is part of the type, so a new entry needs a
// larger count.
const std::array<std::pair<QKeyCombination, int>, 17> kTable{{
    {Qt::CTRL | Qt::Key_C, kIdEditCopy},
    {Qt::CTRL | Qt::Key_X, kIdEditCut},
    {Qt::SHIFT | Qt::Key_Delete, kIdEditCut},
    {Qt::CTRL | Qt::Key_V, kIdEditPaste},
    {Qt::CTRL | Qt::Key_Z, kIdEditUndo},
    {Qt::ALT | Qt::Key_Backspace, kIdEditUndo},
    {Qt::CTRL | Qt::Key_Y, kIdEditRedo},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, kIdEditRedo},
    {Qt::CTRL | Qt::Key_A, kIdEditSelectAll},
    {Qt::CTRL | Qt::Key_D, kIdFillDown},
    {Qt::CTRL | Qt::Key_T, kIdTitlePlaceholders},
    {Qt::CTRL | Qt::Key_N, kIdFileNew},
    {Qt::CTRL | Qt::Key_O, kIdFileOpen},
    {Qt::CTRL | Qt::Key_S, kIdFileSave},
    {Qt::CTRL | Qt::Key_P, kIdFilePrint},
    {QKeyCombination(Qt::Key_F6), kIdNextPane},
    {Qt::SHIFT | Qt::Key_F6, kIdPrevPane},
}};

}  // namespace

std::optional<int> GridAcceleratorCommand(QKeyCombination key) {
    // The keypad's keys are the same keys.
    const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
    for (const auto& [combination, command] : kTable) {
        if (combination == plain) {
            return command;
        }
    }
    return std::nullopt;
}

std::optional<QKeyCombination> GridAcceleratorKey(int command) {
    for (const auto& [combination, sent] : kTable) {
        if (sent == command) {
            return combination;
        }
    }
    return std::nullopt;
}

}  // namespace trovane
