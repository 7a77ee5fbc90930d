// The kind-12 fish: its constructor's draws and wave blocks, the swimming data it shares with kind 10,
// the head ramps and wave forms it borrows, how every part takes the tables (worked out here from the
// model's rules, not from its part list), the pushed edges of variant 1, its meshes' extents and
// given points, and how it keeps to its box.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish10.h"
#include "models/fish/Fish12.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish12;

struct Swimming : SwimmingFish<CFish12> {
    void Pass(int variant = 0, int n = 1) { PassesOf(n, variant); }
};

TEST(Kind12Start, ConstructorDrawsFourNumbersAndSetsItsBlocks) {
    platform::RandReset();
    const StartDraws draws = StartDraws::Peek();
    CFish12 f;
    ExpectStartDraws(f, draws, F::kFlapRamp, F::kSecondCounter);
    ExpectWaveStarts(f.m_waves,
                     {{0, {0, 0, 0.7853981f, 0.1f, 0.39269906f}},
                      {3, {0, 0, 0.6283185f, 0.02f, 0.39269906f}},
                      {4, {0, 0, 0.13089968f, 0.02f, 0.39269906f}},
                      {5, {0, 0, 0.19634953f, 0.01f, 0.52359873f}},
                      {6, {0, 0, 0, 0, 0}},
                      {7, {0, 0, 0.15707962f, 0.02f, 0.52359873f}},
                      {8, {0, 0, 1.5707963f, 0.01f, 0.52359873f}},
                      {9, {0, 0, 0.7853981f, 0.01f, 0.52359873f}},
                      {10, {0, 0, 0.31415924f, 0.02f, 0.39269906f}}},
                     WaveMatch::kExact);
    for (int k : {1, 2}) EXPECT_EQ(f.m_waves[static_cast<std::size_t>(k)].amplitude, 0.003f) << k;
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_EQ(f.m_speed, 0.07f);
    EXPECT_TRUE(f.m_flap);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_EQ(f.m_sway.limit, 0.008f);
    EXPECT_EQ(f.m_sway.step, 0.002f);
}

// Kinds 12 and 10 swim by one set of rules: the same box, hull and side points, and a pace that
// rewrites the same blocks with the same values.
TEST(Kind12Family, KindsTwelveAndTenShareBoxHullAndPace) {
    platform::RandReset();
    CFish12 twelve;
    CFish10 ten;
    for (CFishBase* f : {static_cast<CFishBase*>(&twelve), static_cast<CFishBase*>(&ten)}) {
        f->m_held = true;
        f->SetSwimBox(-50, 50, 3, -22, -75, -80);
        EXPECT_EQ(f->m_swimBox.yTop, 13);
        EXPECT_EQ(f->m_swimBox.yBottom, -17);
        EXPECT_EQ(f->m_swimBox.zNear, -75);
        EXPECT_EQ(f->m_swimBox.zFar, -80);
        EXPECT_EQ(f->m_hull, (std::array<float, 3>{1.0f, 0.34605f, 0.2778f}));
        EXPECT_EQ(f->m_sidePoints[0], (std::array<float, 3>{-0.0763215f, 0.1389f, -0.0055011f}));
        EXPECT_EQ(f->m_sidePoints[1], (std::array<float, 3>{-0.0763215f, -0.1389f, -0.0055011f}));
        EXPECT_FALSE(f->m_held);
    }
    for (float target : {0.4f, 0.07f, 0.05f}) {
        SCOPED_TRACE(target);
        const float k = target >= 0.07f ? 1.5f : 1.0f;
        for (CFishBase* f : {static_cast<CFishBase*>(&twelve), static_cast<CFishBase*>(&ten)}) {
            for (FishWave& w : f->m_waves) w.phase = 0.25f;
            const auto before = f->m_waves;
            const std::uint64_t draws = platform::RandDrawCount();
            f->SetPace(target, false);
            EXPECT_EQ(platform::RandDrawCount() - draws, 1u);
            EXPECT_FALSE(f->m_flap);
            const auto& w = f->m_waves;
            EXPECT_EQ(w[0].waveNumber, 0.26179937f);
            EXPECT_EQ(w[0].amplitude, 0.1f * k);
            EXPECT_EQ(w[0].phaseStep, 0.7853981f * k);
            EXPECT_EQ(w[3].waveNumber, 0.6283185f);
            EXPECT_EQ(w[3].amplitude, 0.015f * k);
            EXPECT_EQ(w[3].phaseStep, 0.39269906f * k);
            EXPECT_EQ(w[5].waveNumber, 0.19634953f);
            EXPECT_EQ(w[5].amplitude, 0.01f * k);
            EXPECT_EQ(w[5].phaseStep, 0.52359873f * k);
            for (std::size_t b = 0; b < w.size(); ++b) {
                EXPECT_EQ(w[b].phase, 0.25f) << b;
                if (b == 0 || b == 3 || b == 5) continue;
                EXPECT_EQ(w[b].waveNumber, before[b].waveNumber) << b;
                EXPECT_EQ(w[b].amplitude, before[b].amplitude) << b;
                EXPECT_EQ(w[b].phaseStep, before[b].phaseStep) << b;
                EXPECT_EQ(w[b].calls, before[b].calls) << b;
            }
        }
    }
}

