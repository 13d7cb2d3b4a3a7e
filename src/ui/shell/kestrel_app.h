// The desktop program: start-up, the one instance, the document and its commands, shutdown.
// One object lives for the whole run, after the QApplication.
#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/office/office_engine.h"
#include "core/settings/control_bindings.h"
#include "core/settings/view_folders.h"
#include "ui/document/document_profile.h"
#include "ui/document/kestrel_doc.h"
#include "ui/shell/edit_commands.h"
#include "ui/shell/single_instance.h"

namespace trovane {

class CMainFrame;

enum class StartResult {
    kRunning,          // the main window is shown
    kAnotherInstance,  // the first instance was asked to come to the front; end with 0
    kFailed,           // the document named on the command line cannot be opened (reported)
};

class CKestrelApp : public QObject {
    Q_OBJECT
  public:
    // Records the start folder (the current folder) and the folders' defaults under it.
    // settingFolder holds windowpos.ini and the control-state files; runtimeFolder the guard.
    // office runs the workbooks and documents of a batch run; without one, each is reported.
    CKestrelApp(std::filesystem::path settingFolder, QString runtimeFolder,
                std::unique_ptr<OfficeEngineFactory> office = nullptr);
    ~CKestrelApp() override;

    // The start-up sequence. commandLineFile is the document named on the command line.
    StartResult InitInstance(const std::optional<std::filesystem::path>& commandLineFile);
    // Frees the control registrations and the guard.
    void ExitInstance();

    std::filesystem::path DefaultDocumentPath() const;
    ViewFolders& Folders() { return m_folders; }
    CKestrelDoc& Document() { return m_doc; }
    DocumentProfile& Profile() { return m_profile; }
    CMainFrame* MainFrame() const { return m_frame.get(); }
    SingleInstanceGuard& Guard() { return m_guard; }

    // The commands.
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnOpenRecentFile(int index);
    void OnAppAbout();
    void OnEditCommand(EditCommand command);

    // Opens the file as the current document. A failure is reported (naming the file and the
    // cause) and keeps the table that was shown; false then.
    bool OpenDocumentFile(const std::filesystem::path& path);
    // Saves the document to path; a failure is reported and false.
    bool SaveDocumentFile(const std::filesystem::path& path);

  private:
    void CreateMainFrame();
    void InitialUpdate();
    void UpdateRecentFiles();

    std::filesystem::path m_strStartDir;
    std::filesystem::path m_settingFolder;
    ViewFolders m_folders;
    ControlStateRegistry m_mapControlStates;
    SingleInstanceGuard m_guard;
    DocumentProfile m_profile;
    CKestrelDoc m_doc;
    std::unique_ptr<OfficeEngineFactory> m_office;
    std::unique_ptr<CMainFrame> m_frame;
};

// The desktop program's main: no argument, or the path of a document to open. office is the
// engine its batch runs use.
int RunDesktopProgram(int argc, char** argv, std::unique_ptr<OfficeEngineFactory> office);

}  // namespace trovane
