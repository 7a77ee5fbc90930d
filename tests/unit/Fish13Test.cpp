// The kind-13 fish: its start values and draws, the snout's rhythm, its own and borrowed bend waves,
// one pass as drawn and the notched tail, and its meshes. The behaviour it shares with kind 14 is
// tested for both in FamilyDFishTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "models/fish/Fish13.h"
#include "models/fish/Fish15.h"
#include "models/fish/Fish23.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish13;

// Adapter over the shared swimming fixture: it keeps the fish and the recording of its draws
// together, so a test can change a field, run whole passes and read back the vertices, strips and
// matrix calls. Called without arguments, Pass runs one pass of variant 0, the plain tail.
struct Swimming : SwimmingFish<CFish13> {
    void Pass(int n = 1, int variant = 0) { PassesOf(n, variant); }
};

// The peeks must not count as draws, or the count of 4 after the constructor could not hold. The
// peeked positions also fix the order of the draws: pitch, snout counter, block 2's counter,
// wander counter. Swapping two of them in the constructor fails here even though the count stays
// 4.
TEST(Kind13Fish, StartValuesAndTheConstructorsFourDraws) {
    platform::RandReset();
    // The remainders bound the starts: the pitch target stays below 45, the two wave counters
    // below 15 and the wander counter below 200. Later tests rely on these bounds when they set a
    // counter beyond them by hand.
    const int pitch = PeekRand(0) % 45, snout = PeekRand(1) % 15, spare = PeekRand(2) % 15,
              wander = PeekRand(3) % 200;
    CFish13 f;
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(pitch));
    EXPECT_EQ(f.m_waves[F::kSnout].calls, snout);
    EXPECT_EQ(f.m_waves[2].calls, spare);
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_FLOAT_EQ(f.m_speed, 0.07f);
    EXPECT_TRUE(f.m_flap);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_EQ(f.m_heading, 0);
    EXPECT_EQ(f.m_yaw, 0);
    // In each row the second number is the call counter and the fourth the amplitude. Only the
    // snout block and block 2 start with a drawn counter; the other blocks count from 0. Rows with
    // empty braces expect a block of zeros.
    ExpectWaveStarts(f.m_waves,
                     {
                         {F::kBodyWave, {0, 0, 0.098174766f, 0.01f, 0.39269906f}},
                         {F::kSnout, {0, snout, 0, 0.003f, 0}},
                         {2, {0, spare, 0, 0.003f, 0}},
                         {3, {0, 0, 0.19634953f, 0.01f, 0.52359873f}},
                         {4, {}},
                         {F::kSideFin, {0, 0, 0.13089968f, 0.01f, 0.39269906f}},
                         {6, {}},
                         {F::kLowerFin, {0, 0, 0.15707962f, 0.03f, 0.39269906f}},
                         {8, {}},
                         {F::kLowerBlade, {0, 0, 0.78539813f, 0.01f, 0.52359873f}},
                         {F::kTailBlade, {0, 0, 0.78539813f, 0.02f, 0.39269906f}},
                     },
                     WaveMatch::kRounded);
    EXPECT_FLOAT_EQ(f.m_sway.limit, 0.008f);
    EXPECT_FLOAT_EQ(f.m_sway.step, 0.002f);
}

TEST(Kind13Fish, KindsThirteenNinetyTwoAndNinetyThreeHoldItAndItDraws) {
    // The three kind numbers must yield the very same table pointer, not merely equal contents, so
    // a change to kind 13's operations reaches 92 and 93 as well.
    const FishKindOps* ops = FishKindTable(13);
    ASSERT_NE(ops, nullptr);
    for (int kind : {92, 93}) EXPECT_EQ(FishKindTable(kind), ops) << kind;
    platform::RandReset();
    auto f = ops->create();
    // The table hands back a base pointer, so the cast is what proves which class was built. It is
    // an assertion because the draw below makes no sense on another fish.
    ASSERT_NE(dynamic_cast<CFish13*>(f.get()), nullptr);
    ops->setSwimBox(*f, -50, 50, 3, -22, -75, -80);
    EXPECT_EQ(RecordKindDraw(*ops, *f, 0, 0).vertices.size(), 838u);
}

// ---------------------------------------------------------------------------------------------------
// The snout and the bend waves
// ---------------------------------------------------------------------------------------------------

