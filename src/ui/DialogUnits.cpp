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
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(area.center());
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen && owner) screen = owner->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) frame = KeepOnScreen(frame, screen->availableGeometry());
    dialog->move(frame.topLeft());
}

QRect KeepOnScreen(QRect frame, const QRect& screen) {
    // Right and bottom first, then left and top, so a window larger than the screen keeps its
    // caption and left edge on it.
    if (frame.right() > screen.right()) frame.moveRight(screen.right());
    if (frame.bottom() > screen.bottom()) frame.moveBottom(screen.bottom());
    if (frame.left() < screen.left()) frame.moveLeft(screen.left());
    if (frame.top() < screen.top()) frame.moveTop(screen.top());
    return frame;
}
