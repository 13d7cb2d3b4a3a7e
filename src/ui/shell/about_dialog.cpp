/*
 * Builds a fixed-size box from the application icon and the version texts, and keeps its position
 * from one opening to the next. The constructor restores the stored position as its last step, and
 * done() stores the current one. In Qt, accept, reject and closing the shown window come through
 * done(), so the OK button, Esc and the title bar store it alike.
 */
#include "ui/shell/about_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/common/window_placement_widget.h"
#include "ui_texts.h"
#include "version.h"

namespace trovane {

namespace {

QString FromVersion(VersionKey key) {
    // The view carries its own length and need not end in a null, so the size goes along with the
    // pointer.
    const std::string_view value = GetVersionString(key);
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

}  // namespace

AboutDialog::AboutDialog(std::filesystem::path settingFolder, QWidget* parent)
    : QDialog(parent), m_settingFolder(std::move(settingFolder)) {
    const QString title = QString::fromUtf8(ui_texts::kAppTitle);
    setWindowTitle(title);

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(QApplication::windowIcon().pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    m_stVersion = new QLabel(QString::fromUtf8(ui_texts::kAboutVersionFormat)
                                 .arg(title, FromVersion(VersionKey::kFileVersion)),
                             this);
    m_stCopyright = new QLabel(FromVersion(VersionKey::kLegalCopyright), this);

    auto* ok = new QPushButton(QString::fromUtf8(ui_texts::kAboutOk), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_stVersion);
    texts->addWidget(m_stCopyright);
    texts->addStretch();
    auto* button = new QVBoxLayout;
    button->addWidget(ok);
    button->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addSpacing(12);
    layout->addLayout(texts, 1);
    layout->addSpacing(12);
    layout->addLayout(button);

    // A fixed size, so that a stored position is used only for a box of this very size.
    setFixedSize(sizeHint());
    RestoreWindowPosition(this, m_settingFolder, kWindowKey);
}

// Returns the label's whole line, as formatted from the title and the file version, not the bare
// version.
QString AboutDialog::VersionText() const {
    return m_stVersion->text();
}

QString AboutDialog::CopyrightText() const {
    return m_stCopyright->text();
}

void AboutDialog::done(int result) {
    // Stored before QDialog::done hides the box, while the window still stands where the user left
    // it.
    SaveWindowPlacement(this, m_settingFolder, kWindowKey);
    QDialog::done(result);
}

}  // namespace trovane
