// The main form, the batch run's progress dialog, its result box and its preview window, driven as
// the user drives them: buttons are clicked, and the modal boxes and file dialogs that follow are
// answered from a timer.
#include <QApplication>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/batch/batch_summary.h"
#include "core/csv/csv_file.h"
#include "core/document/csv_path_record.h"
#include "core/document/default_table.h"
#include "core/document/table_document.h"
#include "core/settings/control_bindings.h"
#include "support/file_tree.h"
#include "support/modal_answerer.h"
#include "support/pair_table.h"
#include "support/private_home.h"
#include "support/recording_office_engine.h"
#include "support/sjis.h"
#include "support/temp_dir.h"
#include "texts.h"
#include "ui/form/batch_progress_dialog.h"
#include "ui/form/batch_result_dialog.h"
#include "ui/form/main_form.h"
#include "ui/form/preview_dialog.h"
#include "ui/table/table_view.h"
#include "view_texts.h"

using namespace trovane;
using namespace trovane::testing;

namespace {

// A run that writes entries until it is asked to stop, or gives up after a few seconds.
BatchSummary RunUntilCancelled(BatchProgress& progress, std::atomic<int>& entries) {
    // The summary starts as not cancelled and changes only when a request was seen. A run that
    // times out therefore returns cancelled as false, and the calling test fails instead of
    // hanging.
    BatchSummary summary;
    summary.rowCount = 1;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    progress.RowStarted(1, 1);
    while (std::chrono::steady_clock::now() < giveUp) {
        // The request is looked at before each entry, so a run stops between two entries and not
        // in the middle of one.
        if (progress.CancelRequested()) {
            summary.cancelled = true;
            return summary;
        }
        progress.EntryDone(1, 1, "a.txt");
        // Counted after the entry has been reported: a reader that sees 3 knows that three entries
        // have gone through the progress object. The counter is atomic because the test reads it
        // while the run is still going on.
        ++entries;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return summary;
}

namespace stdfs = std::filesystem;

// Turns a path into the text the form's fields show, using Qt's own decoding of file names, so
// that expected and displayed paths with Japanese names can be compared.
QString Q(const stdfs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// Literals with Japanese text and the message constants are UTF-8 bytes, so they are decoded
// explicitly before they are compared with what a widget shows.
QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// What the desktop was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

  public:
    // The handler is registered for the whole process and called by its name, which is why Open is
    // a slot. While a recorder lives, "file" URLs are noted here instead of starting a desktop
    // program. The destructor takes the handler away, since Qt would otherwise keep a pointer to a
    // dead object.
    UrlRecorder() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler("file"); }

    QList<QUrl> urls;

  public slots:
    void Open(const QUrl& url) { urls << url; }
};

// What the result box of a run showed; empty texts for the parts it left out.
struct SeenResult {
    // Stays false when the box never appeared, which the empty texts alone could not tell from a
    // box with nothing in it.
    bool shown = false;
    QString heading;
    QString rows;
    QStringList counts;  // folders, files, workbooks, documents
    QString failure;
    QString problemsTitle;
    QStringList problems;
};

// Copies the texts out while the box is open, because the checks run after the modal call has
// returned. Widgets are found by object name. A label that is absent gives an empty string, so a
// part left out and a label without text look the same here.
SeenResult ReadResult(BatchResultDialog& dialog) {
    auto text = [&dialog](const char* name) {
        const QLabel* label = dialog.findChild<QLabel*>(name);
        return label != nullptr ? label->text() : QString();
    };
    SeenResult seen;
    seen.shown = true;
    seen.heading = text("heading");
    seen.rows = text("rows");
    // The order of the names fixes the order of the counts, so a comparison such as {"2", "6",
    // "2", "2"} means folders, files, workbooks and documents.
    for (const char* name : {"folders", "files", "workbooks", "documents"}) {
        seen.counts << text(name);
    }
    seen.failure = text("failure");
    seen.problemsTitle = text("problemsTitle");
    // The list may be missing altogether when there was no problem. The problems then stay empty.
    if (const auto* list = dialog.findChild<QListWidget*>("problems")) {
        for (int i = 0; i < list->count(); ++i) {
            seen.problems << list->item(i)->text();
        }
    }
    return seen;
}

// What the preview window showed: its texts, each warning, each row's item and, row by row, its
// targets' columns (kind, target, state, counts) joined by " | ".
struct SeenPreview {
    bool shown = false;
    QString heading;
    QString summary;
    QString warningsTitle;
    QStringList warnings;
    QStringList rows;
    std::vector<QStringList> targets;
    bool runEnabled = false;
};

// Takes a copy of all the window shows, so that the checks can be made after it has closed. Labels
// and the warning list may be absent and then give empty values.
SeenPreview ReadPreview(PreviewDialog& dialog) {
    auto text = [&dialog](const char* name) {
        const QLabel* label = dialog.findChild<QLabel*>(name);
        return label != nullptr ? label->text() : QString();
    };
    SeenPreview seen;
    seen.shown = true;
    seen.heading = text("heading");
    seen.summary = text("summary");
    seen.warningsTitle = text("warningsTitle");
    if (const auto* list = dialog.findChild<QListWidget*>("warnings")) {
        for (int i = 0; i < list->count(); ++i) {
            seen.warnings << list->item(i)->text();
        }
    }
    if (const auto* tree = dialog.findChild<QTreeWidget*>("targets")) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = tree->topLevelItem(i);
            seen.rows << row->text(0);
            QStringList targets;
            for (int j = 0; j < row->childCount(); ++j) {
                QStringList columns;
                // Empty columns are joined as well, so the position of each separator is fixed. A
                // document without a state reads "文書 | A/手順書.doc |  | $#$#工程$#$#×2", with the
                // empty state between the second and third bars.
                for (int c = 0; c < tree->columnCount(); ++c) {
                    columns << row->child(j)->text(c);
                }
                targets << columns.join(" | ");
            }
            // Every row adds one entry, even a row without targets, so targets[i] belongs to
            // rows[i].
            seen.targets.push_back(targets);
        }
    }
    // The run button must exist even when there is nothing to run: it is used here without a check
    // for null and is expected to be disabled in that case.
    seen.runEnabled = dialog.findChild<QPushButton*>("run")->isEnabled();
    return seen;
}

// The data row of the tree's current item when it is a row's item; 0 for none, -1 for a target.
int CurrentRow(const QTreeWidget& tree) {
    QTreeWidgetItem* item = tree.currentItem();
    if (item == nullptr) {
        return 0;
    }
    // indexOfTopLevelItem() gives -1 for an item that is a child of a row. Otherwise the position
    // counts from zero and the data rows from one, so index 2 becomes row 3.
    const int index = tree.indexOfTopLevelItem(item);
    return index < 0 ? -1 : index + 1;
}

// The form as the application sets it up: its own settings folder, the folder variables
// bound to the fields, a document, and an office suite that records its calls.
struct Form {
    // The view is constructed with the registry, the folder variables, the document and, if
    // wanted, the office factory, so these members are declared before it. A null factory stands
    // for a machine without an office suite.
    explicit Form(bool withOffice = true)
        : states(dir / "setting"), view(states, folders, document, withOffice ? &office : nullptr) {
        // The setting folder alone is made here. The template and output folders are left out,
        // because making them is part of what showing a document is tested for.
        stdfs::create_directory(dir / "setting");
        folders.templateFolder = (dir / "template").string();
        folders.outputFolder = (dir / "output").string();
        // The folder variables are bound to the fields before the first Show(), so that the fields
        // have values to take up when a document appears.
        states.RegisterViewControls(folders);
        view.resize(640, 400);
    }

    QLineEdit* Field(const char* name) { return view.findChild<QLineEdit*>(name); }
    QPushButton* Button(const char* name) { return view.findChild<QPushButton*>(name); }
    stdfs::path StateFile() const { return dir / "setting" / "CKestrelView.txt"; }
    // A new or opened document, as the application shows it: the rows as its unchanged table.
    void Show(const std::vector<GridRow>& rows) {
        // The order matters: the rows are set, then taken as the baseline, then shown. Without the
        // new baseline the rows would be compared with those of the previous document, and the
        // tests expect a document just shown to count as unmodified.
        document.SetRows(rows);
        document.TakeBaseline();
        view.ShowDocument();
    }

    // Members are destroyed in reverse order, so the view goes first, while all it was given still
    // exists, and the temporary folder goes last.
    TempDir dir;
    ControlStateRegistry states;
    ViewFolders folders;
    TableDocument document;
    RecordingOfficeFactory office;
    MainForm view;
};

}  // namespace

// The clicks in these tests block, because each opens a modal dialog that returns only once it has
// been answered. Answers are therefore queued in a ModalAnswerer before the click, in the order in
// which the boxes will come, and the dialogs' contents are copied out by handlers for checking
// afterwards. AllAnswered() and Unexpected() then show whether a dialog stayed away or an
// unplanned one turned up.
class BatchUiTest : public QObject {
    Q_OBJECT

  private slots:
    // Cancel, Esc and the window's close button each stop the run at its next entry; until the
    // run has stopped, the dialog stays up.
    void progressCancelStopsBetweenEntries_data();
    void progressCancelStopsBetweenEntries();
    void progressRethrowsTheRunsFailure();
    void progressShowsTheWalkOfALargeTemplate();
    void progressCountsTheEntriesOfEachRow();

    void initialUpdateShowsTheDocument();
    void folderFlow();
    void controlStateFileLines();
    void openButtons_data();
    void openButtons();
    void csvExportAndImport();
    void csvErrorsShown_data();
    void csvErrorsShown();
    void csvDialogCancelled();
    void batchRunFromButton();
    void batchUsesTheFoldersTheFieldsShow_data();
    void batchUsesTheFoldersTheFieldsShow();
    void batchRefused_data();
    void batchRefused();
    void batchOffersToMakeTheOutputFolder_data();
    void batchOffersToMakeTheOutputFolder();
    void batchOfficeMessagesShown_data();
    void batchOfficeMessagesShown();
    void resultShowsTheSummary_data();
    void resultShowsTheSummary();
    void resultNamesWhatWasNeverFound();
    void resultSavesTheReport_data();
    void resultSavesTheReport();
    void progressShowsTheFilesAPreviewLooksInto();
    void previewShowsRowsTargetsAndWarningsThenRuns();
    void previewOfFolders_data();
    void previewOfFolders();
    void previewOfManyRowsScrollsToAWarningsRow();
    void confirmationShowsTheNamesWarnings_data();
    void confirmationShowsTheNamesWarnings();
    void tabOrderAndToolTips();
    void layoutWidening();
    void layoutTooNarrow();
};

void BatchUiTest::progressCancelStopsBetweenEntries_data() {
    // The three ways lead through different Qt paths: a button's signal, a key event and a close
    // event. Each must end in the same request to stop.
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "button";
    QTest::newRow("escape") << "escape";
    QTest::newRow("close") << "close";
}

