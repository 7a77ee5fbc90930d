// The kind-8 fish: its level-scaled fills, the fin wave filled twice a pass on one counter, the
// counting flap's random limit, its parts as the model states them and what a Draw sends. Its start
// values and constructor draws are checked with the other classes' in StateOnlyFishTest.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish08.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish08;
using Pos = std::array<double, 3>;

struct Swimming : SwimmingFish<CFish08> {
    void Pass(int n = 1) { PassesOf(n); }
};

// Both jaw ramps fall from the snout over seven entries, scaled by the size level, with the last entry
// left alone; only the lower jaw's fill counts, and draws its limit.
TEST(Kind8Fills, JawRampsFallWithTheLevelAndLeaveTheirLastEntry) {
    struct Case {
        int level;
        bool flap;
    };
    for (const Case& c : {Case{4, false}, Case{1, false}, Case{6, false}, Case{4, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " flap " << c.flap);
        platform::RandReset();
        CFish08 f;
        f.m_sizeLevel = c.level;
        f.m_flap = c.flap;
        f.m_waves[F::kLowerJawFlap].calls = 0;
        for (int wave : {1, 2}) {
            std::array<float, 7> t;
            t.fill(7);
            const std::uint64_t draws = platform::RandDrawCount();
            static_cast<CFishClass<F>&>(f).Wave(wave, t.data(), 7);
            EXPECT_EQ(platform::RandDrawCount() - draws, wave == 1 ? 1u : 0u);
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(t[static_cast<std::size_t>(i)], c.flap ? 0.0 : c.level * 0.003 * (7 - i), 1e-7)
                    << "Wave" << wave << " entry " << i;
            EXPECT_EQ(t[6], 7);
        }
        EXPECT_EQ(f.m_waves[F::kLowerJawFlap].calls, 1);
    }
    // At the start level the lower jaw's ramp reads 0.084 down to 0.024.
    platform::RandReset();
    CFish08 f;
    f.m_flap = false;
    std::array<float, 7> t{};
    f.Wave1(t.data(), 7);
    const std::array<float, 7> want{0.084f, 0.072f, 0.06f, 0.048f, 0.036f, 0.024f, 0};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(t[i], want[i], 1e-7) << i;
}

// The lower jaw's fill flips the toggle when its old counter exceeds 15 + rand() % 10, one number drawn
// on every call: 17 to 26 calls apart.
TEST(Kind8Fills, CountingFlapFlipsPastALimitDrawnOnEveryCall) {
    for (int start : {0, 7, 14}) {
        SCOPED_TRACE(testing::Message() << "counter " << start);
        platform::RandReset();
        CFish08 f;
        f.m_waves[F::kLowerJawFlap].calls = start;
        std::vector<int> want;
        int counter = start;
        for (int call = 1; call <= 90; ++call) {
            const int limit = PeekRand(call - 1) % 10 + 15;
            if (counter++ > limit) {
                counter = 0;
                want.push_back(call);
            }
        }
        std::vector<int> flips;
        std::array<float, 7> t{};
        for (int call = 1; call <= 90; ++call) {
            const bool before = f.m_flap;
            f.Wave1(t.data(), 7);
            if (f.m_flap != before) flips.push_back(call);
        }
        EXPECT_EQ(flips, want);
        ASSERT_GE(flips.size(), 3u);
        for (std::size_t i = 1; i < flips.size(); ++i) {
            EXPECT_GE(flips[i] - flips[i - 1], 17);
            EXPECT_LE(flips[i] - flips[i - 1], 26);
        }
    }
}

// The single-table fills: their thresholds and forms, each times the size level.
TEST(Kind8Fills, WaveFormsTakeTheirThresholdsAndTheLevel) {
    enum Form { kTail, kSine, kGrowing };
    struct Case {
        int wave, block, rows, threshold;
        Form form;
        double slope;
        bool firstZero;
    };
    const Case cases[] = {{3, F::kBodyWave, 14, 3, kTail, 0, false},
                          {5, F::kPectoralWave, 9, 5, kGrowing, 0.007, false},
                          {6, F::kPelvicWave, 10, 5, kGrowing, 0.005, true},
                          {7, F::kAnalWave, 10, 5, kSine, 0, false},
                          {8, F::kTailWave, 19, 5, kSine, 0, false}};
    for (const Case& c : cases)
        for (int level : {1, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "Wave" << c.wave << " level " << level);
            platform::RandReset();
            CFish08 f;
            f.m_sizeLevel = level;
            FishWave& b = f.m_waves[static_cast<std::size_t>(c.block)];
            const float amplitude = b.amplitude;
            float t[20] = {};
            ExpectPhaseMovesAfterThreshold(f, c.wave, b, t, c.rows, c.threshold);
            EXPECT_EQ(b.amplitude, amplitude);  // no form writes it
            for (int i = 0; i < c.rows; ++i) {
                const double s = Sin(b, i);
                double want = c.form == kTail      ? (i < 7 ? 0.0 : (i - 7) * 0.01 * s * 0.5)
                              : c.form == kGrowing ? c.slope * i * s
                                                   : amplitude * s;
                if (c.firstZero && i == 0) want = 0;
                EXPECT_NEAR(t[i], want * level, 1e-6) << i;
            }
        }
}

// The fin wave is filled twice a pass, into the dorsal's long table and the fatty fin's short one, on
// one counter: it advances on every 7th call, every three or four passes, and when the advance falls on
// the second call the two tables of that pass lie one phase step apart.
TEST(Kind8Fills, FinWaveRunsTwiceAPassOnOneCounter) {
    struct Case {
        int counter;         // the block's counter before the pass
        bool firstAdvances;  // the long table's call moves the phase
        bool secondAdvances;
    };
    const Case cases[] = {{0, false, false}, {4, false, false}, {5, false, true}, {6, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << c.counter);
        platform::RandReset();
        CFish08 f;
        f.m_sizeLevel = 4;
        FishWave& b = f.m_waves[F::kFinWave];
        b.calls = c.counter;
        b.phase = 1.0f;
        CFish08::Tables t;
        f.FillTables(t);
        const float step = 0.39269906f;
        const float longPhase = c.firstAdvances ? 1.0f + step : 1.0f;
        const float shortPhase = longPhase + (c.secondAdvances ? step : 0.0f);
        EXPECT_FLOAT_EQ(b.phase, shortPhase);
        EXPECT_EQ(b.calls, c.firstAdvances ? 1 : c.secondAdvances ? 0 : c.counter + 2);
        for (int i = 0; i < 15; ++i)
            EXPECT_NEAR(t[F::kDorsalT][i], 0.01 * 4 * std::sin(i * 0.52359873f + longPhase), 1e-6) << i;
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(t[F::kAdiposeT][i], 0.01 * 4 * std::sin(i * 0.52359873f + shortPhase), 1e-6) << i;
        EXPECT_EQ(t[F::kDorsalT][15], 0);
        EXPECT_EQ(t[F::kAdiposeT][9], 0);
    }
    // Over many passes the phase moves every 7th call: passes 3 or 4 apart.
    platform::RandReset();
    CFish08 f;
    std::vector<int> moves;
    for (int pass = 1; pass <= 30; ++pass) {
        const float before = f.m_waves[F::kFinWave].phase;
        CFish08::Tables t;
        f.FillTables(t);
        if (f.m_waves[F::kFinWave].phase != before) moves.push_back(pass);
    }
    EXPECT_EQ(moves, (std::vector<int>{4, 7, 11, 14, 18, 21, 25, 28}));
}

// Wander's pace: one number drawn and discarded, and the fin wave and the pectoral wave take their
// new numbers.
TEST(Kind8Pass, PaceChangesTheFinAndPectoralWaves) {
    platform::RandReset();
    CFish08 f;
    EXPECT_FLOAT_EQ(f.m_waves[F::kFinWave].waveNumber, 0.52359873f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kPectoralWave].waveNumber, 0.031415924f);
    const std::uint64_t before = platform::RandDrawCount();
    f.SetPace(0.2f, false);
    EXPECT_EQ(platform::RandDrawCount() - before, 1u);
    EXPECT_FLOAT_EQ(f.m_waves[F::kFinWave].waveNumber, 0.6283185f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kFinWave].amplitude, 0.022499999f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kPectoralWave].waveNumber, 0.13089968f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kBodyWave].phaseStep, 1.1780972f);
    // A pass does not sway.
    Swimming s;
    s.fish.m_sway = {0.008f, 0, 0.002f};
    s.Pass(5);
    EXPECT_EQ(s.fish.m_sway.value, 0);
}

