// The kind-17 fish: its start values and draws, the forms it shares with kind 23, the parts that test
// the visible flag themselves, the upper fin drawn twice, the way each mesh part takes the tables, and
// its meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish17.h"
#include "models/fish/Fish23.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish17;

// Pairs a fish with the recorder its passes draw into. Tests of one table fill or one setter use a
// bare CFish17 instead, so nothing else moves between their steps.
struct Swimming : SwimmingFish<CFish17> {
    void Pass(int n = 1) { PassesOf(n, 0); }
};

TEST(Kind17Fish, StartValuesAndTheConstructorsFourDraws) {
    platform::RandReset();
    // The peeks must come before the constructor, because they look at draws still to be made;
    // afterwards the same indexes would name later values. Their order fixes the order of the
    // constructor's draws: pitch, mouth, the second small wave, wander.
    const int pitch = PeekRand(0) % 45, mouth = PeekRand(1) % 15, other = PeekRand(2) % 15,
              wander = PeekRand(3) % 200;
    CFish17 f;
    // Still counted from RandReset, so a total of exactly 4 also shows that peeking uses up no
    // draw.
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(pitch));
    EXPECT_EQ(f.m_waves[F::kMouth].calls, mouth);
    EXPECT_EQ(f.m_waves[2].calls, other);
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_TRUE(f.m_visible);
    EXPECT_TRUE(f.m_flap);
    struct Block {
        int block;
        FishWave wave;
    };
    // The leading two zeros of each wave are placeholders and are not compared. The rest are wave
    // number, amplitude and phase step, the angles being fractions of pi: 0.19635 is pi/16,
    // 0.785398 is pi/4.
    const Block blocks[] = {
        {0, {0, 0, 0.19635f, 0.01f, 0.785398f}}, {3, {0, 0, 0.19635f, 0.01f, 0.523599f}},
        {5, {0, 0, 0.1309f, 0.02f, 0.392699f}},  {7, {0, 0, 0.15708f, 0.02f, 0.392699f}},
        {9, {0, 0, 0.19635f, 0.01f, 0.523599f}}, {10, {0, 0, 0.314159f, 0.02f, 0.785398f}},
    };
    for (const Block& b : blocks) {
        const FishWave& w = f.m_waves[static_cast<std::size_t>(b.block)];
        EXPECT_FLOAT_EQ(w.waveNumber, b.wave.waveNumber) << b.block;
        EXPECT_FLOAT_EQ(w.amplitude, b.wave.amplitude) << b.block;
        EXPECT_FLOAT_EQ(w.phaseStep, b.wave.phaseStep) << b.block;
    }
    EXPECT_FLOAT_EQ(f.m_waves[1].amplitude, 0.003f);
    EXPECT_FLOAT_EQ(f.m_waves[2].amplitude, 0.003f);
    EXPECT_FLOAT_EQ(f.m_sway.limit, 0.008f);
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1.0f, 0.34605f, 0.2778f}));
    // Box edges and side points are half the hull's extents: 0.34605 / 2 = 0.173025 here, and
    // 0.2778 / 2 = 0.1389 for the two side points, one on each side of zero.
    EXPECT_FLOAT_EQ(f.m_outerBox[0], -0.173025f);
    EXPECT_FLOAT_EQ(f.m_head[2], -0.0117898f);
    EXPECT_FLOAT_EQ(f.m_sidePoints[0][0], -0.0763215f);
    EXPECT_FLOAT_EQ(f.m_sidePoints[0][1], 0.1389f);
    EXPECT_FLOAT_EQ(f.m_sidePoints[1][1], -0.1389f);
    const FishKindOps* ops = FishKindTable(17);
    ASSERT_NE(ops, nullptr);
    auto made = ops->create();
    EXPECT_NE(dynamic_cast<CFish17*>(made.get()), nullptr);
}

