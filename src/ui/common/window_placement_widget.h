// Remembering where a window was, in windowpos.ini of the settings folder. A window's placement is
// its show state (normal, minimised, maximised) and its normal geometry, the rectangle it has when
// neither minimised nor maximised; the minimised and maximised positions, which Qt cannot tell, are
// stored as -1.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/settings/window_placement.h"

class QRect;
class QWidget;

namespace trovane {

// The rectangle moved, and shrunk where it must, into the available area of the screen that shows
// most of it, so that no part of a window lies off the screen.
QRect FittedOnScreen(const QRect& rect);

// The widget's placement as it is now; nullopt for no widget.
std::optional<WindowPlacement> CurrentWindowPlacement(const QWidget* w);

// Puts the window in its normal state at the stored normal rectangle (moved onto the screen when
// it would lie off every screen). False, with nothing changed, when there is no widget or no
// readable placement for the key. A hidden window stays hidden.
bool RestoreWindowPlacement(QWidget* w, const std::filesystem::path& settingFolder,
                            const std::string& key);

// As RestoreWindowPlacement, for a window of fixed size: only when the stored rectangle has the
// window's current width and height; otherwise nothing changes and the result is false.
bool RestoreWindowPosition(QWidget* w, const std::filesystem::path& settingFolder,
                           const std::string& key);

// Stores the window's placement under the key. False when there is no widget or the file cannot
// be written.
bool SaveWindowPlacement(QWidget* w, const std::filesystem::path& settingFolder,
                         const std::string& key);

}  // namespace trovane
