#pragma once
// Waits on the desktop that last as long as the program and the desktop move on, not as long as a
// clock says: a slow machine makes a desktop test slow, never red, and a fault still makes it red.
// The measure is the tank's frames. The frame clock draws one after another as fast as the machine
// lets it, and each one waits for the display to take the last: a desktop that let the tank draw a
// hundred frames since it was asked for something has had every chance to do it. A wait for what
// the screen shows is measured by the screen itself instead (ScreenSearch.h): a compositor need not
// show every frame it takes, and on a loaded machine one look at the screen may take as long as the
// tank takes to draw a hundred.
#include <gtest/gtest.h>

#include <QPoint>
#include <cstdint>
#include <functional>
#include <string>

class CAquariumWnd;
class QDialog;
class XDesk;

namespace desk {

// A wait gives up once the tank has drawn this many frames since it began (four seconds of an idle
// machine's frames)...
constexpr int kFrames = 100;
// ...and at least this long has passed, for a quick machine whose frames come faster than its window
// manager answers.
constexpr int kLeastMs = 5000;
// Or once nothing has moved for this long: no frame drawn, a desktop that has stopped.
constexpr int kStallMs = 60000;

// Runs the event loop until `done` holds, for as long as the tank draws (see above) and the desktop's
// manager runs. On giving up, the failure names what it waited for (`what`), what it saw (`seen`, when
// given), the frames the tank drew in how long, and whether the manager still runs.
::testing::AssertionResult Await(CAquariumWnd& view, const std::function<bool()>& done,
                                 const std::string& what, const std::function<std::string()>& seen = {},
                                 int frames = kFrames);

// The measure of a wait on something else than the tank (the compositor, for what the screen shows):
// a count that grows as that moves on, and how far it grows when it has had every chance.
struct Progress {
    std::function<std::uint64_t()> count;
    std::uint64_t enough = 0;
    // How the failure says how far it grew: "the tank drew 12 frames".
    std::function<std::string(std::uint64_t grown)> told;
};

// Await, measured by `progress`: gives up once it has grown `enough` (and kLeastMs have passed), or
// has not grown for kStallMs, or the manager has ended.
::testing::AssertionResult Await(const Progress& progress, const std::function<bool()>& done,
                                 const std::string& what, const std::function<std::string()>& seen = {});

// Runs the event loop while the tank draws `frames` more frames: a pause that lasts as long as the
// machine needs to draw them (or until nothing moves, see kStallMs).
void LetFramesPass(CAquariumWnd& view, int frames);

// Closes `dialog` should it still be open once the tank has drawn kFrames more frames (and kLeastMs
// have passed): a test that drives a modal dialog with keys that went astray then ends, and `note`
// (which outlives the dialog) says what happened, instead of waiting in the dialog's loop for ever.
void RejectIfStillOpen(CAquariumWnd& view, QDialog& dialog, std::string& note);

// Whether the window manager or compositor the desktop runs (tests/desktop/under-wm names it) still
// runs; true where none is named.
bool ManagerRuns();
// "the window manager runs", "the window manager has ended" or "no window manager": for messages.
std::string ManagerState();

// Clicks at screen point `at` (the server's pixels), which lies in the tank, and waits until the
// program has taken in the button's release. Only then has the compositor done all it does about the click:
// weston brings the window clicked in to the front (above a dialog opened meanwhile) as it hands the
// press on, and a pointer or keyboard that is already where the test wants it says nothing of that.
::testing::AssertionResult ClickInTheTank(XDesk& x, CAquariumWnd& view, QPoint at);

// Takes in the events there are, or waits for the next one (at most a few milliseconds): a waiting
// test leaves the processor to the program's other threads and to the desktop, which a loop that
// polls would starve on a loaded machine.
void ProcessEventsOnce();

}  // namespace desk
