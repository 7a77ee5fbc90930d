// The classes of the creature kinds above 24: what their constructors draw and set, the swim box with
// the slender hull, CFish27's pitch change, and their entries in the per-kind table.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "models/fish/DrawlessFishClasses.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

// The fixture holds nothing; it only gives the typed suite a name. Each test body below runs once
// per class in the list, with that class as TypeParam, so an expectation written here has to hold
// for all eight.
template <class T>
class DrawlessFishClass : public ::testing::Test {};

using DrawlessClasses =
    ::testing::Types<CFish25, CFish27, CFish28, CFish29, CFish31, CFish32, CFish33, CFish39>;
TYPED_TEST_SUITE(DrawlessFishClass, DrawlessClasses);

TYPED_TEST(DrawlessFishClass, StartValuesAndFourDrawsInOrder) {
    // The reset fixes where the random sequence starts, and the peeks have to come before the
    // constructor because they look ahead at the numbers it is about to take. The count of 4 below
    // covers the constructor alone, as peeking does not count as drawing.
    platform::RandReset();
    // The index is the place in the draw order: pitch (0 to 44), the counter of block 1, the
    // counter of block 2 (0 to 14 each), then the wander counter (0 to 199). A constructor that
    // swaps two draws still draws four numbers, but puts them in the wrong fields.
    const int pitch = PeekRand(0) % 45, c1 = PeekRand(1) % 15, c2 = PeekRand(2) % 15,
              wander = PeekRand(3) % 200;
    TypeParam f;
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    EXPECT_TRUE(f.m_visible);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_TRUE(f.m_flap);
    EXPECT_FLOAT_EQ(f.m_speed, 0.07f);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(pitch));
    EXPECT_GE(f.m_pitchTarget, 0);
    EXPECT_LE(f.m_pitchTarget, 44);
    EXPECT_EQ(f.m_heading, 0);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_EQ(f.ClassData().segments, 15);

    // Block 0 is the body wave; blocks 1 and 2 have random counters and a small amplitude.
    const FishWave& b0 = f.m_waves[0];
    EXPECT_EQ(b0.phase, 0);
    EXPECT_EQ(b0.calls, 0);
    EXPECT_FLOAT_EQ(b0.waveNumber, 0.261799f);
    EXPECT_FLOAT_EQ(b0.amplitude, 0.1f);
    EXPECT_FLOAT_EQ(b0.phaseStep, 0.785398f);
    EXPECT_EQ(f.m_waves[1].calls, c1);
    EXPECT_EQ(f.m_waves[2].calls, c2);
    for (int b : {1, 2}) {
        EXPECT_FLOAT_EQ(f.m_waves[b].amplitude, 0.003f) << b;
        EXPECT_EQ(f.m_waves[b].phase, 0) << b;
        EXPECT_EQ(f.m_waves[b].waveNumber, 0) << b;
        EXPECT_EQ(f.m_waves[b].phaseStep, 0) << b;
    }
    EXPECT_EQ(f.m_pos, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(f.m_sway.limit, 0);  // no sway block
}

