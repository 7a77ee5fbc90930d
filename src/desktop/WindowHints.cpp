#include "desktop/WindowHints.h"

#include <QGuiApplication>
#include <QWindow>

// After Qt: Xlib's macros would rename Qt's enumerators.
#include <X11/Xlib.h>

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
