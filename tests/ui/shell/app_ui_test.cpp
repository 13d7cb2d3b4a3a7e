// The desktop program as a user meets it: start-up, the one instance, the document commands,
// the close prompt, the edit commands, the menus' prompts and the about box.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

#include "core/document/default_table.h"
#include "core/document/document_file.h"
#include "core/files/file_io.h"
#include "support/app_sandbox.h"
#include "support/modal_answerer.h"
#include "support/private_home.h"
#include "support/results.h"
#include "support/sjis.h"
#include "support/tables.h"
#include "texts.h"
#include "ui/common/command_ids.h"
#include "ui/common/control_identity.h"
#include "ui/document/qt_path.h"
#include "ui/form/main_form.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/application.h"
#include "ui/shell/main_window.h"
#include "ui/shell/qt_translation.h"
#include "ui/shell/user_guide_dialog.h"
#include "ui/table/cell_editor.h"
#include "ui/table/table_view.h"
#include "ui_texts.h"
#include "version.h"

namespace trovane {
namespace {

using testing::AppSandbox;
using testing::ModalAnswerer;
using testing::Must;
using testing::Sjis;
using testing::TableOf;
namespace stdfs = std::filesystem;

constexpr char kProgram[] = TROVANE_EXECUTABLE;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// rows x cols cells "値<tag><r>-<c>", the title row and the last row too.
GridTable TableOf(int nRows, int nCols, const std::string& tag) {
    return testing::NumberedTable(nRows, nCols, Sjis("値") + tag, "-");
}

void WriteTable(const stdfs::path& file, const GridTable& table) {
    Must(WriteDocumentFile(file, table, TableFont(), CsvPathRecord()));
}

TableView& GridOf(Application& app) {
    return app.Window()->Form().Grid();
}

void ChangeOneCell(Application& app) {
    TableView& grid = GridOf(app);
    grid.Document().CommitEdit(0, 0, Sjis("変更"));
}

// The offscreen platform activates a window only when asked to.
bool Activate(QWidget& window) {
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace

class AppUiTest : public QObject {
    Q_OBJECT

  private slots:
    // Without a remembered document the program shows the default table, unchanged and untitled;
    // the folders default to the start folder.
    void StartupWithoutOpenFile() {
        AppSandbox sandbox;
        auto app = sandbox.StartApp();
        QVERIFY(app);

        QCOMPARE(GridOf(*app).Model().Table(), TableOf(DefaultTable()));
        QVERIFY(!GridOf(*app).Document().IsModified());
        QVERIFY(app->Document().PathName().empty());
        QCOMPARE(app->Folders().templateFolder, (sandbox.start / "template").string());
        QCOMPARE(app->Folders().outputFolder, (sandbox.start / "置換ファイルの作成先").string());
        QVERIFY(app->Window()->isVisible());
        QCOMPARE(app->Window()->windowTitle(), Text("無題[*] - Trovane"));
        QVERIFY(!app->Window()->isWindowModified());
        app->Finish();
    }

    // "openfile" names the document to open when it is an existing file; else the default
    // table is shown. One that cannot be read is reported, and the untitled default table stays.
    void StartupWithOpenFile_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("warnings");
        QTest::newRow("existing file") << "last.tvx" << true << 0;
        QTest::newRow("missing file") << "gone.tvx" << false << 0;
        QTest::newRow("a folder") << "folder.tvx" << false << 0;
        QTest::newRow("damaged file") << "damaged.tvx" << false << 1;
    }
    void StartupWithOpenFile() {
        QFETCH(QString, stored);
        QFETCH(bool, opened);
        QFETCH(int, warnings);
        AppSandbox sandbox;
        WriteTable(sandbox.dir / "last.tvx", TableOf(5, 4, "L"));
        stdfs::create_directory(sandbox.dir / "folder.tvx");
        Must(WriteFileAtomically(sandbox.dir / "damaged.tvx", "damaged"));
        const stdfs::path file = sandbox.dir / stored.toStdString();
        DocumentProfile().SetOpenFile(file);

        ModalAnswerer answers;
        answers.Box(QMessageBox::Ok);
        auto app = sandbox.StartApp();
        QVERIFY(app);

        QCOMPARE(answers.Seen(), warnings);
        QCOMPARE(GridOf(*app).Model().Table(),
                 opened ? TableOf(5, 4, "L") : TableOf(DefaultTable()));
        QVERIFY(!GridOf(*app).Document().IsModified());
        QCOMPARE(app->Document().PathName(), opened ? file : stdfs::path());
        app->Finish();
    }

    // A document named on the command line is opened and named in the title; one that cannot be
    // opened is reported and ends start-up.
    void StartupWithCommandLineFile() {
        AppSandbox sandbox;
        const stdfs::path file = sandbox.dir / "given.tvx";
        WriteTable(file, TableOf(3, 2, "G"));
        auto app = sandbox.StartApp(file);
        QVERIFY(app);
        QCOMPARE(GridOf(*app).Model().Table(), TableOf(3, 2, "G"));
        QCOMPARE(app->Document().PathName(), file);
        QCOMPARE(app->Window()->windowTitle(), Text("given.tvx[*] - Trovane"));
        QCOMPARE(app->Window()->windowFilePath(), ToQString(file));
        QCOMPARE(DocumentProfile().OpenFile(), file);
        app->Finish();
        app.reset();

        const stdfs::path damaged = sandbox.dir / "damaged.tvx";
        Must(WriteFileAtomically(damaged, std::string("\x01\0\0", 3)));
        auto second = sandbox.MakeApp();
        ModalAnswerer answers;
        answers.Box(QMessageBox::Ok);
        QCOMPARE(second->Start(damaged), StartResult::kFailed);
        QCOMPARE(answers.Seen(), 1);
        QVERIFY2(answers.Texts()[0].contains(ToQString(damaged)),
                 qUtf8Printable(answers.Texts()[0]));
        QCOMPARE(answers.Boxes().at(0).icon, QMessageBox::Warning);
        QCOMPARE(answers.Boxes().at(0).title, QStringLiteral("Trovane"));
        second->Finish();
    }

    // The real program started while this one runs minimised: it brings this window back and
    // ends with 0; the document it was given (a relative path, from its own folder) opens here,
    // after asking about the unsaved changes of the table shown.
    void SecondInstanceOpensItsDocumentInTheFirst_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("unchanged") << false << int(QMessageBox::NoButton) << true;
        QTest::newRow("changed, no") << true << int(QMessageBox::No) << true;
        QTest::newRow("changed, cancel") << true << int(QMessageBox::Cancel) << false;
    }
    void SecondInstanceOpensItsDocumentInTheFirst() {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, opened);
        AppSandbox sandbox;
        auto app = sandbox.StartApp();
        QVERIFY(app);
        if (changed) {
            ChangeOneCell(*app);
        }
        const GridTable before = GridOf(*app).Model().Table();
        app->Window()->showMinimized();
        QVERIFY(app->Window()->isMinimized());
        stdfs::create_directory(sandbox.dir / "案件");
        WriteTable(sandbox.dir / "案件" / "案件A.tvx", TableOf(3, 3, "O"));

