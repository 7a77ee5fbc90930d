// A tank nobody sees draws no frame and runs no game step. A frame given no size (its screen
// reported none) was never mapped, while the view inside it counted itself exposed and went on
// drawing and playing, into a Game Over box.
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "app/MainFrame.h"

namespace {

using rendertest::WaitFor;

}  // namespace

TEST(UnseenTank, AFrameThatIsNeverMappedDrawsNothingAndTheGameWaitsUntilItIsShown) {
    const ScopedFishClassOps idleFish("CFish00", kFishOps<rendertest::CIdleFish>);
    CMainFrame frame(g_settings);
    ASSERT_EQ(frame.OnCreate(), 0);
    CAquariumWnd& view = frame.m_wndView;
    const auto settle = [] {
        for (int i = 0; i < 25; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
    };
    // What the frame was given on a screen without a size: no size, so it is never mapped.
    frame.setGeometry(0, 0, 0, 0);
    frame.show();
    settle();
    // The view's sizing may draw a shadow map (a pass of its own); after that, nothing runs.
    const auto passes = view.Scene().Stats().TurnCount();
    settle();
    view.RenderFrame();
    EXPECT_EQ(view.Scene().Stats().FrameCount(), 0u);
    EXPECT_EQ(view.Scene().Stats().TurnCount(), passes);

    frame.ShowCoveringScreen();
    EXPECT_TRUE(WaitFor([&] { return view.Scene().Stats().FrameCount() > 0; }));
    EXPECT_GT(view.Scene().Stats().TurnCount(), passes);
}
