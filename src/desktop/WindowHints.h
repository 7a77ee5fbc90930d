#pragma once
// What a dialog asks an X window manager for beyond what Qt asks, and what Qt asks that it should not.
//
// The size hints (WM_NORMAL_HINTS): at a device pixel ratio other than 1 Qt names a resize step of
// the ratio, rounded (2 x 2 at 200 % and at 150 %), and a base size of minus that (-2 x -2) for every
// window, though no window of the program is resized in steps. A manager takes them at their word:
// jwm counts a fixed-size window's size in its steps and makes a window full screen whose count
// reaches the screen's size, so a dialog half as wide and half as tall as the screen showed full
// screen at first, until the program took it back. The hints go out without the step and the base
// size where a window has no step of its own, every time Qt writes them, so they are right before
// the window is first mapped (WindowHints.cpp).

class QWindow;

namespace desktop {

// A caption and a border, no buttons, for a fixed-size window that has no close box: in the Motif
// hints, the decorations as well as the functions. Qt names only the functions for such a window,
// and a manager that reads the decorations alone (weston's, for its X clients) then gives it every
// box, maximise and close. Call it before the window is shown. Off X, nothing.
void AskForCaptionOnly(QWindow* window);

}  // namespace desktop
