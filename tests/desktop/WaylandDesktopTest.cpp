// The program as a native Wayland client, under a compositor that shows its desktop in the X
// server's screen (tests/desktop/under-wm weston): clicks and keys go in through the X server, and
// what the user sees is read back from the screen, since on Wayland the stacking is the compositor's
// alone. And under one that shows nothing and activates no window (under-wm --headless weston),
// where the program runs unattended.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ModalOpeners.h"
#include "Patience.h"
#include "RenderFixture.h"
#include "ScreenSearch.h"
#include "TestEnv.h"
#include "ToolKeys.h"
#include "XDesk.h"
#include "platform/Resources.h"
#include "ui/AboutDlg.h"
#include "ui/CountGridDlg.h"
#include "ui/GameOverDlg.h"
#include "ui/ModelessDialogs.h"
#include "ui/ToolPopupDlg.h"

namespace {

using rendertest::WithModal;

std::string Text(QPoint p) {
    return std::to_string(p.x()) + "," + std::to_string(p.y());
}

// A point in the tank that no dialog covers: the compositor opens them in the middle of the screen
// or near it, the tool bar at the pointer.
constexpr int kTankX = 60, kTankY = 740;

class WaylandDesktop : public rendertest::SettingsRestoringAquarium {
protected:
    void SetUp() override {
        ShowTheTank();
        if (HasFatalFailure()) return;
        // Under weston's X11 backend the compositor takes the pointer and the keyboard with the
        // first click in its window, as a user's first click does.
        x.SyncCompositorPointer();
        ASSERT_TRUE(desk::ClickInTheTank(x, View(), QPoint(kTankX, kTankY)));
        // Every later click lands where the test aims only while the two pointers agree.
        // (Qt's pointer position is in the window's pixels.)
        const QPoint pointer = (QPointF(kTankX, kTankY) / View().devicePixelRatio()).toPoint();
        ASSERT_TRUE(desk::Await(
            View(), [&] { return QCursor::pos() == pointer; },
            "the compositor's pointer at the X pointer's (" + Text(pointer) + ")",
            [&] { return "it at (" + Text(QCursor::pos()) + ")"; }));
        ASSERT_TRUE(desk::Await(
            View(), [&] { return TankHasKeyboard(); }, "the keyboard at the tank after a click"));
    }

    // The tank shown and drawing, with nothing sent to the compositor yet.
    void ShowTheTank() {
        ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            << "run under tests/desktop/under-wm weston";
        ASSERT_TRUE(x.Open());
        SettingsRestoringAquarium::SetUp();
    }

    // Whether the view has taken in the pointer's move to this screen point.
    bool PointerInTheViewAt(QPoint p) {
        return View().Scene().Input().X() == p.x() && View().Scene().Input().Y() == p.y();
    }

    bool TankHasKeyboard() {
        const QWindow* focus = QGuiApplication::focusWindow();
        return focus && (focus == &View() || focus == frame->windowHandle());
    }

    // Whether the widget shows on the screen, somewhere; why not, when it does not.
    ::testing::AssertionResult OnScreen(QWidget& widget) {
        ::testing::AssertionResult shown = ScreenShows(
            x, View(), [&](const QImage& shot) { return FindOnScreen(shot, Drawn(widget)).has_value(); },
            widget.windowTitle().toStdString());
        if (!shown) {
            qttest::Keep(x.Screen(), "wayland-screen-without-dialog");
            qttest::Keep(Drawn(widget), "wayland-dialog-not-found");
        }
        return shown;
    }

    // Where a dialog stands when it opens: shown in front of the tank, or not on the screen. (A click
    // in the full-screen tank raises it above every other window on weston, its dialogs too: the
    // compositor's rule, which a client cannot change.)
    std::string AtOpening(QWidget& dlg) {
        const ::testing::AssertionResult shown = OnScreen(dlg);
        return shown ? "in front" : std::string("not on the screen: ") + shown.message();
    }

