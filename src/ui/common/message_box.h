// Message boxes of the desktop program: titled with the application title; a box with only an OK
// button shows the warning icon.
#pragma once

#include <QMessageBox>
#include <QString>

namespace trovane {

// detail, when given, goes below the text.
void ShowWarning(QWidget* parent, const QString& text, const QString& detail = QString());
// Yes or No, with the question icon.
bool AskYesNo(QWidget* parent, const QString& text);

}  // namespace trovane