// Both head ramps rise by 0.003 a station from block 1's slope and are 0 while the toggle is set;
// only the second counts, and the toggle flips on every 52nd pass from the drawn counter.
TEST(Kind12Fills, HeadRampsAndTheirFlip) {
    for (bool flap : {false, true}) {
        SCOPED_TRACE(flap);
        platform::RandReset();
        CFish12 f;
        f.m_flap = flap;
        f.m_waves[F::kFlapRamp].calls = 0;
        for (int wave : {1, 2}) {
            std::array<float, 6> t;
            t.fill(7);
            static_cast<CFishClass<F>&>(f).Wave(wave, t.data(), 6);
            for (int i = 0; i < 6; ++i)
                EXPECT_FLOAT_EQ(t[static_cast<std::size_t>(i)], flap ? 0.0f : 0.003f * static_cast<float>(i))
                    << "Wave" << wave << " entry " << i;
        }
        EXPECT_EQ(f.m_waves[F::kFlapRamp].calls, 1);
        EXPECT_EQ(f.m_flap, flap);
    }
    for (int start : {0, 9, 14}) {
        SCOPED_TRACE(start);
        platform::RandReset();
        Swimming s;
        s.fish.m_waves[F::kFlapRamp].calls = start;
        s.fish.m_wanderCalls = -100000;
        std::vector<int> flips;
        for (int pass = 1; pass <= 110; ++pass) {
            const bool before = s.fish.m_flap;
            s.Pass();
            if (s.fish.m_flap != before) flips.push_back(pass);
        }
        EXPECT_EQ(flips, (std::vector<int>{52 - start, 104 - start}));
    }
}

