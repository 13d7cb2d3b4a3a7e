// What a batch run did, shown once it has ended: the rows and counts, how it ended, what went wrong
// on the way, a way to look at what it made, and a way to keep its report.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "core/batch/batch_summary.h"
#include "core/batch/target_record.h"

namespace trovane {

class BatchResultDialog : public QDialog {
    Q_OBJECT

  public:
    // records: what the run did for each target, for its report. outputFolder: the folder the
    // run wrote into, as the run was given it.
    BatchResultDialog(const BatchSummary& summary, std::vector<TargetRecord> records,
                      const QString& outputFolder, QWidget* parent = nullptr);
    ~BatchResultDialog() override;

  private slots:
    // Opens the output folder with the desktop's program for folders; the box stays up.
    void OnOpenOutputFolder();
    // Asks for a file and writes the run's report there, as CSV or JSON by its extension (CSV
    // for a name with neither); the box stays up.
    void OnSaveReport();

  private:
    BatchSummary m_summary;
    std::vector<TargetRecord> m_records;
    QString m_outputFolder;
};

}  // namespace trovane
