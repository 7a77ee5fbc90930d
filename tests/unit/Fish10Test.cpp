// The kind-10 fish: its constructor's draws, the jaw ramps and their flip, the wave forms, the pace
// that rewrites two waves for good, how every part takes the tables (worked out here from the model's
// rules, not from its part list), the zigzag variant and the hidden fish's empty primitives.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish10.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish10;

struct Swimming : SwimmingFish<CFish10> {
    void Pass(int variant = 0, int n = 1) { PassesOf(n, variant); }
};

TEST(Kind10Start, ConstructorDrawsFourNumbersAndSetsItsBlocks) {
    platform::RandReset();
    const int r0 = PeekRand(0), r1 = PeekRand(1), r3 = PeekRand(3);
    CFish10 f;
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(r0 % 45));
    EXPECT_EQ(f.m_waves[F::kFlapRamp].calls, r1 % 15);
    EXPECT_EQ(f.m_waves[F::kFlapRamp].amplitude, 0.003f);
    EXPECT_EQ(f.m_wanderCalls, r3 % 200);
    ExpectWaveStarts(f.m_waves,
                     {{F::kBodyWave, {0, 0, 0.19634953f, 0, 0.7853981f}},
                      {F::kPart4Wave, {0, 0, 0.6283185f, 0.01f, 0.52359873f}},
                      {F::kPart5Wave, {0, 0, 0.15707962f, 0.02f, 0.39269906f}},
                      {F::kPart6Wave, {0, 0, 0.19634953f, 0.01f, 0.52359873f}},
                      {F::kPart8Wave, {0, 0, 0.19634953f, 0.01f, 0.52359873f}}},
                     WaveMatch::kExact);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_TRUE(f.m_flap);
    EXPECT_EQ(f.m_mode, 8);
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1, 0.34605f, 0.2778f}));
    EXPECT_EQ(f.m_head, (std::array<float, 3>{0.5f, -0.00025f, -0.0117898f}));
}

// Both ramps rise from one slope with no factor on the last entry; only the second counts.
TEST(Kind10Fills, JawRampsRiseFromOneSlopeAndOnlyTheSecondCounts) {
    for (bool flap : {false, true}) {
        SCOPED_TRACE(flap);
        platform::RandReset();
        CFish10 f;
        f.m_flap = flap;
        f.m_waves[F::kFlapRamp].calls = 0;
        for (int wave : {1, 2}) {
            std::array<float, 5> t;
            t.fill(7);
            static_cast<CFishClass<F>&>(f).Wave(wave, t.data(), 5);
            for (int i = 0; i < 5; ++i)
                EXPECT_FLOAT_EQ(t[static_cast<std::size_t>(i)], flap ? 0.0f : 0.003f * static_cast<float>(i))
                    << "Wave" << wave << " entry " << i;
        }
        EXPECT_EQ(f.m_waves[F::kFlapRamp].calls, 1);
        EXPECT_EQ(f.m_flap, flap);
    }
}

// The toggle flips on every 52nd pass, the first flip between the 38th and the 52nd as the drawn
// counter says; nothing else in a pass flips it while the fish does not wander.
TEST(Kind10Fills, ToggleFlipsEveryFiftySecondPassFromTheDrawnCounter) {
    for (int start : {0, 7, 14}) {
        SCOPED_TRACE(start);
        platform::RandReset();
        Swimming s;
        s.fish.m_waves[F::kFlapRamp].calls = start;
        s.fish.m_wanderCalls = -100000;  // keeps Wander from deciding
        std::vector<int> flips;
        for (int pass = 1; pass <= 160; ++pass) {
            const bool before = s.fish.m_flap;
            s.Pass();
            if (s.fish.m_flap != before) flips.push_back(pass);
        }
        EXPECT_EQ(flips, (std::vector<int>{52 - start, 104 - start, 156 - start}));
    }
}