TEST(Kind13Waves, SnoutRampsAreZeroWhileShutAndRiseByRingWhenOpen) {
    // After the reset the snout counter starts below 15, so the two fills here stay far from the
    // flip at 52 and the flag set by hand holds through each fill. A true flag means shut.
    platform::RandReset();
    CFish13 f;
    for (bool shut : {true, false}) {
        f.m_flap = shut;
        F::Tables t;
        f.FillTables(t);
        for (int i = 0; i < 7; ++i) {
            // The ramp is the snout block's amplitude of 0.003 times the ring number: ring 0 never
            // moves, ring 2 gets 0.006 and ring 6 gets 0.018.
            const float open = 0.003f * static_cast<float>(i);
            if (i < 6) {
                EXPECT_NEAR(t[F::kLowerSnoutT][i], shut ? 0 : open, 1e-7) << i;
            }
            EXPECT_NEAR(t[F::kUpperSnoutT][i], shut ? 0 : open, 1e-7) << i;
        }
        // Were the lower ramp one entry too long, this would read 0.018 in the open round. The
        // zero comes from the fresh table, which the fill has left alone here.
        EXPECT_EQ(t[F::kLowerSnoutT][6], 0);  // the lower ramp has six entries
    }
}

// From a counter start c the toggle flips in Draw 52 - c and then on every 52nd Draw; both ramps of
// the flipping pass are still those of before the flip.
TEST(Kind13Waves, SnoutFlipsOnItsCountersRhythm) {
    // A counter starting at 0 flips in Draws 52, 104 and 156, and one starting at 51 in Draws 1,
    // 53, 105 and 157. The start of 51 lies outside the constructor's range and covers a flip in
    // the very first pass.
    ExpectFlapRhythm<Swimming>(F::kSnout, {0, 7, 14, 51}, 52, 170);
    platform::RandReset();
    CFish13 f;
    // One call short of the flip, so the single fill below both writes the ramps and toggles the
    // flag. If the toggle ran first, entry 6 would already hold 0.018.
    f.m_waves[F::kSnout].calls = 51;
    F::Tables t;
    f.FillTables(t);
    EXPECT_FALSE(f.m_flap);
    EXPECT_EQ(t[F::kUpperSnoutT][6], 0);  // filled while still shut
}

TEST(Kind13Waves, BodyWaveIsStillOverTheFrontHalfAndLeavesItsAmplitude) {
    platform::RandReset();
    CFish13 f;
    // The 20 entries match the body's 20 rings, and the first 10 of them have to stay still. The
    // last argument is the amplitude the constructor stored, which the wave must not overwrite.
    ExpectStillFrontTailWave(f, 3, F::kBodyWave, 20, 10, 0.01, 0.01f);
}

// The fins take kind 15's and kind 23's sine waves and the tail its own, each on its own block: entry
// i = amplitude x sin(i k + phase), the phase moving on every seventh pass.
TEST(Kind13Waves, EachFinWaveIsTheSineOnItsOwnBlockMovingEverySeventhPass) {
    // Ties a wave block to the table it fills and to the number of entries written, which equals
    // the ring count of the fin's mesh: 23, 9, 12 and 31.
    struct Fin {
        int block, table, rows;
    };
    const Fin fins[] = {{F::kSideFin, F::kSideFinT, 23},
                        {F::kLowerFin, F::kLowerFinT, 9},
                        {F::kLowerBlade, F::kLowerBladeT, 12},
                        {F::kTailBlade, F::kTailBladeT, 31}};
    platform::RandReset();
    Swimming s;
    CFish13& f = s.fish;
    for (int pass = 1; pass <= 21; ++pass) {
        // The phases are copied before the fill because the fill itself may advance them; a
        // reference to the block would show only the new value.
        std::array<float, kMaxFishWaves> before{};
        for (int b = 0; b < kMaxFishWaves; ++b) before[static_cast<std::size_t>(b)] = f.m_waves[b].phase;
        // A new table for each pass, so a value left from the pass before can neither satisfy the
        // sine check nor spoil the zero expected past the end.
        FishTables t;
        f.FillTables(t);
        for (const Fin& fin : fins) {
            const FishWave& w = f.m_waves[static_cast<std::size_t>(fin.block)];
            SCOPED_TRACE(testing::Message() << "block " << fin.block << " pass " << pass);
            // Checked in both directions: the phase must change in passes 7, 14 and 21 and must
            // stand still in the other 18.
            EXPECT_EQ(w.phase != before[static_cast<std::size_t>(fin.block)], pass % 7 == 0);
            // The expected sine uses the phase as it stands after the fill. So on pass 7 the table
            // must already follow the moved phase, which means the block advances before its
            // entries are computed.
            for (int i = 0; i < fin.rows; ++i)
                EXPECT_NEAR(t[fin.table][i], w.amplitude * Sin(w, i), 1e-7) << i;
            // The first entry past the fin's last ring must still be zero, which catches a wave
            // run with too large a row count.
            EXPECT_EQ(t[fin.table][fin.rows], 0);
        }
    }
    // The borrowed bodies are the holders' own forms.
    EXPECT_EQ(F::Fills()[4].sine.threshold, CFish15::kFinWave.threshold);
    // The index is the position in the fill list, so inserting or reordering fills makes these
    // lines read another wave's entry and they have to be moved along with it.
    EXPECT_EQ(F::Fills()[5].sine.threshold, CFish15::kFinWave.threshold);
    EXPECT_EQ(F::Fills()[6].sine.threshold, CFish23::kFinWave.threshold);
}

