// The kind-23 fish: its start values and draws, the mouth's rhythm from the tables filled twice, its
// bend tables and pace set, one pass as drawn, the way each mesh part takes the tables, and its meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish23.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish23;

// A kind-23 fish in open water with the game's swim box; no Wander decision for a long while.
struct Swimming : SwimmingFish<CFish23> {
    void Pass(int n = 1) { PassesOf(n, 0); }
};

// The peeks come before the constructor because they look ahead from the current position of the
// generator. They do not count as draws themselves, so the count after construction is the
// constructor's own four. The third draw (index 2) is counted but its value is not compared here.
TEST(Kind23Fish, StartValuesAndTheConstructorsFourDraws) {
    platform::RandReset();
    const int pitch = PeekRand(0) % 45, mouth = PeekRand(1) % 15, wander = PeekRand(3) % 200;
    CFish23 f;
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(pitch));
    EXPECT_EQ(f.m_waves[F::kMouth].calls, mouth);
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_FLOAT_EQ(f.m_speed, 0.07f);
    EXPECT_TRUE(f.m_flap);
    EXPECT_FALSE(f.m_attracted);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_EQ(f.m_heading, 0);
    // Both leading zeros matter elsewhere: the tests that count phase moves start from a phase of
    // 0 and a fresh call counter.
    ExpectWaveStarts(f.m_waves,
                     {
                         {F::kBodyWave, {0, 0, 0.2617994f, 0.1f, 0.7853981f}},
                         {F::kDorsal, {0, 0, 0.1963495f, 0.01f, 0.5235987f}},
                         {F::kPectoral, {0, 0, 0.1963495f, 0.01f, 0.5235987f}},
                         {F::kPelvic, {0, 0, 0.1963495f, 0.03f, 0.5235987f}},
                         {F::kAnal, {0, 0, 0.1963495f, 0.01f, 0.5235987f}},
                         {F::kTailFin, {0, 0, 0.3141592f, 0.02f, 0.7853981f}},
                     },
                     WaveMatch::kRounded);
    EXPECT_FLOAT_EQ(f.m_waves[F::kMouth].amplitude, 0.003f);
    EXPECT_FLOAT_EQ(f.m_sway.limit, 0.008f);
    EXPECT_FLOAT_EQ(f.m_sway.step, 0.002f);
    // The hull set comes with the swim box; the outer box gets its first field only.
    f.m_outerBox = {9, 9, 9, 9, 9, 9};
    // The outer box was filled with 9s first, so a field this call leaves alone can be told from
    // one it sets: entry 1 must still read 9 afterwards.
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1.0f, 0.34605f, 0.2778f}));
    // Half of the hull's second value: 0.34605 / 2 = 0.173025. The outer box's first field is the
    // same half with the sign turned.
    EXPECT_FLOAT_EQ(f.m_box[kBoxZMax], 0.173025f);
    EXPECT_FLOAT_EQ(f.m_outerBox[0], -0.173025f);
    EXPECT_EQ(f.m_outerBox[1], 9);
    EXPECT_FLOAT_EQ(f.m_head[2], -0.0117898f);
    EXPECT_FLOAT_EQ(f.m_tail[2], -0.0176491f);
}

TEST(Kind23Fish, KindsTwentyThreeAndSeventyOneToSeventyFourHoldItAndItDraws) {
    const FishKindOps* ops = FishKindTable(23);
    ASSERT_NE(ops, nullptr);
    // The pointers are compared, so the five kinds must share one entry of operations, not merely
    // hold equal ones.
    for (int kind : {71, 72, 73, 74}) EXPECT_EQ(FishKindTable(kind), ops) << kind;
    platform::RandReset();
    auto f = ops->create();
    ASSERT_NE(dynamic_cast<CFish23*>(f.get()), nullptr);
    ops->setSwimBox(*f, -50, 50, 3, -22, -75, -80);
    const DrawRecorder rec = RecordKindDraw(*ops, *f, 0, 0);
    EXPECT_EQ(rec.vertices.size(), 834u);
}

