// The frame clock's period: each tick draws one frame, one step of the game per scene pass, so at
// any other period the whole game runs faster or slower.
#include <QAbstractEventDispatcher>
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "scene/FrameClock.h"

namespace {

using FrameTick = rendertest::ShownAquarium;

TEST_F(FrameTick, TheWindowTicksTheFrameClockEvery40Ms) {
    EXPECT_EQ(kFrameTickMs, 40);
    std::vector<int> periods;
    for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(&view()))
        periods.push_back(timer.interval);
    EXPECT_EQ(periods, std::vector<int>{40});
}

}  // namespace
