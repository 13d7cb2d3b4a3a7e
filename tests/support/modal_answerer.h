// Answers the modal windows that a widget test provokes, in the order the test scripts them, and
// records what each one showed: a message box is answered with a button, a file dialog with a
// path (or cancelled), any other dialog by the test's own callback. A window that nothing was
// scripted for, or of another kind than the next answer is for, is recorded and dismissed, so that
// a wrong turn fails the test instead of hanging it. While several answerers are alive, the one
// made last answers. Answers are given from the event loop, never from inside the poll, so that a
// window that opens while another one is being answered is seen too.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace trovane::testing {

struct SeenBox {
    QString title;
    QString text;
    QString detail;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

struct SeenFileDialog {
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList nameFilters;
    QString startFile;  // what the dialog proposed when it opened
    QString directory;  // where it opened
};

class ModalAnswerer : public QObject {
  public:
    ModalAnswerer() {
        Alive().push_back(this);
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::Poll);
        m_timer.start(10);
    }
    ~ModalAnswerer() override { std::erase(Alive(), this); }
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    // The next message box is answered with this button; one without it is a wrong turn.
    void Box(QMessageBox::StandardButton button) {
        Script<QMessageBox>(
            [button](QMessageBox& box) {
                if (QAbstractButton* answer = box.button(button)) {
                    answer->click();
                }
            },
            [button](QMessageBox& box) { return box.button(button) != nullptr; });
    }

    // The next file dialog chooses path (an empty path cancels it).
    void File(const QString& path) {
        Script<QFileDialog>([path](QFileDialog& dialog) {
            if (path.isEmpty()) {
                dialog.reject();
                return;
            }
            dialog.selectFile(path);
            // selectFile leaves the name field alone while it has the focus, and the focus
            // comes when the window is activated, at a moment of its own.
            if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setText(QFileInfo(path).fileName());
            }
            static_cast<QDialog&>(dialog).accept();
        });
    }

    // The next modal window must be a Window (ColumnTitlesDialog, QFontDialog, QPrintDialog...):
    // answer acts on it. Whatever answer leaves open (after a check failed, say) is cancelled.
    template <class Window>
    void Dialog(std::function<void(Window&)> answer) {
        Script<Window>(std::move(answer));
    }

    // A modal window that the test acts on itself when it is ready (a progress dialog, say):
    // answer is tried at every poll until it returns true. Message boxes and file dialogs that
    // come up meanwhile are dismissed as usual.
    void Other(std::function<bool(QWidget*)> answer) {
        m_answers.push_back({std::move(answer), true});
    }

    // Windows of this kind come and go by themselves (the progress dialog of a run): they are
    // neither answered nor dismissed, unless an answer is scripted for them.
    template <class Window>
    void LetPass() {
        m_passing.push_back([](QWidget* w) { return qobject_cast<Window*>(w) != nullptr; });
    }

    const std::vector<SeenBox>& Boxes() const { return m_boxes; }
    const std::vector<SeenFileDialog>& FileDialogs() const { return m_fileDialogs; }
    // How many modal windows came up, answered or not, and what each said: a box its text,
    // any other window its title.
    int Seen() const { return static_cast<int>(m_texts.size()); }
    const QStringList& Texts() const { return m_texts; }
    // How many scripted answers were given.
    int Answered() const { return m_answered; }
    // Modal windows that came up with no answer scripted for them.
    int Unexpected() const { return m_unexpected; }
    bool AllAnswered() const { return m_answers.empty(); }

  private:
    struct Answer {
        // True once it has taken the window.
        std::function<bool(QWidget*)> take;
        bool waits = false;  // an Other: it tries the same window again later
    };

    struct Shown {
        QPointer<QWidget> window;
        bool done = false;  // answered, dismissed or let pass
    };

    // An answer for the next modal window, if it is a Window (that fits).
    template <class Window>
    void Script(std::function<void(Window&)> answer, std::function<bool(Window&)> fits = nullptr) {
        m_answers.push_back(
            {[this, answer = std::move(answer), fits = std::move(fits)](QWidget* w) {
                 auto* window = qobject_cast<Window*>(w);
                 if (window == nullptr || (fits && !fits(*window))) {
                     return false;
                 }
                 QPointer<Window> answered(window);
                 QTimer::singleShot(0, this, [this, answered, answer] {
                     if (answered) {
                         answer(*answered);
                     }
                     // Left for the next turn of the loop, which runs what the answer queued
                     // (an accept, say) first.
                     QTimer::singleShot(0, this, [answered] { Dismiss(answered); });
                 });
                 return true;
             },
             false});
    }

    static void Dismiss(QWidget* window) {
        if (window == nullptr || !window->isVisible()) {
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            dialog->reject();
        } else {
            window->close();
        }
    }

    void Record(QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_boxes.push_back({box->windowTitle(), box->text(), box->informativeText(), box->icon(),
                               box->standardButtons()});
            m_texts.append(box->text());
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            m_fileDialogs.push_back({dialog->acceptMode(), dialog->fileMode(),
                                     dialog->nameFilters(), dialog->selectedFiles().value(0),
                                     dialog->directory().absolutePath()});
        }
        m_texts.append(modal->windowTitle());
    }

    bool Passes(QWidget* modal) const {
        for (const auto& passes : m_passing) {
            if (passes(modal)) {
                return true;
            }
        }
        return false;
    }

    // The answerers alive, oldest first: only the last one answers, the others wait for it to go.
    static std::vector<ModalAnswerer*>& Alive() {
        static std::vector<ModalAnswerer*> alive;
        return alive;
    }

    void Poll() {
        if (Alive().back() != this) {
            return;
        }
        // A window that was hidden and is shown again counts anew.
        std::erase_if(m_windows, [](const Shown& shown) {
            return shown.window == nullptr || !shown.window->isVisible();
        });
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        // A window under another one comes back to the top when that closes: it is not new.
        auto seen = std::find_if(m_windows.begin(), m_windows.end(),
                                 [modal](const Shown& s) { return s.window == modal; });
        if (seen == m_windows.end()) {
            Record(modal);
            seen = m_windows.insert(m_windows.end(), {modal, false});
        }
        if (seen->done) {
            return;
        }
        if (!m_answers.empty() && m_answers.front().take(modal)) {
            m_answers.pop_front();
            ++m_answered;
            seen->done = true;
            return;
        }
        const bool standard = qobject_cast<QMessageBox*>(modal) != nullptr ||
                              qobject_cast<QFileDialog*>(modal) != nullptr;
        if (!m_answers.empty() && m_answers.front().waits && !standard) {
            return;
        }
        seen->done = true;
        if (Passes(modal)) {
            return;
        }
        ++m_unexpected;
        QTimer::singleShot(0, this, [window = QPointer<QWidget>(modal)] { Dismiss(window); });
    }

    QTimer m_timer;
    std::deque<Answer> m_answers;
    std::vector<std::function<bool(QWidget*)>> m_passing;
    std::vector<SeenBox> m_boxes;
    std::vector<SeenFileDialog> m_fileDialogs;
    QStringList m_texts;
    int m_answered = 0;
    int m_unexpected = 0;
    std::vector<Shown> m_windows;  // the modal windows up now that have been seen
};

}  // namespace trovane::testing
