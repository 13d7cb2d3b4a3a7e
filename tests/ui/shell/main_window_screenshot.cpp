// Takes pictures of the windows a new user meets, into one folder: the main window with the
// default table and one changed cell (main-window.png), the close prompt for that change
// (close-prompt.png), the result box of a run with problems (result-box.png), the preview of the
// example table over the example template with one target there already (preview.png), the user
// guide (user-guide.png) and the about box (about-box.png). Run under a real X server with a window
// manager (scripts/screenshot-main-window uses Xvfb and openbox), so that the fonts, the frames and
// the window system are the ones a desktop has.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/batch/batch_summary.h"
#include "office/libreoffice/libreoffice_engine_factory.h"
#include "office/package/package_engine.h"
#include "support/app_sandbox.h"
#include "support/private_home.h"
#include "support/sjis.h"
#include "ui/document/qt_path.h"
#include "ui/form/batch_result_dialog.h"
#include "ui/form/main_form.h"
#include "ui/form/preview_dialog.h"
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

// A dialog of that kind that comes up while action runs, once it is there (a preview shows its
// progress first, for as long as the office suite takes): its picture, then it is closed.
template <class Window>
void TakeDialog(const std::function<void()>& action, const char* name) {
    constexpr int kWaitMilliseconds = 120000;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&poll, &waited, name] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* window = qobject_cast<Window*>(modal)) {
            poll.stop();
            Save(window, name);
            window->reject();
        } else if (waited.elapsed() > kWaitMilliseconds) {
            poll.stop();
            std::fprintf(stderr, "%s: the window did not come up\n", name);
            g_saved = false;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        }
    });
    poll.start(200);
    action();
}

// The example template in a folder of the sandbox, and an output folder in which the first row's
// list is there already, so that the preview warns of it.
void PrepareExample(const std::filesystem::path& folder) {
    namespace stdfs = std::filesystem;
    const stdfs::path examples(TROVANE_EXAMPLES_DIR);
    stdfs::create_directories(folder / "output");
    stdfs::copy(examples / "template", folder / "template", stdfs::copy_options::recursive);
    std::ofstream(folder / "output" / "一覧_0001.txt") << "last week's list\n";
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
    // With the program's own engines, so that the preview counts what the office files hold.
    const auto app = std::make_unique<trovane::Application>(
        sandbox.setting, trovane::ToQString(sandbox.runtime),
        std::make_unique<trovane::LibreOfficeEngineFactory>(),
        std::make_unique<trovane::PackageEngineFactory>());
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

    trovane::BatchResultDialog result(ExampleSummary(), {},
                                      QString::fromStdString(app->Folders().outputFolder), frame);
    Take(&result, "result-box.png");
    const std::filesystem::path example = sandbox.dir / "example";
    PrepareExample(example);
    if (!app->Document().ImportCsv(std::filesystem::path(TROVANE_EXAMPLES_DIR) / "table.csv")) {
        std::fprintf(stderr, "the example table cannot be read\n");
        return 1;
    }
    frame->Form()
        .findChild<QLineEdit*>("editTemplate")
        ->setText(QString::fromStdString((example / "template").string()));
    frame->Form()
        .findChild<QLineEdit*>("editOutput")
        ->setText(QString::fromStdString((example / "output").string()));
    TakeDialog<trovane::PreviewDialog>(
        [frame] { frame->findChild<QAction*>("actionPreview")->trigger(); }, "preview.png");

    trovane::UserGuideDialog guide(frame);
    Take(&guide, "user-guide.png");
    trovane::AboutDialog about(sandbox.setting, frame);
    Take(&about, "about-box.png");

    // The changed cell is not saved anywhere.
    app->Document().TakeBaseline();
    app->Finish();
    return g_saved ? 0 : 1;
}
