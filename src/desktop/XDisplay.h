#pragma once
// The X connection Qt's windows live on, and the windows' 32-bit properties (the window manager's
// word: the active window, a frame's extents, the work area), and the requests the manager takes.
// Xlib's own header is left out here: its macros would rename Qt's enumerators (Expose, ...) in the
// files that include this one.
#include <initializer_list>
#include <optional>
#include <vector>

struct _XDisplay;

namespace desktop {

using XDisplayHandle = _XDisplay*;

// Qt's X display, or null when the program does not run on X.
XDisplayHandle QtXDisplay();

// The 32-bit values of `window`'s property `name` of type `type` (X atoms), at most `most` of them,
// or nothing when the window holds no such property of that type.
std::optional<std::vector<unsigned long>> XWindowProperty(XDisplayHandle display, unsigned long window,
                                                          unsigned long name, unsigned long type, long most);

// Whether the window manager names the hint or request `what` (an EWMH name) among those it takes;
// false without a manager.
bool ManagerSupports(XDisplayHandle display, const char* what);

// Sends the window manager the request `what` (an EWMH name) about `window`, with up to five 32-bit
// values, as a client message to the root window, and flushes it.
void AskManager(XDisplayHandle display, unsigned long window, const char* what,
                std::initializer_list<long> values = {});

}  // namespace desktop