// The advancing fills: the body's tail form (slope 0.01 from entry 10) every 5th call, the sine form
// every 7th call; no form writes a block's amplitude.
TEST(Kind10Fills, WaveFormsAndTheirThresholds) {
    struct Case {
        int wave, block, rows, threshold;
        bool tail;
    };
    const Case cases[] = {{3, F::kBodyWave, 18, 3, true},
                          {4, F::kPart4Wave, 14, 5, false},
                          {5, F::kPart5Wave, 16, 5, false},
                          {6, F::kPart6Wave, 13, 5, false},
                          {7, F::kPart8Wave, 23, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Wave" << c.wave);
        platform::RandReset();
        CFish10 f;
        f.m_sizeLevel = 6;  // the forms ignore the level
        FishWave& b = f.m_waves[static_cast<std::size_t>(c.block)];
        const float amplitude = b.amplitude;
        float t[32] = {};
        ExpectPhaseMovesAfterThreshold(f, c.wave, b, t, c.rows, c.threshold);
        EXPECT_EQ(b.amplitude, amplitude);
        for (int i = 0; i < c.rows; ++i) {
            const double s = Sin(b, i);
            const double want = c.tail ? (i < 10 ? 0.0 : (i - 10) * 0.01 * s * 0.5) : amplitude * s;
            EXPECT_NEAR(t[i], want, 1e-7) << i;
        }
    }
}

// SetPace draws one number and rewrites the body's wave and the finlets' and the
// pelvic fins' waves, by the factor; the other blocks and every phase stay.
TEST(Kind10Pace, PaceRewritesThreeBlocksForGood) {
    for (float target : {0.2f, 0.07f, 0.05f}) {
        SCOPED_TRACE(target);
        const float f = target >= 0.07f ? 1.5f : 1.0f;
        platform::RandReset();
        CFish10 fish;
        for (FishWave& w : fish.m_waves) w.phase = 0.25f;
        const auto untouched =
            std::array{fish.m_waves[F::kPart5Wave], fish.m_waves[F::kPart8Wave], fish.m_waves[F::kFlapRamp]};
        const std::uint64_t before = platform::RandDrawCount();
        fish.SetPace(target, false);
        EXPECT_EQ(platform::RandDrawCount() - before, 1u);
        EXPECT_FALSE(fish.m_flap);
        const FishWave& body = fish.m_waves[F::kBodyWave];
        EXPECT_EQ(body.waveNumber, 0.26179937f);
        // Written by the pace kind 12 holds, though the tail form of this kind never reads it.
        EXPECT_EQ(body.amplitude, f * 0.1f);
        EXPECT_EQ(body.phaseStep, f * 0.7853981f);
        const FishWave& p4 = fish.m_waves[F::kPart4Wave];
        EXPECT_EQ(p4.waveNumber, 0.6283185f);
        EXPECT_EQ(p4.amplitude, f * 0.015f);
        EXPECT_EQ(p4.phaseStep, f * 0.39269906f);
        const FishWave& p6 = fish.m_waves[F::kPart6Wave];
        EXPECT_EQ(p6.waveNumber, 0.19634953f);
        EXPECT_EQ(p6.amplitude, f * 0.01f);
        EXPECT_EQ(p6.phaseStep, f * 0.52359873f);
        for (const FishWave& w : fish.m_waves) EXPECT_EQ(w.phase, 0.25f);
        const auto after =
            std::array{fish.m_waves[F::kPart5Wave], fish.m_waves[F::kPart8Wave], fish.m_waves[F::kFlapRamp]};
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].waveNumber, untouched[i].waveNumber) << i;
            EXPECT_EQ(after[i].amplitude, untouched[i].amplitude) << i;
            EXPECT_EQ(after[i].phaseStep, untouched[i].phaseStep) << i;
        }
    }
    // With the factor 1.5 the values come to these floats.
    platform::RandReset();
    CFish10 fish;
    fish.SetPace(0.1f, true);
    EXPECT_EQ(fish.m_waves[F::kPart4Wave].amplitude, 0.022499999f);
    EXPECT_EQ(fish.m_waves[F::kBodyWave].phaseStep, 1.1780972f);
    EXPECT_EQ(fish.m_waves[F::kPart4Wave].phaseStep, 0.5890486f);
    EXPECT_EQ(fish.m_waves[F::kPart6Wave].phaseStep, 0.7853981f);
}