TEST(Kind13Waves, FirstWanderDecisionWritesTheFamilyPaceSet) {
    platform::RandReset();
    Swimming s;
    CFish13& f = s.fish;
    // Past anything the constructor can draw, since that stays below 200, so the decision falls in
    // the single pass that follows.
    f.m_wanderCalls = 301;
    s.Pass();
    // A counter back below 150 shows that the decision really took place. Without it the block
    // values below would still be the start values, and their failures would mislead.
    ASSERT_LT(f.m_wanderCalls, 150);
    // Each row holds the block and then the last three numbers of its start row. The body wave's
    // amplitude goes from 0.01 to 0.15 and the side fin's from 0.01 to 0.015, while the rows
    // marked as kept repeat the constructor's numbers.
    ExpectPacedWaves(f.m_waves, {
                                    {F::kBodyWave, 0.26179937f, 0.15f, 1.1780972f},
                                    {3, 0.62831849f, 0.0225f, 0.5890486f},
                                    {F::kSideFin, 0.19634953f, 0.015f, 0.7853981f},
                                    {F::kLowerFin, 0.15707962f, 0.03f, 0.39269906f},    // kept
                                    {F::kLowerBlade, 0.78539813f, 0.01f, 0.52359873f},  // kept
                                    {F::kTailBlade, 0.78539813f, 0.02f, 0.39269906f},   // kept
                                });
}

// ---------------------------------------------------------------------------------------------------
// One pass as drawn
// ---------------------------------------------------------------------------------------------------

TEST(Kind13Pass, EightHundredThirtyEightVerticesInThirtyTwoStrips) {
    platform::RandReset();
    Swimming s;
    // A fixed target replaces the drawn one, so the pass does not start from whatever the
    // generator gave.
    s.fish.m_pitchTarget = 10;
    s.Pass();
    EXPECT_EQ(s.rec.vertices.size(), 838u);
    std::vector<int> counts;
    for (const auto& p : s.rec.primitives) {
        EXPECT_EQ(p.mode, kFishQuadStrip);
        counts.push_back(p.vertexCount);
    }
    // A strip has two vertices per ring. The body's 5 strips of 20 rings give 40 vertices each,
    // and the mirrored second run makes 10 strips.
    std::vector<int> want(10, 40);   // body and mirror
    want.insert(want.end(), 6, 14);  // upper snout
    want.insert(want.end(), 4, 14);  // lower snout
    // In drawing order: sail 8, small blade 20, two side fins of 46, two lower fins of 18, keel
    // 24, tail 62 and four eye strips of 14. With the 400, 84 and 56 vertices above, the sum is
    // 838.
    for (int n : {8, 20, 46, 46, 18, 18, 24, 62, 14, 14, 14, 14}) want.push_back(n);
    EXPECT_EQ(counts, want);
    using Op = DrawRecorder::Op;
    const auto& ops = s.rec.MatrixOps();
    // The size is asserted first because the lines below index the list. Push comes first and pop
    // last, so the pass leaves the caller's matrix as it found it; between them stands a turn of
    // -90 degrees about x.
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, Op::kPush);
    EXPECT_EQ(ops[1].args, (std::array<float, 4>{-90, 1, 0, 0}));
    EXPECT_EQ(ops[2].args[0], -1);
    EXPECT_EQ(ops[3].kind, Op::kPop);
    // Both variants must tally to the same totals, because the notch only shifts existing tail
    // vertices and adds none.
    for (int variant : {0, F::kNotchedTail}) {
        const FishPartCounts c = CountFishParts(F::Parts(variant), F::MeshTables());
        EXPECT_EQ(c.vertices, 838) << variant;
        EXPECT_EQ(c.primitives, 32) << variant;
    }
}

