// Takes a picture of the main window as a new user first sees it: the default table, no stored
// placement. Run under a real X server (scripts/screenshot-main-window uses Xvfb), so that the
// fonts and the window system are the ones a desktop has.
#include <sys/stat.h>
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "app/kestrel_app.h"
#include "app/main_frame.h"
#include "document/qt_path.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    trovane::testing::TempDir sandbox;
    for (const char* name : {"start", "config", "runtime", "setting"}) {
        std::filesystem::create_directories(sandbox / name);
    }
    ::chmod((sandbox / "runtime").c_str(), 0700);
    qputenv("HOME", sandbox.path().c_str());
    qputenv("XDG_CONFIG_HOME", (sandbox / "config").c_str());
    qputenv("XDG_RUNTIME_DIR", (sandbox / "runtime").c_str());
    std::filesystem::current_path(sandbox / "start");

    QApplication application(argc, argv);
    trovane::CKestrelApp app(sandbox / "setting", trovane::ToQString(sandbox / "runtime"));
    if (app.InitInstance(std::nullopt) != trovane::StartResult::kRunning) {
        std::fprintf(stderr, "the main window did not open\n");
        return 1;
    }
    trovane::CMainFrame* frame = app.MainFrame();
    if (!QTest::qWaitForWindowExposed(frame)) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    QTest::qWait(500);
    const QRect area = frame->frameGeometry();
    const QPixmap shot =
        frame->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const bool saved = shot.save(output, "PNG");
    app.ExitInstance();
    if (!saved) {
        std::fprintf(stderr, "%s: cannot write the picture\n", qUtf8Printable(output));
        return 1;
    }
    std::printf("%s (%dx%d)\n", qUtf8Printable(output), shot.width(), shot.height());
    return 0;
}