// The ten parts, each as the model states it, at three size levels.
TEST(Kind8Parts, EachPartBendsAndMovesAsStated) {
    for (int level : {1, 4, 6}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        platform::RandReset();
        CFish08 f;
        f.m_sizeLevel = level;
        const CFish08::Tables t = DistinctTables(F::kSegmentsT);
        const auto S = [&](int i) { return static_cast<double>(t[F::kSegmentsT][i]); };
        const auto avgS = [&](int a, int b) { return (S(a) + S(b)) * 0.5; };
        const auto body = [&](int i) { return static_cast<double>(t[F::kBodyT][i]); };
        const auto avgB = [&](int a, int b) { return (double(t[F::kBodyT][a]) + t[F::kBodyT][b]) * 0.5; };
        const auto row = [&](int table, int j) { return static_cast<double>(t[table][j]); };
        // Column groups of the fins hung on the body: the bend's entries, the body wave's alike.
        const auto part4 = [&](int j, auto g) {
            return j <= 2    ? g(3, 3)
                   : j == 3  ? g(3, 4)
                   : j <= 5  ? g(4, 4)
                   : j <= 7  ? g(4, 5)
                   : j <= 11 ? g(5, 6)
                             : g(6, 6);
        };
        const auto part5 = [&](int j, auto g) {
            return j == 0   ? g(7, 7)
                   : j == 1 ? g(7, 8)
                   : j == 2 ? g(8, 8)
                   : j == 3 ? g(8, 9)
                   : j == 4 ? g(9, 9)
                   : j == 5 ? g(9, 10)
                   : j <= 7 ? g(10, 10)
                            : g(11, 11);
        };
        const auto part8 = [&](int j) {
            return j == 0   ? avgB(6, 7)
                   : j <= 2 ? body(7)
                   : j == 3 ? avgB(7, 8)
                   : j <= 6 ? body(8)
                   : j == 7 ? avgB(8, 9)
                            : body(9);
        };
        const auto part9 = [&](int j, auto g) { return j == 0 || j == 18 ? g(12, 12) : g(12, 13); };
        const auto bendOf = [&](int a, int b) { return a == b ? S(a) : avgS(a, b); };
        const auto bodyOf = [&](int a, int b) { return a == b ? body(a) : avgB(a, b); };
        const StatedPart parts[] = {
            {1, F::kBodyM, EachStripThenMirror(4), [&](int j) { return S(j); },
             [&](int j, int, bool) {
                 return Pos{0, body(j), 0};
             }},
            {2, F::kUpperJawM, StripsThenMirrors(3), [&](int) { return S(0); },
             [&](int j, int, bool) {
                 return Pos{0, 0, row(F::kUpperJawT, j)};
             }},
            {3, F::kLowerJawM, EachStripThenMirror(1), [&](int) { return S(0); },
             [&](int j, int, bool) {
                 return Pos{0, 0, -row(F::kLowerJawT, j)};
             }},
            {4, F::kDorsalM, StripsOnly(1), [&](int j) { return part4(j, bendOf); },
             [&](int j, int side, bool) {
                 return Pos{0, part4(j, bodyOf) + (side == 0 ? row(F::kDorsalT, j) : 0), 0};
             }},
            {5, F::kAdiposeM, StripsOnly(1), [&](int j) { return part5(j, bendOf); },
             [&](int j, int side, bool) {
                 return Pos{0, part5(j, bodyOf) + (side == 0 ? row(F::kAdiposeT, j) : 0), 0};
             }},
            {6, F::kPectoralM, EachStripThenMirror(1), [&](int) { return avgS(2, 3); },
             [&](int j, int, bool mirrored) {
                 return Pos{0, (mirrored ? 1 : -1) * row(F::kPectoralT, j), 0};
             }},
            {7, F::kPelvicM, EachStripThenMirror(1), [&](int) { return S(3); },
             [&](int j, int side, bool mirrored) {
                 return Pos{0, side == 0 ? (mirrored ? -1 : 1) * row(F::kPelvicT, j) : 0, 0};
             }},
            {8, F::kAnalM, StripsOnly(1), [&](int) { return S(10); },
             [&](int j, int side, bool) {
                 return Pos{0, part8(j) + (side == 0 ? row(F::kAnalT, j) : 0), 0};
             }},
            {9, F::kTailM, StripsOnly(1), [&](int j) { return part9(j, bendOf); },
             [&](int j, int side, bool) {
                 return Pos{0, part9(j, bodyOf) + (side == 0 ? row(F::kTailT, j) : 0), 0};
             }},
            {10, F::kEyeM, StripsThenMirrors(2), [&](int) { return S(0); },
             [&](int, int, bool) {
                 return Pos{0, 0, 0};
             }},
        };
        for (const StatedPart& p : parts) ExpectPartAsStated(f, t, p);
        // And the engine reads the same list back.
        ExpectDrawPartsFollowOwnList(f, t, level, 0);
    }
}