// Every vertex where its mesh's rule puts it, the rules written out from the fish's description, with
// tables of distinct values and the size level at 6; variant 2 cuts the notch into the tail's edge.
TEST(Kind13Pass, EachPartTakesItsBendAndWaveOffsetsByItsRule) {
    for (int variant : {0, F::kNotchedTail}) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        platform::RandReset();
        CFish13 f;
        // A level other than the constructor's 4, so a scale fixed at the start value would show
        // up as wrong positions.
        f.m_sizeLevel = 6;
        f.m_variant = variant;
        F::Tables t;
        // The tables differ in start and slope, so a part that reads the wrong table, or the right
        // one a ring off, lands in a different place.
        FillLine(t, F::kLowerSnoutT, 6, 0.001f, 0.002f);
        FillLine(t, F::kUpperSnoutT, 7, 0.002f, 0.003f);
        FillLine(t, F::kSegmentsT, 20, 3.0f, 7.0f);
        FillLine(t, F::kBodyT, 20, 0.01f, 0.004f);
        FillLine(t, F::kSideFinT, 23, -0.02f, 0.002f);
        FillLine(t, F::kLowerFinT, 9, 0.015f, -0.001f);
        FillLine(t, F::kLowerBladeT, 12, 0.005f, 0.003f);
        FillLine(t, F::kTailBladeT, 31, -0.03f, 0.002f);
        // The parts are drawn straight from the hand-made tables, without a fill, so the rules
        // below can compute from the same numbers.
        const DrawRecorder rec = RecordDrawParts(f, t);
        const float* seg = t[F::kSegmentsT];
        const float* body = t[F::kBodyT];
        const float* up = t[F::kUpperSnoutT];
        const float* low = t[F::kLowerSnoutT];
        const float* side = t[F::kSideFinT];
        const float* lowFin = t[F::kLowerFinT];
        const float* blade = t[F::kLowerBladeT];
        const float* tail = t[F::kTailBladeT];
        using Off = PartRule::Off;
        // Lists the strips in drawing order: all plain ones first, then the same ones mirrored.
        // For n = 2 that is 0, 1, mirrored 0, mirrored 1. Interleaving each strip with its mirror
        // would not match the recording.
        const auto thenMirrors = [](int n) {
            std::vector<std::pair<int, bool>> v;
            for (bool m : {false, true})
                for (int k = 0; k < n; ++k) v.push_back({k, m});
            return v;
        };
        const float notch = variant == F::kNotchedTail ? 0.004f : 0.0f;
        // Each rule names a mesh, its strips with their mirror flag, the bend segment for a ring,
        // and the x, y, z offset for a strip, ring, side and mirror flag. The rules stand in
        // drawing order.
        const std::vector<PartRule> rules = {
            {F::kBodyM, thenMirrors(5), [&](int, int r) { return seg[r]; },
             [&](int, int r, int, bool) {
                 // The sideways offset keeps its sign on the mirrored half, so both flanks sway
                 // the same way. Negating it there would split the body along its midline.
                 return Off{0, body[r], 0};
             }},
            {F::kUpperSnoutM, thenMirrors(3), [&](int, int) { return seg[0]; },
             [&](int, int r, int, bool) {
                 // The last snout ring stays put although the ramp has a seventh entry, so the
                 // opening snout does not lift off the body at its rear end.
                 return Off{0, 0, r < 6 ? up[r] : 0};
             }},
            {F::kLowerSnoutM, thenMirrors(2), [&](int, int) { return seg[0]; },
             [&](int, int r, int, bool) {
                 // The sign is reversed against the upper snout, so the two open apart. Only the
                 // first four of the ramp's six entries are used.
                 return Off{0, 0, r < 4 ? -low[r] : 0};
             }},
            {F::kSailM,
             {{0, false}},
             [&](int, int k) { return seg[8 + k]; },
             [&](int, int, int, bool) {
                 return Off{0, 0, 0};
             }},
            {F::kSmallBladeM,
             {{0, false}},
             [&](int, int) { return seg[15]; },
             [&](int, int, int, bool) {
                 // The blade moves as one rigid piece with body entry 15, whatever the ring, and
                 // bends with the same segment.
                 return Off{0, body[15], 0};
             }},
            {F::kSideFinM, thenMirrors(1), [&](int, int) { return seg[4]; },
             [&](int, int j, int s, bool m) {
                 // Side 0 holds the roots and stays fixed, while side 1 moves by the same amount
                 // along all three axes. Only y changes sign on the mirrored fin, so the pair
                 // beats symmetrically.
                 return s == 1 ? Off{side[j], m ? -side[j] : side[j], side[j]} : Off{0, 0, 0};
             }},
            {F::kLowerFinM, thenMirrors(1), [&](int, int) { return seg[4]; },
             [&](int, int j, int s, bool m) {
                 // Here the roots are on side 1, so side 0 is the edge that moves, and only
                 // sideways.
                 return s == 0 ? Off{0, m ? -lowFin[j] : lowFin[j], 0} : Off{0, 0, 0};
             }},
            {F::kKeelM,
             {{0, false}},
             [&](int, int k) { return seg[10 + k / 2]; },
             [&](int, int k, int s, bool) {
                 // Two neighbouring rays share a root and therefore a body entry: rays 0 and 1 use
                 // entry 10, rays 10 and 11 use entry 15. The root edge follows the body alone and
                 // the free edge adds the blade's own wave.
                 return Off{0, body[10 + k / 2] + (s == 1 ? blade[k] : 0), 0};
             }},
            {F::kTailM,
             {{0, false}},
             [&](int, int) { return seg[18]; },
             [&](int, int j, int s, bool) {
                 // The cut grows with the ring number to 14 steps at ring 14, peaks at 16 steps at
                 // ring 15 and falls to 1 at ring 30. The peak is 16 x 0.004 = 0.064; ring 0 is
                 // not cut.
                 const float cut = notch * static_cast<float>(j < 15 ? j : 31 - j);
                 return s == 0 ? Off{-cut, body[19] + tail[j], 0} : Off{0, body[18], 0};
             }},
            {F::kEyeM, thenMirrors(2), [&](int, int) { return seg[0]; },
             [&](int, int, int, bool) {
                 return Off{0, 0, 0};
             }},
        };
        // The recording is checked twice: here against the rules written out above, and next
        // against the fish's own part list. An error made in that list alone therefore cannot
        // confirm itself.
        ExpectPartsFollowRules(F::MeshTables(), rules, rec, 6, true);
        ExpectPassFollowsParts(F::Parts(variant), F::MeshTables(), t, rec, 6, 0);
    }
}

