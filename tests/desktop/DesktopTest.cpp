// Keys and the stacking of the program's windows as a user meets them on a desktop: real clicks and
// key presses through the X server, under the window manager the display runs, or none.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ModalOpeners.h"
#include "Patience.h"
#include "RenderFixture.h"
#include "ToolKeys.h"
#include "XDesk.h"
#include "ui/CountGridDlg.h"
#include "ui/FileChooser.h"
#include "ui/GameOverDlg.h"
#include "ui/ModelessDialogs.h"

namespace {

using rendertest::WithModal;

// A point in the tank that no dialog covers: they open centred, the tool bar at the pointer.
constexpr int kTankX = 60, kTankY = 740;

class Desktop : public rendertest::SettingsRestoringAquarium {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.Open());
        SettingsRestoringAquarium::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(x.Settle(FrameWindow()));
        ASSERT_TRUE(x.Viewable(FrameWindow()));
    }
    unsigned long FrameWindow() { return frame->winId(); }

    // Where a dialog stands after a click in the tank: above it and shown, or what went wrong.
    std::string AfterClickInTheTank(QWidget& dlg) {
        std::string where;
        if (!x.Settle(FrameWindow())) where += "the desktop did not settle at opening; ";
        if (!x.Viewable(dlg.winId()) || !x.StacksAbove(dlg.winId(), FrameWindow()))
            where += "under the tank at opening; ";
        x.Click(kTankX, kTankY);
        if (!x.Settle(FrameWindow())) where += "the desktop did not settle; ";
        if (!x.Viewable(dlg.winId())) where += "hidden after the click; ";
        if (!x.StacksAbove(dlg.winId(), FrameWindow())) where += "under the tank after the click; ";
        return where.empty() ? "above" : where;
    }

    CAquariumWnd& View() { return frame->m_wndView; }

    bool TankHasKeyboard() {
        const QWindow* focus = QGuiApplication::focusWindow();
        return focus && (focus == &View() || focus == frame->windowHandle());
    }

    // Brings up the music or background window with its key and waits until it has the keyboard.
    // The window is watched: it goes with the tank, should an Esc end the program.
    ::testing::AssertionResult OpenWithKey(const char* key, QPointer<QWidget>& window, int command) {
        x.Key(key);
        const ::testing::AssertionResult up = desk::Await(
            View(),
            [&] {
                window = command == ID_MUSIC_SETTINGS ? static_cast<QWidget*>(View().MusicDialog())
                                                      : static_cast<QWidget*>(View().BackgroundDialog());
                return window && window->isVisible() && QApplication::activeWindow() == window;
            },
            std::string(key) + "'s window to come up with the keyboard", [] { return ActiveTitle(); });
        if (!up) return up;
        return x.Settle(FrameWindow());
    }

    // The title of the window that has the keyboard, for messages.
    static std::string ActiveTitle() {
        const QWidget* active = QApplication::activeWindow();
        return active ? "the active window is \"" + active->windowTitle().toStdString() + "\""
                      : std::string("no window of the program is active");
    }

    XDesk x;
};

// The middle of a widget on the screen, in the server's pixels.
QPoint Middle(const QWidget& widget) {
    const QPointF middle = widget.mapToGlobal(QPointF(widget.width() / 2.0, widget.height() / 2.0));
    return (middle * widget.devicePixelRatio()).toPoint();
}

}  // namespace

TEST_F(Desktop, KeysActFromTheStartAndAfterEveryClickInTheTank) {
    for (int click = 0; click <= 5; ++click) {
        if (click > 0) {
            // Apart, so that no two clicks make a double click.
            x.Click(200 + 150 * click, 300);
            ASSERT_TRUE(x.Settle(FrameWindow()));
        }
        std::string where = "not opened";
        const bool ran = WithModal<CFishSettingsDlg>(
            [&] {
                x.Key("F3");
                desk::Await(
                    View(), [&] { return where != "not opened"; }, "the fish dialog to open");
            },
            [&](CFishSettingsDlg& dlg) {
                x.Settle(FrameWindow());
                where =
                    x.Viewable(dlg.winId()) && x.StacksAbove(dlg.winId(), FrameWindow()) ? "above" : "under";
                dlg.reject();
            },
            false);
        EXPECT_TRUE(ran) << "F3 after " << click << " clicks";
        EXPECT_EQ(where, "above") << "the fish dialog after " << click << " clicks";
        ASSERT_TRUE(x.Settle(FrameWindow()));
    }
    x.Key("Escape");
    EXPECT_TRUE(desk::Await(
        View(), [&] { return !frame->isVisible(); }, "the tank to close on Esc"));
}

