// Keys and the stacking of the program's windows as a user meets them on a desktop: real clicks and
// key presses through the X server, under the window manager the display runs, or none.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModalOpeners.h"
#include "Patience.h"
#include "RenderFixture.h"
#include "ToolKeys.h"
#include "XDesk.h"
#include "ui/CountGridDlg.h"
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

    XDesk x;
};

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