// The handler waits until the run has reported three entries and then asks it to stop in the way
// named by the data row. Run() blocks until the work has ended, so the checks after it see the
// dialog's final state.
void BatchUiTest::progressCancelStopsBetweenEntries() {
    QFETCH(QString, how);
    BatchProgressDialog dialog;
    std::atomic<int> entries{0};
    bool stillShownAfterCancel = false;
    ModalAnswerer answerer;
    answerer.Other([&](QWidget* w) {
        // False means that the moment has not come yet and the handler is to be asked again.
        // Waiting for three entries proves that the run is under way and not stopped before it
        // began.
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
        // Read directly after the request, before control is back in the dialog's event loop. A
        // dialog that closed itself on Esc or on the close button would already be hidden here,
        // while its run might still be writing.
        stillShownAfterCancel = dialog.isVisible();
        return true;
    });

    BatchSummary summary =
        dialog.Run([&](BatchProgress& progress) { return RunUntilCancelled(progress, entries); });

    QVERIFY(summary.cancelled);
    QVERIFY(stillShownAfterCancel);
    QVERIFY(!dialog.isVisible());
    // The button is still disabled after the run, so a second request cannot be made by clicking
    // it again.
    QVERIFY(!dialog.findChild<QPushButton*>("cancel")->isEnabled());
}

// Before the first row, a walk of a large template tree says how far it has come.
void BatchUiTest::progressShowsTheWalkOfALargeTemplate() {
    BatchProgressDialog dialog;
    QString shown;
    ModalAnswerer answerer;
    answerer.Other([&](QWidget* w) {
        // The handler polls the label until the number reported by the run appears in it, because
        // the report and its display do not happen at the same moment.
        const QString text = dialog.findChild<QLabel*>("row")->text();
        if (w != &dialog || !text.contains("3000")) {
            return false;
        }
        shown = text;
        dialog.findChild<QPushButton*>("cancel")->click();
        return true;
    });

    BatchSummary summary = dialog.Run([](BatchProgress& progress) {
        // No row is started in this run, so the text on the row label can come only from the
        // listing of the template.
        progress.TemplateListed(3000);
        BatchSummary stopped;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!progress.CancelRequested() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Taken from the request itself: after a timeout it is false, and the check for a
        // cancelled summary fails.
        stopped.cancelled = progress.CancelRequested();
        return stopped;
    });

    QVERIFY(summary.cancelled);
    QCOMPARE(shown, Utf8(texts::kWalkListedBefore) + "3000" + Utf8(texts::kWalkListedAfter));
}

// The bar moves with every entry, not only with every row: a first row of many files is not left
// at nothing. The labels say which row, and how many of its entries are written.
void BatchUiTest::progressCountsTheEntriesOfEachRow() {
    BatchProgressDialog dialog;
    // The handler and the run take turns through this counter. The run moves to a position and
    // waits, the handler sees the bar there, records it and raises the counter, and the run goes
    // on. Without the wait the bar could pass a position before the handler had looked.
    std::atomic<int> step{0};  // the test lets the run go on from one position to the next
    struct Shown {
        int value = -1;
        int maximum = -1;
        QString row;
        QString entries;
    };
    std::vector<Shown> shown;
    // Where the run stands at each step: row, entries done in it.
    const std::pair<int, int> positions[] = {{1, 1700}, {2, 850}, {2, 3400}};
    ModalAnswerer answerer;
    answerer.Other([&](QWidget* w) {
        const auto* bar = dialog.findChild<QProgressBar*>("bar");
        // Rows that are finished count in full. For row 2 with 850 entries done this gives (2 - 1)
        // * 3400 + 850 = 4250, out of a maximum of 2 * 3400 = 6800.
        const int expected = (positions[step].first - 1) * 3400 + positions[step].second;
        if (w != &dialog || bar->maximum() != 2 * 3400 || bar->value() != expected) {
            return false;
        }
        // The values are stored before the counter is raised, because raising it lets the run move
        // the bar and change the labels.
        shown.push_back({bar->value(), bar->maximum(), dialog.findChild<QLabel*>("row")->text(),
                         dialog.findChild<QLabel*>("entries")->text()});
        ++step;
        return step == static_cast<int>(std::size(positions));
    });

    dialog.Run([&](BatchProgress& progress) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits until the handler has recorded the position just reached. The common time limit
        // lets the run end even when the bar never shows the expected value; the number of
        // recorded positions then gives the failure away.
        auto waitFor = [&](int next) {
            while (step < next && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        };
        // Tells the dialog how many entries each row has. Together with the row count of 2 passed
        // to RowStarted() this yields the maximum of 6800.
        progress.TemplateWalked(3400);
        int row = 0;
        int done = 0;
        for (std::size_t i = 0; i < std::size(positions); ++i) {
            // A new row starts its count from zero, while a second position in the same row
            // continues it. From 850 to 3400 in row 2 only the remaining 2550 entries are
            // reported, and RowStarted() is not called again.
            if (positions[i].first != row) {
                row = positions[i].first;
                done = 0;
                progress.RowStarted(row, 2);
            }
            for (; done < positions[i].second; ++done) {
                progress.EntryDone(row, 2, "a.txt");
            }
            waitFor(static_cast<int>(i) + 1);
        }
        BatchSummary summary;
        summary.rowCount = 2;
        return summary;
    });

    // Checked first, since the lines below index the three recorded positions directly.
    QCOMPARE(shown.size(), std::size(positions));
    QCOMPARE(shown[0].value, 1700);
    QCOMPARE(shown[0].row, Utf8(view_texts::kProgressRow).arg(1).arg(2));
    QCOMPARE(shown[0].entries, Utf8(view_texts::kProgressEntries).arg(1700).arg(3400));
    QCOMPARE(shown[1].value, 3400 + 850);
    QCOMPARE(shown[1].row, Utf8(view_texts::kProgressRow).arg(2).arg(2));
    QCOMPARE(shown[1].entries, Utf8(view_texts::kProgressEntries).arg(850).arg(3400));
    // At the last position both rows are complete, 3400 + 3400, and the bar must be exactly full.
    QCOMPARE(shown[2].value, shown[2].maximum);
}

void BatchUiTest::progressRethrowsTheRunsFailure() {
    BatchProgressDialog dialog;
    bool thrown = false;
    try {
        // The return type is written out because the body only throws; the compiler would
        // otherwise deduce void, which does not fit a run that yields a summary. The exception
        // leaves the work and must arrive in the code that called Run(), with its type and message
        // kept.
        dialog.Run([](BatchProgress&) -> BatchSummary { throw std::runtime_error("no memory"); });
    } catch (const std::runtime_error& e) {
        thrown = QString::fromUtf8(e.what()) == "no memory";
    }
    QVERIFY(thrown);
    QVERIFY(!dialog.isVisible());
}

void BatchUiTest::initialUpdateShowsTheDocument() {
    Form f;
    // Two levels are missing here, so making the output folder would first need its parent. The
    // template folder lacks just one level, and the checks below compare the two cases.
    f.folders.outputFolder = (f.dir / "missing" / "output").string();
    f.Show(DefaultTable());

    // Without a state file the fields show the variables; the folders are made one level deep.
    QCOMPARE(f.Field("editTemplate")->text(), Q(f.dir / "template"));
    QCOMPARE(f.Field("editOutput")->text(), Q(f.dir / "missing" / "output"));
    QVERIFY(stdfs::is_directory(f.dir / "template"));
    QVERIFY(!stdfs::exists(f.dir / "missing"));
    for (const char* name : {"editSpare1", "editSpare2", "editSpare3"}) {
        // isHidden() tells whether the field itself was hidden. The form has not been shown in
        // this test, so isVisible() would be false for every field and would prove nothing.
        QVERIFY(f.Field(name)->isHidden());
        QVERIFY(!f.Field(name)->isEnabled());
    }
    QCOMPARE(f.view.Grid().Model().Table(), TableOf(DefaultTable()));
    // The grid's model counts its own displayed rows, which need not equal the row count of the
    // table behind it, so it is checked separately.
    QCOMPARE(f.view.Grid().model()->rowCount(), 2);
    QVERIFY(!f.view.Grid().Document().IsModified());

    // The next document replaces the table, and it counts as unchanged too.
    std::vector<GridRow> rows = PairTableRows({{"1", "$1$"}, {"2", "$2$"}, {"3", "$3$"}});
    // Three pairs instead of the default rows change both content and size, which shows that the
    // grid is rebuilt and not just refilled.
    f.Show(rows);
    QCOMPARE(f.view.Grid().Model().Table(), TableOf(rows));
    QCOMPARE(f.view.Grid().model()->rowCount(), 4);
    QVERIFY(!f.view.Grid().Document().IsModified());
}

// The variables always hold what the fields show, trimmed: chosen with a select button, typed, or
// brought back into the fields by a new document; saving keeps them so.
void BatchUiTest::folderFlow() {
    Form f;
    f.Show(DefaultTable());
    // Writes the state file while the fields still hold the original folders. The later Show()
    // reads them back from it, and the folder chosen in between is never saved.
    f.view.SaveControlStates();
    QVERIFY(stdfs::exists(f.StateFile()));

    stdfs::create_directory(f.dir / "chosen");
    ModalAnswerer answerer;
    // The answer is queued before the click, since click() returns only after the file dialog has
    // closed.
    answerer.File(Q(f.dir / "chosen"));
    f.Button("btnSelectTemplate")->click();
    QCOMPARE(answerer.FileDialogs().size(), 1u);
    // The picker starts in the folder that the field shows at that time.
    QCOMPARE(answerer.FileDialogs()[0].directory, Q(f.dir / "template"));
    QCOMPARE(f.Field("editTemplate")->text(), Q(f.dir / "chosen"));
    QCOMPARE(f.folders.templateFolder, (f.dir / "chosen").string());

    // A cancelled picker changes nothing.
    answerer.File(QString());
    f.Button("btnSelectOutput")->click();
    QCOMPARE(f.Field("editOutput")->text(), Q(f.dir / "output"));
    QCOMPARE(f.folders.outputFolder, (f.dir / "output").string());

    // Showing a document loads the saved states again. The chosen folder was not saved, so both
    // the field and the variable return to the template folder.
    f.Show(DefaultTable());
    QCOMPARE(f.Field("editTemplate")->text(), Q(f.dir / "template"));
    QCOMPARE(f.folders.templateFolder, (f.dir / "template").string());

    // The variable follows the text at once, without leaving the field or pressing Enter. The two
    // spaces stay in the field but not in the variable.
    f.Field("editOutput")->setText(Q(f.dir / "typed") + "  ");
    QCOMPARE(f.folders.outputFolder, (f.dir / "typed").string());
    f.view.SaveControlStates();
    QCOMPARE(f.folders.outputFolder, (f.dir / "typed").string());
    // The literal is split after \x1b on purpose. A hexadecimal escape takes in all hexadecimal
    // digits that follow, and the E of "Edit" is one, so in a single literal it would become part
    // of the escape.
    QVERIFY(ReadText(f.StateFile())
                .find("1006\x1b"
                      "Edit\x1b" +
                      (f.dir / "typed").string()) != std::string::npos);
    QVERIFY(answerer.AllAnswered());
    QCOMPARE(answerer.Unexpected(), 0);
}

