/*
 * Runs the desktop program from start to exit: it claims the single instance, builds the main
 * frame, loads a first document and then answers the File, Edit and About commands.
 * RunDesktopProgram calls InitInstance, enters the event loop when that returns kRunning, and
 * calls ExitInstance whatever the result. Opening and saving go through OpenDocumentFile and
 * SaveDocumentFile, which turn a FileError into a warning and a false result, and update the
 * recent files after a success. The commands share the profile, the document and the frame, so
 * CreateMainFrame has to run before them.
 */
#include "ui/shell/kestrel_app.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "core/files/file_error.h"
#include "core/office/office_engine.h"
#include "core/settings/setting_folder.h"
#include "ui/common/message_box.h"
#include "ui/common/window_placement_widget.h"
#include "ui/document/document_dialogs.h"
#include "ui/document/qt_path.h"
#include "ui/form/kestrel_view.h"
#include "ui/shell/about_dlg.h"
#include "ui/shell/main_frame.h"
#include "ui_texts.h"

namespace trovane {

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString Report(const char* what, const FileError& error) {
    return Text(what) + QLatin1Char('\n') + QString::fromUtf8(error.what());
}

// An existing path that is not a folder.
bool IsFile(const std::filesystem::path& path) {
    // The error_code overload does not throw; a path that is missing or cannot be examined gives
    // false. Links are followed, so a link to a folder is no file.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::filesystem::path CurrentFolder() {
    std::error_code ec;
    // This fails when, for example, the current folder has been deleted; "." then stands for the
    // start folder.
    std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : folder;
}

}  // namespace

// Members are initialized in the order of their declaration: m_mapControlStates reads the member
// m_settingFolder, since the parameter has been moved from by then, and m_doc gets the m_profile
// built before it. m_frame is declared last and so is destroyed first, before the document,
// registry and folders it was given.
CKestrelApp::CKestrelApp(std::filesystem::path settingFolder, QString runtimeFolder,
                         std::unique_ptr<OfficeEngineFactory> office)
    : m_strStartDir(CurrentFolder()),
      m_settingFolder(std::move(settingFolder)),
      m_mapControlStates(m_settingFolder),
      m_guard(runtimeFolder),
      m_doc(m_profile),
      m_office(std::move(office)) {
    m_folders.templateFolder = (m_strStartDir / ui_texts::kDefaultTemplateFolder).string();
    m_folders.outputFolder = (m_strStartDir / ui_texts::kDefaultOutputFolder).string();
    // Icon 128: the frame's, the dialogs' and the about box's.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/trovane/trovane.png")));
}

CKestrelApp::~CKestrelApp() = default;

std::filesystem::path CKestrelApp::DefaultDocumentPath() const {
    return m_strStartDir / ui_texts::kDefaultDocumentName;
}

StartResult CKestrelApp::InitInstance(const std::optional<std::filesystem::path>& commandLineFile) {
    // Claimed before the controls are registered and the frame is made, so a second instance
    // leaves without doing either.
    if (!m_guard.TryBecomeFirst()) {
        if (m_guard.HeldByAnother()) {
            // Whether or not the first instance answers in time, this one has nothing more to do.
            m_guard.AskFirstToShow();
            return StartResult::kAnotherInstance;
        }
        // Without a usable runtime folder the program still runs, only not as the one instance.
        std::fprintf(stderr, "trovane: %s\n", qUtf8Printable(m_guard.ErrorText()));
    }
    m_mapControlStates.RegisterViewControls(m_folders);
    CreateMainFrame();

    if (commandLineFile) {
        if (!OpenDocumentFile(*commandLineFile)) {
            return StartResult::kFailed;
        }
        m_doc.SetSavePath(DefaultDocumentPath());
    } else {
        OnFileNew();
        const std::filesystem::path last = m_profile.OpenFile();
        // A last file that has been moved or deleted is passed over without a warning; one that
        // exists but cannot be read is reported by OpenDocumentFile.
        if (!last.empty() && IsFile(last)) {
            // A failure is reported and leaves the new document, with its close-prompt path.
            OpenDocumentFile(last);
        }
    }

    m_frame->show();
    if (m_guard.IsFirst() && !m_guard.Listen(m_frame.get())) {
        // The program works on; a later start just cannot bring this window forward.
        std::fprintf(stderr, "trovane: %s\n", qUtf8Printable(m_guard.ErrorText()));
    }
    RestoreWindowPlacement(m_frame.get(), m_settingFolder, CMainFrame::kWindowKey);
    return StartResult::kRunning;
}

void CKestrelApp::ExitInstance() {
    // Asked before Release, while the guard is still held. An instance that found another one
    // running returned from InitInstance before it registered any controls.
    if (m_guard.IsFirst()) {
        m_mapControlStates.FreeControlRegistrations();
    }
    m_guard.Release();
}

