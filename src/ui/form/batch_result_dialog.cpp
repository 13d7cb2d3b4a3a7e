/*
 * Builds the box that closes a batch run and handles its two side actions. The constructor turns
 * the summary into widgets from top to bottom: a heading, the counts, then the optional sections,
 * each added only when the run has something for it, and last the buttons. Nothing is refreshed
 * afterwards. The slots work from the members instead: one opens the output folder, the other
 * writes the report from the stored summary and records, and neither closes the box.
 */
#include "ui/form/batch_result_dialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "core/batch/run_report.h"
#include "texts.h"
#include "ui/common/message_box.h"
#include "view_texts.h"

namespace trovane {

namespace {

// A run can report a problem for every file of every row; the list stops there and counts the
// rest, so that the box still comes up at once.
constexpr int kListedProblems = 1000;
constexpr int kMinimumWidth = 480;

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The order of the tests is the order of precedence: a failure hides a cancellation, and either
// hides the problems. A cancelled run with three problems is therefore headed as cancelled, and
// the problems show only in their list.
const char* Heading(const BatchSummary& summary) {
    if (summary.failure) {
        return view_texts::kResultFailed;
    }
    if (summary.cancelled) {
        return view_texts::kResultCancelled;
    }
    return summary.problems.empty() ? view_texts::kResultDone : view_texts::kResultDoneWithProblems;
}

// Plain text is forced because QLabel otherwise guesses the format, and a path or an error message
// that looks like markup would be rendered instead of shown as it is.
QLabel* Label(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// The widgets are filled from the parameter, while the copies in the members serve the slots,
// which run later, when the caller's summary need not exist any more. The records are not shown at
// all; they are kept for the report.
BatchResultDialog::BatchResultDialog(const BatchSummary& summary, std::vector<TargetRecord> records,
                                     const QString& outputFolder, QWidget* parent)
    : QDialog(parent),
      m_summary(summary),
      m_records(std::move(records)),
      m_outputFolder(outputFolder) {
    setWindowTitle(Utf8(view_texts::kResultTitle));
    setMinimumWidth(kMinimumWidth);
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(Label(Utf8(Heading(summary)), "heading", this));

    auto* counts = new QFormLayout;
    // The first arg fills the lowest-numbered place in the text with the rows done, the second the
    // next one with the total.
    counts->addRow(
        Utf8(view_texts::kResultRows),
        Label(Utf8(view_texts::kResultRowsValue).arg(summary.rowsDone).arg(summary.rowCount),
              "rows", this));
    struct Count {
        const char* label;
        int value;
        const char* name;
    };
    const Count numbers[] = {
        {view_texts::kResultFolders, summary.foldersCreated, "folders"},
        {view_texts::kResultFiles, summary.filesCopied, "files"},
        {view_texts::kResultWorkbooks, summary.workbooks, "workbooks"},
        {view_texts::kResultDocuments, summary.documents, "documents"},
    };
    // These counts are shown even when they are zero, unlike the ones below.
    for (const Count& number : numbers) {
        counts->addRow(Utf8(number.label), Label(QString::number(number.value), number.name, this));
    }
    // Presentations and text files only where a run had any, as the summary line has them.
    const Count others[] = {
        {view_texts::kResultPresentations, summary.presentations, "presentations"},
        {view_texts::kResultTextFiles, summary.textFiles, "textFiles"},
    };
    for (const Count& number : others) {
        if (number.value > 0) {
            counts->addRow(Utf8(number.label),
                           Label(QString::number(number.value), number.name, this));
        }
    }
    layout->addLayout(counts);

    // How often each placeholder was replaced, in names and inside files, as the report has it.
    if (!summary.replacements.empty()) {
        auto* replaced = new QTreeWidget(this);
        replaced->setObjectName(QStringLiteral("replacements"));
        replaced->setRootIsDecorated(false);
        replaced->setHeaderLabels({Utf8(view_texts::kResultPlaceholder),
                                   Utf8(view_texts::kResultInNames),
                                   Utf8(view_texts::kResultInFiles)});
        for (const PlaceholderCount& count : summary.replacements) {
            // The item adds itself to the tree, which then owns it, so rows appear in the order of
            // the summary.
            auto* item = new QTreeWidgetItem(replaced);
            item->setText(0, QString::fromStdString(count.placeholder));
            item->setText(1, QString::number(count.inNames));
            item->setText(2, QString::number(count.inFiles));
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        }
        // Called after the items are in, since the width is measured from the contents.
        replaced->resizeColumnToContents(0);
        // Short: a few lines show, more scroll.
        const int rows = std::min<int>(static_cast<int>(summary.replacements.size()), 6);
        // Header, up to six rows and the frame at top and bottom: 4 placeholders give room for 4
        // rows, 20 give room for 6 and a scroll bar. The height of row 0 stands for them all; it
        // exists because an empty list never gets here.
        replaced->setMaximumHeight(replaced->header()->sizeHint().height() +
                                   rows * replaced->sizeHintForRow(0) + 2 * replaced->frameWidth());
        layout->addWidget(replaced);
    }

    // The placeholders that no row found anywhere: most often a typing mistake in the table.
    if (const std::vector<std::string> never = summary.NeverFound();
        !never.empty() && !summary.cancelled && !summary.failure &&
        summary.rowsDone == summary.rowCount) {
        // Reached only after a run that went through all its rows. If it had stopped at row 3 of
        // 10, a placeholder missing so far might still have been found in the other seven.
        QStringList names;
        for (const std::string& name : never) {
            names << QString::fromStdString(name);
        }
        QLabel* neverFound =
            Label(Utf8(texts::kSummaryNeverFound) + names.join(Utf8(texts::kSummaryListSeparator)),
                  "neverFound", this);
        neverFound->setWordWrap(true);
        layout->addWidget(neverFound);
    }

    if (summary.failure) {
        QString text = QString::fromStdString(summary.failure->message);
        if (!summary.failure->detail.empty()) {
            text += QLatin1Char('\n') + QString::fromStdString(summary.failure->detail);
        }
        QLabel* failure = Label(text, "failure", this);
        failure->setWordWrap(true);
        // Lets the user copy the message out of the box.
        failure->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(failure);
    }

    if (!summary.problems.empty()) {
        const int count = static_cast<int>(summary.problems.size());
        layout->addWidget(
            Label(Utf8(view_texts::kResultProblems).arg(count), "problemsTitle", this));
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("problems"));
        // With 1200 problems, 1000 are listed and one more line counts the other 200; with exactly
        // 1000 there is no such line.
        for (int i = 0; i < std::min(count, kListedProblems); ++i) {
            const BatchProblem& problem = summary.problems[static_cast<std::size_t>(i)];
            list->addItem(QString::fromStdString(problem.path + ": " + problem.cause));
        }
        if (count > kListedProblems) {
            list->addItem(Utf8(view_texts::kMoreProblemsBefore) +
                          QString::number(count - kListedProblems) +
                          Utf8(view_texts::kMoreProblemsAfter));
        }
        // The list alone has a stretch factor, so it takes the extra height when the box is
        // enlarged.
        layout->addWidget(list, 1);
    }

    auto* buttons = new QDialogButtonBox(this);
    // A button with the action role does not make the button box emit accepted, so a click runs
    // its slot and leaves the dialog open. The close button has the accept role for the opposite
    // reason.
    auto* open =
        buttons->addButton(Utf8(view_texts::kResultOpenOutput), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("openOutput"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter would press the one
    // with the focus. With this off here and on the save button, Enter goes to the close button.
    open->setAutoDefault(false);
    auto* save =
        buttons->addButton(Utf8(view_texts::kResultSaveReport), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("saveReport"));
    save->setAutoDefault(false);
    auto* close = buttons->addButton(Utf8(view_texts::kResultClose), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    layout->addWidget(buttons);

    connect(open, &QPushButton::clicked, this, &BatchResultDialog::OnOpenOutputFolder);
    connect(save, &QPushButton::clicked, this, &BatchResultDialog::OnSaveReport);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

BatchResultDialog::~BatchResultDialog() = default;

void BatchResultDialog::OnOpenOutputFolder() {
    // Made absolute because a file URL needs a full path, and the run may have been given a
    // relative one.
    const QString folder = QFileInfo(m_outputFolder).absoluteFilePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        ShowWarning(this, Utf8(view_texts::kCannotOpenPath), folder);
    }
}

void BatchResultDialog::OnSaveReport() {
    QFileDialog dialog(this, Utf8(view_texts::kReportDialogTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {Utf8(view_texts::kReportCsvFilter), Utf8(view_texts::kReportJsonFilter)});
    // Beside what the run made, where the user looks for it next.
    const QDir output(m_outputFolder);
    const QString name = Utf8(view_texts::kReportDefaultName);
    // A full path also sets the folder the dialog starts in. When the output folder is not there,
    // only the name is suggested.
    dialog.selectFile(output.exists() ? output.absoluteFilePath(name) : name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QString path = dialog.selectedFiles().constFirst();
    std::optional<ReportFormat> format =
        ReportFormatOf(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (!format) {
        // The suffix is added to the whole name, not put in place of an extension the name already
        // has.
        path += Utf8(view_texts::kReportCsvSuffix);
        format = ReportFormat::kCsv;
    }
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    // After a failed write the box is still open, so the user can save again elsewhere.
    if (const Result<void> written = WriteRunReport(file, m_records, m_summary, *format);
        !written) {
        ShowErrorBelow(this, view_texts::kReportSaveFailed, written.error());
    }
}

}  // namespace trovane
