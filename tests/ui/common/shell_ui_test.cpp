// The settings layer's widgets: window placements and control states in their files byte for
// byte, and the folder picker.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "core/files/file_io.h"
#include "support/modal_answerer.h"
#include "support/private_home.h"
#include "support/results.h"
#include "ui/common/control_identity.h"
#include "ui/common/control_states_widget.h"
#include "ui/common/folder_picker.h"
#include "ui/common/window_placement_widget.h"

namespace trovane {

namespace {

using testing::ModalAnswerer;
using testing::Must;

constexpr char kExampleFile[] =
    "[WindowPlacement]\r\nCMainFrame="
    "2C0000000000000001000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0A000000140000002A0300006C020000D6"
    "\r\n";

std::filesystem::path PathOf(const QTemporaryDir& dir) {
    return dir.path().toStdString();
}

// One line of a state file as the tests expect it: the control's id, its class name and its text,
// separated by the byte 0x1B and ended by CR LF.
std::string Line(int id, const char* className, const std::string& text) {
    return std::to_string(id).append("\x1B").append(className).append("\x1B").append(text).append(
        "\r\n");
}

// Writes a placement file through the real writer, so that a test can start from any rectangle
// without showing a window. The right and bottom edges are left + width and top + height, because
// QRect::right() and bottom() give one less: a 300 x 200 window at (30, 40) is stored as 30, 40,
// 330, 240.
void StorePlacement(const std::filesystem::path& folder, const char* key, QRect rect,
                    std::uint32_t showCmd = kShowNormal) {
    WindowPlacement placement;
    placement.showCmd = showCmd;
    placement.normalPosition = {rect.left(), rect.top(), rect.left() + rect.width(),
                                rect.top() + rect.height()};
    Must(WriteWindowPlacement(folder, key, placement));
}

// The main form's controls as the state file knows them, in the form's order.
struct Form {
    // Must stay the first member: the initialisers below pass its address as the parent. As the
    // parent it also deletes the controls, so the raw pointers need no delete and are valid as
    // long as the form is.
    QWidget window;
    QPushButton* selectTemplate = new QPushButton("選択", &window);
    QPushButton* openTemplate = new QPushButton("開く", &window);
    QLineEdit* templateField = new QLineEdit(&window);
    QLineEdit* outputField = new QLineEdit(&window);
    QTableView* grid = new QTableView(&window);
    QLabel* label = new QLabel("templateの保存先", &window);
    QLineEdit* spare1 = new QLineEdit(&window);
    // Nested in a container: children of children are controls too.
    QWidget* box = new QWidget(&window);
    QCheckBox* check = new QCheckBox("check", box);
    QComboBox* combo = new QComboBox(box);
    QLineEdit* hidden = new QLineEdit(box);
    // A dialog of the form is a window of its own: its controls are not the form's.
    QDialog* dialog = new QDialog(&window);
    QLineEdit* dialogField = new QLineEdit("not the form's", dialog);

    Form() {
        SetControlIdentity(selectTemplate, 1009);
        SetControlIdentity(openTemplate, 1012);
        SetControlIdentity(templateField, 1004);
        SetControlIdentity(outputField, 1006);
        SetControlIdentity(grid, 1008, "SysListView32");
        // The label has an identity of its own, yet the expected state file holds no line for it.
        SetControlIdentity(label, kLabelControlId);
        SetControlIdentity(spare1, 1005);
        SetControlIdentity(check, 2000);
        SetControlIdentity(combo, 2001);
        SetControlIdentity(hidden, 1010);
        // The same id as templateField on purpose: if the dialog's controls were taken for the
        // form's, this text would show up as a second line for 1004.
        SetControlIdentity(dialogField, 1004);
        grid->setWindowTitle("List1");
        // Hidden controls are part of the state too: 1005 and 1010 are both expected in the saved
        // file.
        spare1->hide();
        hidden->hide();
        combo->addItems({"a", "b", "c"});
    }
};

}  // namespace

// QTest::qExec runs the private slots as tests, in the order they are declared here. Tests that
// use settings files make a temporary folder of their own, so none depends on what another has
// stored. As the class is declared in a .cpp file, its moc output has to be included at the end of
// this file.
class ShellUiTest : public QObject {
    Q_OBJECT

