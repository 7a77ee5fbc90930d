// The behaviour kinds 13 and 14 share, each rule written once and held by one of the two classes: the
// swim box and hull, the turn of the segments, the step and the box's walls, the wander decision and
// its pace, the head point and the depth band. Every test runs for both classes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/fish/Fish13.h"
#include "models/fish/Fish14.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

template <class Fish>
class FamilyDFish : public testing::Test {};
using FamilyD = testing::Types<CFish13, CFish14>;
TYPED_TEST_SUITE(FamilyDFish, FamilyD);

TYPED_TEST(FamilyDFish, ShareTheClassDataOfKindThirteen) {
    platform::RandReset();
    TypeParam f;
    EXPECT_EQ(&f.ClassData(), &CFish13::kFamilyData);
    EXPECT_TRUE(TypeParam::kTurnsAtDepthWalls);
    EXPECT_FALSE(TypeParam::kSways);
}

TYPED_TEST(FamilyDFish, SwimBoxAndHull) {
    platform::RandReset();
    TypeParam f;
    f.m_outerBox = {9, 9, 9, 9, 9, 9};
    f.m_held = true;
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    ExpectGameSwimBox(f);
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1.0f, 0.34605f, 0.2778f}));
    EXPECT_EQ(f.m_box, (std::array<float, 6>{0.5f, -0.5f, 0.1389f, -0.1389f, 0.173025f, -0.173025f}));
    EXPECT_EQ(f.m_head, (std::array<float, 3>{0.5f, -0.00025f, -0.0117898f}));
    EXPECT_EQ(f.m_tail, (std::array<float, 3>{-0.5f, 0, -0.0176491f}));
    EXPECT_EQ(f.m_outerBox, (std::array<float, 6>{9, 9, 9, 9, 9, 9}));  // not preset
    EXPECT_FALSE(f.m_held);
}

// A new fish: heading and yaw 0, so the segment table stays 0 and the third pass marks the yaw
// arrived and the segments settled. Every call draws one number, a settling call one more.
TYPED_TEST(FamilyDFish, ANewFishSettlesOnItsThirdPass) {
    platform::RandReset();
    TypeParam f;
    float table[20] = {};
    for (int call = 1; call <= 3; ++call) {
        const auto before = platform::RandDrawCount();
        f.TurnSegments(table, 20, 0);
        EXPECT_EQ(platform::RandDrawCount() - before, call == 3 ? 2u : 1u) << call;
        for (int i = 0; i < 20; ++i) EXPECT_EQ(table[i], 0);
        EXPECT_EQ(f.m_turnDone, call == 3) << call;
        EXPECT_EQ(f.m_segmentsDone, call == 3) << call;
    }
}

// A heading flip away from the walls: the yaw moves 45 degrees on every third call while segment i
// trails it by 45 i; once it has arrived the segments unwind 45 degrees a call.
TYPED_TEST(FamilyDFish, AFlipInOpenWaterTurnsTheYawAndTrailsTheSegments) {
    platform::RandReset();
    TypeParam f;
    f.m_turnDone = f.m_segmentsDone = true;
    f.m_heading = 180;
    float table[20] = {};
    std::vector<float> yaws;
    for (int call = 1; call <= 12; ++call) {
        f.TurnSegments(table, 20, 180);
        yaws.push_back(f.m_yaw);
        if (!f.m_turnDone) {
            for (int i = 0; i < 20; ++i) EXPECT_EQ(table[i], f.m_yaw - 45 * i) << call << " " << i;
        }
    }
    EXPECT_EQ(yaws, (std::vector<float>{0, 0, 45, 45, 45, 90, 90, 90, 135, 135, 135, 180}));
    EXPECT_TRUE(f.m_turnDone);
    // Segment 19 stood at 180 - 45 x 19 when the yaw arrived: it takes 19 more calls to reach 180.
    int calls = 0;
    while (!f.m_segmentsDone && calls < 40) {
        f.TurnSegments(table, 20, 180);
        ++calls;
    }
    EXPECT_EQ(calls, 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(table[i], 180);
}

// Placed at (-45, 0, 50) the fish is at the near wall after one pass, crosses x = -50 on its 51st pass,
// is drawn reversed on the 52nd and unturned on the 53rd, then turns 45 degrees a pass.
TYPED_TEST(FamilyDFish, AtTheSideWallItIsDrawnReversedThenTurnsBack) {
    platform::RandReset();
    TypeParam f;
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    f.m_pos = {-45, 0, 50};
    const mesh::MeshVertex& snout = TypeParam::MeshTables()[0].vertices[0];
    std::vector<int> drawnAt, wallAt;
    for (int pass = 1; pass <= 57; ++pass) {
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            f.Draw(0);
        }
        if (pass == 1) {
            EXPECT_EQ(f.m_pos[2], -75);
            EXPECT_EQ(f.m_wallCode, kWallZNear);
            EXPECT_FLOAT_EQ(f.m_speed, 0.08f);  // stepped toward 0.1 by the near wall
        }
        if (f.m_wallCode == kWallXMin) wallAt.push_back(pass);
        const auto& v = rec.vertices[0].pos;
        const double turned = std::atan2(v[1], v[0]) - std::atan2(0.0, static_cast<double>(snout.pos[0]));
        int degrees = static_cast<int>(std::lround(turned * 180 / M_PI));
        degrees = ((degrees % 360) + 360) % 360;
        if (pass >= 50) drawnAt.push_back(degrees);
    }
    EXPECT_EQ(wallAt, (std::vector<int>{51}));
    EXPECT_EQ(drawnAt, (std::vector<int>{0, 0, 180, 0, 45, 90, 135, 180}));
    EXPECT_EQ(f.m_heading, 180);
    EXPECT_GT(f.m_pos[0], -50);
}

