#include "desktop/WindowHints.h"

#include <QGuiApplication>
#include <QWindow>

// After Qt: Xlib's macros would rename Qt's enumerators.
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

namespace desktop {

void AskForCaptionOnly(QWindow* window) {
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return;
    // The hints' fields: which of the next ones count, the functions (move), the decorations
    // (border, title), the input mode and the status.
    constexpr long kFunctionsField = 1l << 0, kDecorationsField = 1l << 1;
    constexpr long kMove = 1l << 2;
    constexpr long kBorder = 1l << 1, kTitle = 1l << 3;
    const long hints[5] = {kFunctionsField | kDecorationsField, kMove, kBorder | kTitle, 0, 0};
    const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, static_cast<Window>(window->winId()), atom, atom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    XFlush(display);
}

}  // namespace desktop

// Qt's X platform writes every window's size hints through this function of the ICCCM helper
// library, in QXcbWindow's propagateSizeHints: when it makes the window, when the window's size or
// its limits change, and as it shows the window, right before it maps it. The program's own
// definition stands in for the library's (the program exports it: see CMakeLists.txt, and the
// dynamic linker binds the platform plugin's call to the program's definition before the library's),
// so the hints the manager reads at the map are the program's. It writes the property as the
// library does.
extern "C" xcb_void_cookie_t xcb_icccm_set_wm_normal_hints(xcb_connection_t* connection, xcb_window_t window,
                                                           xcb_size_hints_t* hints) {
    xcb_size_hints_t sent = *hints;
    // The window's own step. While Qt makes a window the window is not yet its (handle() is null),
    // and the hints are written again as it shows.
    QSize own;
    for (const QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == window) own = w->sizeIncrement();
    if (own.isEmpty()) {
        sent.flags &= ~(XCB_ICCCM_SIZE_HINT_P_RESIZE_INC | XCB_ICCCM_SIZE_HINT_BASE_SIZE);
        sent.width_inc = sent.height_inc = 0;
        sent.base_width = sent.base_height = 0;
    }
    return xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                               XCB_ATOM_WM_SIZE_HINTS, 32, XCB_ICCCM_NUM_WM_SIZE_HINTS_ELEMENTS, &sent);
}
