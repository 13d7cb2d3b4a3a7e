// Answers the modal message boxes and file dialogs that a widget test provokes, in the order the
// test scripts them, and records what each one showed. A box that nothing was scripted for is
// recorded and dismissed, so that a wrong turn fails the test instead of hanging it. Answers are
// given from the event loop, never from inside the poll, so that a box that opens while another
// one is being answered is seen too.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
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
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::Poll);
        m_timer.start(10);
    }

    // The next message box is answered with this button.
    void Box(QMessageBox::StandardButton button) {
        m_answers.push_back([button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr) {
                return false;
            }
            QTimer::singleShot(0, box, [box, button] { box->button(button)->click(); });
            return true;
        });
    }

    // The next file dialog chooses path (an empty path cancels it).
    void File(const QString& path) {
        m_answers.push_back([path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (dialog == nullptr) {
                return false;
            }
            if (path.isEmpty()) {
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
                return true;
            }
            dialog->selectFile(path);
            // selectFile leaves the name field alone while it has the focus, and the focus
            // comes when the window is activated, at a moment of its own.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setText(QFileInfo(path).fileName());
            }
            QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
            return true;
        });
    }

    // Anything else that is modal (a progress dialog, say): the test acts on it itself.
    void Other(std::function<bool(QWidget*)> answer) { m_answers.push_back(std::move(answer)); }

    const std::vector<SeenBox>& Boxes() const { return m_boxes; }
    const std::vector<SeenFileDialog>& FileDialogs() const { return m_fileDialogs; }
    // Modal windows that came up with no answer scripted for them.
    int Unexpected() const { return m_unexpected; }
    bool AllAnswered() const { return m_answers.empty(); }

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_last || !modal->isVisible()) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_boxes.push_back({box->windowTitle(), box->text(), box->informativeText(), box->icon(),
                               box->standardButtons()});
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            m_fileDialogs.push_back({dialog->acceptMode(), dialog->fileMode(),
                                     dialog->nameFilters(), dialog->selectedFiles().value(0),
                                     dialog->directory().absolutePath()});
        }
        if (!m_answers.empty() && m_answers.front()(modal)) {
            m_answers.pop_front();
            m_last = modal;
            return;
        }
        if (qobject_cast<QMessageBox*>(modal) != nullptr ||
            qobject_cast<QFileDialog*>(modal) != nullptr) {
            ++m_unexpected;
            m_last = modal;
            QPointer<QDialog> dialog = qobject_cast<QDialog*>(modal);
            QTimer::singleShot(0, this, [dialog] {
                if (dialog) {
                    dialog->reject();
                }
            });
        }
    }

    QTimer m_timer;
    std::deque<std::function<bool(QWidget*)>> m_answers;
    std::vector<SeenBox> m_boxes;
    std::vector<SeenFileDialog> m_fileDialogs;
    int m_unexpected = 0;
    QPointer<QWidget> m_last;
};

}  // namespace trovane::testing