void CKestrelApp::CreateMainFrame() {
    m_frame = std::make_unique<CMainFrame>(m_doc, m_mapControlStates, m_folders, m_office.get(),
                                           m_settingFolder);
    CMainFrame& frame = *m_frame;
    const auto on = [&frame, this](int id, auto handler) {
        connect(frame.Command(id), &QAction::triggered, this, handler);
    };
    on(kIdFileNew, [this] { OnFileNew(); });
    on(kIdFileOpen, [this] { OnFileOpen(); });
    on(kIdFileSave, [this] { OnFileSave(); });
    on(kIdFileSaveAs, [this] { OnFileSaveAs(); });
    on(kIdAppAbout, [this] { OnAppAbout(); });
    on(kIdEditSelectAll, [this] { OnEditCommand(EditCommand::kSelectAll); });
    on(kIdEditCopy, [this] { OnEditCommand(EditCommand::kCopy); });
    on(kIdEditCut, [this] { OnEditCommand(EditCommand::kCut); });
    on(kIdEditPaste, [this] { OnEditCommand(EditCommand::kPaste); });
    on(kIdEditUndo, [this] { OnEditCommand(EditCommand::kUndo); });
    connect(&frame, &CMainFrame::RecentFileChosen, this, &CKestrelApp::OnOpenRecentFile);
    UpdateRecentFiles();
}

void CKestrelApp::InitialUpdate() {
    m_frame->View().OnInitialUpdate(m_doc.Rows());
}

void CKestrelApp::UpdateRecentFiles() {
    m_frame->SetRecentFiles(m_profile.RecentFiles());
}

void CKestrelApp::OnFileNew() {
    m_doc.OnNewDocument();
    InitialUpdate();
    // Yes at the close prompt must not write the new table over the file read last.
    m_doc.SetSavePath(DefaultDocumentPath());
}

void CKestrelApp::OnFileOpen() {
    // With /data/a.tbl open the dialog starts in /data; an untitled document has no folder of its
    // own, so the start folder is used.
    const std::filesystem::path folder =
        m_doc.PathName().empty() ? m_strStartDir : m_doc.PathName().parent_path();
    if (const auto path = AskOpenDocumentPath(m_frame.get(), folder)) {
        OpenDocumentFile(*path);
    }
}

bool CKestrelApp::OpenDocumentFile(const std::filesystem::path& path) {
    try {
        // Only FileError is handled here; another exception passes to the caller. The recent files
        // are updated after this call succeeds, so a failed open leaves the list as it was.
        m_doc.OnOpenDocument(path, m_frame->View().Grid());
    } catch (const FileError& e) {
        ShowWarning(m_frame.get(), Report(ui_texts::kOpenDocumentFailed, e));
        return false;
    }
    m_profile.AddRecentFile(m_doc.PathName());
    UpdateRecentFiles();
    InitialUpdate();
    return true;
}

bool CKestrelApp::OnFileSave() {
    if (m_doc.PathName().empty()) {
        return OnFileSaveAs();
    }
    return SaveDocumentFile(m_doc.PathName());
}

bool CKestrelApp::OnFileSaveAs() {
    const std::filesystem::path suggested = m_doc.PathName().empty()
                                                ? m_strStartDir / ui_texts::kUntitledDocumentName
                                                : m_doc.PathName();
    const auto path = AskSaveDocumentPath(m_frame.get(), suggested);
    // A cancelled dialog gives false without a warning, so a caller cannot tell it from a failed
    // save.
    return path && SaveDocumentFile(*path);
}

bool CKestrelApp::SaveDocumentFile(const std::filesystem::path& path) {
    try {
        m_doc.OnSaveDocument(path, m_frame->View().Grid());
    } catch (const FileError& e) {
        ShowWarning(m_frame.get(), Report(ui_texts::kSaveDocumentFailed, e));
        return false;
    }
    m_profile.AddRecentFile(m_doc.PathName());
    UpdateRecentFiles();
    return true;
}

void CKestrelApp::OnOpenRecentFile(int index) {
    const QStringList files = m_profile.RecentFiles();
    if (index < 0 || index >= files.size()) {
        return;
    }
    // A failed open returns before it touches the recent files, so index still names the same
    // entry when it is removed below.
    if (!OpenDocumentFile(ToPath(files[index]))) {
        // A file that cannot be opened leaves the list, as it does on Windows.
        m_profile.RemoveRecentFile(index);
        UpdateRecentFiles();
    }
}

void CKestrelApp::OnAppAbout() {
    CAboutDlg dialog(m_settingFolder, m_frame.get());
    dialog.exec();
}

void CKestrelApp::OnEditCommand(EditCommand command) {
    // The result is dropped: without a focused line edit the command does nothing.
    SendEditCommand(command, QApplication::focusWidget());
}

int RunDesktopProgram(int argc, char** argv, std::unique_ptr<OfficeEngineFactory> office) {
    // Made first and destroyed last, since app owns widgets. The constructor also takes Qt's own
    // options out of argc and argv, so argv[1] below is what remains: for "trovane -style fusion
    // a.tbl" it is a.tbl.
    QApplication application(argc, argv);
    std::optional<std::filesystem::path> file;
    if (argc >= 2) {
        file = std::filesystem::path(argv[1]);
    }
    CKestrelApp app(GetSettingFolder(), SingleInstanceGuard::RuntimeFolder(), std::move(office));
    const StartResult start = app.InitInstance(file);
    int code = 0;
    if (start == StartResult::kRunning) {
        code = QApplication::exec();
    } else if (start == StartResult::kFailed) {
        code = 1;
    }
    app.ExitInstance();
    return code;
}

}  // namespace trovane
