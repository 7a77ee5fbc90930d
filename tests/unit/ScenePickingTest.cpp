// Picking's rules without GL: the bars across the tank and their sway, the point latched axis by axis
// and taken by the feed and net tools, the predator under a click and what the touch, grow and shrink
// tools do to it, and the camera-only rule. A pass's sight is a probe: one that answers as a test
// says, or the clipping probe from the camera's own matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/ViewGeometry.h"
#include "models/fish/Fish24.h"
#include "models/fish/FishKinds.h"
#include "scene/Commands.h"
#include "scene/SceneState.h"

namespace {

constexpr TankBounds kBounds{-50, 50, 30, -22, -50, 0};

// A pass that sees under the pointer what the test tells it, and notes what it was asked.
class ScriptedProbe : public CPickProbe {
public:
    bool camera = true;
    int vertical = -1, horizontal = -1, creature = -1;
    struct Question {
        PickProxy proxy;
        std::size_t places;
        int x, y, w, h;
    };
    std::vector<Question> asked;

    bool CameraPass() override { return camera; }
    int FirstUnder(PickProxy proxy, std::span<const Point3> at, int x, int y, int w, int h,
                   std::span<CFishBase* const> creatures) override {
        asked.push_back({proxy, at.size(), x, y, w, h});
        if (proxy == PickProxy::kCreature) {
            EXPECT_EQ(creatures.size(), at.size());
        }
        const int hit = proxy == PickProxy::kVerticalBar     ? vertical
                        : proxy == PickProxy::kHorizontalBar ? horizontal
                                                             : creature;
        return hit < static_cast<int>(at.size()) ? hit : -1;
    }
};

// The tank as the program sets it up for picking: the bars placed, predators of the real class.
class ScenePicking : public ::testing::Test {
protected:
    void SetUp() override {
        settings.fishCount[kPredatorFishKind] = 3;
        state = std::make_unique<CSceneState>(settings);
        state->Picking().PlaceBars(state->Bounds());
        state->SetFishCount(kPredatorFishKind, 3);
    }
    CScenePicking& Picking() { return state->Picking(); }
    CSceneInput& Input() { return state->Input(); }
    CFish24& Predator(int i) { return *state->Tank().Predator(i); }
    float BarX(int i) { return Picking().VerticalBars()[static_cast<std::size_t>(i)].x; }
    float BarY(int i) { return Picking().HorizontalBars()[static_cast<std::size_t>(i)].y; }

    AquariumSettings settings;
    std::unique_ptr<CSceneState> state;
    ScriptedProbe probe;
};

}  // namespace

TEST_F(ScenePicking, TheBarsStandAcrossTheTankInTheNetsPlane) {
    ASSERT_EQ(state->Bounds().xMin, kBounds.xMin);
    ASSERT_EQ(Picking().VerticalBars().size(), 101u);
    ASSERT_EQ(Picking().HorizontalBars().size(), 51u);
    // 101 vertical bars a 101st of the width apart from the left side; 51 horizontal ones a 50th of
    // one and a half heights apart from the floor.
    EXPECT_FLOAT_EQ(BarX(0), -50.0f);
    EXPECT_FLOAT_EQ(BarX(100), -50.0f + 100 * (100.0f / 101.0f));
    EXPECT_FLOAT_EQ(BarY(0), -22.0f);
    EXPECT_FLOAT_EQ(BarY(50), -22.0f + 50 * (78.0f / 50.0f));
    for (const Point3& bar : Picking().VerticalBars()) EXPECT_EQ(bar.z, -77.5f);
    for (const Point3& bar : Picking().HorizontalBars()) EXPECT_EQ(bar.z, -77.5f);
}

