// The classes of kinds 86/99 and 87, which the game never fills: what their constructors draw and set,
// the swim box with the trim hull and its side points, CFish87's pitch that no change moves, and their
// entries in the per-kind table.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "models/fish/FishKinds.h"
#include "models/fish/UnfilledKindFish.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

struct Block {
    int index;
    FishWave wave;  // the counters of blocks 1 and 2 are checked against the draws
};

struct UnfilledCase {
    const char* name;
    std::function<std::unique_ptr<CFishBase>()> create;
    int segments;
    int sizeLevel;
    bool drawsPitch;  // the first draw is the pitch target; else it is 90 and three numbers are drawn
    std::vector<Block> blocks;
};

constexpr float kPi16 = 0.19634953f, kPi4 = 0.78539813f, kPi20 = 0.15707962f, kPi6 = 0.52359873f,
                kPi10 = 0.31415924f;

template <class T>
std::unique_ptr<CFishBase> Make() {
    return std::make_unique<T>();
}

const std::vector<UnfilledCase>& Cases() {
    static const std::vector<UnfilledCase> cases = {
        {"CFish87",
         Make<CFish87>,
         22,
         15,
         false,
         {{0, {0, 0, kPi16, 0.01f, kPi4}},
          {1, {0, 0, 0, 0.003f, 0}},
          {2, {0, 0, 0, 0.003f, 0}},
          {3, {0, 0, kPi20, 0.01f, kPi6}},
          {5, {0, 0, kPi16, 0.01f, kPi6}},
          {7, {0, 0, kPi16, 0.03f, kPi6}},
          {9, {0, 0, kPi16, 0.01f, kPi6}},
          {10, {0, 0, kPi10, 0.02f, kPi4}}}},
        {"CFish86",
         Make<CFish86>,
         32,
         4,
         true,
         {{0, {0, 0, kPi16, 0.01f, kPi4}},
          {1, {0, 0, 0, 0.003f, 0}},
          {2, {0, 0, 0, 0.003f, 0}},
          {3, {0, 0, kPi4, 0.01f, kPi6}},
          {5, {0, 0, kPi16, 0.01f, kPi6}},
          {7, {0, 0, kPi16, 0.03f, kPi6}},
          {8, {0, 0, kPi10, 0.03f, kPi6}},
          {9, {0, 0, kPi16, 0.01f, kPi6}},
          {10, {0, 0, kPi10, 0.02f, kPi4}}}},
    };
    return cases;
}

// Started at several places of the sequence, so a swapped pair of draws shows.
TEST(UnfilledKindFish, StartValuesAndDrawsInOrder) {
    for (const UnfilledCase& c : Cases())
        for (int skip = 0; skip < 3; ++skip) {
            SCOPED_TRACE(testing::Message() << c.name << " after " << skip << " draws");
            platform::RandReset();
            for (int i = 0; i < skip; ++i) platform::Rand();
            const int first = c.drawsPitch ? 1 : 0;
            const int pitch = PeekRand(0) % 45, c1 = PeekRand(first) % 15, c2 = PeekRand(first + 1) % 15,
                      wander = PeekRand(first + 2) % 200;
            const auto f = c.create();
            EXPECT_EQ(platform::RandDrawCount(), static_cast<std::uint64_t>(skip + first + 3));
            EXPECT_EQ(f->m_pitchTarget, c.drawsPitch ? static_cast<float>(pitch) : 90.0f);
            EXPECT_EQ(f->m_sizeLevel, c.sizeLevel);
            EXPECT_EQ(f->ClassData().segments, c.segments);
            EXPECT_EQ(f->m_wanderCalls, wander);
            EXPECT_TRUE(f->m_visible);
            EXPECT_TRUE(f->m_flap);
            EXPECT_FLOAT_EQ(f->m_speed, 0.07f);
            EXPECT_EQ(f->m_mode, 8);
            EXPECT_EQ(f->m_heading, 0);
            EXPECT_EQ(f->m_pitch, 0);
            EXPECT_EQ(f->m_variant, 0);
            EXPECT_EQ(f->m_pos, (std::array<float, 3>{0, 0, 0}));
            EXPECT_EQ(f->m_sway.limit, 0.008f);
            EXPECT_EQ(f->m_sway.value, 0);
            EXPECT_EQ(f->m_sway.step, 0.002f);
            EXPECT_EQ(f->m_waves[1].calls, c1);
            EXPECT_EQ(f->m_waves[2].calls, c2);
            for (int b = 0; b < kMaxFishWaves; ++b) {
                SCOPED_TRACE(testing::Message() << "block " << b);
                FishWave want{};
                for (const Block& e : c.blocks)
                    if (e.index == b) want = e.wave;
                const FishWave& got = f->m_waves[b];
                EXPECT_EQ(got.phase, want.phase);
                if (b != 1 && b != 2) {
                    EXPECT_EQ(got.calls, 0);
                }
                EXPECT_EQ(got.waveNumber, want.waveNumber);
                EXPECT_EQ(got.amplitude, want.amplitude);
                EXPECT_EQ(got.phaseStep, want.phaseStep);
            }
        }
}

