#include "ui/common/window_placement_widget.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "core/error/error.h"

namespace trovane {

namespace {

constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

QRect ToRect(const PlacementRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// A window that would lie off every screen (one that is gone, say) comes back onto the primary one.
QRect KeptOnScreen(const QRect& rect) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        if (screen->geometry().intersects(rect)) {
            return rect;
        }
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr) {
        return rect;
    }
    return QRect(primary->availableGeometry().topLeft(), rect.size());
}

void ApplyNormalPlacement(QWidget* w, const WindowPlacement& placement) {
    QRect rect = ToRect(placement.normalPosition);
    if (w->isWindow()) {
        rect = KeptOnScreen(rect);
        if (w->windowState() & kNotNormal) {
            w->setWindowState(w->windowState() & ~kNotNormal);
        }
    }
    w->setGeometry(rect);
}

}  // namespace

std::optional<WindowPlacement> CurrentWindowPlacement(const QWidget* w) {
    if (w == nullptr) {
        return std::nullopt;
    }
    WindowPlacement placement;
    const Qt::WindowStates state = w->isWindow() ? w->windowState() : Qt::WindowNoState;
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
