/*
 * Moves values between a window's controls and the lines of its control-state file. Saving turns
 * each tagged control into a line with LineOf; restoring finds the control by the line's
 * identifier and lets ApplyLine set it. Both choose the form of the value by class name: an index
 * for a combo box, a check state for a button, the text itself for the rest, so a change to one
 * side needs the same change on the other. When no lines can be read, restoring falls back to the
 * bound variables.
 */
#include "ui/common/control_states_widget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QVariant>
#include <QWidget>

#include "core/error/error.h"
#include "core/settings/control_state_file.h"
#include "ui/common/control_identity.h"

namespace trovane {

namespace {

// Check states as the file keeps them.
constexpr int kUnchecked = 0;
constexpr int kChecked = 1;
// Comes only from a QCheckBox; other checkable buttons are saved as 0 or 1.
constexpr int kIndeterminate = 2;

// The control's text: its "text" property (line edits, buttons, labels), else its plain text
// (multi-line edits), else its window title.
QString ControlText(const QWidget* w) {
    for (const char* name : {"text", "plainText"}) {
        const QVariant value = w->property(name);
        // A property the widget lacks reads as an invalid QVariant, which fails this test, and the
        // next name is tried. An empty string passes and is returned as the text.
        if (value.metaType().id() == QMetaType::QString) {
            return value.toString();
        }
    }
    return w->windowTitle();
}

void SetControlText(QWidget* w, const QString& text) {
    for (const char* name : {"text", "plainText"}) {
        const int index = w->metaObject()->indexOfProperty(name);
        // Asked of the meta-object first, because setProperty with an undeclared name would merely
        // add a dynamic property and leave the shown text as it was.
        if (index >= 0 && w->metaObject()->property(index).isWritable()) {
            w->setProperty(name, text);
            return;
        }
    }
    w->setWindowTitle(text);
}

int CheckStateOf(const QWidget* w) {
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        switch (box->checkState()) {
            case Qt::Checked:
                return kChecked;
            case Qt::PartiallyChecked:
                return kIndeterminate;
            case Qt::Unchecked:
                return kUnchecked;
        }
    }
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button != nullptr && button->isCheckable() && button->isChecked() ? kChecked
                                                                             : kUnchecked;
}

void SetCheckState(QWidget* w, int state) {
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        // Numbers other than 0 and 2 count as checked, so a 5 in the file ticks the box.
        box->setCheckState(state == kUnchecked       ? Qt::Unchecked
                           : state == kIndeterminate ? Qt::PartiallyChecked
                                                     : Qt::Checked);
        return;
    }
    // A push button has no check state, and keeps none.
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (button != nullptr && button->isCheckable()) {
        button->setChecked(state != kUnchecked);
    }
}

// An edit takes the binding's limit before its text, so that the text is cut as the variable is.
void SetBoundText(QWidget* w, const std::string& text, const ControlBinding* binding) {
    // Without a binding the text is passed on uncut, and a line edit keeps the maximum length it
    // already has.
    if (binding == nullptr) {
        SetControlText(w, QString::fromStdString(text));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Qt's own default when the binding sets no limit.
        constexpr int kQtDefaultMaxLength = 32767;
        edit->setMaxLength(binding->textLimit > 0 ? binding->textLimit : kQtDefaultMaxLength);
    }
    // The text is cut here as well as limited in the line edit, so a bound control that is no
    // QLineEdit gets the cut text too.
    SetControlText(w, QString::fromStdString(CutToTextLimit(text, binding->textLimit)));
}

void ApplyLine(QWidget* window, const ControlStateRegistry& reg, const std::string& key,
               const ControlStateLine& line) {
    QWidget* control = FindControl(window, line.id);
    if (control == nullptr) {
        return;
    }
    // The class name is the line's, not the control's. The cast below therefore has to be checked:
    // a combo box line whose identifier belongs to another kind of widget is ignored.
    if (IsControlClass(line.className, "combobox")) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setCurrentIndex(ParseStateNumber(line.text));
        }
    } else if (IsControlClass(line.className, "button")) {
        SetCheckState(control, ParseStateNumber(line.text));
    } else if (IsControlClass(line.className, "edit")) {
        SetBoundText(control, line.text, reg.FindBinding(key, line.id));
    } else {
        SetControlText(control, QString::fromStdString(line.text));
    }
}

ControlStateLine LineOf(const QWidget* control) {
    ControlStateLine line;
    line.id = ControlIdOf(control);
    line.className = ControlClassOf(control);
    if (IsControlClass(line.className, "combobox")) {
        const auto* combo = qobject_cast<const QComboBox*>(control);
        // -1 is what QComboBox itself reports when nothing is selected; it is also written for a
        // control that has the class name but is no QComboBox.
        line.text = std::to_string(combo != nullptr ? combo->currentIndex() : -1);
    } else if (IsControlClass(line.className, "button")) {
        line.text = std::to_string(CheckStateOf(control));
    } else {
        line.text = ControlText(control).toStdString();
    }
    return line;
}

}  // namespace

void RestoreControlStates(QWidget* window, ControlStateRegistry& reg, const std::string& key) {
    const ControlBindings* bindings = reg.Bindings(key);
    if (window == nullptr || bindings == nullptr) {
        return;
    }
    // Lines that were read take the place of the variables altogether: a bound control without a
    // line stays as it is and is not filled from its variable.
    if (const auto lines = reg.ReadControlStates(key)) {
        for (const ControlStateLine& line : *lines) {
            ApplyLine(window, reg, key, line);
        }
        return;
    }
    for (const auto& [id, binding] : *bindings) {
        QWidget* control = FindControl(window, id);
        if (control == nullptr) {
            continue;
        }
        const std::string text = binding.variable != nullptr ? *binding.variable : std::string();
        // Only an edit is given its binding, so a bound control of another class takes the text
        // uncut. A binding without a variable empties its control.
        SetBoundText(control, text,
                     IsControlClass(ControlClassOf(control), "edit") ? &binding : nullptr);
    }
}

void SaveControlStates(QWidget* window, ControlStateRegistry& reg, const std::string& key) {
    if (window == nullptr) {
        return;
    }
    std::vector<ControlStateLine> lines;
    for (const QWidget* control : ControlsOf(window)) {
        lines.push_back(LineOf(control));
    }
    // Settings are kept where they can be; a settings folder that cannot be written loses only
    // the field texts of this run, and the program says nothing about it.
    static_cast<void>(reg.WriteControlStates(key, lines));
}

}  // namespace trovane