// Each step moves every bar a tenth; the way turns once bar 0 is more than one unit past the tank's
// left side (the vertical bars) or its floor (the horizontal ones). The way is tested before every
// bar, so in the step it turns bar 0 has already moved the old way: it alone falls back a fifth
// against the others at every turn.
TEST_F(ScenePicking, TheBarsSwayATenthAtATimeAndTurnBeyondTheLeftSideAndTheFloor) {
    struct Axis {
        const char* name;
        bool vertical;
        float turnLow, turnHigh;
        bool firstUp;
    };
    const Axis axes[] = {
        {"vertical", true, -51.0f, -49.0f, false},
        {"horizontal", false, -23.0f, -21.0f, true},
    };
    for (const Axis& a : axes) {
        CScenePicking picking;
        picking.PlaceBars(kBounds);
        const auto at = [&](int i) {
            return a.vertical ? picking.VerticalBars()[static_cast<std::size_t>(i)].x
                              : picking.HorizontalBars()[static_cast<std::size_t>(i)].y;
        };
        const Axis& axis = a;
        const int last = axis.vertical ? 100 : 50;
        int turns = 0;
        float low = 1e9f, high = -1e9f;
        bool turnedBefore = false;
        float wayBefore = 0;
        for (int step = 0; step < 100; ++step) {
            const float before0 = at(0), before1 = at(1), beforeLast = at(last);
            picking.Sway(kBounds);
            const float d0 = at(0) - before0, d1 = at(1) - before1, dLast = at(last) - beforeLast;
            ASSERT_NEAR(std::abs(d0), 0.1f, 1e-4f) << axis.name << " step " << step;
            ASSERT_NEAR(std::abs(d1), 0.1f, 1e-4f) << axis.name << " step " << step;
            EXPECT_EQ(d1 > 0, dLast > 0) << axis.name << " step " << step;
            if (step == 0) {
                EXPECT_EQ(d1 > 0, axis.firstUp) << axis.name;
            }
            // After a turn bar 0 goes the others' way again.
            if (turnedBefore) {
                EXPECT_EQ(d0 > 0, wayBefore > 0) << axis.name << " step " << step;
            }
            turnedBefore = (d0 > 0) != (d1 > 0);
            if (turnedBefore) {
                ++turns;
                // It turns only once bar 0 stands beyond a unit from the side or the floor.
                EXPECT_TRUE(at(0) < axis.turnLow || at(0) > axis.turnHigh)
                    << axis.name << " turned at " << at(0);
            }
            wayBefore = d1;
            low = std::min(low, at(0));
            high = std::max(high, at(0));
        }
        EXPECT_GE(turns, 4) << axis.name;
        EXPECT_GT(low, axis.turnLow - 0.35f) << axis.name;
        EXPECT_LT(high, axis.turnHigh + 0.35f) << axis.name;
        EXPECT_LT(low, axis.turnLow) << axis.name;
        EXPECT_GT(high, axis.turnHigh) << axis.name;
    }
}

TEST_F(ScenePicking, ABarPickGivesTheFirstBarHitAndKeepsItWhileNoneIs) {
    probe.vertical = 10;
    probe.horizontal = 4;
    EXPECT_EQ(Picking().PickX(probe, 11, 22), BarX(10));
    EXPECT_EQ(Picking().PickY(probe, 11, 22), BarY(4));
    // The bars' window is 15 pixels square round the pointer.
    ASSERT_EQ(probe.asked.size(), 2u);
    EXPECT_EQ(probe.asked[0].proxy, PickProxy::kVerticalBar);
    EXPECT_EQ(probe.asked[0].places, 101u);
    EXPECT_EQ(probe.asked[1].places, 51u);
    EXPECT_EQ(probe.asked[0].x, 11);
    EXPECT_EQ(probe.asked[0].y, 22);
    EXPECT_EQ(probe.asked[0].w, 15);
    EXPECT_EQ(probe.asked[0].h, 15);
    probe.vertical = probe.horizontal = -1;
    EXPECT_EQ(Picking().PickX(probe, 0, 0), BarX(10));
    EXPECT_EQ(Picking().PickY(probe, 0, 0), BarY(4));
    Picking().ForgetLastPick();
    EXPECT_EQ(Picking().PickX(probe, 0, 0), 1e9f);
}

