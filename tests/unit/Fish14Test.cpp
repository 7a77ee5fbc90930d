// The kind-14 fish: its start values and draws, its body wave and the flippers' folded wave, the
// flukes' borrowed wave, one pass as drawn, and its meshes. The behaviour it shares with kind 13 is
// tested for both in FamilyDFishTest.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "models/fish/Fish14.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish14;

// The same adapter for this fish. The variant is fixed at 0, so Pass takes only the number of
// passes.
struct Swimming : SwimmingFish<CFish14> {
    void Pass(int n = 1) { PassesOf(n, 0); }
};

TEST(Kind14Fish, StartValuesAndTheConstructorsFourDraws) {
    platform::RandReset();
    // The order matters as much as the count: pitch, block 1's counter, block 2's counter, wander
    // counter. Both wave counters start below 15.
    const int pitch = PeekRand(0) % 45, one = PeekRand(1) % 15, two = PeekRand(2) % 15,
              wander = PeekRand(3) % 200;
    CFish14 f;
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(pitch));
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_FLOAT_EQ(f.m_speed, 0.07f);
    EXPECT_TRUE(f.m_flap);
    EXPECT_EQ(f.m_mode, 8);
    // Blocks 1 and 2 alone start with a drawn counter. The fourth number of a row is the
    // amplitude, here 0.1 for the body and 0.05 for the flippers.
    ExpectWaveStarts(f.m_waves,
                     {
                         {F::kBodyWave, {0, 0, 0.26179937f, 0.1f, 0.78539813f}},
                         {1, {0, one, 0, 0.003f, 0}},
                         {2, {0, two, 0, 0.003f, 0}},
                         {F::kFlipper, {0, 0, 0.098174766f, 0.05f, 0.52359873f}},
                         {4, {}},
                         {5, {0, 0, 0.19634953f, 0.01f, 0.52359873f}},
                         {6, {}},
                         {7, {0, 0, 0.19634953f, 0.03f, 0.52359873f}},
                         {8, {}},
                         {F::kFlukes, {0, 0, 0.19634953f, 0.01f, 0.52359873f}},
                         {10, {0, 0, 0.31415924f, 0.02f, 0.78539813f}},
                     },
                     WaveMatch::kRounded);
}

TEST(Kind14Fish, KindFourteenHoldsItAndItDraws) {
    const FishKindOps* ops = FishKindTable(14);
    ASSERT_NE(ops, nullptr);
    // The constructor draws from the generator, so the reset makes the created fish the same in
    // every run.
    platform::RandReset();
    auto f = ops->create();
    ASSERT_NE(dynamic_cast<CFish14*>(f.get()), nullptr);
    ops->setSwimBox(*f, -50, 50, 3, -22, -75, -80);
    EXPECT_EQ(RecordKindDraw(*ops, *f, 0, 0).vertices.size(), 598u);
}

// ---------------------------------------------------------------------------------------------------
// The bend waves
// ---------------------------------------------------------------------------------------------------

TEST(Kind14Waves, BodyWaveIsStillOverTheFirstFiveRingsAndLeavesItsAmplitude) {
    platform::RandReset();
    CFish14 f;
    // Of the 20 entries, one per body ring, the first 5 stay still. The stored amplitude of 0.1
    // must still be in the block afterwards.
    ExpectStillFrontTailWave(f, 1, F::kBodyWave, 20, 5, 0.005, 0.1f);
}