// Every control of the form has its line, in the form's order; labels have none.
void BatchUiTest::controlStateFileLines() {
    Form f;
    f.Show(DefaultTable());
    f.view.SaveControlStates();
    // A line is the control's number, its class name and its text, separated by the escape
    // character and ended by CR LF.
    auto line = [](const std::string& id, const std::string& cls, const std::string& text) {
        return std::string(id).append("\x1b").append(cls).append("\x1b").append(text).append(
            "\r\n");
    };
    // The whole file is compared as one string, so an additional line, a missing one or a change
    // of order fails as well as a wrong value. The two folder fields carry their paths, the other
    // edit fields are empty, and the buttons are written as "0".
    const std::string expected =
        line("1009", "Button", "0") + line("1012", "Button", "0") + line("1011", "Button", "0") +
        line("1013", "Button", "0") + line("1004", "Edit", (f.dir / "template").string()) +
        line("1006", "Edit", (f.dir / "output").string()) + line("1000", "Button", "0") +
        line("1008", "SysListView32", "List1") + line("1005", "Edit", "") +
        line("1007", "Edit", "") + line("1001", "Button", "0") + line("1003", "Button", "0") +
        line("1010", "Edit", "");
    // A label that was written by mistake would also show up here, as an extra line.
    QCOMPARE(ReadText(f.StateFile()), expected);
}

void BatchUiTest::openButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    // The path is given relative to the temporary folder, which is not known when the data rows
    // are built. The test puts the folder in front.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("around");  // spaces typed around the path
    QTest::addColumn<bool>("opens");
    QTest::newRow("typed folder") << "btnOpenTemplate"
                                  << "editTemplate"
                                  << "typed folder"
                                  << "" << true;
    QTest::newRow("file") << "btnOpenOutput"
                          << "editOutput"
                          << "手順書.txt"
                          << "" << true;
    QTest::newRow("nothing there") << "btnOpenTemplate"
                                   << "editTemplate"
                                   << "nothing"
                                   << "" << false;
    QTest::newRow("empty") << "btnOpenOutput"
                           << "editOutput"
                           << ""
                           << "" << false;
    // This row and the next separate two effects of trimming: a padded path still opens, and a
    // field that holds nothing but spaces counts as empty.
    QTest::newRow("spaces around the folder") << "btnOpenOutput"
                                              << "editOutput"
                                              << "typed folder"
                                              << "  " << true;
    QTest::newRow("only spaces") << "btnOpenTemplate"
                                 << "editTemplate"
                                 << ""
                                 << "  " << false;
}

// The open buttons open what the field shows, without the spaces around it, and nothing when it
// names nothing; the field keeps its text.
void BatchUiTest::openButtons() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, around);
    QFETCH(bool, opens);
    Form f;
    f.Show(DefaultTable());
    // Both the folder and the file exist in every case, so whether something opens depends on the
    // text in the field alone.
    stdfs::create_directory(f.dir / "typed folder");
    WriteText(f.dir / "手順書.txt", "text");
    // An empty name must give an empty path. With the folder and a slash in front it would name
    // the temporary folder, which exists and would be opened.
    const QString path = typed.isEmpty() ? QString() : Q(f.dir.path()) + "/" + typed;
    const QString shown = around + path + around;
    UrlRecorder recorder;

    f.Field(field.toLatin1())->setText(shown);
    f.Button(button.toLatin1())->click();

    // The whole list is compared, so opening the same thing twice fails too, and where nothing may
    // open the list must be empty.
    QCOMPARE(recorder.urls, opens ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
    QCOMPARE(f.Field(field.toLatin1())->text(), shown);
    // A wait cursor set during the opening must have been taken back, also when there was nothing
    // to open.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void BatchUiTest::csvExportAndImport() {
    Form f;
    f.Show(DefaultTable());
    const stdfs::path exported = f.dir / "表.csv";
    ModalAnswerer answerer;

    answerer.File(Q(exported));
    f.Button("btnCsvExport")->click();
    QCOMPARE(answerer.FileDialogs().size(), 1u);
    QCOMPARE(answerer.FileDialogs()[0].mode, QFileDialog::AcceptSave);
    QCOMPARE(answerer.FileDialogs()[0].nameFilters, QStringList{Utf8(view_texts::kCsvFilter)});
    // The exported bytes must equal what the formatter gives for the table in the grid, so neither
    // the form nor the file layer may add or change anything.
    QCOMPARE(ReadText(exported), FormatCsv(f.view.Grid().Model().Table()));
    // The path used is remembered in the document in Shift_JIS, the form in which the document
    // holds its text.
    QCOMPARE(f.document.CsvPath().Text(), Sjis(exported.string()));

    // A name without an extension gets ".csv".
    answerer.File(Q(f.dir / "noext"));
    f.Button("btnCsvExport")->click();
    QVERIFY(stdfs::exists(f.dir / "noext.csv"));

    const stdfs::path other = f.dir / "other.csv";
    // Four lines of two values, each with a comma at its end, as a table that differs from the
    // default one in both size and content.
    WriteText(other, Sjis("a,b,\r\nc,d,\r\ne,f,\r\ng,h,\r\n"));
    answerer.File(Q(other));
    f.Button("btnCsvImport")->click();
    // The answerer keeps the dialogs of the whole test. Two exports came before, so the import is
    // the third and has index 2. It starts at the file of the last export, with the extension that
    // was added to it.
    QCOMPARE(answerer.FileDialogs().size(), 3u);
    QCOMPARE(answerer.FileDialogs()[2].mode, QFileDialog::AcceptOpen);
    QCOMPARE(answerer.FileDialogs()[2].startFile, Q(f.dir / "noext.csv"));
    const GridTable& table = f.view.Grid().Model().Table();
    // The four lines make a table of five rows, while the grid's model shows four. Lines and
    // columns count from zero, so Cell(3, 1) is the second value of the fourth line, "h".
    QCOMPARE(table.RowCount(), 5);
    QCOMPARE(table.Cell(3, 1), std::string("h"));
    QCOMPARE(f.view.Grid().model()->rowCount(), 4);
    // Importing counts as a change by the user, unlike showing a document, which sets a new
    // baseline.
    QVERIFY(f.view.Grid().Document().IsModified());
    QCOMPARE(f.document.CsvPath().Text(), Sjis(other.string()));

    // The document keeps CP932 only: a path it cannot hold is used, and the last one is kept.
    const stdfs::path hangul = f.dir / "한글.csv";
    answerer.File(Q(hangul));
    f.Button("btnCsvExport")->click();
    QVERIFY(stdfs::exists(hangul));
    QCOMPARE(f.document.CsvPath().Text(), Sjis(other.string()));
    QCOMPARE(answerer.Unexpected(), 0);
    QVERIFY(answerer.Boxes().empty());
}

void BatchUiTest::csvErrorsShown_data() {
    QTest::addColumn<bool>("exporting");
    QTest::newRow("import of a broken file") << false;
    QTest::newRow("export below a regular file") << true;
}

