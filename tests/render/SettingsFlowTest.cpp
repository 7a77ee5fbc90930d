// The settings dialogs and the tool bar reached from the running tank: F3, F5 and the right click,
// with the tank following the dialogs live behind them.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "ui/CountGridDlg.h"
#include "ui/GameOverDlg.h"
#include "ui/ToolPopupDlg.h"

using rendertest::SettingsRestoringAquarium;
using rendertest::WaitFor;
using rendertest::WithModal;

namespace {

class SettingsFlow : public SettingsRestoringAquarium {};

}  // namespace

// F3: the fish dialog opens over the running tank; each kind's array grows and shrinks at the next
// tick after a change; the frames go on meanwhile; the tool is the net again afterwards.
TEST_F(SettingsFlow, FishDialogResizesTheTankLiveThroughTheChangedFlags) {
    view().m_toolPopup.m_selectedTool = ID_TOOL_FEED;
    std::size_t grown = 0, shrunk = 0;
    std::uint64_t frames = 0;
    const bool ran =
        WithModal<CFishSettingsDlg>([&] { QTest::keyClick(&view(), Qt::Key_F3); },
                                    [&](CFishSettingsDlg& d) {
                                        const std::uint64_t start = view().FrameCount();
                                        EXPECT_EQ(d.Grid().Count(3), 5);  // a first run starts from the tank
                                        d.Grid().SelectKind(3);
                                        QTest::keyClick(&d, Qt::Key_A);
                                        WaitFor([&] { return view().m_fishArrays[3].size() == 6; }, 3000);
                                        grown = view().m_fishArrays[3].size();
                                        QTest::keyClick(&d, Qt::Key_D);
                                        QTest::keyClick(&d, Qt::Key_D);
                                        WaitFor([&] { return view().m_fishArrays[3].size() == 4; }, 3000);
                                        shrunk = view().m_fishArrays[3].size();
                                        frames = view().FrameCount() - start;
                                        QTest::keyClick(&d, Qt::Key_Escape);
                                    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(grown, 6u);
    EXPECT_EQ(shrunk, 4u);
    EXPECT_EQ(g_settings.fishCount[3], 4);
    EXPECT_GE(frames, 5u);
    EXPECT_EQ(view().m_toolPopup.m_selectedTool, ID_TOOL_NET);
    EXPECT_EQ(view().m_tool, ID_TOOL_NET);
}

// F5: the plant dialog hands its counts to the plant layer; the tool bar's choice stays.
TEST_F(SettingsFlow, PlantDialogHandsItsCountsOver) {
    view().m_toolPopup.m_selectedTool = ID_TOOL_FEED;
    const bool ran = WithModal<CPlantSettingsDlg>([&] { QTest::keyClick(&view(), Qt::Key_F5); },
                                                  [&](CPlantSettingsDlg& d) {
                                                      d.Grid().SelectKind(9);
                                                      QTest::keyClick(&d, Qt::Key_A);
                                                      QTest::keyClick(&d, Qt::Key_Return);
                                                  });
    EXPECT_TRUE(ran);
    EXPECT_EQ(g_settings.plantCount[9], 1);
    EXPECT_EQ(view().m_toolPopup.m_selectedTool, ID_TOOL_FEED);
}

// A tank emptied from the fish dialog is over only once the dialog has closed.
TEST_F(SettingsFlow, GameOverWaitsForTheSettingsDialog) {
    // The game-over dialog runs its own loop, perhaps before the settings dialog's has unwound:
    // leave it from a timer inside that loop.
    bool gameOverShown = false, settingsGone = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* over = qobject_cast<CGameOverDlg*>(QApplication::activeModalWidget())) {
            gameOverShown = true;
            settingsGone = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<CFishSettingsDlg*>(w) && w->isVisible()) settingsGone = false;
            over->m_exit.click();
        }
    });
    driver.start();
    bool requestedWhileOpen = false;
    const bool ran =
        WithModal<CFishSettingsDlg>([&] { QTest::keyClick(&view(), Qt::Key_F3); },
                                    [&](CFishSettingsDlg& d) {
                                        QTest::keyClick(&d, Qt::Key_C);
                                        WaitFor([&] { return view().GameOverRequested(); }, 3000);
                                        WaitFor([] { return false; }, 300);
                                        requestedWhileOpen = view().GameOverRequested() && !gameOverShown;
                                        QTest::keyClick(&d, Qt::Key_Return);
                                    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(requestedWhileOpen);
    EXPECT_TRUE(WaitFor([&] { return !frame->isVisible(); }, 10000));
    EXPECT_TRUE(gameOverShown);
    EXPECT_TRUE(settingsGone);
}

// The right click opens the strip at the pointer; a tool button there becomes the view's tool at its
// next tick.
TEST_F(SettingsFlow, RightClickOpensTheToolBarAtThePointer) {
    QPoint at;
    const QPoint click(200, 150);
    const bool ran = WithModal<CToolPopupDlg>(
        [&] { QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, click); },
        [&](CToolPopupDlg& s) {
            at = s.mapToGlobal(QPoint(0, 0));
            QTest::mouseClick(s.findChild<CSkinButton*>(QStringLiteral("ripple")), Qt::LeftButton);
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(at, view().mapToGlobal(click));
    EXPECT_TRUE(WaitFor([&] { return view().m_tool == ID_TOOL_RIPPLE; }));
}
