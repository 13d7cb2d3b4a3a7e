#include "ui/form/main_form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>

#include "core/batch/batch_folders.h"
#include "core/batch/batch_preview.h"
#include "core/batch/batch_run.h"
#include "core/batch/preview_text.h"
#include "core/batch/run_report.h"
#include "core/document/table_document.h"
#include "core/files/file_system.h"
#include "core/settings/control_bindings.h"
#include "core/text/cp932_conversion.h"
#include "ui/common/control_identity.h"
#include "ui/common/control_states_widget.h"
#include "ui/common/folder_picker.h"
#include "ui/common/message_box.h"
#include "ui/form/batch_progress_dialog.h"
#include "ui/form/batch_result_dialog.h"
#include "ui/form/preview_dialog.h"
#include "ui/table/table_view.h"
#include "ui_texts.h"
#include "view_texts.h"

namespace trovane {

namespace {

// The form's control identifiers; the control-state file is keyed by them. The four fields
// bound to the folder variables take theirs from the bindings.
enum ControlId {
    kIdBatch = 1000,
    kIdCsvImport = 1001,
    kIdCsvExport = 1003,
    kIdGrid = 1008,
    kIdSelectTemplate = 1009,
    kIdUnboundEdit = 1010,
    kIdSelectOutput = 1011,
    kIdOpenTemplate = 1012,
    kIdOpenOutput = 1013,
};

// The class name of the grid's line in the control-state file: the list view it stands for.
constexpr char kGridClassName[] = "SysListView32";

// Pixels: the gap between a folder field and its buttons, between the two buttons, and after the
// last one at the form's right edge.
constexpr int kFolderButtonGap = 5;
constexpr int kFormMargin = 3;
constexpr int kTopMargin = 5;
constexpr int kRowGap = 2;
constexpr int kBatchToCsvGap = 12;
constexpr int kCsvButtonGap = 6;
constexpr int kButtonsToGrid = 8;
// The batch and preview buttons are half again as tall as the other buttons.
constexpr double kBatchButtonHeight = 1.5;
// The confirmation of a run lists that many warnings, then how many more there are.
constexpr int kConfirmedWarnings = 10;
// Pixels: the widest the confirmation grows for its warnings.
constexpr int kConfirmWarningsWidth = 640;

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// What a folder field names: spaces typed or pasted around a path are not part of it.
std::string FolderOf(const QLineEdit* field) {
    return field->text().trimmed().toStdString();
}

// The application's wait cursor, for as long as the object lives.
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The select and open buttons are as narrow as their texts allow (the style's usual minimum
// width would take room from the fields), and both have the same width.
int FolderButtonWidth(const QPushButton& a, const QPushButton& b) {
    const QStyle* style = a.style();
    int padding = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &a) +
                       style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &a));
    padding = std::max(padding, a.fontMetrics().height());
    int text = std::max(a.fontMetrics().horizontalAdvance(a.text()),
                        b.fontMetrics().horizontalAdvance(b.text()));
    return text + padding;
}

}  // namespace

MainForm::MainForm(ControlStateRegistry& states, ViewFolders& folders, TableDocument& document,
                   OfficeEngines engines, QWidget* parent)
    : QWidget(parent),
      m_states(states),
      m_folders(folders),
      m_document(document),
      m_engines(engines) {
    CreateControls();
    LayoutControls();
    SetTabOrderAndTips();

    connect(m_batchButton, &QPushButton::clicked, this, &MainForm::OnBatchCreate);
    connect(m_previewButton, &QPushButton::clicked, this, &MainForm::OnPreview);
    connect(m_selectTemplateButton, &QPushButton::clicked, this, &MainForm::OnSelectTemplateFolder);
    connect(m_selectOutputButton, &QPushButton::clicked, this, &MainForm::OnSelectOutputFolder);
    connect(m_openTemplateButton, &QPushButton::clicked, this, &MainForm::OnOpenTemplateFolder);
    connect(m_openOutputButton, &QPushButton::clicked, this, &MainForm::OnOpenOutputFolder);
    connect(m_csvImportButton, &QPushButton::clicked, this, &MainForm::OnCsvImport);
    connect(m_csvExportButton, &QPushButton::clicked, this, &MainForm::OnCsvExport);
    // Typed, chosen or restored: the variables always hold what the fields show, so that the
    // run, the control-state file and the application agree on the folders. Each field sets only
    // its own, as a restore fills them one after the other.
    connect(m_templateField, &QLineEdit::textChanged, this,
            [this] { m_folders.templateFolder = FolderOf(m_templateField); });
    connect(m_outputField, &QLineEdit::textChanged, this,
            [this] { m_folders.outputFolder = FolderOf(m_outputField); });
}

