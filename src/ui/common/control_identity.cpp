/*
 * Tags widgets with a number and a class name, kept as two dynamic properties, and finds them
 * again by walking the widget tree. SetControlIdentity has to run first, because ControlsOf and
 * FindControl see only tagged widgets. Nothing is cached, so each lookup walks the tree below the
 * window again.
 */
#include "ui/common/control_identity.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include "core/settings/control_state_file.h"

namespace trovane {

namespace {

constexpr char kIdProperty[] = "trovaneControlId";
constexpr char kClassProperty[] = "trovaneControlClass";

// The casts match subclasses too, so a check box or radio button counts as a button.
const char* DerivedClassName(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) != nullptr) {
        return kEditClass;
    }
    if (qobject_cast<const QAbstractButton*>(w) != nullptr) {
        return kButtonClass;
    }
    if (qobject_cast<const QComboBox*>(w) != nullptr) {
        return kComboBoxClass;
    }
    if (qobject_cast<const QLabel*>(w) != nullptr) {
        return kStaticClass;
    }
    return w->metaObject()->className();
}

void CollectControls(QWidget* parent, std::vector<QWidget*>& controls) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow()) {
            continue;
        }
        if (HasControlIdentity(widget)) {
            controls.push_back(widget);
        }
        // Runs for untagged widgets as well, so a control inside a plain container is still found.
        // A tagged parent comes before its children.
        CollectControls(widget, controls);
    }
}

}  // namespace

void SetControlIdentity(QWidget* w, int id, const char* className) {
    w->setProperty(kIdProperty, id);
    w->setProperty(kClassProperty,
                   QByteArray(className != nullptr ? className : DerivedClassName(w)));
}

bool HasControlIdentity(const QWidget* w) {
    // The identifier property alone marks an identity. One that was never set reads as an invalid
    // QVariant, so a widget given the identifier 0 still counts.
    return w->property(kIdProperty).isValid();
}

int ControlIdOf(const QWidget* w) {
    return w->property(kIdProperty).toInt();
}

std::string ControlClassOf(const QWidget* w) {
    return w->property(kClassProperty).toByteArray().toStdString();
}

std::vector<QWidget*> ControlsOf(QWidget* window) {
    std::vector<QWidget*> controls;
    CollectControls(window, controls);
    return controls;
}

QWidget* FindControl(QWidget* window, int id) {
    for (QWidget* control : ControlsOf(window)) {
        if (ControlIdOf(control) == id) {
            return control;
        }
    }
    return nullptr;
}

}  // namespace trovane