// The body wave: nothing over the first ten segments, then (i - 10) x 0.02 written into the block and
// halved, the phase moving every 5th call; the fins' sine form every 7th call on its own block. The
// head's blocks 2, 5, 6 and 10 feed no table and no pass moves them.
TEST(Kind12Fills, WaveFormsBlocksAndThresholds) {
    struct Case {
        int wave, block, rows, threshold;
        bool tail;
    };
    const Case cases[] = {{3, F::kBodyWave, 18, 3, true},        {4, F::kUpperBladeWave, 10, 5, false},
                          {5, F::kSidePairWave, 20, 5, false},   {6, F::kLowerPairWave, 17, 5, false},
                          {7, F::kLowerBladeWave, 45, 5, false}, {8, F::kTailBladeWave, 31, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Wave" << c.wave);
        platform::RandReset();
        CFish12 f;
        f.m_sizeLevel = 6;  // the forms ignore the level
        FishWave& b = f.m_waves[static_cast<std::size_t>(c.block)];
        const float amplitude = b.amplitude;
        float t[64] = {};
        ExpectPhaseMovesAfterThreshold(f, c.wave, b, t, c.rows, c.threshold);
        EXPECT_EQ(b.amplitude, c.tail ? 0.02f * 7 : amplitude);
        for (int i = 0; i < c.rows; ++i) {
            const double s = Sin(b, i);
            const double want = c.tail ? (i < 10 ? 0.0 : (i - 10) * 0.02 * s * 0.5) : amplitude * s;
            EXPECT_NEAR(t[i], want, 1e-7) << i;
        }
    }

    platform::RandReset();
    Swimming s;
    const auto before = s.fish.m_waves;
    s.Pass(0, 40);
    for (int k : {5, 6, 10}) {
        EXPECT_EQ(s.fish.m_waves[static_cast<std::size_t>(k)].phase,
                  before[static_cast<std::size_t>(k)].phase)
            << k;
        EXPECT_EQ(s.fish.m_waves[static_cast<std::size_t>(k)].calls,
                  before[static_cast<std::size_t>(k)].calls)
            << k;
    }
    EXPECT_EQ(s.fish.m_waves[F::kSecondCounter].calls, before[F::kSecondCounter].calls);
    // The body block's amplitude is the last (i - 10) x 0.02 the body wave wrote.
    EXPECT_FLOAT_EQ(s.fish.m_waves[F::kBodyWave].amplitude, 0.14f);
}

// Every part, from the model's own rules: which segment bends each station and which entries move
// each vertex, before the size level; and the odd stations of the fins' edges pushed in variant 1.
TEST(Kind12Parts, EveryPartTakesItsBendsAndOffsetsInEveryVariantAndLevel) {
    using Off = PartRule::Off;
    const FishTables t = DistinctTables(F::kSegmentsT);
    const auto seg = [&](int j) { return t[F::kSegmentsT][j]; };
    const auto body = [&](int j) { return t[F::kBodyT][j]; };
    // The lower blade's segment for station j: 14 for 0..10, 13 for 11..21, 12 for 22..32, 11 after.
    const auto bladeSeg = [](int j) { return j <= 10 ? 14 : j <= 21 ? 13 : j <= 32 ? 12 : 11; };
    for (int variant : {0, 1, 2}) {
        for (int level : {1, 4}) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << " level " << level);
            const bool pushed = variant == 1;
            const auto push = [&](int r, float by) { return pushed && r % 2 == 1 ? by : 0.0f; };
            platform::RandReset();
            CFish12 f;
            f.m_variant = variant;
            f.m_sizeLevel = level;
            const std::vector<PartRule> rules = {
                {F::kBodyM, StripsThenMirrors(5), [&](int, int r) { return seg(r); },
                 [&](int, int r, int, bool) {
                     return Off{0, body(r), 0};
                 }},
                {F::kUpperHeadM, StripsThenMirrors(3), OneBend(seg(0)),
                 [&](int, int r, int, bool) {
                     return Off{0, 0, t[F::kUpperHeadT][r]};
                 }},
                {F::kLowerHeadM, StripsThenMirrors(2), OneBend(seg(0)),
                 [&](int, int r, int, bool) {
                     return Off{0, 0, r < 4 ? -t[F::kLowerHeadT][r] : 0};
                 }},
                {F::kUpperBladeM,
                 {{0, false}},
                 [&](int, int r) { return seg(8 + r); },
                 [&](int, int r, int side, bool) {
                     return side == 1 ? Off{0, t[F::kUpperBladeT][r], push(r, 0.03f)} : Off{0, 0, 0};
                 }},
                {F::kSidePairM, EachStripThenMirror(1), OneBend(seg(4)),
                 [&](int, int r, int side, bool mirrored) {
                     const float w = side == 0 ? t[F::kSidePairT][r] : 0;
                     return Off{w + (side == 0 ? push(r, 0.03f) : 0), mirrored ? -w : w, 0};
                 }},
                {F::kLowerPairM, EachStripThenMirror(1), OneBend(seg(4)),
                 [&](int, int r, int side, bool mirrored) {
                     const float w = side == 0 ? t[F::kLowerPairT][r] : 0;
                     return Off{side == 0 ? push(r, 0.02f) : 0, mirrored ? -w : w, 0};
                 }},
                {F::kLowerBladeM,
                 {{0, false}},
                 [&](int, int r) { return seg(bladeSeg(r)); },
                 [&](int, int r, int side, bool) {
                     return Off{0, body(bladeSeg(r)) + (side == 1 ? t[F::kLowerBladeT][r] : 0), 0};
                 }},
                {F::kTailBladeM,
                 {{0, false}},
                 OneBend(seg(16)),
                 [&](int, int r, int side, bool) {
                     return side == 0 ? Off{push(r, 0.1f), body(17) + t[F::kTailBladeT][r], 0}
                                      : Off{0, body(16), 0};
                 }},
                {F::kHeadPairM, StripsThenMirrors(2), OneBend(seg(0)),
                 [](int, int, int, bool) {
                     return Off{0, 0, 0};
                 }},
            };
            const DrawRecorder rec = RecordDrawParts(f, t);
            ExpectPartsFollowRules(F::MeshTables(), rules, rec, level, true);
            ExpectPassFollowsParts(F::Parts(variant), F::MeshTables(), t, rec, level, 0);
        }
    }
}