// Kinds 17 and 23 run the same forms: their mouths keep one rhythm and their pace sets are one.
TEST(Kind17Waves, TheMouthTablesMatchAndFlipWithKind23sRhythm) {
    // The constructor draws the mouth's count modulo 15, so 0 and 14 are the ends of its range and
    // 9 lies between them.
    for (int start : {0, 9, 14}) {
        platform::RandReset();
        Swimming s;
        CFish23 other;
        other.SetSwimBox(-50, 50, 3, -22, -75, -80);
        other.m_pos = {0, 0, -75};
        // A pace change writes m_flap as well, which would add a flip that is not the mouth's own.
        // Starting the wander count from 0 keeps kind 23 away from one during the 120 passes.
        other.m_wanderCalls = 0;
        s.fish.m_waves[F::kMouth].calls = start;
        other.m_waves[CFish23::kMouth].calls = start;
        std::vector<int> flips17, flips23;
        for (int pass = 1; pass <= 120; ++pass) {
            // Both flags are read before either fish advances, so a flip is booked under the pass
            // that caused it. Kind 17 advances by filling its tables alone, kind 23 by a whole
            // Draw into a throwaway recorder.
            const bool a = s.fish.m_flap, b = other.m_flap;
            F::Tables t;
            s.fish.FillTables(t);
            for (int i = 0; i < 7; ++i) ASSERT_EQ(t[F::kLowerMouthT][i], t[F::kUpperMouthT][i]);
            DrawRecorder rec;
            ScopedDrawSink scope(rec);
            other.Draw(0);
            if (s.fish.m_flap != a) flips17.push_back(pass);
            if (other.m_flap != b) flips23.push_back(pass);
        }
        EXPECT_EQ(flips17, flips23) << start;
        ASSERT_FALSE(flips17.empty());
        // The count drawn at the start only brings the first flip forward: from 0 it falls on pass
        // 52, from 9 on pass 43, from 14 on pass 38.
        EXPECT_EQ(flips17[0], 52 - start);
    }
    // Open: i x 0.003 in both; the head front's rung 5 then moves by 0.015.
    platform::RandReset();
    CFish17 f;
    // A cleared flag is the open mouth. The count goes back to 0 as well, so the fill cannot land
    // on a flip.
    f.m_flap = false;
    f.m_waves[F::kMouth].calls = 0;
    F::Tables t;
    f.FillTables(t);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(t[F::kUpperMouthT][i], i * 0.003, 1e-7) << i;
    EXPECT_NEAR(t[F::kUpperMouthT][5], 0.015f, 1e-7);
    // The tail wave is still ahead of ring 8.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t[F::kBodyT][i], 0) << i;
    // Compares addresses, not contents: both kinds must point at the one array, and an equal copy
    // would fail.
    EXPECT_EQ(f.ClassData().pace.data(), CFish23::kPaceSet);
}

TEST(Kind17Waves, FirstPaceChangeTurnsTheTailAndSideFinWaves) {
    platform::RandReset();
    Swimming s;
    // High enough for the next pass to change the pace. The count has to be below 150 afterwards,
    // which shows that it was restarted; the assertion stops the test there, since the wave values
    // below mean nothing without the change.
    s.fish.m_wanderCalls = 301;
    s.Pass();
    ASSERT_LT(s.fish.m_wanderCalls, 150);
    EXPECT_FLOAT_EQ(s.fish.m_waves[0].waveNumber, 0.2617994f);
    EXPECT_FLOAT_EQ(s.fish.m_waves[5].waveNumber, 0.1963495f);
    // These amplitudes carry the fast factor of 1.5: 0.01 x 1.5 = 0.015 for block 5 and 0.015 x
    // 1.5 = 0.0225 for block 3. The draws after RandReset therefore led to a pace of 0.07 or more.
    EXPECT_NEAR(s.fish.m_waves[5].amplitude, 0.015f, 1e-7);
    EXPECT_NEAR(s.fish.m_waves[3].amplitude, 0.0225f, 1e-7);
    EXPECT_FLOAT_EQ(s.fish.m_waves[7].waveNumber, 0.15708f);  // kept
}