MainForm::~MainForm() = default;

// The controls are created in the form's order, which is the tab order and the order of the
// lines in the control-state file.
void MainForm::CreateControls() {
    auto button = [this](const char* name, const char* text, int id) {
        auto* b = new QPushButton(Utf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        SetControlIdentity(b, id);
        return b;
    };
    auto edit = [this](const char* name, int id) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        SetControlIdentity(e, id);
        return e;
    };
    auto hiddenEdit = [&edit](const char* name, int id) {
        QLineEdit* e = edit(name, id);
        e->setEnabled(false);
        e->setFocusPolicy(Qt::NoFocus);
        e->hide();
        return e;
    };
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(Utf8(text), this);
        l->setObjectName(QString::fromLatin1(name));
        SetControlIdentity(l, kLabelControlId);
        return l;
    };

    m_selectTemplateButton =
        button("btnSelectTemplate", view_texts::kSelectButton, kIdSelectTemplate);
    m_openTemplateButton = button("btnOpenTemplate", view_texts::kOpenButton, kIdOpenTemplate);
    m_selectOutputButton = button("btnSelectOutput", view_texts::kSelectButton, kIdSelectOutput);
    m_openOutputButton = button("btnOpenOutput", view_texts::kOpenButton, kIdOpenOutput);
    m_templateField = edit("editTemplate", kTemplateFolderId);
    m_outputField = edit("editOutput", kOutputFolderId);
    m_batchButton = button("btnBatch", view_texts::kBatchButton, kIdBatch);
    m_grid = new TableView(m_document, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setWindowTitle(Utf8(view_texts::kGridText));
    SetControlIdentity(m_grid, kIdGrid, kGridClassName);
    m_grid->SetSettingFolder(m_states.SettingFolder());
    m_templateLabel = label("labelTemplate", view_texts::kTemplateFolderLabel);
    m_spareField1 = hiddenEdit("editSpare1", kSpareField1Id);
    m_outputLabel = label("labelOutput", view_texts::kOutputFolderLabel);
    m_spareField2 = hiddenEdit("editSpare2", kSpareField2Id);
    m_csvImportButton = button("btnCsvImport", view_texts::kCsvImportButton, kIdCsvImport);
    m_csvExportButton = button("btnCsvExport", view_texts::kCsvExportButton, kIdCsvExport);
    hiddenEdit("editSpare3", kIdUnboundEdit);
    // Made last and given no identity: the preview button keeps no state, and the control-state
    // file keeps the lines it has always had, in their order.
    m_previewButton = new QPushButton(Utf8(view_texts::kPreviewButton), this);
    m_previewButton->setObjectName(QStringLiteral("btnPreview"));
    m_previewButton->setAutoDefault(false);
}