// The notch at size level 4: the middle of the trailing edge moves furthest, 0.064 x 4 toward the head.
TEST(Kind13Pass, TheNotchedTailCutsItsTrailingEdgeAndNothingElse) {
    platform::RandReset();
    CFish13 f;
    F::Tables t;
    // Both recordings use the same fish and the same tables, so the variant is the only thing that
    // can make them differ.
    const DrawRecorder plain = RecordDrawParts(f, t);
    f.m_variant = F::kNotchedTail;
    const DrawRecorder notched = RecordDrawParts(f, t);
    ASSERT_EQ(plain.vertices.size(), notched.vertices.size());
    // Counted from the end of the pass: the eyes take the last 56 vertices and the tail the 62
    // before them, so the tail starts at vertex 720. A part added after the tail would shift this.
    const std::size_t tailStart = 838 - 56 - 62;
    float deepest = 0;
    for (std::size_t i = 0; i < plain.vertices.size(); ++i) {
        const float dx = notched.vertices[i].pos[0] - plain.vertices[i].pos[0];
        // The two sides of a ring alternate, so even offsets within the tail are side 0, the
        // trailing edge. Ring 15, the deepest, is vertex 750.
        const bool edge = i >= tailStart && i < tailStart + 62 && (i - tailStart) % 2 == 0;
        if (!edge) {
            EXPECT_EQ(dx, 0) << i;
        } else {
            // Negative x points to the head. Zero has to be allowed because ring 0 of the edge is
            // not cut.
            EXPECT_LE(dx, 0) << i;
            deepest = std::min(deepest, dx);
        }
        EXPECT_EQ(notched.vertices[i].pos[1], plain.vertices[i].pos[1]) << i;
    }
    EXPECT_NEAR(deepest, -0.064f * 4, 1e-5);
}

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