// Every part, from the model's own rules: which segment bends each station and which entries move
// each vertex, before the size level; and the zigzag of variant 2.
TEST(Kind10Parts, EveryPartTakesItsBendsAndOffsetsAtEveryLevel) {
    using Off = PartRule::Off;
    const FishTables t = DistinctTables(F::kSegmentsT);
    const auto seg = [&](int j) { return t[F::kSegmentsT][j]; };
    const auto body = [&](int j) { return t[F::kBodyT][j]; };
    const auto none = [](int, int, int, bool) { return Off{0, 0, 0}; };
    for (int variant : {0, 2, 5}) {
        for (int level : {1, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << " level " << level);
            platform::RandReset();
            CFish10 f;
            f.m_variant = variant;
            f.m_sizeLevel = level;
            const std::vector<PartRule> rules = {
                {F::kBodyM, StripsThenMirrors(5), [&](int, int r) { return seg(r); },
                 [&](int, int r, int, bool) {
                     return Off{0, body(r), 0};
                 }},
                {F::kUpperJawM, StripsThenMirrors(3), OneBend(seg(0)),
                 [&](int, int r, int, bool) {
                     return Off{0, 0, t[F::kPart2RampT][r]};
                 }},
                {F::kLowerJawM, StripsThenMirrors(2), OneBend(seg(0)),
                 [&](int, int r, int, bool) {
                     return Off{0, 0, r < 4 ? -t[F::kPart3RampT][r] : 0};
                 }},
                {F::kFinletsM,
                 {{0, false}},
                 [&](int, int r) { return seg(8 + r / 2); },
                 [&](int, int r, int side, bool) {
                     const float z = variant == 2 && side == 1 ? 0.005f * r - 0.03f * (r % 2) : 0;
                     return Off{0, body(8 + r / 2) + (side == 1 ? t[F::kPart4T][r] : 0), z};
                 }},
                {F::kPectoralM, EachStripThenMirror(1), OneBend(seg(4)),
                 [&](int, int r, int side, bool) {
                     const float w = side == 1 ? t[F::kPart5T][r] : 0;
                     return Off{0, w, w};
                 }},
                {F::kPelvicM, EachStripThenMirror(1), OneBend(seg(10)),
                 [&](int, int r, int side, bool mirrored) {
                     const float w = side == 1 ? t[F::kPart6T][r] : 0;
                     return Off{0, mirrored ? -w : w, w};
                 }},
                {F::kAnalM,
                 {{0, false}},
                 [&](int, int r) { return seg(13 + r / 3); },
                 [&](int, int r, int, bool) {
                     return Off{0, body(13 + r / 3), 0};
                 }},
                {F::kTailM,
                 {{0, false}},
                 OneBend(seg(17)),
                 [&](int, int r, int side, bool) {
                     return Off{0, side == 0 ? body(16) + t[F::kPart8T][r] : body(17), 0};
                 }},
                {F::kGillM, StripsThenMirrors(2), OneBend((seg(1) + seg(2)) / 2), none},
                {F::kEyeM, EachStripThenMirror(1), OneBend(seg(0)), none},
            };
            const DrawRecorder rec = RecordDrawParts(f, t);
            ExpectPartsFollowRules(F::MeshTables(), rules, rec, level, true);
            // Every part begins with an empty GL_QUADS pair, then its strips.
            const int strips[] = {10, 6, 4, 1, 2, 2, 1, 1, 4, 2};
            ASSERT_NO_FATAL_FAILURE(ExpectEmptyPairThenStrips(rec, strips));
            ExpectPassFollowsParts(F::Parts(variant), F::MeshTables(), t, rec, level, 0);
        }
    }
}

// A hidden fish opens and closes the same primitives with nothing in them, and still fills, wanders,
// swims and updates its box.
TEST(Kind10Pass, AHiddenFishSendsEmptyPrimitivesAndStillSwims) {
    platform::RandReset();
    Swimming shown;
    platform::RandReset();
    Swimming hidden;
    PassShownAndHidden(shown, hidden, 30);
    EXPECT_EQ(shown.rec.vertices.size(), 736u);
    // The hidden fish is the shown one in every state a pass moves.
    EXPECT_EQ(hidden.fish.m_pos, shown.fish.m_pos);
    EXPECT_EQ(hidden.fish.m_box, shown.fish.m_box);
    EXPECT_EQ(hidden.fish.m_flap, shown.fish.m_flap);
    for (std::size_t b = 0; b < 6; ++b) EXPECT_EQ(hidden.fish.m_waves[b].phase, shown.fish.m_waves[b].phase);
}

// The kind table's entry draws variant 0 for kinds 10, 95 and 96; vertices per variant.
TEST(Kind10Pass, KindTableAndVerticesPerVariant) {
    const FishKindOps* ops = FishKindTable(10);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    for (int kind : {95, 96}) EXPECT_EQ(FishKindTable(kind), ops) << kind;
    EXPECT_STREQ(FishKindClassName(10), "CFish10");
    for (int variant : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(variant);
        platform::RandReset();
        Swimming s;
        s.Pass(variant);
        EXPECT_EQ(s.rec.vertices.size(), 736u);
        EXPECT_EQ(s.rec.primitives.size(), 43u);
        EXPECT_EQ(s.fish.m_variant, variant);
    }
}

}  // namespace
