/*
 * Turns a widget's geometry and window state into a storable placement and back. Saving captures
 * the current placement and writes it under a key; restoring reads it and applies the normal
 * rectangle, fitted to a screen when the widget is a window. Restoring the position alone first
 * compares sizes. Every failure is reported as false before the widget is touched.
 */
#include "ui/common/window_placement_widget.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "core/error/error.h"

namespace trovane {

namespace {

constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

QRect ToRect(const PlacementRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Only the rectangle is applied, not the stored show state: a window saved while maximised comes
// back in its normal state.
void ApplyNormalPlacement(QWidget* w, const WindowPlacement& placement) {
    QRect rect = ToRect(placement.normalPosition);
    // A child's geometry is relative to its parent, so fitting it to a screen would mix coordinate
    // systems.
    if (w->isWindow()) {
        rect = FittedOnScreen(rect);
        if (w->windowState() & kNotNormal) {
            // The state goes first, so that the rectangle is given to a normal window. Clearing
            // just these flags keeps others, such as the active one.
            w->setWindowState(w->windowState() & ~kNotNormal);
        }
    }
    w->setGeometry(rect);
}

}  // namespace

QRect FittedOnScreen(const QRect& rect) {
    // The screen that shows most of the window; one that would lie off every screen (one that is
    // gone, say) comes onto the primary one.
    const QScreen* best = QGuiApplication::primaryScreen();
    // Zero means no overlap so far. The strict comparison below lets the earlier screen win a tie.
    qint64 bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(rect);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    // Without any screen there is nothing to fit to.
    if (best == nullptr) {
        return rect;
    }
    const QRect available = best->availableGeometry();
    QRect fitted(bestArea > 0 ? rect.topLeft() : available.topLeft(),
                 rect.size().boundedTo(available.size()));
    // Left edge at most the available right edge less the width: on an area from 0 to 1920, a
    // window 800 wide at 1500 moves to 1120. The size was bounded first because std::clamp needs
    // its upper limit not below its lower one.
    fitted.moveLeft(std::clamp(fitted.left(), available.left(),
                               available.left() + available.width() - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), available.top(),
                              available.top() + available.height() - fitted.height()));
    return fitted;
}

std::optional<WindowPlacement> CurrentWindowPlacement(const QWidget* w) {
    if (w == nullptr) {
        return std::nullopt;
    }
    WindowPlacement placement;
    const Qt::WindowStates state = w->isWindow() ? w->windowState() : Qt::WindowNoState;
    // Tested first because a window can be minimised and maximised at once; it then counts as
    // minimised.
    if (state & Qt::WindowMinimized) {
        placement.showCmd = kShowMinimized;
    } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        placement.showCmd = kShowMaximized;
    }
    // A window's normal geometry is empty until it has been created; its geometry is then normal.
    QRect normal = w->isWindow() ? w->normalGeometry() : QRect();
    if (!normal.isValid()) {
        normal = w->geometry();
    }
    // Right and bottom are stored as left plus width and top plus height, one past QRect's own
    // edges: left 100 and width 300 give 400, where QRect::right() is 399.
    placement.normalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                                normal.top() + normal.height()};
    return placement;
}

bool RestoreWindowPlacement(QWidget* w, const std::filesystem::path& settingFolder,
                            const std::string& key) {
    if (w == nullptr) {
        return false;
    }
    const std::optional<WindowPlacement> stored = ReadWindowPlacement(settingFolder, key);
    if (!stored) {
        return false;
    }
    ApplyNormalPlacement(w, *stored);
    return true;
}

bool RestoreWindowPosition(QWidget* w, const std::filesystem::path& settingFolder,
                           const std::string& key) {
    const std::optional<WindowPlacement> current = CurrentWindowPlacement(w);
    if (!current) {
        return false;
    }
    const std::optional<WindowPlacement> stored = ReadWindowPlacement(settingFolder, key);
    if (!stored) {
        return false;
    }
    const PlacementRect& was = stored->normalPosition;
    const PlacementRect& now = current->normalPosition;
    // Sizes must match exactly: a stored 400 by 300 is refused for a window that is now 420 by
    // 300.
    if (was.Width() != now.Width() || was.Height() != now.Height()) {
        return false;
    }
    ApplyNormalPlacement(w, *stored);
    return true;
}

bool SaveWindowPlacement(QWidget* w, const std::filesystem::path& settingFolder,
                         const std::string& key) {
    const std::optional<WindowPlacement> placement = CurrentWindowPlacement(w);
    if (!placement) {
        return false;
    }
    // A placement that cannot be kept only means the window opens where it would anyway.
    return WriteWindowPlacement(settingFolder, key, *placement).ok();
}

}  // namespace trovane
