/*
 * Builds modal boxes on the stack and blocks in exec until the user answers. Both error reports
 * end in ShowWarning, so title, icon and OK button are set in one place; they differ in where the
 * error's text goes.
 */
#include "ui/common/message_box.h"

#include "ui_texts.h"

namespace trovane {

void ShowWarning(QWidget* parent, const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(ui_texts::kAppTitle), text,
                    QMessageBox::Ok, parent);
    box.setInformativeText(detail);
    box.exec();
}

void ShowError(QWidget* parent, const char* what, const Error& error, const char* after) {
    // One text with line breaks: what "A", error "B" and after "C" give "A", "B" and "C" on three
    // lines.
    QString text =
        QString::fromUtf8(what) + QLatin1Char('\n') + QString::fromStdString(error.Text());
    if (after != nullptr) {
        text += QLatin1Char('\n') + QString::fromUtf8(after);
    }
    ShowWarning(parent, text);
}

void ShowErrorBelow(QWidget* parent, const char* what, const Error& error) {
    ShowWarning(parent, QString::fromUtf8(what), QString::fromStdString(error.Text()));
}

bool AskYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ui_texts::kAppTitle), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Any answer other than Yes counts as No.
    return box.exec() == QMessageBox::Yes;
}

QMessageBox::StandardButton AskYesNoCancel(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ui_texts::kAppTitle), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    // Enter answers Yes, while Escape is tied to Cancel, so dismissing the box never chooses Yes
    // or No.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    // A box closed from its title bar answers as Escape does.
    return answer == QMessageBox::Yes || answer == QMessageBox::No
               ? static_cast<QMessageBox::StandardButton>(answer)
               : QMessageBox::Cancel;
}

}  // namespace trovane
