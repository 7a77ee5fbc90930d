#pragma once
// Where windows stand on the X screen, in the server's own pixels: a window's frame as the window
// manager put it, the work area the manager keeps clear of panels, and a panel of the tests' own at
// the bottom of the screen, as a desktop's task bar stands there.
// No X header leaks out of here: Xlib's macros clash with Qt's names.
#include <QRect>

#include <memory>
#include <vector>

namespace xwork {

// The rectangle on the screen of the top-level window that holds `window`: the manager's frame
// around it, or the window itself without a manager.
QRect FrameOnScreen(unsigned long window);
// The window's own rectangle on the screen.
QRect ClientOnScreen(unsigned long window);
// The work area the window manager announces, or the whole screen where none is announced.
QRect WorkArea();
// The whole screen.
QRect Screen();

// A dock window along the bottom edge that asks the window manager to keep `height` pixels clear
// for it; gone with the object. Without a manager the panel announces the work area itself, as the
// desktop's own panel would beside a manager that leaves every window where the program puts it.
class BottomPanel {
public:
    explicit BottomPanel(int height);
    ~BottomPanel();
    // Whether the work area announced leaves the panel out.
    bool Kept() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// How a window came on the screen, watched from the server's side: where the program had put it when
// it was mapped, and every place and size the top-level window holding it (the manager's frame
// around it, or the window itself) has had on the screen since, in the server's pixels.
struct Showing {
    QRect asked;               // the window itself, as it stood when it was mapped; empty when not seen
    std::vector<QRect> shown;  // its top-level window since then, first to last, without repeats
};

// Watches the screen's windows from its making on, on a connection of its own.
class MapWatch {
public:
    MapWatch();
    ~MapWatch();
    // How the window came on the screen the last time it was mapped while watched.
    Showing Of(unsigned long window);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace xwork
