// Takes pictures of the windows a new user meets, into one folder: the main window with the
// default table and one changed cell (main-window.png), the close prompt for that change
// (close-prompt.png), the result box of a run with problems (result-box.png), the user guide
// (user-guide.png) and the about box (about-box.png). Run under a real X server with a window
// manager (scripts/screenshot-main-window uses Xvfb and openbox), so that the fonts, the frames and
// the window system are the ones a desktop has.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <functional>

#include "core/batch/batch_summary.h"
#include "support/app_sandbox.h"
#include "support/private_home.h"
#include "support/sjis.h"
#include "ui/form/batch_result_dialog.h"
#include "ui/form/main_form.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/application.h"
#include "ui/shell/main_window.h"
#include "ui/shell/qt_translation.h"
#include "ui/shell/user_guide_dialog.h"
#include "ui/table/table_view.h"

namespace {

QDir g_folder;
bool g_saved = true;

void Save(QWidget* window, const char* name) {
    QTest::qWait(400);
    const QRect area = window->frameGeometry();
    const QPixmap shot =
        window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString file = g_folder.filePath(QString::fromLatin1(name));
    if (!shot.save(file, "PNG")) {
        std::fprintf(stderr, "%s: cannot write the picture\n", qUtf8Printable(file));
        g_saved = false;
        return;
    }
    std::printf("%s (%dx%d)\n", qUtf8Printable(file), shot.width(), shot.height());
}

// Shows the window, takes its picture and closes it.
void Take(QWidget* window, const char* name) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "%s: the window was not shown\n", name);
        g_saved = false;
        return;
    }
    Save(window, name);
    window->close();
}

// A modal box that comes up while action runs: its picture, then Cancel.
void TakeModal(const std::function<void()>& action, const char* name) {
    QTimer::singleShot(300, [name] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            std::fprintf(stderr, "%s: no box came up\n", name);
            g_saved = false;
            return;
        }
        Save(box, name);
        box->button(QMessageBox::Cancel)->click();
    });
    action();
}

trovane::BatchSummary ExampleSummary() {
    trovane::BatchSummary summary;
    summary.rowCount = 3;
    summary.rowsDone = 3;
    summary.foldersCreated = 3;
    summary.filesCopied = 15;
    summary.workbooks = 3;
    summary.documents = 2;
    summary.problems.push_back(
        {"0003/$#$#工程番号$#$#/報告書_SI3.doc", "LibreOfficeが異常終了しました"});
    return summary;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Taken from the current folder before the sandbox becomes it.
    g_folder = QDir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    g_folder.mkpath(QStringLiteral("."));
    const trovane::testing::PrivateHome home;

    QApplication application(argc, argv);
    QTranslator qtTexts;
    trovane::InstallQtJapanese(qtTexts);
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
    app->Document().CommitEdit(0, 0, trovane::testing::Sjis("0001"));
    Save(frame, "main-window.png");
    TakeModal([frame] { frame->close(); }, "close-prompt.png");

    trovane::BatchResultDialog result(ExampleSummary(),
                                      QString::fromStdString(app->Folders().outputFolder), frame);
    Take(&result, "result-box.png");
    trovane::UserGuideDialog guide(frame);
    Take(&guide, "user-guide.png");
    trovane::AboutDialog about(sandbox.setting, frame);
    Take(&about, "about-box.png");

    // The changed cell is not saved anywhere.
    app->Document().TakeBaseline();
    app->Finish();
    return g_saved ? 0 : 1;
}