// A CSV file that cannot be read or written is reported, naming the file; the table stays.
void BatchUiTest::csvErrorsShown() {
    // One body serves both directions. Exporting fails because a regular file stands where a
    // folder is needed, and importing fails because the quote in the file is never closed.
    QFETCH(bool, exporting);
    Form f;
    f.Show(DefaultTable());
    stdfs::path path;
    if (exporting) {
        WriteText(f.dir / "plain", "a file, not a folder");
        path = f.dir / "plain" / "table.csv";
    } else {
        path = f.dir / "broken.csv";
        WriteText(path, "\"an open quote,\r\n");
    }
    ModalAnswerer answerer;
    // Two answers are queued, one for the file dialog and one for the warning that follows it.
    // Without the second the modal warning would have nothing to close it.
    answerer.File(Q(path));
    answerer.Box(QMessageBox::Ok);

    f.Button(exporting ? "btnCsvExport" : "btnCsvImport")->click();

    QCOMPARE(answerer.Boxes().size(), 1u);
    const SeenBox& box = answerer.Boxes()[0];
    QCOMPARE(box.title, Utf8("Trovane"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.text,
             Utf8(exporting ? view_texts::kCsvExportFailed : view_texts::kCsvImportFailed));
    // The main text is the same for all files, so the path has to be in the detail.
    QVERIFY2(box.detail.contains(Q(path)), qPrintable(box.detail));
    // A failed import must not leave the table half filled, and the document must not count as
    // modified.
    QCOMPARE(f.view.Grid().Model().Table(), TableOf(DefaultTable()));
    QVERIFY(!f.view.Grid().Document().IsModified());
    // The chosen path is remembered even though the operation failed, so the next dialog starts at
    // the same file.
    QCOMPARE(f.document.CsvPath().Text(), Sjis(path.string()));
    QVERIFY(!stdfs::exists(f.dir / "plain" / "table.csv"));
}

void BatchUiTest::csvDialogCancelled() {
    Form f;
    f.Show(DefaultTable());
    // No such file is created. The remembered path is offered as the starting point whether or not
    // the file exists.
    f.document.CsvPath().SetText(Sjis((f.dir / "前回.csv").string()));
    ModalAnswerer answerer;
    // One answer is queued for each click. Both dialogs must start from the same remembered file,
    // which also shows that cancelling the first did not change it.
    for (const char* button : {"btnCsvImport", "btnCsvExport"}) {
        answerer.File(QString());
        f.Button(button)->click();
    }
    QCOMPARE(answerer.FileDialogs().size(), 2u);
    for (const SeenFileDialog& dialog : answerer.FileDialogs()) {
        QCOMPARE(dialog.startFile, Q(f.dir / "前回.csv"));
    }
    QCOMPARE(f.document.CsvPath().Text(), Sjis((f.dir / "前回.csv").string()));
    QVERIFY(!f.view.Grid().Document().IsModified());
    QVERIFY(answerer.Boxes().empty());
}

// The run asked for and made from the button: every data row rebuilds the tree with its values in
// names and, through the office suite, inside the copies; the summary goes to the status bar and
// into the result box, which opens the output folder on request.
void BatchUiTest::batchRunFromButton() {
    Form f;
    const stdfs::path tpl = f.dir / "template";
    const stdfs::path out = f.dir / "output";
    // The template has a folder named by the placeholder with a document in it, a workbook that
    // holds the placeholder inside only, and a text file without any.
    WriteText(tpl / "$#$#工程番号$#$#" / "手順書.doc", Sjis("番号 $#$#工程番号$#$#"));
    WriteText(tpl / "一覧.xls", Sjis("一覧 $#$#工程番号$#$#"));
    WriteText(tpl / "メモ.txt", "memo");
    // Each pair is a value and the placeholder it replaces, so the same placeholder becomes 1234-1
    // in the first data row and 1234-2 in the second.
    f.Show(PairTableRows({{"1234-1", "$#$#工程番号$#$#"}, {"1234-2", "$#$#工程番号$#$#"}}));
    QSignalSpy status(&f.view, &MainForm::StatusText);
    UrlRecorder recorder;
    SeenResult result;
    bool openedWhileShown = false;
    ModalAnswerer answerer;
    // The progress dialog is modal as well, but it closes by itself when the run ends. It is
    // declared as expected so that it is neither answered nor counted as an intruder.
    answerer.LetPass<BatchProgressDialog>();
    answerer.Box(QMessageBox::Yes);
    // The order inside the handler matters: the texts are read first, then the folder is opened
    // and the box is checked to be still there, and the close button ends it at last.
    answerer.Dialog<BatchResultDialog>([&](BatchResultDialog& dialog) {
        result = ReadResult(dialog);
        dialog.findChild<QPushButton*>("openOutput")->click();
        openedWhileShown = dialog.isVisible();
        dialog.findChild<QPushButton*>("close")->click();
    });

    f.Button("btnBatch")->click();

    QCOMPARE(answerer.Boxes().size(), 1u);
    const SeenBox& confirm = answerer.Boxes()[0];
    QCOMPARE(confirm.title, Utf8("Trovane"));
    QCOMPARE(confirm.text, Utf8(view_texts::kBatchConfirm));
    QCOMPARE(confirm.icon, QMessageBox::Question);
    QCOMPARE(confirm.buttons, QMessageBox::Yes | QMessageBox::No);
    // Only the folder name contains the placeholder, so each row gets a folder of its own, but
    // both rows write the same 一覧.xls and メモ.txt. The output therefore has six items.
    QCOMPARE(Tree(out), (std::set<std::string>{"1234-1", "1234-1/手順書.doc", "1234-2",
                                               "1234-2/手順書.doc", "一覧.xls", "メモ.txt"}));
    QCOMPARE(ReadText(out / "1234-1" / "手順書.doc"), Sjis("番号 1234-1"));
    QCOMPARE(ReadText(out / "1234-2" / "手順書.doc"), Sjis("番号 1234-2"));
    // The second row overwrote the workbook of the first, so its value is the one left in the
    // file.
    QCOMPARE(ReadText(out / "一覧.xls"), Sjis("一覧 1234-2"));
    // The suite is started once and shut down once for the whole run, although two rows with two
    // office files each were worked on.
    QCOMPARE(f.office.log.starts, 1);
    QCOMPARE(f.office.log.shutdowns, 1);

    BatchSummary expected;
    expected.rowCount = 2;
    expected.rowsDone = 2;
    // Each row makes one folder and copies three files, one of them a workbook and one a document.
    // Two rows give 2 folders, 6 files, 2 workbooks and 2 documents. Files that the second row
    // overwrites are counted again, so the number is higher than the files left on disk.
    expected.foldersCreated = 2;
    expected.filesCopied = 6;
    expected.workbooks = 2;
    expected.documents = 2;
    QCOMPARE(status.count(), 1);
    // The expected text comes from the same formatter, so the test fixes the numbers and the
    // single message, not the wording.
    QCOMPARE(status[0][0].toString(), QString::fromStdString(FormatBatchSummary(expected)));
    QVERIFY(result.shown);
    QCOMPARE(result.heading, Utf8(view_texts::kResultDone));
    QCOMPARE(result.rows, Utf8(view_texts::kResultRowsValue).arg(2).arg(2));
    QCOMPARE(result.counts, (QStringList{"2", "6", "2", "2"}));
    QCOMPARE(result.failure, QString());
    QVERIFY(result.problems.isEmpty());
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(Q(out))});
    QVERIFY(openedWhileShown);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // A run reads the table but must not mark the document as changed.
    QVERIFY(!f.view.Grid().Document().IsModified());
    QVERIFY(answerer.AllAnswered());
    QCOMPARE(answerer.Unexpected(), 0);
}

void BatchUiTest::batchUsesTheFoldersTheFieldsShow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("typed into both fields, with spaces around") << "typed";
    QTest::newRow("chosen, then a new document brings the saved folders back") << "new document";
}

// The run writes from the folder the template field shows into the one the output field shows,
// whichever way they came there; a folder chosen before the fields changed again is not used.
void BatchUiTest::batchUsesTheFoldersTheFieldsShow() {
    QFETCH(QString, how);
    Form f;
    WriteText(f.dir / "template" / "saved.txt", "saved");
    WriteText(f.dir / "手入力" / "typed.txt", "typed");
    // The output folder exists beforehand, so the form has no reason to offer to make it and a
    // single confirmation is enough.
    stdfs::create_directory(f.dir / "typed output");
    f.Show(PairTableRows({{"1", "$1$"}}));
    ModalAnswerer answerer;
    stdfs::path from;
    stdfs::path into;
    if (how == "typed") {
        // A space in front and a tab behind: the trimming must cover both ends and more than the
        // space character.
        f.Field("editTemplate")->setText(" " + Q(f.dir / "手入力") + "\t");
        f.Field("editOutput")->setText(Q(f.dir / "typed output") + "  ");
        from = f.dir / "手入力";
        into = f.dir / "typed output";
    } else {
        // The states are saved with the original template folder before another is chosen. The
        // second Show() brings the saved folder back, and the run must follow the field and not
        // the last choice made in the picker.
        f.view.SaveControlStates();
        answerer.File(Q(f.dir / "手入力"));
        f.Button("btnSelectTemplate")->click();
        QCOMPARE(f.Field("editTemplate")->text(), Q(f.dir / "手入力"));
        f.Show(PairTableRows({{"1", "$1$"}}));
        QCOMPARE(f.Field("editTemplate")->text(), Q(f.dir / "template"));
        from = f.dir / "template";
        into = f.dir / "output";
    }
    answerer.LetPass<BatchProgressDialog>();
    answerer.Box(QMessageBox::Yes);
    SeenResult result;
    answerer.Dialog<BatchResultDialog>(
        [&](BatchResultDialog& dialog) { result = ReadResult(dialog); });

    f.Button("btnBatch")->click();

    QVERIFY(result.shown);
    QCOMPARE(result.heading, Utf8(view_texts::kResultDone));
    // The placeholder $1$ occurs in no file name, so the output must have the same tree as the
    // source. The two candidate folders hold files with different names, so a copy from the wrong
    // one would show.
    QCOMPARE(Tree(into), Tree(from));
    QCOMPARE(f.folders.templateFolder, from.string());
    QCOMPARE(f.folders.outputFolder, into.string());
    if (how == "typed") {
        QVERIFY(Tree(f.dir / "output").empty());
    }
    QVERIFY(answerer.AllAnswered());
    QCOMPARE(answerer.Unexpected(), 0);
}

void BatchUiTest::batchRefused_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    // The message is null because answering No brings no second box, and the test does not look at
    // the column in this case.
    QTest::newRow("answered No") << "no" << QString();
    QTest::newRow("template folder missing") << "template" << Utf8(texts::kTemplateFolderMissing);
    QTest::newRow("template field empty") << "no template" << Utf8(texts::kTemplateFolderMissing);
    QTest::newRow("output is a file") << "output file" << Utf8(texts::kOutputFolderMissing);
    QTest::newRow("output field empty") << "no output" << Utf8(texts::kOutputFolderMissing);
    QTest::newRow("output inside template") << "overlap" << Utf8(texts::kFoldersOverlap);
    QTest::newRow("missing output inside template")
        << "missing overlap" << Utf8(texts::kFoldersOverlap);
}

// Nothing is written, nor a folder made, when the user says No or a check of the typed folders
// fails; a failed check says why.
void BatchUiTest::batchRefused() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    Form f;
    // The template is valid and holds a file, so a run that was started in spite of the refusal
    // would leave a trace in the output.
    WriteText(f.dir / "template" / "a.txt", "a");
    WriteText(f.dir / "plain", "a file");
    f.Show(PairTableRows({{"1", "$1$"}}));
    // The fields are changed after Show(), since showing a document would fill them again from the
    // saved or bound values.
    if (situation == "template") {
        f.Field("editTemplate")->setText(Q(f.dir / "gone"));
    } else if (situation == "no template") {
        f.Field("editTemplate")->setText("  ");
    } else if (situation == "output file") {
        f.Field("editOutput")->setText(Q(f.dir / "plain"));
    } else if (situation == "no output") {
        f.Field("editOutput")->clear();
    } else if (situation == "overlap") {
        // In this case the output folder exists inside the template. In the next one two levels of
        // it are missing, and the overlap must be found before the form offers to make the folder,
        // because the second box has to be the warning.
        stdfs::create_directory(f.dir / "template" / "out");
        f.Field("editOutput")->setText(Q(f.dir / "template" / "out"));
    } else if (situation == "missing overlap") {
        f.Field("editOutput")->setText(Q(f.dir / "template" / "new" / "out"));
    }
    QSignalSpy status(&f.view, &MainForm::StatusText);
    ModalAnswerer answerer;
    // The question whether to run comes first in every case, and the folders are checked after it.
    // A failed check thus needs two answers, Yes and then OK.
    answerer.Box(situation == "no" ? QMessageBox::No : QMessageBox::Yes);
    if (situation != "no") {
        answerer.Box(QMessageBox::Ok);
    }

    f.Button("btnBatch")->click();

    QCOMPARE(answerer.Boxes().size(), situation == "no" ? 1u : 2u);
    if (situation != "no") {
        const SeenBox& box = answerer.Boxes()[1];
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // No run took place, so the status bar gets no summary.
    QCOMPARE(status.count(), 0);
    QVERIFY(Tree(f.dir / "output").empty());
    // For the overlap the test made "out" itself, so it is expected. For the missing one, "new"
    // must not have appeared.
    std::set<std::string> templateTree{"a.txt"};
    if (situation == "overlap") {
        templateTree.insert("out");
    }
    QCOMPARE(Tree(f.dir / "template"), templateTree);
    QCOMPARE(ReadText(f.dir / "plain"), std::string("a file"));
    QCOMPARE(answerer.Unexpected(), 0);
}

void BatchUiTest::batchOffersToMakeTheOutputFolder_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("made, with the folder above it") << "yes";
    QTest::newRow("declined") << "no";
    QTest::newRow("cannot be made below a file") << "fails";
}

