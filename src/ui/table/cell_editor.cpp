#include "ui/table/cell_editor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>
#include <functional>

#include "core/table/table_limits.h"
#include "core/text/editable_text.h"
#include "ui/table/cell_input_filter.h"

namespace trovane {

namespace {

std::u16string ToU16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Every change of the editor's text passes here before it is made, whatever made it; what the
// validator gives back is what the editor then holds.
class CellInputValidator : public QValidator {
  public:
    CellInputValidator(const QString& initial, std::function<void(const QString&)> refused,
                       QLineEdit* editor)
        : QValidator(editor), m_accepted(initial), m_refused(std::move(refused)) {
        // The text and selection before a change, which the change is measured against; the
        // editor tells of them once a change is made.
        connect(editor, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_accepted = text; });
        const auto selection = [this, editor] {
            m_from =
                editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
            m_to = m_from + editor->selectionLength();
        };
        connect(editor, &QLineEdit::selectionChanged, this, selection);
        connect(editor, &QLineEdit::cursorPositionChanged, this, selection);
    }

    State validate(QString& input, int& pos) const override {
        const CellInput taken =
            FilterCellInput(m_accepted, m_from, m_to, input, pos, kMaxCellBytes);
        if (!taken.refusal.isEmpty()) {
            QApplication::beep();
            m_refused(taken.refusal);
        }
        if (!taken.accepted) {
            return Invalid;
        }
        input = taken.text;
        pos = taken.cursor;
        return Acceptable;
    }

  private:
    QString m_accepted;
    qsizetype m_from = 0;
    qsizetype m_to = 0;
    std::function<void(const QString&)> m_refused;
};

}  // namespace

CellEditor::CellEditor(std::string initial, QWidget* owner, QWidget* parent)
    : QLineEdit(parent), m_initialBytes(std::move(initial)), m_owner(owner) {
    const std::u16string text = EditableText(m_initialBytes);
    m_initialText = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    // A thin border and no padding: the row is only as high as the font's line.
    setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(shadow); padding: 0px; }"));
    setValidator(new CellInputValidator(
        m_initialText, [this](const QString& refusal) { emit Refused(refusal); }, this));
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
    // Tab would move the focus on before any key handling: it does nothing here. Ctrl+Tab goes on
    // to the grid, which passes the focus to the next control.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & Qt::ControlModifier)) {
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
