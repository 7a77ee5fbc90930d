#include "desktop/WindowMove.h"

#include "desktop/XDisplay.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QWindow>
#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

namespace desktop {

namespace {

// Asks an X window manager to move `window` with the pointer from the point (x, y) of the window,
// in the server's pixels (EWMH's _NET_WM_MOVERESIZE, below, after Qt: Xlib's macros would rename
// Qt's enumerators). False when the manager takes no such request, or there is none, or the left
// button is no longer down.
bool AskManagerToMoveFrom(unsigned long window, int x, int y);
// Calls off the manager's move of `window` and puts the window with its point (x, y) at the screen
// point (rootX, rootY), in the server's pixels.
void CallOffManagersMove(unsigned long window, int x, int y, int rootX, int rootY);
// The X input extension's major opcode, whose events carry Qt's buttons; 0 without it.
int XInputOpcode();

// A button's press or release as the X server sends it, core or from the input extension (the
// latter as xcb lays it out, its full sequence number in the middle). Null for any other event.
struct ButtonEvent {
    bool press;
    unsigned button;
    int rootX, rootY;
};
std::optional<ButtonEvent> AsButtonEvent(const xcb_generic_event_t& event, int xinput) {
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
        const auto& b = reinterpret_cast<const xcb_button_press_event_t&>(event);
        return ButtonEvent{type == XCB_BUTTON_PRESS, b.detail, b.root_x, b.root_y};
    }
    if (type != XCB_GE_GENERIC || !xinput) return std::nullopt;
    struct DeviceEvent {
        std::uint8_t response_type, extension;
        std::uint16_t sequence;
        std::uint32_t length;
        std::uint16_t event_type, deviceid;
        std::uint32_t time, detail, root, event, child, full_sequence;
        std::int32_t root_x, root_y;  // 16.16 fixed point
    };
    const auto& d = reinterpret_cast<const DeviceEvent&>(event);
    constexpr std::uint16_t kPress = 4, kRelease = 5;  // XI_ButtonPress, XI_ButtonRelease
    if (d.extension != xinput || (d.event_type != kPress && d.event_type != kRelease)) return std::nullopt;
    return ButtonEvent{d.event_type == kPress, d.detail, d.root_x >> 16, d.root_y >> 16};
}

// Watches the drag a manager was asked to move, until its button comes up. Holding the pointer, the
// manager has its release; when this program has it instead, the manager took the pointer after the
// release, or not at all, and would move the window with the bare pointer until the next click, the
// keyboard its own. Its move is then called off and the window put where the release left it.
class CLateRelease : public QObject, public QAbstractNativeEventFilter {
public:
    CLateRelease(QWindow& window, QPoint pressed)
        : QObject(&window), m_window(window.winId()), m_pressed(pressed), m_xinput(XInputOpcode()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~CLateRelease() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (m_done || type != "xcb_generic_event_t") return false;
        const auto button = AsButtonEvent(*static_cast<const xcb_generic_event_t*>(message), m_xinput);
        if (!button) return false;
        // The left button's release, here rather than at the manager; any other button event ends
        // the watch too (a press: the drag ended at the manager, and another begins).
        if (!button->press && button->button == 1)
            CallOffManagersMove(m_window, m_pressed.x(), m_pressed.y(), button->rootX, button->rootY);
        m_done = true;
        deleteLater();
        return false;
    }

private:
    unsigned long m_window;
    QPoint m_pressed;
    int m_xinput;
    bool m_done = false;
};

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
    if (!AskManagerToMoveFrom(window.winId(), pixel.x(), pixel.y())) return false;
    new CLateRelease(window, pixel);
    return true;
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
    // _NET_WM_MOVERESIZE_MOVE (8) with the left button, an application's request (1).
    AskManager(display, window, "_NET_WM_MOVERESIZE", {pointerX, pointerY, 8, Button1, 1});
    return true;
}

void CallOffManagersMove(unsigned long window, int x, int y, int rootX, int rootY) {
    Display* display = QtXDisplay();
    if (!display) return;
    // _NET_WM_MOVERESIZE_CANCEL (11).
    AskManager(display, window, "_NET_WM_MOVERESIZE", {rootX, rootY, 11, Button1, 1});
    // A manager that calls a move off puts the window back where the move began: it goes where the
    // pointer let it go after that.
    XMoveWindow(display, window, rootX - x, rootY - y);
    XFlush(display);
}

int XInputOpcode() {
    Display* display = QtXDisplay();
    int opcode = 0, event = 0, error = 0;
    return display && XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ? opcode : 0;
}

}  // namespace

}  // namespace desktop