    // Whether the screen shows the tank's picture, not the compositor's desktop: most of a sample of
    // the screen is close to the tank's last frame (the fish move in between).
    ::testing::AssertionResult ScreenShowsTheTank() {
        QuietTank();
        // The quiet tank on the screen: the compositor has shown a frame before the tank draws the next.
        desk::LetFramesPass(View(), 5);
        int width = 0, height = 0;
        const std::vector<std::uint8_t> last = View().Renderer().ReadLastFrame(width, height);
        const QImage shot = x.Screen();
        if (QSize(width, height) != shot.size())
            return ::testing::AssertionFailure() << "the frame is not the screen's size";
        int close = 0, all = 0;
        for (int y = 0; y < height; y += 17)
            for (int x0 = 0; x0 < width; x0 += 17) {
                const std::uint8_t* p = &last[(static_cast<std::size_t>(height - 1 - y) * width + x0) * 4];
                const QRgb s = shot.pixel(x0, y);
                ++all;
                close +=
                    std::abs(p[0] - qRed(s)) + std::abs(p[1] - qGreen(s)) + std::abs(p[2] - qBlue(s)) < 48;
            }
        if (close * 100 > all * 75) return ::testing::AssertionSuccess();
        qttest::Keep(shot, "wayland-screen-without-tank");
        return ::testing::AssertionFailure() << close << " of " << all << " sampled pixels are the tank's";
    }

    // Where the screen shows a dialog's contents (its window less the title bar and the border around
    // them, whoever draws those, Qt's decorations or the dialog itself), in the server's pixels: their
    // rectangle and the screen they were found on; why not where they are not.
    struct ShownContents {
        QRect rect;
        QImage screen;
        std::string why;
    };
    ShownContents ContentsOnScreen(QWidget& dlg) {
        const qreal dpr = dlg.devicePixelRatioF();
        const auto device = [&](int v) { return static_cast<int>(std::lround(v * dpr)); };
        const QRect within = dlg.contentsRect();
        const QImage contents =
            Drawn(dlg).copy(QRect(QPoint(device(within.x()), device(within.y())),
                                  QSize(device(within.width()), device(within.height()))));
        ShownContents found;
        std::optional<QPoint> at;
        const ::testing::AssertionResult shown = ScreenShows(
            x, View(),
            [&](const QImage& screen) {
                found.screen = screen;
                return (at = FindOnScreen(screen, contents)).has_value();
            },
            "the contents of " + dlg.windowTitle().toStdString());
        if (shown)
            found.rect = QRect(*at, contents.size());
        else
            found.why = std::string("not on the screen: ") + shown.message();
        return found;
    }

