// The net: its glide toward the target, its spin, and its reach.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "sim/DrawSink.h"
#include "sim/FishNet.h"

namespace {

// A net that records where it is drawn instead of drawing.
class CRecordingNet : public CFishNet {
public:
    // Gets one x per draw, so its length counts draws and its values show whether a draw came
    // before or after a move.
    std::vector<float> drawnX;

protected:
    void RenderCone() override { drawnX.push_back(Position()[0]); }
};

}  // namespace

// The cone through the drawing sink: pushed, at the position, turned by the spin about z, the cached
// wire cone of base 3 and height 1, popped; nothing else.
TEST(FishNet, DrawsTheWireConeAtItsPositionTurnedByItsSpin) {
    DrawRecorder rec;
    CFishNet net;
    {
        ScopedDrawSink scope(rec);
        // Place draws once itself, so together with the Draw below it records two passes of five
        // operations, the 10 expected further down.
        net.Place(10, -5, -77.5f);
        net.Draw();
    }
    using Op = DrawRecorder::Op;
    // The first pass already turns by 0.1, so the spin advances before the cone is drawn.
    // Arguments an operation doesn't use are expected as 0, because all four are compared.
    const std::vector<std::pair<Op::Kind, std::array<float, 4>>> once[2] = {
        {{Op::kPush, {}},
         {Op::kTranslate, {10, -5, -77.5f, 0}},
         {Op::kRotate, {0.1f, 0, 0, 1}},
         {Op::kWireCone, {3, 1, 0, 0}},
         {Op::kPop, {}}},
        {{Op::kPush, {}},
         {Op::kTranslate, {10, -5, -77.5f, 0}},
         {Op::kRotate, {0.2f, 0, 0, 1}},
         {Op::kWireCone, {3, 1, 0, 0}},
         {Op::kPop, {}}},
    };
    ASSERT_EQ(rec.ops.size(), 10u);
    for (std::size_t i = 0; i < rec.ops.size(); ++i) {
        // Splits the flat index into pass and step: i = 7 gives pass 1, step 2, the second
        // rotation, by 0.2.
        const auto& [kind, args] = once[i / 5][i % 5];
        EXPECT_EQ(rec.ops[i].kind, kind) << i;
        for (int a = 0; a < 4; ++a) EXPECT_FLOAT_EQ(rec.ops[i].args[a], args[a]) << i << " " << a;
    }
    EXPECT_TRUE(rec.primitives.empty());
}

TEST(FishNet, PlaceSetsTargetAndPositionAndDrawsOnce) {
    CRecordingNet net;
    net.Place(0, 0, -77.5f);
    EXPECT_EQ(net.Position(), (std::array<float, 3>{0, 0, -77.5f}));
    EXPECT_EQ(net.Target(), net.Position());
    EXPECT_EQ(net.drawnX.size(), 1u);
    for (int s = 0; s < CFishNet::kTrapSlots; ++s) EXPECT_FALSE(net.IsTrapped(s));
}

TEST(FishNet, BeforeThePointerMovesItGlidesAHundredthPerPass) {
    CRecordingNet net;
    net.Place(0, 0, -77.5f);
    // The gaps differ, 5 in x and 3 in y, yet both axes must advance by the same 0.01: the step
    // doesn't scale with distance.
    net.SetTarget(5, -3, -77.5f);
    for (int pass = 1; pass <= 10; ++pass) {
        net.Draw();
        // No Update(true) has run yet, so the step stays at 0.01 instead of shrinking by a tenth
        // per pass as it does after a move.
        net.Update(false);
        EXPECT_NEAR(net.Position()[0], 0.01f * pass, 1e-5f);
        EXPECT_NEAR(net.Position()[1], -0.01f * pass, 1e-5f);
        EXPECT_EQ(net.Position()[2], -77.5f);
    }
}

TEST(FishNet, AMoveGlidesAtOneAndAHalfThenSlowsByATenthAndStopsShortOfAFarTarget) {
    CRecordingNet net;
    net.Place(0, 0, -77.5f);
    net.SetTarget(30, 0, -77.5f);
    net.Update(true);
    EXPECT_FLOAT_EQ(net.Position()[0], 1.5f);
    // 1.4, 1.3, ... 0.1: another 10.5 units, then the step is all but zero.
    float expected = 1.5f;
    for (int pass = 1; pass <= 14; ++pass) {
        net.Update(false);
        expected += 1.5f - 0.1f * pass;
        EXPECT_NEAR(net.Position()[0], expected, 1e-4f) << "pass " << pass;
    }
    // 1.5 + 10.5 = 12, which leaves the net 18 short of its target at 30.
    EXPECT_NEAR(net.Position()[0], 12.0f, 1e-4f);
    net.Update(false);
    const float stopped = net.Position()[0];
    // A step that went on shrinking below zero would carry the net backwards during these passes.
    for (int pass = 0; pass < 100; ++pass) net.Update(false);
    EXPECT_NEAR(net.Position()[0], stopped, 1e-4f);
    EXPECT_LT(std::abs(net.GlideSteps()[0]), 1e-6f);
    // All three axes share one step size, although only x had a gap to close.
    EXPECT_EQ(net.GlideSteps()[0], net.GlideSteps()[1]);
    EXPECT_EQ(net.GlideSteps()[1], net.GlideSteps()[2]);
}

