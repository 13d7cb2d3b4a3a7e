#include "ui/common/message_box.h"

#include "ui_texts.h"

namespace trovane {

void ShowWarning(QWidget* parent, const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(ui_texts::kAppTitle), text,
                    QMessageBox::Ok, parent);
    box.setInformativeText(detail);
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ui_texts::kAppTitle), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace trovane
