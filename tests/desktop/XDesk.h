#pragma once
// The X server as the user meets it: pointer clicks and key presses through the server's test
// extension, and the windows' stacking as the server holds it, whatever window manager runs.
// No X header leaks out of here: Xlib's macros clash with Qt's names.
#include <QImage>

#include <memory>

class XDesk {
public:
    XDesk();
    ~XDesk();

    bool Open() const;
    // Whether a window manager runs on the display (it announces itself on the root window).
    bool HasWindowManager() const;

    // A click of a button (1 left, 3 right) at a screen point; the pointer stays there.
    void Click(int x, int y, unsigned button = 1);
    // What the screen shows now, as the X server holds it.
    QImage Screen();
    // A press and release of the key with this key symbol name ("F3", "Escape").
    void Key(const char* keysym);

    // Waits until the window manager and this process have taken in everything sent so far, and
    // what they did about it in turn: true unless one of them did not answer in time. `appWindow`
    // is a window of this process that the server tells about property changes (a top-level one).
    bool Settle(unsigned long appWindow);

    // Whether the top-level window holding `a` lies above the one holding `b` in the stacking
    // order (a window manager's frame stands for the window it decorates).
    bool StacksAbove(unsigned long a, unsigned long b);
    // Whether the window is mapped and all its ancestors too.
    bool Viewable(unsigned long window);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