TEST(FishNet, ComesToRestWithinOneStepOfANearTargetWithoutLandingOnIt) {
    CRecordingNet net;
    net.Place(0, 0, -77.5f);
    net.SetTarget(2.0f, 0, -77.5f);
    net.Update(true);  // 1.5: 0.5 short
    // While the pointer keeps moving the step stays 1.5, too long to close the gap.
    net.Update(true);
    EXPECT_FLOAT_EQ(net.Position()[0], 1.5f);
    // Then the steps shrink: 1.4 .. 0.5 are too long, 0.4 and 0.1 are taken.
    for (int pass = 0; pass < 40; ++pass) {
        // From 1.5 the 0.4 step gives 1.9; 0.3 and 0.2 are longer than the 0.1 left, and the last
        // step ends just under 2.
        net.Update(false);
        EXPECT_LT(net.Position()[0], 2.0f);
    }
    EXPECT_GT(net.Position()[0], 1.9999f);
}

TEST(FishNet, IsDrawnAtItsOldPositionInsideUpdateThenMoves) {
    CRecordingNet net;
    net.Place(0, 0, -77.5f);
    net.SetTarget(10, 0, -77.5f);
    net.Draw();
    net.Update(true);
    // Place, Draw and Update each draw once. The third entry is still 0 although the position ends
    // at 1.5, so Update draws before it moves.
    ASSERT_EQ(net.drawnX.size(), 3u);
    EXPECT_EQ(net.drawnX[1], 0.0f);
    EXPECT_EQ(net.drawnX[2], 0.0f);
    EXPECT_FLOAT_EQ(net.Position()[0], 1.5f);
}

TEST(FishNet, SpinsATenthPerDrawAndWrapsPast360ToZero) {
    CRecordingNet net;
    for (int i = 0; i < 10; ++i) net.Draw();
    EXPECT_NEAR(net.SpinAngle(), 1.0f, 1e-4f);
    float previous = net.SpinAngle();
    bool wrapped = false;
    // A full turn takes about 3600 draws at 0.1 each; the limit leaves room for rounding and ends
    // the loop if the angle never wraps.
    for (int i = 0; i < 4000 && !wrapped; ++i) {
        net.Draw();
        if (net.SpinAngle() < previous) {
            wrapped = true;
            EXPECT_GT(previous, 359.8f);
            // The wrap sets the angle to exactly 0 and drops any excess over 360.
            EXPECT_EQ(net.SpinAngle(), 0.0f);
        }
        previous = net.SpinAngle();
    }
    // Without this check the test would pass even if no wrap happened, since the expectations
    // above run only on a wrap.
    EXPECT_TRUE(wrapped);
}

TEST(FishNet, ReachIsStrictlyWithinThreeOnEveryAxis) {
    CRecordingNet net;
    net.Place(10, -5, -77.5f);
    struct Case {
        std::array<float, 3> point;
        bool inReach;
    };
    // Reach is a box, not a sphere: the point 2.9 away on each axis is about 5 away in a straight
    // line and still counts, while exactly 3 on a single axis doesn't.
    const Case cases[] = {
        {{10, -5, -77.5f}, true},       {{12.99f, -7.99f, -75.01f}, true},
        {{13, -5, -77.5f}, false},      {{7, -5, -77.5f}, false},
        {{10, -2, -77.5f}, false},      {{10, -5, -80.5f}, false},
        {{12.9f, -2.1f, -74.6f}, true}, {{10, -5, -70}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(net.InReach(c.point), c.inReach) << c.point[0] << " " << c.point[1] << " " << c.point[2];
}

TEST(FishNet, TrapSlotsHoldOnePredatorIndexEachAndIgnoreIndicesOutsideThem) {
    CRecordingNet net;
    net.SetTrapped(0, true);
    net.SetTrapped(49, true);
    // 49 is the last valid slot; writes to 50 and -1 are dropped, and reading them back gives
    // false.
    net.SetTrapped(50, true);
    net.SetTrapped(-1, true);
    EXPECT_TRUE(net.IsTrapped(0));
    EXPECT_TRUE(net.IsTrapped(49));
    EXPECT_FALSE(net.IsTrapped(1));
    EXPECT_FALSE(net.IsTrapped(50));
    EXPECT_FALSE(net.IsTrapped(-1));
    net.SetTrapped(0, false);
    EXPECT_FALSE(net.IsTrapped(0));
}