    // The buttons in the title bar above a dialog's contents, as the screen shows them: at the bar's
    // right end, past its caption, where Qt's decorations put their minimise, maximise and close
    // buttons, each a patch of pixels that stands out from the bar's face ("no button", "one
    // button", "3 buttons").
    std::string TitleBarButtons(QWidget& dlg) {
        const qreal dpr = dlg.devicePixelRatioF();
        const auto device = [&](int v) { return static_cast<int>(std::lround(v * dpr)); };
        const ShownContents shown = ContentsOnScreen(dlg);
        if (!shown.why.empty()) return shown.why;
        const QImage& shot = shown.screen;
        const QRect& contents = shown.rect;
        const QMargins frame = dlg.windowHandle() ? dlg.windowHandle()->frameMargins() : QMargins();
        const QMargins around = dlg.contentsMargins() + frame;
        const int bar = device(around.top());
        const int border = device(around.right());
        // The bar's right end above the contents, below its outer border: Qt's three buttons take its
        // last 70 pixels. The caption, in the desktop's face at 14 pixels in the middle of the bar,
        // ends before it.
        const int right = contents.right() + 1;
        QFont letters = QGuiApplication::font();
        letters.setPixelSize(14);
        const int middle = contents.left() - device(around.left()) +
                           device(dlg.width() + around.left() + around.right()) / 2;
        const int captionEnd =
            middle + device(QFontMetrics(letters).horizontalAdvance(dlg.windowTitle()) / 2 + 3);
        const QRect end(QPoint(std::max(right - device(80), captionEnd), contents.top() - bar + border),
                        QPoint(right - 1, contents.top() - 1));
        if (bar <= border || !shot.rect().contains(end))
            return std::string("no title bar above the contents");
        std::map<QRgb, int> colours;
        for (int y = end.top(); y <= end.bottom(); ++y)
            for (int x0 = end.left(); x0 <= end.right(); ++x0) ++colours[shot.pixel(x0, y)];
        const QRgb face = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first;
        const auto ink = [&](QPoint p) {
            const QRgb c = shot.pixel(p);
            return std::abs(qRed(c) - qRed(face)) + std::abs(qGreen(c) - qGreen(face)) +
                       std::abs(qBlue(c) - qBlue(face)) >
                   96;
        };
        // The patches of ink, each counted once (touching pixels, diagonals too, are one patch).
        std::set<std::pair<int, int>> seen;
        int buttons = 0;
        for (int y = end.top(); y <= end.bottom(); ++y)
            for (int x0 = end.left(); x0 <= end.right(); ++x0) {
                if (!ink(QPoint(x0, y)) || seen.count({x0, y})) continue;
                int size = 0;
                std::vector<QPoint> todo{QPoint(x0, y)};
                seen.insert({x0, y});
                while (!todo.empty()) {
                    const QPoint p = todo.back();
                    todo.pop_back();
                    ++size;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const QPoint n = p + QPoint(dx, dy);
                            if (end.contains(n) && ink(n) && seen.insert({n.x(), n.y()}).second)
                                todo.push_back(n);
                        }
                }
                // A stray pixel or two of the bar's shading is no button.
                buttons += size >= device(4);
            }
        if (buttons != 1)
            qttest::Keep(shot.copy(end.adjusted(-device(400), -border, 0, 0)), "wayland-title-bar");
        return buttons == 0   ? "no button"
               : buttons == 1 ? "one button"
                              : std::to_string(buttons) + " buttons";
    }

    CAquariumWnd& View() { return frame->m_wndView; }

    XDesk x;
};

// Holds the compositor still from the moment the frame is first exposed, before the frame's first
// picture goes out, as a loaded machine held it a tenth of a second and more, until Qt has given up
// waiting for the compositor to show that picture: the frame then counts as not exposed until the
// compositor answers. Let go on, the compositor makes the window active, which Qt passes on to the
// tank while the frame is still unexposed, and then answers for the picture. The tank draws once
// the frame is exposed: a first frame drawn while the compositor is held goes out once the
// compositor has answered for the frame, as a loaded machine's slow first frame did (its swap would
// wait for the held compositor for good).
class CompositorStall : public QObject {
public:
    ~CompositorStall() override { LetGo(); }
    void Watch(QWidget& frame, CAquariumWnd& view) {
        m_frame = &frame;
        m_pid = static_cast<pid_t>(qEnvironmentVariableIntValue("QUELVANE_DESK_MANAGER_PID"));
        QCoreApplication::instance()->installEventFilter(this);
        view.Wiring().frameDrawn = [this] {
            if (m_state != kHeld) return;
            ++m_framesHeld;
            QElapsedTimer held;
            held.start();
            while ((m_state == kHeld || !m_frame->windowHandle()->isExposed()) &&
                   held.elapsed() < desk::kStallMs)
                desk::ProcessEventsOnce();
            // Qt never gave up: the test fails, with the compositor going on.
            if (m_state == kHeld && ::kill(m_pid, SIGCONT) == 0) m_state = kGaveUp;
        };
    }
    // Whether the compositor was held and let go again as Qt counted the frame unexposed.
    bool HeldAndLetGo() const { return m_state == kLetGo; }
    // The frames the tank drew while the compositor was held.
    int FramesHeld() const { return m_framesHeld; }

protected:
    bool eventFilter(QObject* to, QEvent* event) override {
        if (event->type() != QEvent::Expose || !m_frame || to != m_frame->windowHandle() || m_pid <= 0)
            return false;
        const bool exposed = m_frame->windowHandle()->isExposed();
        // Before the frame paints its first picture on this event.
        if (m_state == kWaiting && exposed && ::kill(m_pid, SIGSTOP) == 0) m_state = kHeld;
        if (m_state == kHeld && !exposed) LetGo();
        return false;
    }

private:
    void LetGo() {
        if (m_state != kHeld) return;
        ::kill(m_pid, SIGCONT);
        m_state = kLetGo;
    }
    enum { kWaiting, kHeld, kLetGo, kGaveUp } m_state = kWaiting;
    int m_framesHeld = 0;
    QWidget* m_frame = nullptr;
    pid_t m_pid = 0;
};

