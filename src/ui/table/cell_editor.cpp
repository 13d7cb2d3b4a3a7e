#include "ui/table/cell_editor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QStatusTipEvent>
#include <QValidator>

#include "core/text/editable_text.h"
#include "grid_texts.h"

namespace trovane {

namespace {

std::u16string ToU16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Shows a text in the status bar of the main window the widget belongs to; a dialog's editor
// reaches the main window through the dialog's parent.
void ShowStatusText(QWidget* widget, const QString& text) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* window = qobject_cast<QMainWindow*>(w)) {
            QStatusTipEvent tip(text);
            QCoreApplication::sendEvent(window, &tip);
            return;
        }
    }
}

// Counts what typing would make of the text in CP932 bytes. Like a Windows edit box's text limit
// it stops typing, not the text the editor was given: a text already over the limit may shrink.
class Cp932LimitValidator : public QValidator {
  public:
    Cp932LimitValidator(int maxBytes, std::size_t initialBytes, QWidget* editor)
        : QValidator(editor),
          m_maxBytes(maxBytes),
          m_acceptedBytes(initialBytes),
          m_editor(editor) {}

    State validate(QString& input, int&) const override {
        const std::optional<std::string> bytes = CellBytesOf(ToU16(input));
        if (!bytes) {
            QApplication::beep();
            ShowStatusText(m_editor, QString::fromUtf8(JoinsDamagedByte(ToU16(input))
                                                           ? grid_texts::kCharJoinsDamagedByte
                                                           : grid_texts::kCharNotCp932));
            return Invalid;
        }
        if (bytes->size() > m_maxBytes && bytes->size() > m_acceptedBytes) {
            QApplication::beep();
            return Invalid;
        }
        m_acceptedBytes = bytes->size();
        return Acceptable;
    }

  private:
    std::size_t m_maxBytes;
    mutable std::size_t m_acceptedBytes;
    QWidget* m_editor;
};

}  // namespace

CellEditor::CellEditor(std::string initial, QWidget* owner, QWidget* parent)
    : QLineEdit(parent), m_initialBytes(std::move(initial)), m_owner(owner) {
    const std::u16string text = EditableText(m_initialBytes);
    m_initialText = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    // A thin border and no padding: the row is only as high as the font's line.
    setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(shadow); padding: 0px; }"));
    setValidator(new Cp932LimitValidator(kMaxBytes, m_initialBytes.size(), this));
    setText(m_initialText);
}

std::string CellEditor::Bytes() const {
    const QString current = text();
    if (current == m_initialText) {
        return m_initialBytes;
    }
    // The validator lets in only what CP932 can hold.
    return CellBytesOf(ToU16(current)).value_or(m_initialBytes);
}

bool CellEditor::event(QEvent* event) {
    // Tab would move the focus on before any key handling: it does nothing here.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            setText(m_initialText);
            m_owner->setFocus(Qt::OtherFocusReason);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_owner->setFocus(Qt::OtherFocusReason);
            break;
        case Qt::Key_F2:
            break;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu opened over the editor (its own, or the main menu) does not end the edit.
    if (event->reason() != Qt::PopupFocusReason) {
        emit Finished();
    }
}

}  // namespace trovane