// At the top the pitch target changes sign and the speed drops toward 0.025; at the bottom likewise.
TYPED_TEST(FamilyDFish, TopAndBottomTurnThePitchBack) {
    struct Case {
        float y, pitchTarget;
        int wall;
        float yAfter;
    };
    const Case cases[] = {{13.5f, 30, kWallTop, 13}, {-17.5f, -20, kWallBottom, -17}};
    for (const Case& c : cases) {
        platform::RandReset();
        SwimmingFish<TypeParam> s;
        s.fish.m_pos = {0, c.y, -75};
        s.fish.m_pitchTarget = c.pitchTarget;
        s.fish.m_speed = 0.1f;
        s.PassesOf(1, 0);
        EXPECT_EQ(s.fish.m_wallCode, c.wall);
        EXPECT_EQ(s.fish.m_pos[1], c.yAfter);
        EXPECT_EQ(s.fish.m_pitchTarget, -c.pitchTarget);
        EXPECT_LT(s.fish.m_speed, 0.1f);
    }
}

TYPED_TEST(FamilyDFish, DepthBandIsOpenAtBothEndsAndAtTheNearWall) {
    platform::RandReset();
    TypeParam f;
    struct Case {
        float z;
        bool in;
    };
    const Case cases[] = {{-60, false},   {-60.5f, true}, {-74.9f, true}, {-75, false},
                          {-75.1f, true}, {-89.9f, true}, {-90, false},   {-50, false}};
    for (const Case& c : cases) {
        f.m_pos[2] = c.z;
        EXPECT_EQ(f.InDepthBand(), c.in) << c.z;
    }
}

// Level 4 swimming level: the mouth 2 units ahead of the position, on the side it swims toward.
TYPED_TEST(FamilyDFish, HeadPointLeadsByHalfTheBodyLength) {
    for (int heading : {0, 180}) {
        platform::RandReset();
        SwimmingFish<TypeParam> s;
        s.fish.m_pitchTarget = 0;
        s.fish.m_heading = heading;
        s.fish.m_yaw = static_cast<float>(heading);
        s.fish.m_turnTarget = static_cast<float>(heading);
        s.fish.m_turnDone = s.fish.m_segmentsDone = true;
        s.PassesOf(1, 0);
        const float x = s.fish.m_pos[0];
        EXPECT_NEAR(s.fish.m_head[0], heading == 0 ? x - 2 : x + 2, 1e-5) << heading;
        EXPECT_NEAR(s.fish.m_tail[0], heading == 0 ? x + 2 : x - 2, 1e-5) << heading;
        EXPECT_NEAR(s.fish.m_box[kBoxYMax] - s.fish.m_pos[1], 0.5 * 4 * 0.2778, 1e-5);
    }
}

// A decision: a new counter, a speed target, a new heading and pitch when not turning, the toggle
// flipped, and the pace set (which draws one number). Held or attracted, nothing happens.
TYPED_TEST(FamilyDFish, WanderDecidesAfterThreeHundredPassesAndSetsThePace) {
    platform::RandReset();
    TypeParam f;
    f.m_wanderCalls = 301;
    const bool flap = f.m_flap;
    const int counter = PeekRand(0) % 150;
    const auto before = platform::RandDrawCount();
    f.Wander();
    EXPECT_EQ(f.m_wanderCalls, counter);
    EXPECT_NE(f.m_flap, flap);
    // counter, target, heading, pitch, [speed when the counter is above 50], pace
    EXPECT_EQ(platform::RandDrawCount() - before, counter > 50 ? 6u : 5u);
    EXPECT_NEAR(f.m_waves[0].phaseStep, 0.78539813f * 1.5f, 1e-6);  // every target is at least 0.1
    for (bool held : {true, false}) {
        TypeParam g;
        g.m_wanderCalls = 400;
        g.m_held = held;
        g.m_attracted = !held;
        const auto start = platform::RandDrawCount();
        g.Wander();
        EXPECT_EQ(g.m_wanderCalls, 400);
        EXPECT_EQ(platform::RandDrawCount(), start);
    }
}

}  // namespace
