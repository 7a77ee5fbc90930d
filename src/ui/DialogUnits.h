#pragma once
// Dialog templates are laid out in dialog units of their system font. Every dialog maps them to
// pixels here, and places its window here, so the mapping and the placement rules live in one place.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <Qt>

class QWidget;
class QWindow;

// The title bar a dialog asks the desktop for: its caption, and a close box only where the dialog
// has one; never a minimise or maximise button, which a fixed-size dialog cannot use. Without the
// customising hint some window managers and Qt's own Wayland decorations add them.
constexpr Qt::WindowFlags DialogTitleBar(bool closeBox) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

// The 16-pixel system font of the templates: a dialog unit is a quarter of its average character
// width (8 pixels) across and an eighth of its height (16 pixels) down.
inline constexpr int kDialogBaseUnitX = 8;
inline constexpr int kDialogBaseUnitY = 16;

constexpr QRect DialogUnits(int x, int y, int width, int height) {
    return QRect(x * kDialogBaseUnitX / 4, y * kDialogBaseUnitY / 8, width * kDialogBaseUnitX / 4,
                 height * kDialogBaseUnitY / 8);
}

constexpr QSize DialogUnitsSize(int width, int height) {
    return DialogUnits(0, 0, width, height).size();
}

// Centres a dialog over the window that owns it: the given window, else the active window, else the
// screen, then keeps it on the screen (KeepOnScreen). The dialog stays on top of its owner.
void CentreOnOwner(QWidget* dialog, QWindow* owner);

// A window's frame moved as little as it must to lie wholly on the screen's area; one that is
// larger than the area keeps its top-left corner, and so its caption, on it.
QRect KeepOnScreen(QRect frame, const QRect& screen);