TEST_F(Desktop, EveryDialogStaysAboveTheTankAfterAClickInIt) {
    std::vector<ModalOpener> modals = SettingsAndAboutOpeners();
    modals.push_back({"tool bar", [](CAquariumWnd& v) { v.ShowToolPopup(500, 100); }});
    // The music and background windows among them stay open while the tank is used.
    ExpectEveryDialog(
        View(), modals, [&](QWidget& dlg) { return AfterClickInTheTank(dlg); }, "above",
        [&] { ASSERT_TRUE(x.Settle(FrameWindow())); });
}

// The tool keys are the top row's digit keys by their place, whatever the layout types with them
// (a French keyboard types & é " ... there without Shift), and the keypad's digits.
TEST_F(Desktop, TheToolKeysAreTheTopRowsDigitsByPlaceAndTheKeypadsDigits) {
    const std::string before = x.Layout();
    ASSERT_FALSE(before.empty()) << "setxkbmap cannot read the layout";
    for (const char* layout : {"us", "fr"}) {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(x.SetLayout(layout));
        ASSERT_TRUE(x.Settle(FrameWindow()));
        EXPECT_EQ(ToolsOfTheDigitKeys(x, View()), kToolsOfTheDigits);
    }
    ASSERT_TRUE(x.SetLayout(before.c_str()));
}

TEST_F(Desktop, GameOverBoxStaysAboveTheTank) {
    std::string where = "not opened", asked;
    WithModal<CGameOverDlg>(
        [&] {
            for (int k = 0; k < kCreatureKindCount; ++k)
                if (k != kPredatorFishKind) g_settings.fishCount[k] = 0;
            desk::Await(
                View(), [&] { return !frame->isVisible(); }, "the Game Over box to open and end the tank");
        },
        [&](CGameOverDlg& dlg) {
            where = AfterClickInTheTank(dlg);
            asked = XDesk::AskedDecorations(dlg.winId());
            dlg.m_exit.click();
        },
        false);
    EXPECT_EQ(where, "above");
    // Its caption without buttons, as a manager that reads the decorations asked for sees it.
    EXPECT_EQ(asked, "caption");
    EXPECT_FALSE(frame->isVisible());
}

// A chooser's Esc closes it, and the window it came from is the active one again: the next Esc
// closes that window, and the program goes on. (xfwm4 handed the keyboard to the tank, or to no
// window, as a chooser closed, and that Esc ended the program.)
TEST_F(Desktop, AfterAChoosersEscTheWindowItCameFromHasTheKeyboardAndTheNextEscClosesOnlyIt) {
    for (const auto& [key, command] : {std::pair{"F6", ID_MUSIC_SETTINGS}, {"F7", ID_BACKGROUND_SETTINGS}}) {
        SCOPED_TRACE(key);
        QPointer<QWidget> window;
        ASSERT_TRUE(OpenWithKey(key, window, command));
        QAbstractButton& add = command == ID_MUSIC_SETTINGS
                                   ? static_cast<QAbstractButton&>(View().MusicDialog()->m_addButton)
                                   : View().BackgroundDialog()->m_addButton;
        std::string chooser = "not opened";
        WithModal<CFileChooser>(
            [&] {
                const QPoint at = Middle(add);
                x.Click(at.x(), at.y());
                desk::Await(
                    View(), [&] { return chooser != "not opened" && !QApplication::activeModalWidget(); },
                    "the chooser to open and close again");
            },
            [&](CFileChooser& dlg) {
                if (!desk::Await(
                        View(), [&] { return QApplication::activeWindow() == &dlg; },
                        "the chooser to take the keyboard", [] { return ActiveTitle(); })) {
                    chooser = "without the keyboard";
                    dlg.reject();
                    return;
                }
                chooser = "closed by Esc";
                x.Key("Escape");
                desk::RejectIfStillOpen(View(), dlg, chooser);
            },
            false);
        ASSERT_EQ(chooser, "closed by Esc");
        EXPECT_TRUE(desk::Await(
            View(), [&] { return QApplication::activeWindow() == window; },
            "the window the chooser came from to have the keyboard again", [] { return ActiveTitle(); }));
        x.Key("Escape");
        desk::Await(
            View(), [&] { return !frame->isVisible() || !window->isVisible(); }, "Esc to close the window");
        ASSERT_TRUE(frame->isVisible()) << "the Esc meant for the window ended the program";
        EXPECT_FALSE(window->isVisible());
        ASSERT_TRUE(x.Settle(FrameWindow()));
    }
}

