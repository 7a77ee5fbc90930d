// The kind-9 fish: its level-scaled fills, the counting flap, its parts as the model states them (the
// second dorsal's wave on the second row, the pectorals' in z) and what a Draw sends. Its start values
// and constructor draws are checked with the other classes' in StateOnlyFishTest.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish07.h"
#include "models/fish/Fish09.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish09;
using Pos = std::array<double, 3>;

// Both jaw ramps fall over six entries, scaled by the size level, the last entry left alone; the lower
// jaw's fill flips the toggle past a limit of 15 + rand() % 10 drawn on every call.
TEST(Kind9Fills, JawRampsAndTheCountingFlap) {
    struct Case {
        int level;
        bool flap;
    };
    for (const Case& c : {Case{4, false}, Case{1, false}, Case{6, false}, Case{4, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " flap " << c.flap);
        platform::RandReset();
        CFish09 f;
        f.m_sizeLevel = c.level;
        f.m_flap = c.flap;
        for (int wave : {1, 2}) {
            std::array<float, 6> t;
            t.fill(7);
            const std::uint64_t draws = platform::RandDrawCount();
            static_cast<CFishClass<F>&>(f).Wave(wave, t.data(), 6);
            EXPECT_EQ(platform::RandDrawCount() - draws, wave == 1 ? 1u : 0u);
            for (int i = 0; i < 5; ++i)
                EXPECT_NEAR(t[static_cast<std::size_t>(i)], c.flap ? 0.0 : c.level * 0.003 * (6 - i), 1e-7)
                    << "Wave" << wave << " entry " << i;
            EXPECT_EQ(t[5], 7);
        }
    }
    for (int start : {0, 14}) {
        SCOPED_TRACE(testing::Message() << "counter " << start);
        platform::RandReset();
        CFish09 f;
        f.m_waves[F::kLowerJawFlap].calls = start;
        std::vector<int> want;
        int counter = start;
        for (int call = 1; call <= 80; ++call)
            if (counter++ > PeekRand(call - 1) % 10 + 15) {
                counter = 0;
                want.push_back(call);
            }
        std::vector<int> flips;
        std::array<float, 6> t{};
        for (int call = 1; call <= 80; ++call) {
            const bool before = f.m_flap;
            f.Wave1(t.data(), 6);
            if (f.m_flap != before) flips.push_back(call);
        }
        EXPECT_EQ(flips, want);
        EXPECT_GE(flips.size(), 3u);
    }
}

// The wave fills: their thresholds and forms, each times the size level.
TEST(Kind9Fills, WaveFormsTakeTheirThresholdsAndTheLevel) {
    struct Case {
        int wave, block, rows, threshold;
        bool tail, firstZero;
    };
    const Case cases[] = {
        {3, F::kBodyWave, 12, 5, true, false},       {4, F::kDorsalWave, 8, 3, false, false},
        {5, F::kRearDorsalWave, 5, 5, false, false}, {6, F::kPectoralWave, 6, 5, false, false},
        {7, F::kPelvicWave, 9, 5, false, true},      {8, F::kAnalWave, 10, 5, false, false},
        {9, F::kTailWave, 14, 5, false, false}};
    for (const Case& c : cases)
        for (int level : {1, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "Wave" << c.wave << " level " << level);
            platform::RandReset();
            CFish09 f;
            f.m_sizeLevel = level;
            FishWave& b = f.m_waves[static_cast<std::size_t>(c.block)];
            const float amplitude = b.amplitude;
            float t[16] = {};
            ExpectPhaseMovesAfterThreshold(f, c.wave, b, t, c.rows, c.threshold);
            EXPECT_EQ(b.amplitude, amplitude);
            for (int i = 0; i < c.rows; ++i) {
                const double s = Sin(b, i);
                double want = c.tail ? (i < 6 ? 0.0 : (i - 6) * 0.01 * s * 0.5) : amplitude * s;
                if (c.firstZero && i == 0) want = 0;
                EXPECT_NEAR(t[i], want * level, 1e-6) << i;
            }
        }
}

// It swims with kind 7's hull and pace set; after Wander's first pace the pectoral wave runs at 0.03
// (it starts at 0.05) and the dorsal's at 0.0225.
TEST(Kind9Pass, PaceIsKindSevensAndChangesThePectoralWave) {
    platform::RandReset();
    CFish09 f;
    EXPECT_EQ(&f.ClassData(), &CFish07::SwimData());
    EXPECT_FLOAT_EQ(f.m_waves[F::kPectoralWave].amplitude, 0.05f);
    const std::uint64_t before = platform::RandDrawCount();
    f.SetPace(0.2f, false);
    EXPECT_EQ(platform::RandDrawCount() - before, 1u);
    EXPECT_FLOAT_EQ(f.m_waves[F::kPectoralWave].amplitude, 0.03f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kPectoralWave].phaseStep, 0.5890486f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kDorsalWave].amplitude, 0.022499999f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kBodyWave].phaseStep, 1.1780972f);
    // The pectoral table takes the new amplitude at once.
    float t[6] = {};
    f.Wave6(t, 6);
    const FishWave& w = f.m_waves[F::kPectoralWave];
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(t[i], 0.03 * 4 * Sin(w, i), 1e-6);
}