// ---------------------------------------------------------------------------------------------------
// The mouth and the bend tables
// ---------------------------------------------------------------------------------------------------

TEST(Kind23Waves, MouthTablesAreZeroWhileShutAndRiseToTheTipWhenOpen) {
    platform::RandReset();
    CFish23 f;
    // The mouth counter starts below 15 and flips the toggle only once it is above 50, so these
    // two fills cannot reach a flip and the value set by hand holds. A true m_flap means shut.
    for (bool shut : {true, false}) {
        f.m_flap = shut;
        F::Tables t;
        f.FillTables(t);
        // Ring i opens by i times the mouth amplitude of 0.003, so ring 0 stays put at the hinge
        // and ring 3 moves by 0.009.
        const float open[4] = {0, 0.003f, 0.006f, 0.009f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(t[F::kLowerMouthT][i], shut ? 0 : open[i], 1e-7) << i;
            EXPECT_NEAR(t[F::kUpperMouthT][i], shut ? 0 : open[i], 1e-7) << i;
        }
    }
}

// From a counter start c the mouth flips in Draw 52 - c and then on every 52nd Draw: only the first
// fill of the upper table counts, the refill at the end does not.
TEST(Kind23Waves, MouthFlipsOnItsCountersRhythmAndOpensInTheSamePass) {
    // By the rule above, a start of 0 flips in Draws 52, 104 and 156, and a start of 51 flips at
    // once, then in Draws 53, 105 and 157. The starts 0, 7 and 14 span what the constructor can
    // draw.
    ExpectFlapRhythm<Swimming>(F::kMouth, {0, 7, 14, 51}, 52, 170);
}

TEST(Kind23Waves, TheOpeningPassDrawsTheSnoutLifted) {
    platform::RandReset();
    Swimming s;
    // The first pass compares 50 and counts on to 51; the second finds 51 above the limit and
    // flips. Starting here reaches the flip in two passes instead of waiting for up to 52.
    s.fish.m_waves[F::kMouth].calls = 50;
    s.Pass();  // 50 is not above 50: still shut
    ASSERT_TRUE(s.fish.m_flap);
    s.Pass();
    ASSERT_FALSE(s.fish.m_flap);
    // The upper snout's first strip starts after the empty pair and the body's 448 vertices; the tip
    // pair (ring 3) lies 4 x 0.009 higher than the table's.
    const mesh::MeshTable& snout = F::MeshTables()[1];
    // The index is valid only if the recorder holds the last pass alone; the pass before it, still
    // shut, would put an unlifted snout here. 448 is the body's 16 strips of 28 vertices, and 6 is
    // ring 3 at two vertices a ring, side 0.
    const auto& got = s.rec.vertices[448 + 6];
    // Height can be compared directly because the segment bend turns x and y only. The lift is
    // added before the size level of 4 multiplies, so it counts four times.
    EXPECT_NEAR(got.pos[2], 4 * (snout.At(0, 3, 0).pos[2] + 0.009f), 1e-5);
}

TEST(Kind23Waves, BodyWaveIsStillAheadOfRingFiveAndRisesBehindIt) {
    platform::RandReset();
    CFish23 f;
    float t[15];
    int moves = 0;
    for (int call = 0; call < 25; ++call) {
        const float before = f.m_waves[F::kBodyWave].phase;
        f.Wave3(t, 15);
        // The phase is read after the call because a call that moves it already fills the table
        // with the new value; using the earlier phase would fail on every fifth call.
        const float phase = f.m_waves[F::kBodyWave].phase;
        if (phase != before) ++moves;
        for (int i = 0; i < 5; ++i) ASSERT_EQ(t[i], 0) << "call " << call << " entry " << i;
        // The amplitude grows by 0.01 a ring behind ring 5, so the block's own start amplitude of
        // 0.1 does not enter. At phase 0, entry 14 is 0.09 x sin(210 degrees) x 0.5 = -0.0225.
        // Entry 5 is zero through its factor.
        for (int i = 5; i < 15; ++i)
            EXPECT_NEAR(t[i], (i - 5) * 0.01 * std::sin(i * 0.2617994 + phase) * 0.5, 1e-7) << i;
    }
    EXPECT_EQ(moves, 5);  // every 5th call
}