TEST_F(ScenePicking, ThePointLatchesAxisByAxisInsideTheTankUntilTheNetTakesIt) {
    Input().SetTool(ID_TOOL_NET);
    Input().Place(200, 100);
    const auto targetBefore = state->Tank().Net().Target();
    // A y above the tank's top (30) is not latched; the x waits for one.
    probe.vertical = 30;
    probe.horizontal = 40;
    ASSERT_GT(BarY(40), 30.0f);
    state->PickUnderCursor(probe);
    EXPECT_TRUE(Picking().Picked().xFound);
    EXPECT_FALSE(Picking().Picked().yFound);
    EXPECT_EQ(Picking().Picked().x, BarX(30));
    EXPECT_EQ(state->Tank().Net().Target(), targetBefore);
    // The latched x is kept though the pointer moved on; the next y in range completes the pair,
    // which the net takes at once: 2 below the point, in the bars' plane.
    probe.vertical = 70;
    probe.horizontal = 5;
    state->PickUnderCursor(probe);
    EXPECT_FALSE(Picking().Picked().xFound);
    EXPECT_FALSE(Picking().Picked().yFound);
    EXPECT_EQ(state->Tank().Net().Target()[0], BarX(30));
    EXPECT_EQ(state->Tank().Net().Target()[1], BarY(5) - 2.0f);
    EXPECT_EQ(state->Tank().Net().Target()[2], -77.5f);
    // The point tool latches the pair and nothing takes it.
    Input().SetTool(ID_TOOL_POINT);
    Input().OnLButtonDown(1, 1, 600);
    state->PickUnderCursor(probe);
    EXPECT_TRUE(Picking().Picked().xFound && Picking().Picked().yFound);
    EXPECT_EQ(Picking().Picked().x, BarX(70));
}

TEST_F(ScenePicking, AFeedClickStartsOneDropAtTheLatchedPoint) {
    const auto falling = [&] {
        int n = 0;
        for (int d = 0; d < CTank::kFoodDrops; ++d) n += state->Tank().FoodDrop(d).IsActive();
        return n;
    };
    Input().SetTool(ID_TOOL_FEED);
    probe.vertical = 50;
    probe.horizontal = 10;
    // Without a feed click the point is latched all the same (the net's click stands from the start),
    // but nothing drops.
    Input().Release();
    state->PickUnderCursor(probe);
    EXPECT_TRUE(Picking().Picked().xFound && Picking().Picked().yFound);
    ASSERT_EQ(falling(), 0);
    Input().OnLButtonDown(1, 1, 600);
    state->PickUnderCursor(probe);
    EXPECT_EQ(falling(), 1);
    EXPECT_FALSE(Input().FeedClick());
    EXPECT_FALSE(Picking().Picked().xFound);
    // The click is used up: the next pass drops nothing more.
    state->PickUnderCursor(probe);
    EXPECT_EQ(falling(), 1);
}

TEST_F(ScenePicking, TheLightsDepthPassNeitherPicksNorTakesAClick) {
    Input().SetTool(ID_TOOL_GROW);
    Input().OnLButtonDown(1, 1, 600);
    probe.camera = false;
    probe.vertical = probe.horizontal = probe.creature = 0;
    Predator(0).m_sizeLevel = 3;
    const int size = 3;
    state->PickFish(probe);
    EXPECT_TRUE(Input().ButtonDown());
    EXPECT_EQ(Predator(0).m_sizeLevel, size);
    Input().SetTool(ID_TOOL_NET);
    state->PickUnderCursor(probe);
    EXPECT_FALSE(Picking().Picked().xFound);
    EXPECT_TRUE(probe.asked.empty());
    // The camera's pass takes the press.
    Input().SetTool(ID_TOOL_GROW);
    probe.camera = true;
    state->PickFish(probe);
    EXPECT_FALSE(Input().ButtonDown());
    EXPECT_EQ(Predator(0).m_sizeLevel, size + 1);
}

