#pragma once
// A frameless window moved by dragging a part of it that it paints itself (the skinned dialogs'
// caption bar), as a title bar moves a window.
class QPointF;
class QWindow;

namespace desktop {

// Asks the window manager (or the Wayland compositor) to move `window` with the pointer for the rest
// of the drag, keeping the point `pressedAt` (in the window's coordinates, where the button went
// down) under the pointer. Call it while the button is held, once the drag has begun. `byTouch`: the
// drag is a finger's on a touch screen, whose move Qt asks for as the manager follows a touch. False
// where nothing takes the request (an X server without a manager that moves windows on request), and
// on X once the button is up (a quick drag whose release has come already): the window then follows
// the pointer's travel itself, from the events it gets.
bool StartWindowMove(QWindow& window, const QPointF& pressedAt, bool byTouch);

}  // namespace desktop