// An output folder that is not there is offered to be made, naming it: Yes makes it and runs into
// it, No ends without a run, and a folder that cannot be made is reported with its path.
void BatchUiTest::batchOffersToMakeTheOutputFolder() {
    QFETCH(QString, answer);
    Form f;
    WriteText(f.dir / "template" / "a.txt", "a");
    WriteText(f.dir / "plain", "a file");
    f.Show(PairTableRows({{"1", "$1$"}}));
    // The normal path lacks two levels, so making it includes the folder above. The failing path
    // lies below a regular file and cannot be made by any user.
    const stdfs::path wanted =
        answer == "fails" ? f.dir / "plain" / "out" : f.dir / "新しい" / "出力";
    f.Field("editOutput")->setText(Q(wanted));
    QSignalSpy status(&f.view, &MainForm::StatusText);
    ModalAnswerer answerer;
    answerer.LetPass<BatchProgressDialog>();
    answerer.Box(QMessageBox::Yes);
    // The first answer confirms the run and this one answers the offer to make the folder. A
    // folder that cannot be made then brings a third box, the warning.
    answerer.Box(answer == "no" ? QMessageBox::No : QMessageBox::Yes);
    SeenResult result;
    if (answer == "yes") {
        answerer.Dialog<BatchResultDialog>(
            [&](BatchResultDialog& dialog) { result = ReadResult(dialog); });
    } else if (answer == "fails") {
        answerer.Box(QMessageBox::Ok);
    }

    f.Button("btnBatch")->click();

    QCOMPARE(answerer.Boxes().size(), answer == "fails" ? 3u : 2u);
    const SeenBox& question = answerer.Boxes()[1];
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    // The question must contain the full path, so that the user sees where the folder would be.
    QCOMPARE(question.text, Utf8(view_texts::kAskCreateOutputFolder).arg(Q(wanted)));
    if (answer == "yes") {
        QCOMPARE(Tree(wanted), (std::set<std::string>{"a.txt"}));
        QVERIFY(result.shown);
        QCOMPARE(status.count(), 1);
    } else {
        // Declining must not leave the upper folder behind. In the failing case the wanted path
        // lies elsewhere, so this one is absent as well.
        QVERIFY(!stdfs::exists(f.dir / "新しい"));
        QVERIFY(!result.shown);
        QCOMPARE(status.count(), 0);
    }
    if (answer == "fails") {
        const SeenBox& box = answerer.Boxes()[2];
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.text, Utf8(view_texts::kCannotCreateOutputFolder));
        // The detail is the path, a colon and a space, and then the system's reason. The reason's
        // wording differs between systems, so the next check asks only that there is more text
        // than the path plus those two characters.
        QVERIFY2(box.detail.startsWith(Q(wanted) + ": "), qPrintable(box.detail));
        QVERIFY2(box.detail.size() > Q(wanted).size() + 2, qPrintable(box.detail));
        QCOMPARE(ReadText(f.dir / "plain"), std::string("a file"));
    }
    // The default output folder from the variables must stay empty, because the field named
    // another one.
    QVERIFY(Tree(f.dir / "output").empty());
    QVERIFY(answerer.AllAnswered());
    QCOMPARE(answerer.Unexpected(), 0);
}

void BatchUiTest::batchOfficeMessagesShown_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("summary");
    // The three cases differ in weight. A workbook that will not open and a refused replacement
    // leave the run to finish with problems, while a missing suite ends it as failed.
    QTest::newRow("the suite cannot open the workbook")
        << "open fails" << Utf8(view_texts::kResultDoneWithProblems) << QString()
        << Utf8("一覧.xls: cannot open 一覧.xls") << Utf8(texts::kSummaryProblemsBefore);
    QTest::newRow("no suite on this machine")
        << "no suite" << Utf8(view_texts::kResultFailed) << Utf8(texts::kOfficeNotFound)
        << QString() << Utf8(texts::kSummaryFailed);
    QTest::newRow("a replacement refused inside the workbook")
        << "refused" << Utf8(view_texts::kResultDoneWithProblems) << QString()
        << Utf8("一覧.xls: ") + Utf8(texts::kExceptionDetected)
        << Utf8(texts::kSummaryProblemsBefore);
}

// What the office work reports reaches the user in the result box after the run: a failure that
// ended it, or the files and replacements that the suite could not do, one line each; the summary
// in the status bar says which.
void BatchUiTest::batchOfficeMessagesShown() {
    QFETCH(QString, situation);
    QFETCH(QString, heading);
    QFETCH(QString, failure);
    QFETCH(QString, problem);
    QFETCH(QString, summary);
    // Without an office factory the form gets a null pointer, the case of a machine that has no
    // suite.
    Form f(situation != "no suite");
    if (situation == "open fails") {
        // The recorder is set to fail at exactly this call or to refuse exactly this text, so that
        // a single step of the office work goes wrong.
        f.office.log.failOn = "open 一覧.xls";
    } else if (situation == "refused") {
        f.office.log.refuse = "$1$";
    }
    WriteText(f.dir / "template" / "一覧.xls", "xls");
    // Two rows write the same workbook. For the refusal only the first row's placeholder is
    // concerned.
    f.Show(PairTableRows({{"1", "$1$"}, {"2", "$2$"}}));
    QSignalSpy status(&f.view, &MainForm::StatusText);
    ModalAnswerer answerer;
    answerer.LetPass<BatchProgressDialog>();
    answerer.Box(QMessageBox::Yes);
    SeenResult result;
    answerer.Dialog<BatchResultDialog>(
        [&](BatchResultDialog& dialog) { result = ReadResult(dialog); });

    f.Button("btnBatch")->click();

    QCOMPARE(answerer.Boxes().size(), 1u);
    QVERIFY(result.shown);
    QCOMPARE(result.heading, heading);
    if (failure.isEmpty()) {
        QCOMPARE(result.failure, QString());
    } else {
        // Only the beginning is compared, since a further detail may follow the message.
        QVERIFY2(result.failure.startsWith(failure), qPrintable(result.failure));
    }
    if (problem.isEmpty()) {
        QVERIFY(result.problems.isEmpty());
        QCOMPARE(result.problemsTitle, QString());
    } else {
        // Exactly one line is expected in both cases with problems, although the workbook is
        // copied for two rows.
        QCOMPARE(result.problems.size(), 1);
        QVERIFY2(result.problems[0].contains(problem), qPrintable(result.problems[0]));
        QCOMPARE(result.problemsTitle, Utf8(view_texts::kResultProblems).arg(1));
    }
    QCOMPARE(status.count(), 1);
    // The status text also holds the counts, so it is searched for the phrase of this ending
    // instead of being compared as a whole.
    QVERIFY2(status[0][0].toString().contains(summary), qPrintable(status[0][0].toString()));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(answerer.Unexpected(), 0);
}

// Presentations and text files are counted where a run had any, and the placeholders that no row
// found anywhere are named once the run has been through every row.
void BatchUiTest::resultNamesWhatWasNeverFound() {
    BatchSummary summary;
    summary.rowCount = 2;
    summary.rowsDone = 2;
    summary.textFiles = 4;
    // The numbers are the replacements in names and inside files. The first placeholder has 2 and
    // 6, the second was found in neither place and is the one the box must name.
    summary.replacements = {{"$#$#番号$#$#", 2, 6}, {"$#$#工程$#$#", 0, 0}};
    BatchResultDialog dialog(summary, {}, "out");
    const auto text = [&dialog](const char* name) {
        const QLabel* label = dialog.findChild<QLabel*>(name);
        return label != nullptr ? label->text() : QString();
    };
    QCOMPARE(text("textFiles"), QStringLiteral("4"));
    // A kind of file that the run did not meet has no label at all, which the helper returns as an
    // empty text.
    QCOMPARE(text("presentations"), QString());
    QCOMPARE(text("neverFound"), Utf8(texts::kSummaryNeverFound) + Utf8("$#$#工程$#$#"));
    // Each placeholder's counts, in names and inside files.
    const QTreeWidget* replaced = dialog.findChild<QTreeWidget*>("replacements");
    QVERIFY(replaced != nullptr);
    QCOMPARE(replaced->topLevelItemCount(), 2);
    // Column 0 is the placeholder, column 1 its count in names and column 2 its count inside
    // files. A placeholder with zeros is still listed.
    QCOMPARE(replaced->topLevelItem(0)->text(0), Utf8("$#$#番号$#$#"));
    QCOMPARE(replaced->topLevelItem(0)->text(1), QStringLiteral("2"));
    QCOMPARE(replaced->topLevelItem(0)->text(2), QStringLiteral("6"));
    QCOMPARE(replaced->topLevelItem(1)->text(2), QStringLiteral("0"));

    // With one of two rows done, the placeholder might still have been found in the other. The
    // label is therefore left out, and its absence is checked on the widget itself and not through
    // an empty text.
    summary.rowsDone = 1;  // a run that stopped early did not look everywhere
    BatchResultDialog early(summary, {}, "out");
    QVERIFY(early.findChild<QLabel*>("neverFound") == nullptr);
}

void BatchUiTest::resultShowsTheSummary_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("cancelled") << "cancelled";
    QTest::newRow("failed, with its detail") << "failed";
    QTest::newRow("more problems than the list holds") << "many problems";
}

