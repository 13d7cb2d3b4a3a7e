// The desktop program: start-up, the one instance, the document and its commands, shutdown.
// One object lives for the whole run, after the QApplication.
#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/document/table_document.h"
#include "core/office/office_engine.h"
#include "core/settings/control_bindings.h"
#include "core/settings/view_folders.h"
#include "ui/document/document_profile.h"
#include "ui/shell/edit_commands.h"
#include "ui/shell/single_instance.h"

namespace trovane {

class MainWindow;

enum class StartResult {
    kRunning,          // the main window is shown
    kAnotherInstance,  // the first instance was asked to come to the front; end with 0
    kFailed,           // the document named on the command line cannot be opened (reported)
};

class Application : public QObject {
    Q_OBJECT
  public:
    // Records the start folder (the current folder) and the folders' defaults under it.
    // settingFolder holds windowpos.ini and the control-state files; runtimeFolder the guard.
    // office runs the binary workbooks and documents of a batch run (without one, each is
    // reported), package the packages and text files (without one, they are copied as they are).
    Application(std::filesystem::path settingFolder, QString runtimeFolder,
                std::unique_ptr<OfficeEngineFactory> office = nullptr,
                std::unique_ptr<OfficeEngineFactory> package = nullptr);
    ~Application() override;

    // The start-up sequence. commandLineFile is the document named on the command line.
    StartResult Start(const std::optional<std::filesystem::path>& commandLineFile);
    // Frees the control registrations and the guard.
    void Finish();

    ViewFolders& Folders() { return m_folders; }
    TableDocument& Document() { return m_document; }
    DocumentProfile& Profile() { return m_profile; }
    MainWindow* Window() const { return m_window.get(); }
    SingleInstanceGuard& Guard() { return m_guard; }

    // The commands. New, Open and a recent file first ask what to do with unsaved changes.
    void NewDocument();
    void OpenDocument();
    bool SaveDocument();
    bool SaveDocumentAs();
    void OnOpenRecentFile(int index);
    void ShowAbout();
    void OnEditCommand(EditCommand command);

    // Opens the file as the current document. A failure is reported (naming the file and the
    // cause) and keeps the table that was shown; false then.
    bool OpenDocumentFile(const std::filesystem::path& path);
    // Saves the document to path; a failure is reported and false.
    bool SaveDocumentFile(const std::filesystem::path& path);

    // Before the table shown gives way (new, open, close): with unsaved changes, asks whether to
    // save them. Yes saves the document (under a new name when it has none yet), No drops them;
    // true when the table may go. Cancel, Esc, or a save that failed or was cancelled keep it.
    bool MayDiscardChanges();

  private:
    void CreateMainWindow();
    void ShowNewDocument();
    void ShowDocument();
    // A later start of the program gave this document.
    void OnOpenRequested(const std::filesystem::path& path);
    void UpdateRecentFiles();

    std::filesystem::path m_startFolder;
    std::filesystem::path m_settingFolder;
    ViewFolders m_folders;
    ControlStateRegistry m_controlStates;
    SingleInstanceGuard m_guard;
    DocumentProfile m_profile;
    TableDocument m_document;
    std::unique_ptr<OfficeEngineFactory> m_office;
    std::unique_ptr<OfficeEngineFactory> m_package;
    std::unique_ptr<MainWindow> m_window;
};

// The desktop program's main: no argument, or the path of a document to open. office and package
// are the engines its batch runs use.
int RunDesktopProgram(int argc, char** argv, std::unique_ptr<OfficeEngineFactory> office,
                      std::unique_ptr<OfficeEngineFactory> package);

}  // namespace trovane
