#include "ui/form/batch_progress_dialog.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>

#include "texts.h"
#include "view_texts.h"

namespace trovane {

namespace {

// Often enough to look live, seldom enough that a run of many small files is not slowed down.
constexpr int kRefreshMilliseconds = 100;
constexpr int kEntryLabelWidth = 420;

struct BarSteps {
    int done = 0;
    int total = 0;
};

// Every entry of every row is a step, so that a row of many files moves the bar as it goes; a
// template without entries (or a run that never said how many) counts rows. A million rows of
// thousands of entries are more steps than the bar holds: they are counted in larger steps.
BarSteps StepsOf(int row, int rowCount, std::size_t entriesPerRow, std::size_t entriesDone) {
    const std::uint64_t perRow = std::max<std::uint64_t>(entriesPerRow, 1);
    const auto rows = static_cast<std::uint64_t>(std::max(rowCount, 0));
    const auto rowsDone = static_cast<std::uint64_t>(std::max(row - 1, 0));
    const std::uint64_t inRow =
        entriesPerRow > 0 ? std::min<std::uint64_t>(entriesDone, perRow) : 0;
    const std::uint64_t total = rows * perRow;
    const std::uint64_t done = std::min(rowsDone * perRow + inRow, total);
    const std::uint64_t scale = total / std::numeric_limits<int>::max() + 1;
    return {static_cast<int>(done / scale), static_cast<int>(total / scale)};
}

}  // namespace

BatchProgressDialog::BatchProgressDialog(QWidget* parent)
    : QDialog(parent),
      m_rowLabel(new QLabel(QString::fromUtf8(view_texts::kProgressStarting), this)),
      m_countLabel(new QLabel(this)),
      m_entryLabel(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(QString::fromUtf8(view_texts::kProgressCancel), this)),
      m_refresh(new QTimer(this)) {
    setWindowTitle(QString::fromUtf8(view_texts::kProgressTitle));
    setWindowModality(Qt::ApplicationModal);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_rowLabel->setObjectName(QStringLiteral("row"));
    m_countLabel->setObjectName(QStringLiteral("entries"));
    m_bar->setObjectName(QStringLiteral("bar"));
    m_entryLabel->setObjectName(QStringLiteral("target"));
    m_entryLabel->setMinimumWidth(kEntryLabelWidth);
    m_entryLabel->setTextFormat(Qt::PlainText);
    m_bar->setRange(0, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rowLabel);
    layout->addWidget(m_countLabel);
    layout->addWidget(m_entryLabel);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &BatchProgressDialog::RequestCancel);
    connect(m_refresh, &QTimer::timeout, this, &BatchProgressDialog::Refresh);
}

BatchProgressDialog::~BatchProgressDialog() = default;

BatchSummary BatchProgressDialog::Run(const std::function<BatchSummary(BatchProgress&)>& work) {
    BatchSummary summary;
    RunWork([&](BatchProgress& progress) { summary = work(progress); });
    return summary;
}

void BatchProgressDialog::RunWork(const std::function<void(BatchProgress&)>& work) {
    m_cancelRequested = false;
    m_cancel->setEnabled(true);
    m_countLabel->clear();
    {
        std::lock_guard lock(m_positionMutex);
        m_position = Position{};
    }

    std::exception_ptr error;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work(*this);
        } catch (...) {
            error = std::current_exception();
        }
    }));
    QEventLoop loop;
    // The thread emits finished from itself; the queued call reaches the loop even when the
    // run ends before the loop has started.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);

    show();
    m_refresh->start(kRefreshMilliseconds);
    worker->start();
    loop.exec();
    worker->wait();
    m_refresh->stop();
    hide();

    if (error) {
        std::rethrow_exception(error);
    }
}

void BatchProgressDialog::TemplateListed(std::size_t entries) {
    std::lock_guard lock(m_positionMutex);
    m_position.listed = entries;
}

void BatchProgressDialog::TemplateWalked(std::size_t entriesPerRow) {
    std::lock_guard lock(m_positionMutex);
    m_position.entriesPerRow = entriesPerRow;
}

void BatchProgressDialog::RowStarted(int row, int rowCount) {
    std::lock_guard lock(m_positionMutex);
    m_position.row = row;
    m_position.rowCount = rowCount;
    m_position.target.clear();
    m_position.entriesDone = 0;
}

void BatchProgressDialog::EntryDone(int row, int rowCount, const std::string& target) {
    std::lock_guard lock(m_positionMutex);
    if (row != m_position.row) {
        m_position.entriesDone = 0;
    }
    m_position.row = row;
    m_position.rowCount = rowCount;
    m_position.target = target;
    ++m_position.entriesDone;
}

void BatchProgressDialog::closeEvent(QCloseEvent* event) {
    // The dialog goes away with the run, not before: the run may be in the middle of an entry.
    event->ignore();
    RequestCancel();
}

void BatchProgressDialog::reject() {
    RequestCancel();
}

void BatchProgressDialog::RequestCancel() {
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    m_rowLabel->setText(QString::fromUtf8(view_texts::kProgressCancelling));
}

void BatchProgressDialog::Refresh() {
    Position position;
    {
        std::lock_guard lock(m_positionMutex);
        position = m_position;
    }
    if (position.rowCount <= 0) {
        if (position.listed > 0 && !m_cancelRequested) {
            m_rowLabel->setText(QString::fromUtf8(texts::kWalkListedBefore) +
                                QString::number(position.listed) +
                                QString::fromUtf8(texts::kWalkListedAfter));
        }
        return;
    }
    if (position.row == 0) {
        // A preview looks into the template files before the rows: how many, not how far, is
        // known, so the bar only shows that it works.
        if (m_bar->maximum() != 0) {
            m_bar->setRange(0, 0);
        }
        if (!m_cancelRequested) {
            m_rowLabel->setText(QString::fromUtf8(view_texts::kProgressLooking));
        }
        m_countLabel->setText(
            QString::fromUtf8(view_texts::kProgressLooked).arg(position.entriesDone));
        ShowTarget(position.target);
        return;
    }
    const BarSteps steps =
        StepsOf(position.row, position.rowCount, position.entriesPerRow, position.entriesDone);
    if (m_bar->maximum() != steps.total) {
        m_bar->setRange(0, steps.total);
    }
    m_bar->setValue(steps.done);
    if (!m_cancelRequested) {
        m_rowLabel->setText(
            QString::fromUtf8(view_texts::kProgressRow).arg(position.row).arg(position.rowCount));
    }
    if (position.entriesPerRow > 0) {
        m_countLabel->setText(QString::fromUtf8(view_texts::kProgressEntries)
                                  .arg(std::min(position.entriesDone, position.entriesPerRow))
                                  .arg(position.entriesPerRow));
    }
    ShowTarget(position.target);
}

void BatchProgressDialog::ShowTarget(const std::string& target) {
    const QString text = QFile::decodeName(target.c_str());
    m_entryLabel->setText(
        m_entryLabel->fontMetrics().elidedText(text, Qt::ElideMiddle, m_entryLabel->width()));
}

}  // namespace trovane