// Every sine and tail table with its block, threshold and form, the wave numbers, steps and
// amplitudes written out as fractions of pi and the fish's own factors; none carries the size level.
// From a fresh fish the phase moves on the last of every T + 2 fills and stands at two steps after
// 2 (T + 2) of them; the next fill gives entry i = factor(i) x sin(i x wave number + phase).
TEST(Kind17Waves, EachTableItsBlocksWaveThresholdAndFactor) {
    // The size level must differ from 1 here; at 1, a table wrongly multiplied by it would still
    // match.
    ASSERT_EQ(F().m_sizeLevel, 4);
    // Worked through for the first row, T = 3: the phase moves on fills 5 and 10 and then stands
    // at 2 x pi/4 = pi/2. On fill 11 entry 12 has the factor 4 x 0.01 x 0.5 = 0.02 and the sine of
    // 3pi/4 + pi/2, which gives about -0.0141. Entries below 8 stay 0 whatever the phase.
    ExpectStatedWaveTables<F>({
        {3, 0, 16, 3, M_PI / 16, M_PI / 4, [](int i) { return i < 8 ? 0.0 : (i - 8) * 0.01 * 0.5; }, 0.07},
        {4, 5, 12, 5, M_PI / 24, M_PI / 8, [](int) { return 0.02; }, 0.02},
        {5, 7, 12, 5, M_PI / 20, M_PI / 8, [](int) { return 0.02; }, 0.02},
    });
}

// The pace set as the fish's description gives it: blocks 0, 3 and 5, their amplitudes and steps half
// as much again at a pace of 0.07 or more; one value drawn and dropped; the other blocks kept.
TEST(Kind17Waves, PaceSetWritesItsThreeBlocks) {
    // 0.07 sits on the threshold and must count as fast; 0.069 lies just under it and must not.
    for (const float pace : {0.07f, 0.4f, 0.069f, 0.0f}) {
        SCOPED_TRACE(pace);
        platform::RandReset();
        F f;
        const auto before = platform::RandDrawCount();
        f.SetPace(pace, false);
        // The dropped value still matters: it moves the shared sequence on by one, so leaving the
        // draw out would change every random choice after it.
        EXPECT_EQ(platform::RandDrawCount(), before + 1);
        EXPECT_FALSE(f.m_flap);
        const float k = pace >= 0.07f ? 1.5f : 1.0f;
        // The factor applies to amplitude and phase step but not to the wave number. At a fast
        // pace block 0 has amplitude 0.15 and step 3pi/8, with its wave number still pi/12.
        ExpectPacedWaves(f.m_waves, {{0, float(M_PI / 12), 0.1f * k, float(M_PI / 4) * k},
                                     {3, float(M_PI / 5), 0.015f * k, float(M_PI / 8) * k},
                                     {5, float(M_PI / 16), 0.01f * k, float(M_PI / 6) * k}});
        EXPECT_FLOAT_EQ(f.m_waves[7].waveNumber, 0.15708f);
        EXPECT_FLOAT_EQ(f.m_waves[7].phaseStep, 0.392699f);
    }
}

