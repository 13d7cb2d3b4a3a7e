// The main form: the template and output folder fields with their select and open buttons, the
// button that starts the batch run and the one that previews it, the CSV buttons and the grid
// that holds the table. The form turns its buttons into calls on the batch run and its preview,
// the CSV files, the folder picker and the desktop; the folder variables behind the fields belong
// to the application, and follow the fields' texts.
#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/batch/batch_folders.h"
#include "core/office/office_engine.h"
#include "core/settings/view_folders.h"
#include "core/table/grid_table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace trovane {

class TableDocument;
class TableView;
class ControlStateRegistry;

class MainForm : public QWidget {
    Q_OBJECT

  public:
    // The grid shows the document, which outlives the form. engines are the batch run's (see
    // OfficeEngines for a run without one or the other).
    MainForm(ControlStateRegistry& states, ViewFolders& folders, TableDocument& document,
             OfficeEngines engines, QWidget* parent = nullptr);
    ~MainForm() override;

    TableView& Grid() { return *m_grid; }

    // After every new or opened document: the fields take their saved texts and the two folders
    // are created (one level). The grid shows the document already.
    void ShowDocument();

    // Writes the fields to the control-state file and reloads the folder variables from it; the
    // main window calls it when it closes.
    void SaveControlStates();

  signals:
    // A text for the status bar: the summary of a batch run.
    void StatusText(const QString& text);

  public slots:
    // The batch button and the CSV buttons; the main window's menus run them too.
    void OnBatchCreate();
    // The preview button: the run's preview with the office work's counts, in its own window,
    // from which the run can be started.
    void OnPreview();
    void OnCsvImport();
    void OnCsvExport();

  private slots:
    void OnSelectTemplateFolder();
    void OnSelectOutputFolder();
    void OnOpenTemplateFolder();
    void OnOpenOutputFolder();

  private:
    void CreateControls();
    void LayoutControls();
    void SetTabOrderAndTips();
    // The folder variables take the fields' texts, trimmed, as the run will use them.
    void FollowFields();
    // The folders of the fields when a run may use them; else, after the user has been told or
    // has declined to make the output folder, nothing.
    std::optional<CheckedBatchFolders> FoldersForRun();
    // What the confirmation of a run should show: the targets that are there already and the
    // rows that write the same target, found from the names alone. Empty when there are none
    // or the folders cannot be looked at (the run's own checks then say why).
    QStringList QuickRunWarnings();
    // The run once the user has asked for it: the folder checks, the run with its progress and
    // the result box.
    void StartRun();
    // Opens what the field's text names (trimmed) with the desktop's program for it.
    void OpenPathOfControl(QLineEdit* field);
    // The file dialog for a CSV file, starting at the document's CSV path; stores the chosen
    // path there. Empty when cancelled.
    QString AskCsvPath(bool save);

    ControlStateRegistry& m_states;
    ViewFolders& m_folders;
    TableDocument& m_document;
    OfficeEngines m_engines;

    TableView* m_grid = nullptr;
    QLineEdit* m_templateField = nullptr;
    QLineEdit* m_outputField = nullptr;
    QLineEdit* m_spareField1 = nullptr;
    QLineEdit* m_spareField2 = nullptr;
    QPushButton* m_batchButton = nullptr;
    QPushButton* m_previewButton = nullptr;
    QPushButton* m_selectTemplateButton = nullptr;
    QPushButton* m_selectOutputButton = nullptr;
    QPushButton* m_openTemplateButton = nullptr;
    QPushButton* m_openOutputButton = nullptr;
    QPushButton* m_csvImportButton = nullptr;
    QPushButton* m_csvExportButton = nullptr;
    QLabel* m_templateLabel = nullptr;
    QLabel* m_outputLabel = nullptr;
};

}  // namespace trovane
