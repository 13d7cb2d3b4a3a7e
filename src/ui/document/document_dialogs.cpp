/*
 * Sets up a file dialog for opening or saving and hands it to one shared routine, which adds the
 * filter and default suffix, runs it and converts the answer to a path. Cancelling gives no path.
 */
#include "ui/document/document_dialogs.h"

#include <QFileDialog>

#include "ui/document/qt_path.h"
#include "ui_texts.h"

namespace trovane {

namespace {

std::optional<std::filesystem::path> Ask(QFileDialog& dialog) {
    dialog.setNameFilter(QString::fromUtf8(ui_texts::kDocumentFilter));
    dialog.setDefaultSuffix(QString::fromUtf8(ui_texts::kDocumentExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // The extension is checked again here, so the result has one even where the dialog did not add
    // it.
    return WithDocumentExtension(ToPath(dialog.selectedFiles().constFirst()));
}

}  // namespace

std::filesystem::path WithDocumentExtension(std::filesystem::path path) {
    // "plan" becomes "plan.tvx" and "plan.txt" stays. A path ending in a separator has no file
    // name and is left alone; += appends to the text without adding a separator.
    if (!path.filename().empty() && !path.has_extension()) {
        path += std::string(".") + ui_texts::kDocumentExtension;
    }
    return path;
}

std::optional<std::filesystem::path> AskOpenDocumentPath(QWidget* parent,
                                                         const std::filesystem::path& folder) {
    QFileDialog dialog(parent, QString::fromUtf8(ui_texts::kOpenDialogTitle), ToQString(folder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Ask(dialog);
}

std::optional<std::filesystem::path> AskSaveDocumentPath(QWidget* parent,
                                                         const std::filesystem::path& suggested) {
    QFileDialog dialog(parent, QString::fromUtf8(ui_texts::kSaveAsDialogTitle),
                       ToQString(suggested.parent_path()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The folder went to the constructor, so only the bare name is preselected here.
    dialog.selectFile(ToQString(suggested.filename()));
    return Ask(dialog);
}

}  // namespace trovane