TEST(Kind23Waves, FinPhasesMoveOnEverySeventhPassAndTheBodyOnEveryFifth) {
    platform::RandReset();
    Swimming s;
    struct Rate {
        int block;
        int every;
    };
    const Rate rates[] = {{F::kBodyWave, 5}, {F::kTailFin, 7}, {F::kDorsal, 7},
                          {F::kAnal, 7},     {F::kPelvic, 7},  {F::kPectoral, 7}};
    // A multiple of both 5 and 7, so the divisions below are exact: 14 moves for the body and 10
    // for each fin block.
    const int passes = 70;
    std::array<int, kMaxFishWaves> moved{};
    // Zeros match the start phases, so the first pass is not counted as a move unless the phase
    // really changed in it.
    std::array<float, kMaxFishWaves> last{};
    for (int i = 0; i < passes; ++i) {
        s.Pass();
        for (int b = 0; b < kMaxFishWaves; ++b) {
            if (s.fish.m_waves[b].phase != last[b]) ++moved[b];
            last[b] = s.fish.m_waves[b].phase;
        }
    }
    for (const Rate& r : rates) EXPECT_EQ(moved[r.block], passes / r.every) << "block " << r.block;
    // The mouth has a block in the same array but no running sine: its tables follow from the
    // toggle and the amplitude, so its phase must stay still.
    EXPECT_EQ(moved[F::kMouth], 0);
}

TEST(Kind23Waves, FirstWanderDecisionWritesThePaceSet) {
    platform::RandReset();
    Swimming s;
    CFish23& f = s.fish;
    // High enough to force a decision in the next pass. The decision restarts the counter, which
    // is why a low value afterwards shows that it took place.
    f.m_wanderCalls = 301;
    s.Pass();
    ASSERT_LT(f.m_wanderCalls, 150);  // it decided
    // The pectoral amplitude and phase step become 1.5 times their start values (0.01 to 0.015,
    // 0.5235987 to 0.7853981), while the dorsal changes in all three values, wave number included.
    // The kept rows guard against a pace set that writes too many blocks.
    ExpectPacedWaves(f.m_waves, {
                                    {F::kDorsal, 0.6283185f, 0.0225f, 0.5890486f},
                                    {F::kPectoral, 0.1963495f, 0.015f, 0.7853981f},
                                    {F::kPelvic, 0.1963495f, 0.03f, 0.5235987f},   // kept
                                    {F::kAnal, 0.1963495f, 0.01f, 0.5235987f},     // kept
                                    {F::kTailFin, 0.3141592f, 0.02f, 0.7853981f},  // kept
                                });
    // Also 1.5 times the start value of 0.7853981. The body is checked apart from the fins, and
    // only for its phase step.
    EXPECT_NEAR(f.m_waves[F::kBodyWave].phaseStep, 1.1780972f, 1e-6);
    EXPECT_FLOAT_EQ(f.m_waves[F::kMouth].amplitude, 0.003f);
}

// ---------------------------------------------------------------------------------------------------
// One pass as drawn
// ---------------------------------------------------------------------------------------------------