class WaylandLateCompositor : public WaylandDesktop {
protected:
    // No pointer move or click of the test's makes the compositor repaint: what it shows, it shows of
    // itself.
    void SetUp() override { ShowTheTank(); }
    void BeforeShown() override { stall.Watch(*frame, frame->m_wndView); }
    CompositorStall stall;
};

// The program's environment for a run of its own: a settings folder of its own, where it starts
// from the defaults.
QProcessEnvironment FreshRunEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", QString::fromStdString(testenv::MakeScratchDir("cache")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(testenv::MakeScratchDir("run")));
    env.insert("QUELVANE_MESSAGES", "stderr");
    return env;
}

// How a run of the program ended: whether it did, its exit code and what it wrote on standard error
// (its start-up's marks among it).
struct ProgramEnd {
    bool ended = false;
    int exitCode = -1;
    std::string err;
};

// The last step of the start-up that standard error `err` marks ("frame shown"), or "none".
std::string LastStartupStep(const std::string& err) {
    std::string step = "none";
    std::size_t from = 0;
    for (std::size_t end; (end = err.find('\n', from)) != std::string::npos; from = end + 1) {
        const std::string line = err.substr(from, end - from);
        if (line.rfind("startup ", 0) == 0 && line.rfind("  ") != std::string::npos)
            step = line.substr(line.rfind("  ") + 2);
    }
    return step;
}

// Runs the program with `args` in `env` until it ends, for as long as it moves on, as the desktop
// tests wait (Patience.h): its start-up's marks (QUELVANE_STARTUP_TRACE), then a hash of each frame
// it draws. One that stops for a minute is ended; `waited` says how far it got.
ProgramEnd RunToItsEnd(QProcessEnvironment env, QStringList args, ::testing::AssertionResult& waited) {
    const QString hashes = QString::fromStdString(testenv::MakeScratchDir("hashes")) + "/frames";
    env.insert("QUELVANE_STARTUP_TRACE", "1");
    args << "--frame-hashes" << hashes;
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QUELVANE_EXE, args);
    ProgramEnd run;
    const auto frames = [&] {
        QFile file(hashes);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    const desk::Progress moving{
        [&] {
            run.err += program.readAllStandardError().toStdString();
            return static_cast<std::uint64_t>(run.err.size() + QFileInfo(hashes).size());
        },
        std::numeric_limits<std::uint64_t>::max(),
        [&](std::uint64_t) {
            return "the program drew " + std::to_string(frames()) + " frames after the start-up's step \"" +
                   LastStartupStep(run.err) + "\"";
        }};
    waited = desk::Await(
        moving, [&] { return program.state() == QProcess::NotRunning; }, "the run's end");
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
    run.err += program.readAllStandardError().toStdString();
    run.ended = program.error() != QProcess::FailedToStart && program.exitStatus() == QProcess::NormalExit;
    run.exitCode = run.ended ? program.exitCode() : -1;
    return run;
}

}  // namespace

// The tank draws whenever the compositor shows its window, also when the compositor took the frame's
// first picture so late that Qt counted the window unexposed meanwhile (the fixture waits for the
// first frame, step by step), and the screen shows the tank's pictures with nothing else on it
// changing.
TEST_F(WaylandLateCompositor, TheTankDrawsWhenTheCompositorShowsItsWindowLate) {
    ASSERT_TRUE(stall.HeldAndLetGo());
    SCOPED_TRACE("the tank drew " + std::to_string(stall.FramesHeld()) +
                 " frames while the compositor was held");
    EXPECT_TRUE(ScreenShowsTheTank());
}

