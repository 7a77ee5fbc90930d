#include "ui/StaticColour.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

namespace {

bool TakesStaticColours(const QWidget* control) {
    return qobject_cast<const QLabel*>(control) || qobject_cast<const QCheckBox*>(control) ||
           qobject_cast<const QRadioButton*>(control) || qobject_cast<const QGroupBox*>(control);
}

}  // namespace

void OnCtlColor(QWidget* control) {
    if (!control || !TakesStaticColours(control)) return;
    // Only the control's own background goes; a check box keeps the fill of its box.
    control->setAutoFillBackground(false);
}

void ApplyCtlColor(QWidget* dialog) {
    if (!dialog) return;
    for (QWidget* control : dialog->findChildren<QWidget*>()) OnCtlColor(control);
}
