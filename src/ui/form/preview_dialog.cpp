#include "ui/form/preview_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "core/batch/preview_text.h"
#include "texts.h"
#include "view_texts.h"

namespace trovane {

namespace {

enum Column { kKindColumn, kTargetColumn, kStateColumn, kInFileColumn, kColumnCount };

// The row a warning item leads to; 0 for a warning of the template, which concerns no row.
constexpr int kRowRole = Qt::UserRole;

constexpr int kMinimumWidth = 520;
constexpr int kMinimumHeight = 360;
constexpr QSize kInitialSize(800, 600);
// The target column is as wide as its longest name, but leaves room for the counts beside it.
constexpr double kTargetShare = 0.5;
// The warnings and the tree share the height one to three.
constexpr int kWarningsStretch = 1;
constexpr int kTargetsStretch = 3;
// Up to that many warnings, the list is no taller than they are.
constexpr int kCompactWarnings = 8;

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

QLabel* Label(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

const char* Heading(const BatchPreview& preview) {
    if (preview.failure) {
        return view_texts::kPreviewFailed;
    }
    return preview.cancelled ? view_texts::kPreviewCancelled : view_texts::kPreviewHeading;
}

// The rows and entries, as the command line's preview says them, and whether the run would make
// the output folder; for a preview that was refused, why.
QString SummaryText(const BatchPreview& preview) {
    if (preview.failure) {
        QString text = QString::fromStdString(preview.failure->message);
        if (!preview.failure->detail.empty()) {
            text += QLatin1Char('\n') + QString::fromStdString(preview.failure->detail);
        }
        return text;
    }
    QString text = QString::fromStdString(std::to_string(preview.rowCount) + texts::kPreviewRows +
                                          std::to_string(preview.entriesPerRow) +
                                          texts::kPreviewEntriesPerRow);
    if (!preview.outputExists) {
        text += QLatin1Char('\n') + Utf8(texts::kPreviewOutputMade);
    }
    return text;
}

QString InFileText(const std::vector<FoundCount>& found) {
    std::string text;
    for (const FoundCount& count : found) {
        if (!text.empty()) {
            text += texts::kSummaryListSeparator;
        }
        text += count.placeholder + texts::kReportTimes + std::to_string(count.count);
    }
    return QString::fromStdString(text);
}

// A widget of a label over a list, for one pane of the splitter.
QWidget* Pane(QLabel* title, QWidget* list, QWidget* parent) {
    auto* pane = new QWidget(parent);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    title->setParent(pane);
    list->setParent(pane);
    layout->addWidget(title);
    layout->addWidget(list, 1);
    return pane;
}

}  // namespace

PreviewDialog::PreviewDialog(const BatchPreview& preview, QWidget* parent) : QDialog(parent) {
    setWindowTitle(Utf8(view_texts::kPreviewTitle));
    setMinimumWidth(kMinimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label(Utf8(Heading(preview)), "heading", this));
    QLabel* summary = Label(SummaryText(preview), "summary", this);
    summary->setWordWrap(true);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summary);

    if (!preview.failure) {
        const std::size_t warningCount = preview.warnings.size() + preview.problems.size();
        QLabel* warningsTitle = Label(
            warningCount == 0
                ? Utf8(view_texts::kPreviewNoWarnings)
                : Utf8(view_texts::kPreviewWarningsTitle).arg(static_cast<qint64>(warningCount)),
            "warningsTitle", this);
        m_targets = new QTreeWidget(this);
        m_targets->setObjectName(QStringLiteral("targets"));
        QWidget* targets = Pane(Label(Utf8(view_texts::kPreviewTargetsTitle), "targetsTitle", this),
                                m_targets, this);
        if (warningCount == 0) {
            layout->addWidget(warningsTitle);
            layout->addWidget(targets, 1);
        } else {
            m_warnings = new QListWidget(this);
            m_warnings->setObjectName(QStringLiteral("warnings"));
            auto* splitter = new QSplitter(Qt::Vertical, this);
            splitter->setChildrenCollapsible(false);
            splitter->addWidget(Pane(warningsTitle, m_warnings, splitter));
            splitter->addWidget(targets);
            splitter->setStretchFactor(0, kWarningsStretch);
            splitter->setStretchFactor(1, kTargetsStretch);
            layout->addWidget(splitter, 1);
            FillWarnings(preview);
        }
        FillTargets(preview);
    }