// The tank covers the screen and takes the keys, from the start and after clicks in it.
TEST_F(WaylandDesktop, TheTankShowsAndTakesKeys) {
    EXPECT_TRUE(ScreenShowsTheTank());

    for (int click = 0; click <= 2; ++click) {
        if (click > 0) {
            ASSERT_TRUE(desk::ClickInTheTank(x, View(), QPoint(200 + 150 * click, 300)));
        }
        std::string where = "not opened";
        const bool ran = WithModal<CFishSettingsDlg>(
            [&] {
                x.Key("F3");
                desk::Await(
                    View(), [&] { return where != "not opened"; }, "the fish dialog to open");
            },
            [&](CFishSettingsDlg& dlg) {
                where = AtOpening(dlg);
                dlg.reject();
            },
            false);
        EXPECT_TRUE(ran) << "F3 after " << click << " clicks";
        EXPECT_EQ(where, "in front") << "the fish dialog after " << click << " clicks";
    }
    // The keyboard comes back to the tank with a click in it.
    EXPECT_TRUE(desk::ClickInTheTank(x, View(), QPoint(kTankX, kTankY)));
    EXPECT_TRUE(desk::Await(
        View(), [&] { return TankHasKeyboard(); }, "the keyboard at the tank after a click"));
    x.Key("Escape");
    EXPECT_TRUE(desk::Await(
        View(), [&] { return !frame->isVisible(); }, "the tank to close on Esc"));
}

TEST_F(WaylandDesktop, EveryDialogOpensInFrontOfTheTank) {
    ExpectEveryDialog(
        View(), SettingsAndAboutOpeners(), [&](QWidget& dlg) { return AtOpening(dlg); }, "in front");
}

// Each modal dialog's title bar shows the buttons the dialog has, and no minimise or maximise button:
// a close box alone on the settings dialogs and the about box, nothing on the Game Over box (whose
// caption alone is its title bar), as the window managers of X show them.
TEST_F(WaylandDesktop, TitleBarsShowTheDialogsOwnButtonsOnly) {
    std::vector<ModalOpener> modals = SettingsAndAboutOpeners();
    modals.push_back({"Game Over", [](CAquariumWnd& v) {
                          CGameOverDlg dlg;
                          dlg.DoModal(&v);
                      }});
    for (const ModalOpener& m : modals) {
        std::string buttons = "not opened";
        WithModal<QDialog>([&] { m.open(View()); },
                           [&](QDialog& dlg) {
                               buttons = TitleBarButtons(dlg);
                               dlg.reject();
                           },
                           false);
        EXPECT_EQ(buttons, m.name == std::string("Game Over") ? "no button" : "one button")
            << "the " << m.name << " dialog";
    }
}

// The same for the dialogs the program's windows open: the file choosers, the colour chooser and the
// message boxes have a close box alone.
TEST_F(WaylandDesktop, TheOwnedDialogsTitleBarsShowACloseBoxAlone) {
    ExpectEveryOwnedDialog(
        View(), [&](QWidget& dlg, QWidget&) { return TitleBarButtons(dlg); }, "one button");
}

// The title bar's close box closes a dialog as the desktop's did: the fish dialog's, as its OK does.
TEST_F(WaylandDesktop, TheTitleBarsCloseBoxClosesTheDialog) {
    std::string where = "not opened", afterClick = "not clicked";
    const bool ran = WithModal<CFishSettingsDlg>(
        [&] {
            x.Key("F3");
            desk::Await(
                View(), [&] { return where != "not opened"; }, "the fish dialog to open");
        },
        [&](CFishSettingsDlg& dlg) {
            const ShownContents shown = ContentsOnScreen(dlg);
            where = shown.why.empty() ? "on the screen" : shown.why;
            if (shown.why.empty()) {
                // The close box's middle: 17 pixels in from the window's right edge, in the middle of
                // the 30 of the bar above the contents, past the border's 3.
                const qreal dpr = dlg.devicePixelRatioF();
                const QPoint box =
                    QPoint(shown.rect.right() + 1, shown.rect.top()) + (QPointF(3 - 17, -15) * dpr).toPoint();
                x.Click(box.x(), box.y());
                afterClick = desk::Await(
                                 View(), [&] { return !dlg.isVisible(); }, "the dialog to close")
                                 ? "closed"
                                 : "open";
            }
            if (dlg.isVisible()) dlg.reject();
        },
        false);
    EXPECT_TRUE(ran);
    EXPECT_EQ(where, "on the screen");
    EXPECT_EQ(afterClick, "closed");
    EXPECT_TRUE(frame->isVisible());
}

