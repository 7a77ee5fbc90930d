// The kind-7 fish: its level-scaled fills, the counting flap's random limit, what each variant draws
// and how its parts take the tables. Its start values and constructor draws are checked with the
// other classes' in StateOnlyFishTest.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish07.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish07;

struct Swimming : SwimmingFish<CFish07> {
    void Pass(int variant = 0, int n = 1) { PassesOf(n, variant); }
};

// Both jaw ramps fall from the snout, scaled by the size level, with the last entry left alone; only
// the lower jaw's fill counts.
TEST(Kind7Fills, JawRampsFallWithTheLevelAndLeaveTheirLastEntry) {
    struct Case {
        int level;
        bool flap;
    };
    for (const Case& c : {Case{4, false}, Case{1, false}, Case{6, false}, Case{4, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " flap " << c.flap);
        platform::RandReset();
        CFish07 f;
        f.m_sizeLevel = c.level;
        f.m_flap = c.flap;
        f.m_waves[F::kLowerJawFlap].calls = 0;
        f.m_waves[F::kUpperJawFlap].calls = 0;
        for (int wave : {1, 2}) {
            std::array<float, 5> t;
            t.fill(7);
            const std::uint64_t draws = platform::RandDrawCount();
            static_cast<CFishClass<F>&>(f).Wave(wave, t.data(), 5);
            EXPECT_EQ(platform::RandDrawCount() - draws, wave == 1 ? 1u : 0u);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(t[static_cast<std::size_t>(i)], c.flap ? 0.0 : c.level * 0.003 * (5 - i), 1e-7)
                    << "Wave" << wave << " entry " << i;
            EXPECT_EQ(t[4], 7);
        }
        EXPECT_EQ(f.m_waves[F::kLowerJawFlap].calls, 1);
        EXPECT_EQ(f.m_waves[F::kUpperJawFlap].calls, 0);
    }
}

// The lower jaw's fill flips the toggle when its old counter exceeds 15 + rand() % 10, one number
// drawn on every call.
TEST(Kind7Fills, CountingFlapFlipsPastALimitDrawnOnEveryCall) {
    for (int start : {0, 9, 14}) {
        SCOPED_TRACE(testing::Message() << "counter " << start);
        platform::RandReset();
        CFish07 f;
        f.m_waves[F::kLowerJawFlap].calls = start;
        std::vector<int> want;
        int counter = start;
        for (int call = 1; call <= 80; ++call) {
            const int limit = PeekRand(call - 1) % 10 + 15;
            if (counter++ > limit) {
                counter = 0;
                want.push_back(call);
            }
        }
        std::vector<int> flips;
        std::array<float, 5> t{};
        for (int call = 1; call <= 80; ++call) {
            const bool before = f.m_flap;
            f.Wave1(t.data(), 5);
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

// The wave fills: their thresholds and forms, each times the size level.
TEST(Kind7Fills, WaveFormsTakeTheirThresholdsAndTheLevel) {
    enum Form { kTail, kSine, kGrowing };
    struct Case {
        int wave, block, rows, threshold;
        Form form;
        double slope;
    };
    const Case cases[] = {{3, F::kBodyWave, 12, 3, kTail, 0.01},
                          {4, F::kDorsalWave, 8, 3, kSine, 0},
                          {5, F::kPectoralWave, 9, 5, kGrowing, 0.005},
                          {6, F::kPelvicWave, 8, 5, kGrowing, 0.003},
                          {7, F::kAnalWave, 7, 5, kSine, 0},
                          {8, F::kTailWave, 13, 5, kSine, 0}};
    for (const Case& c : cases)
        for (int level : {1, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "Wave" << c.wave << " level " << level);
            platform::RandReset();
            CFish07 f;
            f.m_sizeLevel = level;
            FishWave& b = f.m_waves[static_cast<std::size_t>(c.block)];
            const float amplitude = b.amplitude;
            float t[16] = {};
            ExpectPhaseMovesAfterThreshold(f, c.wave, b, t, c.rows, c.threshold);
            EXPECT_EQ(b.amplitude, amplitude);  // no form writes it
            for (int i = 0; i < c.rows; ++i) {
                const double s = Sin(b, i);
                const double want = c.form == kTail      ? (i < 2 ? 0.0 : (i - 2) * 0.01 * s * 0.5)
                                    : c.form == kGrowing ? c.slope * i * s
                                                         : amplitude * s;
                EXPECT_NEAR(t[i], want * level, 1e-6) << i;
            }
        }
}

TEST(Kind7Pass, PaceDrawsOneNumberAndTheDorsalWaveTakesItsNewNumber) {
    platform::RandReset();
    CFish07 f;
    const std::uint64_t before = platform::RandDrawCount();
    f.SetPace(0.2f, false);
    EXPECT_EQ(platform::RandDrawCount() - before, 1u);
    EXPECT_FLOAT_EQ(f.m_waves[F::kDorsalWave].waveNumber, 0.6283185f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kDorsalWave].amplitude, 0.022499999f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kBodyWave].phaseStep, 1.1780972f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kPaceOnly].amplitude, 0.03f);
    EXPECT_FALSE(f.m_flap);
    // A pass draws only the counting flap's limit beside the wander draws; it does not sway.
    Swimming s;
    s.fish.m_sway = {0.008f, 0, 0.002f};
    s.Pass(0, 5);
    EXPECT_EQ(s.fish.m_sway.value, 0);
}

// Vertices per Draw by variant: all twelve parts, the six of the short fish, or nothing; the short
// variants scale the fish first.
TEST(Kind7Variants, VerticesAndScalesPerVariant) {
    using Op = DrawRecorder::Op;
    struct Case {
        int variant;
        std::size_t vertices;
        std::vector<std::array<float, 4>> scales;
    };
    const Case cases[] = {
        {0, 484, {}},
        {1, 484, {}},
        {2, 0, {}},
        {3, 374, {{0.7f, 1, 1, 0}}},
        {4, 374, {{0.7f, 0.8f, 0.5f, 0}}},
        {9, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant);
        platform::RandReset();
        Swimming s;
        const float x = s.fish.m_pos[0];
        s.Pass(c.variant);
        EXPECT_EQ(s.fish.m_variant, c.variant);
        EXPECT_EQ(s.rec.vertices.size(), c.vertices);
        EXPECT_EQ(s.rec.IncompletePrimitives(), 0);
        EXPECT_EQ(CountFishParts(F::Parts(c.variant), F::MeshTables()).vertices,
                  static_cast<int>(c.vertices));
        std::vector<std::array<float, 4>> scales;
        for (const Op& op : s.rec.MatrixOps())
            if (op.kind == Op::kScale) scales.push_back(op.args);
        EXPECT_EQ(scales, c.scales);
        EXPECT_NE(s.fish.m_pos[0], x);  // it swims whatever it draws
    }
}

TEST(Kind7Variants, EveryVariantFollowsItsPartList) {
    for (int variant : {0, 3, 4}) {
        for (int level : {1, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << " level " << level);
            platform::RandReset();
            CFish07 f;
            f.m_variant = variant;
            f.m_sizeLevel = level;
            CFish07::Tables t;
            for (int k = 0; k < 9; ++k)
                for (int i = 0; i < 16; ++i)
                    t[k][i] = k == F::kSegmentsT ? 1.5f * i : 0.001f * (k + 1) * (i + 1);
            ExpectDrawPartsFollowOwnList(f, t, level, 0, variant);
        }
    }
}

// What each variant draws, part by part, written out from the model rather than read from the class's
// part list: the strips and their mirror images, each column's bend and every vertex's offset. The wave
// tables already hold the size level, so their offsets are added as they are; the short variants' own
// shifts grow with the level.
std::vector<PartRule> StatedParts(int variant, const FishTables& t, double level) {
    using Off = PartRule::Off;
    const auto& meshes = F::MeshTables();
    const float* S = t[F::kSegmentsT];
    const float* body = t[F::kBodyT];
    const float l = static_cast<float>(level);
    const auto avg = [](const float* r, int a, int b) { return (r[a] + r[b]) * 0.5f; };
    // The short variants pull every x of their parts in by f, after the size level.
    const float f = variant == 3 ? 0.6f : variant == 4 ? 0.4f : 1.0f;
    const auto pulled = [&meshes, f, l](int mesh, int strip, int j, int side) {
        return (f - 1) * l * meshes[static_cast<std::size_t>(mesh)].At(strip, j, side).pos[0];
    };
    const auto eachThenMirror = [](int strips, int first = 0) {
        std::vector<std::pair<int, bool>> v;
        for (int k = first; k < first + strips; ++k) v.insert(v.end(), {{k, false}, {k, true}});
        return v;
    };
    const auto allThenMirrors = [](int strips) {
        std::vector<std::pair<int, bool>> v;
        for (bool m : {false, true})
            for (int k = 0; k < strips; ++k) v.push_back({k, m});
        return v;
    };
    const std::vector<std::pair<int, bool>> plain = {{0, false}};
    // The short fish's snout lifts the body's first row; its tail root is drawn in toward the fork.
    const float lift = variant == 3 ? 0.02f : variant == 4 ? 0.01f : 0.0f;
    const auto tailIn = [variant, l](int j) -> float {
        if (variant == 3) return l * (j <= 5 ? j * 0.005f : (13 - j) * 0.001f);
        if (variant == 4) return l * (j <= 5 ? j * -0.01f : (13 - j) * -0.01f);
        return 0;
    };
    const PartRule bodyPart{
        F::kBodyM, eachThenMirror(4), [=](int, int j) { return S[j]; },
        [=](int strip, int j, int side, bool) {
            return Off{pulled(F::kBodyM, strip, j, side), body[j], strip == 0 && side == 0 ? l * lift : 0};
        }};
    const float* upper = t[F::kUpperJawT];
    const float* lower = t[F::kLowerJawT];
    const PartRule upperJaw{F::kUpperJawM, allThenMirrors(3), OneBend(S[0]),
                            [=](int strip, int j, int side, bool) {
                                return Off{pulled(F::kUpperJawM, strip, j, side), 0, upper[j]};
                            }};
    const PartRule lowerJaw{F::kLowerJawM, eachThenMirror(1), OneBend(S[0]),
                            [=](int strip, int j, int side, bool) {
                                return Off{pulled(F::kLowerJawM, strip, j, side), 0, -lower[j]};
                            }};
    // The dorsal rides columns 5 (its first two), 6 (the next three) and between 6 and 7.
    const auto dorsalAt = [=](const float* r, int j) { return j <= 1 ? r[5] : j <= 4 ? r[6] : avg(r, 6, 7); };
    const float* dorsalWave = t[F::kDorsalT];
    const PartRule dorsal{F::kDorsalM, plain, [=](int, int j) { return dorsalAt(S, j); },
                          [=](int, int j, int side, bool) {
                              return Off{0, dorsalAt(body, j) + (side == 0 ? dorsalWave[j] : 0), 0};
                          }};
    // The right pectoral is the exact mirror of the left, its ripple included.
    const float* pectoralWave = t[F::kPectoralT];
    const PartRule pectoral{
        F::kPectoralM, eachThenMirror(1), OneBend(S[1]), [=](int strip, int j, int side, bool mirrored) {
            const float ripple = side == 0 ? -pectoralWave[j] : 0;
            return Off{pulled(F::kPectoralM, strip, j, side), mirrored ? -ripple : ripple, 0};
        }};
    // Both pelvic fins swing with the body between columns 5 and 6; each ripples its own way.
    const float* pelvicWave = t[F::kPelvicT];
    const PartRule pelvic{F::kPelvicM, eachThenMirror(1), OneBend(avg(S, 5, 6)),
                          [=](int, int j, int side, bool mirrored) {
                              const float ripple = side == 0 ? pelvicWave[j] : 0;
                              return Off{0, avg(body, 5, 6) + (mirrored ? -ripple : ripple), 0};
                          }};
    // The anal fin bends with column 8 but its last two columns with 7; it swings with 8, then between
    // 7 and 8, then with 7.
    const float* analWave = t[F::kAnalT];
    const PartRule anal{F::kAnalM, plain, [=](int, int j) { return j <= 4 ? S[8] : S[7]; },
                        [=](int, int j, int side, bool) {
                            const float swing = j <= 2 ? body[8] : j <= 4 ? avg(body, 7, 8) : body[7];
                            return Off{0, swing + (side == 0 ? analWave[j] : 0), 0};
                        }};
    const float* tailWave = t[F::kTailT];
    const PartRule tail{F::kTailM, plain, OneBend(S[11]), [=](int strip, int j, int side, bool) {
                            return Off{pulled(F::kTailM, strip, j, side) - (side == 0 ? tailIn(j) : 0),
                                       body[10] + (side == 0 ? tailWave[j] : 0), 0};
                        }};
    const PartRule eye{F::kEyeM, allThenMirrors(2), OneBend(S[0]), [=](int strip, int j, int side, bool) {
                           return Off{pulled(F::kEyeM, strip, j, side), 0, 0};
                       }};
    // The barbels twitch sideways with the tip of the snout's hood; the copy keeps the twitch.
    const auto barbel = [=](int mesh) {
        return PartRule{mesh, eachThenMirror(1), OneBend(S[0]), [=](int, int, int, bool) {
                            return Off{0, upper[0], 0};
                        }};
    };
    switch (variant) {
        case 0:
        case 1:
            return {bodyPart,
                    upperJaw,
                    lowerJaw,
                    dorsal,
                    pectoral,
                    pelvic,
                    anal,
                    tail,
                    eye,
                    barbel(F::kFrontBarbelM),
                    barbel(F::kMiddleBarbelM),
                    barbel(F::kRearBarbelM)};
        case 3:
        case 4:
            return {bodyPart, upperJaw, lowerJaw, pectoral, tail, eye};
        default:
            return {};
    }
}

TEST(Kind7Variants, EveryVariantDrawsItsPartsAsStated) {
    for (int variant : {0, 1, 2, 3, 4})
        for (int level : {1, 6}) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << " level " << level);
            platform::RandReset();
            CFish07 f;
            f.m_variant = variant;
            f.m_sizeLevel = level;
            const FishTables t = DistinctTables(F::kSegmentsT);
            ExpectPartsFollowRules(F::MeshTables(), StatedParts(variant, t, level), RecordDrawParts(f, t),
                                   level, false);
        }
}

