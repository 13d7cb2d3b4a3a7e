/*
 * Uses a lock file to settle which process is first, and a local socket to carry a later start's
 * request to it. The caller tries the lock, then either listens once its window exists or sends a
 * request and waits for the reply. Requests and replies are single lines of text, so both sides
 * act only when a whole line has arrived. The socket work relies on the lock: whoever holds it
 * owns the socket path.
 */
#include "ui/shell/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include "ui_texts.h"

namespace trovane {

namespace {

// A request is one line: "show", or "open " and the document's path as base64 of its bytes (a
// path may hold a line break).
constexpr char kShowRequest[] = "show\n";
constexpr char kOpenRequest[] = "open ";
constexpr char kShownReply[] = "shown\n";
constexpr int kRetryMs = 100;

}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& folder, QObject* parent)
    : QObject(parent),
      m_socketPath(QDir(folder).filePath(QString::fromLatin1(kName))),
      m_lock(m_socketPath + QStringLiteral(".lock")) {
    // The owner's process decides whether a lock is stale, never its age: the first instance
    // holds it for as long as it runs.
    m_lock.setStaleLockTime(0);
}

SingleInstanceGuard::~SingleInstanceGuard() {
    Release();
}

QString SingleInstanceGuard::RuntimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool SingleInstanceGuard::TryBecomeFirst() {
    if (m_lock.isLocked()) {
        return true;
    }
    // A zero timeout answers at once instead of waiting for the owner to quit.
    if (m_lock.tryLock(0)) {
        return true;
    }
    // A lock held by another instance is an ordinary outcome and leaves ErrorText() as it was;
    // only other failures, such as a folder that cannot be written, are described.
    if (!HeldByAnother()) {
        m_error = m_lock.fileName() + QStringLiteral(": ") +
                  QString::fromUtf8(ui_texts::kInstanceLockFailed);
    }
    return false;
}

bool SingleInstanceGuard::AskFirstToShow(const std::filesystem::path& document,
                                         std::chrono::milliseconds patience) {
    QByteArray request(kShowRequest);
    if (!document.empty()) {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(document, ec);
        // If the path cannot be made absolute, it is sent as given.
        const std::string& bytes = (ec ? document : absolute).native();
        request = QByteArray(kOpenRequest) +
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64() + '\n';
    }
    const QDeadlineTimer deadline(patience);
    // Each attempt uses a new socket. When connections are refused at once, 2000 ms of patience
    // gives a try about every 100 ms; with 30 ms left it sleeps 30, tries once more without
    // waiting, and gives up.
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(
                static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)))) {
            socket.write(request);
            if (socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
                // The reply may come in pieces. A disconnect or the deadline ends the wait, and
                // the request is sent again if time remains.
                while (!socket.canReadLine() && !deadline.hasExpired() &&
                       socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                }
                if (socket.canReadLine() && socket.readLine() == kShownReply) {
                    return true;
                }
            }
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(
            static_cast<unsigned long>(std::min<qint64>(kRetryMs, deadline.remainingTime())));
    }
}

// Call only while holding the lock, since removing the socket file would cut off a live owner. On
// failure the lock stays held, so this instance still counts as the first.
bool SingleInstanceGuard::Listen(QWidget* window) {
    m_window = window;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a crashed instance would block listening; the lock says it is ours.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        m_error = m_socketPath + QStringLiteral(": ") +
                  QString::fromUtf8(ui_texts::kInstanceSocketFailed) + QStringLiteral(" (") +
                  m_server->errorString() + QLatin1Char(')');
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this,
            &SingleInstanceGuard::OnNewConnection);
    return true;
}

void SingleInstanceGuard::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // An incomplete line stays in the socket's buffer until the next readyRead.
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                std::filesystem::path document;
                if (line.startsWith(kOpenRequest)) {
                    // sizeof counts the closing null, so 5 characters are skipped: "open
                    // L3RtcC9h\n" yields /tmp/a.
                    const QByteArray bytes = QByteArray::fromBase64(
                        line.mid(qsizetype(sizeof kOpenRequest - 1)).trimmed());
                    document = std::filesystem::path(bytes.toStdString());
                } else if (line != kShowRequest) {
                    // An unknown line gets no reply, so its sender never takes it as confirmed.
                    continue;
                }
                if (m_window) {
                    BringWindowToFront(m_window);
                }
                socket->write(kShownReply);
                socket->flush();
                if (!document.empty()) {
                    // Opening may ask about unsaved changes; the second start need not wait.
                    QMetaObject::invokeMethod(
                        this, [this, document] { emit OpenRequested(document); },
                        Qt::QueuedConnection);
                }
            }
        });
    }
}

void SingleInstanceGuard::Release() {
    // The socket closes while the lock is still held; otherwise a new owner could already be
    // listening on the same path when this close removes the socket file.
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_lock.isLocked()) {
        m_lock.unlock();
    }
}

void BringWindowToFront(QWidget* window) {
    if (window->isMinimized()) {
        // Clears only the minimised bit, so a window that was maximised comes back maximised.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace trovane