// The game's box gives both classes the same box and hull values: the top 10 up, the bottom 5 up, and
// the trim hull with its two side points.
TEST(UnfilledKindFish, SwimBoxEndsInTheTrimHullWithSidePoints) {
    for (int kind : {86, 87, 99}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        const FishKindOps& ops = *FishKindTable(kind);
        const auto f = ops.create();
        f->m_held = true;
        ops.setSwimBox(*f, -50, 50, 3, -22, -75, -80);
        EXPECT_EQ(f->m_swimBox.xMin, -50);
        EXPECT_EQ(f->m_swimBox.xMax, 50);
        EXPECT_EQ(f->m_swimBox.yTop, 13);
        EXPECT_EQ(f->m_swimBox.yBottom, -17);
        EXPECT_EQ(f->m_swimBox.zNear, -75);
        EXPECT_EQ(f->m_swimBox.zFar, -80);
        EXPECT_EQ(f->m_hull, (std::array<float, 3>{1, 0.34605f, 0.2778f}));
        EXPECT_EQ(f->m_box, (std::array<float, 6>{0.5f, -0.5f, 0.1389f, -0.1389f, 0.173025f, -0.173025f}));
        EXPECT_EQ(f->m_outerBox, (std::array<float, 6>{-0.173025f, 0, 0, 0, 0, 0}));
        EXPECT_EQ(f->m_head, (std::array<float, 3>{0.5f, -0.00025f, -0.0117898f}));
        EXPECT_EQ(f->m_tail, (std::array<float, 3>{-0.5f, 0, -0.0176491f}));
        EXPECT_EQ(f->m_sidePoints[0], (std::array<float, 3>{-0.0763215f, 0.1389f, -0.0055011f}));
        EXPECT_EQ(f->m_sidePoints[1], (std::array<float, 3>{-0.0763215f, -0.1389f, -0.0055011f}));
        EXPECT_FALSE(f->m_held);
    }
}

// Through the table as food steering calls it: CFish87's pitch change leaves the fish as it was (its
// target stays 90, beyond the range the common change keeps) and draws nothing; CFish86's (kinds 86
// and 99) is the common one.
TEST(UnfilledKindFish, OnlyKind87IgnoresPitchChanges) {
    struct Case {
        float angle;
        bool up;
        int mode;
        float common;  // what the common change makes of a target of 20
    };
    const Case cases[] = {{10, true, kPitchSteer, 30},
                          {10, false, kPitchSteer, 10},
                          {0, false, kPitchNegate, -20},
                          {0, true, kPitchStep, 21},
                          {0, false, kPitchStep, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " up " << c.up);
        platform::RandReset();
        CFish87 still;
        const auto before = still.m_waves;
        const std::uint64_t draws = platform::RandDrawCount();
        FishKindTable(87)->changePitch(still, c.angle, c.up, c.mode);
        EXPECT_EQ(still.m_pitchTarget, 90);
        EXPECT_EQ(still.m_pitch, 0);
        EXPECT_EQ(platform::RandDrawCount(), draws);
        EXPECT_EQ(still.m_waves[1].calls, before[1].calls);
        for (int kind : {86, 99}) {
            CFish86 f;
            f.m_pitchTarget = 20;
            FishKindTable(kind)->changePitch(f, c.angle, c.up, c.mode);
            EXPECT_FLOAT_EQ(f.m_pitchTarget, c.common) << kind;
        }
    }
    // The random nudge draws nothing either.
    CFish87 still;
    const std::uint64_t draws = platform::RandDrawCount();
    still.ChangePitch(0, false, kPitchNudge);
    EXPECT_EQ(platform::RandDrawCount(), draws);
    EXPECT_EQ(still.m_pitchTarget, 90);
}

TEST(UnfilledKindFish, TheirKindsHaveEntriesThatDrawNothing) {
    struct Row {
        const char* name;
        const FishKindOps* ops;
        std::vector<int> kinds;
    };
    const Row rows[] = {{"CFish86", &kFishOps<CFish86>, {86, 99}}, {"CFish87", &kFishOps<CFish87>, {87}}};
    for (const Row& r : rows)
        for (int kind : r.kinds) {
            SCOPED_TRACE(testing::Message() << "kind " << kind);
            EXPECT_STREQ(FishKindClassName(kind), r.name);
            EXPECT_EQ(FishKindTable(kind), r.ops);
            EXPECT_TRUE(FishKindIsStateOnly(kind));
            EXPECT_EQ(r.ops->draw, nullptr);
            EXPECT_EQ(r.ops->drawRestPose, nullptr);
        }
    EXPECT_NE(FishKindTable(86), FishKindTable(87));
    // Made and given its box through the table, a fish stays where it was put; steering still reaches it.
    const FishKindOps& ops = *FishKindTable(87);
    const auto f = ops.create();
    f->m_pos = {12, -3, 50};
    ops.setSwimBox(*f, -50, 50, 3, -22, -75, -80);
    ops.setAttracted(*f, true);
    ops.speedStep(*f, 0.01f, 0.1f);
    EXPECT_EQ(f->m_pos, (std::array<float, 3>{12, -3, 50}));
    EXPECT_TRUE(f->m_attracted);
    EXPECT_FLOAT_EQ(f->m_speed, 0.08f);
}

}  // namespace
