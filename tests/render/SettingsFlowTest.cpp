// The settings dialogs and the tool bar reached from the running tank: F3, F5 and the right click,
// with the tank following the dialogs live behind them.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/IniFile.h"
#include "formats/CountGrid.h"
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
TEST_F(SettingsFlow, FishDialogResizesTheTankLiveBetweenFrames) {
    // A first run: no counts saved yet (an earlier test in this process may have saved some).
    platform::IniDeleteSection(kFishGrid.section, SettingsFilePath());
    view().ToolPopup().m_selectedTool = ID_TOOL_FEED;
    std::size_t grown = 0, shrunk = 0;
    std::uint64_t frames = 0;
    const bool ran = WithModal<CFishSettingsDlg>(
        [&] { QTest::keyClick(&view(), Qt::Key_F3); },
        [&](CFishSettingsDlg& d) {
            const std::uint64_t start = view().Scene().Stats().FrameCount();
            EXPECT_EQ(d.Grid().Count(3), 5);  // a first run starts from the tank
            d.Grid().SelectKind(3);
            QTest::keyClick(&d, Qt::Key_A);
            WaitFor([&] { return view().Scene().Tank().CreatureCount(3) == 6; }, 3000);
            grown = Creatures(3).size();
            QTest::keyClick(&d, Qt::Key_D);
            QTest::keyClick(&d, Qt::Key_D);
            WaitFor([&] { return view().Scene().Tank().CreatureCount(3) == 4; }, 3000);
            shrunk = Creatures(3).size();
            frames = view().Scene().Stats().FrameCount() - start;
            QTest::keyClick(&d, Qt::Key_Escape);
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(grown, 6u);
    EXPECT_EQ(shrunk, 4u);
    EXPECT_EQ(g_settings.fishCount[3], 4);
    EXPECT_GE(frames, 5u);
    EXPECT_EQ(view().ToolPopup().m_selectedTool, ID_TOOL_NET);
    EXPECT_EQ(view().Scene().Input().Tool(), ID_TOOL_NET);
}

// The fish dialog's Random gives every kind none or one fish, and the tank takes them at the next tick;
// one more added to each kind Random left empty fills the tank with every kind, each drawn by its own
// class, while the frames go on.
TEST_F(SettingsFlow, FishDialogRandomAndAddFillTheTankWithEveryKind) {
    std::array<int, kCreatureKindCount> random{};
    std::array<std::size_t, kCreatureKindCount> afterRandom{}, afterAdd{};
    std::uint64_t frames = 0;
    const auto tankHolds = [&](const auto& wanted) {
        for (int k = 0; k < kCreatureKindCount; ++k)
            if (view().Scene().Tank().CreatureCount(k) != wanted(k)) return false;
        return true;
    };
    const bool ran = WithModal<CFishSettingsDlg>(
        [&] { QTest::keyClick(&view(), Qt::Key_F3); },
        [&](CFishSettingsDlg& d) {
            d.m_btnRandom.click();
            for (int k = 0; k < kCreatureKindCount; ++k) random[k] = d.Grid().Count(k);
            WaitFor([&] { return tankHolds([&](int k) { return random[k]; }); }, 3000);
            for (int k = 0; k < kCreatureKindCount; ++k) afterRandom[k] = Creatures(k).size();
            for (int k = 0; k < kCreatureKindCount; ++k) {
                if (d.Grid().Count(k) != 0) continue;
                d.Grid().SelectKind(k);
                QTest::keyClick(&d, Qt::Key_A);
            }
            const std::uint64_t start = view().Scene().Stats().FrameCount();
            WaitFor([&] { return tankHolds([](int) { return 1; }); }, 3000);
            WaitFor([&] { return view().Scene().Stats().FrameCount() - start >= 10; }, 3000);
            frames = view().Scene().Stats().FrameCount() - start;
            for (int k = 0; k < kCreatureKindCount; ++k) afterAdd[k] = Creatures(k).size();
            QTest::keyClick(&d, Qt::Key_Return);
        });
    ASSERT_TRUE(ran);
    int kindsWithFish = 0;
    for (int k = 0; k < kCreatureKindCount; ++k) {
        SCOPED_TRACE(testing::Message() << "kind " << k);
        EXPECT_TRUE(random[k] == 0 || random[k] == 1) << random[k];
        EXPECT_EQ(afterRandom[k], static_cast<std::size_t>(random[k]));
        kindsWithFish += random[k];
        EXPECT_EQ(afterAdd[k], 1u);
        EXPECT_EQ(g_settings.fishCount[k], 1);
        const FishKindOps* ops = FishKindTable(k);
        ASSERT_NE(ops, nullptr);
        EXPECT_NE(ops->draw, nullptr) << "the kind's fish would be kept out of the tank";
    }
    EXPECT_GT(kindsWithFish, 4) << "Random leaves most kinds empty";
    EXPECT_LT(kindsWithFish, kCreatureKindCount - 4) << "Random fills nearly every kind";
    EXPECT_GE(frames, 10u);
}

// F5: the plant dialog hands its counts to the plant layer; the tool bar's choice stays.
TEST_F(SettingsFlow, PlantDialogHandsItsCountsOver) {
    view().ToolPopup().m_selectedTool = ID_TOOL_FEED;
    const bool ran = WithModal<CPlantSettingsDlg>([&] { QTest::keyClick(&view(), Qt::Key_F5); },
                                                  [&](CPlantSettingsDlg& d) {
                                                      d.Grid().SelectKind(9);
                                                      QTest::keyClick(&d, Qt::Key_A);
                                                      QTest::keyClick(&d, Qt::Key_Return);
                                                  });
    EXPECT_TRUE(ran);
    EXPECT_EQ(g_settings.plantCount[9], 1);
    EXPECT_EQ(view().ToolPopup().m_selectedTool, ID_TOOL_FEED);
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
                                        WaitFor([&] { return view().Scene().GameOverRequested(); }, 3000);
                                        WaitFor([] { return false; }, 300);
                                        requestedWhileOpen =
                                            view().Scene().GameOverRequested() && !gameOverShown;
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
    EXPECT_TRUE(WaitFor([&] { return view().Scene().Input().Tool() == ID_TOOL_RIPPLE; }));
}
