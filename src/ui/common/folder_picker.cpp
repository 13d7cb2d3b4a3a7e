/*
 * Runs a modal folder dialog and commits its result in two places: the line edit and the caller's
 * string change together or not at all, because every refusal returns before the first write.
 */
#include "ui/common/folder_picker.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include "shell_texts.h"
#include "ui/common/message_box.h"

namespace trovane {

bool BrowseForFolder(QLineEdit* field, std::string* folder) {
    if (field == nullptr || folder == nullptr) {
        return false;
    }
    const QString current = field->text();
    // An empty field or a path that is no directory gives an empty start, which leaves the choice
    // to Qt.
    const QString start = QFileInfo(current).isDir() ? current : QString();
    const QString chosen = QFileDialog::getExistingDirectory(
        field->window(), QString::fromUtf8(shell_texts::kBrowseFolderTitle), start,
        QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) {
        return false;
    }
    // The field would cut the path, and the variable would then differ from what it shows.
    if (chosen.size() > field->maxLength()) {
        ShowWarning(field->window(), QString::fromUtf8(shell_texts::kFolderPathTooLong));
        return false;
    }
    field->setText(chosen);
    *folder = chosen.toStdString();
    return true;
}

}  // namespace trovane
