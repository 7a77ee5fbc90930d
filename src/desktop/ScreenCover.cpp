/*
 * Picks the rectangle by checking Qt's geometry against the root window's size, which costs a
 * round trip to the X server on each call since nothing is cached.
 */
#include "desktop/ScreenCover.h"

#include "desktop/XDisplay.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>

namespace desktop {

QRect CoveringRect(const QRect& screen, const QSize& xScreen, qreal dpr) {
    // At ratio 1.5 a screen 1280 wide at x 1920 ends at 1920 + 1920 = 3840, and an X screen 3840
    // wide accepts ends up to 3841.5.
    const bool within = xScreen.isEmpty() || (screen.x() + screen.width() * dpr <= xScreen.width() + dpr &&
                                              screen.y() + screen.height() * dpr <= xScreen.height() + dpr);
    if (!screen.isEmpty() && within) return screen;
    // The casts round down, so the result does not reach past the X screen: 1921 / 1.5 gives 1280.
    if (!xScreen.isEmpty())
        return QRect(0, 0, static_cast<int>(xScreen.width() / dpr), static_cast<int>(xScreen.height() / dpr));
    return {};
}

QSize XScreenSize() {
    Display* display = QtXDisplay();
    if (!display) return {};
    // Asked of the server, not taken from the connection's start: the size may have changed since.
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border, &depth))
        return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

QRect CoveringRect(const QScreen* screen) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Without any screen, the empty rectangle leads to the X screen's size, undivided at ratio 1.
    return CoveringRect(screen ? screen->geometry() : QRect(), XScreenSize(),
                        screen ? screen->devicePixelRatio() : 1.0);
}

}  // namespace desktop
