// Population, game over and restart with stand-in fish classes.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/Random.h"
#include "scene/SeaFloor.h"
#include "ui/GameOverDlg.h"

using rendertest::SettingsRestoringAquarium;
using rendertest::WaitFor;

namespace {

class GameFlow : public SettingsRestoringAquarium {
protected:
    // Every fish kind emptied; only predators may stay.
    void EmptyTheTank() {
        for (int k = 0; k < 24; ++k) g_settings.fishCount[k] = 0;
    }
    // Null when no modal widget is up or the active one is of another type, so a caller can poll
    // it.
    static CGameOverDlg* OpenDialog() {
        return qobject_cast<CGameOverDlg*>(QApplication::activeModalWidget());
    }
    // The text must match exactly, the mnemonic's ampersand included; if no button matches,
    // nothing is clicked.
    static void Press(CGameOverDlg* dlg, const QString& text) {
        for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>())
            if (b->text() == text) b->click();
    }
};

}  // namespace

TEST_F(GameFlow, AnEmptyTankIsOverAndFramesGoOnBehindTheDialog) {
    // The dialog runs its own event loop, so the test acts from a timer running inside it.
    int opened = 0;
    std::uint64_t framesAtOpen = 0, framesBehindDialog = 0;
    QTimer driver;
    driver.setInterval(50);
    // Each timeout does one small check and returns, so the dialog's own loop keeps running
    // between them. The first timeout that finds a dialog notes the frame count, and later ones
    // wait until three more frames are out: noted at 120, the button is pressed at 123 or later.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        CGameOverDlg* dlg = OpenDialog();
        if (!dlg) return;
        if (framesAtOpen == 0) framesAtOpen = view().Scene().Stats().FrameCount();
        if (view().Scene().Stats().FrameCount() < framesAtOpen + 3) return;
        framesBehindDialog = view().Scene().Stats().FrameCount() - framesAtOpen;
        // Zero means no count is noted yet, so the second dialog is measured from its own start.
        framesAtOpen = 0;
        ++opened;
        // Restart with still no fish brings the dialog back in the next pass; then leave.
        Press(dlg, opened == 1 ? "&Restart" : "&Exit");
    });
    driver.start();
    // This changes only the settings; the running window has to act on them while WaitFor turns
    // the event loop.
    EmptyTheTank();
    ASSERT_TRUE(WaitFor([&] { return !frame->isVisible(); }, 15000));
    EXPECT_EQ(opened, 2);
    EXPECT_GE(framesBehindDialog, 3u);
    EXPECT_TRUE(view().Scene().AllEaten());
}

TEST_F(GameFlow, RestartRevivesFishAndSendsPredatorsBelowTheFloor) {
    ScopedFishClassOps predators("CFish24", kFishOps<rendertest::CIdleFish>);
    view().Scene().SetFishCount(24, 3);
    const std::vector<CFishBase*> fish = Creatures(0);
    ASSERT_EQ(fish.size(), 5u);
    for (CFishBase* f : fish) f->m_eaten = true;
    // The three coordinates differ, so the checks below show that the restart moves y alone, from
    // 12 to -30.5.
    for (CFishBase* p : Creatures(24)) p->m_pos = {7, 12, -80};
    view().Scene().RestartGame();
    for (CFishBase* f : fish) EXPECT_FALSE(f->m_eaten);
    for (CFishBase* p : Creatures(24)) {
        EXPECT_EQ(p->m_pos[0], 7);
        EXPECT_EQ(p->m_pos[1], -30.5f);
        EXPECT_EQ(p->m_pos[2], -80);
    }
    EXPECT_FALSE(view().Scene().AllEaten());
    view().Scene().SetFishCount(24, 0);
}

TEST_F(GameFlow, ResizingKeepsTheFishThereAndPlacesNewOnesOnTheFloor) {
    const std::vector<CFishBase*> before = Creatures(0);
    ASSERT_EQ(before.size(), 5u);
    for (CFishBase* f : before) f->m_pos = {1, 2, 3};
    platform::RandReset();
    view().Scene().SetFishCount(0, 8);
    std::vector<CFishBase*> fish = Creatures(0);
    ASSERT_EQ(fish.size(), 8u);
    EXPECT_EQ(platform::RandDrawCount(), 16u);  // two draws per index, placed or not
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fish[i], before[i]);
        EXPECT_EQ(fish[i]->m_pos[0], 1);
    }
    // Replays the same draws. Kept indexes must draw too, before the continue, or index 5 would
    // not get the eleventh and twelfth values.
    platform::RandReset();
    for (int i = 0; i < 8; ++i) {
        const int r = platform::Rand() % 50, c = platform::Rand() % 100;
        if (i < 5) continue;
        const SeabedPoint& g = g_seabedGrid[c][20];
        EXPECT_EQ(fish[i]->m_pos[0], g.x);
        // With g.y = 2 and r = 7 the height is -22 - 2 + 7 + 10 = -7.
        EXPECT_FLOAT_EQ(fish[i]->m_pos[1], -22 - g.y + r + 10);
        EXPECT_EQ(fish[i]->m_pos[2], 50);
    }
    view().Scene().SetFishCount(0, 3);
    fish = Creatures(0);
    EXPECT_EQ(fish.size(), 3u);
    EXPECT_EQ(fish[2], before[2]);
    // A kind that names no array changes nothing.
    view().Scene().SetFishCount(26, 5);
    EXPECT_EQ(view().Scene().Tank().CreatureCount(26), 0);
    view().Scene().SetFishCount(0, 5);
}
