#include "ui/shell/user_guide_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "shell_texts.h"

namespace trovane {

namespace {

// Room for the guide's widest table and a good part of a page, measured in the dialog's own font
// so that the proportions hold at any font size.
constexpr int kWidthInLines = 48;
constexpr int kHeightInLines = 34;

}  // namespace

UserGuideDialog::UserGuideDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(shell_texts::kUserGuideTitle));

    m_browser = new QTextBrowser(this);
    // Links within the guide move through it; a web address opens in the desktop's browser.
    m_browser->setOpenExternalLinks(true);
    if (QFile::exists(QString::fromLatin1(kGuideResource))) {
        m_browser->setSource(QUrl(QString::fromLatin1(kGuideUrl)));
    } else {
        m_browser->setPlainText(QString::fromUtf8(shell_texts::kUserGuideMissing));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Qt's own button text would be English without its translations.
    buttons->button(QDialogButtonBox::Close)
        ->setText(QString::fromUtf8(shell_texts::kUserGuideClose));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);

    const int line = fontMetrics().height();
    QSize size(line * kWidthInLines, line * kHeightInLines);
    if (const QScreen* screen = this->screen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
}

}  // namespace trovane
