/*
 * Builds the main window around the form and its grid, and turns menu, tool bar and key actions
 * into calls on them. AddCommand enters actions under an identifier in m_commands, from which the
 * tool bar takes them through Command. New, Open, Save, About and the text-editing commands get no
 * handler here; Command hands out their actions for connecting, and the choice of a recent file
 * leaves as the RecentFileChosen signal. Messages from the form, refusals from the grid and menu
 * prompts end up in one message pane. closeEvent asks m_closeGuard before it saves the control
 * states and the window placement.
 */
#include "ui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "core/document/table_document.h"
#include "core/error/error.h"
#include "ui/common/dialog_units.h"
#include "ui/common/message_box.h"
#include "ui/common/window_placement_widget.h"
#include "ui/document/qt_path.h"
#include "ui/form/main_form.h"
#include "ui/shell/edit_commands.h"
#include "ui/shell/single_instance.h"
#include "ui/shell/user_guide_dialog.h"
#include "ui/table/table_view.h"
#include "ui_texts.h"
#include "view_texts.h"

namespace trovane {

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The prompt of a string-table entry: the part before "\n" (the part after it is the short name
// a tool tip would show).
QString PromptOf(const char* entry) {
    return Text(entry).section(QLatin1Char('\n'), 0, 0);
}

QString ShortNameOf(const char* entry) {
    // "Print the table\nPrint" gives "Print"; an entry without a line break gives an empty string.
    return Text(entry).section(QLatin1Char('\n'), 1);
}

}  // namespace

MainWindow::MainWindow(TableDocument& doc, ControlStateRegistry& states, ViewFolders& folders,
                       OfficeEngines engines, std::filesystem::path settingFolder, QWidget* parent)
    : QMainWindow(parent), m_document(doc), m_settingFolder(std::move(settingFolder)) {
    // The form comes first, because the menus connect to it and to its grid. The menus come before
    // the tool bar, which needs their actions and m_viewToolBar. CreateStatusBar makes the pane
    // that SetMessageText writes to, so it runs before the signals are connected.
    m_form = new MainForm(states, folders, doc, engines, this);
    setCentralWidget(m_form);
    CreateMenus();
    CreateToolBar();
    CreateAccelerators();
    CreateStatusBar();
    connect(m_form, &MainForm::StatusText, this, &MainWindow::SetMessageText);
    // What the grid refused to take, and why.
    connect(&m_form->Grid(), &TableView::Refused, this, &MainWindow::SetMessageText);
    // Keeps the window's modified state in step with the changes the document reports. The
    // callback captures this, so the destructor has to stop it.
    m_watching =
        m_document.Watch([this](const GridChange&) { setWindowModified(m_document.IsModified()); });
    ShowDocumentName();
    // The first start shows the whole form; later ones come back where the window was.
    // The form's size on Windows, 349 x 202 dialog units.
    const QSize form =
        DialogUnits(m_form->font()).Size(349, 202).expandedTo(m_form->minimumSizeHint());
    // The larger value counts in each direction: if the dialog units give 600 x 350 and the
    // minimum is 640 x 330, the form gets 640 x 350. The bars are added to the height, and the
    // total is fitted to the screen. A stored placement is restored after this, so that it can
    // replace the default.
    resize(FittedOnScreen(QRect(QPoint(0, 0),
                                QSize(form.width(), form.height() + menuBar()->sizeHint().height() +
                                                        m_toolBar->sizeHint().height() +
                                                        statusBar()->sizeHint().height())))
               .size());
    RestoreWindowPlacement(this, m_settingFolder, kWindowKey);
}

MainWindow::~MainWindow() {
    // The document is only referenced here and may outlive the window; a callback left behind
    // would call into a destroyed object.
    m_document.StopWatching(m_watching);
}

void MainWindow::ShowDocumentName() {
    const std::filesystem::path& path = m_document.PathName();
    const QString name = path.empty() ? Text(ui_texts::kUntitledTitle) : ToQString(path.filename());
    setWindowFilePath(path.empty() ? QString() : ToQString(path));
    // Both values go into one arg call, which does not search inserted text again: a file named
    // "a%2.tbl" keeps its "%2". With two chained calls the application title would replace it.
    setWindowTitle(Text(ui_texts::kTitleFormat).arg(name, Text(ui_texts::kAppTitle)));
    setWindowModified(m_document.IsModified());
}

QAction* MainWindow::Command(int id) const {
    // An identifier that was not added gives null. The code here uses the result unchecked, so the
    // action has to be entered before it is asked for.
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second;
}

// The window owns the action in both cases. Without a menu it is added to the window itself,
// because a shortcut works only for an action that belongs to a widget. Adding an identifier twice
// makes Command return the later action.
QAction* MainWindow::AddCommand(QMenu* menu, int id, const char* text, const char* prompt) {
    auto* action = new QAction(Text(text), this);
    action->setStatusTip(PromptOf(prompt));
    action->setToolTip(ShortNameOf(prompt));
    if (menu != nullptr) {
        menu->addAction(action);
    } else {
        addAction(action);
    }
    m_commands[id] = action;
    return action;
}

void MainWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu(Text(ui_texts::kMenuFile));
    AddCommand(file, kIdFileNew, ui_texts::kItemFileNew, ui_texts::kPromptFileNew)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    AddCommand(file, kIdFileOpen, ui_texts::kItemFileOpen, ui_texts::kPromptFileOpen)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    AddCommand(file, kIdFileSave, ui_texts::kItemFileSave, ui_texts::kPromptFileSave)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    AddCommand(file, kIdFileSaveAs, ui_texts::kItemFileSaveAs, ui_texts::kPromptFileSaveAs);
    file->addSeparator();
    AddCommand(file, kIdFileCsvImport, ui_texts::kItemFileCsvImport,
               ui_texts::kPromptFileCsvImport);
    AddCommand(file, kIdFileCsvExport, ui_texts::kItemFileCsvExport,
               ui_texts::kPromptFileCsvExport);
    connect(Command(kIdFileCsvImport), &QAction::triggered, m_form, &MainForm::OnCsvImport);
    connect(Command(kIdFileCsvExport), &QAction::triggered, m_form, &MainForm::OnCsvExport);
    file->addSeparator();
    AddCommand(file, kIdFilePrint, ui_texts::kItemFilePrint, ui_texts::kPromptFilePrint)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(Command(kIdFilePrint), &QAction::triggered, this, &MainWindow::OnFilePrint);
    file->addSeparator();
    // Shown greyed in place of the list while there are no recent files; SetRecentFiles switches
    // between the two.
    m_recentPlace = new QAction(Text(ui_texts::kItemRecentFiles), this);
    m_recentPlace->setStatusTip(PromptOf(ui_texts::kPromptRecentFile));
    m_recentPlace->setEnabled(false);
    file->addAction(m_recentPlace);
    // The entries are made once, hidden, and later only renamed and shown, so each keeps its index
    // and connection. Their identifiers run on from kIdFileMruFile1: the third entry, with i = 2,
    // gets kIdFileMruFile1 + 2, so no other command may use those values.
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        auto* action = new QAction(this);
        action->setStatusTip(PromptOf(ui_texts::kPromptRecentFile));
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] { emit RecentFileChosen(i); });
        file->addAction(action);
        m_recentFiles[i] = action;
        m_commands[kIdFileMruFile1 + i] = action;
    }
    file->addSeparator();
    AddCommand(file, kIdAppExit, ui_texts::kItemAppExit, ui_texts::kPromptAppExit);
    // Exit goes through the window's normal close, so closeEvent can still refuse it.
    connect(Command(kIdAppExit), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(Text(ui_texts::kMenuEdit));
    // Qt shows the first of several shortcuts in the menu, so Ctrl+Z is displayed while
    // Alt+Backspace works unseen.
    AddCommand(edit, kIdEditUndo, ui_texts::kItemEditUndo, ui_texts::kPromptEditUndo)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    AddCommand(edit, kIdEditRedo, ui_texts::kItemEditRedo, ui_texts::kPromptEditRedo)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The texts are worked out whenever the menu opens, since they depend on the focus and the
    // document's steps at that moment.
    connect(edit, &QMenu::aboutToShow, this, &MainWindow::NameUndoSteps);
    edit->addSeparator();
    AddCommand(edit, kIdEditCut, ui_texts::kItemEditCut, ui_texts::kPromptEditCut)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    AddCommand(edit, kIdEditCopy, ui_texts::kItemEditCopy, ui_texts::kPromptEditCopy)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    AddCommand(edit, kIdEditPaste, ui_texts::kItemEditPaste, ui_texts::kPromptEditPaste)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    edit->addSeparator();
    AddCommand(edit, kIdEditFind, ui_texts::kItemEditFind, ui_texts::kPromptEditFind)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(Command(kIdEditFind), &QAction::triggered, this, [this] { m_form->Grid().Find(); });
    edit->addSeparator();
    // AddGridCommands stores the identifier as the action's data; entering it here makes these
    // actions available through Command too.
    for (QAction* action : AddGridCommands(*edit, m_form->Grid())) {
        m_commands[action->data().toInt()] = action;
    }

    QMenu* view = menuBar()->addMenu(Text(ui_texts::kMenuView));
    m_viewToolBar =
        AddCommand(view, kIdViewToolBar, ui_texts::kItemViewToolBar, ui_texts::kPromptViewToolBar);
    m_viewToolBar->setCheckable(true);
    // Only the check mark is set here. The toggled signal is connected in CreateToolBar, as
    // m_toolBar does not exist yet.
    m_viewToolBar->setChecked(true);
    QAction* statusBarItem = AddCommand(view, kIdViewStatusBar, ui_texts::kItemViewStatusBar,
                                        ui_texts::kPromptViewStatusBar);
    statusBarItem->setCheckable(true);
    statusBarItem->setChecked(true);
    connect(statusBarItem, &QAction::toggled, this,
            [this](bool shown) { statusBar()->setVisible(shown); });
    AddCommand(view, kIdViewFont, ui_texts::kItemViewFont, ui_texts::kPromptViewFont);
    connect(Command(kIdViewFont), &QAction::triggered, this, &MainWindow::OnViewFont);

    QMenu* run = menuBar()->addMenu(Text(ui_texts::kMenuRun));
    AddCommand(run, kIdRunBatch, ui_texts::kItemRunBatch, ui_texts::kPromptRunBatch)
        ->setShortcut(QKeySequence(Qt::Key_F5));
    connect(Command(kIdRunBatch), &QAction::triggered, m_form, &MainForm::OnBatchCreate);
    // Reached from this menu and the form's button alone, the preview takes no command
    // identifier.
    auto* preview = new QAction(Text(view_texts::kItemRunPreview), this);
    preview->setObjectName(QStringLiteral("actionPreview"));
    preview->setStatusTip(Text(view_texts::kPromptRunPreview));
    run->addAction(preview);
    connect(preview, &QAction::triggered, m_form, &MainForm::OnPreview);

    QMenu* help = menuBar()->addMenu(Text(ui_texts::kMenuHelp));
    AddCommand(help, kIdHelpGuide, ui_texts::kItemHelpGuide, ui_texts::kPromptHelpGuide)
        ->setShortcut(QKeySequence(Qt::Key_F1));
    connect(Command(kIdHelpGuide), &QAction::triggered, this, &MainWindow::ShowUserGuide);
    help->addSeparator();
    AddCommand(help, kIdAppAbout, ui_texts::kItemAppAbout, ui_texts::kPromptAppAbout);
}

