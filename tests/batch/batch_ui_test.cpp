// The main form and the batch run's progress dialog, driven as the user drives them: buttons are
// clicked, and the modal boxes and file dialogs that follow are answered from a timer.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "batch/batch_progress_dialog.h"
#include "batch/modal_answerer.h"
#include "support/temp_dir.h"

using namespace trovane;
using namespace trovane::testing;

namespace {

// A run that writes entries until it is asked to stop, or gives up after a few seconds.
BatchSummary RunUntilCancelled(BatchProgress& progress, std::atomic<int>& entries) {
    BatchSummary summary;
    summary.rowCount = 1;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    progress.RowStarted(1, 1);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (progress.CancelRequested()) {
            summary.cancelled = true;
            return summary;
        }
        progress.EntryDone(1, 1, "a.txt");
        ++entries;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return summary;
}

}  // namespace

class BatchUiTest : public QObject {
    Q_OBJECT

  private slots:
    // Cancel, Esc and the window's close button each stop the run at its next entry; until the
    // run has stopped, the dialog stays up.
    void progressCancelStopsBetweenEntries_data();
    void progressCancelStopsBetweenEntries();
    void progressRethrowsTheRunsFailure();
};

void BatchUiTest::progressCancelStopsBetweenEntries_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "button";
    QTest::newRow("escape") << "escape";
    QTest::newRow("close") << "close";
}

void BatchUiTest::progressCancelStopsBetweenEntries() {
    QFETCH(QString, how);
    BatchProgressDialog dialog;
    std::atomic<int> entries{0};
    bool stillShownAfterCancel = false;
    ModalAnswerer answerer;
    answerer.Other([&](QWidget* w) {
        if (w != &dialog || entries < 3) {
            return false;
        }
        if (how == "button") {
            dialog.findChild<QPushButton*>("cancel")->click();
        } else if (how == "escape") {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            dialog.close();
        }
        stillShownAfterCancel = dialog.isVisible();
        return true;
    });

    BatchSummary summary =
        dialog.Run([&](BatchProgress& progress) { return RunUntilCancelled(progress, entries); });

    QVERIFY(summary.cancelled);
    QVERIFY(stillShownAfterCancel);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.findChild<QPushButton*>("cancel")->isEnabled());
}

void BatchUiTest::progressRethrowsTheRunsFailure() {
    BatchProgressDialog dialog;
    bool thrown = false;
    try {
        dialog.Run([](BatchProgress&) -> BatchSummary { throw std::runtime_error("no memory"); });
    } catch (const std::runtime_error& e) {
        thrown = QString::fromUtf8(e.what()) == "no memory";
    }
    QVERIFY(thrown);
    QVERIFY(!dialog.isVisible());
}

int main(int argc, char** argv) {
    // Everything Qt might write for itself (the file dialog's history, say) goes into a
    // temporary home, never into the user's.
    TempDir home;
    qputenv("HOME", QFile::encodeName(QString::fromStdString(home.path().string())));
    qputenv("XDG_CONFIG_HOME",
            QFile::encodeName(QString::fromStdString((home / "config").string())));
    qputenv("XDG_RUNTIME_DIR",
            QFile::encodeName(QString::fromStdString((home / "runtime").string())));
    qputenv("TROVANE_SETTING_DIR",
            QFile::encodeName(QString::fromStdString((home / "setting").string())));
    std::filesystem::create_directory(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    QApplication app(argc, argv);
    BatchUiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "batch_ui_test.moc"
