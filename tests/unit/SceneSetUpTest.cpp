// The scene state's set-up and its running figures without GL: the random numbers the population
// takes and when the renderer's steps run among them, the help's layout, the frame figures, the
// cycling colours' phases, the Game Over request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "geometry/Seabed.h"
#include "platform/IniFile.h"
#include "platform/Random.h"
#include "scene/Bubbles.h"
#include "scene/SceneState.h"
#include "settings/Settings.h"

namespace {

// The seabed grid as the floor lays it down before the population (a floor 100 wide and 50 deep in
// its start shape); the grid comes back as it was.
class SceneSetUp : public ::testing::Test {
protected:
    void SetUp() override {
        saved.assign(&g_seabedGrid[0][0], &g_seabedGrid[0][0] + kSeabedGridSize * kSeabedGridSize);
        FillSeabedGrid(100, 50, 1, kSeabedStartShape);
    }
    void TearDown() override { std::copy(saved.begin(), saved.end(), &g_seabedGrid[0][0]); }
    std::vector<SeabedPoint> saved;
};

}  // namespace

// What the program's set-up takes, step by step (the render tests see the sum as the draws before
// the first turn pass): the scenery's constructors 709, their placement 23 and the bulb-head plant's
// strands 900; then the bubbles' priming (200 records of 12 and the respawns of 200 steps, 6521),
// after which the renderer loads their pictures; the start population 205; and the food drops'
// pellets 330.
TEST_F(SceneSetUp, ThePopulationTakesItsDrawsInOrderWithTheRenderersStepsAmongThem) {
    AquariumSettings settings;
    ApplyStartValues(settings);
    platform::RandReset();
    CSceneState state(settings);
    EXPECT_EQ(platform::RandDrawCount(), 709u);

    std::vector<std::string> steps;
    std::uint64_t atBubbles = 0, atLists = 0;
    int sites = 0;
    state.Populate({[&](const PlantKindOps& row) {
                        ++sites;
                        return state.PlantSiteOf(row);
                    },
                    [&] {
                        steps.push_back("bubbles");
                        atBubbles = platform::RandDrawCount();
                        // Primed: 200 records, shown, a turn's share of them (200 minus the
                        // setting of 190) moved on.
                        EXPECT_EQ(state.Bubbles().Capacity(), 200);
                        EXPECT_FALSE(state.Bubbles().m_hidden);
                        EXPECT_EQ(state.Bubbles().m_count, 10);
                    },
                    [&] {
                        steps.push_back("lists");
                        atLists = platform::RandDrawCount();
                        // The creatures stand before the lists are compiled; the net is placed after.
                        EXPECT_EQ(state.Tank().CreatureCount(0), settings.fishCount[0]);
                    }});
    EXPECT_EQ(steps, (std::vector<std::string>{"bubbles", "lists"}));
    EXPECT_GT(sites, 0);
    EXPECT_EQ(atBubbles, 709u + 23u + 900u + 6521u);
    EXPECT_EQ(atLists - atBubbles, 205u);
    EXPECT_EQ(platform::RandDrawCount(), atLists);
    state.Tank().InitFoodDrops(0);
    EXPECT_EQ(platform::RandDrawCount(), 8688u);

    // Every kind holds the settings' count, and the bubbles rise from the floor near its middle.
    for (int k = 0; k < kCreatureKindCount; ++k)
        EXPECT_EQ(state.Tank().CreatureCount(k), settings.fishCount[k]) << k;
    const SeabedPoint& b = g_seabedGrid[45][10];
    EXPECT_EQ(state.BubbleOrigin().x, b.x);
    EXPECT_EQ(state.BubbleOrigin().y, -22.0f - b.y - 5.0f);
    EXPECT_EQ(state.BubbleOrigin().z, -50.0f + b.z);
}