void MainWindow::CreateToolBar() {
    m_toolBar = addToolBar(Text(ui_texts::kToolBarTitle));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto add = [this](int id, QStyle::StandardPixmap pixmap) {
        QAction* action = Command(id);
        action->setIcon(style()->standardIcon(pixmap));
        // A tool button shows the short name, never the menu text with its key.
        action->setIconText(action->toolTip());
        m_toolBar->addAction(action);
    };
    add(kIdFileNew, QStyle::SP_FileIcon);
    add(kIdFileOpen, QStyle::SP_DialogOpenButton);
    add(kIdFileSave, QStyle::SP_DialogSaveButton);
    m_toolBar->addSeparator();
    add(kIdRunBatch, QStyle::SP_MediaPlay);
    // The main command of the program is the one button with its name beside the icon.
    if (auto* batch =
            qobject_cast<QToolButton*>(m_toolBar->widgetForAction(Command(kIdRunBatch)))) {
        batch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    m_toolBar->addSeparator();
    add(kIdFileCsvImport, QStyle::SP_ArrowDown);
    add(kIdFileCsvExport, QStyle::SP_ArrowUp);
    m_toolBar->addSeparator();
    add(kIdFilePrint, QStyle::SP_FileDialogDetailedView);
    connect(m_viewToolBar, &QAction::toggled, m_toolBar, &QToolBar::setVisible);
}

void MainWindow::NameUndoSteps() {
    // With a line edit focused, undo and redo concern its text, so the items do not name a table
    // step. Otherwise a step name such as "Paste" takes the place of %1 in the step text, and an
    // empty name gives the plain text.
    const bool field = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
    const auto name = [field](const char* plain, const char* step, const std::string& name) {
        return field || name.empty() ? Text(plain) : Text(step).arg(QString::fromUtf8(name));
    };
    // The step names are the program's own texts, in UTF-8.
    Command(kIdEditUndo)
        ->setText(
            name(ui_texts::kItemEditUndo, ui_texts::kItemEditUndoStep, m_document.UndoName()));
    Command(kIdEditRedo)
        ->setText(
            name(ui_texts::kItemEditRedo, ui_texts::kItemEditRedoStep, m_document.RedoName()));
}

void MainWindow::CreateAccelerators() {
    // The main window's shortcut keys that no menu item shows. F6 and Shift+F6 (next and
    // previous pane) are in the table but have no handler: they take the key and do nothing.
    AddCommand(nullptr, kIdEditSelectAll, "", "")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    AddCommand(nullptr, kIdNextPane, "", "")->setShortcut(QKeySequence(Qt::Key_F6));
    AddCommand(nullptr, kIdPrevPane, "", "")->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
}

void MainWindow::CreateStatusBar() {
    m_messagePane = new QLabel(Text(ui_texts::kIdleMessage), this);
    // A label otherwise asks for the width of its whole text, and a long message could force the
    // window wider. Qt treats a minimum of 0 as unset, hence 1.
    m_messagePane->setMinimumWidth(1);
    statusBar()->addWidget(m_messagePane, 1);
    // Qt cannot tell whether Kana, Caps, Num or Scroll Lock is on, so their panes stay greyed.
    for (const char* indicator : {ui_texts::kIndicatorKana, ui_texts::kIndicatorCaps,
                                  ui_texts::kIndicatorNum, ui_texts::kIndicatorScroll}) {
        auto* pane = new QLabel(Text(indicator), this);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setContentsMargins(3, 0, 3, 0);
        pane->setEnabled(false);
        statusBar()->addPermanentWidget(pane);
    }
}

void MainWindow::SetRecentFiles(const QStringList& files) {
    m_recentPlace->setVisible(files.isEmpty());
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        QAction* action = m_recentFiles[i];
        action->setVisible(i < files.size());
        if (i < files.size()) {
            QString shown = files[i];
            // A single & in a menu text marks the access key, so "R&D.tbl" has to become
            // "R&&D.tbl" to be shown as it is.
            shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
            // For i = 0 this gives "&1 " and the path, so the key 1 picks it. The path is inserted
            // last, which leaves a "%1" in a file name alone.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        }
    }
}

void MainWindow::SetMessageText(const QString& text) {
    m_messagePane->setText(text);
}

QString MainWindow::MessageText() const {
    return m_messagePane->text();
}

bool MainWindow::event(QEvent* event) {
    // The menu prompts go to the message pane, and the idle text comes back when none is shown.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        SetMessageText(tip.isEmpty() ? Text(ui_texts::kIdleMessage) : tip);
        // Handled here so that QMainWindow does not show the tip as a temporary status bar
        // message, which would hide the message pane. An empty tip also replaces an earlier
        // message, such as a refusal from the grid, with the idle text.
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::ShowUserGuide() {
    // The guide stays open beside the window while the user works; a second call brings it up.
    if (!m_guide) {
        m_guide = new UserGuideDialog(this);
        // Closing destroys the dialog, so the test above relies on m_guide turning null at that
        // moment.
        m_guide->setAttribute(Qt::WA_DeleteOnClose);
    }
    BringWindowToFront(m_guide);
}

void MainWindow::OnViewFont() {
    m_form->Grid().ChooseFont();
}

void MainWindow::OnFilePrint() {
    // The dialog writes the user's choices into this printer, which then goes to the grid.
    // Cancelling leaves quietly; a failed print is reported.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (!m_form->Grid().Print(printer)) {
        ShowWarning(this, Text(ui_texts::kPrintFailed));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // An empty m_closeGuard lets the window close. When the guard returns false the event is
    // ignored before anything is saved, so the window stays open and the stored states are
    // untouched.
    if (m_closeGuard && !m_closeGuard()) {
        event->ignore();
        return;
    }
    m_form->SaveControlStates();
    SaveWindowPlacement(this, m_settingFolder, kWindowKey);
    event->accept();
}

}  // namespace trovane