// One pass sends nine parts in 31 quad strips, 872 vertices, whatever the variant; a hidden fish
// opens and closes the same strips with nothing in them and swims on as the shown one does.
TEST(Kind12Pass, StripsVerticesAndAHiddenFish) {
    for (int variant : {0, 1, 3}) {
        SCOPED_TRACE(variant);
        platform::RandReset();
        Swimming s;
        s.Pass(variant);
        EXPECT_EQ(s.rec.vertices.size(), 872u);
        ASSERT_EQ(s.rec.primitives.size(), 31u);
        for (const auto& p : s.rec.primitives) EXPECT_EQ(p.mode, kFishQuadStrip);
        EXPECT_EQ(s.fish.m_variant, variant);
    }
    platform::RandReset();
    Swimming shown;
    platform::RandReset();
    Swimming hidden;
    PassShownAndHidden(shown, hidden, 30);
    EXPECT_EQ(hidden.fish.m_pos, shown.fish.m_pos);
    EXPECT_EQ(hidden.fish.m_head, shown.fish.m_head);
    EXPECT_EQ(hidden.fish.m_flap, shown.fish.m_flap);
}

// The kind table holds the class for kinds 12 and 98 and draws it.
TEST(Kind12Pass, KindTableEntry) {
    const FishKindOps* ops = FishKindTable(12);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_EQ(FishKindTable(98), ops);
    EXPECT_STREQ(FishKindClassName(12), "CFish12");
}

