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
// customising hint some window managers add them. Qt's own Wayland decorations add them whatever the
// flags ask, so there a dialog draws its title bar itself, from these flags (desktop/OwnTitleBar.h).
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

// A dialog that cannot lie whole on the screen's work area at its size is laid out smaller: its
// dialog unit shrinks by a scale below 1 (desktop/WorkAreaFit.h). At scale 1 these give what the
// ones above give. Each edge is rounded on its own, so controls that meet at one scale meet at all.
QRect DialogUnits(const QRect& units, double scale);
QSize DialogUnitsSize(int width, int height, double scale);
// A measure of the template in pixels (a font's size, a column's width) at a scale: at least 1.
int ScaledPixels(int pixels, double scale);

// A dialog that draws its own title bar and border (desktop/OwnTitleBar.h) holds its template's client
// area within its contents margins; elsewhere the margins are none and these give what the ones above
// give. The dialog's size around a client area of `units`, and a rectangle of the template placed
// within its contents.
QSize DialogWindowSize(const QWidget& dialog, const QSize& units, double scale = 1.0);
QRect DialogUnitsIn(const QWidget& dialog, const QRect& units, double scale);

// Centres a dialog over the window that owns it: the given window, else the active window, else the
// screen, laid out small enough and kept on the screen's work area, the window manager's frame
// included. The dialog stays on top of its owner.
void CentreOnOwner(QWidget* dialog, QWindow* owner);

// A window's frame moved as little as it must to lie wholly on the screen's area; one that is
// larger than the area keeps its top-left corner, and so its caption, on it.
QRect KeepOnScreen(QRect frame, const QRect& screen);