// The ten parts, each as the model states it, at three size levels.
TEST(Kind9Parts, EachPartBendsAndMovesAsStated) {
    for (int level : {1, 4, 6}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        platform::RandReset();
        CFish09 f;
        f.m_sizeLevel = level;
        const CFish09::Tables t = DistinctTables(F::kSegmentsT);
        const auto S = [&](int i) { return static_cast<double>(t[F::kSegmentsT][i]); };
        const auto body = [&](int i) { return static_cast<double>(t[F::kBodyT][i]); };
        const auto row = [&](int table, int j) { return static_cast<double>(t[table][j]); };
        const auto bendOf = [&](int a, int b) { return a == b ? S(a) : (S(a) + S(b)) * 0.5; };
        const auto bodyOf = [&](int a, int b) {
            return a == b ? body(a) : (double(t[F::kBodyT][a]) + t[F::kBodyT][b]) * 0.5;
        };
        const auto part4 = [&](int j, auto g) {
            return j == 0 ? g(5, 5) : j <= 2 ? g(5, 6) : j == 3 ? g(6, 6) : j <= 5 ? g(6, 7) : g(7, 7);
        };
        const auto part5 = [&](int j, auto g) { return j <= 2 ? g(8, 8) : j == 3 ? g(8, 9) : g(9, 9); };
        const auto part8 = [&](int j, auto g) { return j <= 1 ? g(7, 7) : j <= 4 ? g(7, 8) : g(8, 8); };
        const auto part9 = [&](int j, auto g) { return j <= 1 || j >= 12 ? g(10, 10) : g(11, 11); };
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
            // The second dorsal's own wave moves its second row.
            {5, F::kRearDorsalM, StripsOnly(1), [&](int j) { return part5(j, bendOf); },
             [&](int j, int side, bool) {
                 return Pos{0, part5(j, bodyOf) + (side == 1 ? row(F::kRearDorsalT, j) : 0), 0};
             }},
            // The pectorals' first row moves in z, on both copies alike.
            {6, F::kPectoralM, EachStripThenMirror(1), [&](int) { return S(3); },
             [&](int j, int side, bool) {
                 return Pos{0, 0, side == 0 ? row(F::kPectoralT, j) : 0};
             }},
            {7, F::kPelvicM, EachStripThenMirror(1), [&](int) { return S(5); },
             [&](int j, int side, bool mirrored) {
                 return Pos{0, side == 0 ? (mirrored ? -1 : 1) * row(F::kPelvicT, j) : 0, 0};
             }},
            {8, F::kAnalM, StripsOnly(1), [&](int j) { return part8(j, bendOf); },
             [&](int j, int side, bool) {
                 return Pos{0, part8(j, bodyOf) + (side == 0 ? row(F::kAnalT, j) : 0), 0};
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
        ExpectDrawPartsFollowOwnList(f, t, level, 0);
    }
}

// Rows by columns of every part, as the model has them, and every texture coordinate inside the
// repeated skin.
TEST(Kind9Meshes, PartSizesAndTexturesLieInTheSkin) {
    const auto& m = F::MeshTables();
    ASSERT_EQ(m.size(), 10u);
    // The model's rows by columns: rows - 1 strips, a ring a column.
    const StripSize sizes[] = {{F::kBodyM, 4, 12},  {F::kUpperJawM, 3, 6},   {F::kLowerJawM, 1, 6},
                               {F::kDorsalM, 1, 8}, {F::kRearDorsalM, 1, 5}, {F::kPectoralM, 1, 6},
                               {F::kPelvicM, 1, 9}, {F::kAnalM, 1, 9},       {F::kTailM, 1, 14},
                               {F::kEyeM, 2, 5}};
    ASSERT_NO_FATAL_FAILURE(ExpectStripSizes(m, sizes));
    for (const StripSize& s : sizes) ExpectStripsShareRows(m[static_cast<std::size_t>(s.mesh)]);
    ExpectTexturesInSkin(m);
}

// The per-kind table draws kind 9 (and its never-filled kind 41): 460 vertices a Draw, whatever the
// variant; the fish swims on, and its body's front seven columns never take the sideways wave.
TEST(Kind9Pass, KindTableDrawsTheWholeFishAndSwimsIt) {
    const FishKindOps* ops = FishKindTable(9);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_EQ(FishKindTable(41), ops);
    for (int variant : {0, 4}) {
        platform::RandReset();
        auto fish = ops->create();
        ops->setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
        fish->m_pos = {0, 0, -75};
        fish->m_variant = variant;
        const float x = fish->m_pos[0];
        const DrawRecorder rec = RecordKindDraw(*ops, *fish, 10, 20);
        EXPECT_EQ(rec.vertices.size(), 460u);
        EXPECT_EQ(rec.primitives.size(), 38u);
        EXPECT_EQ(rec.IncompletePrimitives(), 0);
        EXPECT_NE(fish->m_pos[0], x);
    }
    platform::RandReset();
    CFish09 f;
    for (int pass = 0; pass < 40; ++pass) {
        CFish09::Tables t;
        f.FillTables(t);
        for (int j = 0; j <= 6; ++j) EXPECT_EQ(t[F::kBodyT][j], 0) << j;
        EXPECT_EQ(t[F::kPelvicT][0], 0);
    }
}

}  // namespace
