#include "ui/DialogUnits.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void CentreOnOwner(QWidget* dialog, QWindow* owner) {
    if (!dialog) return;
    if (!owner) {
        if (QWidget* active = QApplication::activeWindow(); active && active != dialog) {
            active->winId();
            owner = active->windowHandle();
        }
    }
    // An embedded window (the aquarium inside its frame) answers for its top-level window.
    while (owner && owner->parent()) owner = owner->parent();
    dialog->winId();
    if (owner && owner != dialog->windowHandle() && dialog->windowHandle())
        dialog->windowHandle()->setTransientParent(owner);
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (area.isEmpty()) return;
    dialog->move(area.center() - dialog->rect().center());
}
