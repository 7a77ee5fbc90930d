// The program as an X client of a Wayland compositor's own X server (tests/desktop/under-wm
// --xwayland weston): the compositor manages its windows as an X window manager would, and shows them
// in the outer X server's screen, through which clicks and keys reach it and what the user sees is
// read back.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Patience.h"
#include "RenderFixture.h"
#include "ScreenSearch.h"
#include "XDesk.h"
#include "ui/GameOverDlg.h"
#include "ui/ToolPopupDlg.h"

namespace {

using rendertest::WithModal;

std::string Text(QPoint p) {
    return std::to_string(p.x()) + "," + std::to_string(p.y());
}

// A point in the tank that no dialog covers.
constexpr int kTankX = 60, kTankY = 740;

class XWaylandDesktop : public rendertest::SettingsRestoringAquarium {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        ASSERT_FALSE(qgetenv("QUELVANE_DESK_DISPLAY").isEmpty() ||
                     qgetenv("QUELVANE_DESK_DISPLAY") == qgetenv("DISPLAY"))
            << "run under tests/desktop/under-wm --xwayland weston";
        ASSERT_TRUE(x.Open());
        SettingsRestoringAquarium::SetUp();
        if (HasFatalFailure()) return;
        // The compositor's pointer, which its X server's follows, in step with the outer server's
        // before the first click, which gives the tank the keyboard.
        x.SyncCompositorPointer();
        ASSERT_TRUE(desk::ClickInTheTank(x, View(), QPoint(kTankX, kTankY)));
        ASSERT_TRUE(desk::Await(
            View(), [&] { return QCursor::pos() == QPoint(kTankX, kTankY); },
            "the compositor's pointer at the X pointer's (" + Text(QPoint(kTankX, kTankY)) + ")",
            [&] { return "it at (" + Text(QCursor::pos()) + ")"; }));
        ASSERT_TRUE(desk::Await(
            View(),
            [&] {
                const QWindow* focus = QGuiApplication::focusWindow();
                return focus && (focus == &View() || focus == frame->windowHandle());
            },
            "the keyboard at the tank after a click"));
    }

    CAquariumWnd& View() { return frame->m_wndView; }

    XDesk x;
};

}  // namespace

// A right click opens the tool bar with its corner at the pointer, wherever the pointer is, and Esc,
// pressed as the tank has the keyboard, closes it with the tool unchanged.
TEST_F(XWaylandDesktop, TheToolBarOpensAtThePointerAndClosesOnEsc) {
    CToolPopupDlg& strip = View().ToolPopup();
    const int tool = strip.m_selectedTool;
    for (const QPoint pointer : {QPoint(640, 400), QPoint(100, 120), QPoint(860, 600)}) {
        std::string where = "not opened", afterEsc;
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
            if (shown) {
                where = "at the pointer";
            } else {
                const QImage shot = x.Screen();
                qttest::Keep(shot, "xwayland-screen-without-tool-bar");
                const std::optional<QPoint> at = FindOnScreen(shot, Drawn(strip));
                where = at ? "at (" + Text(*at) + ")" : std::string("not on the screen: ") + shown.message();
            }
            x.Key("Escape");
            desk::Await(
                View(), [&] { return !strip.isVisible(); }, "the tool bar to close on Esc");
            afterEsc = strip.isVisible() ? "open" : "closed";
            if (strip.isVisible()) strip.reject();
        });
        driver.start(20);
        x.Click(pointer.x(), pointer.y(), 3);
        EXPECT_TRUE(desk::Await(
            View(), [&] { return !afterEsc.empty() && !strip.isVisible(); },
            "the tool bar to open and close"));
        EXPECT_EQ(where, "at the pointer")
            << "a right click at (" << pointer.x() << "," << pointer.y() << ")";
        EXPECT_EQ(afterEsc, "closed");
        EXPECT_EQ(strip.m_selectedTool, tool);
        EXPECT_TRUE(frame->isVisible());
    }
}

// The Game Over box asks for what its design has, a caption and no buttons: the compositor reads
// the decorations it asks for, and gives it no maximise box.
TEST_F(XWaylandDesktop, TheGameOverBoxAsksForItsCaptionAlone) {
    std::string asked = "not opened";
    WithModal<CGameOverDlg>(
        [&] {
            for (int k = 0; k < kCreatureKindCount; ++k)
                if (k != kPredatorFishKind) g_settings.fishCount[k] = 0;
            desk::Await(
                View(), [&] { return asked != "not opened"; }, "the Game Over box to open");
        },
        [&](CGameOverDlg& dlg) {
            asked = x.AskedDecorations(dlg.winId());
            dlg.m_exit.click();
        },
        false);
    EXPECT_EQ(asked, "caption");
}
