#pragma once
// The X server as the user meets it: pointer clicks and key presses through the server's test
// extension, and the windows' stacking as the server holds it, whatever window manager runs.
// No X header leaks out of here: Xlib's macros clash with Qt's names.
// The server is QUELVANE_DESK_DISPLAY's where it is set (tests/desktop/under-wm sets it), else
// DISPLAY's.
#include <QImage>
#include <QPoint>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class XDesk {
public:
    XDesk();
    ~XDesk();

    bool Open() const;
    // Whether a window manager runs on the display (it announces itself on the root window).
    bool HasWindowManager() const;

    // Brings the pointer of a compositor that shows its desktop in the X screen (weston's X11
    // backend) in step with the X pointer; call it before the first click. That backend follows
    // the X pointer by its moves alone and may miss where it stood when the compositor started,
    // staying off by a fixed amount ever after. A move to the far corner and back to the origin
    // takes both to the screen's edges, where the compositor clamps its own.
    void SyncCompositorPointer();
    // The pointer moved to a screen point, no button pressed.
    void Move(int x, int y);
    // A click of a button (1 left, 3 right) at a screen point; the pointer stays there.
    void Click(int x, int y, unsigned button = 1);
    // A button pressed at a screen point and held, and let go where the pointer is then: a drag
    // moves the pointer between the two.
    void Press(int x, int y, unsigned button = 1);
    void Release(unsigned button = 1);
    // A drag sent in one batch, as a quick hand's reaches a program busy with a frame: the button
    // pressed at `from`, the pointer moved through `path`, and the button let go at its end.
    void Flick(QPoint from, const std::vector<QPoint>& path, unsigned button = 1);
    // What the screen shows now, as the X server holds it.
    QImage Screen();
    // A press and release of the key with this key symbol name ("F3", "Escape").
    void Key(const char* keysym);
    // The keys that type `text` (lower-case letters, digits and "."), one after another.
    void Type(const char* text);
    // Makes a top-level window of this process the active one, as the window manager does of its
    // own accord (or a pager, at the user's word); without a manager the server gives it the keyboard.
    void Activate(unsigned long window);
    // A press and release of the key at this place on the keyboard (its X key code: 10 to 19 the
    // top row's 1 to 0, 87 to 90 the keypad's 1 to 3), whatever the layout types with it.
    void KeyAt(unsigned code);
    // Locks or unlocks Num Lock, which makes the keypad's keys type digits.
    void SetNumLock(bool on);
    // The keyboard layout the server has now (setxkbmap's name: "us", "fr"); empty when unknown.
    std::string Layout();
    // Gives the server this keyboard layout (setxkbmap's name); false when it could not.
    bool SetLayout(const char* layout);

    // Waits until the window manager and this process have taken in everything sent so far, and
    // what they did about it in turn, for as long as the manager runs: a failure says which of them
    // did not answer. `appWindow` is a window of this process that the server tells about property
    // changes (a top-level one).
    ::testing::AssertionResult Settle(unsigned long appWindow);

    // Whether the top-level window holding `a` lies above the one holding `b` in the stacking
    // order (a window manager's frame stands for the window it decorates).
    bool StacksAbove(unsigned long a, unsigned long b);
    // Whether the window is mapped and all its ancestors too.
    bool Viewable(unsigned long window);

    // The decorations a window of this process asks the window manager for in its Motif hints, as
    // the manager reads them: "caption", "caption, close box, maximise box", ..., "all" (no
    // decorations named: the manager's choice), or "no hints". Asked of this process's own X server.
    static std::string AskedDecorations(unsigned long window);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