// The sway: 0.002 a call up while the pitch target is above 0 and down otherwise, twice that more up
// on a first draw of 0 (of 10) and down on a second of 1, held within 0.008 either way.
TEST(Kind17Waves, SwayStepsByTwoThousandthsWithinEightThousandths) {
    platform::RandReset();
    F f;
    double expected = 0;
    for (int call = 0; call < 300; ++call) {
        // The target changes sign every 40 calls. Four plain steps of 0.002 cover the 0.008 from
        // the middle to a limit, so each run has ample time to reach its end and be held there.
        f.m_pitchTarget = (call / 40) % 2 == 0 ? 10.0f : -5.0f;
        // Peeked before Sway uses them up. Both draws are made on every call, whether or not the
        // first one hits, so the second is always at index 1.
        const int a = PeekRand(0) % 10, b = PeekRand(1) % 10;
        expected += f.m_pitchTarget > 0 ? 0.002 : -0.002;
        if (a == 0) expected += 0.004;
        if (b == 1) expected -= 0.004;
        // The limit applies once, after all the steps. At 0.008 with a target above 0, a = 0 and b
        // = 1, the sum is 0.008 + 0.002 + 0.004 - 0.004 = 0.010, held to 0.008; limiting after
        // each step would end at 0.004.
        expected = std::clamp(expected, -0.008, 0.008);
        f.Sway();
        ASSERT_NEAR(f.m_sway.value, expected, 1e-6) << call;
    }
}

// ---------------------------------------------------------------------------------------------------
// One pass as drawn
// ---------------------------------------------------------------------------------------------------

TEST(Kind17Pass, SixHundredEightyFourVerticesInFortyTwoPairsTheUpperFinTwice) {
    platform::RandReset();
    Swimming s;
    s.Pass();
    EXPECT_EQ(s.rec.vertices.size(), 684u);
    std::vector<int> counts;
    for (const auto& p : s.rec.primitives) counts.push_back(p.vertexCount);
    std::vector<int> want;
    // Each part opens with an empty pair before its strips. Ten parts give 10 empty pairs and 32
    // strips, 42 in all.
    const auto part = [&](int strips, int vertices) {
        want.push_back(0);
        want.insert(want.end(), strips, vertices);
    };
    part(10, 32);
    part(8, 14);
    part(2, 14);
    part(1, 12);
    part(1, 12);
    part(2, 24);
    part(2, 24);
    part(1, 16);
    part(1, 40);
    part(4, 12);
    EXPECT_EQ(counts, want);
    EXPECT_EQ(s.rec.CountPrimitives(kFishQuads), 10);
    // The upper fin's two copies are the same vertices.
    const std::size_t upper = 320 + 112 + 28;
    // The offset is the vertex total of the three parts drawn earlier, 460; empty pairs add
    // nothing to it. The copies fill 460 to 471 and 472 to 483.
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(s.rec.vertices[upper + i].pos, s.rec.vertices[upper + 12 + i].pos) << i;
        EXPECT_EQ(s.rec.vertices[upper + i].texCoord, s.rec.vertices[upper + 12 + i].texCoord) << i;
    }
    // The same totals worked out from the part list and the meshes, without drawing, so list and
    // recording cannot drift apart unnoticed.
    const FishPartCounts c = CountFishParts(F::Parts(0), F::MeshTables());
    EXPECT_EQ(c.vertices, 684);
    EXPECT_EQ(c.primitives, 42);
}

// With the visible flag cleared every part still sends all its pairs, and all are empty; the fish
// still moves.
TEST(Kind17Pass, AHiddenFishSendsEveryPairEmpty) {
    platform::RandReset();
    Swimming s;
    s.fish.m_visible = false;
    const float x = s.fish.m_pos[0];
    s.Pass(3);
    EXPECT_TRUE(s.rec.vertices.empty());
    EXPECT_EQ(s.rec.primitives.size(), 3u * 42u);
    for (const auto& p : s.rec.primitives) EXPECT_EQ(p.vertexCount, 0);
    EXPECT_NE(s.fish.m_pos[0], x);
}