// The flippers' table reads w0 .. w5, w5, w5, w4 .. w0: both ends of the fin move alike.
TEST(Kind14Waves, FlipperWaveIsFoldedAboutItsMiddle) {
    platform::RandReset();
    CFish14 f;
    // A phase other than 0 keeps entry 0 away from zero; at phase 0 the sine would vanish there,
    // and a missing write could be mistaken for the right value.
    f.m_waves[F::kFlipper].phase = 1.1f;
    float t[16];
    // A marker no wave of amplitude 0.05 can produce. Entry 13 must still hold it after each call,
    // which shows that the wave stops at its 13 entries.
    for (float& v : t) v = 7;
    for (int call = 0; call < 9; ++call) {
        f.Wave2(t, 13);
        const FishWave& w = f.m_waves[F::kFlipper];
        // Which sine step each entry repeats: entries 5, 6 and 7 all take step 5, and entry 12 is
        // back at step 0.
        constexpr int kFrom[13] = {0, 1, 2, 3, 4, 5, 5, 5, 4, 3, 2, 1, 0};
        for (int i = 0; i < 13; ++i) EXPECT_NEAR(t[i], w.amplitude * Sin(w, kFrom[i]), 1e-7) << i;
        // Exact equality, not nearness: the two halves must carry the same number, so opposite
        // edges of the flipper cannot drift apart by rounding.
        for (int i = 0; i < 13; ++i) EXPECT_EQ(t[i], t[12 - i]) << i;
        EXPECT_EQ(t[13], 7);
    }
    // The nine calls above have already moved the counter, so it goes back to 0 before the rhythm
    // is measured from the start.
    f.m_waves[F::kFlipper].calls = 0;
    ExpectPhaseMovesAfterThreshold(f, 2, f.m_waves[F::kFlipper], t, 13, 5);
}

// The flukes take kind 23's fin wave on block 9: the sine, its phase moving on every seventh pass.
TEST(Kind14Waves, FlukesTakeTheBorrowedSineOnTheirOwnBlock) {
    platform::RandReset();
    Swimming s;
    CFish14& f = s.fish;
    for (int pass = 1; pass <= 14; ++pass) {
        // Copied by value before the fill, which may advance the phase. The sine below is then
        // checked with the phase the block holds afterwards.
        const float before = f.m_waves[F::kFlukes].phase;
        FishTables t;
        f.FillTables(t);
        const FishWave& w = f.m_waves[F::kFlukes];
        EXPECT_EQ(w.phase != before, pass % 7 == 0) << pass;
        // The amplitude is written as 0.01 rather than read from the block, so this also catches a
        // block whose amplitude has changed.
        for (int i = 0; i < 23; ++i) EXPECT_NEAR(t[F::kFlukesT][i], 0.01 * Sin(w, i), 1e-7) << i;
        EXPECT_EQ(t[F::kFlukesT][23], 0);
    }
}

TEST(Kind14Waves, FirstWanderDecisionWritesTheFamilyPaceSet) {
    platform::RandReset();
    Swimming s;
    CFish14& f = s.fish;
    // Beyond the constructor's range of 0 to 199, so the very next pass makes the decision.
    f.m_wanderCalls = 301;
    s.Pass();
    // The counter starts again below 150 after a decision; if it has not, the checks on the blocks
    // would be comparing untouched start values.
    ASSERT_LT(f.m_wanderCalls, 150);
    // The three changed rows carry the same numbers as kind 13's, although the start values
    // differ, so the pace is written outright and not scaled from what was there. Block 5 already
    // had its first number, so only the other two change.
    ExpectPacedWaves(f.m_waves, {
                                    {F::kBodyWave, 0.26179937f, 0.15f, 1.1780972f},
                                    {F::kFlipper, 0.62831849f, 0.0225f, 0.5890486f},
                                    {5, 0.19634953f, 0.015f, 0.7853981f},
                                    {F::kFlukes, 0.19634953f, 0.01f, 0.52359873f},  // kept
                                });
}

// ---------------------------------------------------------------------------------------------------
// One pass as drawn
// ---------------------------------------------------------------------------------------------------

TEST(Kind14Pass, FiveHundredNinetyEightVerticesInEighteenStrips) {
    platform::RandReset();
    Swimming s;
    s.Pass();
    EXPECT_EQ(s.rec.vertices.size(), 598u);
    std::vector<int> counts;
    for (const auto& p : s.rec.primitives) {
        EXPECT_EQ(p.mode, kFishQuadStrip);
        counts.push_back(p.vertexCount);
    }
    // The body's 5 strips of 20 rings, drawn plain and then mirrored, give 10 strips of 40
    // vertices.
    std::vector<int> want(10, 40);
    // The head is drawn once, without a mirrored run, because its 10 rings already hold both
    // halves: 5 strips of 20 vertices.
    want.insert(want.end(), 5, 20);
    // Two flippers of 13 rings and one fluke strip of 23. Together with 400 and 100 this makes 598
    // vertices in 18 strips.
    for (int n : {26, 26, 46}) want.push_back(n);
    EXPECT_EQ(counts, want);
    const FishPartCounts c = CountFishParts(F::Parts(0), F::MeshTables());
    EXPECT_EQ(c.vertices, 598);
    EXPECT_EQ(c.primitives, 18);
}