// The folder fields take the width the window gives, their buttons stay at the right edge, and
// the grid below the buttons fills the rest. The layout's minimum keeps the window from getting
// so narrow that a folder row would have to be squeezed.
void MainForm::LayoutControls() {
    const int folderButtonWidth = FolderButtonWidth(*m_selectTemplateButton, *m_openTemplateButton);
    for (QPushButton* b :
         {m_selectTemplateButton, m_openTemplateButton, m_selectOutputButton, m_openOutputButton}) {
        b->setFixedWidth(folderButtonWidth);
    }

    auto* folders = new QGridLayout;
    folders->setHorizontalSpacing(kFolderButtonGap);
    folders->setVerticalSpacing(kRowGap);
    folders->setContentsMargins(kFormMargin, kTopMargin, kFolderButtonGap, 0);
    folders->addWidget(m_templateLabel, 0, 0);
    folders->addWidget(m_templateField, 0, 1);
    folders->addWidget(m_selectTemplateButton, 0, 2);
    folders->addWidget(m_openTemplateButton, 0, 3);
    folders->addWidget(m_outputLabel, 1, 0);
    folders->addWidget(m_outputField, 1, 1);
    folders->addWidget(m_selectOutputButton, 1, 2);
    folders->addWidget(m_openOutputButton, 1, 3);
    folders->setColumnStretch(1, 1);

    const int tall = static_cast<int>(
        std::max(m_batchButton->sizeHint().height(), m_previewButton->sizeHint().height()) *
        kBatchButtonHeight);
    for (QPushButton* b : {m_batchButton, m_previewButton}) {
        b->setMinimumHeight(tall);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(kFormMargin, kFolderButtonGap, kFormMargin, 0);
    buttons->setSpacing(kCsvButtonGap);
    buttons->addWidget(m_batchButton);
    buttons->addWidget(m_previewButton);
    buttons->addSpacing(kBatchToCsvGap - kCsvButtonGap);
    buttons->addWidget(m_csvImportButton, 0, Qt::AlignBottom);
    buttons->addWidget(m_csvExportButton, 0, Qt::AlignBottom);
    buttons->addStretch(1);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addLayout(folders);
    form->addLayout(buttons);
    form->addSpacing(kButtonsToGrid);
    form->addWidget(m_grid, 1);
}

// The creation order is that of the control-state file's lines; the tab order goes down the
// form instead.
void MainForm::SetTabOrderAndTips() {
    const std::pair<QWidget*, const char*> controls[] = {
        {m_templateField, view_texts::kTipTemplateField},
        {m_selectTemplateButton, view_texts::kTipSelectTemplate},
        {m_openTemplateButton, view_texts::kTipOpenTemplate},
        {m_outputField, view_texts::kTipOutputField},
        {m_selectOutputButton, view_texts::kTipSelectOutput},
        {m_openOutputButton, view_texts::kTipOpenOutput},
        {m_batchButton, view_texts::kTipBatch},
        {m_previewButton, view_texts::kTipPreview},
        {m_csvImportButton, view_texts::kTipCsvImport},
        {m_csvExportButton, view_texts::kTipCsvExport},
        {m_grid, nullptr},
    };
    QWidget* previous = nullptr;
    for (const auto& [control, tip] : controls) {
        if (tip != nullptr) {
            control->setToolTip(Utf8(tip));
        }
        if (previous != nullptr) {
            setTabOrder(previous, control);
        }
        previous = control;
    }
}

void MainForm::FollowFields() {
    m_folders.templateFolder = FolderOf(m_templateField);
    m_folders.outputFolder = FolderOf(m_outputField);
}

void MainForm::ShowDocument() {
    RestoreControlStates(this, m_states, kViewStateKey);
    // Only the default folders are made here, one level; a folder that cannot be made is
    // reported by the batch run's folder check, when the user starts a run.
    static_cast<void>(fs::CreateFolder(m_folders.templateFolder));
    static_cast<void>(fs::CreateFolder(m_folders.outputFolder));
}

void MainForm::SaveControlStates() {
    trovane::SaveControlStates(this, m_states, kViewStateKey);
    // Saving reloads the variables from the file, which keeps the texts as typed.
    FollowFields();
}

// The variable follows the field, as for a typed folder.
void MainForm::OnSelectTemplateFolder() {
    std::string chosen;
    BrowseForFolder(m_templateField, &chosen);
}

void MainForm::OnSelectOutputFolder() {
    std::string chosen;
    BrowseForFolder(m_outputField, &chosen);
}

void MainForm::OnOpenTemplateFolder() {
    OpenPathOfControl(m_templateField);
}

void MainForm::OnOpenOutputFolder() {
    OpenPathOfControl(m_outputField);
}

void MainForm::OpenPathOfControl(QLineEdit* field) {
    const QString path = field->text().trimmed();
    QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        return;
    }
    bool opened = false;
    {
        WaitCursor wait;
        opened = QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    if (!opened) {
        ShowWarning(this, Utf8(view_texts::kCannotOpenPath), info.absoluteFilePath());
    }
}

QString MainForm::AskCsvPath(bool save) {
    QFileDialog dialog(this);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(Utf8(view_texts::kCsvFilter));
    dialog.setDefaultSuffix(Utf8(view_texts::kCsvSuffix));
    // A stored path that is not CP932 text names nothing to start from; the dialog starts at its
    // usual place.
    if (const Result<std::string> last = cp932::ToUtf8(m_document.CsvPath().Text())) {
        QFileInfo start(QString::fromStdString(last.value()));
        // A path from another machine, whose folder is not here, still gives its file name.
        dialog.selectFile(start.dir().exists() && start.isAbsolute() ? start.filePath()
                                                                     : start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    QString path = dialog.selectedFiles().constFirst();
    // The document holds CP932 only: a path it cannot hold leaves the last one it could.
    if (const Result<std::string> chosen = cp932::FromUtf8(path.toStdString())) {
        m_document.CsvPath().SetText(chosen.value());
    }
    return path;
}

void MainForm::OnCsvImport() {
    QString path = AskCsvPath(false);
    if (path.isEmpty()) {
        return;
    }
    if (const Result<void> imported = m_document.ImportCsv(LocalPath(path)); !imported) {
        ShowErrorBelow(this, view_texts::kCsvImportFailed, imported.error());
    }
}

void MainForm::OnCsvExport() {
    QString path = AskCsvPath(true);
    if (path.isEmpty()) {
        return;
    }
    if (const Result<void> exported = m_document.ExportCsv(LocalPath(path)); !exported) {
        ShowErrorBelow(this, view_texts::kCsvExportFailed, exported.error());
    }
}

void MainForm::OnBatchCreate() {
    QMessageBox confirm(QMessageBox::Question, Utf8(ui_texts::kAppTitle),
                        Utf8(view_texts::kBatchConfirm), QMessageBox::Yes | QMessageBox::No, this);
    confirm.setDefaultButton(QMessageBox::Yes);
    QPushButton* preview = nullptr;
    if (const QStringList warnings = QuickRunWarnings(); !warnings.isEmpty()) {
        QStringList lines{Utf8(view_texts::kBatchConfirmWarnings)};
        int widest = 0;
        for (const QString& warning : warnings.mid(0, kConfirmedWarnings)) {
            lines << Utf8(view_texts::kBatchConfirmWarningLine).arg(warning);
            widest = std::max(widest, confirm.fontMetrics().horizontalAdvance(lines.back()));
        }
        if (const qsizetype more = warnings.size() - kConfirmedWarnings; more > 0) {
            lines << Utf8(view_texts::kMoreProblemsBefore) + QString::number(more) +
                         Utf8(view_texts::kMoreProblemsAfter);
        }
        confirm.setInformativeText(lines.join(QLatin1Char('\n')));
        // The box would wrap each warning into a narrow column: it is made as wide as the
        // longest one beside the icon, up to a limit, and the box keeps it within the screen.
        if (auto* grid = qobject_cast<QGridLayout*>(confirm.layout())) {
            const int icon =
                confirm.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &confirm) +
                2 * std::max(grid->horizontalSpacing(), 0);
            grid->addItem(new QSpacerItem(std::min(widest, kConfirmWarningsWidth) + icon, 0),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
        preview = confirm.addButton(Utf8(view_texts::kPreviewButton), QMessageBox::ActionRole);
        preview->setObjectName(QStringLiteral("preview"));
    }
    confirm.exec();
    if (preview != nullptr && confirm.clickedButton() == preview) {
        OnPreview();
        return;
    }
    if (confirm.clickedButton() != confirm.button(QMessageBox::Yes)) {
        return;
    }
    StartRun();
}

QStringList MainForm::QuickRunWarnings() {
    QStringList lines;
    try {
        WaitCursor wait;
        BatchProgress quiet;
        // No engines: only names are checked, which takes no office suite and little time.
        const BatchPreview preview =
            PreviewBatch(m_document.Model().Table(), FolderOf(m_templateField),
                         FolderOf(m_outputField), OfficeEngines(), quiet);
        for (const PreviewWarning& warning : preview.warnings) {
            if (warning.kind == PreviewWarningKind::kOverwrites ||
                warning.kind == PreviewWarningKind::kRowsCollide) {
                lines << QString::fromStdString(PreviewWarningText(warning));
            }
        }
    } catch (const std::exception&) {
        // The run meets the same trouble, and reports it.
        lines.clear();
    }
    return lines;
}

void MainForm::OnPreview() {
    const std::string templateFolder = FolderOf(m_templateField);
    const std::string outputFolder = FolderOf(m_outputField);
    // The preview reads its own copy, as the run does.
    const GridTable table = m_document.Model().Table();
    BatchPreview preview;
    std::optional<QString> error;
    {
        WaitCursor wait;
        BatchProgressDialog progress(this);
        progress.setWindowTitle(Utf8(view_texts::kPreviewTitle));
        try {
            progress.RunWork([&](BatchProgress& p) {
                preview = PreviewBatch(table, templateFolder, outputFolder, m_engines, p);
            });
        } catch (const std::exception& e) {
            error = QString::fromStdString(e.what());
        }
    }
    if (error) {
        ShowWarning(this, Utf8(view_texts::kPreviewError), *error);
        return;
    }
    PreviewDialog dialog(preview, this);
    // The user has seen what the run will do: it starts without the confirmation.
    if (dialog.exec() == QDialog::Accepted) {
        StartRun();
    }
}

void MainForm::StartRun() {
    const std::optional<CheckedBatchFolders> folders = FoldersForRun();
    if (!folders) {
        return;
    }

    // The run reads its own copy, so that nothing done to the grid meanwhile can reach it.
    const GridTable table = m_document.Model().Table();
    BatchSummary summary;
    std::vector<TargetRecord> records;
    std::optional<QString> error;
    {
        WaitCursor wait;
        BatchProgressDialog progress(this);
        try {
            summary = progress.Run([&](BatchProgress& p) {
                RunRecorder recorder(p);
                BatchSummary done = RunBatch(table, *folders, m_engines, recorder);
                records = recorder.Records();
                return done;
            });
        } catch (const std::exception& e) {
            error = QString::fromStdString(e.what());
        }
    }
    if (error) {
        ShowWarning(this, Utf8(view_texts::kBatchError), *error);
        return;
    }

    // The status bar has one line; the result box shows the rest.
    emit StatusText(
        QString::fromStdString(FormatBatchSummary(summary)).section(QLatin1Char('\n'), 0, 0));
    BatchResultDialog result(summary, std::move(records),
                             QString::fromStdString(folders->outputFolder), this);
    result.exec();
}

std::optional<CheckedBatchFolders> MainForm::FoldersForRun() {
    const std::string templateFolder = FolderOf(m_templateField);
    const std::string outputFolder = FolderOf(m_outputField);
    BatchFolderRefusal refusal = BatchFolderRefusal::kTemplateMissing;
    Result<CheckedBatchFolders> folders = CheckBatchFolders(templateFolder, outputFolder, &refusal);
    if (!folders && refusal == BatchFolderRefusal::kOutputMissing) {
        if (!AskYesNo(this, Utf8(view_texts::kAskCreateOutputFolder)
                                .arg(QString::fromStdString(outputFolder)))) {
            return std::nullopt;
        }
        if (const fs::FsResult made = CreateOutputFolder(outputFolder); !made.ok()) {
            ShowErrorBelow(this, view_texts::kCannotCreateOutputFolder, made.error());
            return std::nullopt;
        }
        // Checked again as a whole: the new folder must still not overlap the template.
        folders = CheckBatchFolders(templateFolder, outputFolder);
    }
    if (!folders) {
        ShowWarning(this, QString::fromStdString(folders.error().Text()));
        return std::nullopt;
    }
    return std::move(folders.value());
}

}  // namespace trovane
