// The preview of a batch run, shown before anything is written: what the user should know first
// (the warnings, each naming its rows), and below it every row with the folders and files it
// would make. Choosing a warning shows its first row. The dialog is accepted when the user asks
// for the run.
#pragma once

#include <QDialog>
#include <map>

#include "core/batch/batch_preview.h"

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace trovane {

class PreviewDialog : public QDialog {
    Q_OBJECT

  public:
    // The lists are built here once; the dialog keeps nothing of the preview.
    explicit PreviewDialog(const BatchPreview& preview, QWidget* parent = nullptr);
    ~PreviewDialog() override;

  private:
    void FillWarnings(const BatchPreview& preview);
    void FillTargets(const BatchPreview& preview);
    // Selects the row's item, opened and scrolled to the top of the tree, if the tree has it.
    void ShowRow(int row);

    QListWidget* m_warnings = nullptr;
    QTreeWidget* m_targets = nullptr;
    std::map<int, QTreeWidgetItem*> m_rows;
};

}  // namespace trovane
