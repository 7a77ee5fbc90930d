/*
 * Waits for desktop tests, bounded by work done as well as by the clock. Each wait checks its
 * condition, runs one short round of the event loop and looks at a progress counter, usually the
 * tank's frame count. It goes on while the counter moves and gives up early when that stalls or
 * the window manager's process has ended, so a slow machine gets more time and a dead desktop does
 * not hang the tests. The dialog watchdog applies the same double measure of frames and time from
 * a timer, since a modal dialog runs its own event loop.
 */
#include "Patience.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "XDesk.h"
#include "view/AquariumWnd.h"

namespace desk {

namespace {

std::uint64_t Frames(CAquariumWnd& view) {
    return view.Scene().Stats().FrameCount();
}

// One decimal is kept: 1340 ms gives "1.3 s".
std::string Seconds(qint64 ms) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << ms / 1000.0 << " s";
    return out.str();
}

// Counts the releases of a mouse button that the program's windows take in (the tank's own, or the
// frame around it: which of them gets a click at its edge is the platform's business).
class Releases : public QObject {
public:
    int count = 0;

protected:
    // Returning false lets the event travel on to its receiver. Only QWindow receivers count,
    // because Qt passes a release on from the window to a widget, and the filter would see it
    // again there.
    bool eventFilter(QObject* to, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QWindow*>(to)) ++count;
        return false;
    }
};

}  // namespace

::testing::AssertionResult ClickInTheTank(XDesk& x, CAquariumWnd& view, QPoint at) {
    // The filter is in place before the click, so a release handled early is still counted.
    Releases releases;
    QCoreApplication::instance()->installEventFilter(&releases);
    x.Click(at.x(), at.y());
    ::testing::AssertionResult arrived = Await(
        view, [&] { return releases.count > 0; },
        "the click at (" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ") in the tank");
    QCoreApplication::instance()->removeEventFilter(&releases);
    return arrived;
}

// Returns at once; the timer does the work later. It belongs to the dialog and dies with it, but
// `view` and `note` are held by reference and must live as long as the watch. `note` stays
// untouched if the dialog closes by itself.
void RejectIfStillOpen(CAquariumWnd& view, QDialog& dialog, std::string& note) {
    auto* watch = new QTimer(&dialog);
    // Shared with the lambda, which needs the clock after this function has returned.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    const std::uint64_t from = Frames(view);
    QObject::connect(watch, &QTimer::timeout, &dialog, [&view, &dialog, &note, watch, since, from] {
        if (!dialog.isVisible()) {
            watch->stop();
            return;
        }
        if (Frames(view) < from + kFrames || since->elapsed() < kLeastMs) return;
        watch->stop();
        note = "still open after " + std::to_string(Frames(view) - from) + " frames in " +
               Seconds(since->elapsed()) + ", and closed";
        dialog.reject();
    });
    watch->start(50);
}

void ProcessEventsOnce() {
    // A timer of its own, so that the wait for the next event ends soon even when none comes.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(5);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// With no process id set there is no manager to lose, so the answer is true and waits are not cut
// short.
bool ManagerRuns() {
    const QByteArray pid = qgetenv("QUELVANE_DESK_MANAGER_PID");
    if (pid.isEmpty()) return true;
    // The process's state in /proc: gone, or ended and not yet reaped ("Z", "X"), is not running.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    // The process name stands in parentheses and may hold a ')' itself, so the last one is sought.
    // In "412 (my) wm) S 1" it is at index 11, and the state 'S' at 13.
    const qsizetype name = line.lastIndexOf(')');
    if (name < 0 || name + 2 >= line.size()) return false;
    const char state = line[name + 2];
    return state != 'Z' && state != 'X';
}

std::string ManagerState() {
    const QByteArray name = qgetenv("QUELVANE_DESK_MANAGER");
    if (name.isEmpty() || qgetenv("QUELVANE_DESK_MANAGER_PID").isEmpty()) return "no window manager";
    return name.toStdString() + (ManagerRuns() ? " runs" : " has ended");
}

::testing::AssertionResult Await(CAquariumWnd& view, const std::function<bool()>& done,
                                 const std::string& what, const std::function<std::string()>& seen,
                                 int frames) {
    const Progress drawing{
        [&view] { return Frames(view); }, static_cast<std::uint64_t>(frames),
        [](std::uint64_t drawn) { return "the tank drew " + std::to_string(drawn) + " frames"; }};
    return Await(drawing, done, what, seen);
}

::testing::AssertionResult Await(const Progress& progress, const std::function<bool()>& done,
                                 const std::string& what, const std::function<std::string()>& seen) {
    QElapsedTimer waited, still;
    waited.start();
    still.start();
    const std::uint64_t first = progress.count();
    std::uint64_t last = first;
    for (;;) {
        // Checked before the limits, so the condition is tested at least once and success wins
        // over giving up in the same round.
        if (done()) {
            // A long wait is noted in the log: how late a loaded machine made the desktop.
            if (waited.elapsed() >= kLeastMs) {
                std::cerr << "[ slow     ] " << what << " after " << Seconds(waited.elapsed()) << ", "
                          << progress.told(progress.count() - first) << std::endl;
            }
            return ::testing::AssertionSuccess();
        }
        const std::uint64_t now = progress.count();
        if (now != last) {
            last = now;
            still.restart();
        }
        // Both must be reached: a fast machine that draws enough frames early still waits out
        // kLeastMs. The counter must not run backwards, as the unsigned difference would wrap to a
        // huge number and pass for enough.
        const bool hadEveryChance = now - first >= progress.enough && waited.elapsed() >= kLeastMs;
        if (hadEveryChance || still.elapsed() >= kStallMs || !ManagerRuns()) {
            ::testing::AssertionResult failure = ::testing::AssertionFailure();
            failure << "waited for " << what;
            if (seen) failure << "; saw " << seen();
            failure << "; " << progress.told(now - first) << " in " << Seconds(waited.elapsed());
            if (still.elapsed() >= kStallMs) failure << ", none in the last " << Seconds(still.elapsed());
            failure << "; " << ManagerState();
            return failure;
        }
        ProcessEventsOnce();
    }
}

// Returns without a word when the frames stall or the manager ends, so a caller cannot take the
// full number as drawn.
void LetFramesPass(CAquariumWnd& view, int frames) {
    const std::uint64_t until = Frames(view) + static_cast<std::uint64_t>(frames);
    QElapsedTimer still;
    still.start();
    std::uint64_t last = Frames(view);
    while (Frames(view) < until && still.elapsed() < kStallMs && ManagerRuns()) {
        ProcessEventsOnce();
        if (Frames(view) != last) {
            last = Frames(view);
            still.restart();
        }
    }
}

}  // namespace desk