// The box says how the run ended, lists every problem (to a limit) in a list of its own, keeps a
// failure's detail, and opens the output folder as the run was given it.
void BatchUiTest::resultShowsTheSummary() {
    QFETCH(QString, ending);
    BatchSummary summary;
    // The counts are chosen to differ from each other, so a value shown in the wrong place is
    // noticed. Three of five rows are done in every ending.
    summary.rowCount = 5;
    summary.rowsDone = 3;
    summary.foldersCreated = 7;
    summary.filesCopied = 3400;
    summary.workbooks = 1;
    summary.documents = 0;
    if (ending == "cancelled") {
        summary.cancelled = true;
    } else if (ending == "failed") {
        summary.failure = BatchFailure{"コピーできません", "/out/a.txt: No space left on device"};
        // The problem text contains a line break, and the path and text must still stay together
        // in a single list item.
        summary.problems.push_back({"/out/b.xls", "例外検出: text [M]\nrefused"});
    } else {
        // Five more than the 1000 problems that the list shows one by one.
        for (int i = 0; i < 1005; ++i) {
            summary.problems.push_back({"/out/" + std::to_string(i) + ".doc", "壊れています"});
        }
    }
    UrlRecorder recorder;
    // The output folder is given as a relative path, to see what the open button makes of it.
    BatchResultDialog dialog(summary, {}, "relative/出力");
    const SeenResult seen = ReadResult(dialog);

    QCOMPARE(seen.rows, Utf8(view_texts::kResultRowsValue).arg(3).arg(5));
    QCOMPARE(seen.counts, (QStringList{"7", "3400", "1", "0"}));
    if (ending == "cancelled") {
        QCOMPARE(seen.heading, Utf8(view_texts::kResultCancelled));
        QCOMPARE(seen.failure, QString());
        QVERIFY(seen.problems.isEmpty());
    } else if (ending == "failed") {
        QCOMPARE(seen.heading, Utf8(view_texts::kResultFailed));
        QCOMPARE(seen.failure, Utf8("コピーできません\n/out/a.txt: No space left on device"));
        QCOMPARE(seen.problems, QStringList{Utf8("/out/b.xls: 例外検出: text [M]\nrefused")});
    } else {
        QCOMPARE(seen.heading, Utf8(view_texts::kResultDoneWithProblems));
        // The title gives the true number, 1005, even though the list is cut off.
        QCOMPARE(seen.problemsTitle, Utf8(view_texts::kResultProblems).arg(1005));
        // A thousand problems and one closing line. Index 999 is the last problem shown,
        // "/out/999.doc", and index 1000 says that 5 more follow.
        QCOMPARE(seen.problems.size(), 1001);
        QCOMPARE(seen.problems[999], Utf8("/out/999.doc: 壊れています"));
        QCOMPARE(seen.problems[1000], Utf8(view_texts::kMoreProblemsBefore) + "5" +
                                          Utf8(view_texts::kMoreProblemsAfter));
    }

    dialog.findChild<QPushButton*>("openOutput")->click();
    // The URL is absolute, with the relative folder resolved against the current directory of the
    // process.
    QCOMPARE(recorder.urls,
             QList<QUrl>{QUrl::fromLocalFile(QDir::current().absoluteFilePath("relative/出力"))});
    // The box offers no choice to reject, so closing it with its button counts as accepted.
    dialog.findChild<QPushButton*>("close")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void BatchUiTest::resultSavesTheReport_data() {
    QTest::addColumn<QString>("chosen");   // the name given in the file dialog
    QTest::addColumn<QString>("written");  // the file written; empty when none can be
    QTest::newRow("CSV") << "報告.csv"
                         << "報告.csv";
    QTest::newRow("JSON, by its extension in any case") << "report.JSON"
                                                        << "report.JSON";
    // The new extension is added behind the old one and does not replace it, so "report.txt"
    // becomes "report.txt.csv".
    QTest::newRow("another extension gets .csv") << "report.txt"
                                                 << "report.txt.csv";
    // The null name tells the test to expect a warning instead of a file.
    QTest::newRow("below a regular file") << "plain/report.csv" << QString();
}

// The result box of a run from the button keeps that run's report: a line for every folder and
// file it made, with what was replaced there, as CSV or JSON by the name chosen. A report that
// cannot be written is reported, naming its file, and the box stays up.
void BatchUiTest::resultSavesTheReport() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    Form f;
    WriteText(f.dir / "template" / "$#$#工程番号$#$#" / "手順書.doc",
              Sjis("番号 $#$#工程番号$#$#"));
    WriteText(f.dir / "plain", "a file");
    f.Show(PairTableRows({{"1234-1", "$#$#工程番号$#$#"}, {"1234-2", "$#$#工程番号$#$#"}}));
    const QString path = Q(f.dir.path()) + "/" + chosen;
    // The answers nest here. The run brings the confirmation, the progress dialog and the result
    // box; the click inside the result box's handler then opens the file dialog, and a failure
    // opens a warning on top. Each kind finds its answer in the queue although the outer dialog is
    // still open.
    ModalAnswerer answerer;
    answerer.LetPass<BatchProgressDialog>();
    answerer.Box(QMessageBox::Yes);
    bool shownAfterSaving = false;
    answerer.Dialog<BatchResultDialog>([&](BatchResultDialog& dialog) {
        dialog.findChild<QPushButton*>("saveReport")->click();
        // By now the file dialog, and in the failing case the warning too, has been closed again,
        // and the result box must have outlived both.
        shownAfterSaving = dialog.isVisible();
    });
    answerer.File(path);
    if (written.isEmpty()) {
        answerer.Box(QMessageBox::Ok);
    }

    f.Button("btnBatch")->click();

    QVERIFY(answerer.AllAnswered());
    QCOMPARE(answerer.Unexpected(), 0);
    QVERIFY(shownAfterSaving);
    QCOMPARE(answerer.FileDialogs().size(), 1u);
    const SeenFileDialog& asked = answerer.FileDialogs()[0];
    QCOMPARE(asked.mode, QFileDialog::AcceptSave);
    QCOMPARE(asked.nameFilters,
             (QStringList{Utf8("CSVファイル(*.csv)"), Utf8("JSONファイル(*.json)")}));
    // The suggested file lies in the output folder of the run that has just ended.
    QCOMPARE(asked.startFile, Q(f.dir / "output" / "trovane_report.csv"));
    if (written.isEmpty()) {
        QCOMPARE(answerer.Boxes().size(), 2u);
        const SeenBox& box = answerer.Boxes()[1];
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.text, Utf8(view_texts::kReportSaveFailed));
        // The detail starts with the path and goes on with a reason from the system. Only the
        // presence of a reason is checked, since its wording varies.
        QVERIFY2(box.detail.startsWith(path + ": "), qPrintable(box.detail));
        QVERIFY2(box.detail.size() > path.size() + 2, qPrintable(box.detail));
        QCOMPARE(ReadText(f.dir / "plain"), std::string("a file"));
        return;
    }
    QCOMPARE(answerer.Boxes().size(), 1u);
    const QByteArray report = QByteArray::fromStdString(ReadText(f.dir / written.toStdString()));
    if (written.endsWith(".JSON")) {
        const QJsonObject json = QJsonDocument::fromJson(report).object();
        QCOMPARE(json["summary"].toObject()["rowsDone"].toInt(), 2);
        const QJsonArray targets = json["targets"].toArray();
        // Two rows with one folder and one document each make four targets, listed row by row with
        // the folder before its content. Index 3 is therefore the document of row 2.
        QCOMPARE(targets.size(), 4);
        const QJsonObject document = targets[3].toObject();
        QCOMPARE(document["row"].toInt(), 2);
        QCOMPARE(document["target"].toString(), Utf8("1234-2/手順書.doc"));
        QCOMPARE(document["kind"].toString(), QStringLiteral("document"));
        QCOMPARE(document["replaced"].toArray()[0].toObject()["count"].toInt(), 1);
        return;
    }
    // The CSV file begins with the UTF-8 byte order mark, by which spreadsheet programs recognise
    // the encoding. Its three bytes are cut off before the text is decoded.
    QVERIFY(report.startsWith("\xEF\xBB\xBF"));
    QStringList lines = QString::fromUtf8(report.mid(3)).split("\r\n");
    // Every line ends with CR LF, the last one too, so splitting leaves one empty piece at the
    // end, which is checked and removed.
    QCOMPARE(lines.takeLast(), QString());
    // The seconds a target took differ from run to run: only their form is compared.
    const QRegularExpression seconds(QStringLiteral(",\\d+\\.\\d{3}$"));
    // Starts at 1 because the heading has the column's name there and not a number.
    for (int i = 1; i < lines.size(); ++i) {
        QVERIFY2(lines[i].contains(seconds), qPrintable(lines[i]));
        lines[i].replace(seconds, QString());
    }
    QCOMPARE(lines, (QStringList{
                        Utf8("行,template,作成先,種類,置換,問題,秒"),
                        Utf8("1,$#$#工程番号$#$#,1234-1,フォルダ,$#$#工程番号$#$#×1,"),
                        Utf8("1,$#$#工程番号$#$#/手順書.doc,1234-1/手順書.doc,文書,"
                             "$#$#工程番号$#$#×1,"),
                        Utf8("2,$#$#工程番号$#$#,1234-2,フォルダ,$#$#工程番号$#$#×1,"),
                        Utf8("2,$#$#工程番号$#$#/手順書.doc,1234-2/手順書.doc,文書,"
                             "$#$#工程番号$#$#×1,"),
                    }));
}