TEST_F(ScenePicking, APressPicksAmongTheCountedPredatorsAndIsUsedUpHitOrMiss) {
    Input().SetTool(ID_TOOL_SHRINK);
    // Nothing pressed: nothing is asked.
    state->PickFish(probe);
    EXPECT_TRUE(probe.asked.empty());
    Input().OnLButtonDown(300, 200, 600);
    probe.creature = -1;
    state->PickFish(probe);
    EXPECT_FALSE(Input().ButtonDown());
    // Only the predators the settings count, in a window 30 wide and 70 high.
    ASSERT_EQ(probe.asked.size(), 1u);
    EXPECT_EQ(probe.asked[0].proxy, PickProxy::kCreature);
    EXPECT_EQ(probe.asked[0].places, 3u);
    EXPECT_EQ(probe.asked[0].w, 30);
    EXPECT_EQ(probe.asked[0].h, 70);
    settings.fishCount[kPredatorFishKind] = 2;
    // A shrink click let go before the pass still picks.
    Input().OnLButtonDown(300, 200, 600);
    Input().OnLButtonUp();
    ASSERT_TRUE(Input().SizeClick());
    probe.creature = 1;
    Predator(1).m_sizeLevel = 5;
    const int sizes[] = {Predator(0).m_sizeLevel, Predator(1).m_sizeLevel};
    state->PickFish(probe);
    EXPECT_EQ(probe.asked.back().places, 2u);
    EXPECT_FALSE(Input().SizeClick());
    EXPECT_EQ(Predator(0).m_sizeLevel, sizes[0]);
    EXPECT_EQ(Predator(1).m_sizeLevel, sizes[1] - 1);
}

TEST_F(ScenePicking, TouchSendsOnlyAClimbingOrDivingPredatorIntoAFastDive) {
    Input().SetTool(ID_TOOL_TOUCH);
    probe.creature = 0;
    struct Case {
        int course;
        int after;
        float speed;
    };
    for (const Case& c : {Case{90, -90, 0.56f}, Case{-90, -90, 0.56f}, Case{0, 0, 0.3f}}) {
        CFish24& p = Predator(0);
        p.m_course = c.course;
        p.m_speed = 0.3f;
        Input().OnLButtonDown(1, 1, 600);
        state->PickFish(probe);
        EXPECT_EQ(p.m_course, c.after) << c.course;
        EXPECT_FLOAT_EQ(p.m_speed, c.speed) << c.course;
    }
}

// The clipping probe from the camera's matrices: with the pointer at the window's middle, the first
// bars within the 15-pixel window (half of it 0.555 units at the bars' depth 71.5) are the ones just
// left of and below the tank's middle.
TEST(ViewPickProbe, ThePointerAtTheMiddlePicksTheBarsNearestTheMiddleFromTheLeftAndBelow) {
    AquariumSettings settings;
    CSceneState state(settings);
    state.Picking().PlaceBars(state.Bounds());
    const int viewport[4] = {0, 0, 1280, 800};
    double modelview[16];
    LookAtMatrix(CameraLook(kZoomStart), modelview);
    CViewPickProbe probe(viewport, modelview);
    EXPECT_TRUE(probe.CameraPass());
    const float x = state.Picking().PickX(probe, 640, 400);
    const float y = state.Picking().PickY(probe, 640, 400);
    EXPECT_EQ(x, state.Picking().VerticalBars()[50].x);
    EXPECT_EQ(y, state.Picking().HorizontalBars()[14].y);
    // Far off to the left and above the window, no bar: the last ones stand.
    state.Picking().ForgetLastPick();
    EXPECT_EQ(state.Picking().PickX(probe, -5000, -5000), 1e9f);
    EXPECT_EQ(state.Picking().PickY(probe, -5000, -5000), 1e9f);
    EXPECT_FALSE(CViewPickProbe(viewport, modelview, false).CameraPass());
}