// The keys that reach one of a dialog's widgets or its window (whichever of the program's windows
// Qt counts as the active one: after a window is shown anew, Qt may count none while the compositor
// hands the dialog the keys).
class KeysReaching : public QObject {
public:
    explicit KeysReaching(QWidget& dialog) : m_dialog(dialog) { qApp->installEventFilter(this); }
    ~KeysReaching() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* to, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* widget = qobject_cast<QWidget*>(to);
        if (to == m_dialog.windowHandle() || (widget && widget->window() == &m_dialog)) ++count;
        return false;
    }

private:
    QWidget& m_dialog;
};

// A modal dialog minimised while it runs, as a compositor does when its title bar's button asks it
// through Qt, comes back at once in front of the tank and takes the keys: Esc reaches it and closes
// it. A compositor that keeps no list of windows (weston) would leave it hidden, the keys going
// nowhere and the tank blocked behind it.
TEST_F(WaylandDesktop, AMinimisedModalDialogComesBackAndTakesTheKeys) {
    std::string left = "not opened", keys = "not tried", where = "not looked at", afterEsc = "not pressed";
    const bool ran = WithModal<CFishSettingsDlg>(
        [&] {
            x.Key("F3");
            desk::Await(
                View(), [&] { return left != "not opened"; }, "the fish dialog to open");
        },
        [&](CFishSettingsDlg& dlg) {
            left = "not at the dialog as it opened";
            ASSERT_TRUE(OnScreen(dlg));
            ASSERT_TRUE(desk::Await(
                View(), [&] { return QGuiApplication::focusWindow() == dlg.windowHandle(); },
                "the keyboard at the fish dialog"));
            // The keyboard leaves the dialog as the compositor hides it; a key sent after that goes
            // where the compositor hands the keys from then on.
            bool gone = false;
            QObject watch;
            QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &watch,
                             [&](QWindow* now) { gone = gone || now != dlg.windowHandle(); });
            dlg.showMinimized();
            const ::testing::AssertionResult leaves = desk::Await(
                View(), [&] { return gone; }, "the keyboard to leave the minimised dialog");
            left = leaves ? "left the dialog" : leaves.message();
            if (!leaves) {
                dlg.reject();
                return;
            }
            // A key of no meaning to the dialog or the tank (Shift), sent again every few frames until
            // one reaches the dialog.
            KeysReaching reaching(dlg);
            std::uint64_t sentAt = 0;
            const ::testing::AssertionResult reached = desk::Await(
                View(),
                [&] {
                    if (reaching.count > 0) return true;
                    const std::uint64_t frames = View().Scene().Stats().FrameCount();
                    if (sentAt == 0 || frames >= sentAt + 5) {
                        sentAt = frames;
                        x.Key("Shift_L");
                    }
                    return false;
                },
                "a key to reach the minimised dialog");
            keys = reached ? "reach the dialog" : reached.message();
            where = AtOpening(dlg);
            x.Key("Escape");
            afterEsc = desk::Await(
                           View(), [&] { return !dlg.isVisible(); }, "the dialog to close on Esc")
                           ? "closed"
                           : "open";
            if (dlg.isVisible()) dlg.reject();
        },
        false);
    EXPECT_TRUE(ran);
    EXPECT_EQ(left, "left the dialog");
    EXPECT_EQ(keys, "reach the dialog");
    EXPECT_EQ(where, "in front");
    EXPECT_EQ(afterEsc, "closed");
    EXPECT_TRUE(frame->isVisible());
}