  private slots:
    void placementIsStoredByteForByte();
    void maximisedWindowComesBackNormal();
    void positionOnlyForTheSameSize();
    void placementOffEveryScreenComesBack();
    void placementIsFittedIntoTheScreen();
    void damagedPlacementChangesNothing();
    void stateFileHasALinePerControl();
    void stateLineSetsFieldAndVariable();
    void twoLineTextSurvives();
    void withoutStateFileFieldsShowVariables();
    void unregisteredKeyChangesNothing();
    void folderPickerSetsFieldAndVariable();
    void folderPickerCancelChangesNothing();
    void folderPickerRefusesAPathTooLongForTheField();
};

void ShellUiTest::placementIsStoredByteForByte() {
    QTemporaryDir settings;
    QWidget frame;
    // This geometry and the bytes in kExampleFile belong together: changing one means changing the
    // other.
    frame.setGeometry(10, 20, 800, 600);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(SaveWindowPlacement(&frame, PathOf(settings), "CMainFrame"));
    QCOMPARE(Must(ReadWholeFile(PathOf(settings) / "windowpos.ini")), std::string(kExampleFile));

    QWidget next;
    // Starts with another position and size, so that the checks below cannot pass on a restore
    // that did nothing.
    next.setGeometry(100, 100, 300, 200);
    QVERIFY(RestoreWindowPlacement(&next, PathOf(settings), "CMainFrame"));
    // The offscreen screen is small: the window comes back whole, moved onto it where it must.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(next.geometry().size(), QSize(800, 600).boundedTo(screen.size()));
    QVERIFY(screen.contains(next.geometry()));
    // The placement was saved from a visible window, but restoring it must not show the window:
    // that is left to the caller.
    QVERIFY(!next.isVisible());
}

void ShellUiTest::maximisedWindowComesBackNormal() {
    QTemporaryDir settings;
    QWidget frame;
    frame.setGeometry(30, 40, 300, 200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.showMaximized();
    // The window system may maximise with a delay. Saving before the state has arrived would store
    // a normal window.
    QTRY_VERIFY(frame.isMaximized());
    QVERIFY(SaveWindowPlacement(&frame, PathOf(settings), "CMainFrame"));
    const std::optional<WindowPlacement> stored =
        ReadWindowPlacement(PathOf(settings), "CMainFrame");
    QVERIFY(stored.has_value());
    QCOMPARE(stored->showCmd, kShowMaximized);
    // The rectangle stored is the one from before maximising, not the screen-filling one: 30 + 300
    // = 330 and 40 + 200 = 240.
    QCOMPARE(stored->normalPosition, (PlacementRect{30, 40, 330, 240}));
    QCOMPARE(stored->minPosition, (PlacementPoint{-1, -1}));
    QCOMPARE(stored->maxPosition, (PlacementPoint{-1, -1}));

    QWidget next;
    // Maximised before the restore, so that the test shows the restore leaving that state,
    // although the stored show command says maximised.
    next.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QTRY_VERIFY(next.isMaximized());
    QVERIFY(RestoreWindowPlacement(&next, PathOf(settings), "CMainFrame"));
    QTRY_VERIFY(!next.isMaximized());
    QTRY_COMPARE(next.geometry(), QRect(30, 40, 300, 200));
}

void ShellUiTest::positionOnlyForTheSameSize() {
    // The dialog below is fixed at 200 x 100. Each refused case differs from that by a single
    // pixel in one direction, so a comparison with any tolerance, or of one dimension alone, would
    // fail here.
    const struct {
        const char* what;
        QRect stored;
        bool moved;
    } cases[] = {
        {"same size", QRect(50, 60, 200, 100), true}, {"wider", QRect(50, 60, 201, 100), false},
        {"narrower", QRect(50, 60, 199, 100), false}, {"taller", QRect(50, 60, 200, 101), false},
        {"shorter", QRect(50, 60, 200, 99), false},
    };
    for (const auto& c : cases) {
        QTemporaryDir settings;
        // Stored as minimised, to show that only the position is taken over: the dialog must not
        // come back minimised.
        StorePlacement(PathOf(settings), "CAboutDlg", c.stored, kShowMinimized);
        QDialog about;
        about.setFixedSize(200, 100);
        about.move(5, 5);
        // Read back after the move rather than written out as numbers, so that a refused restore
        // is compared with what the window really had.
        const QRect before = about.geometry();
        QCOMPARE(RestoreWindowPosition(&about, PathOf(settings), "CAboutDlg"), c.moved);
        QCOMPARE(about.geometry(), c.moved ? c.stored : before);
        QVERIFY2(!about.isMinimized(), c.what);
    }
}

void ShellUiTest::placementOffEveryScreenComesBack() {
    QTemporaryDir settings;
    StorePlacement(PathOf(settings), "CMainFrame", QRect(20000, 20000, 300, 200));
    QWidget frame;
    QVERIFY(RestoreWindowPlacement(&frame, PathOf(settings), "CMainFrame"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A window that lies wholly outside goes to the top left corner of the available area and
    // keeps its size. The expected size holds as long as that area is at least 300 x 200.
    QCOMPARE(frame.geometry(), QRect(screen.topLeft(), QSize(300, 200)));
}

// A window stored larger than the screen, or hanging over its edge (a placement taken at another
// scale factor or on a larger screen), comes back wholly inside the available area.
void ShellUiTest::placementIsFittedIntoTheScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // In order: twice the screen's size, so it must shrink; over the right and bottom edges; and
    // over the left edge by 150 pixels. In the second case the window starts 100 pixels before the
    // last column, which QRect::right() names, and so reaches 199 pixels past it.
    const QRect cases[] = {
        QRect(screen.topLeft(), screen.size() * 2),
        QRect(screen.right() - 100, screen.bottom() - 50, 300, 200),
        QRect(screen.left() - 150, screen.top() + 10, 300, 200),
    };
    for (const QRect& stored : cases) {
        QTemporaryDir settings;
        StorePlacement(PathOf(settings), "CMainFrame", stored);
        QWidget frame;
        QVERIFY(RestoreWindowPlacement(&frame, PathOf(settings), "CMainFrame"));
        QVERIFY2(screen.contains(frame.geometry()), qPrintable(QString::number(stored.x())));
        // boundedTo takes the smaller width and the smaller height separately, so a window that
        // already fits must keep its size and only move.
        QCOMPARE(frame.geometry().size(), stored.size().boundedTo(screen.size()));
    }
}

void ShellUiTest::damagedPlacementChangesNothing() {
    QTemporaryDir settings;
    std::string damaged = kExampleFile;
    // Searching with the line end finds the last two digits of the record, and only these are
    // replaced. The record keeps its length and is still made of hex digits, so neither a length
    // check nor a digit check would be enough to refuse it.
    damaged.replace(damaged.find("D6\r\n"), 2, "D7");
    Must(WriteFileAtomically(PathOf(settings) / "windowpos.ini", damaged));
    QWidget frame;
    frame.setGeometry(70, 80, 300, 200);
    QVERIFY(!RestoreWindowPlacement(&frame, PathOf(settings), "CMainFrame"));
    // A key with no entry in the file is refused in the same way as a damaged record.
    QVERIFY(!RestoreWindowPlacement(&frame, PathOf(settings), "CColumnEdit"));
    QVERIFY(!RestoreWindowPosition(&frame, PathOf(settings), "CMainFrame"));
    QCOMPARE(frame.geometry(), QRect(70, 80, 300, 200));

    // A settings folder that cannot hold the file: nothing is written, and the result says so.
    Must(WriteFileAtomically(PathOf(settings) / "plain", ""));
    // "plain" is an ordinary file, so no file can be created beneath it.
    QVERIFY(!SaveWindowPlacement(&frame, PathOf(settings) / "plain", "CMainFrame"));
    QVERIFY(!SaveWindowPlacement(nullptr, PathOf(settings), "CMainFrame"));
}

void ShellUiTest::stateFileHasALinePerControl() {
    QTemporaryDir settings;
    // The registry keeps referring to these strings after registration: saving and restoring
    // controls change them. They must therefore outlive its use, which is why they are declared
    // first.
    ViewFolders folders{"/start/template", "", "/start/out", ""};
    ControlStateRegistry registry(PathOf(settings));
    registry.RegisterViewControls(folders);
    Form form;
    form.templateField->setText("/home/user/テンプレート");
    form.outputField->setText("/home/user/作成先");
    form.spare1->setText("spare");
    // The third check state, stored as 2, shows that the file holds more than on and off.
    form.check->setCheckState(Qt::PartiallyChecked);
    form.combo->setCurrentIndex(2);
    SaveControlStates(&form.window, registry, kViewStateKey);
    // The lines follow the order in which the form creates its controls, with those inside the box
    // last. A button writes its check state, a combo box its current index, the grid its window
    // title and an edit its text. An edit without text still gets a line.
    QCOMPARE(Must(ReadWholeFile(PathOf(settings) / "CKestrelView.txt")),
             Line(1009, "Button", "0") + Line(1012, "Button", "0") +
                 Line(1004, "Edit", "/home/user/テンプレート") +
                 Line(1006, "Edit", "/home/user/作成先") + Line(1008, "SysListView32", "List1") +
                 Line(1005, "Edit", "spare") + Line(2000, "Button", "2") +
                 Line(2001, "ComboBox", "2") + Line(1010, "Edit", ""));
    // The variables took the texts the fields last showed.
    QCOMPARE(folders.templateFolder, std::string("/home/user/テンプレート"));
    QCOMPARE(folders.outputFolder, std::string("/home/user/作成先"));
    QCOMPARE(folders.spare1, std::string("spare"));

    // A fresh form, so that what it shows can come only from the file and the variables.
    Form next;
    RestoreControlStates(&next.window, registry, kViewStateKey);
    QCOMPARE(next.templateField->text(), QString("/home/user/テンプレート"));
    QCOMPARE(next.check->checkState(), Qt::PartiallyChecked);
    QCOMPARE(next.combo->currentIndex(), 2);
    QCOMPARE(next.grid->windowTitle(), QString("List1"));
}

void ShellUiTest::stateLineSetsFieldAndVariable() {
    QTemporaryDir settings;
    // The lines are in a different order from the form's controls, and several controls have none,
    // so restoring has to match by id and not by position. The text for 1010 is 300 characters
    // long, more than the 260 that a bound field accepts.
    Must(WriteFileAtomically(PathOf(settings) / "CKestrelView.txt",
                             Line(1004, "Edit", "/data/テンプレート") + Line(1012, "Button", "1") +
                                 Line(2000, "Button", "1") +
                                 Line(1010, "Edit", std::string(300, 'x'))));
    ViewFolders folders{"/start/template", "", "/start/out", ""};
    ControlStateRegistry registry(PathOf(settings));
    registry.RegisterViewControls(folders);
    // Registering already reads the state file: the variable has the saved folder before any form
    // exists, in place of its start value.
    QCOMPARE(folders.templateFolder, std::string("/data/テンプレート"));

    Form form;
    RestoreControlStates(&form.window, registry, kViewStateKey);
    QCOMPARE(form.templateField->text(), QString("/data/テンプレート"));
    // The limit comes from the binding and is set on the field by the restore; the form itself
    // sets none.
    QCOMPARE(form.templateField->maxLength(), 260);
    QCOMPARE(form.outputField->text(), QString());  // no line for it, and the file wins
    QCOMPARE(form.check->checkState(), Qt::Checked);
    // Its line says 1, but a plain push button is not checkable, so Qt leaves it unchecked.
    QVERIFY(!form.openTemplate->isChecked());
    // An unbound edit takes its text whole and keeps Qt's limit.
    QCOMPARE(form.hidden->text().size(), 300);
    // The bindings come from RegisterViewControls, not from the form or from the lines in the
    // file; 1010 is not among them.
    QCOMPARE(registry.Bindings(kViewStateKey)->size(), std::size_t{4});
}

void ShellUiTest::twoLineTextSurvives() {
    QTemporaryDir settings;
    ViewFolders folders;
    ControlStateRegistry registry(PathOf(settings));
    registry.RegisterViewControls(folders);
    Form form;
    form.spare1->setText("first\r\nsecond");
    // Makes sure that the line edit itself keeps both characters; otherwise the checks below would
    // say nothing about the file.
    QCOMPARE(form.spare1->text(), QString("first\r\nsecond"));
    SaveControlStates(&form.window, registry, kViewStateKey);
    const std::string file = Must(ReadWholeFile(PathOf(settings) / "CKestrelView.txt"));
    // CR is written as byte 1 and LF as byte 2, because a real line break would end the control's
    // line early. In the literal, a hex escape runs on through any hex digit, so a second word
    // starting with a to f would need a split string.
    QVERIFY(file.find(Line(1005, "Edit", "first\x01\x02second")) != std::string::npos);

    Form next;
    RestoreControlStates(&next.window, registry, kViewStateKey);
    QCOMPARE(next.spare1->text(), QString("first\r\nsecond"));
    QCOMPARE(folders.spare1, std::string("first\r\nsecond"));
}

void ShellUiTest::withoutStateFileFieldsShowVariables() {
    QTemporaryDir settings;
    ViewFolders folders{"/start/template", "", "/start/置換ファイルの作成先", ""};
    ControlStateRegistry registry(PathOf(settings));
    registry.RegisterViewControls(folders);
    Form form;
    // Without a state file the variable wins over what the field shows: this text must give way to
    // the empty string in the variable.
    form.spare1->setText("was there");
    RestoreControlStates(&form.window, registry, kViewStateKey);
    QCOMPARE(form.templateField->text(), QString("/start/template"));
    QCOMPARE(form.templateField->maxLength(), 260);
    QCOMPARE(form.outputField->text(), QString("/start/置換ファイルの作成先"));
    QCOMPARE(form.spare1->text(), QString());
    // Restoring only reads; it must not leave a state file behind.
    QVERIFY(!std::filesystem::exists(PathOf(settings) / "CKestrelView.txt"));
}

void ShellUiTest::unregisteredKeyChangesNothing() {
    QTemporaryDir settings;
    // The file is there and has a valid line for 1004, so only the missing registration can keep
    // the field as it is. Saving must leave the file alone for the same reason, although the field
    // shows another text.
    Must(WriteFileAtomically(PathOf(settings) / "CKestrelView.txt", Line(1004, "Edit", "/saved")));
    ControlStateRegistry registry(PathOf(settings));
    Form form;
    form.templateField->setText("/shown");
    RestoreControlStates(&form.window, registry, kViewStateKey);
    QCOMPARE(form.templateField->text(), QString("/shown"));
    SaveControlStates(&form.window, registry, kViewStateKey);
    QCOMPARE(Must(ReadWholeFile(PathOf(settings) / "CKestrelView.txt")),
             Line(1004, "Edit", "/saved"));
}

void ShellUiTest::folderPickerSetsFieldAndVariable() {
    QTemporaryDir folders;
    const QString start = folders.filePath("start");
    const QString chosen = folders.filePath("選んだフォルダ");
    // Both folders must exist, as the dialog can only open in and return a real one.
    QVERIFY(QDir().mkpath(start) && QDir().mkpath(chosen));
    QWidget window;
    auto* field = new QLineEdit(start, &window);
    window.show();
    std::string variable = "/old";
    bool result = false;
    QString startedAt;
    QString title;
    ModalAnswerer answerer;
    // The answer must be set up before BrowseForFolder is called: that call does not return until
    // its modal dialog has been closed.
    answerer.Dialog<QFileDialog>([&](QFileDialog& dialog) {
        startedAt = dialog.directory().absolutePath();
        title = dialog.windowTitle();
        dialog.setDirectory(chosen);
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base class still runs the file dialog's own version.
        static_cast<QDialog&>(dialog).accept();
    });
    result = BrowseForFolder(field, &variable);
    QVERIFY(result);
    // The dialog opens at the folder in the field, not at the one in the variable, which is still
    // "/old" here.
    QCOMPARE(startedAt, start);
    QCOMPARE(title, QString("フォルダを選択してください"));
    QCOMPARE(field->text(), chosen);
    QCOMPARE(variable, chosen.toStdString());
}

void ShellUiTest::folderPickerCancelChangesNothing() {
    QWidget window;
    auto* field = new QLineEdit("/no/such/folder", &window);
    window.show();
    std::string variable = "/old";
    bool result = true;
    ModalAnswerer answerer;
    // An empty path stands for cancelling the dialog.
    answerer.File(QString());
    result = BrowseForFolder(field, &variable);
    QVERIFY(!result);
    // The field keeps its text even though that folder does not exist; cancelling does not correct
    // it.
    QCOMPARE(field->text(), QString("/no/such/folder"));
    QCOMPARE(variable, std::string("/old"));
}

void ShellUiTest::folderPickerRefusesAPathTooLongForTheField() {
    QTemporaryDir folders;
    QString deep = folders.path();
    // Each step adds 41 characters, so the path ends between 261 and 301 long: from 30 characters,
    // five steps give 235 and the sixth 276. It is built from short names because file systems
    // limit the length of a single name too.
    while (deep.size() <= 260) {
        deep += "/" + QString(40, QChar(u'd'));
    }
    QVERIFY(QDir().mkpath(deep));
    QWidget window;
    auto* field = new QLineEdit(folders.path(), &window);
    // QLineEdit cuts a longer text to this length without an error, and the cut path would name a
    // different folder. That is why the picker has to refuse it.
    field->setMaxLength(260);
    window.show();
    std::string variable = "/old";
    bool result = true;
    QString message;
    ModalAnswerer answerer;
    answerer.Dialog<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(deep);
        static_cast<QDialog&>(dialog).accept();
    });
    // The second dialog to answer: the refusal is reported in a message box after the folder has
    // been accepted.
    answerer.Dialog<QMessageBox>([&](QMessageBox& box) {
        message = box.text();
        box.accept();
    });
    result = BrowseForFolder(field, &variable);
    QVERIFY(!result);
    QCOMPARE(message, QString("選択したフォルダのパスが長すぎるため、設定できません。"));
    QCOMPARE(field->text(), folders.path());
    QCOMPARE(variable, std::string("/old"));
}

}  // namespace trovane

// The order matters: the home and the environment have to be set before QApplication is created,
// as Qt picks its platform theme at that point. The test object comes after the application and is
// destroyed before it, since widgets need a living QApplication. The value from qExec becomes the
// exit code, which is not zero when a test fails.
int main(int argc, char** argv) {
    const trovane::testing::PrivateHome home;
    // The widget file dialog, whatever desktop the tests run on.
    ::unsetenv("QT_QPA_PLATFORMTHEME");
    QApplication app(argc, argv);
    trovane::ShellUiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shell_ui_test.moc"