// While the music window is up, an Esc the tank gets before the user has clicked in it is the
// window's, and closes it: a window manager may hand the tank the keyboard of its own accord. Once
// the user has clicked in the tank, its Esc is its own and ends the program, the window up or not.
TEST_F(Desktop, AnEscTheTankGetsBeforeAClickInItClosesTheWindowThatIsUp) {
    QPointer<QWidget> music;
    ASSERT_TRUE(OpenWithKey("F6", music, ID_MUSIC_SETTINGS));
    x.Activate(FrameWindow());
    ASSERT_TRUE(desk::Await(
        View(), [&] { return TankHasKeyboard(); }, "the tank to have the keyboard",
        [] { return ActiveTitle(); }));
    x.Key("Escape");
    desk::Await(
        View(), [&] { return !frame->isVisible() || !music->isVisible(); }, "Esc to close the music window");
    ASSERT_TRUE(frame->isVisible()) << "an Esc the tank got while the music window was up ended the program";
    EXPECT_FALSE(music->isVisible());

    View().OnCommand(ID_MUSIC_SETTINGS);
    ASSERT_TRUE(music->isVisible());
    ASSERT_TRUE(x.Settle(FrameWindow()));
    ASSERT_TRUE(desk::ClickInTheTank(x, View(), QPoint(kTankX, kTankY)));
    ASSERT_TRUE(desk::Await(
        View(), [&] { return TankHasKeyboard(); }, "the keyboard at the tank after a click",
        [] { return ActiveTitle(); }));
    x.Key("Escape");
    EXPECT_TRUE(desk::Await(
        View(), [&] { return !frame->isVisible(); }, "the tank to close on Esc after a click in it"));
}

// A click on the caption bar of the music window is no move: the window stays where it is as the
// pointer goes on, and keeps the keyboard, so that its Esc closes it. (Asked to move the window at
// the press, xfwm4 went on moving it after the quick click's release, with the pointer and the
// keyboard held, until the next click.)
TEST_F(Desktop, AClickOnTheMusicWindowsCaptionMovesNothingAndLeavesItTheKeyboard) {
    QPointer<QWidget> music;
    ASSERT_TRUE(OpenWithKey("F6", music, ID_MUSIC_SETTINGS));
    const double scale = View().MusicDialog()->Scale();
    const QPoint bar =
        (music->mapToGlobal(QPointF(music->width() / 3.0, 10 * scale)) * music->devicePixelRatio()).toPoint();
    const QPoint before = music->pos();
    x.Click(bar.x(), bar.y());
    ASSERT_TRUE(x.Settle(FrameWindow()));
    x.Move(bar.x() + 120, bar.y() + 80);
    ASSERT_TRUE(x.Settle(FrameWindow()));
    EXPECT_EQ(music->pos(), before) << "the window followed the pointer after a click on its caption";
    x.Key("Escape");
    desk::Await(
        View(), [&] { return !frame->isVisible() || !music->isVisible(); }, "Esc to close the music window");
    ASSERT_TRUE(frame->isVisible());
    EXPECT_FALSE(music->isVisible()) << "the window's Esc did not reach it after a click on its caption";
}