TEST(Kind13Meshes, CountsExtentsAndTellingRows) {
    const auto& meshes = F::MeshTables();
    ASSERT_EQ(meshes.size(), 10u);
    // Mesh, number of strips, rings per strip. The vertex counts of the pass and the row counts of
    // the waves depend on these.
    const StripSize sizes[] = {{F::kBodyM, 5, 20},    {F::kUpperSnoutM, 3, 7},  {F::kLowerSnoutM, 2, 7},
                               {F::kSailM, 1, 4},     {F::kSmallBladeM, 1, 10}, {F::kSideFinM, 1, 23},
                               {F::kLowerFinM, 1, 9}, {F::kKeelM, 1, 12},       {F::kTailM, 1, 31},
                               {F::kEyeM, 2, 7}};
    ExpectStripSizes(meshes, sizes);
    // The boxes give the lowest and highest x, then y, then z. The snout reaches x = -0.5 and the
    // tail 0.499, so the fish is about one unit long before scaling.
    const MeshExtent exts[] = {
        {F::kBodyM, {-0.4138f, 0.3588f, -0.0809f, 0.0809f, -0.1746f, 0.1028f}},
        {F::kUpperSnoutM, {-0.4990f, -0.4072f, -0.0595f, 0.0595f, -0.0724f, 0.0359f}},
        {F::kLowerSnoutM, {-0.5f, -0.4062f, -0.0595f, 0.0595f, -0.1221f, -0.0269f}},
        {F::kSailM, {-0.0929f, 0.0432f, -0.0021f, -0.0002f, 0.0791f, 0.2354f}},
        {F::kSmallBladeM, {0.1766f, 0.2413f, -0.0005f, -0.0002f, 0.0221f, 0.0548f}},
        {F::kSideFinM, {-0.3074f, -0.1860f, -0.2243f, 0.2243f, -0.1489f, -0.0950f}},
        {F::kLowerFinM, {-0.0942f, -0.0141f, -0.0504f, 0.0504f, -0.2321f, -0.1585f}},
        {F::kKeelM, {0.0022f, 0.2341f, 0.0003f, 0.0029f, -0.2354f, -0.0640f}},
        {F::kTailM, {0.2743f, 0.4990f, -0.0032f, -0.0002f, -0.1809f, 0.1389f}},
        {F::kEyeM, {-0.4559f, -0.3693f, -0.0655f, 0.0655f, -0.0723f, 0.0159f}},
    };
    for (const MeshExtent& e : exts) {
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(e.mesh)];
        ExpectExtents(m, e.box);
        ExpectUnitNormals(m, 2e-3);
        ExpectTexCoordsWithin(m, 0.006f, 0.992f, 1.006f, 1.994f);
    }
    // Addresses one vertex by mesh, strip, ring and side, with the position, normal and texture
    // coordinates expected there.
    struct Row {
        int mesh, strip, ring, side;
        mesh::MeshVertex v;
    };
    const Row rows[] = {
        {F::kBodyM,
         0,
         0,
         0,
         {{-0.406268f, 0, -0.122152f}, {-0.397971f, 0, -0.917398f}, {0.112869f, 1.63101f}}},
        {F::kBodyM,
         4,
         19,
         1,
         {{0.341578f, 0, 0.0240407f}, {0.0845986f, 0.949389f, 0.302496f}, {0.966645f, 1.86695f}}},
        {F::kEyeM,
         1,
         3,
         1,
         {{-0.417515f, -0.0655441f, -0.0264288f}, {-0.194072f, -0.980987f, 0}, {0.272533f, 1.42097f}}},
    };
    for (const Row& r : rows) {
        const mesh::MeshVertex& v = meshes[static_cast<std::size_t>(r.mesh)].At(r.strip, r.ring, r.side);
        // Compared exactly, without tolerance, so even a change by rounding in the mesh data is
        // noticed.
        EXPECT_EQ(v.pos, r.v.pos) << r.mesh;
        EXPECT_EQ(v.normal, r.v.normal) << r.mesh;
        EXPECT_EQ(v.tex, r.v.tex) << r.mesh;
    }
    // Each body ring runs from the lower midline to the upper one; the snout's tip lies on the midline.
    for (int r = 0; r < 20; ++r) {
        // The mirrored half is the same strips with y negated, so the outer edges must lie exactly
        // at y = 0 or a gap would open along the belly or back.
        EXPECT_EQ(meshes[F::kBodyM].At(0, r, 0).pos[1], 0) << r;
        EXPECT_EQ(meshes[F::kBodyM].At(4, r, 1).pos[1], 0) << r;
        EXPECT_LT(meshes[F::kBodyM].At(0, r, 0).pos[2], meshes[F::kBodyM].At(4, r, 1).pos[2]) << r;
    }
    for (int s = 0; s < 3; ++s)
        for (int side = 0; side < 2; ++side) EXPECT_EQ(meshes[F::kUpperSnoutM].At(s, 0, side).pos[1], 0);
    // The eye closes each ring on its first point.
    for (int s = 0; s < 2; ++s)
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(meshes[F::kEyeM].At(s, 6, side).pos, meshes[F::kEyeM].At(s, 0, side).pos);
}