TEST(Kind23Pass, EightHundredThirtyFourVerticesInFortySevenPairs) {
    platform::RandReset();
    Swimming s;
    // The constructor draws the target at random and could draw 0, which would leave the pitch
    // where it is. A fixed 10 makes the single degree of movement below certain.
    s.fish.m_pitchTarget = 10;
    s.Pass();
    EXPECT_EQ(s.rec.vertices.size(), 834u);
    std::vector<unsigned> expected = {kFishQuads};
    // The first three counts are strips drawn plain and mirrored: 8, 6 and 3 strips twice over.
    // With the eight single strips, the two eyes of two strips each and the leading quads pair
    // this makes 47.
    expected.insert(expected.end(), 16 + 12 + 6 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 2 + 2, kFishQuadStrip);
    EXPECT_EQ(s.rec.Modes(), expected);
    std::vector<int> counts;
    for (const auto& p : s.rec.primitives) counts.push_back(p.vertexCount);
    // The leading quads pair is opened and closed without a vertex, hence the 0. The sizes add up
    // to 448 + 96 + 48 + 170 + 72 = 834.
    std::vector<int> want = {0};
    want.insert(want.end(), 16, 28);
    want.insert(want.end(), 12, 8);
    want.insert(want.end(), 6, 8);
    for (int n : {28, 18, 12, 12, 16, 16, 28, 40, 18, 18, 18, 18}) want.push_back(n);
    EXPECT_EQ(counts, want);
    using Op = DrawRecorder::Op;
    const auto& ops = s.rec.MatrixOps();
    // The heading is not among these operations: it reaches the vertices through the segment
    // table, so a turn shows in the recorded positions and not in the matrix.
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, Op::kPush);
    EXPECT_EQ(ops[1].args, (std::array<float, 4>{-90, 1, 0, 0}));
    EXPECT_EQ(ops[2].args[0], -1);  // the pitch has moved one degree toward its target
    EXPECT_EQ(ops[3].kind, Op::kPop);
    // The same totals worked out from the part list alone, so the list and what is really drawn
    // cannot drift apart unnoticed.
    const FishPartCounts c = CountFishParts(F::Parts(0), F::MeshTables());
    EXPECT_EQ(c.vertices, 834);
    EXPECT_EQ(c.primitives, 47);
}

