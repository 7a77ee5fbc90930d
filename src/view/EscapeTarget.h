#pragma once
// Where an Esc that reaches the tank belongs. Esc in the tank ends the program, but a key meant for
// a dialog never does: while a window of the program other than the tank is on the screen (the music
// or the background window) and the user has not clicked in the tank since that window, or a
// chooser or message box of it, was last active, an Esc the tank receives is that window's, and
// closes it as its own Esc would. A window manager may hand the keyboard to the tank, or to no
// window at all, as a chooser closes (xfwm4 does): the user's next Esc, meant for the window the
// chooser came from, then closes that window, never the program.
#include <QObject>
#include <QPointer>
#include <vector>

class QWindow;

class CEscapeTarget : public QObject {
public:
    // Follows which of the program's windows is active from now on. `tank` is the tank's window; the
    // top-level window it lies in stands for it too.
    explicit CEscapeTarget(QWindow& tank);

    // The user clicked in the tank: its Esc is its own again.
    void ClickedInTank();
    // A window of the program that was brought up for the user, active or not (yet): the window
    // manager may be slow to hand it the keyboard, or hand it none.
    void Entered(QWindow* window);
    // The window an Esc the tank receives belongs to: the one last entered since the last click in
    // the tank that is still on the screen (a chooser or a message box counts as the window it
    // belongs to). Null when the Esc is the tank's.
    QWindow* Target() const;

private:
    bool IsTank(const QWindow* window) const;

    QWindow& m_tank;
    std::vector<QPointer<QWindow>> m_entered;  // the latest first
};
