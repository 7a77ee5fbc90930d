// The kind-3 fish: its start values and draws, the mouth's rhythm, its bend tables, its pace set, the
// hidden stand-by fish, and the way each mesh part takes the tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "models/fish/Fish03.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

// A kind-3 fish in open water with the game's swim box; no Wander decision for a long while.
struct Swimming : SwimmingFish<CFish03> {
    void Pass(int n = 1) { PassesOf(n, 0); }
};

TEST(Kind3Fish, StartValuesAndTheConstructorsFiveDraws) {
    platform::RandReset();
    const int upperJaw = PeekRand(2) % 15, unread = PeekRand(3) % 15, wander = PeekRand(4) % 200;
    CFish03 f;
    EXPECT_EQ(platform::RandDrawCount(), 5u);
    // The first two draws are made and not kept.
    EXPECT_EQ(f.m_pitchTarget, 0);
    EXPECT_EQ(f.m_heading, 0);
    EXPECT_EQ(f.m_waves[CFish03::kUpperJaw].calls, upperJaw);
    EXPECT_EQ(f.m_waves[CFish03::kLowerJaw].calls, unread);
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_FLOAT_EQ(f.m_speed, 0.07f);
    EXPECT_TRUE(f.m_flap);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_FLOAT_EQ(f.m_sway.limit, 0.008f);
    EXPECT_FLOAT_EQ(f.m_sway.step, 0.002f);
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kAnal].waveNumber, 1.5708f);
    // The hull set comes with the swim box only.
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{0, 0, 0}));
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_FLOAT_EQ(f.m_hull[0], 0.64383f);
    EXPECT_FLOAT_EQ(f.m_outerBox[4], 0.5f);
    EXPECT_FLOAT_EQ(f.m_head[2], 0.153061f);
    EXPECT_FLOAT_EQ(f.m_swimBox.yBottom, -17);
}

TEST(Kind3Fish, SwimBoxClearsASideWallHoldSoTheFishSwimsOn) {
    platform::RandReset();
    Swimming s;
    CFish03& f = s.fish;
    f.m_wallCode = kWallXMin;
    f.m_yaw = 90;  // still turning after the wall
    f.m_heading = 180;
    const float x = f.m_pos[0];
    f.SwimStep();
    EXPECT_EQ(f.m_pos[0], x);  // held while turning at the wall
    f.m_wallCode = kWallXMax;
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_EQ(f.m_wallCode, kWallNone);
    f.m_yaw = 20;
    f.SwimStep();
    EXPECT_NE(f.m_pos[0], x);
}

TEST(Kind3Fish, KindTableCreatesItAndDrawsVariantZeroLeavingTheColourWhite) {
    const FishKindOps* ops = FishKindTable(3);
    ASSERT_NE(ops, nullptr);
    EXPECT_EQ(FishKindTable(65), ops);  // the further kinds of the class share the entry
    platform::RandReset();
    auto f = ops->create();
    ASSERT_NE(dynamic_cast<CFish03*>(f.get()), nullptr);
    ops->setSwimBox(*f, -50, 50, 3, -22, -75, -80);
    const DrawRecorder rec = RecordKindDraw(*ops, *f, 7, 9);
    EXPECT_EQ(rec.vertices.size(), 890u);
    ASSERT_EQ(rec.Colors().size(), 1u);
    EXPECT_EQ(rec.Colors()[0], (std::array<float, 3>{1, 1, 1}));
    EXPECT_EQ(static_cast<CFish03&>(*f).m_variant, 0);
}

