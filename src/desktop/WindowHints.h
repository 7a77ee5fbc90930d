#pragma once
// What a dialog asks an X window manager for beyond what Qt asks.

class QWindow;

namespace desktop {

// A caption and a border, no buttons, for a fixed-size window that has no close box: in the Motif
// hints, the decorations as well as the functions. Qt names only the functions for such a window,
// and a manager that reads the decorations alone (weston's, for its X clients) then gives it every
// box, maximise and close. Call it before the window is shown. Off X, nothing.
void AskForCaptionOnly(QWindow* window);

}  // namespace desktop