// Each mesh at size level 1 fills its stated extents, and the model's given points are where it says.
TEST(Kind12Meshes, ExtentsAndGivenPoints) {
    const auto& m = F::MeshTables();
    ASSERT_EQ(m.size(), 9u);
    const StripSize sizes[] = {{F::kBodyM, 5, 18},       {F::kUpperHeadM, 3, 6},  {F::kLowerHeadM, 2, 6},
                               {F::kUpperBladeM, 1, 10}, {F::kSidePairM, 1, 20},  {F::kLowerPairM, 1, 17},
                               {F::kLowerBladeM, 1, 45}, {F::kTailBladeM, 1, 31}, {F::kHeadPairM, 2, 9}};
    ExpectStripSizes(m, sizes);
    const MeshExtent extents[] = {
        {F::kBodyM, {-0.4593f, 0.3333f, -0.0705f, 0.0705f, -0.0772f, 0.1234f}},
        {F::kUpperHeadM, {-0.5f, -0.4482f, -0.0333f, 0.0333f, -0.006f, 0.0639f}},
        {F::kLowerHeadM, {-0.4952f, -0.4576f, -0.0333f, 0.0333f, -0.0211f, 0.0089f}},
        {F::kUpperBladeM, {-0.1193f, 0.0687f, -0.0018f, -0.0003f, 0.0977f, 0.2619f}},
        {F::kSidePairM, {-0.3156f, -0.16f, -0.1747f, 0.1747f, -0.0666f, 0.0267f}},
        {F::kLowerPairM, {-0.0992f, 0.032f, -0.1068f, 0.1068f, -0.1612f, -0.0593f}},
        {F::kLowerBladeM, {0.0253f, 0.3194f, -0.0026f, -0.0003f, -0.261f, -0.0095f}},
        {F::kTailBladeM, {0.2693f, 0.5f, -0.0035f, -0.0003f, -0.0805f, 0.1733f}},
        {F::kHeadPairM, {-0.4429f, -0.3967f, -0.0498f, 0.0498f, 0.014f, 0.0588f}},
    };
    for (const MeshExtent& e : extents) ExpectExtents(m[static_cast<std::size_t>(e.mesh)], e.box);
    // The paired parts lie wholly on their own side.
    for (int k : {F::kSidePairM, F::kLowerPairM, F::kHeadPairM})
        for (const auto& v : m[static_cast<std::size_t>(k)].vertices) EXPECT_LT(v.pos[1], -0.02f) << k;

    const auto& body = m[F::kBodyM];
    const mesh::MeshVertex& nose = body.At(0, 0, 0);
    EXPECT_EQ(nose.pos, (std::array<float, 3>{-0.4482f, 0, 0.0639f}));
    EXPECT_EQ(nose.normal, (std::array<float, 3>{-0.412f, 0, 0.911f}));
    EXPECT_EQ(nose.tex, (std::array<float, 2>{0.0672f, 1.5947f}));
    EXPECT_EQ(body.At(2, 6, 1).pos, (std::array<float, 3>{-0.2159f, -0.0705f, -0.0083f}));
    for (int strip = 0; strip < 5; ++strip)
        for (int side : {0, 1}) EXPECT_EQ(body.At(strip, 17, side).pos[1], 0.0f) << strip << side;
    EXPECT_EQ(body.At(0, 17, 0).pos, (std::array<float, 3>{0.3218f, 0, 0.0769f}));
    EXPECT_EQ(body.At(4, 17, 1).pos, (std::array<float, 3>{0.3218f, 0, 0.0036f}));
    EXPECT_EQ(m[F::kUpperHeadM].At(0, 1, 1).pos, (std::array<float, 3>{-0.5f, 0, 0.0186f}));
    EXPECT_EQ(m[F::kUpperBladeM].At(0, 3, 1).pos, (std::array<float, 3>{-0.0637f, -0.0003f, 0.2619f}));
    EXPECT_EQ(m[F::kTailBladeM].At(0, 4, 0).pos, (std::array<float, 3>{0.4868f, -0.0003f, 0.1733f}));
    EXPECT_EQ(m[F::kTailBladeM].At(0, 24, 0).pos[0], 0.5f);
    // Each eye's rings close on themselves.
    const auto& eyes = m[F::kHeadPairM];
    for (int strip : {0, 1})
        for (int side : {0, 1}) EXPECT_EQ(eyes.At(strip, 8, side).pos, eyes.At(strip, 0, side).pos);

    // Texture coordinates within the model's bands of the skin.
    struct Band {
        int mesh;
        float s0, s1, t0, t1;
    };
    const Band bands[] = {{F::kBodyM, 0.0541f, 0.9929f, 1.3418f, 1.7012f},
                          {F::kUpperHeadM, 0.0059f, 0.0672f, 1.4794f, 1.5947f},
                          {F::kLowerHeadM, 0.0116f, 0.0561f, 1.4423f, 1.4968f},
                          {F::kUpperBladeM, 0.0059f, 0.3245f, 1.7144f, 1.9926f},
                          {F::kSidePairM, 0.3418f, 0.7247f, 1.7129f, 1.9914f},
                          {F::kLowerPairM, 0.7363f, 0.9932f, 1.7129f, 1.9554f},
                          {F::kLowerBladeM, 0.6198f, 0.9941f, 1.0080f, 1.3283f},
                          {F::kTailBladeM, 0.3145f, 0.6078f, 1.0068f, 1.3295f},
                          {F::kHeadPairM, 0.0091f, 0.3004f, 1.0075f, 1.2882f}};
    for (const Band& b : bands)
        for (const auto& v : m[static_cast<std::size_t>(b.mesh)].vertices) {
            EXPECT_GE(v.tex[0], b.s0 - 1e-4f) << b.mesh;
            EXPECT_LE(v.tex[0], b.s1 + 1e-4f) << b.mesh;
            EXPECT_GE(v.tex[1], b.t0 - 1e-4f) << b.mesh;
            EXPECT_LE(v.tex[1], b.t1 + 1e-4f) << b.mesh;
        }
}

