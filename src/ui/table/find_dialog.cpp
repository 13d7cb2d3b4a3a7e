/*
 * Collects a search text and reports requests; the search itself is left to the receiver of
 * FindRequested, which carries the text and the direction. The answer comes back through
 * ShowResult and stays on the label until the text changes or the next answer arrives.
 */
#include "ui/table/find_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "grid_texts.h"

namespace trovane {

namespace {

QString Utf8(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Utf8(grid_texts::kFindTitle));
    auto* label = new QLabel(Utf8(grid_texts::kFindLabel), this);
    m_text = new QLineEdit(this);
    label->setBuddy(m_text);
    m_next = new QPushButton(Utf8(grid_texts::kFindNext), this);
    // Return in the text field presses this button, so typing and Return searches forward.
    m_next->setDefault(true);
    m_previous = new QPushButton(Utf8(grid_texts::kFindPrevious), this);
    auto* close = new QPushButton(Utf8(grid_texts::kFindClose), this);
    m_result = new QLabel(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_text, 0, 1);
    layout->addWidget(m_next, 0, 2);
    layout->addWidget(m_previous, 1, 2);
    layout->addWidget(close, 2, 2);
    layout->addWidget(m_result, 1, 0, 2, 2, Qt::AlignLeft | Qt::AlignTop);
    layout->setColumnStretch(1, 1);

    connect(m_next, &QPushButton::clicked, this, [this] { Request(true); });
    connect(m_previous, &QPushButton::clicked, this, [this] { Request(false); });
    // Rejecting hides the dialog and leaves the text in its field, where Open selects it.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing to find in an empty text.
    const auto enable = [this] {
        const bool any = !m_text->text().isEmpty();
        m_next->setEnabled(any);
        m_previous->setEnabled(any);
        // The message was given for the previous text, so it goes as soon as the text changes.
        m_result->clear();
    };
    connect(m_text, &QLineEdit::textChanged, this, enable);
    // textChanged has not fired for the field's initial empty text, so the buttons' first state is
    // set by hand.
    enable();
}

QString FindDialog::Text() const {
    return m_text->text();
}

void FindDialog::Open() {
    show();
    raise();
    activateWindow();
    m_text->setFocus(Qt::OtherFocusReason);
    m_text->selectAll();
}

void FindDialog::ShowResult(bool found) {
    m_result->setText(found ? QString() : Utf8(grid_texts::kFindNotFound).arg(m_text->text()));
}

void FindDialog::Request(bool forward) {
    if (!m_text->text().isEmpty()) {
        emit FindRequested(m_text->text(), forward);
    }
}

}  // namespace trovane
