#pragma once
// Which window system the program's windows are on, as Qt's platform plugin names it.
#include <QGuiApplication>
#include <QLatin1String>

namespace desktop {

// Whether the windows are Wayland surfaces (a window inside another a subsurface of its surface), where
// the compositor places, activates and decorates them as it likes.
inline bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace desktop
