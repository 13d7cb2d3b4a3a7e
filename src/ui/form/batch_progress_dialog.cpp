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
#include <exception>
#include <memory>

#include "texts.h"
#include "view_texts.h"

namespace trovane {

namespace {

// Often enough to look live, seldom enough that a run of many small files is not slowed down.
constexpr int kRefreshMilliseconds = 100;
constexpr int kEntryLabelWidth = 420;

}  // namespace

BatchProgressDialog::BatchProgressDialog(QWidget* parent)
    : QDialog(parent),
      m_rowLabel(new QLabel(QString::fromUtf8(view_texts::kProgressStarting), this)),
      m_entryLabel(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(QString::fromUtf8(view_texts::kProgressCancel), this)),
      m_refresh(new QTimer(this)) {
    setWindowTitle(QString::fromUtf8(view_texts::kProgressTitle));
    setWindowModality(Qt::ApplicationModal);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_rowLabel->setObjectName(QStringLiteral("row"));
    m_entryLabel->setMinimumWidth(kEntryLabelWidth);
    m_entryLabel->setTextFormat(Qt::PlainText);
    m_bar->setRange(0, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rowLabel);
    layout->addWidget(m_entryLabel);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &BatchProgressDialog::RequestCancel);
    connect(m_refresh, &QTimer::timeout, this, &BatchProgressDialog::Refresh);
}

BatchProgressDialog::~BatchProgressDialog() = default;

BatchSummary BatchProgressDialog::Run(const std::function<BatchSummary(BatchProgress&)>& work) {
    m_cancelRequested = false;
    m_cancel->setEnabled(true);
    {
        std::lock_guard lock(m_positionMutex);
        m_position = Position{};
    }

    BatchSummary summary;
    std::exception_ptr error;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            summary = work(*this);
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
    return summary;
}

void BatchProgressDialog::TemplateListed(std::size_t entries) {
    std::lock_guard lock(m_positionMutex);
    m_position.listed = entries;
}

void BatchProgressDialog::RowStarted(int row, int rowCount) {
    std::lock_guard lock(m_positionMutex);
    m_position.row = row;
    m_position.rowCount = rowCount;
    m_position.target.clear();
}

void BatchProgressDialog::EntryDone(int row, int rowCount, const std::string& target) {
    std::lock_guard lock(m_positionMutex);
    m_position.row = row;
    m_position.rowCount = rowCount;
    m_position.target = target;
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
    if (m_bar->maximum() != position.rowCount) {
        m_bar->setRange(0, position.rowCount);
    }
    m_bar->setValue(position.row - 1);
    if (!m_cancelRequested) {
        m_rowLabel->setText(
            QString::fromUtf8(view_texts::kProgressRow).arg(position.row).arg(position.rowCount));
    }
    QString target = QFile::decodeName(position.target.c_str());
    m_entryLabel->setText(
        m_entryLabel->fontMetrics().elidedText(target, Qt::ElideMiddle, m_entryLabel->width()));
}

}  // namespace trovane
