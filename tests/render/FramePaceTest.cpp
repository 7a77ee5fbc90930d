// The game's pace is set by the turn passes a frame runs: how a frame is drawn may change, the
// number of passes may not.
#include <gtest/gtest.h>

#include <cstdint>

#include "RenderFixture.h"

using rendertest::SettingsRestoringAquarium;

namespace {

class FramePace : public SettingsRestoringAquarium {};

TEST_F(FramePace, TurnPassesPerFrameFollowShowWaterAndTheShadowFeature) {
    struct Case {
        bool showWater;
        bool allEaten;
        int passes;
    };
    // This machine's GL has no fail value for the shadow comparison, so the dimmed pass runs.
    ASSERT_FALSE(view().Scene().Road().shadowAmbient);
    const Case cases[] = {{true, false, 3}, {false, false, 2}, {true, true, 1}, {false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "show water " << c.showWater << ", all eaten " << c.allEaten);
        g_settings.showShadow = c.showWater ? 1 : 0;
        view().RenderFrame();
        EatEveryFish(c.allEaten);
        const std::uint64_t before = view().Scene().Stats().TurnCount();
        view().RenderFrame();
        EXPECT_EQ(view().Scene().Stats().TurnCount() - before, static_cast<std::uint64_t>(c.passes));
        EatEveryFish(false);
    }
}

}  // namespace