// A drag of the music window's caption takes the window along: the point pressed is under the
// pointer where the button is let go, whichever manager moves the window, and the window stays there
// as the pointer goes on. (Asked to move the window from where the pointer stood as the drag began,
// openbox and xfwm4 left it behind by the drag's first step.)
TEST_F(Desktop, ADragOfTheMusicWindowsCaptionKeepsThePressedPointUnderThePointer) {
    QPointer<QWidget> music;
    ASSERT_TRUE(OpenWithKey("F6", music, ID_MUSIC_SETTINGS));
    const double ratio = music->devicePixelRatio();
    // Where the window's top-left corner is on the screen, in the server's pixels.
    const auto corner = [&] { return (QPointF(music->mapToGlobal(QPoint(0, 0))) * ratio).toPoint(); };
    const QPoint press =
        (music->mapToGlobal(QPointF(music->width() / 3.0, 10 * View().MusicDialog()->Scale())) * ratio)
            .toPoint();
    const QPoint held = press - corner();
    // Ten steps, as a hand's drag comes, each taken in by the manager and the program before the
    // next; up and to the left, away from the screen's edges, where a manager may snap a window.
    const QPoint step(-15, -9);
    x.Press(press.x(), press.y());
    ASSERT_TRUE(x.Settle(FrameWindow()));
    QPoint pointer = press;
    for (int i = 0; i < 10; ++i) {
        pointer += step;
        x.Move(pointer.x(), pointer.y());
        ASSERT_TRUE(x.Settle(FrameWindow()));
    }
    x.Release();
    ASSERT_TRUE(x.Settle(FrameWindow()));
    const QPoint off = corner() + held - pointer;
    EXPECT_TRUE(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
        << "the pressed point ended (" << off.x() << ", " << off.y() << ") from the pointer (a step was ("
        << step.x() << ", " << step.y() << "))";
    const QPoint left = corner();
    x.Move(pointer.x() + 60, pointer.y() + 40);
    ASSERT_TRUE(x.Settle(FrameWindow()));
    EXPECT_EQ(corner(), left) << "the window went on following the pointer after the button was let go";
}

// A quick drag of the music or background window's caption moves the window by the pointer's travel,
// and the window then stays where the button was let go: the next pointer move takes nothing along
// and the window's Esc closes it. A program busy with a frame meets a quick drag's press, moves and
// release at once, or asks for the move with the button still down once the pointer has made all
// its moves. (Asked to move the window after the release, openbox and xfwm4 went on moving it with
// the bare pointer, the keyboard theirs, until the next click; asked once the moves were made, they
// left it where it was.)
TEST_F(Desktop, AQuickDragOfADialogsCaptionMovesItByThePointersTravelAndNoFurther) {
    // Three moves up and to the left, away from the screen's edges, where a manager may snap a window.
    const QPoint step(-30, -18);
    const std::pair<const char*, std::function<void(QPoint)>> ways[] = {
        {"the release with the moves",
         [&](QPoint press) {
             x.Flick(press, {press + step, press + 2 * step, press + 3 * step});
         }},
        {"the release once the program has taken in the moves",
         [&](QPoint press) {
             x.Press(press.x(), press.y());
             for (int i = 1; i <= 3; ++i) x.Move(press.x() + i * step.x(), press.y() + i * step.y());
             ASSERT_TRUE(x.Settle(FrameWindow()));
             x.Release();
         }},
    };
    for (const auto& [way, drag] : ways) {
        for (const auto& [key, command] :
             {std::pair{"F6", ID_MUSIC_SETTINGS}, {"F7", ID_BACKGROUND_SETTINGS}}) {
            SCOPED_TRACE(std::string(key) + ", " + way);
            QPointer<QWidget> window;
            ASSERT_TRUE(OpenWithKey(key, window, command));
            const auto* skinned = qobject_cast<const CSkinDialog*>(window.data());
            ASSERT_TRUE(skinned);
            const double ratio = window->devicePixelRatio();
            const auto corner = [&] {
                return (QPointF(window->mapToGlobal(QPoint(0, 0))) * ratio).toPoint();
            };
            const QPoint press =
                (window->mapToGlobal(QPointF(window->width() / 3.0, 10 * skinned->Scale())) * ratio)
                    .toPoint();
            const QPoint before = corner();
            drag(press);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(x.Settle(FrameWindow()));
            const QPoint off = corner() - before - 3 * step;
            EXPECT_TRUE(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
                << "the window ended (" << off.x() << ", " << off.y() << ") from where the pointer's travel ("
                << 3 * step.x() << ", " << 3 * step.y() << ") takes it";
            const QPoint left = corner();
            x.Move(press.x() + 3 * step.x() + 60, press.y() + 3 * step.y() + 40);
            ASSERT_TRUE(x.Settle(FrameWindow()));
            const QPoint after = corner();
            EXPECT_EQ(after, left) << "the window followed the pointer after the button was let go, from ("
                                   << left.x() << ", " << left.y() << ") to (" << after.x() << ", "
                                   << after.y() << ")";
            x.Key("Escape");
            desk::Await(
                View(), [&] { return !frame->isVisible() || !window->isVisible(); },
                "Esc to close the window");
            ASSERT_TRUE(frame->isVisible()) << "the Esc meant for the window ended the program";
            ASSERT_FALSE(window->isVisible()) << "the window's Esc did not reach it after the drag";
            ASSERT_TRUE(x.Settle(FrameWindow()));
        }
    }
}
