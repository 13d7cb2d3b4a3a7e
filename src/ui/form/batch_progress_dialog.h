// The progress dialog of the batch run and of its preview. The run works on a thread of its own
// while the dialog is up, so that every window keeps repainting during long office work; the dialog
// is application-modal, so that nothing can change the table or start a second run meanwhile.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "core/batch/batch_progress.h"
#include "core/batch/batch_summary.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace trovane {

class BatchProgressDialog : public QDialog, public BatchProgress {
    Q_OBJECT

  public:
    explicit BatchProgressDialog(QWidget* parent = nullptr);
    ~BatchProgressDialog() override;

    // Shows the dialog, runs work on a worker thread with this dialog as its progress, and returns
    // work's result once it has ended. Cancel, Esc and closing the dialog ask the run to stop
    // before its next entry; the dialog stays until the run has stopped. An exception thrown by
    // work is thrown again here.
    BatchSummary Run(const std::function<BatchSummary(BatchProgress&)>& work);
    // The same for work that keeps its result itself, such as a preview. Entries told with row 0
    // are the template files a preview looks into, before any row.
    void RunWork(const std::function<void(BatchProgress&)>& work);

    // Called on the worker thread.
    void TemplateListed(std::size_t entries) override;
    void TemplateWalked(std::size_t entriesPerRow) override;
    void RowStarted(int row, int rowCount) override;
    void EntryDone(int row, int rowCount, const std::string& target) override;
    bool CancelRequested() override { return m_cancelRequested.load(); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    // What the worker reported last; the labels show it at the next refresh.
    struct Position {
        int row = 0;
        int rowCount = 0;
        std::string target;
        std::size_t listed = 0;         // entries the walk has listed before the first row
        std::size_t entriesPerRow = 0;  // once the walk has ended
        std::size_t entriesDone = 0;    // in the current row
    };

    void RequestCancel();
    void Refresh();
    void ShowTarget(const std::string& target);

    QLabel* m_rowLabel;
    QLabel* m_countLabel;
    QLabel* m_entryLabel;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QTimer* m_refresh;

    std::atomic<bool> m_cancelRequested{false};
    mutable std::mutex m_positionMutex;
    Position m_position;
};

}  // namespace trovane