// Every vertex where its part's rule puts it, the rules written out here from the fish's description,
// with tables of distinct values and the size level at 6 (the tail's sideways wave stays unscaled).
TEST(Kind23Pass, EachPartTakesItsBendAndWaveOffsetsByItsRule) {
    platform::RandReset();
    CFish23 f;
    // Differs from the constructor's 4, so a part that used a fixed scale instead of the fish's
    // own level would be caught.
    f.m_sizeLevel = 6;
    f.m_sway.value = 0.0065f;
    F::Tables t;
    FillLine(t, F::kLowerMouthT, 4, 0.001f, 0.002f);
    FillLine(t, F::kUpperMouthT, 4, 0.002f, 0.003f);
    FillLine(t, F::kSegmentsT, 15, 3.0f, 7.0f);
    FillLine(t, F::kBodyT, 15, 0.01f, 0.004f);
    FillLine(t, F::kTailFinT, 20, -0.03f, 0.003f);
    FillLine(t, F::kDorsalT, 14, 0.02f, -0.002f);
    FillLine(t, F::kAnalT, 14, 0.015f, 0.001f);
    FillLine(t, F::kPelvicT, 8, 0.025f, 0.002f);
    FillLine(t, F::kPectoralT, 6, 0.005f, 0.004f);
    // DrawPart1 to DrawPart10 by the rules below; the tail fin and the eyes after them.
    DrawRecorder rec, rest, whole;
    {
        ScopedDrawSink scope(rec);
        // These ten calls match the ten rules below one for one and in the same order. Parts 11 to
        // 13 are recorded apart because the tail's unscaled wave and the eyes' sway are checked by
        // hand further down.
        for (int k = 1; k <= 10; ++k) f.DrawPart(k, t);
    }
    {
        ScopedDrawSink scope(rest);
        for (int k = 11; k <= 13; ++k) f.DrawPart(k, t);
    }
    {
        ScopedDrawSink scope(whole);
        f.DrawParts(t);
    }
    const float* seg = t[F::kSegmentsT];
    const float* body = t[F::kBodyT];
    const float* up = t[F::kUpperMouthT];
    const float* low = t[F::kLowerMouthT];
    const float* dorsal = t[F::kDorsalT];
    const float* pect = t[F::kPectoralT];
    const float* pelv = t[F::kPelvicT];
    const float* anal = t[F::kAnalT];
    const float* tailT = t[F::kTailFinT];
    const float sway = f.m_sway.value;
    const float level = 6;
    using Off = PartRule::Off;
    // Gives each strip plain and then mirrored before the next strip, so n = 2 yields 0, 0
    // mirrored, 1, 1 mirrored. The order counts, since vertices are compared in the order they
    // were drawn.
    const auto eachWithMirror = [](int n) {
        std::vector<std::pair<int, bool>> v;
        for (int k = 0; k < n; ++k) v.insert(v.end(), {{k, false}, {k, true}});
        return v;
    };
    const std::vector<PartRule> rules = {
        {0, eachWithMirror(8), [&](int, int r) { return seg[r]; },
         [&](int, int r, int, bool) {
             return Off{0, body[r], 0};
         }},
        {1, eachWithMirror(6), [&](int, int) { return seg[0]; },
         [&](int, int r, int, bool) {
             return Off{0, 0, up[r]};
         }},
        {2, eachWithMirror(3), [&](int, int) { return seg[0]; },
         [&](int, int r, int, bool) {
             return Off{0, 0, -low[r]};
         }},
        {3,
         {{0, false}},
         [&](int, int k) { return seg[8] + (k / 14.0f) * (body[8] - body[6]); },
         [&](int, int k, int side, bool) {
             // The weight runs over 14 pairs from 0 to 13/14, so the root edge starts exactly on
             // body ring 6 and stops just short of ring 8. The outer edge takes the dorsal table
             // alone, without the body's wave.
             const float w = k / 14.0f;
             return side == 0 ? Off{0, (1 - w) * body[6] + w * body[8], 0} : Off{0, dorsal[k], 0};
         }},
        {4,
         {{0, false}},
         [&](int, int k) {
             // The four weights always add up to 1. Pair 0 takes the plain mean of segments 9 and
             // 10; pair 8, the last, takes one ninth of that mean and eight ninths of the mean of
             // 11 and 12.
             return ((9 - k) / 18.0f) * (seg[9] + seg[10]) + (k / 18.0f) * (seg[11] + seg[12]);
         },
         [&](int, int k, int, bool) {
             // The same weights as the bend, applied to the body wave. Both edges move alike, as
             // this fin has no wave table of its own.
             return Off{0, ((9 - k) / 18.0f) * (body[9] + body[10]) + (k / 18.0f) * (body[11] + body[12]), 0};
         }},
        {5,
         {{0, false}},
         [&](int, int) { return seg[2]; },
         [&](int, int k, int side, bool) {
             // The root edge stays with the body at ring 2 while the outer edge swings on all
             // three axes from one table entry: an entry of 0.01 moves it by 0.04, 0.01 and 0.02
             // before the size level.
             return side == 0 ? Off{0, body[2], 0} : Off{4 * pect[k], body[2] + pect[k], 2 * pect[k]};
         }},
        {5,
         {{0, true}},
         [&](int, int) { return seg[2]; },
         [&](int, int k, int side, bool) {
             // The wave keeps the sign it has on the plain fin. The pelvic pair below differs:
             // there the mirrored fin subtracts its wave.
             return side == 0 ? Off{0, body[2], 0} : Off{4 * pect[k], body[2] + pect[k], 2 * pect[k]};
         }},
        {6,
         {{0, false}},
         [&](int, int) { return seg[7]; },
         [&](int, int k, int side, bool) {
             return Off{0, body[7] + (side == 1 ? pelv[k] : 0), 0};
         }},
        {6,
         {{0, true}},
         [&](int, int) { return seg[7]; },
         [&](int, int k, int side, bool) {
             return Off{0, body[7] - (side == 1 ? pelv[k] : 0), 0};
         }},
        {7,
         {{0, false}},
         [&](int, int k) { return (1 - k / 14.0f) * seg[9] + (k / 14.0f) * seg[10]; },
         [&](int, int k, int side, bool) {
             // Offset and bend share one blend from ring 9 towards ring 10. The last pair, k = 13,
             // still holds 1/14 of ring 9. Only the outer edge adds the anal wave.
             return Off{0, (1 - k / 14.0f) * body[9] + (k / 14.0f) * body[10] + (side == 1 ? anal[k] : 0), 0};
         }},
    };
    ExpectPartsFollowRules(F::MeshTables(), rules, rec, level, true);

    // The tail fin: the bend per vertex, the inner pairs on segment 12 at the lobes and 13 in the fork,
    // the outer on 14; its sideways wave added after the level.
    ASSERT_EQ(rest.vertices.size(), 40u + 72u);
    const std::size_t tailStart = 0;
    const mesh::MeshTable& tail = F::MeshTables()[8];
    for (int k = 0; k < 20; ++k)
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(testing::Message() << "tail pair " << k << " side " << side);
            // Inner pairs 0 to 4 and 15 to 19 belong to the lobes, 5 to 14 to the fork. The one
            // entry picks both the bend angle and the body wave, so the two have to change
            // together.
            const int entry = side == 1 ? 14 : (k < 5 || k > 14 ? 12 : 13);
            const double a = seg[entry] * M_PI / 180;
            const mesh::MeshVertex& v = tail.At(0, k, side);
            const double x = level * v.pos[0];
            // One tail entry acts at two scales on the outer edge: at level 6 an entry of -0.03
            // moves y by -0.03 but z by -0.18. The inner edge takes no tail wave.
            const double y =
                side == 0 ? level * (v.pos[1] + body[entry]) : level * (v.pos[1] + body[14]) + tailT[k];
            const double z = side == 0 ? level * v.pos[2] : level * (v.pos[2] + tailT[k]);
            const auto& got = rest.vertices[tailStart + static_cast<std::size_t>(2 * k + side)];
            EXPECT_NEAR(got.pos[0], x * std::cos(a) - y * std::sin(a), 1e-5);
            EXPECT_NEAR(got.pos[1], x * std::sin(a) + y * std::cos(a), 1e-5);
            EXPECT_NEAR(got.pos[2], z, 1e-5);
        }
    // The eyes: x and z moved by the sway inside the level, y by body wave 0; the +y eye has normals of
    // its own.
    const mesh::MeshTable& eye = F::MeshTables()[9];
    const mesh::MeshTable& otherEye = F::MeshTables()[10];
    const double a0 = seg[0] * M_PI / 180;
    for (int mirrored = 0; mirrored < 2; ++mirrored)
        for (int s = 0; s < 2; ++s)
            for (int r = 0; r < 9; ++r)
                for (int side = 0; side < 2; ++side) {
                    // Skips the 40 tail vertices, then 36 for each eye, 18 for each strip and 2
                    // for each pair. The last one is 40 + 36 + 18 + 16 + 1 = 111, the end of the
                    // 112 recorded.
                    const std::size_t at =
                        tailStart + 40 + static_cast<std::size_t>(36 * mirrored + 18 * s + 2 * r + side);
                    const mesh::MeshVertex& v = eye.At(s, r, side);
                    const double x = level * (v.pos[0] + sway);
                    // Only the mesh's own y is mirrored; the body wave is added afterwards with
                    // the same sign, so both eyes move sideways together with the head.
                    const double y = level * ((mirrored ? -v.pos[1] : v.pos[1]) + body[0]);
                    const auto& got = rest.vertices[at];
                    EXPECT_NEAR(got.pos[0], x * std::cos(a0) - y * std::sin(a0), 1e-5);
                    EXPECT_NEAR(got.pos[2], level * (v.pos[2] + sway), 1e-5);
                    EXPECT_EQ(got.normal, (mirrored ? otherEye : eye).At(s, r, side).normal);
                }
    ASSERT_EQ(whole.vertices.size(), 834u);
    // Ties the pass as a whole to the part list: the parts checked one by one above must also come
    // out of DrawParts with the same tables, level and sway.
    ExpectPassFollowsParts(F::Parts(0), F::MeshTables(), t, whole, level, sway);
}

