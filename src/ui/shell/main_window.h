// The program's one top-level window: the menu, the tool bar, the status bar with the menu prompts
// and the indicator panes, the main form, and the title with the document's name. The
// application's commands (documents, edit commands, about box) are its actions, connected by the
// application, which also decides whether the window may close.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <map>

#include "core/office/office_engine.h"
#include "core/settings/view_folders.h"
#include "ui/common/command_ids.h"
#include "ui/document/document_profile.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace trovane {

class TableDocument;
class MainForm;
class ControlStateRegistry;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr char kWindowKey[] = "CMainFrame";
    // The File menu has a place for every file the profile's list keeps.
    static constexpr int kMaxRecentFiles = DocumentProfile::kMaxRecentFiles;

    MainWindow(TableDocument& doc, ControlStateRegistry& states, ViewFolders& folders,
               OfficeEngines engines, std::filesystem::path settingFolder,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    MainForm& Form() { return *m_form; }

    // The menu item or accelerator of a command; null for an identifier the main window does not
    // have.
    QAction* Command(int id) const;
    QAction* RecentFileAction(int index) const { return m_recentFiles[index]; }

    // The File menu's recent files, the most recent first; the place is greyed while empty.
    void SetRecentFiles(const QStringList& files);

    // The text of the status bar's message pane, until the next menu prompt.
    void SetMessageText(const QString& text);
    QString MessageText() const;

    // Asked before the window closes; false keeps it open.
    void SetCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }
    // The title: the document's file name (or the untitled name) and whether it has unsaved
    // changes. Changes of the table keep it up to date; a new name is the caller's to show.
    void ShowDocumentName();

  signals:
    void RecentFileChosen(int index);

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateMenus();
    void CreateToolBar();
    void CreateAccelerators();
    void CreateStatusBar();
    QAction* AddCommand(QMenu* menu, int id, const char* text, const char* prompt);
    // The undo and redo items name the table's step, unless a text field has the focus.
    void NameUndoSteps();
    void OnFilePrint();
    void OnViewFont();
    void ShowUserGuide();

    TableDocument& m_document;
    int m_watching = 0;
    std::function<bool()> m_closeGuard;
    std::filesystem::path m_settingFolder;
    MainForm* m_form = nullptr;
    std::map<int, QAction*> m_commands;
    std::array<QAction*, kMaxRecentFiles> m_recentFiles{};
    QAction* m_recentPlace = nullptr;
    QAction* m_viewToolBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    QPointer<QDialog> m_guide;
    QLabel* m_messagePane = nullptr;
};

}  // namespace trovane