// While a preview looks into the template files, before any row, the dialog says so and how many
// it has looked into, and names the file; the bar only shows that it works.
void BatchUiTest::progressShowsTheFilesAPreviewLooksInto() {
    BatchProgressDialog dialog;
    QString row;
    QString entries;
    QString target;
    int maximum = -1;
    ModalAnswerer answerer;
    answerer.Other([&](QWidget* w) {
        // Waits for the text that belongs to two files, so that both reports have been displayed
        // before the other labels are read.
        if (w != &dialog || dialog.findChild<QLabel*>("entries")->text() !=
                                Utf8(view_texts::kProgressLooked).arg(2)) {
            return false;
        }
        row = dialog.findChild<QLabel*>("row")->text();
        entries = dialog.findChild<QLabel*>("entries")->text();
        target = dialog.findChild<QLabel*>("target")->text();
        maximum = dialog.findChild<QProgressBar*>("bar")->maximum();
        dialog.findChild<QPushButton*>("cancel")->click();
        return true;
    });

    // RunWork() takes work that returns no summary, since a preview makes none.
    dialog.RunWork([](BatchProgress& progress) {
        progress.TemplateWalked(5);
        // Row 0 means that no row has begun: the files are being looked into once for all rows.
        // The dialog must show its looking text for them and not a row number.
        progress.EntryDone(0, 3, "一覧.xls");
        progress.EntryDone(0, 3, "sub/手順書.doc");
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!progress.CancelRequested() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    QCOMPARE(row, Utf8(view_texts::kProgressLooking));
    QCOMPARE(entries, Utf8(view_texts::kProgressLooked).arg(2));
    QCOMPARE(target, Utf8("sub/手順書.doc"));
    // A progress bar whose minimum and maximum are both 0 shows a busy indicator instead of a
    // share of the work.
    QCOMPARE(maximum, 0);
    QVERIFY(!dialog.isVisible());
}

// The preview button shows, before anything is written, each row with what it makes (the
// office files' counts from the form's suite, a mark on a target that is there already) and the
// warnings; choosing a warning, by selecting or by Enter, shows its row, and Enter neither closes
// the window nor runs. 実行 then runs without asking again.
void BatchUiTest::previewShowsRowsTargetsAndWarningsThenRuns() {
    Form f;
    const stdfs::path tpl = f.dir / "template";
    const stdfs::path out = f.dir / "output";
    // The document contains the placeholder twice, which must appear as ×2 in the preview, while
    // the workbook contains it once.
    WriteText(tpl / "$#$#工程$#$#" / "手順書.doc", Sjis("$#$#工程$#$# と $#$#工程$#$#"));
    WriteText(tpl / "一覧.xls", Sjis("一覧 $#$#工程$#$#"));
    // This file is where the third row will write, so that row alone meets an existing target. All
    // three rows write the same workbook, which gives the second warning.
    WriteText(out / "C" / "手順書.doc", "last week's");
    f.Show(PairTableRows({{"A", "$#$#工程$#$#"}, {"B", "$#$#工程$#$#"}, {"C", "$#$#工程$#$#"}}));
    QSignalSpy status(&f.view, &MainForm::StatusText);
    ModalAnswerer answerer;
    answerer.LetPass<BatchProgressDialog>();
    SeenPreview seen;
    std::set<std::string> outputWhileShown;
    int selectedCollision = 0;
    int selectedOverwrite = 0;
    int activated = 0;
    bool treeFocused = false;
    bool shownAfterEnter = false;
    // The handler goes through the whole use of the window while it is open and stores what it
    // sees. The last click starts the run, so all reading comes before it.
    answerer.Dialog<PreviewDialog>([&](PreviewDialog& dialog) {
        seen = ReadPreview(dialog);
        outputWhileShown = Tree(out);
        auto* list = dialog.findChild<QListWidget*>("warnings");
        auto* tree = dialog.findChild<QTreeWidget*>("targets");
        // The second warning concerns rows 1, 2 and 3, and selecting it goes to the first of them.
        // The first warning concerns row 3 alone.
        list->setCurrentRow(1);
        selectedCollision = CurrentRow(*tree);
        list->setCurrentRow(0);
        selectedOverwrite = CurrentRow(*tree);
        // The tree is moved to row 2 first. The warning is still selected, so without this step
        // the tree would already be on row 3 and pressing Enter would prove nothing.
        tree->setCurrentItem(tree->topLevelItem(1));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        activated = CurrentRow(*tree);
        // The window's focus: the window itself need not be the active one.
        treeFocused = dialog.focusWidget() == tree;
        // In many dialogs Enter presses the default button. Here the window must remain open with
        // no result set.
        shownAfterEnter = dialog.isVisible() && dialog.result() == 0;
        dialog.findChild<QPushButton*>("run")->click();
    });
    SeenResult result;
    answerer.Dialog<BatchResultDialog>(
        [&](BatchResultDialog& dialog) { result = ReadResult(dialog); });

    f.Button("btnPreview")->click();

    QVERIFY(answerer.AllAnswered());
    QCOMPARE(answerer.Unexpected(), 0);
    QVERIFY(seen.shown);
    QCOMPARE(seen.heading, Utf8(view_texts::kPreviewHeading));
    // Three rows, each with a folder, a document and a workbook.
    QCOMPARE(seen.summary, Utf8("3行、1行あたり 3 件 (フォルダとファイル)。"));
    QCOMPARE(seen.warningsTitle, Utf8(view_texts::kPreviewWarningsTitle).arg(2));
    QCOMPARE(seen.warnings,
             (QStringList{Utf8("作成先にすでにあり、上書きされます: C/手順書.doc (3行目)"),
                          Utf8("複数の行が同じ名前に書き込みます (最後の行の内容が残ります): "
                               "一覧.xls (1、2、3行目)")}));
    QCOMPARE(seen.rows,
             (QStringList{Utf8("1行目 (3件)"), Utf8("2行目 (3件)"), Utf8("3行目 (3件)")}));
    QCOMPARE(seen.targets.size(), 3u);
    // The folder shows no count even though its name has the placeholder. The counts shown here
    // are those found inside the office files.
    QCOMPARE(seen.targets[0], (QStringList{Utf8("フォルダ | A |  | "),
                                           Utf8("文書 | A/手順書.doc |  | $#$#工程$#$#×2"),
                                           Utf8("ブック | 一覧.xls |  | $#$#工程$#$#×1")}));
    QCOMPARE(seen.targets[2][1], Utf8("文書 | C/手順書.doc | 上書き | $#$#工程$#$#×2"));
    QVERIFY(seen.runEnabled);
    // Taken while the preview was open: the output still held just the file from before.
    QCOMPARE(outputWhileShown, (std::set<std::string>{"C", "C/手順書.doc"}));
    QCOMPARE(selectedCollision, 1);
    QCOMPARE(selectedOverwrite, 3);
    QCOMPARE(activated, 3);
    QVERIFY(treeFocused);
    QVERIFY(shownAfterEnter);

    // The run started from the preview brings no confirmation box, as the user has already seen
    // what it will do.
    QVERIFY(answerer.Boxes().empty());
    QVERIFY(result.shown);
    QCOMPARE(result.heading, Utf8(view_texts::kResultDone));
    QCOMPARE(status.count(), 1);
    QCOMPARE(Tree(out), (std::set<std::string>{"A", "A/手順書.doc", "B", "B/手順書.doc", "C",
                                               "C/手順書.doc", "一覧.xls"}));
    // The old text is gone, and both placeholders in the document have been replaced by the value
    // of row 3.
    QCOMPARE(ReadText(out / "C" / "手順書.doc"), Sjis("C と C"));
    QCOMPARE(ReadText(out / "一覧.xls"), Sjis("一覧 C"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void BatchUiTest::previewOfFolders_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("output folder not there yet: offered when 実行 is pressed") << "no output";
    QTest::newRow("template folder missing: the preview's failure") << "no template";
}

// A preview needs no output folder and makes none; the run started from it offers to make it, as
// a run from the button does. A template folder that is not there is what the window shows, and
// there is nothing to run.
void BatchUiTest::previewOfFolders() {
    QFETCH(QString, situation);
    Form f;
    WriteText(f.dir / "template" / "a.txt", "a");
    f.Show(PairTableRows({{"1", "$1$"}}));
    const stdfs::path wanted = f.dir / "新しい" / "出力";
    if (situation == "no output") {
        // Two levels of this folder are missing, so the checks can tell that neither the folder
        // nor its parent was made for the preview.
        f.Field("editOutput")->setText(Q(wanted));
    } else {
        f.Field("editTemplate")->setText(Q(f.dir / "gone"));
    }
    ModalAnswerer answerer;
    answerer.LetPass<BatchProgressDialog>();
    SeenPreview seen;
    answerer.Dialog<PreviewDialog>([&](PreviewDialog& dialog) {
        seen = ReadPreview(dialog);
        // With a valid template the run is requested and then declined at the offer to make the
        // folder. With a missing one the run button is disabled, so the window is closed instead.
        dialog.findChild<QPushButton*>(situation == "no output" ? "run" : "close")->click();
    });
    if (situation == "no output") {
        answerer.Box(QMessageBox::No);
    }

    f.Button("btnPreview")->click();

    QVERIFY(answerer.AllAnswered());
    QCOMPARE(answerer.Unexpected(), 0);
    QVERIFY(seen.shown);
    // The preview must not make the folder, and neither may the request to run it once the offer
    // has been answered with No.
    QVERIFY(!stdfs::exists(f.dir / "新しい"));
    if (situation == "no output") {
        QCOMPARE(seen.heading, Utf8(view_texts::kPreviewHeading));
        // The second line of the summary tells the user that the output folder has still to be
        // made.
        QCOMPARE(seen.summary, Utf8("1行、1行あたり 1 件 (フォルダとファイル)。\n") +
                                   Utf8(texts::kPreviewOutputMade));
        QCOMPARE(seen.targets,
                 std::vector<QStringList>{QStringList{Utf8("テキスト | a.txt |  | ")}});
        QVERIFY(seen.runEnabled);
        QCOMPARE(answerer.Boxes().size(), 1u);
        QCOMPARE(answerer.Boxes()[0].text, Utf8(view_texts::kAskCreateOutputFolder).arg(Q(wanted)));
    } else {
        QCOMPARE(seen.heading, Utf8(view_texts::kPreviewFailed));
        QVERIFY2(seen.summary.startsWith(Utf8(texts::kTemplateFolderMissing)),
                 qPrintable(seen.summary));
        QVERIFY(seen.rows.isEmpty());
        // The failed preview still opens a window that shows the reason. It has no rows, and
        // disabling the button keeps a run from being started from it.
        QVERIFY(!seen.runEnabled);
        QVERIFY(answerer.Boxes().empty());
    }
    QVERIFY(Tree(f.dir / "output").empty());
}

// A preview of thousands of targets: every row has its item, and a warning's row is scrolled into
// view; a warning of the template, which concerns no row, leaves the tree where it is.
void BatchUiTest::previewOfManyRowsScrollsToAWarningsRow() {
    // The preview is built by hand instead of from files, which keeps a test with 6000 targets
    // quick.
    constexpr int kRows = 3000;
    BatchPreview preview;
    preview.rowCount = kRows;
    preview.entriesPerRow = 2;
    for (int row = 1; row <= kRows; ++row) {
        const std::string name = std::to_string(row);
        preview.targets.push_back({row, "$#$#番号$#$#", name, TargetKind::kFolder, false, {}});
        preview.targets.push_back({row,
                                   "$#$#番号$#$#/a.doc",
                                   name + "/a.doc",
                                   TargetKind::kDocument,
                                   row == 2750,
                                   {{"$#$#番号$#$#", 1}}});
    }
    PreviewWarning overwrite;
    overwrite.kind = PreviewWarningKind::kOverwrites;
    overwrite.rows = {2750};
    overwrite.subject = "2750/a.doc";
    // This warning concerns a template file, so it has no rows, and selecting it gives the tree no
    // place to go.
    PreviewWarning notSearched;
    notSearched.kind = PreviewWarningKind::kNotSearched;
    notSearched.subject = "b.xls";
    notSearched.detail = "broken";
    preview.warnings = {overwrite, notSearched};

    PreviewDialog dialog(preview);
    // The window must really be on screen, since the positions checked below depend on the layout
    // of the tree.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.findChild<QListWidget*>("warnings");
    auto* tree = dialog.findChild<QTreeWidget*>("targets");
    QCOMPARE(tree->topLevelItemCount(), kRows);
    QCOMPARE(tree->topLevelItem(kRows - 1)->text(0), Utf8("3000行目 (2件)"));
    // Item 2749 is row 2750, its child 1 is the document after the folder, and column 2 is the
    // state.
    QCOMPARE(tree->topLevelItem(2749)->child(1)->text(2), Utf8(view_texts::kPreviewOverwriteMark));

    list->setCurrentRow(0);
    QCOMPARE(CurrentRow(*tree), 2750);
    const QRect shown = tree->visualItemRect(tree->topLevelItem(2749));
    // The whole item must lie within the visible area, not just part of it.
    QVERIFY(tree->viewport()->rect().contains(shown));
    list->setCurrentRow(1);
    QCOMPARE(CurrentRow(*tree), 2750);
    // The same rectangle as before means that the tree was not scrolled, which an unchanged
    // current item alone would not prove.
    QCOMPARE(tree->visualItemRect(tree->topLevelItem(2749)), shown);
}

void BatchUiTest::confirmationShowsTheNamesWarnings_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("lines");  // below the heading; none: the box as before
    QTest::addColumn<QString>("answer");
    QTest::newRow("an overwrite and a collision; プレビュー opens the preview instead")
        << "both"
        << QStringList{Utf8("作成先にすでにあり、上書きされます: C/手順書.doc (3行目)"),
                       Utf8("複数の行が同じ名前に書き込みます (最後の行の内容が残ります): "
                            "一覧.xls (1、2、3行目)")}
        << "preview";
    QStringList many;
    for (int row = 1; row <= 10; ++row) {
        // Both places marked %1 take the same number from the one arg() call, so the fourth line
        // names 4.txt and row 4.
        many << Utf8("作成先にすでにあり、上書きされます: %1.txt (%1行目)").arg(row);
    }
    // Twelve overwrites exist and ten are listed, so two are left for the closing line.
    many << Utf8("…ほか 2 件");
    QTest::newRow("more overwrites than the box lists; Yes runs") << "many" << many << "yes";
    QTest::newRow("nothing there yet and rows apart") << "none" << QStringList() << "yes";
}

// Before a run the names alone are checked, without the office suite: targets that are there
// already and rows that write the same target are listed in the confirmation, to a limit, with a
// プレビュー button that shows the full preview and runs nothing. Without them the box is as it
// always was.
void BatchUiTest::confirmationShowsTheNamesWarnings() {
    QFETCH(QString, situation);
    QFETCH(QStringList, lines);
    QFETCH(QString, answer);
    Form f;
    const stdfs::path tpl = f.dir / "template";
    const stdfs::path out = f.dir / "output";
    TextRows rows;
    if (situation == "both") {
        WriteText(tpl / "$#$#工程$#$#" / "手順書.doc", Sjis("$#$#工程$#$#"));
        WriteText(tpl / "一覧.xls", Sjis("一覧 $#$#工程$#$#"));
        WriteText(out / "C" / "手順書.doc", "last week's");
        rows = {{"A", "$#$#工程$#$#"}, {"B", "$#$#工程$#$#"}, {"C", "$#$#工程$#$#"}};
    } else {
        WriteText(tpl / "$#$#番号$#$#.txt", "text");
        // Twelve rows whose targets all exist exceed the limit of ten lines. Two rows with
        // different names and an empty output give no warning at all.
        const int count = situation == "many" ? 12 : 2;
        for (int row = 1; row <= count; ++row) {
            rows.push_back({std::to_string(row), "$#$#番号$#$#"});
            if (situation == "many") {
                WriteText(out / (std::to_string(row) + ".txt"), "there");
            }
        }
    }
    f.Show(PairTableRows(rows));
    // Taken before the click, for the case in which the preview is chosen and nothing may be
    // written.
    const std::set<std::string> before = Tree(out);
    ModalAnswerer answerer;
    answerer.LetPass<BatchProgressDialog>();
    bool previewOffered = false;
    int startsAtTheBox = -1;
    // A handler is used instead of a plain answer, because the box has an additional button that
    // is not one of the standard ones.
    answerer.Dialog<QMessageBox>([&](QMessageBox& box) {
        auto* preview = box.findChild<QPushButton*>("preview");
        previewOffered = preview != nullptr;
        // Read while the confirmation is open, to see whether the office suite had been started to
        // prepare it.
        startsAtTheBox = f.office.log.starts;
        if (answer == "preview" && preview != nullptr) {
            preview->click();
        } else {
            // Also used when the preview button is missing, so that the modal box is closed in any
            // case and the checks below report the failure.
            box.button(QMessageBox::Yes)->click();
        }
    });
    SeenPreview seen;
    SeenResult result;
    if (answer == "preview") {
        answerer.Dialog<PreviewDialog>([&](PreviewDialog& dialog) {
            seen = ReadPreview(dialog);
            dialog.findChild<QPushButton*>("close")->click();
        });
    } else {
        answerer.Dialog<BatchResultDialog>(
            [&](BatchResultDialog& dialog) { result = ReadResult(dialog); });
    }

    f.Button("btnBatch")->click();

    QVERIFY(answerer.AllAnswered());
    QCOMPARE(answerer.Unexpected(), 0);
    QCOMPARE(answerer.Boxes().size(), 1u);
    const SeenBox& confirm = answerer.Boxes()[0];
    QCOMPARE(confirm.text, Utf8(view_texts::kBatchConfirm));
    QCOMPARE(confirm.buttons, QMessageBox::Yes | QMessageBox::No);
    // Each warning as a line of a list, then how many more there are.
    QString listed;
    if (!lines.isEmpty()) {
        QStringList shown{Utf8(view_texts::kBatchConfirmWarnings)};
        for (const QString& line : lines) {
            // Each warning gets a bullet. The closing line with the number of further warnings
            // starts with an ellipsis and gets none.
            shown << (line.startsWith(Utf8("…")) ? line : Utf8("・") + line);
        }
        listed = shown.join("\n");
    }
    QCOMPARE(confirm.detail, listed);
    // The button appears exactly when there is something to warn about.
    QCOMPARE(previewOffered, !lines.isEmpty());
    // The names can be checked without looking inside the files, so the suite must not have
    // started yet.
    QCOMPARE(startsAtTheBox, 0);
    if (answer == "preview") {
        // The full preview looked into the office files with the form's suite, and ran nothing.
        QVERIFY(seen.shown);
        // The quick check of the names and the full preview must agree on the overwrites and the
        // collision.
        QCOMPARE(seen.warnings, lines);
        QCOMPARE(f.office.log.starts, 1);
        QVERIFY(!result.shown);
        QCOMPARE(Tree(out), before);
    } else {
        QVERIFY(result.shown);
        QCOMPARE(result.heading, Utf8(view_texts::kResultDone));
        // The second row writes this file in both cases that run, so it proves that the run went
        // beyond its first row.
        QVERIFY(Tree(out).contains("2.txt"));
    }
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// Tab goes down the form: each folder field, then its buttons, then the batch, preview and CSV
// buttons and the grid; every field and button says what it does.
void BatchUiTest::tabOrderAndToolTips() {
    Form f;
    f.Show(DefaultTable());
    f.view.show();
    // Keyboard focus goes to the active window, so the test waits until the form has become
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&f.view));
    const QStringList order = {
        "editTemplate",  "btnSelectTemplate", "btnOpenTemplate", "editOutput",   "btnSelectOutput",
        "btnOpenOutput", "btnBatch",          "btnPreview",      "btnCsvImport", "btnCsvExport",
        "grid"};
    f.Field("editTemplate")->setFocus();
    QStringList seen;
    for (int i = 0; i < order.size(); ++i) {
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        seen << QApplication::focusWidget()->objectName();
        // No Tab is sent after the last control, as its focus is the end of the expected order.
        if (i + 1 < order.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
    QCOMPARE(seen, order);

    QSet<QString> tips;
    // The grid is the last name and is left out, since it is not a field or button and needs no
    // tip.
    for (const QString& name : order.mid(0, order.size() - 1)) {
        const auto* control = f.view.findChild<QWidget*>(name);
        QVERIFY2(!control->toolTip().isEmpty(), qPrintable(name));
        tips.insert(control->toolTip());
    }
    // The texts were collected in a set, so the size matches the number of controls only when no
    // two tips are the same.
    QCOMPARE(tips.size(), int(order.size()) - 1);
}

namespace {

// The folder rows: the field stretches, its two buttons stand at the right edge, 5 pixels from
// it and from each other, and the field ends 5 pixels before the first.
void CheckFolderRows(Form& f) {
    const int width = f.view.width();
    const std::pair<const char*, const char*> rows[] = {{"editTemplate", "btnSelectTemplate"},
                                                        {"editOutput", "btnSelectOutput"}};
    const char* open[] = {"btnOpenTemplate", "btnOpenOutput"};
    const char* label[] = {"labelTemplate", "labelOutput"};
    for (int i = 0; i < 2; ++i) {
        const QRect edit = f.Field(rows[i].first)->geometry();
        const QRect select = f.Button(rows[i].second)->geometry();
        const QRect openButton = f.Button(open[i])->geometry();
        const QLabel* text = f.view.findChild<QLabel*>(label[i]);
        // A position plus a width is the first pixel beyond a widget, so these comparisons give
        // the gaps directly. With a form 600 wide, the open button ends at 595, the select button
        // 5 pixels before the open button begins, and the field 5 before that.
        QCOMPARE(openButton.x() + openButton.width(), width - 5);
        QCOMPARE(select.x() + select.width() + 5, openButton.x());
        QCOMPARE(edit.x() + edit.width() + 5, select.x());
        QCOMPARE(select.width(), openButton.width());
        QCOMPARE(select.top(), openButton.top());
        QVERIFY(edit.width() > 0);
        // The label must stay clear of the field and be wide enough for its text, so stretching
        // the field may not be done at the label's expense.
        QVERIFY(text->geometry().right() < edit.left());
        QVERIFY(text->width() >= text->sizeHint().width());
    }
}

void CheckGrid(Form& f) {
    const QRect grid = f.view.Grid().geometry();
    const QRect csv = f.Button("btnCsvExport")->geometry();
    const QRect batch = f.Button("btnBatch")->geometry();
    // The grid runs from edge to edge without the margin that the folder rows keep.
    QCOMPARE(grid.x(), 0);
    QCOMPARE(grid.width(), f.view.width());
    QVERIFY(grid.top() > csv.bottom());
    QVERIFY(grid.top() > batch.bottom());
    // QRect::bottom() is the last pixel inside the rectangle, not the one after it. A grid that
    // reaches the lower edge of a form 450 high therefore ends at 449.
    QCOMPARE(grid.bottom(), f.view.height() - 1);
    QCOMPARE(batch.bottom(), csv.bottom());
    QVERIFY(f.Button("btnCsvImport")->geometry().right() < csv.left());
    // The preview button stands between the batch and CSV buttons, as tall as the batch button.
    const QRect preview = f.Button("btnPreview")->geometry();
    QVERIFY(batch.right() < preview.left());
    QVERIFY(preview.right() < f.Button("btnCsvImport")->geometry().left());
    QCOMPARE(preview.top(), batch.top());
    QCOMPARE(preview.bottom(), batch.bottom());
    QVERIFY(preview.width() >= f.Button("btnPreview")->sizeHint().width());
}

}  // namespace

void BatchUiTest::layoutWidening() {
    Form f;
    f.Show(DefaultTable());
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    int editWidth = 0;
    // The first pass has no earlier width to compare with and only stores one. In the second the
    // form is 400 pixels wider, and the field must have taken up all of it, since the buttons keep
    // their size.
    for (int width : {600, 1000}) {
        f.view.resize(width, 450);
        // A resize may take effect later through the window system, so the width is awaited before
        // the positions are read.
        QTRY_COMPARE(f.view.width(), width);
        CheckFolderRows(f);
        CheckGrid(f);
        if (editWidth != 0) {
            QCOMPARE(f.Field("editTemplate")->width(), editWidth + 400);
        }
        editWidth = f.Field("editTemplate")->width();
        QCOMPARE(f.Field("editOutput")->width(), editWidth);
    }
}

// The window cannot get so narrow that a folder row would be squeezed: the rows keep their
// order and gaps, and the grid still spans the window.
void BatchUiTest::layoutTooNarrow() {
    Form f;
    f.Show(DefaultTable());
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.view.resize(40, 300);
    // There is no width to wait for, as 40 is the value that must not be reached. A fixed pause
    // gives the window system time to apply the request.
    QTest::qWait(50);
    QVERIFY(f.view.width() > 40);
    // The form stops exactly at its minimum width, and there the same rules for gaps, labels and
    // grid must hold as at any other size.
    QCOMPARE(f.view.width(), f.view.minimumWidth());
    CheckFolderRows(f);
    CheckGrid(f);
}

int main(int argc, char** argv) {
    // Made before the application and, since locals are destroyed in reverse order, still there
    // until the test object and the application are gone. This order is the reason for a main() of
    // its own instead of the usual Qt Test macro.
    const PrivateHome home;
    QApplication app(argc, argv);
    BatchUiTest test;
    // The result of the run becomes the exit code of the program, which is zero when all tests
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "batch_ui_test.moc"
