#include "desktop/WindowMove.h"

#include "desktop/XDisplay.h"

#include <QGuiApplication>
#include <QPoint>
#include <QPointF>
#include <QWindow>

namespace desktop {

namespace {

// Asks an X window manager to move `window` with the pointer from the point (x, y) of the window,
// in the server's pixels (EWMH's _NET_WM_MOVERESIZE, below, after Qt: Xlib's macros would rename
// Qt's enumerators). False when the manager takes no such request, or there is none, or the left
// button is no longer down.
bool AskManagerToMoveFrom(unsigned long window, int x, int y);

}  // namespace

bool StartWindowMove(QWindow& window, const QPointF& pressedAt, bool byTouch) {
    // A compositor moves the window from the press it saw itself; a finger's move is asked for as Qt
    // asks, for the manager to follow the touch rather than a button.
    if (byTouch || QGuiApplication::platformName() != QLatin1String("xcb")) return window.startSystemMove();
    // An X manager moves the window by the pointer's way from the point the request names. Qt's own
    // request names where the pointer was at the last event the window saw, once the drag had begun,
    // with the window still where it was, and openbox, xfwm4 and icewm then left the window behind
    // the pointer by the drag's first step.
    const QPoint pixel = (pressedAt * window.devicePixelRatio()).toPoint();
    return AskManagerToMoveFrom(window.winId(), pixel.x(), pixel.y());
}

}  // namespace desktop

#include <X11/Xlib.h>

namespace desktop {

namespace {

bool AskManagerToMoveFrom(unsigned long window, int x, int y) {
    Display* display = QtXDisplay();
    if (!display) return false;
    if (!ManagerSupports(display, "_NET_WM_MOVERESIZE")) return false;
    const Window root = DefaultRootWindow(display);
    const Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
    // Only while the button is held, asked of the server last thing: a manager asked after the release
    // takes the bare pointer and moves the window with it until the next click, the keyboard its own.
    // A program busy with a frame meets the moves and the release of a quick drag at once, and a
    // release waiting in any queue here has already let the button up at the server.
    Window pointerRoot = None, pointerChild = None;
    int pointerX = 0, pointerY = 0, inX = 0, inY = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display, root, &pointerRoot, &pointerChild, &pointerX, &pointerY, &inX, &inY,
                       &buttons) ||
        !(buttons & Button1Mask))
        return false;
    // The window goes first where the pointer has taken it, the pressed point under the pointer, and
    // the manager moves it on from there. A manager moves a window by the pointer's moves it sees once
    // it holds the pointer, and a quick drag may have made them all by then. (Qt's windows have static
    // gravity: the place asked is the window's own corner.)
    XMoveWindow(display, window, pointerX - x, pointerY - y);
    // The press holds the pointer for this program; the manager takes it over.
    XUngrabPointer(display, CurrentTime);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = moveResize;
    request.xclient.format = 32;
    request.xclient.data.l[0] = pointerX;
    request.xclient.data.l[1] = pointerY;
    request.xclient.data.l[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
    request.xclient.data.l[3] = Button1;
    request.xclient.data.l[4] = 1;  // an application's request
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    return true;
}

}  // namespace

}  // namespace desktop