// The stand-by fish the game keeps while kind 0 is empty: made, never given a swim box, drawn behind
// the camera. It draws like any other and keeps its all-zero box and hull.
TEST(Kind3Fish, HiddenStandByFishDrawsWithItsZeroBox) {
    platform::RandReset();
    CFish03 hidden;
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    for (int i = 0; i < 400; ++i) hidden.Draw(0);
    EXPECT_EQ(rec.vertices.size(), 400u * 890u);
    EXPECT_EQ(hidden.m_hull, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(hidden.m_swimBox.xMax, 0);
    for (const auto& v : rec.vertices) ASSERT_TRUE(std::isfinite(v.pos[0]) && std::isfinite(v.pos[1]));
    EXPECT_EQ(rec.Colors().back(), (std::array<float, 3>{1, 1, 1}));
}

// ---------------------------------------------------------------------------------------------------
// The mouth and the bend tables
// ---------------------------------------------------------------------------------------------------

TEST(Kind3Waves, JawTablesAreZeroWhileShutAndFallFromTheFrontWhenOpen) {
    platform::RandReset();
    CFish03 f;
    f.m_waves[CFish03::kUpperJaw].calls = 0;
    float lower[5], upper[6];
    f.Wave1(lower, 5);
    f.Wave2(upper, 6);
    for (float v : lower) EXPECT_EQ(v, 0);
    for (float v : upper) EXPECT_EQ(v, 0);
    f.m_flap = false;
    f.Wave1(lower, 5);
    f.Wave2(upper, 6);
    const float expectLower[5] = {0.015f, 0.012f, 0.009f, 0.006f, 0.003f};
    const float expectUpper[6] = {0.018f, 0.015f, 0.012f, 0.009f, 0.006f, 0.003f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(lower[i], expectLower[i], 1e-7);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(upper[i], expectUpper[i], 1e-7);
}

// From a start value s the upper-jaw counter flips the mouth in Draw 17 - s (the 3rd for 14), then on
// every 17th Draw.
TEST(Kind3Waves, MouthFlipsOnTheUpperJawCountersRhythm) {
    ExpectFlapRhythm<Swimming>(CFish03::kUpperJaw, {14, 0, 15, 16}, 17, 60);
}

TEST(Kind3Waves, BodyWaveBendsOnlyTheLastTwoSegments) {
    platform::RandReset();
    CFish03 f;
    float t[16];
    for (int call = 0; call < 20; ++call) {
        f.Wave3(t, 16);
        const float phase = f.m_waves[CFish03::kBodyWave].phase;
        for (int i = 0; i < 14; ++i) ASSERT_EQ(t[i], 0) << "call " << call << " entry " << i;
        EXPECT_NEAR(t[14], 0.01 * std::sin(14 * 0.19635 + phase) * 0.5, 1e-7);
        EXPECT_NEAR(t[15], 0.02 * std::sin(15 * 0.19635 + phase) * 0.5, 1e-7);
    }
}

TEST(Kind3Waves, RisingSinesStartAtZeroAndGrowAlongTheFin) {
    platform::RandReset();
    CFish03 f;
    float dorsal[10], pelvic[8], anal[8];
    for (int call = 0; call < 30; ++call) {
        f.Wave4(dorsal, 10);
        f.Wave6(pelvic, 8);
        f.Wave7(anal, 8);
        ASSERT_EQ(dorsal[0], 0);
        ASSERT_EQ(pelvic[0], 0);
        ASSERT_EQ(anal[0], 0);
        const float p = f.m_waves[CFish03::kDorsal].phase;
        EXPECT_NEAR(dorsal[9], 0.099 * std::sin(9 * 0.392699 + p), 1e-6);
        const float q = f.m_waves[CFish03::kAnal].phase;
        EXPECT_NEAR(anal[7], 0.014 * std::sin(7 * 1.5708 + q), 1e-6);
    }
}

TEST(Kind3Waves, PhasesMoveAtTheirOwnRates) {
    platform::RandReset();
    Swimming s;
    struct Rate {
        int block;
        int every;
    };
    const Rate rates[] = {{CFish03::kBodyWave, 7}, {CFish03::kDorsal, 4}, {CFish03::kPectoral, 4},
                          {CFish03::kPelvic, 7},   {CFish03::kAnal, 3},   {CFish03::kTailFin, 3}};
    const int passes = 84;
    std::array<int, kMaxFishWaves> moved{};
    std::array<float, kMaxFishWaves> last{};
    for (int i = 0; i < passes; ++i) {
        s.Pass();
        for (int b = 0; b < kMaxFishWaves; ++b) {
            if (s.fish.m_waves[b].phase != last[b]) ++moved[b];
            last[b] = s.fish.m_waves[b].phase;
        }
    }
    for (const Rate& r : rates) EXPECT_EQ(moved[r.block], passes / r.every) << "block " << r.block;
}

// Every sine and tail table with its block, threshold and form, the wave numbers, steps and factors
// written out as the fish's description gives them; none carries the size level. From a fresh fish the
// phase moves on the last of every T + 2 fills and stands at two steps after 2 (T + 2) of them; the
// next fill gives entry i = factor(i) x sin(i x wave number + phase).
TEST(Kind3Waves, EachTableItsBlocksWaveThresholdAndFactor) {
    ExpectStatedWaveTables<CFish03>({
        {3, CFish03::kBodyWave, 16, 5, M_PI / 16, M_PI / 6,
         [](int i) { return i < 13 ? 0.0 : (i - 13) * 0.01 * 0.5; }, 0.02},
        {4, CFish03::kDorsal, 10, 2, M_PI / 8, M_PI / 8, [](int i) { return i * 0.011; }, 0.099},
        {5, CFish03::kPectoral, 7, 2, M_PI / 24, M_PI / 8, [](int) { return 0.05; }, 0.05},
        {6, CFish03::kPelvic, 8, 5, M_PI / 20, M_PI / 8, [](int i) { return i * 0.01; }, 0.07},
        {7, CFish03::kAnal, 8, 1, M_PI / 2, M_PI / 6, [](int i) { return i * 0.002; }, 0.014},
        {8, CFish03::kTailFin, 15, 1, M_PI / 4, M_PI / 6, [](int) { return 0.05 * 0.1; }, 0.05},
    });
}

// The whole pace set, at a pace of 0.07 or more (a = 1.5) and below it (a = 1), the values as the
// fish's description writes them: some amplitudes are fixed, the rest and every step scale by a.
TEST(Kind3Waves, PaceSetWritesItsFiveBlocks) {
    for (const float pace : {0.07f, 0.4f, 0.069f}) {
        SCOPED_TRACE(pace);
        platform::RandReset();
        CFish03 f;
        f.SetPace(pace, true);
        EXPECT_TRUE(f.m_flap);
        const float a = pace >= 0.07f ? 1.5f : 1.0f;
        ExpectPacedWaves(f.m_waves, {{CFish03::kBodyWave, 0.19635f, 0.01f, 0.523599f * a},
                                     {CFish03::kDorsal, 0.628318f, 0.5f * a, 0.392699f * a},
                                     {CFish03::kPectoral, 0.1309f, 0.05f, 0.19635f * a},
                                     {CFish03::kPelvic, 0.15708f, 0.01f * a, 0.392699f * a},
                                     {CFish03::kTailFin, 0.785398f, 0.05f, 0.523599f * a}});
        EXPECT_FLOAT_EQ(f.m_waves[CFish03::kAnal].waveNumber, 1.5708f);
        EXPECT_FLOAT_EQ(f.m_waves[CFish03::kAnal].phaseStep, 0.523599f);
    }
}

TEST(Kind3Waves, FirstWanderDecisionWritesThePaceSet) {
    platform::RandReset();
    Swimming s;
    CFish03& f = s.fish;
    f.m_wanderCalls = 301;
    s.Pass();
    ASSERT_LT(f.m_wanderCalls, 150);  // it decided
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kDorsal].waveNumber, 0.628318f);
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kDorsal].phaseStep, 0.392699f * 1.5f);
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kPectoral].phaseStep, 0.19635f * 1.5f);
    EXPECT_NEAR(f.m_waves[CFish03::kPectoral].phaseStep, 0.294524f, 1e-6);
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kPelvic].phaseStep, 0.392699f * 1.5f);
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kBodyWave].phaseStep, 0.523599f * 1.5f);
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kTailFin].phaseStep, 0.523599f * 1.5f);
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kTailFin].amplitude, 0.05f);
    // The anal block and the jaw slopes keep their start values.
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kAnal].phaseStep, 0.523599f);
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kAnal].waveNumber, 1.5708f);
    EXPECT_FLOAT_EQ(f.m_waves[CFish03::kUpperJaw].amplitude, 0.003f);
}

