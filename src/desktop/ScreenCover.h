#pragma once
// The rectangle the tank covers. A screen whose only output has no mode (a monitor switched off,
// a mode change that failed half-way) is reported by Qt with no size at all when the program starts
// so; a window given that size is never shown. One that loses its mode while the program runs keeps
// the size it had in Qt, though the X screen may have shrunk since, and a window of that size hangs
// off the screen. The tank then covers the X screen's own size instead.
#include <QRect>
#include <QSize>

class QScreen;

namespace desktop {

// `screen` when it has a size and lies within the X screen; else the X screen's size at the origin;
// else an empty rectangle. `screen` is as Qt gives it at device pixel ratio `dpr` (its corner in device
// pixels, its size in device-independent ones), `xScreen` in device pixels; an X screen without a size
// is no bound, and a pixel over allows for rounding at a fractional ratio.
QRect CoveringRect(const QRect& screen, const QSize& xScreen, qreal dpr = 1.0);

// The size of the X display's root window as the server has it now; an empty size off X.
QSize XScreenSize();

// The rectangle a window covering `screen` takes (the primary screen when it is null), in device
// independent pixels.
QRect CoveringRect(const QScreen* screen);

}  // namespace desktop
