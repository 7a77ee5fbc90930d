#pragma once
// The rectangle the tank covers. A screen whose only output has no mode (a monitor switched off,
// a mode change that failed half-way) is reported by Qt with no size at all; a window given that
// size is never shown. The tank then covers the X screen's own size instead.
#include <QRect>
#include <QSize>

class QScreen;

namespace platform {

// `screen` when it has a size; else the X screen's size at the origin; else an empty rectangle.
QRect CoveringRect(const QRect& screen, const QSize& xScreen);

// The size of the X display's root window as the server has it now; an empty size off X.
QSize XScreenSize();

// The rectangle a window covering `screen` takes (the primary screen when it is null), in device
// independent pixels.
QRect CoveringRect(const QScreen* screen);

}  // namespace platform