TEST(Kind14Pass, EachPartTakesItsBendAndWaveOffsetsByItsRule) {
    platform::RandReset();
    CFish14 f;
    // Differs from the start level of 4, so a scale that ignores the field is noticed.
    f.m_sizeLevel = 6;
    F::Tables t;
    FillLine(t, F::kSegmentsT, 20, 3.0f, 7.0f);
    FillLine(t, F::kBodyT, 20, 0.01f, 0.004f);
    FillLine(t, F::kFlipperT, 13, -0.02f, 0.003f);
    FillLine(t, F::kFlukesT, 23, 0.015f, -0.002f);
    const DrawRecorder rec = RecordDrawParts(f, t);
    const float* seg = t[F::kSegmentsT];
    const float* body = t[F::kBodyT];
    const float* fin = t[F::kFlipperT];
    const float* flukes = t[F::kFlukesT];
    using Off = PartRule::Off;
    // The order of the pairs is the drawing order. The body gets a mirrored run after the plain
    // one; the head gets none.
    std::vector<std::pair<int, bool>> bodyStrips, headStrips;
    for (bool m : {false, true})
        for (int k = 0; k < 5; ++k) bodyStrips.push_back({k, m});
    for (int k = 0; k < 5; ++k) headStrips.push_back({k, false});
    const std::vector<PartRule> rules = {
        {F::kBodyM, bodyStrips, [&](int, int r) { return seg[r]; },
         [&](int, int r, int, bool) {
             return Off{0, body[r], 0};
         }},
        {F::kHeadM, headStrips, [&](int, int) { return seg[0]; },
         [&](int, int, int, bool) {
             // The head follows segment 0 and takes no wave. It still meets the body when
             // swimming, because the body wave leaves the first five rings still.
             return Off{0, 0, 0};
         }},
        {F::kFlipperM,
         {{0, false}, {0, true}},
         [&](int, int) { return seg[5]; },
         [&](int, int j, int s, bool m) {
             // Side 0 is the free edge and side 1 the root, which stays fixed. The beat goes
             // sideways and up by the same amount, and only the sideways part changes sign on the
             // mirrored flipper.
             return s == 0 ? Off{0, m ? -fin[j] : fin[j], fin[j]} : Off{0, 0, 0};
         }},
        {F::kFlukesM,
         {{0, false}},
         [&](int, int) { return seg[19]; },
         [&](int, int j, int s, bool) {
             // The flukes lie flat, so their own wave acts on z, while the body's sway shifts them
             // in y. The free edge takes body entry 19 and the roots entry 18, but the whole part
             // bends with segment 19.
             return s == 0 ? Off{0, body[19], flukes[j]} : Off{0, body[18], 0};
         }},
    };
    ExpectPartsFollowRules(F::MeshTables(), rules, rec, 6, true);
    // Checks the same recording once more, now against the fish's own part list instead of the
    // rules above.
    ExpectPassFollowsParts(F::Parts(0), F::MeshTables(), t, rec, 6, 0);
}

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

