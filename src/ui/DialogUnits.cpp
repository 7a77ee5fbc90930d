/*
 * Converts dialog units to pixels at a scale and places dialogs over their owners. The scaled
 * rectangle conversion does the rounding; the size and window variants build on it and add the
 * dialog's contents margins. Centring picks an area and leaves the placing to the dialog's
 * CWorkAreaFit, attached on the spot if there is none.
 */
#include "ui/DialogUnits.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "desktop/WorkAreaFit.h"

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
    // winId() makes Qt create the native window; before that windowHandle() can be null and the
    // owner could not be set.
    dialog->winId();
    if (owner && owner != dialog->windowHandle() && dialog->windowHandle())
        dialog->windowHandle()->setTransientParent(owner);
    // A hidden owner gives its whole screen instead of its frame. With no screen at all the area
    // stays empty and the dialog is not moved.
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (area.isEmpty()) return;
    desktop::CWorkAreaFit* fit = desktop::CWorkAreaFit::Of(dialog);
    if (!fit) fit = desktop::CWorkAreaFit::Attach(dialog);
    fit->CentreOver(area);
}

QRect KeepOnScreen(QRect frame, const QRect& screen) {
    return desktop::KeepWithin(frame, screen);
}

QRect DialogUnits(const QRect& units, double scale) {
    const auto x = [&](int u) { return static_cast<int>(std::lround(u * kDialogBaseUnitX * scale / 4)); };
    const auto y = [&](int u) { return static_cast<int>(std::lround(u * kDialogBaseUnitY * scale / 8)); };
    const int left = x(units.x()), top = y(units.y());
    // At scale 0.9 a unit is 1.8 pixels across: a control at 2, 1 unit wide, runs from 4 to 5,
    // though its width alone would round to 2.
    return QRect(left, top, x(units.x() + units.width()) - left, y(units.y() + units.height()) - top);
}

QSize DialogUnitsSize(int width, int height, double scale) {
    return DialogUnits(QRect(0, 0, width, height), scale).size();
}

QSize DialogWindowSize(const QWidget& dialog, const QSize& units, double scale) {
    return DialogUnitsSize(units.width(), units.height(), scale).grownBy(dialog.contentsMargins());
}

QRect DialogUnitsIn(const QWidget& dialog, const QRect& units, double scale) {
    return DialogUnits(units, scale).translated(dialog.contentsRect().topLeft());
}

int ScaledPixels(int pixels, double scale) {
    return std::max(1, static_cast<int>(std::lround(pixels * scale)));
}
