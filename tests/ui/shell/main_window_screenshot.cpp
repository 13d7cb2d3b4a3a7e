// Takes a picture of the main window as a new user first sees it: the default table, no stored
// placement; and, given a second file, one of the about box. Run under a real X server
// (scripts/screenshot-main-window uses Xvfb), so that the fonts and the window system are the ones
// a desktop has.
#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "support/app_sandbox.h"
#include "support/private_home.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/application.h"
#include "ui/shell/main_window.h"

namespace {

bool Save(const QPixmap& shot, const QString& file) {
    if (!shot.save(file, "PNG")) {
        std::fprintf(stderr, "%s: cannot write the picture\n", qUtf8Printable(file));
        return false;
    }
    std::printf("%s (%dx%d)\n", qUtf8Printable(file), shot.width(), shot.height());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s MAIN_WINDOW.png [ABOUT_BOX.png]\n", argv[0]);
        return 2;
    }
    // Taken from the current folder before the sandbox becomes it.
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString aboutOutput =
        argc == 3 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath() : QString();
    const trovane::testing::PrivateHome home;

    QApplication application(argc, argv);
    const trovane::testing::AppSandbox sandbox;
    const auto app = sandbox.MakeApp();
    if (app->Start(std::nullopt) != trovane::StartResult::kRunning) {
        std::fprintf(stderr, "the main window did not open\n");
        return 1;
    }
    trovane::MainWindow* frame = app->Window();
    if (!QTest::qWaitForWindowExposed(frame)) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    QTest::qWait(500);
    const QRect area = frame->frameGeometry();
    const QPixmap shot =
        frame->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    bool saved = Save(shot, output);
    if (argc == 3) {
        trovane::AboutDialog about(sandbox.setting, frame);
        about.show();
        if (!QTest::qWaitForWindowExposed(&about)) {
            std::fprintf(stderr, "the about box was not shown\n");
            return 1;
        }
        QTest::qWait(300);
        const QRect box = about.frameGeometry();
        saved = Save(frame->screen()->grabWindow(0, box.x(), box.y(), box.width(), box.height()),
                     aboutOutput) &&
                saved;
    }
    app->Finish();
    return saved ? 0 : 1;
}