TEST(Kind17Pass, EachPartTakesItsBendAndWaveOffsetsByItsRule) {
    platform::RandReset();
    CFish17 f;
    // Differs from the starting level of 4, so a fixed size in the drawing would show. It must
    // agree with the 3.0 handed to both checks at the end.
    f.m_sizeLevel = 3;
    F::Tables t;
    // Hand-made tables replace FillTables. Each has its own pair of numbers and changes along its
    // length, so a part that reads the wrong table or the wrong entry gets a visibly different
    // offset.
    FillLine(t, F::kLowerMouthT, 7, 0.001f, 0.002f);
    FillLine(t, F::kUpperMouthT, 7, 0.002f, 0.003f);
    FillLine(t, F::kSegmentsT, 16, 1.0f, 6.0f);
    FillLine(t, F::kBodyT, 16, 0.01f, 0.004f);
    FillLine(t, F::kSideFinT, 12, 0.02f, -0.002f);
    FillLine(t, F::kLowerFinT, 12, 0.015f, 0.001f);
    const DrawRecorder rec = RecordDrawParts(f, t);
    const float* S = t[F::kSegmentsT];
    const float* W3 = t[F::kBodyT];
    const float* W1 = t[F::kLowerMouthT];
    const float* W2 = t[F::kUpperMouthT];
    const float* W4 = t[F::kSideFinT];
    const float* W5 = t[F::kLowerFinT];
    using Off = PartRule::Off;
    // Lists strips as (strip, mirrored): for n = 2 that is (0, no), (1, no), (0, yes), (1, yes).
    // The stored half is drawn completely before the mirrored one.
    const auto storedThenMirrors = [](int n) {
        std::vector<std::pair<int, bool>> v;
        for (int k = 0; k < n; ++k) v.push_back({k, false});
        for (int k = 0; k < n; ++k) v.push_back({k, true});
        return v;
    };
    const auto mean = [](const float* a, int i, int j) { return (a[i] + a[j]) * 0.5f; };
    // One entry for each of the rear fin's eight rungs. Those lying between two body rings take
    // the mean of both. The wave list below must use the same indexes, or the fin would bend with
    // one place on the body and sway with another.
    const float rearBend[8] = {mean(S, 10, 11), S[11], S[11],           mean(S, 11, 12),
                               S[12],           S[12], mean(S, 12, 13), mean(S, 12, 13)};
    const float rearWave[8] = {mean(W3, 10, 11), W3[11], W3[11],           mean(W3, 11, 12),
                               W3[12],           W3[12], mean(W3, 12, 13), mean(W3, 12, 13)};
    // Only side 0 of each rung moves, in y and z alike; side 1 stays put. The returned lambda
    // keeps just the pointer, so the tables must outlive the rules.
    const auto fin = [&](const float* w) {
        return [w](int, int j, int side, bool m) {
            return side == 0 ? Off{0, m ? -w[j] : w[j], w[j]} : Off{0, 0, 0};
        };
    };
    // Rules stand in drawing order, which is why mesh 3 appears twice. Each gives the mesh, its
    // strips, the bend for a rung, and the offset for a strip, rung, side and mirror flag.
    const std::vector<PartRule> rules = {
        // The mirror negates y with the offset.
        {0, storedThenMirrors(5), [&](int, int i) { return S[i]; },
         [&](int, int i, int, bool m) {
             // With y = 0.1 and a wave of 0.02 the stored vertex lands at 0.12 and its mirror at
             // -0.12, so against the already negated y the offset is -0.02.
             return Off{0, m ? -W3[i] : W3[i], 0};
         }},
        {1, storedThenMirrors(4), [&](int, int) { return S[0]; },
         [&](int k, int j, int side, bool) {
             // Rung 6 stays still because it lies on the body's first ring, and moving it would
             // open a gap there. In the last strip only side 0 moves.
             const bool moves = j < 6 && (k < 3 || side == 0);
             return Off{0, 0, moves ? W2[j] : 0};
         }},
        {2, storedThenMirrors(1), [&](int, int) { return S[0]; },
         [&](int, int j, int, bool) {
             // The sign is opposite to the upper part's, so equal mouth tables drive the two
             // apart. Only the first four rungs move.
             return Off{0, 0, j < 4 ? -W1[j] : 0};
         }},
        {3,
         {{0, false}},
         [&](int, int j) { return S[7 + j / 2]; },
         [&](int, int, int, bool) {
             return Off{0, 0, 0};
         }},
        {3,
         {{0, false}},
         [&](int, int j) { return S[7 + j / 2]; },
         [&](int, int, int, bool) {
             return Off{0, 0, 0};
         }},
        {4, storedThenMirrors(1), [&](int, int) { return S[4]; }, fin(W4)},
        {5, storedThenMirrors(1), [&](int, int) { return S[4]; }, fin(W5)},
        {6,
         {{0, false}},
         [&](int, int j) { return rearBend[j]; },
         [&](int, int j, int, bool) {
             // The offset is in y alone and the same for both sides of a rung, so the fin follows
             // the body's wave without changing its width.
             return Off{0, rearWave[j], 0};
         }},
        {7,
         {{0, false}},
         [&](int, int) { return S[15]; },
         [&](int, int, int, bool) {
             // Every vertex takes the bend and wave of the last body ring, so this part moves as
             // one rigid piece with the body's end.
             return Off{0, W3[15], 0};
         }},
        {8, storedThenMirrors(2), [&](int, int) { return mean(S, 1, 2); },
         [&](int, int, int, bool) {
             return Off{0, 0, 0};
         }},
    };
    ExpectPartsFollowRules(F::MeshTables(), rules, rec, 3.0, true);
    // The rules above are written by hand; this second check holds the same recording against the
    // class's own part list.
    ExpectPassFollowsParts(F::Parts(0), F::MeshTables(), t, rec, 3.0, 0);
}

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