TEST(SceneHelp, TheHelpShowsForItsFramesAndReadsTheWebPageAsItAppears) {
    testenv::UseScratchHome("scenehelp");
    const std::string path = SettingsFilePath();
    ASSERT_TRUE(platform::IniWriteString("Custom Settings", "WebPage", "http://one.example/", path));
    CHelpState help;
    ASSERT_TRUE(help.Shown());
    for (int frame = 1; frame <= kHelpFrames; ++frame) {
        ASSERT_TRUE(help.CountFrame()) << frame;
        if (frame == 1) {
            EXPECT_EQ(help.WebPage(), "http://one.example/");
            EXPECT_STREQ(help.Lines()[kHelpLineCount - 1].text, "http://one.example/");
            // An address edited while the help is up shows at its next appearance.
            ASSERT_TRUE(platform::IniWriteString("Custom Settings", "WebPage", "http://two.example/", path));
        }
    }
    EXPECT_EQ(help.FrameCount(), kHelpFrames);
    EXPECT_EQ(help.WebPage(), "http://one.example/");
    EXPECT_FALSE(help.CountFrame());
    EXPECT_FALSE(help.Shown());
    EXPECT_EQ(help.FrameCount(), 0);
    EXPECT_FALSE(help.CountFrame());
    EXPECT_EQ(help.FrameCount(), 0);
    help.Show(true);
    EXPECT_TRUE(help.CountFrame());
    EXPECT_EQ(help.WebPage(), "http://two.example/");
    EXPECT_STREQ(help.Lines()[0].text, "3D Quelvane 1.2");
}

TEST(SceneStats, TheSetUpsDrawsAreTheOnesBeforeTheFirstTurn) {
    platform::RandReset();
    for (int i = 0; i < 42; ++i) platform::Rand();
    CFrameStats stats;
    stats.TurnBegins();
    platform::Rand();
    stats.TurnBegins();
    EXPECT_EQ(stats.DrawsBeforeFirstTurn(), 42u);
    EXPECT_EQ(stats.TurnCount(), 2u);
    stats.FrameDrawn(3.0);
    stats.FrameDrawn(5.0);
    EXPECT_EQ(stats.FrameCount(), 2u);
    EXPECT_DOUBLE_EQ(stats.FrameTimes().Mean(), 4.0);
}

TEST(SceneColours, TheCyclingColoursStartFromTheSettingsAndMoveOnUnlessLocked) {
    AquariumSettings s;
    s.frontPhase = 9999.95f;
    s.backPhase = 2.0f;
    CColourCycles colours;
    // The front tint is drawn with the phase it has, then moves on; past 10000 it starts over.
    EXPECT_EQ(colours.NextFrontTint(s), 9999.95f);
    EXPECT_EQ(colours.Shown().frontTint, 0.0f);
    EXPECT_FLOAT_EQ(colours.NextFrontTint(s), 0.0f);
    EXPECT_FLOAT_EQ(colours.Shown().frontTint, 0.1f);
    // The settings' phase is read once, at the first drawing; locked, the phase stands and what
    // the dialog saves is left as it is.
    s.frontPhase = 50.0f;
    s.frontLocked = 1;
    colours.Shown().frontTint = 7.0f;
    EXPECT_FLOAT_EQ(colours.NextFrontTint(s), 0.1f);
    EXPECT_FLOAT_EQ(colours.NextFrontTint(s), 0.1f);
    EXPECT_EQ(colours.Shown().frontTint, 7.0f);

    // The backdrop is drawn with its phase after the step.
    const float first = NextBackdropPhase(2.0f);
    EXPECT_EQ(colours.NextBackdrop(s), first);
    EXPECT_EQ(colours.Shown().backdrop, first);
    EXPECT_EQ(colours.NextBackdrop(s), NextBackdropPhase(first));
    s.backLocked = 1;
    colours.Shown().backdrop = 1.0f;
    EXPECT_EQ(colours.NextBackdrop(s), NextBackdropPhase(first));
    EXPECT_EQ(colours.Shown().backdrop, 1.0f);
}

TEST(SceneGameOver, TheTanksOverIsRequestedOnceAndClearedByTheWindow) {
    AquariumSettings settings;
    CSceneState state(settings);
    state.TakeGameOver();
    EXPECT_FALSE(state.GameOverRequested());
    // Every counted fish eaten: the pass that finds it asks once.
    state.Tank().CheckAllEaten(settings.fishCount);
    state.TakeGameOver();
    EXPECT_TRUE(state.GameOverRequested());
    state.ClearGameOverRequest();
    state.TakeGameOver();
    EXPECT_FALSE(state.GameOverRequested());
}