// The tool keys are the top row's digit keys by their place, whatever the layout the compositor
// started with types with them, and the keypad's digits.
TEST_F(WaylandDesktop, TheToolKeysAreTheTopRowsDigitsByPlaceAndTheKeypadsDigits) {
    SCOPED_TRACE("layout " + x.Layout());
    EXPECT_EQ(ToolsOfTheDigitKeys(x, View()), kToolsOfTheDigits);
}

// Each tool's cursor of its own shows with its hot spot at the pointer, where the tool's click acts,
// at the screen's pixel ratio (the compositor's scale). (The camera keeps the desktop's arrow and
// the point picking hides the pointer.)
TEST_F(WaylandDesktop, EachToolsCursorPointsWhereItsClickActs) {
    const qreal dpr = View().devicePixelRatio();
    const std::pair<const char*, int> tools[] = {
        {"touch", ID_TOOL_TOUCH},     {"feed", ID_TOOL_FEED},         {"grow", ID_TOOL_GROW},
        {"shrink", ID_TOOL_SHRINK},   {"ripple", ID_TOOL_RIPPLE},     {"net", ID_TOOL_NET},
        {"zoom in", ID_TOOL_ZOOM_IN}, {"zoom out", ID_TOOL_ZOOM_OUT},
    };
    for (std::size_t i = 0; i < std::size(tools); ++i) {
        const auto& [name, tool] = tools[i];
        SCOPED_TRACE(name);
        View().SelectTool(tool);
        // A move, as the hand on the mouse makes, sets the tool's cursor; a point low in the tank,
        // clear of the help text, and far from the last one, so that no picture of the last cursor
        // still on the screen is taken for this one.
        const int n = static_cast<int>(i);
        const QPoint pointer(150 + 280 * (n % 4), n % 8 < 4 ? 560 : 700);
        x.Move(pointer.x(), pointer.y());
        // The view has the move (in its device pixels, the screen's), and with it the tool's cursor.
        ASSERT_TRUE(desk::Await(
            View(), [&] { return PointerInTheViewAt(pointer); },
            "the move to (" + Text(pointer) + ") in the view",
            [&] {
                return "it at (" + Text(QPoint(View().Scene().Input().X(), View().Scene().Input().Y())) + ")";
            }));
        ASSERT_GT(View().CursorId(), 0);
        const int id = View().CursorId();
        // The hot spot as the picture was drawn, in its own pixels.
        QFile hotFile(QString::fromStdString(platform::ResourcePath("CURSOR", id)) + ".hot");
        ASSERT_TRUE(hotFile.open(QIODevice::ReadOnly)) << id;
        const QList<QByteArray> hot = hotFile.readAll().simplified().split(' ');
        ASSERT_EQ(hot.size(), 2);
        const QPoint expected(static_cast<int>(std::lround(hot[0].toInt() * dpr)),
                              static_cast<int>(std::lround(hot[1].toInt() * dpr)));
        const QImage picture = View().cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        std::optional<QPoint> at;
        const ::testing::AssertionResult shown = ScreenShows(
            x, View(),
            [&](const QImage& shot) { return (at = FindCursor(shot, picture, pointer)).has_value(); },
            "cursor " + std::to_string(id) + " near the pointer");
        if (!shown) {
            qttest::Keep(x.Screen(), "wayland-screen-without-cursor");
            ADD_FAILURE() << shown.message();
            continue;
        }
        const QPoint shownHot = pointer - *at;
        EXPECT_EQ(shownHot, expected)
            << "cursor " << id << ": hot spot at (" << shownHot.x() << "," << shownHot.y()
            << "), the picture's at (" << expected.x() << "," << expected.y() << ")";
    }
}