// Rows by columns of every part, as the model has them, and every texture coordinate inside the
// repeated skin.
TEST(Kind8Meshes, PartSizesAndTexturesLieInTheSkin) {
    const auto& m = F::MeshTables();
    ASSERT_EQ(m.size(), 10u);
    // The model's rows by columns: rows - 1 strips, a ring a column.
    const StripSize sizes[] = {{F::kBodyM, 4, 14},   {F::kUpperJawM, 3, 7}, {F::kLowerJawM, 1, 7},
                               {F::kDorsalM, 1, 15}, {F::kAdiposeM, 1, 9},  {F::kPectoralM, 1, 9},
                               {F::kPelvicM, 1, 10}, {F::kAnalM, 1, 10},    {F::kTailM, 1, 19},
                               {F::kEyeM, 2, 7}};
    ASSERT_NO_FATAL_FAILURE(ExpectStripSizes(m, sizes));
    for (const StripSize& s : sizes) ExpectStripsShareRows(m[static_cast<std::size_t>(s.mesh)]);
    ExpectTexturesInSkin(m);
}

// The per-kind table draws kind 8 (and its never-filled kind 40): 574 vertices a Draw, whatever the
// variant, and the fish swims on.
TEST(Kind8Pass, KindTableDrawsTheWholeFishAndSwimsIt) {
    const FishKindOps* ops = FishKindTable(8);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_EQ(FishKindTable(40), ops);
    for (int variant : {0, 3}) {
        platform::RandReset();
        auto fish = ops->create();
        ops->setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
        fish->m_pos = {0, 0, -75};
        fish->m_variant = variant;
        const float x = fish->m_pos[0];
        const DrawRecorder rec = RecordKindDraw(*ops, *fish, 10, 20);
        EXPECT_EQ(rec.vertices.size(), 574u);
        EXPECT_EQ(rec.primitives.size(), 10u + 8 + 6 + 2 + 1 + 1 + 2 + 2 + 1 + 1 + 4);
        EXPECT_EQ(rec.IncompletePrimitives(), 0);
        EXPECT_NE(fish->m_pos[0], x);
    }
}

// While the flap toggle is set (and the counting fill does not flip it) the jaws are drawn undisplaced; the
// body's front eight columns never take the sideways wave, and the pelvic fin's first column never moves.
TEST(Kind8Pass, JawsRestWhileTheToggleIsSetAndTheFrontBodyOnlyBends) {
    platform::RandReset();
    Swimming s;
    for (int pass = 0; pass < 40; ++pass) {
        CFish08::Tables t;
        s.fish.m_flap = true;
        s.fish.m_waves[F::kLowerJawFlap].calls = 0;  // no flip within this pass
        s.fish.FillTables(t);
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(t[F::kUpperJawT][j], 0) << j;
            EXPECT_EQ(t[F::kLowerJawT][j], 0) << j;
        }
        for (int j = 0; j <= 7; ++j) EXPECT_EQ(t[F::kBodyT][j], 0) << j;
        EXPECT_EQ(t[F::kPelvicT][0], 0);
        EXPECT_EQ(t[F::kUpperJawT][6], 0);
        EXPECT_EQ(t[F::kLowerJawT][6], 0);
    }
}

}  // namespace