TYPED_TEST(DrawlessFishClass, SwimBoxEndsInTheSlenderHull) {
    TypeParam f;
    // Set beforehand so that the last check shows the call clearing the flag, not a value the fish
    // started with.
    f.m_held = true;
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_FLOAT_EQ(f.m_swimBox.xMin, -50);
    EXPECT_FLOAT_EQ(f.m_swimBox.xMax, 50);
    // The x and z limits come back as given, but the two heights do not: 3 becomes 13 and -22
    // becomes -17, 10 and 5 higher.
    EXPECT_FLOAT_EQ(f.m_swimBox.yTop, 13);
    EXPECT_FLOAT_EQ(f.m_swimBox.yBottom, -17);
    EXPECT_FLOAT_EQ(f.m_swimBox.zNear, -75);
    EXPECT_FLOAT_EQ(f.m_swimBox.zFar, -80);

    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1, 0.36675f, 0.331898f}));
    // These are plus and minus half the hull's extents, with the last two in swapped order:
    // 0.331898 / 2 = 0.165949 comes before 0.36675 / 2 = 0.183375.
    EXPECT_EQ(f.m_box, (std::array<float, 6>{0.5f, -0.5f, 0.165949f, -0.165949f, 0.183375f, -0.183375f}));
    EXPECT_EQ(f.m_outerBox, (std::array<float, 6>{-0.183375f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.m_head, (std::array<float, 3>{0.5f, -0.0002503f, -0.0913785f}));
    EXPECT_EQ(f.m_tail, (std::array<float, 3>{-0.5f, 0, -0.0032454f}));
    // The two side points differ only in the sign of y, and that y is the box's own half extent,
    // 0.165949.
    EXPECT_EQ(f.m_sidePoints[0], (std::array<float, 3>{-0.229587f, 0.165949f, -0.0275428f}));
    EXPECT_EQ(f.m_sidePoints[1], (std::array<float, 3>{-0.229587f, -0.165949f, -0.0275428f}));
    EXPECT_FALSE(f.m_held);
}

TYPED_TEST(DrawlessFishClass, TheTableListsItsKindsAsDrawingNothing) {
    const FishKindOps ops = MakeFishOps<TypeParam>();
    // A null pointer is how an entry says there is nothing to draw, so a caller has to test it
    // before calling through it.
    EXPECT_EQ(ops.draw, nullptr);
    EXPECT_EQ(ops.drawRestPose, nullptr);
    EXPECT_EQ(ops.skinLayout, nullptr);
}

// The kinds each class's array holds; every one of them reaches the class's operations.
TEST(DrawlessFishKinds, EveryKindOfTheEightClassesHasItsClassEntry) {
    struct Row {
        const char* name;
        const FishKindOps* ops;
        std::vector<int> kinds;
    };
    // One class can serve several kinds: 51 is a CFish27 as well as 27, and 47 and 58 are both
    // CFish32.
    const Row rows[] = {
        {"CFish25", &kFishOps<CFish25>, {25}},
        {"CFish27", &kFishOps<CFish27>, {27, 51}},
        {"CFish28", &kFishOps<CFish28>, {28}},
        {"CFish29", &kFishOps<CFish29>, {29}},
        {"CFish31", &kFishOps<CFish31>, {31, 45}},
        {"CFish32", &kFishOps<CFish32>, {32, 47, 58}},
        {"CFish33", &kFishOps<CFish33>, {33, 48, 69, 70}},
        {"CFish39", &kFishOps<CFish39>, {39, 46}},
    };
    for (const Row& r : rows)
        for (int kind : r.kinds) {
            EXPECT_STREQ(FishKindClassName(kind), r.name) << kind;
            // Addresses are compared, not contents, so a kind has to point at the class's one
            // shared entry; an equal copy would fail.
            EXPECT_EQ(FishKindTable(kind), r.ops) << kind;
            EXPECT_TRUE(FishKindIsStateOnly(kind)) << kind;
        }
    // Eight classes, eight distinct entries.
    for (const Row& a : rows)
        for (const Row& b : rows)
            if (&a != &b) {
                EXPECT_NE(a.ops, b.ops) << a.name << " " << b.name;
            }
}

TEST(DrawlessFishKinds, AFishMadeAndGivenItsBoxThroughTheTableStaysPut) {
    // Kind 51 reaches CFish27 by a number other than the one in the class's name.
    const FishKindOps& ops = *FishKindTable(51);
    platform::RandReset();
    std::unique_ptr<CFishBase> f = ops.create();
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    // The z of 50 lies outside the box's -75 to -80, so a swim box call that clamped or reset the
    // position would show.
    f->m_pos = {12, -3, 50};
    ops.setSwimBox(*f, -50, 50, 3, -22, -75, -80);
    EXPECT_FLOAT_EQ(f->m_head[0], 0.5f);
    EXPECT_EQ(f->m_pos, (std::array<float, 3>{12, -3, 50}));
    // Steering still reaches it.
    ops.setAttracted(*f, true);
    // One step of 0.01 from the starting 0.07 toward the target 0.1 gives 0.08.
    ops.speedStep(*f, 0.01f, 0.1f);
    EXPECT_TRUE(f->m_attracted);
    EXPECT_FLOAT_EQ(f->m_speed, 0.08f);
}

// CFish27's pitch change, through the table as steering calls it, over its modes.
TEST(DrawlessFishKinds, Fish27ChangePitchModes) {
    struct Case {
        const char* what;
        float target, angle;
        bool up;
        int mode;
        float expected;
    };
    // Traced for mode 7: up, 45 + 50 = 95 is past 90 and the target stays 45, while 40 + 10 = 50
    // is added and then cut to 45; down, -40 - 10 = -50 is cut to -45. Mode 5 moves by 1 and stays
    // at 45 when already there.
    const Case cases[] = {
        {"mode 7 returns when target + angle passes 90", 45, 50, true, 7, 45},
        {"mode 7 returns when target - angle passes -90", -45, 50, false, 7, -45},
        {"mode 7 adds, then the clamp", 40, 10, true, 7, 45},
        {"mode 7 subtracts", 40, 10, false, 7, 30},
        {"mode 7 subtracts, then the clamp", -40, 10, false, 7, -45},
        {"mode 3 negates", 30, 0, false, 3, -30},
        {"mode 5 up", 10, 0, true, 5, 11},
        {"mode 5 down", 10, 0, false, 5, 9},
        {"mode 5 up at the limit", 45, 0, true, 5, 45},
        {"other mode changes nothing", 12, 5, true, 6, 12},
    };
    const FishKindOps& ops = *FishKindTable(27);
    for (const Case& c : cases) {
        CFish27 f;
        f.m_pitchTarget = c.target;
        ops.changePitch(f, c.angle, c.up, c.mode);
        EXPECT_FLOAT_EQ(f.m_pitchTarget, c.expected) << c.what;
    }
    // Mode 0: r = rand() % 15; a target above 0 falls by r, any other rises by 0.2 r.
    for (float target : {20.0f, 0.0f, -20.0f}) {
        CFish27 f;
        f.m_pitchTarget = target;
        // Peeked after the fish is made, since its constructor takes draws of its own, and before
        // the call that uses this number.
        const int r = PeekRand(0) % 15;
        const std::uint64_t before = platform::RandDrawCount();
        ops.changePitch(f, 0, false, 0);
        EXPECT_EQ(platform::RandDrawCount(), before + 1);
        // A target of exactly 0 takes the rising branch. With r = 10, the targets 20, 0 and -20
        // become 10, 2 and -18.
        const float expected =
            target > 0 ? target - static_cast<float>(r) : target + 0.2f * static_cast<float>(r);
        EXPECT_FLOAT_EQ(f.m_pitchTarget, expected) << target;
    }
}

}  // namespace