// A new fish placed at (-45, 0, 50) is at the far wall after one pass, crosses x = -50 on its 51st
// pass, is drawn reversed on the 52nd and facing back on the 53rd, then turns 45 degrees a pass.
TEST(Kind23Pass, AtTheSideWallItIsDrawnReversedThenTurnsBack) {
    platform::RandReset();
    CFish23 f;
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    f.m_pos = {-45, 0, 50};
    // This vertex lies at y = 0 and its ring gets no body wave, so its direction around z shows
    // the segment bend and nothing else.
    const mesh::MeshVertex& snout = F::MeshTables()[0].vertices[0];
    std::vector<int> drawnAt;  // the body's first ring's bend, degrees
    std::vector<int> wallAt;
    for (int pass = 1; pass <= 57; ++pass) {
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            f.Draw(0);
        }
        if (pass == 1) {
            EXPECT_EQ(f.m_pos[2], -75);
        }
        if (f.m_wallCode == kWallXMin) wallAt.push_back(pass);
        const auto& v = rec.vertices[0].pos;
        // The vertex points along -x when unbent, an angle of 180 degrees that has to be taken off
        // to leave the bend.
        const double turned = std::atan2(v[1], v[0]) - std::atan2(0.0, static_cast<double>(snout.pos[0]));
        int degrees = static_cast<int>(std::lround(turned * 180 / M_PI));
        // The difference lies between -360 and 0, and % keeps the minus sign in C++. Adding 360
        // and reducing again turns -315 into 45 and -360 into 0.
        degrees = ((degrees % 360) + 360) % 360;
        if (pass >= 50) drawnAt.push_back(degrees);
    }
    // A single entry also shows that the wall code does not linger: it is set in the crossing pass
    // and gone in the next.
    EXPECT_EQ(wallAt, (std::vector<int>{51}));
    // The entries are passes 50 to 57. The 180 in pass 52 lasts for that one pass; the turn proper
    // starts from 0 in pass 53 and reaches 180 in pass 57.
    EXPECT_EQ(drawnAt, (std::vector<int>{0, 0, 180, 0, 45, 90, 135, 180}));
}

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