// The fins fan from fewer roots than rays, as each states, and the blades face their sides.
TEST(Kind13Meshes, FinsFanFromTheirRootsAndBladesFaceTheirSides) {
    const auto& meshes = F::MeshTables();
    struct Fan {
        int mesh, rootSide;
        std::vector<int> rootOfRing;  // rings with the same number share one root vertex
    };
    std::vector<int> breast(23), lowerFin(9), keel(12);
    // Rays 0 to 11 fan from one root and rays 12 to 22 from a second.
    for (int r = 0; r < 23; ++r) breast[static_cast<std::size_t>(r)] = r < 12 ? 0 : 1;
    for (int r = 0; r < 9; ++r) lowerFin[static_cast<std::size_t>(r)] = r < 4 ? 0 : r == 4 ? 1 : 2;
    for (int r = 0; r < 12; ++r) keel[static_cast<std::size_t>(r)] = r / 2;
    const Fan fans[] = {{F::kSideFinM, 0, breast}, {F::kLowerFinM, 1, lowerFin}, {F::kKeelM, 0, keel}};
    for (const Fan& fan : fans) {
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(fan.mesh)];
        // Compares all pairs of rays in both directions: rays with the same number must share a
        // root exactly, and rays with different numbers must not.
        for (std::size_t a = 0; a < fan.rootOfRing.size(); ++a)
            for (std::size_t b = 0; b < fan.rootOfRing.size(); ++b) {
                const bool same = m.At(0, static_cast<int>(a), fan.rootSide).pos ==
                                  m.At(0, static_cast<int>(b), fan.rootSide).pos;
                EXPECT_EQ(same, fan.rootOfRing[a] == fan.rootOfRing[b]) << m.name << " " << a << " " << b;
            }
    }
    // The set keeps distinct positions only, so the 31 tail rays stand on 25 different roots.
    std::set<std::array<float, 3>> tailRoots;
    for (int r = 0; r < 31; ++r) tailRoots.insert(meshes[F::kTailM].At(0, r, 1).pos);
    EXPECT_EQ(tailRoots.size(), 25u);
    // Holds the sign of y that a blade's normals must have. Multiplying by it lets one test serve
    // both directions, and a product above 0.9 keeps the normal within about 26 degrees of the y
    // axis.
    struct Facing {
        int mesh;
        float ny;
    };
    for (const Facing& f :
         {Facing{F::kSailM, -1}, Facing{F::kSmallBladeM, -1}, Facing{F::kTailM, -1}, Facing{F::kKeelM, 1}})
        for (const mesh::MeshVertex& v : meshes[static_cast<std::size_t>(f.mesh)].vertices)
            EXPECT_GT(v.normal[1] * f.ny, 0.9f) << f.mesh;
}

}  // namespace