// ---------------------------------------------------------------------------------------------------
// One pass as drawn
// ---------------------------------------------------------------------------------------------------

TEST(Kind3Pass, ColourThenUprightThenPitchAndEightHundredNinetyVertices) {
    platform::RandReset();
    Swimming s;
    s.fish.m_pitchTarget = 10;
    s.Pass();
    using Op = DrawRecorder::Op;
    const auto& ops = s.rec.MatrixOps();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, Op::kPush);
    EXPECT_EQ(ops[1].args, (std::array<float, 4>{-90, 1, 0, 0}));
    EXPECT_EQ(ops[2].kind, Op::kRotate);
    EXPECT_EQ(ops[2].args[0], -1);  // the pitch has moved one degree toward its target
    EXPECT_EQ(ops[3].kind, Op::kPop);
    EXPECT_EQ(s.rec.vertices.size(), 890u);
    std::vector<unsigned> expected = {kFishQuads};
    expected.insert(expected.end(), 18 + 4 + 4 + 6 + 1 + 1 + 1 + 1 + 1 + 1 + 2 + 2, kFishQuadStrip);
    EXPECT_EQ(s.rec.Modes(), expected);
}

TEST(Kind3Pass, RestPoseDrawsTheMeshesOnlyAndChangesNothing) {
    platform::RandReset();
    Swimming s;
    s.Pass(3);
    const auto draws = platform::RandDrawCount();
    const auto pos = s.fish.m_pos;
    const int counter = s.fish.m_waves[CFish03::kUpperJaw].calls;
    const bool flap = s.fish.m_flap;
    s.rec.Clear();
    {
        ScopedDrawSink scope(s.rec);
        s.fish.DrawRestPose();
    }
    EXPECT_EQ(s.rec.vertices.size(), 890u);
    EXPECT_TRUE(s.rec.MatrixOps().empty());
    EXPECT_EQ(platform::RandDrawCount(), draws);
    EXPECT_EQ(s.fish.m_pos, pos);
    EXPECT_EQ(s.fish.m_waves[CFish03::kUpperJaw].calls, counter);
    EXPECT_EQ(s.fish.m_flap, flap);
}

