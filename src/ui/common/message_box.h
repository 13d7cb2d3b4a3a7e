// Message boxes of the desktop program: titled with the application title; a box with only an OK
// button shows the warning icon.
#pragma once

#include <QMessageBox>
#include <QString>

#include "core/error/error.h"

namespace trovane {

// detail, when given, goes below the text.
void ShowWarning(QWidget* parent, const QString& text, const QString& detail = QString());
// What could not be done, on its own line the error (its file and cause), then what follows from
// it, when given.
void ShowError(QWidget* parent, const char* what, const Error& error, const char* after = nullptr);
// What could not be done, with the error as the box's detail below it.
void ShowErrorBelow(QWidget* parent, const char* what, const Error& error);
// Yes or No, with the question icon.
bool AskYesNo(QWidget* parent, const QString& text);
// Yes, No or Cancel, with the question icon; Esc and closing the box are Cancel.
QMessageBox::StandardButton AskYesNoCancel(QWidget* parent, const QString& text);

}  // namespace trovane