// The part sizes the model has, and every texture coordinate inside the repeated skin.
TEST(Kind7Meshes, PartSizesAndTexturesLieInTheSkin) {
    const auto& m = F::MeshTables();
    ASSERT_EQ(m.size(), 12u);
    const StripSize sizes[] = {{F::kBodyM, 4, 12},       {F::kUpperJawM, 3, 5},     {F::kLowerJawM, 1, 5},
                               {F::kDorsalM, 1, 8},      {F::kPectoralM, 1, 9},     {F::kPelvicM, 1, 8},
                               {F::kAnalM, 1, 7},        {F::kTailM, 1, 13},        {F::kEyeM, 2, 5},
                               {F::kFrontBarbelM, 1, 4}, {F::kMiddleBarbelM, 1, 4}, {F::kRearBarbelM, 1, 4}};
    ASSERT_NO_FATAL_FAILURE(ExpectStripSizes(m, sizes));
    ExpectTexturesInSkin(m);
}

TEST(Kind7Pass, KindTableDrawsVariantZeroAndSwimsIt) {
    const FishKindOps* ops = FishKindTable(7);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    for (int kind : {44, 54, 55}) EXPECT_EQ(FishKindTable(kind), ops) << kind;
    platform::RandReset();
    auto fish = ops->create();
    ops->setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
    fish->m_pos = {0, 0, -75};
    fish->m_variant = 3;
    const DrawRecorder rec = RecordKindDraw(*ops, *fish, 10, 20);
    EXPECT_EQ(fish->m_variant, 0);
    EXPECT_EQ(rec.vertices.size(), 484u);
}

}  // namespace
