/*
 * Talks to the X window manager through Xlib: it finds the connection Qt uses, reads 32-bit window
 * properties over it and sends client messages to the root window. The check for a supported hint
 * is itself a property read on the root window. The functions that take a display need a non-null
 * one, so test the looked-up handle first.
 */
#include "desktop/XDisplay.h"

#include <QGuiApplication>

// After Qt: Xlib's macros would rename Qt's enumerators.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstddef>

namespace desktop {

XDisplayHandle QtXDisplay() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

std::optional<std::vector<unsigned long>> XWindowProperty(XDisplayHandle display, unsigned long window,
                                                          unsigned long name, unsigned long type, long most) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Lengths count 32-bit units, so `most` is a number of values; `after` is not looked at, so a
    // longer property comes back cut.
    if (XGetWindowProperty(display, window, name, 0, most, False, type, &actual, &format, &count, &after,
                           &data) != Success)
        return std::nullopt;
    std::optional<std::vector<unsigned long>> values;
    // A missing property reports type None and format 0, and so ends as nothing.
    if (data && actual == type && format == 32) {
        // Format 32 comes as longs, whatever their size.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.emplace(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

bool ManagerSupports(XDisplayHandle display, const char* what) {
    const auto values = XWindowProperty(display, DefaultRootWindow(display),
                                        XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096);
    const Atom atom = XInternAtom(display, what, False);
    return values && std::find(values->begin(), values->end(), atom) != values->end();
}

void AskManager(XDisplayHandle display, unsigned long window, const char* what,
                std::initializer_list<long> values) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, what, False);
    request.xclient.format = 32;
    // The message holds five longs; unused ones stay 0 from the initialiser.
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 5), request.xclient.data.l);
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display);
}

}  // namespace desktop