TEST(Kind3Pass, EveryPassDrawsThreeTimesFromTheGeneratorOnceTurned) {
    platform::RandReset();
    Swimming s;
    s.Pass(10);
    const auto before = platform::RandDrawCount();
    s.Pass(20);
    EXPECT_EQ(platform::RandDrawCount() - before, 60u);  // the segments' draw and the sway's two
}

TEST(Kind3Pass, EachPartTakesItsBendAndWaveOffsetsByItsRule) {
    platform::RandReset();
    CFish03 f;
    f.m_flap = false;
    f.m_sway.value = 0.0065f;
    CFish03::Tables t;
    float* const lowerJaw = t[CFish03::kLowerJawT];
    float* const upperJaw = t[CFish03::kUpperJawT];
    float* const segments = t[CFish03::kSegmentsT];
    float* const body = t[CFish03::kBodyT];
    float* const dorsal = t[CFish03::kDorsalT];
    float* const pectoral = t[CFish03::kPectoralT];
    float* const pelvic = t[CFish03::kPelvicT];
    float* const anal = t[CFish03::kAnalT];
    float* const tailFin = t[CFish03::kTailFinT];
    const auto fill = [](float* a, int n, float base) {
        for (int i = 0; i < n; ++i) a[i] = base + 0.001f * static_cast<float>(i + 1);
    };
    fill(lowerJaw, 5, 0.01f);
    fill(upperJaw, 6, 0.02f);
    for (int i = 0; i < 16; ++i) segments[i] = 2.0f * static_cast<float>(i);
    fill(body, 16, 0.03f);
    fill(dorsal, 10, 0.04f);
    fill(pectoral, 7, 0.05f);
    fill(pelvic, 8, 0.06f);
    fill(anal, 8, 0.07f);
    fill(tailFin, 15, 0.08f);
    const DrawRecorder rec = RecordDrawParts(f, t);
    const float* seg = segments;
    using Off = PartRule::Off;
    const float eyeBend = (seg[1] + seg[2]) * 0.5f, sway = f.m_sway.value;
    std::vector<std::pair<int, bool>> bodyStrips;
    for (int k = 0; k < 9; ++k) bodyStrips.insert(bodyStrips.end(), {{k, false}, {k, true}});
    const std::vector<PartRule> rules = {
        {0, bodyStrips, [&](int, int r) { return seg[r]; },
         [&](int, int r, int, bool) {
             return Off{0, body[r], 0};
         }},
        {1,
         {{0, false}, {0, true}, {1, false}, {1, true}},
         [&](int, int) { return seg[0]; },
         [&](int, int r, int, bool) {
             return Off{0, 0, -lowerJaw[r]};
         }},
        {2,
         {{0, false}, {0, true}, {1, false}, {1, true}},
         [&](int, int) { return seg[0]; },
         [&](int, int r, int, bool) {
             return Off{0, 0, upperJaw[r]};
         }},
        {3,
         {{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}},
         [&](int, int r) { return seg[r]; },
         [&](int k, int r, int, bool) {
             return Off{0, k >= 2 ? dorsal[r] : 0, 0};
         }},
        {4,
         {{0, false}, {0, true}},
         [&](int, int) { return seg[4]; },
         [&](int, int r, int s, bool) {
             return s == 1 ? Off{pectoral[r], pectoral[r], 0} : Off{0, 0, 0};
         }},
        {5,
         {{0, false}, {0, true}},
         [&](int, int) { return seg[4]; },  // the mirror keeps the left fin's bend
         [&](int, int r, int, bool m) {
             return m ? Off{0, -pelvic[r], -pelvic[r]} : Off{0, pelvic[r], pelvic[r]};
         }},
        {6,
         {{0, false}},
         [&](int, int r) { return seg[7 + r]; },
         [&](int, int r, int s, bool) {
             return Off{0, s == 1 ? anal[r] : 0, 0};
         }},
        {7,
         {{0, false}},
         [&](int, int) { return seg[15]; },
         [&](int, int r, int s, bool) {
             return Off{0, body[15] + (s == 1 ? tailFin[r] : 0), 0};
         }},
        {8,
         {{0, false}, {1, false}, {0, true}, {1, true}},
         [&](int, int) { return eyeBend; },
         [&](int, int, int, bool) {
             return Off{sway, 0, sway};
         }},
    };
    // Here the offsets are added before the size level.
    ExpectPartsFollowRules(CFish03::MeshTables(), rules, rec, 4.0, true);
}

}  // namespace