// How the fish keeps to its box: a fish spawned far off stands at the near limit after one step and
// stays there; x walls flip the heading and set it two inside; the top negates the pitch target.
TEST(Kind12Box, NearLimitSideWallsAndTop) {
    platform::RandReset();
    Swimming s;
    s.fish.m_pos = {0, 0, 50};
    s.Pass();
    EXPECT_EQ(s.fish.m_pos[2], -75);
    for (int pass = 0; pass < 20; ++pass) {
        s.Pass();
        EXPECT_EQ(s.fish.m_pos[2], -75);
    }

    platform::RandReset();
    Swimming wall;
    wall.fish.m_pos = {-50.01f, 0, -75};
    wall.fish.m_heading = 0;
    wall.Pass();
    EXPECT_EQ(wall.fish.m_heading, 180);
    EXPECT_EQ(wall.fish.m_pos[0], -48);
    EXPECT_EQ(wall.fish.m_wallCode, kWallXMin);

    platform::RandReset();
    Swimming top;
    top.fish.m_pitchTarget = 0;
    top.fish.m_pos = {0, 13, -75};
    for (int pass = 0; pass < 5; ++pass) {
        top.Pass();
        EXPECT_EQ(top.fish.m_pos[1], 13);
        EXPECT_EQ(top.fish.m_wallCode, kWallTop);
    }
}

// A Wander decision asks for 0.1 to 0.4, so the pace always runs with the factor 1.5, whatever the
// generator gives.
TEST(Kind12Wander, DecisionSetsThePaceAtOneAndAHalf) {
    for (int skip = 0; skip < 6; ++skip) {
        SCOPED_TRACE(skip);
        platform::RandReset();
        for (int i = 0; i < skip; ++i) platform::Rand();
        Swimming s;
        s.fish.m_wanderCalls = 301;
        s.Pass();
        const FishWave& blade = s.fish.m_waves[F::kUpperBladeWave];
        EXPECT_EQ(blade.amplitude, 0.015f * 1.5f);
        EXPECT_EQ(blade.phaseStep, 0.39269906f * 1.5f);
        EXPECT_EQ(s.fish.m_waves[F::kBodyWave].phaseStep, 0.7853981f * 1.5f);
        EXPECT_EQ(s.fish.m_waves[F::kPaceOnlyWave].amplitude, 0.01f * 1.5f);
        EXPECT_LT(s.fish.m_wanderCalls, 150);
    }
}

// After the flip at a side wall the next pass turns the yaw and every segment to the new heading at
// once.
TEST(Kind12Box, AfterASideWallTheWholeBodyTurnsAtOnce) {
    platform::RandReset();
    Swimming s;
    s.fish.m_pos = {-50.01f, 0, -75};
    s.Pass();
    ASSERT_EQ(s.fish.m_heading, 180);
    ASSERT_EQ(s.fish.m_wallCode, kWallXMin);
    const FishTables t = s.Tables();
    EXPECT_EQ(s.fish.m_yaw, 180);
    for (float yaw : Entries(t, F::kSegmentsT, 18)) EXPECT_EQ(yaw, 180);
}

// At level 4 with the targets level and the heading 0, the head point lies two units ahead in x and
// the box spans x +-2, y +-0.5556, z +-0.6921.
TEST(Kind12Box, HeadPointAndBodyBox) {
    platform::RandReset();
    Swimming s;
    s.fish.m_pitchTarget = 0;
    s.fish.m_pitch = 0;
    s.Pass();
    const auto& p = s.fish.m_pos;
    EXPECT_FLOAT_EQ(s.fish.m_head[0], p[0] - 2);
    EXPECT_FLOAT_EQ(s.fish.m_box[kBoxXMax] - s.fish.m_box[kBoxXMin], 4);
    EXPECT_NEAR(s.fish.m_box[kBoxYMax] - p[1], 0.5556, 1e-5);
    EXPECT_NEAR(s.fish.m_box[kBoxZMax] - p[2], 0.6921, 1e-5);
}

}  // namespace