TEST(Kind14Meshes, CountsExtentsAndTellingRows) {
    const auto& meshes = F::MeshTables();
    ASSERT_EQ(meshes.size(), 4u);
    const StripSize sizes[] = {
        {F::kBodyM, 5, 20}, {F::kHeadM, 5, 10}, {F::kFlipperM, 1, 13}, {F::kFlukesM, 1, 23}};
    ExpectStripSizes(meshes, sizes);
    // The head's box ends at x = -0.3847, where the body's begins, so the two meshes meet there
    // without overlapping.
    const MeshExtent exts[] = {
        {F::kBodyM, {-0.3847f, 0.4234f, -0.1033f, 0.1033f, -0.0807f, 0.1646f}},
        {F::kHeadM, {-0.5f, -0.3847f, -0.0659f, 0.0659f, 0.0108f, 0.1111f}},
        {F::kFlipperM, {-0.1788f, 0.0043f, -0.2950f, 0.2950f, -0.1466f, 0.0658f}},
        {F::kFlukesM, {0.3115f, 0.5f, -0.1792f, 0.1819f, 0.0565f, 0.0730f}},
    };
    for (const MeshExtent& e : exts) {
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(e.mesh)];
        ExpectExtents(m, e.box);
        ExpectUnitNormals(m, 2e-3);
        ExpectTexCoordsWithin(m, 0.006f, 0.993f, 1.007f, 1.994f);
    }
    struct Row {
        int mesh, strip, ring, side;
        mesh::MeshVertex v;
    };
    // The two head rows are one point: side 0 of strip 3 and side 1 of strip 2 must agree exactly,
    // since neighbouring strips share that edge.
    const Row rows[] = {
        {F::kBodyM, 0, 0, 0, {{-0.384729f, 0, 0.111082f}, {-0.158547f, 0, 0.987351f}, {0.129094f, 1.31001f}}},
        {F::kHeadM, 3, 0, 0, {{-0.5f, 0, 0.0629831f}, {-0.950728f, 0, -0.310028f}, {0.00585928f, 1.23395f}}},
        {F::kHeadM, 2, 0, 1, {{-0.5f, 0, 0.0629831f}, {-0.950728f, 0, -0.310028f}, {0.00585928f, 1.23395f}}},
        {F::kFlukesM,
         0,
         5,
         0,
         {{0.5f, 0.175821f, 0.0730154f}, {0.0757696f, -0.0107555f, -0.997067f}, {0.281306f, 1.9856f}}},
    };
    for (const Row& r : rows) {
        const mesh::MeshVertex& v = meshes[static_cast<std::size_t>(r.mesh)].At(r.strip, r.ring, r.side);
        EXPECT_EQ(v.pos, r.v.pos) << r.mesh;
        EXPECT_EQ(v.normal, r.v.normal) << r.mesh;
        EXPECT_EQ(v.tex, r.v.tex) << r.mesh;
    }
    // Body rings run from the upper midline down to the lower; the last ring lies on the midline.
    const mesh::MeshTable& body = meshes[F::kBodyM];
    for (int r = 0; r < 20; ++r) {
        EXPECT_EQ(body.At(0, r, 0).pos[1], 0) << r;
        EXPECT_EQ(body.At(4, r, 1).pos[1], 0) << r;
        // The direction is the reverse of kind 13's body, whose strips start at the lower midline;
        // code that relies on strip order cannot treat the two alike.
        EXPECT_GT(body.At(0, r, 0).pos[2], body.At(4, r, 1).pos[2]) << r;
    }
    // With the whole last ring at y = 0, the plain and mirrored halves close at the rear without a
    // gap.
    for (int s = 0; s < 5; ++s)
        for (int side = 0; side < 2; ++side) EXPECT_EQ(body.At(s, 19, side).pos[1], 0) << s;
    // The head's strips: rings 0..4 at -y, then the same five with y negated and the same normals and
    // texture; ring 4 stands on the body's ring 0.
    const mesh::MeshTable& head = meshes[F::kHeadM];
    for (int s = 0; s < 5; ++s)
        for (int r = 0; r < 5; ++r)
            for (int side = 0; side < 2; ++side) {
                const mesh::MeshVertex& a = head.At(s, r, side);
                const mesh::MeshVertex& b = head.At(s, r + 5, side);
                // Zero is allowed because points on the midline belong to both halves.
                EXPECT_LE(a.pos[1], 0);
                EXPECT_EQ(b.pos, (std::array<float, 3>{a.pos[0], -a.pos[1], a.pos[2]}));
                EXPECT_EQ(b.normal, a.normal);
                EXPECT_EQ(b.tex, a.tex);
            }
    for (int s = 0; s < 5; ++s) EXPECT_NEAR(head.At(s, 4, 0).pos[0], -0.3847f, 1e-4);
    // The flukes fan from eight roots: 3m .. 3m + 2 share root m, the last root serves 21 and 22.
    const mesh::MeshTable& flukes = meshes[F::kFlukesM];
    // Compares all pairs, so it proves both that rays of one group share a root and that the
    // groups are apart. Rays 18 to 20 stand on root 6, and root 7 carries only two rays.
    for (int a = 0; a < 23; ++a)
        for (int b = 0; b < 23; ++b)
            EXPECT_EQ(flukes.At(0, a, 1).pos == flukes.At(0, b, 1).pos,
                      std::min(a / 3, 7) == std::min(b / 3, 7))
                << a << " " << b;
}

}  // namespace
