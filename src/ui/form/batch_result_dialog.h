// What a batch run did, shown once it has ended: the rows and counts, how it ended, what went wrong
// on the way, and a way to look at what it made.
#pragma once

#include <QDialog>
#include <QString>

#include "core/batch/batch_summary.h"

namespace trovane {

class BatchResultDialog : public QDialog {
    Q_OBJECT

  public:
    // outputFolder: the folder the run wrote into, as the run was given it.
    BatchResultDialog(const BatchSummary& summary, const QString& outputFolder,
                      QWidget* parent = nullptr);
    ~BatchResultDialog() override;

  private slots:
    // Opens the output folder with the desktop's program for folders; the box stays up.
    void OnOpenOutputFolder();

  private:
    QString m_outputFolder;
};

}  // namespace trovane
