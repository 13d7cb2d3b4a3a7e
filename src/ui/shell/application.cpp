/*
 * Runs the desktop program from its argument to its exit code and ties one document to the main
 * window. RunDesktopProgram makes the QApplication, then the Application, and calls Start, the
 * event loop and Finish in that order. Menu commands arrive through the connections made in
 * CreateMainWindow; after a new, opened or saved document the window is brought into line by
 * ShowDocument or ShowDocumentName. OpenDocumentFile and ShowNewDocument replace the table without
 * asking, so the commands call MayDiscardChanges first. These helpers use m_window and need
 * CreateMainWindow to have run.
 */
#include "ui/shell/application.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QTranslator>
#include <cstdio>

#include "core/error/error.h"
#include "core/office/office_engine.h"
#include "core/settings/setting_folder.h"
#include "ui/common/message_box.h"
#include "ui/common/window_placement_widget.h"
#include "ui/document/document_dialogs.h"
#include "ui/document/qt_path.h"
#include "ui/form/main_form.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/qt_translation.h"
#include "ui_texts.h"

namespace trovane {

namespace {

// An existing path that is not a folder.
bool IsFile(const std::filesystem::path& path) {
    // The error_code overload does not throw for a path that cannot be looked at; such a path
    // counts as no file, like a missing one. Symbolic links are followed, so a link to a folder
    // counts as a folder.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::filesystem::path CurrentFolder() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    // The fallback "." still names the working directory, so paths built on it stay usable, only
    // relative.
    return ec ? std::filesystem::path(".") : folder;
}

}  // namespace

// Members are initialized in the order the class declares them. m_controlStates therefore reads
// the member m_settingFolder, which is already set, and not the parameter, which has been moved
// from by then.
Application::Application(std::filesystem::path settingFolder, QString runtimeFolder,
                         std::unique_ptr<OfficeEngineFactory> office,
                         std::unique_ptr<OfficeEngineFactory> package)
    : m_startFolder(CurrentFolder()),
      m_settingFolder(std::move(settingFolder)),
      m_controlStates(m_settingFolder),
      m_guard(runtimeFolder),
      m_office(std::move(office)),
      m_package(std::move(package)) {
    m_profile.Follow(m_document);
    m_folders.templateFolder = (m_startFolder / ui_texts::kDefaultTemplateFolder).string();
    m_folders.outputFolder = (m_startFolder / ui_texts::kDefaultOutputFolder).string();
    // The program's icon: the main window's, the dialogs' and the about box's.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/trovane/trovane.png")));
}

// Members go in reverse order of declaration: the window first, then the engines and the document
// it was given, so it does not outlive what it refers to.
Application::~Application() = default;

StartResult Application::Start(const std::optional<std::filesystem::path>& commandLineFile) {
    if (!m_guard.TryBecomeFirst()) {
        if (m_guard.HeldByAnother()) {
            // Whether or not the first instance answers in time, this one has nothing more to do.
            m_guard.AskFirstToShow(commandLineFile.value_or(std::filesystem::path()));
            return StartResult::kAnotherInstance;
        }
        // Without a usable runtime folder the program still runs, only not as the one instance.
        std::fprintf(stderr, "trovane: %s\n", qUtf8Printable(m_guard.ErrorText()));
    }
    m_controlStates.RegisterViewControls(m_folders);
    CreateMainWindow();

    if (commandLineFile) {
        // The window exists by now but is not shown, so a failure here ends the start with the
        // error box alone.
        if (!OpenDocumentFile(*commandLineFile)) {
            return StartResult::kFailed;
        }
    } else {
        // The new document comes first, so that the form is filled even when there is no last file
        // or it fails to open.
        ShowNewDocument();
        const std::filesystem::path last = m_profile.OpenFile();
        if (!last.empty() && IsFile(last)) {
            // A failure is reported and leaves the new document.
            OpenDocumentFile(last);
        }
    }

    m_window->show();
    // Connected before Listen, so that no request can arrive without a receiver.
    connect(&m_guard, &SingleInstanceGuard::OpenRequested, this, &Application::OnOpenRequested);
    if (m_guard.IsFirst() && !m_guard.Listen(m_window.get())) {
        // The program works on; a later start just cannot bring this window forward.
        std::fprintf(stderr, "trovane: %s\n", qUtf8Printable(m_guard.ErrorText()));
    }
    RestoreWindowPlacement(m_window.get(), m_settingFolder, MainWindow::kWindowKey);
    return StartResult::kRunning;
}

void Application::Finish() {
    // The registrations are freed only by the instance that holds the guard, and before it lets go
    // of it. A start that ended with kAnotherInstance comes through here too and leaves them
    // alone.
    if (m_guard.IsFirst()) {
        m_controlStates.FreeControlRegistrations();
    }
    m_guard.Release();
}

void Application::CreateMainWindow() {
    m_window = std::make_unique<MainWindow>(m_document, m_controlStates, m_folders,
                                            OfficeEngines(m_office.get(), m_package.get()),
                                            m_settingFolder);
    MainWindow& window = *m_window;
    // Making this the context object ends the connections with the Application. The handlers are
    // lambdas without parameters, which drop the signal's checked flag and the bool that the save
    // commands return.
    const auto on = [&window, this](int id, auto handler) {
        connect(window.Command(id), &QAction::triggered, this, handler);
    };
    on(kIdFileNew, [this] { NewDocument(); });
    on(kIdFileOpen, [this] { OpenDocument(); });
    on(kIdFileSave, [this] { SaveDocument(); });
    on(kIdFileSaveAs, [this] { SaveDocumentAs(); });
    on(kIdAppAbout, [this] { ShowAbout(); });
    on(kIdEditSelectAll, [this] { OnEditCommand(EditCommand::kSelectAll); });
    on(kIdEditCopy, [this] { OnEditCommand(EditCommand::kCopy); });
    on(kIdEditCut, [this] { OnEditCommand(EditCommand::kCut); });
    on(kIdEditPaste, [this] { OnEditCommand(EditCommand::kPaste); });
    on(kIdEditUndo, [this] { OnEditCommand(EditCommand::kUndo); });
    on(kIdEditRedo, [this] { OnEditCommand(EditCommand::kRedo); });
    connect(&window, &MainWindow::RecentFileChosen, this, &Application::OnOpenRecentFile);
    window.SetCloseGuard([this] { return MayDiscardChanges(); });
    UpdateRecentFiles();
}

void Application::ShowDocument() {
    m_window->Form().ShowDocument();
    m_window->ShowDocumentName();
}

void Application::UpdateRecentFiles() {
    m_window->SetRecentFiles(m_profile.RecentFiles());
}

void Application::ShowNewDocument() {
    m_document.New();
    ShowDocument();
}

void Application::NewDocument() {
    if (MayDiscardChanges()) {
        ShowNewDocument();
    }
}

void Application::OpenDocument() {
    const std::filesystem::path folder =
        m_document.PathName().empty() ? m_startFolder : m_document.PathName().parent_path();
    // The file is chosen before the question about unsaved changes, so cancelling the dialog costs
    // the user no decision.
    if (const auto path = AskOpenDocumentPath(m_window.get(), folder)) {
        if (MayDiscardChanges()) {
            OpenDocumentFile(*path);
        }
    }
}

void Application::OnOpenRequested(const std::filesystem::path& path) {
    if (MayDiscardChanges()) {
        OpenDocumentFile(path);
    }
}

bool Application::MayDiscardChanges() {
    if (!m_document.IsModified()) {
        return true;
    }
    switch (AskYesNoCancel(m_window.get(), QString::fromUtf8(ui_texts::kAskSaveChanges))) {
        case QMessageBox::Yes:
            // For a document without a path this leads through SaveDocumentAs; cancelling its
            // dialog gives false, and the table stays.
            return SaveDocument();
        case QMessageBox::No:
            return true;
        default:
            return false;
    }
}

bool Application::OpenDocumentFile(const std::filesystem::path& path) {
    if (const Result<void> opened = m_document.Open(path); !opened) {
        ShowError(m_window.get(), ui_texts::kOpenDocumentFailed, opened.error());
        return false;
    }
    m_profile.AddRecentFile(m_document.PathName());
    UpdateRecentFiles();
    ShowDocument();
    return true;
}

bool Application::SaveDocument() {
    if (m_document.PathName().empty()) {
        return SaveDocumentAs();
    }
    return SaveDocumentFile(m_document.PathName());
}

bool Application::SaveDocumentAs() {
    const std::filesystem::path suggested = m_document.PathName().empty()
                                                ? m_startFolder / ui_texts::kUntitledDocumentName
                                                : m_document.PathName();
    const auto path = AskSaveDocumentPath(m_window.get(), suggested);
    // A cancelled dialog gives no path, and the && then returns false without trying to save.
    return path && SaveDocumentFile(*path);
}

bool Application::SaveDocumentFile(const std::filesystem::path& path) {
    if (const Result<void> saved = m_document.Save(path); !saved) {
        ShowError(m_window.get(), ui_texts::kSaveDocumentFailed, saved.error());
        return false;
    }
    m_profile.AddRecentFile(m_document.PathName());
    UpdateRecentFiles();
    // Only the name is refreshed. The form's ShowDocument would put the saved texts back into the
    // fields, which is meant for a table that has been replaced.
    m_window->ShowDocumentName();
    return true;
}

void Application::OnOpenRecentFile(int index) {
    const QStringList files = m_profile.RecentFiles();
    // The range is checked before the question, so an index outside the list, such as 3 in a list
    // of three, returns without asking anything.
    if (index < 0 || index >= files.size() || !MayDiscardChanges()) {
        return;
    }
    if (!OpenDocumentFile(ToPath(files[index]))) {
        // A file that cannot be opened leaves the list, as it does on Windows.
        m_profile.RemoveRecentFile(index);
        UpdateRecentFiles();
    }
}

void Application::ShowAbout() {
    AboutDialog dialog(m_settingFolder, m_window.get());
    dialog.exec();
}

void Application::OnEditCommand(EditCommand command) {
    // The widget with the focus is tried first. When it does not take the command, select all,
    // copy, cut and paste end here without effect.
    if (SendEditCommand(command, QApplication::focusWidget())) {
        return;
    }
    // Outside a text field, undo and redo are the table's.
    if (command == EditCommand::kUndo) {
        m_document.Undo();
    } else if (command == EditCommand::kRedo) {
        m_document.Redo();
    }
}

int RunDesktopProgram(int argc, char** argv, std::unique_ptr<OfficeEngineFactory> office,
                      std::unique_ptr<OfficeEngineFactory> package) {
    // Must be the first object made, since the Application sets the window icon and creates
    // widgets. Being declared first, it is also destroyed last, after the window and the
    // translator.
    QApplication application(argc, argv);
    // The program speaks Japanese whatever the locale, and so do Qt's own buttons and dialogs.
    QTranslator qtTexts;
    if (!InstallQtJapanese(qtTexts)) {
        std::fprintf(stderr, "trovane: %s\n", ui_texts::kQtTranslationMissing);
    }
    std::optional<std::filesystem::path> file;
    // QApplication takes the options it knows out of argc and argv, so reading them after it is
    // made finds the document at index 1 even when a Qt option stood before it.
    if (argc >= 2) {
        file = std::filesystem::path(argv[1]);
    }
    Application app(GetSettingFolder(), SingleInstanceGuard::RuntimeFolder(), std::move(office),
                    std::move(package));
    const StartResult start = app.Start(file);
    // Stays 0 for kAnotherInstance: handing over to the first instance counts as success.
    int code = 0;
    if (start == StartResult::kRunning) {
        code = QApplication::exec();
    } else if (start == StartResult::kFailed) {
        code = 1;
    }
    app.Finish();
    return code;
}

}  // namespace trovane