TEST(Kind23Meshes, ExtentsAndTellingRows) {
    // Meshes 2 and 10 are left out on purpose. The lower jaw holds zero normals, which would fail
    // the unit length check, and the second eye is compared with mesh 9 vertex by vertex at the
    // end.
    const MeshExtent exts[] = {
        {0, {-0.4579f, 0.3678f, -0.0677f, 0.0677f, -0.0877f, 0.0976f}},
        {1, {-0.5f, -0.4297f, -0.0456f, 0.0456f, -0.0541f, 0.0338f}},
        {3, {-0.1083f, 0.0961f, -0.0037f, -0.0003f, 0.0801f, 0.1834f}},
        {4, {0.1775f, 0.2604f, -0.0017f, -0.0003f, 0.0500f, 0.0827f}},
        {5, {-0.3268f, -0.2057f, -0.1642f, 0.1642f, -0.0927f, -0.0214f}},
        {6, {-0.0439f, 0.0481f, -0.0611f, 0.0611f, -0.1834f, -0.0714f}},
        {7, {0.1151f, 0.2586f, 0.0003f, 0.0027f, -0.1139f, -0.0297f}},
        {8, {0.3038f, 0.5f, -0.0039f, -0.0003f, -0.1114f, 0.1357f}},
        {9, {-0.4481f, -0.4006f, -0.0513f, 0.0513f, -0.0253f, 0.0235f}},
    };
    const auto& meshes = F::MeshTables();
    ASSERT_EQ(meshes.size(), 11u);
    for (const MeshExtent& e : exts) {
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(e.mesh)];
        ExpectExtents(m, e.box);
        ExpectSkinRows(m);
        ExpectUnitNormals(m, 2e-3);
    }
    // The body's first vertex, the snout's tip, the lower lobe's tip.
    const mesh::MeshVertex& first = meshes[0].vertices[0];
    EXPECT_EQ(first.pos, (std::array<float, 3>{-0.4579f, 0, 0.0329f}));
    EXPECT_EQ(first.normal, (std::array<float, 3>{-0.4758f, 0, 0.8796f}));
    EXPECT_EQ(first.tex, (std::array<float, 2>{0.0533f, 1.6037f}));
    const mesh::MeshTable& snout = meshes[1];
    EXPECT_EQ(snout.At(5, 3, 1).pos, (std::array<float, 3>{-0.5f, 0, -0.003f}));
    // The ring order matters to the mouth tables, whose entries grow with the ring: were the rows
    // reversed, the back of the snout would lift and the tip would stay.
    for (int s = 0; s < 6; ++s)
        EXPECT_GT(snout.At(s, 0, 0).pos[0], snout.At(s, 3, 0).pos[0]) << "back to tip";
    const mesh::MeshTable& tail = meshes[8];
    // Counted instead of looked up by row, so the check fails both when the tip is missing and
    // when it occurs twice.
    int atTip = 0;
    for (int r = 0; r < 20; ++r)
        if (tail.At(0, r, 1).pos == std::array<float, 3>{0.5f, -0.0003f, -0.0914f}) ++atTip;
    EXPECT_EQ(atTip, 1);
    // The lower jaw: its third band's outer vertices are the origin, with zero normal and texture.
    const mesh::MeshTable& jaw = meshes[2];
    ASSERT_EQ(jaw.strips.size(), 3u);
    for (int r = 0; r < 4; ++r) {
        const mesh::MeshVertex& v = jaw.At(2, r, 1);
        EXPECT_EQ(v.pos, (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ(v.normal, (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ(v.tex, (std::array<float, 2>{0, 0}));
    }
    const auto jawBox = MirroredExtents(jaw);
    EXPECT_NEAR(jawBox[0], -0.4987f, 6e-5);
    // The vertices at the origin set this upper bound, and the one for z below. The rest of the
    // jaw lies at or below zero on both axes.
    EXPECT_EQ(jawBox[1], 0);
    EXPECT_NEAR(jawBox[2], -0.0358f, 6e-5);
    EXPECT_NEAR(jawBox[4], -0.0649f, 6e-5);
    EXPECT_EQ(jawBox[5], 0);
    // The +y eye: the same positions, normals of its own facing +y.
    const mesh::MeshTable& eye = meshes[9];
    const mesh::MeshTable& other = meshes[10];
    ASSERT_EQ(eye.vertices.size(), other.vertices.size());
    for (std::size_t i = 0; i < eye.vertices.size(); ++i) {
        EXPECT_EQ(eye.vertices[i].pos, other.vertices[i].pos);
        // Zero is allowed, since a normal may point straight along the x-z plane. No vertex may
        // face the other eye's side.
        EXPECT_LE(eye.vertices[i].normal[1], 0.0f);
        EXPECT_GE(other.vertices[i].normal[1], 0.0f);
    }
}

}  // namespace