// A right click opens the tool bar with its corner at the pointer; a click in the tank leaves it
// open, and Esc, pressed as the tank has the keyboard, closes it with the tool unchanged.
TEST_F(WaylandDesktop, TheToolBarOpensAtThePointerAndStaysUntilItsOwnClose) {
    const QPoint pointer(640, 400);
    CToolPopupDlg& strip = View().ToolPopup();
    const int tool = strip.m_selectedTool;
    std::string where = "not opened", afterClick, afterEsc;
    QTimer driver;
    driver.setSingleShot(true);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!strip.isVisible()) {
            driver.start(20);
            return;
        }
        const ::testing::AssertionResult shown = ScreenShows(
            x, View(), [&](const QImage& shot) { return ShownAt(shot, Drawn(strip), pointer); },
            "the tool bar at the pointer");
        if (!shown) {
            const QImage shot = x.Screen();
            qttest::Keep(shot, "wayland-screen-without-tool-bar");
            const std::optional<QPoint> at = FindOnScreen(shot, Drawn(strip));
            where = at ? "at (" + Text(*at) + ")" : std::string("not on the screen: ") + shown.message();
        } else {
            where = "at the pointer";
        }
        // The click has come once the move before it has (to the tool bar, which takes the
        // pointer's events while it is open), and a frame or two later.
        x.Click(kTankX, kTankY);
        const QPoint tank = (QPointF(kTankX, kTankY) / View().devicePixelRatio()).toPoint();
        desk::Await(
            View(), [&] { return QCursor::pos() == tank; }, "the click in the tank");
        desk::LetFramesPass(View(), 2);
        afterClick = strip.isVisible() ? "open" : "closed";
        x.Key("Escape");
        desk::Await(
            View(), [&] { return !strip.isVisible(); }, "the tool bar to close on Esc");
        afterEsc = strip.isVisible() ? "open" : "closed";
        if (strip.isVisible()) strip.reject();
    });
    driver.start(20);
    x.Click(pointer.x(), pointer.y(), 3);
    if (!desk::Await(
            View(), [&] { return strip.isVisible() || where != "not opened"; }, "the tool bar to open"))
        qttest::Keep(x.Screen(), "wayland-screen-after-right-click");
    EXPECT_TRUE(desk::Await(
        View(), [&] { return afterEsc != ""; }, "the tool bar's test to end"));
    EXPECT_EQ(where, "at the pointer");
    EXPECT_EQ(afterClick, "open");
    EXPECT_EQ(afterEsc, "closed");
    EXPECT_EQ(strip.m_selectedTool, tool);
    EXPECT_TRUE(frame->isVisible());
}

// Under a compositor that shows the window and never activates it (weston's headless backend), an
// unattended run draws its frames and ends with its picture: the one the same run draws on the X
// server of the same size.
TEST(WaylandHeadless, AnUnattendedRunEndsWithThePictureOfTheTank) {
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        << "run under tests/desktop/under-wm --headless weston";
    const QString shots = QString::fromStdString(testenv::MakeScratchDir("shots"));
    const QStringList args = {"--frames", "80", "--screenshot"};
    // Nothing but the compositor to show on.
    QProcessEnvironment underCompositor = FreshRunEnvironment();
    underCompositor.remove("DISPLAY");
    QProcessEnvironment onX = FreshRunEnvironment();
    onX.remove("WAYLAND_DISPLAY");
    onX.insert("QT_QPA_PLATFORM", "xcb");

    ::testing::AssertionResult waited = ::testing::AssertionSuccess();
    const ProgramEnd run = RunToItsEnd(underCompositor, args + QStringList{shots + "/wayland.png"}, waited);
    ASSERT_TRUE(waited) << run.err;
    ASSERT_TRUE(run.ended) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const ProgramEnd reference = RunToItsEnd(onX, args + QStringList{shots + "/x.png"}, waited);
    ASSERT_TRUE(waited) << reference.err;
    ASSERT_TRUE(reference.ended && reference.exitCode == 0) << reference.err;

    const QImage shot(shots + "/wayland.png"), expected(shots + "/x.png");
    ASSERT_FALSE(shot.isNull()) << run.err;
    ASSERT_EQ(shot.size(), expected.size());
    int close = 0, all = 0;
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7) {
            const QRgb a = shot.pixel(x, y), b = expected.pixel(x, y);
            const int apart =
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            ++all;
            close += apart < 24;
        }
    if (close * 100 < all * 95) qttest::Keep(shot, "headless-run-picture");
    EXPECT_GE(close * 100, all * 95) << close << " of " << all << " sampled pixels are the X run's";
}