TEST(Kind17Meshes, ExtentsFirstRungsAndTheBodysEndRings) {
    const MeshExtent exts[] = {
        {0, {-0.4573f, 0.3627f, -0.0749f, 0.0749f, -0.1001f, 0.0837f}},
        {1, {-0.4981f, -0.4486f, -0.0479f, 0.0479f, -0.0570f, 0.0253f}},
        {2, {-0.5f, -0.4486f, -0.0369f, 0.0369f, -0.0616f, -0.0172f}},
        {3, {-0.0837f, 0.0249f, -0.00025f, -0.00025f, 0.0766f, 0.1810f}},
        {4, {-0.2756f, -0.1342f, -0.1117f, 0.1117f, -0.0261f, 0.0810f}},
        {5, {-0.1829f, -0.0765f, -0.0835f, 0.0835f, -0.1810f, -0.0891f}},
        {6, {0.0898f, 0.2267f, 0.00025f, 0.0018f, -0.1689f, -0.0502f}},
        {7, {0.3042f, 0.4995f, -0.0028f, -0.00025f, -0.1179f, 0.1073f}},
        {8, {-0.4554f, -0.4128f, -0.0659f, 0.0659f, -0.0366f, 0.0126f}},
    };
    const auto& meshes = F::MeshTables();
    ASSERT_EQ(meshes.size(), 9u);
    for (const MeshExtent& e : exts) {
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(e.mesh)];
        for (const mesh::MeshVertex& v : m.vertices) {
            // Texture coordinates keep a margin of 0.006 inside a unit square, and the second one
            // lies a whole unit up, between 1 and 2. The small slack absorbs float rounding.
            EXPECT_GE(v.tex[0], 0.006f - 1e-6f) << m.name;
            EXPECT_LE(v.tex[0], 0.994f + 1e-6f) << m.name;
            EXPECT_GE(v.tex[1], 1.006f - 1e-6f) << m.name;
            EXPECT_LE(v.tex[1], 1.994f + 1e-6f) << m.name;
        }
        ExpectExtents(m, e.box);
    }
    struct Rung {
        int mesh;
        std::array<float, 3> a, b;
    };
    // The body, mesh 0, is left out here because its end rings are checked point by point below.
    const Rung rungs[] = {
        {1, {-0.4960f, 0, -0.0160f}, {-0.4981f, 0, -0.0099f}},
        {2, {-0.4961f, 0, -0.0172f}, {-0.4985f, 0, -0.0174f}},
        {3, {-0.0837f, -0.00025f, 0.0827f}, {-0.0723f, -0.00025f, 0.1334f}},
        {4, {-0.2072f, -0.0867f, 0.0556f}, {-0.2756f, -0.0633f, 0.0111f}},
        {5, {-0.1187f, -0.0268f, -0.0982f}, {-0.1643f, -0.0208f, -0.0893f}},
        {6, {0.0898f, 0.0003f, -0.0821f}, {0.1250f, 0.0003f, -0.1319f}},
        {7, {0.3428f, -0.0003f, 0.0412f}, {0.3044f, -0.0003f, 0.0282f}},
        {8, {-0.4338f, -0.0486f, -0.0366f}, {-0.4384f, -0.0606f, -0.0253f}},
    };
    for (const Rung& r : rungs) {
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(r.mesh)];
        EXPECT_EQ(m.At(0, 0, 0).pos, r.a) << m.name;
        EXPECT_EQ(m.At(0, 0, 1).pos, r.b) << m.name;
    }
    // The head front's first strip ends on the body's first ring; the body's end rings.
    const mesh::MeshTable& head = meshes[1];
    // Rung 6 has to equal points 4 and 3 of the body's first ring exactly, as the comparison has
    // no tolerance; a mismatch would be a crack between the two meshes.
    EXPECT_EQ(head.At(0, 6, 0).pos, (std::array<float, 3>{-0.4486f, -0.0350f, -0.0570f}));
    EXPECT_EQ(head.At(0, 6, 1).pos, (std::array<float, 3>{-0.4570f, -0.0452f, -0.0342f}));
    const mesh::MeshTable& body = meshes[0];
    // Six (y, z) points run from the top to the bottom of one flank; the mirror supplies the
    // other, so no y is above 0. In the last ring every y is 0: the body closes to a flat edge.
    const std::array<float, 2> ring0[6] = {{0, 0.0253f},         {-0.0375f, 0.0221f},  {-0.0479f, -0.0001f},
                                           {-0.0452f, -0.0342f}, {-0.0350f, -0.0570f}, {0, -0.0616f}};
    const std::array<float, 2> ring15[6] = {{0, 0.0260f},  {0, 0.0172f},  {0, 0.0010f},
                                            {0, -0.0230f}, {0, -0.0345f}, {0, -0.0380f}};
    for (int k = 0; k < 5; ++k)
        for (int side = 0; side < 2; ++side) {
            const auto& a = body.At(k, 0, side).pos;
            const auto& b = body.At(k, 15, side).pos;
            // Strip k spans points k and k + 1, so neighbouring strips share a point: strip 0 uses
            // 0 and 1, strip 1 uses 1 and 2.
            EXPECT_EQ((std::array<float, 2>{a[1], a[2]}), ring0[k + side]) << k;
            EXPECT_EQ((std::array<float, 2>{b[1], b[2]}), ring15[k + side]) << k;
            // The x values get only a range, because the points of an end ring do not all lie at
            // one x.
            EXPECT_GE(a[0], -0.4573f);
            EXPECT_LE(a[0], -0.4486f);  // the mouth's corner
            EXPECT_GE(b[0], 0.351f);
            EXPECT_LE(b[0], 0.3627f);
        }
    // The eyes' bands are closed: the last rung repeats the first.
    const mesh::MeshTable& eye = meshes[8];
    // Five distinct rungs and the repeated one make six, which are the 12 vertices counted for
    // each eye strip.
    for (int s = 0; s < 2; ++s)
        for (int side = 0; side < 2; ++side) EXPECT_EQ(eye.At(s, 5, side).pos, eye.At(s, 0, side).pos);
}

}  // namespace