        ModalAnswerer answers;
        if (changed) {
            answers.Box(static_cast<QMessageBox::StandardButton>(answer));
        }
        QProcess* second = sandbox.StartProgram(kProgram, {Text("案件A.tvx")}, this,
                                                ToQString(sandbox.dir / "案件"));
        QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 15000);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        QTRY_VERIFY(!app->Window()->isMinimized());
        QVERIFY(app->Window()->isVisible());
        QTRY_COMPARE(answers.Seen(), changed ? 1 : 0);
        const GridTable expected = opened ? TableOf(3, 3, "O") : before;
        QTRY_COMPARE(GridOf(*app).Model().Table(), expected);
        QCOMPARE(app->Document().PathName(),
                 opened ? sandbox.dir / "案件" / "案件A.tvx" : stdfs::path());
        app->Finish();
    }

    // A first instance that holds the guard but does not answer yet: the second waits a little,
    // then ends quietly with 0.
    void SecondInstanceWithoutAnswerEndsQuietly() {
        AppSandbox sandbox;
        SingleInstanceGuard holder(ToQString(sandbox.runtime));
        QVERIFY(holder.TryBecomeFirst());

        QProcess* second = sandbox.StartProgram(kProgram, {}, this);
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(second->readAllStandardError(), QByteArray());
        QVERIFY(!sandbox.InstanceListens());
    }

    // A runtime folder that cannot hold the guard's files: the program says so and runs anyway.
    void UnusableRuntimeFolderStillRuns() {
        AppSandbox sandbox;
        Must(WriteFileAtomically(sandbox.dir / "plain", "a file, not a folder"));
        Application app(sandbox.setting, ToQString(sandbox.dir / "plain" / "runtime"));
        QCOMPARE(app.Start(std::nullopt), StartResult::kRunning);
        QVERIFY(app.Window()->isVisible());
        QVERIFY(!app.Guard().IsFirst());
        QVERIFY(app.Guard().ErrorText().contains(ToQString(sandbox.dir / "plain" / "runtime")));
        app.Finish();
    }

    // Two runs of the real program: the second ends and the first runs on. A first instance that
    // crashed leaves nothing that stops the next start from becoming the first.
    void TwoProgramsAndACrash() {
        AppSandbox sandbox;
        QProcess* first = sandbox.StartProgram(kProgram, {}, this);
        QTRY_VERIFY_WITH_TIMEOUT(sandbox.InstanceListens(), 15000);

        QProcess* second = sandbox.StartProgram(kProgram, {}, this);
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);

        first->kill();
        QVERIFY(first->waitForFinished(5000));
        QVERIFY(!sandbox.InstanceListens());
        QProcess* third = sandbox.StartProgram(kProgram, {}, this);
        QTRY_VERIFY_WITH_TIMEOUT(sandbox.InstanceListens(), 15000);
        QCOMPARE(third->state(), QProcess::Running);
        third->kill();
        QVERIFY(third->waitForFinished(5000));
    }

    // Closing a changed table or font asks whether to save it. Yes writes the document that is
    // open (the one given on the command line here), or asks for a name for one never saved; No
    // writes nothing and closes; Cancel, Esc and a cancelled name keep the window open.
    void ClosePrompt_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("fontOnly");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("written");
        QTest::newRow("a cell, yes") << "yes" << true << false << true << "A.tvx";
        QTest::newRow("the font, yes") << "yes" << true << true << true << "A.tvx";
        QTest::newRow("a cell, no") << "no" << true << false << true << "";
        QTest::newRow("a cell, cancel") << "cancel" << true << false << false << "";
        QTest::newRow("a cell, escape") << "escape" << true << false << false << "";
        QTest::newRow("never saved, yes and a name") << "yes" << false << false << true << "新.tvx";
        QTest::newRow("never saved, yes and no name") << "yes" << false << false << false << "";
    }
    void ClosePrompt() {
        QFETCH(QString, answer);
        QFETCH(bool, named);
        QFETCH(bool, fontOnly);
        QFETCH(bool, closes);
        QFETCH(QString, written);
        AppSandbox sandbox;
        const stdfs::path opened = sandbox.dir / "A.tvx";
        WriteTable(opened, TableOf(3, 2, "A"));
        auto app = named ? sandbox.StartApp(opened) : sandbox.StartApp();
        QVERIFY(app);
        TableFont font;
        font.SetFaceName(Sjis("游明朝"));
        if (fontOnly) {
            GridOf(*app).Document().SetFont(font);
        } else {
            ChangeOneCell(*app);
        }
        QVERIFY(app->Window()->isWindowModified());

        ModalAnswerer answers;
        if (answer == "escape") {
            answers.Dialog<QMessageBox>(
                [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        } else {
            answers.Box(answer == "yes"  ? QMessageBox::Yes
                        : answer == "no" ? QMessageBox::No
                                         : QMessageBox::Cancel);
        }
        if (answer == "yes" && !named) {
            answers.File(written.isEmpty() ? QString() : ToQString(sandbox.dir / "新.tvx"));
        }
        QCOMPARE(app->Window()->close(), closes);

        QCOMPARE(answers.Texts().value(0), Text("変更されました。保存しますか?"));
        QCOMPARE(answers.Boxes().at(0).icon, QMessageBox::Question);
        QCOMPARE(answers.Boxes().at(0).title, QStringLiteral("Trovane"));
        QCOMPARE(answers.Boxes().at(0).buttons,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(app->Window()->isVisible(), !closes);
        QVERIFY(!stdfs::exists(sandbox.start / "default.tvx"));
        const DocumentContents a = Must(ReadDocumentFile(opened));
        if (written.isEmpty()) {
            QCOMPARE(a.table, TableOf(3, 2, "A"));
            QVERIFY(!stdfs::exists(sandbox.dir / "新.tvx"));
            QVERIFY(GridOf(*app).Document().IsModified());
        } else {
            const DocumentContents saved =
                Must(ReadDocumentFile(sandbox.dir / written.toStdString()));
            QCOMPARE(saved.table.Cell(1, 0), fontOnly ? Sjis("値A1-0") : Sjis("変更"));
            QCOMPARE(saved.font == font, fontOnly);
            QCOMPARE(DocumentProfile().OpenFile(), sandbox.dir / written.toStdString());
        }
        app->Finish();
    }

    // An unchanged table closes without a question; the window's placement and the form's
    // fields are kept for the next start.
    void UnchangedCloseAsksNothing() {
        AppSandbox sandbox;
        auto app = sandbox.StartApp();
        QVERIFY(app);
        ModalAnswerer answers;
        QVERIFY(app->Window()->close());
        QCOMPARE(answers.Seen(), 0);
        QVERIFY(!stdfs::exists(sandbox.start / "default.tvx"));
        QVERIFY(Must(ReadWholeFile(sandbox.setting / "windowpos.ini")).find("CMainFrame=") !=
                std::string::npos);
        QVERIFY(stdfs::exists(sandbox.setting / "CKestrelView.txt"));
        app->Finish();
    }

    // Yes at the close prompt with a file that cannot be written: said so, and the window stays
    // open with the table, so that nothing is lost.
    void CloseSaveFailureKeepsWindowOpen() {
        AppSandbox sandbox;
        auto app = sandbox.StartApp();
        QVERIFY(app);
        ChangeOneCell(*app);
        Must(WriteFileAtomically(sandbox.dir / "plain", "a file, not a folder"));
        const stdfs::path target = sandbox.dir / "plain" / "x.tvx";

        ModalAnswerer answers;
        answers.Box(QMessageBox::Yes);
        answers.File(ToQString(target));
        answers.Box(QMessageBox::Ok);
        QVERIFY(!app->Window()->close());

        QCOMPARE(answers.Seen(), 3);
        QVERIFY2(answers.Texts()[2].contains(ToQString(target)),
                 qUtf8Printable(answers.Texts()[2]));
        QCOMPARE(answers.Boxes().at(1).icon, QMessageBox::Warning);
        QVERIFY(app->Window()->isVisible());
        QVERIFY(GridOf(*app).Document().IsModified());
        app->Finish();
    }

    // A document that cannot be read is reported with its file and cause; the table shown and
    // the document's paths stay. From the recent-file list, such a file also leaves the list.
    void OpenFailureKeepsTable() {
        AppSandbox sandbox;
        const stdfs::path good = sandbox.dir / "good.tvx";
        WriteTable(good, TableOf(4, 3, "K"));
        const stdfs::path damaged = sandbox.dir / "damaged.tvx";
        Must(WriteFileAtomically(damaged, std::string("\x03\0\0\0\x09\0\0\0", 8)));
        auto app = sandbox.StartApp(good);
        QVERIFY(app);

        {
            ModalAnswerer answers;
            answers.Box(QMessageBox::Ok);
            QVERIFY(!app->OpenDocumentFile(damaged));
            QCOMPARE(answers.Seen(), 1);
            QVERIFY2(answers.Texts()[0].contains(ToQString(damaged)),
                     qUtf8Printable(answers.Texts()[0]));
            QVERIFY(answers.Texts()[0].contains(Text(texts::kDocumentCountTooLarge)));
        }
        QCOMPARE(GridOf(*app).Model().Table(), TableOf(4, 3, "K"));
        QVERIFY(!GridOf(*app).Document().IsModified());
        QCOMPARE(app->Document().PathName(), good);
        QCOMPARE(DocumentProfile().OpenFile(), good);

        stdfs::remove(good);
        QCOMPARE(app->Profile().RecentFiles().value(0), ToQString(good));
        {
            ModalAnswerer answers;
            answers.Box(QMessageBox::Ok);
            app->Window()->RecentFileAction(0)->trigger();
            QCOMPARE(answers.Seen(), 1);
        }
        QVERIFY(!app->Profile().RecentFiles().contains(ToQString(good)));
        QCOMPARE(GridOf(*app).Model().Table(), TableOf(4, 3, "K"));
        app->Finish();
    }

    // New, Open and a recent file ask about unsaved changes first: Cancel keeps the table, No
    // drops the changes. New gives the untitled default table in the default font.
    void NewOpenAndRecentAskAboutUnsavedChanges() {
        AppSandbox sandbox;
        const stdfs::path file = sandbox.dir / "read.tvx";
        WriteTable(file, TableOf(3, 2, "R"));
        Must(WriteDocumentFile(file, TableOf(3, 2, "R"), testing::FontNamed("游明朝"),
                               CsvPathRecord()));
        DocumentProfile().SetOpenFile(file);
        auto app = sandbox.StartApp();
        QVERIFY(app);
        QCOMPARE(app->Document().PathName(), file);
        ChangeOneCell(*app);
        const GridTable changed = GridOf(*app).Model().Table();

        const auto refused = [&](const std::function<void()>& command, int dialogs) {
            ModalAnswerer answers;
            if (dialogs == 2) {
                answers.File(ToQString(file));
            }
            answers.Box(QMessageBox::Cancel);
            command();
            QCOMPARE(answers.Seen(), dialogs);
            QCOMPARE(GridOf(*app).Model().Table(), changed);
        };
        refused([&] { app->Window()->Command(kIdFileNew)->trigger(); }, 1);
        refused([&] { app->Window()->Command(kIdFileOpen)->trigger(); }, 2);
        refused([&] { app->Window()->RecentFileAction(0)->trigger(); }, 1);

        ModalAnswerer answers;
        answers.Box(QMessageBox::No);
        app->Window()->Command(kIdFileNew)->trigger();
        QCOMPARE(answers.Seen(), 1);
        QVERIFY(app->Document().PathName().empty());
        QCOMPARE(GridOf(*app).Model().Table(), TableOf(DefaultTable()));
        QCOMPARE(GridOf(*app).Model().Font(), TableFont());
        QVERIFY(!GridOf(*app).Document().IsModified());
        QCOMPARE(Must(ReadDocumentFile(file)).table, TableOf(3, 2, "R"));
        app->Finish();
    }

    // Save As adds .tvx to a name given without it; the file tops the recent-file list, and Save
    // then writes to it without asking.
    void SaveAsAddsExtension() {
        AppSandbox sandbox;
        auto app = sandbox.StartApp();
        QVERIFY(app);
        QVERIFY(app->Window()->RecentFileAction(0)->isVisible() == false);
        const stdfs::path named = sandbox.dir / "名前";
        {
            ModalAnswerer answers;
            answers.File(ToQString(named));
            QVERIFY(app->SaveDocumentAs());
            QCOMPARE(answers.FileDialogs().at(0).nameFilters,
                     QStringList{QStringLiteral("tvx File (*.tvx)")});
        }
        const stdfs::path written = sandbox.dir / "名前.tvx";
        QCOMPARE(Must(ReadDocumentFile(written)).table, TableOf(DefaultTable()));
        QCOMPARE(app->Document().PathName(), written);
        QVERIFY(app->Window()->RecentFileAction(0)->isVisible());
        QVERIFY(app->Window()->RecentFileAction(0)->text().endsWith(ToQString(written)));

        ChangeOneCell(*app);
        {
            ModalAnswerer none;
            QVERIFY(app->SaveDocument());
            QCOMPARE(none.Seen(), 0);
        }
        QCOMPARE(Must(ReadDocumentFile(written)).table.Cell(1, 0), Sjis("変更"));

        // What was saved counts as unchanged: closing asks nothing.
        QVERIFY(!app->Window()->isWindowModified());
        ModalAnswerer close;
        QVERIFY(app->Window()->close());
        QCOMPARE(close.Seen(), 0);
        app->Finish();
    }

    // Open shows the tvx files and reads the one chosen; the recent-file list opens it again.
    void OpenCommandAndRecentFiles() {
        AppSandbox sandbox;
        const stdfs::path first = sandbox.dir / "一.tvx";
        const stdfs::path second = sandbox.dir / "二.tvx";
        WriteTable(first, TableOf(3, 2, "1"));
        WriteTable(second, TableOf(4, 4, "2"));
        auto app = sandbox.StartApp();
        QVERIFY(app);
        for (const stdfs::path& file : {first, second}) {
            ModalAnswerer answers;
            answers.File(ToQString(file));
            app->Window()->Command(kIdFileOpen)->trigger();
            QCOMPARE(answers.Seen(), 1);
            QCOMPARE(answers.FileDialogs().at(0).nameFilters,
                     QStringList{QStringLiteral("tvx File (*.tvx)")});
        }
        QCOMPARE(GridOf(*app).Model().Table(), TableOf(4, 4, "2"));
        QCOMPARE(app->Document().PathName(), second);
        QCOMPARE(app->Profile().RecentFiles(), QStringList({ToQString(second), ToQString(first)}));

        app->Window()->RecentFileAction(1)->trigger();
        QCOMPARE(GridOf(*app).Model().Table(), TableOf(3, 2, "1"));
        QVERIFY(!GridOf(*app).Document().IsModified());
        QCOMPARE(app->Document().PathName(), first);
        QCOMPARE(app->Window()->windowTitle(), Text("一.tvx[*] - Trovane"));
        QCOMPARE(app->Profile().RecentFiles(), QStringList({ToQString(first), ToQString(second)}));
        QVERIFY(app->Window()->RecentFileAction(0)->text().endsWith(ToQString(first)));
        app->Finish();
    }

    // The edit commands act on the focused text field, through the menu and the keys alike;
    // with a button focused they do nothing.
    void EditCommandsActOnFocusedField() {
        AppSandbox sandbox;
        auto app = sandbox.StartApp();
        QVERIFY(app);
        MainWindow& frame = *app->Window();
        QVERIFY(Activate(frame));
        auto* field = qobject_cast<QLineEdit*>(FindControl(&frame.Form(), 1004));
        QVERIFY(field != nullptr);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->setText(QStringLiteral("/テンプレート"));
        QApplication::clipboard()->clear();

        frame.Command(kIdEditSelectAll)->trigger();
        QCOMPARE(field->selectedText(), QStringLiteral("/テンプレート"));
        frame.Command(kIdEditCopy)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("/テンプレート"));
        frame.Command(kIdEditCut)->trigger();
        QCOMPARE(field->text(), QString());
        frame.Command(kIdEditPaste)->trigger();
        frame.Command(kIdEditPaste)->trigger();
        QCOMPARE(field->text(), QStringLiteral("/テンプレート/テンプレート"));
        QTest::keyClick(&frame, Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(field->text(), QStringLiteral("/テンプレート"));

        auto* button = qobject_cast<QPushButton*>(FindControl(&frame.Form(), 1000));
        QVERIFY(button != nullptr);
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        frame.Command(kIdEditPaste)->trigger();
        frame.Command(kIdEditCut)->trigger();
        QCOMPARE(field->text(), QStringLiteral("/テンプレート"));

        // The frame's own keys reach the application's commands.
        QVERIFY(app->SaveDocumentFile(sandbox.dir / "elsewhere.tvx"));
        QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(app->Document().PathName().empty());
        app->Finish();
    }

    // While the grid has the focus the frame's keys are the grid's: Ctrl+S saves nothing and
    // Ctrl+Z undoes in the table. Elsewhere Ctrl+S saves; in the cell editor the Edit menu acts
    // on the editor's text.
    void GridKeepsItsKeysFromTheFrame() {
        AppSandbox sandbox;
        const stdfs::path file = sandbox.dir / "given.tvx";
        WriteTable(file, TableOf(4, 3, "G"));
        auto app = sandbox.StartApp(file);
        QVERIFY(app);
        MainWindow& frame = *app->Window();
        QVERIFY(Activate(frame));
        TableView& grid = GridOf(*app);
        grid.setFocus();
        QTRY_VERIFY(grid.hasFocus());

        grid.BeginEdit();
        QVERIFY(grid.IsEditing());
        frame.Command(kIdEditCut)->trigger();
        QCOMPARE(grid.Editor()->text(), QString());
        QTest::keyClick(grid.Editor(), Qt::Key_Return);
        QVERIFY(grid.hasFocus());
        QCOMPARE(grid.Model().Table().Cell(1, 0), std::string());

        QTest::keyClick(&grid, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Must(ReadDocumentFile(file)).table, TableOf(4, 3, "G"));
        QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(grid.Model().Table().RowCount(), 3);
        QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid.Model().Table().RowCount(), 4);

        auto* button = qobject_cast<QPushButton*>(FindControl(&frame.Form(), 1000));
        QVERIFY(button != nullptr);
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Must(ReadDocumentFile(file)).table.Cell(1, 0), std::string());
        app->Finish();
    }

    // A highlighted menu item's prompt shows in the status bar, and the idle text when none is;
    // the recent-file place is greyed while the list is empty; the View menu's font command
    // reaches the grid and its status-bar item hides the status bar.
    void StatusBarAndMenus() {
        AppSandbox sandbox;
        auto app = sandbox.StartApp();
        QVERIFY(app);
        MainWindow& frame = *app->Window();
        QCOMPARE(frame.MessageText(), Text("ﾚﾃﾞｨ"));
        frame.Command(kIdFileNew)->showStatusText(frame.menuBar());
        QCOMPARE(frame.MessageText(), Text("新規にﾌｧｲﾙを作成"));
        frame.Command(kIdViewFont)->showStatusText(frame.menuBar());
        QCOMPARE(frame.MessageText(), Text("フォントを設定します。"));
        QStatusTipEvent none{QString()};
        QApplication::sendEvent(frame.menuBar(), &none);
        QCOMPARE(frame.MessageText(), Text("ﾚﾃﾞｨ"));

        QMenu* file = frame.menuBar()->actions().value(0)->menu();
        QVERIFY(file != nullptr);
        QAction* place = nullptr;
        for (QAction* action : file->actions()) {
            if (action->text() == Text("最近使ったﾌｧｲﾙ")) {
                place = action;
            }
        }
        QVERIFY(place != nullptr);
        QVERIFY(place->isVisible() && !place->isEnabled());

        // The font command opens the grid's font dialog; cancelled, it changes nothing.
        {
            ModalAnswerer answers;
            answers.Dialog<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
            frame.Command(kIdViewFont)->trigger();
            QCOMPARE(answers.Seen(), 1);
            QVERIFY(!GridOf(*app).Document().IsModified());
        }

        QVERIFY(frame.statusBar()->isVisible());
        frame.Command(kIdViewStatusBar)->trigger();
        QVERIFY(!frame.statusBar()->isVisible());
        frame.Command(kIdViewStatusBar)->trigger();
        QVERIFY(frame.statusBar()->isVisible());
        app->Finish();
    }

    // Every command of the form is on a menu with an access key, and the main ones on the tool
    // bar, which the View menu shows and hides; the File menu has no doubled separator.
    void MenusAndToolBarReachTheCommands() {
        AppSandbox sandbox;
        auto app = sandbox.StartApp();
        QVERIFY(app);
        MainWindow& frame = *app->Window();
        QStringList items;
        for (QAction* menu : frame.menuBar()->actions()) {
            QVERIFY2(menu->text().contains(QLatin1Char('&')), qUtf8Printable(menu->text()));
            bool separatorBefore = true;
            for (QAction* item : menu->menu()->actions()) {
                if (item->isSeparator()) {
                    QVERIFY2(!separatorBefore, qUtf8Printable(menu->text()));
                    separatorBefore = true;
                    continue;
                }
                separatorBefore = false;
                if (item->isVisible() && item->isEnabled()) {
                    QVERIFY2(item->text().contains(QLatin1Char('&')), qUtf8Printable(item->text()));
                    items << item->text();
                }
            }
        }
        for (const char* expected : {"CSVインポート(&I)...", "CSVエクスポート(&E)...",
                                     "印刷(&P)...\tCtrl+P", "一括置換ファイル作成(&B)...\tF5",
                                     "やり直し(&R)\tCtrl+Y", "ユーザーガイド(&G)\tF1"}) {
            QVERIFY2(items.contains(Text(expected)), expected);
        }

        auto* toolBar = frame.findChild<QToolBar*>(QStringLiteral("toolBar"));
        QVERIFY(toolBar != nullptr);
        QVERIFY(toolBar->actions().contains(frame.Command(kIdRunBatch)));
        QVERIFY(toolBar->actions().contains(frame.Command(kIdFileCsvImport)));
        QVERIFY(toolBar->isVisibleTo(&frame));
        frame.Command(kIdViewToolBar)->trigger();
        QVERIFY(!toolBar->isVisibleTo(&frame));
        frame.Command(kIdViewToolBar)->trigger();
        QVERIFY(toolBar->isVisibleTo(&frame));

        // The batch item runs the form's batch command: its confirmation comes up.
        ModalAnswerer answers;
        answers.Box(QMessageBox::No);
        frame.Command(kIdRunBatch)->trigger();
        QCOMPARE(answers.Seen(), 1);

        // F1's guide stays open beside the window, and a second F1 brings up the same one.
        frame.Command(kIdHelpGuide)->trigger();
        frame.Command(kIdHelpGuide)->trigger();
        const auto guides = frame.findChildren<UserGuideDialog*>();
        QCOMPARE(guides.size(), 1);
        QVERIFY(guides[0]->isVisible());
        guides[0]->close();
        app->Finish();
    }

    // The Edit menu names the table's step that undo and redo would take back or do again; they
    // go through the table's history, and the title marks unsaved changes until undone.
    void EditMenuUndoesAndRedoesTheTableSteps() {
        AppSandbox sandbox;
        auto app = sandbox.StartApp();
        QVERIFY(app);
        MainWindow& frame = *app->Window();
        QVERIFY(Activate(frame));
        TableView& grid = GridOf(*app);
        grid.setFocus();
        QTRY_VERIFY(grid.hasFocus());
        QMenu* edit = frame.menuBar()->actions().value(1)->menu();
        const auto shownTexts = [&] {
            emit edit->aboutToShow();
            return QStringList{frame.Command(kIdEditUndo)->text(),
                               frame.Command(kIdEditRedo)->text()};
        };
        QCOMPARE(shownTexts(),
                 QStringList({Text("元に戻す(&U)\tCtrl+Z"), Text("やり直し(&R)\tCtrl+Y")}));

        ChangeOneCell(*app);
        QVERIFY(frame.isWindowModified());
        QCOMPARE(shownTexts().value(0), Text("元に戻す: セルの編集(&U)\tCtrl+Z"));
        frame.Command(kIdEditUndo)->trigger();
        QCOMPARE(grid.Model().Table(), TableOf(DefaultTable()));
        QVERIFY(!frame.isWindowModified());
        QCOMPARE(shownTexts().value(1), Text("やり直し: セルの編集(&R)\tCtrl+Y"));
        frame.Command(kIdEditRedo)->trigger();
        QCOMPARE(grid.Model().Table().Cell(1, 0), Sjis("変更"));
        QVERIFY(frame.isWindowModified());
        app->Finish();
    }

    // Qt's own buttons speak Japanese as the program does, whatever the locale.
    void QtTextsAreJapanese() {
        QTranslator translator;
        QVERIFY2(InstallQtJapanese(translator), "qt6-translations-l10n is missing");
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const QString cancel = box.button(QMessageBox::Cancel)->text();
        const QString yes = box.button(QMessageBox::Yes)->text();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(cancel, Text("キャンセル"));
        QVERIFY2(yes.contains(Text("はい")), qUtf8Printable(yes));
    }

    // Ctrl+P prints the table through the print dialog; cancelling it prints nothing.
    void PrintThroughDialog() {
        AppSandbox sandbox;
        auto app = sandbox.StartApp();
        QVERIFY(app);
        MainWindow& frame = *app->Window();
        QVERIFY(Activate(frame));
        const stdfs::path cancelled = sandbox.dir / "cancelled.pdf";
        const stdfs::path printed = sandbox.dir / "printed.pdf";
        const auto answer = [](const stdfs::path& file, QDialog::DialogCode code) {
            return [file, code](QPrintDialog& dialog) {
                dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog.printer()->setOutputFileName(ToQString(file));
                // done() rather than accept(): the dialog's own page would choose the printer.
                dialog.done(code);
            };
        };
        ModalAnswerer answers;
        answers.Dialog<QPrintDialog>(answer(cancelled, QDialog::Rejected));
        answers.Dialog<QPrintDialog>(answer(printed, QDialog::Accepted));
        QTest::keyClick(&frame, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(answers.Seen(), 1);
        // The offscreen platform does not give the window back its activation by itself.
        QVERIFY(Activate(frame));
        QTest::keyClick(&frame, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(answers.Seen(), 2);
        QVERIFY(!stdfs::exists(cancelled));
        QVERIFY(stdfs::file_size(printed) > 0);
        QCOMPARE(frame.MessageText(), Text("ﾚﾃﾞｨ"));
        app->Finish();
    }

    // The about box: the title, the version line and the legal notice; it opens again where it
    // was moved to.
    void AboutBox() {
        AppSandbox sandbox;
        QPoint moved;
        {
            AboutDialog dialog(sandbox.setting);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Trovane"));
            QCOMPARE(dialog.VersionText(), QStringLiteral("Trovane Version 1, 0, 0, 1"));
            QCOMPARE(dialog.CopyrightText(),
                     QString::fromUtf8(GetVersionString(VersionKey::kLegalCopyright).data()));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.move(dialog.pos() + QPoint(37, 23));
            moved = dialog.pos();
            dialog.accept();
        }
        AboutDialog again(sandbox.setting);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.pos(), moved);
    }
};

}  // namespace trovane

int main(int argc, char** argv) {
    // Nothing of the test may reach the user's own profile or folders, not even Qt's dialogs.
    const trovane::testing::PrivateHome home;
    QApplication application(argc, argv);
    trovane::AppUiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "app_ui_test.moc"
