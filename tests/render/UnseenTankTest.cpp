// A tank nobody sees draws no frame and runs no game step: its window was left unmapped on a
// screen without a mode while the view inside it went on drawing and playing, into a Game Over box.
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "app/MainFrame.h"

namespace {

using rendertest::WaitFor;
using UnseenTank = rendertest::ShownAquarium;

}  // namespace

TEST_F(UnseenTank, AHiddenFrameDrawsNothingAndTheGameWaitsUntilItIsShownAgain) {
    frame->hide();
    ASSERT_TRUE(WaitFor([&] { return !frame->windowHandle()->isExposed(); }));
    const auto frames = view().FrameCount();
    const auto passes = view().FishPassCount();
    // Neither the timer nor a direct call draws or steps the game.
    view().RenderFrame();
    QThread::msleep(300);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(view().FrameCount(), frames);
    EXPECT_EQ(view().FishPassCount(), passes);

    frame->ShowCoveringScreen();
    EXPECT_TRUE(WaitFor([&] { return view().FrameCount() > frames; }));
    EXPECT_GT(view().FishPassCount(), passes);
}