    // A row of buttons of its own, not a button box: a box makes its accept button the default
    // when it is shown, and Enter on a warning or a row would then start the run.
    auto* run = new QPushButton(Utf8(view_texts::kPreviewRun), this);
    run->setObjectName(QStringLiteral("run"));
    run->setEnabled(!preview.failure);
    auto* close = new QPushButton(Utf8(view_texts::kPreviewClose), this);
    close->setObjectName(QStringLiteral("close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {run, close}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(run, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    if (preview.failure) {
        adjustSize();
    } else {
        setMinimumHeight(kMinimumHeight);
        QSize size = kInitialSize;
        if (const QScreen* shown = parent != nullptr ? parent->screen() : screen()) {
            size = size.boundedTo(shown->availableGeometry().size());
        }
        resize(size.expandedTo(minimumSize()));
    }
    close->setFocus();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::FillWarnings(const BatchPreview& preview) {
    for (const PreviewWarning& warning : preview.warnings) {
        auto* item = new QListWidgetItem(QString::fromStdString(PreviewWarningText(warning)));
        item->setData(kRowRole, warning.rows.empty() ? 0 : warning.rows.front());
        m_warnings->addItem(item);
    }
    // What the walk of the template could not list: the run would report it too.
    for (const BatchProblem& problem : preview.problems) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(problem.path + ": " + problem.cause));
        item->setData(kRowRole, 0);
        m_warnings->addItem(item);
    }
    // A few warnings take the room they need and leave the rest to the tree; more share the
    // height with it, and the splitter moves between them.
    if (m_warnings->count() <= kCompactWarnings) {
        int height =
            2 * m_warnings->frameWidth() + m_warnings->horizontalScrollBar()->sizeHint().height();
        for (int i = 0; i < m_warnings->count(); ++i) {
            height += m_warnings->sizeHintForRow(i);
        }
        m_warnings->setMaximumHeight(height);
    }
    connect(m_warnings, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item != nullptr) {
            ShowRow(item->data(kRowRole).toInt());
        }
    });
    connect(m_warnings, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int row = item->data(kRowRole).toInt();
        ShowRow(row);
        if (m_rows.contains(row)) {
            m_targets->setFocus();
        }
    });
}

void PreviewDialog::FillTargets(const BatchPreview& preview) {
    const QStringList headers = {
        Utf8(view_texts::kPreviewColumnKind), Utf8(view_texts::kPreviewColumnTarget),
        Utf8(view_texts::kPreviewColumnState), Utf8(view_texts::kPreviewColumnInFile)};
    m_targets->setColumnCount(kColumnCount);
    m_targets->setHeaderLabels(headers);
    m_targets->setUniformRowHeights(true);
    m_targets->setSelectionMode(QAbstractItemView::SingleSelection);
    m_targets->setAlternatingRowColors(true);

    const QFontMetrics metrics = m_targets->fontMetrics();
    const QString overwrite = Utf8(view_texts::kPreviewOverwriteMark);
    const QBrush overwriteColor(QColor(0xb0, 0x20, 0x20));
    int kindWidth = 0;
    int targetWidth = 0;
    const auto targetItem = [&](const PreviewTarget& target) {
        auto* item = new QTreeWidgetItem;
        const QString kind = Utf8(TargetKindText(target.kind));
        const QString name =
            target.target.empty() ? QStringLiteral(".") : QString::fromStdString(target.target);
        item->setText(kKindColumn, kind);
        item->setText(kTargetColumn, name);
        item->setToolTip(
            kTargetColumn,
            Utf8(view_texts::kPreviewSourceTip).arg(QString::fromStdString(target.source)));
        if (target.exists) {
            item->setText(kStateColumn, overwrite);
            item->setForeground(kStateColumn, overwriteColor);
        }
        item->setText(kInFileColumn, InFileText(target.inFile));
        kindWidth = std::max(kindWidth, metrics.horizontalAdvance(kind));
        targetWidth = std::max(targetWidth, metrics.horizontalAdvance(name));
        return item;
    };

    // Every row of a finished preview, also one that makes nothing; a cancelled one shows the
    // rows it came to.
    const std::vector<PreviewTarget>& targets = preview.targets;
    const int lastRow = !preview.cancelled ? preview.rowCount
                        : targets.empty()  ? 0
                                           : targets.back().row;
    QFont rowFont = m_targets->font();
    rowFont.setBold(true);
    QList<QTreeWidgetItem*> rows;
    std::size_t next = 0;
    for (int row = 1; row <= lastRow; ++row) {
        QList<QTreeWidgetItem*> children;
        for (; next < targets.size() && targets[next].row <= row; ++next) {
            children << targetItem(targets[next]);
        }
        if (children.isEmpty() && preview.cancelled) {
            continue;
        }
        auto* item = new QTreeWidgetItem(
            QStringList{Utf8(view_texts::kPreviewRowItem).arg(row).arg(children.size())});
        item->setFont(0, rowFont);
        item->addChildren(children);
        rows << item;
        m_rows.emplace(row, item);
    }
    m_targets->addTopLevelItems(rows);
    for (QTreeWidgetItem* item : rows) {
        item->setFirstColumnSpanned(true);
    }
    m_targets->expandAll();

    // Widths from the texts, measured once: a header that measured every item on each change
    // would slow down a tree of thousands.
    const int padding = 2 * m_targets->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                        metrics.averageCharWidth() * 2;
    const QFontMetrics headerMetrics = m_targets->header()->fontMetrics();
    const auto width = [&](int column, int content) {
        return std::max(content, headerMetrics.horizontalAdvance(headers[column])) + padding;
    };
    // A target sits two levels in: below its row, which is itself indented for its branch.
    m_targets->setColumnWidth(kKindColumn,
                              2 * m_targets->indentation() + width(kKindColumn, kindWidth));
    m_targets->setColumnWidth(kTargetColumn,
                              std::min(width(kTargetColumn, targetWidth),
                                       static_cast<int>(kInitialSize.width() * kTargetShare)));
    m_targets->setColumnWidth(kStateColumn,
                              width(kStateColumn, metrics.horizontalAdvance(overwrite)));
}

void PreviewDialog::ShowRow(int row) {
    const auto found = m_rows.find(row);
    if (found == m_rows.end()) {
        return;
    }
    QTreeWidgetItem* item = found->second;
    item->setExpanded(true);
    m_targets->setCurrentItem(item);
    m_targets->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

}  // namespace trovane
