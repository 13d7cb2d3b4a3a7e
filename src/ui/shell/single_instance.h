// Only one instance of the program runs at a time. The first start takes a lock file in the
// user's runtime folder and then answers on a local socket beside it; a later start finds the
// lock taken, asks the first (through the socket) to bring its window to the front and to open the
// document it was given, if any, and ends.
// The lock file names its owner's process, so one left behind by a crashed instance counts as
// free; and two starts at the same moment cannot both take it.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <memory>

class QLocalServer;

namespace trovane {

class SingleInstanceGuard : public QObject {
    Q_OBJECT
  public:
    static constexpr char kName[] = "Trovane_MUTEX_MULTIPLEX_PROHIBITION";

    // The guard's socket and lock file live in folder (normally the user's runtime folder).
    explicit SingleInstanceGuard(const QString& folder, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // The user's runtime folder (XDG_RUNTIME_DIR on Linux).
    static QString RuntimeFolder();

    // True when no other instance holds the guard; this instance then holds it until Release().
    bool TryBecomeFirst();
    // After a false TryBecomeFirst: whether another instance holds the guard, rather than the
    // lock file being impossible to make (ErrorText() says why).
    bool HeldByAnother() const { return m_lock.error() == QLockFile::LockFailedError; }

    // For an instance that is not the first: asks the first to restore its window if minimised
    // and bring it to the front, and to open document when one is given (made absolute here, as
    // the first runs in another folder). The first may not answer yet (it is still starting); the
    // request is retried until patience runs out. True when the first confirmed it.
    bool AskFirstToShow(const std::filesystem::path& document = {},
                        std::chrono::milliseconds patience = std::chrono::milliseconds(2000));

    // For the first instance, once its main window is shown: from now on every request shows
    // window, and one with a document is also told by OpenRequested, after the answer has gone.
    // Returns false (with the reason in ErrorText()) when the socket cannot be opened.
    bool Listen(QWidget* window);
    QString ErrorText() const { return m_error; }

    bool IsFirst() const { return m_lock.isLocked(); }
    void Release();

  signals:
    void OpenRequested(const std::filesystem::path& document);

  private:
    void OnNewConnection();

    QString m_socketPath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QPointer<QWidget> m_window;
    QString m_error;
};

// Restores a minimised window to the state it had before, and brings it to the front.
void BringWindowToFront(QWidget* window);

}  // namespace trovane
