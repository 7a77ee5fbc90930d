// The kind-16 fish: its constructor's draws and extent-only hull, its own tail wave and the sine waves
// it borrows, the pace, how every mesh is turned as a whole by the first segment's yaw and takes its
// wave (worked out here from the model's rules, not from its part list), the long-tail variant, the
// turn and the side-wall reversal as the meshes show them, and the meshes' counts, extents and rows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "models/fish/Fish16.h"
#include "models/fish/FishKinds.h"
#include "models/fish/SkinLayouts.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish16;

struct Swimming : SwimmingFish<CFish16> {
    void Pass(int variant = 0, int n = 1) { PassesOf(n, variant); }
};

// Vertices one pass sends, per mesh in drawing order (both sides), and their sum.
constexpr int kMeshVertices[] = {460, 84, 24, 92, 76, 40, 140, 56};
constexpr int kPassVertices = 972;
constexpr int kTailFirstVertex = 460 + 84 + 24 + 92 + 76 + 40;

TEST(Kind16Start, ConstructorDrawsFourNumbersAndSetsItsBlocks) {
    platform::RandReset();
    const StartDraws draws = StartDraws::Peek();
    CFish16 f;
    ExpectStartDraws(f, draws, F::kSpareWave1, F::kSpareWave2);
    ExpectWaveStarts(f.m_waves,
                     {{F::kBodyWave, {0, 0, 0.26179937f, 0, 0.7853981f}},
                      {F::kPectoralWave, {0, 0, 0.31415924f, 0.02f, 0.52359873f}},
                      {F::kBellyFinWave, {0, 0, 0.31415924f, 0.02f, 0.52359873f}},
                      {F::kRearFinWave, {0, 0, 0.31415924f, 0.02f, 0.52359873f}},
                      {F::kTailWave, {0, 0, 0.31415924f, 0.02f, 0.7853981f}}},
                     WaveMatch::kExact);
    EXPECT_EQ(f.m_sway.limit, 0.008f);
    EXPECT_EQ(f.m_sway.step, 0.002f);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_EQ(f.m_speed, 0.07f);
    EXPECT_TRUE(f.m_flap);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_EQ(f.m_heading, 0);
}

// The hull rule writes the extent factors only, also when the view resizes the kind again.
TEST(Kind16Start, SwimBoxAndAHullRuleThatStoresTheExtentOnly) {
    platform::RandReset();
    Swimming s;
    EXPECT_EQ(s.fish.m_hull, (std::array<float, 3>{1.0f, 0.34605f, 0.2778f}));
    EXPECT_EQ(s.fish.m_swimBox.yTop, 13);
    EXPECT_EQ(s.fish.m_swimBox.yBottom, -17);
    EXPECT_EQ(s.fish.m_box, (std::array<float, 6>{}));
    EXPECT_EQ(s.fish.m_head, (std::array<float, 3>{}));
    s.Pass();
    const auto box = s.fish.m_box;
    const auto outer = s.fish.m_outerBox;
    const auto head = s.fish.m_head;
    EXPECT_NE(box, (std::array<float, 6>{}));
    s.fish.m_held = true;
    s.fish.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_FALSE(s.fish.m_held);
    EXPECT_EQ(s.fish.m_box, box);
    EXPECT_EQ(s.fish.m_outerBox, outer);
    EXPECT_EQ(s.fish.m_head, head);
}

// Each table of a pass, from its block: the body's tail form (slope 0.005 from ring 19, halved) moving
// on every 5th pass, the four sine fills on every 7th; the level does not enter.
TEST(Kind16Fills, EachTableTakesItsFormAndMovesOnItsPass) {
    struct Case {
        int table, block, rows, threshold;
        bool tail;
    };
    const Case cases[] = {{F::kBodyT, F::kBodyWave, 23, 3, true},
                          {F::kPectoralT, F::kPectoralWave, 23, 5, false},
                          {F::kBellyFinT, F::kBellyFinWave, 19, 5, false},
                          {F::kRearFinT, F::kRearFinWave, 10, 5, false},
                          {F::kTailT, F::kTailWave, 35, 5, false}};
    platform::RandReset();
    Swimming s;
    s.fish.m_sizeLevel = 6;
    std::vector<std::vector<int>> moves(std::size(cases));
    for (int pass = 1; pass <= 14; ++pass) {
        std::vector<float> before;
        for (const Case& c : cases) before.push_back(s.fish.m_waves[static_cast<std::size_t>(c.block)].phase);
        const FishTables t = s.Tables();
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            const Case& c = cases[k];
            SCOPED_TRACE(testing::Message() << "table " << c.table << " pass " << pass);
            const FishWave& b = s.fish.m_waves[static_cast<std::size_t>(c.block)];
            if (b.phase != before[k]) moves[k].push_back(pass);
            for (int i = 0; i < c.rows; ++i) {
                const double want =
                    c.tail ? (i < 19 ? 0.0 : (i - 19) * 0.005 * Sin(b, i) * 0.5) : 0.02 * Sin(b, i);
                EXPECT_NEAR(t[c.table][i], want, 1e-7) << i;
            }
            // Nothing past the table's own rows.
            EXPECT_EQ(t[c.table][c.rows], 0);
        }
    }
    EXPECT_EQ(moves[0], (std::vector<int>{5, 10}));
    for (std::size_t k = 1; k < std::size(cases); ++k) EXPECT_EQ(moves[k], (std::vector<int>{7, 14})) << k;
    // Its own Wave1 and Wave5 are the body's and the tail's fills.
    float own[35] = {};
    const float phase = s.fish.m_waves[F::kTailWave].phase;
    for (int call = 0; call < 7; ++call) s.fish.Wave5(own, 35);
    EXPECT_FLOAT_EQ(s.fish.m_waves[F::kTailWave].phase, phase + 0.7853981f);
}

// Rings 0 to 18 of the body never move; the last ring swings within +-0.0075, through whole phase
// cycles.
TEST(Kind16Fills, OnlyTheLastFourBodyRingsSwing) {
    platform::RandReset();
    CFish16 f;
    float lo = 0, hi = 0;
    for (int call = 0; call < 400; ++call) {
        float t[23];
        std::fill(std::begin(t), std::end(t), 9.0f);
        f.Wave1(t, 23);
        for (int i = 0; i < 19; ++i) ASSERT_EQ(t[i], 0.0f) << i;
        lo = std::min(lo, t[22]);
        hi = std::max(hi, t[22]);
    }
    EXPECT_LE(hi, 0.0075f);
    EXPECT_GE(lo, -0.0075f);
    EXPECT_GT(hi, 0.007f);
    EXPECT_LT(lo, -0.007f);
}

// SetPace draws one number and rewrites the body's wave and the side fins' wave by the factor; the
// other blocks and every phase stay.
TEST(Kind16Pace, PaceRewritesTheBodyAndSideFinWaves) {
    for (float target : {0.4f, 0.07f, 0.05f}) {
        SCOPED_TRACE(target);
        const float f = target >= 0.07f ? 1.5f : 1.0f;
        platform::RandReset();
        CFish16 fish;
        for (FishWave& w : fish.m_waves) w.phase = 0.25f;
        const auto untouched = std::array{fish.m_waves[F::kBellyFinWave], fish.m_waves[F::kRearFinWave],
                                          fish.m_waves[F::kTailWave]};
        const std::uint64_t before = platform::RandDrawCount();
        fish.SetPace(target, false);
        EXPECT_EQ(platform::RandDrawCount() - before, 1u);
        EXPECT_FALSE(fish.m_flap);
        const FishWave& body = fish.m_waves[F::kBodyWave];
        EXPECT_EQ(body.waveNumber, 0.26179937f);
        EXPECT_EQ(body.phaseStep, f * 0.7853981f);
        const FishWave& side = fish.m_waves[F::kPectoralWave];
        EXPECT_EQ(side.waveNumber, 0.6283185f);
        EXPECT_EQ(side.amplitude, f * 0.015f);
        EXPECT_EQ(side.phaseStep, f * 0.39269906f);
        for (const FishWave& w : fish.m_waves) EXPECT_EQ(w.phase, 0.25f);
        const auto after = std::array{fish.m_waves[F::kBellyFinWave], fish.m_waves[F::kRearFinWave],
                                      fish.m_waves[F::kTailWave]};
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].waveNumber, untouched[i].waveNumber) << i;
            EXPECT_EQ(after[i].amplitude, untouched[i].amplitude) << i;
            EXPECT_EQ(after[i].phaseStep, untouched[i].phaseStep) << i;
        }
    }
}

// Every mesh, from the model's rules: all of it turned by the first turn entry only; the body's rings
// moved across by their wave entry, the same way on both sides; each fan's rim moved by its entry,
// the mirror image the other way; everything before the size level.
TEST(Kind16Parts, EveryMeshTurnsByTheFirstEntryAndTakesItsWave) {
    using Off = PartRule::Off;
    const FishTables t = DistinctTables(F::kTurnT);
    const auto whole = [&](int, int) { return t[F::kTurnT][0]; };
    const auto none = [](int, int, int, bool) { return Off{0, 0, 0}; };
    const auto fan = [&](int table) {
        return [&t, table](int, int r, int side, bool mirrored) {
            const float w = side == 0 ? t[table][r] : 0;
            return Off{0, mirrored ? -w : w, 0};
        };
    };
    for (int level : {1, 4, 6}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        platform::RandReset();
        CFish16 f;
        f.m_sizeLevel = level;
        const std::vector<PartRule> rules = {
            {F::kBodyM, StripsThenMirrors(5), whole,
             [&](int, int r, int, bool) {
                 return Off{0, t[F::kBodyT][r], 0};
             }},
            {F::kFaceM, StripsThenMirrors(3), whole, none},
            {F::kMouthM, StripsThenMirrors(1), whole, none},
            {F::kPectoralM, StripsThenMirrors(1), whole, fan(F::kPectoralT)},
            {F::kBellyFinM, StripsThenMirrors(1), whole, fan(F::kBellyFinT)},
            {F::kRearFinM, StripsThenMirrors(1), whole, fan(F::kRearFinT)},
            {F::kTailM, StripsThenMirrors(1), whole, fan(F::kTailT)},
            {F::kEyeM, StripsThenMirrors(2), whole, none},
        };
        const DrawRecorder rec = RecordDrawParts(f, t);
        ExpectPartsFollowRules(F::MeshTables(), rules, rec, level, true);
        EXPECT_EQ(rec.CountPrimitives(kFishQuadStrip), 30);
        EXPECT_EQ(static_cast<int>(rec.primitives.size()), 30);
        ExpectPassFollowsParts(F::Parts(0), F::MeshTables(), t, rec, level, 0);
    }
}

// Variant 1 multiplies the x of every tail rim point by 1.4 on both sides, waves and all; the tail's
// roots and every other mesh are those of variant 0.
TEST(Kind16Parts, VariantOneStretchesOnlyTheTailRim) {
    const FishTables t = DistinctTables(F::kTurnT);
    platform::RandReset();
    CFish16 f;
    const DrawRecorder plain = RecordDrawParts(f, t);
    f.m_variant = 1;
    const DrawRecorder stretched = RecordDrawParts(f, t);
    ASSERT_EQ(plain.vertices.size(), static_cast<std::size_t>(kPassVertices));
    ASSERT_EQ(stretched.vertices.size(), plain.vertices.size());
    ExpectPassFollowsParts(F::Parts(1), F::MeshTables(), t, stretched, 4, 0);
    // Unturned coordinates: the turn is the same in both, so compare after undoing it.
    const double a = -t[F::kTurnT][0] * M_PI / 180;
    const auto unturned = [a](const std::array<float, 3>& p) {
        return std::array<double, 3>{p[0] * std::cos(a) - p[1] * std::sin(a),
                                     p[0] * std::sin(a) + p[1] * std::cos(a), p[2]};
    };
    int rims = 0;
    for (std::size_t i = 0; i < plain.vertices.size(); ++i) {
        const auto p = unturned(plain.vertices[i].pos), q = unturned(stretched.vertices[i].pos);
        const int k = static_cast<int>(i) - kTailFirstVertex;
        const bool rim = k >= 0 && k < 140 && k % 2 == 0;
        rims += rim;
        EXPECT_NEAR(q[0], rim ? 1.4 * p[0] : p[0], 1e-5) << i;
        EXPECT_NEAR(q[1], p[1], 1e-5) << i;
        EXPECT_NEAR(q[2], p[2], 1e-5) << i;
    }
    EXPECT_EQ(rims, 70);
    EXPECT_EQ(F::Parts(2).data(), F::Parts(0).data());
}

// The face's vertices as the last pass sent them (after the whole-fish turn, before the fish's matrix).
std::vector<std::array<float, 3>> FacePositions(const DrawRecorder& rec) {
    std::vector<std::array<float, 3>> out;
    for (int i = kMeshVertices[0]; i < kMeshVertices[0] + kMeshVertices[1]; ++i)
        out.push_back(rec.vertices[static_cast<std::size_t>(i)].pos);
    return out;
}

// A new heading of 180: the first segment is the yaw itself, which steps 45 degrees on every third
// pass, so the whole fish turns with it and ends with its face at +x; every vertex is the table's
// turned by that one angle.
TEST(Kind16Turn, TheWholeFishTurnsWithTheYawEveryThirdPass) {
    platform::RandReset();
    Swimming s;
    s.fish.m_pitchTarget = 0;
    s.Pass();
    for (const auto& p : FacePositions(s.rec)) EXPECT_LT(p[0], 0);
    s.fish.m_heading = 180;
    std::vector<int> angles;
    const mesh::MeshVertex& v = F::MeshTables()[F::kFaceM].vertices[0];
    for (int pass = 1; pass <= 13; ++pass) {
        s.Pass();
        const int angle = s.fish.m_segmentYaw[0];
        angles.push_back(angle);
        const double a = angle * M_PI / 180;
        const auto& got = s.rec.vertices[static_cast<std::size_t>(kMeshVertices[0])].pos;
        EXPECT_NEAR(got[0], 4 * (v.pos[0] * std::cos(a) - v.pos[1] * std::sin(a)), 1e-5) << pass;
        EXPECT_NEAR(got[1], 4 * (v.pos[0] * std::sin(a) + v.pos[1] * std::cos(a)), 1e-5) << pass;
    }
    EXPECT_EQ(angles, (std::vector<int>{0, 45, 45, 45, 90, 90, 90, 135, 135, 135, 180, 180, 180}));
    for (const auto& p : FacePositions(s.rec)) EXPECT_GT(p[0], 0);
}

// The side walls: a fish beyond one turns about; on its next pass every turn entry and the yaw take
// the new heading at once, and it swims away from the wall, the way it now faces.
TEST(Kind16Turn, AnXWallTurnsTheWholeFishAboutAtOnce) {
    struct Case {
        float x;
        int heading, newHeading, wall;
    };
    for (const Case& c : {Case{-51, 0, 180, kWallXMin}, Case{51, 180, 0, kWallXMax}}) {
        SCOPED_TRACE(c.x);
        platform::RandReset();
        Swimming s;
        s.fish.m_pitchTarget = 0;
        s.fish.m_heading = c.heading;
        s.fish.m_yaw = static_cast<float>(c.heading);
        s.fish.m_turnTarget = static_cast<float>(c.heading);
        s.fish.m_pos[0] = c.x;
        s.Pass();
        EXPECT_EQ(s.fish.m_wallCode, c.wall);
        EXPECT_EQ(s.fish.m_heading, c.newHeading);
        const float atWall = s.fish.m_pos[0];
        EXPECT_EQ(atWall, c.x < 0 ? -48 : 48);
        s.Pass();
        EXPECT_EQ(s.fish.m_yaw, static_cast<float>(c.newHeading));
        for (int i = 0; i < F::kSegments; ++i) EXPECT_EQ(s.fish.m_segmentYaw[i], c.newHeading) << i;
        for (const auto& p : FacePositions(s.rec)) EXPECT_EQ(p[0] > 0, c.newHeading == 180);
        EXPECT_EQ(s.fish.m_pos[0] > atWall, c.x < 0);
    }
}

// A new fish at the spawn point (z 50) is on the near plane after its first pass; a fish at z -75 is in
// neither depth band.
TEST(Kind16Swim, ANewFishIsPutOnTheNearPlaneWhichNoDepthBandHolds) {
    platform::RandReset();
    Swimming s;
    s.fish.m_pos = {10, 0, 50};
    s.Pass();
    EXPECT_EQ(s.fish.m_pos[2], -75);
    EXPECT_EQ(s.fish.m_wallCode, kWallZNear);
    EXPECT_FALSE(s.fish.InDepthBand());
    for (float z : {-74.0f, -76.0f}) {
        s.fish.m_pos[2] = z;
        EXPECT_TRUE(s.fish.InDepthBand()) << z;
    }
}

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

TEST(Kind16Meshes, StripsExtentsAndSharedRoots) {
    const std::vector<mesh::MeshTable>& m = F::MeshTables();
    ASSERT_EQ(m.size(), 8u);
    const StripSize sizes[] = {{F::kBodyM, 5, 23},     {F::kFaceM, 3, 7},      {F::kMouthM, 1, 6},
                               {F::kPectoralM, 1, 23}, {F::kBellyFinM, 1, 19}, {F::kRearFinM, 1, 10},
                               {F::kTailM, 1, 35},     {F::kEyeM, 2, 7}};
    ExpectStripSizes(m, sizes);
    for (std::size_t k = 0; k < m.size(); ++k) {
        EXPECT_TRUE(m[k].mirrored) << m[k].name;
        EXPECT_EQ(m[k].DrawnVertices(), kMeshVertices[k]) << m[k].name;
    }
    for (int k : {F::kBodyM, F::kFaceM, F::kEyeM}) ExpectStripsShareRows(m[static_cast<std::size_t>(k)]);
    const MeshExtent extents[] = {
        {F::kBodyM, {-0.4677f, 0.2857f, -0.1493f, 0.1493f, -0.1746f, 0.2975f}},
        {F::kFaceM, {-0.5f, -0.4283f, -0.1125f, 0.1125f, -0.0139f, 0.1435f}},
        {F::kMouthM, {-0.4994f, -0.4432f, -0.0801f, 0.0801f, -0.0173f, 0.0569f}},
        {F::kPectoralM, {-0.1985f, -0.0781f, -0.2695f, 0.2695f, -0.1409f, -0.0332f}},
        {F::kBellyFinM, {-0.0710f, 0.0876f, -0.0962f, 0.0962f, -0.2967f, -0.1533f}},
        {F::kRearFinM, {0.1454f, 0.3003f, -0.0512f, 0.0512f, -0.0321f, 0.0268f}},
        {F::kTailM, {0.1535f, 0.5f, -0.2308f, 0.2308f, -0.1931f, 0.1509f}},
        {F::kEyeM, {-0.4045f, -0.3361f, -0.1214f, 0.1214f, 0.0537f, 0.1210f}},
    };
    for (const MeshExtent& e : extents) ExpectExtents(m[static_cast<std::size_t>(e.mesh)], e.box);
    // The fans' roots: each ring's second vertex, so many distinct points.
    struct Roots {
        int mesh, distinct;
    };
    for (const Roots& r :
         {Roots{F::kPectoralM, 2}, Roots{F::kBellyFinM, 8}, Roots{F::kRearFinM, 5}, Roots{F::kTailM, 19}}) {
        const mesh::MeshTable& t = m[static_cast<std::size_t>(r.mesh)];
        std::set<std::array<float, 3>> roots, rims;
        for (int ring = 0; ring < t.strips[0].rings; ++ring) {
            roots.insert(t.At(0, ring, 1).pos);
            rims.insert(t.At(0, ring, 0).pos);
        }
        EXPECT_EQ(static_cast<int>(roots.size()), r.distinct) << t.name;
        EXPECT_EQ(static_cast<int>(rims.size()), t.strips[0].rings) << t.name;
    }
    // The eye: closed rings, the centre one point.
    const mesh::MeshTable& eye = m[F::kEyeM];
    for (int strip = 0; strip < 2; ++strip)
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(eye.At(strip, 0, side).pos, eye.At(strip, 6, side).pos);
    for (int ring = 0; ring < 7; ++ring) EXPECT_EQ(eye.At(1, ring, 1).pos, eye.At(1, 0, 1).pos);
}

TEST(Kind16Meshes, GivenRowsRearRingAndTextureRanges) {
    const std::vector<mesh::MeshTable>& m = F::MeshTables();
    struct Row {
        int mesh, strip, ring, side;
        mesh::MeshVertex v;
    };
    const Row rows[] = {
        {F::kBodyM, 0, 0, 0, {{-0.459722f, 0, 0.14279f}, {-0.910672f, 0, 0.41313f}, {0.0510695f, 1.4266f}}},
        {F::kBodyM,
         0,
         0,
         1,
         {{-0.453733f, -0.0304809f, 0.143452f}, {-0.797098f, -0.44111f, 0.412379f}, {0.0794658f, 1.41896f}}},
        {F::kBodyM,
         1,
         0,
         0,
         {{-0.453733f, -0.0304809f, 0.143452f}, {-0.797098f, -0.44111f, 0.412379f}, {0.0794658f, 1.41896f}}},
        {F::kBodyM, 0, 22, 0, {{0.285656f, 0, 0.107564f}, {0.814927f, 0, -0.579563f}, {0.887726f, 1.3799f}}},
        {F::kTailM,
         0,
         0,
         0,
         {{0.318979f, -0.0000143f, 0.123182f}, {-0.376386f, 0.0191366f, 0.926265f}, {0.855233f, 1.96375f}}},
        {F::kTailM,
         0,
         0,
         1,
         {{0.269832f, 0.00000559f, 0.100266f}, {-0.424223f, 0.111069f, 0.898721f}, {0.817739f, 1.942f}}},
        {F::kPectoralM,
         0,
         0,
         1,
         {{-0.19848f, -0.093209f, -0.0407857f}, {-0.829362f, -0.285746f, -0.480111f}, {0.271484f, 1.92778f}}},
    };
    for (const Row& r : rows) {
        const mesh::MeshVertex& got = m[static_cast<std::size_t>(r.mesh)].At(r.strip, r.ring, r.side);
        SCOPED_TRACE(testing::Message() << m[static_cast<std::size_t>(r.mesh)].name << " ring " << r.ring);
        EXPECT_EQ(got.pos, r.v.pos);
        EXPECT_EQ(got.normal, r.v.normal);
        EXPECT_EQ(got.tex, r.v.tex);
    }
    EXPECT_EQ(m[F::kTailM].At(0, 7, 0).pos, (std::array<float, 3>{0.5f, -0.0387992f, 0.107701f}));

    // The body's rear ring lies on the midline; the top and bottom midlines are its ends.
    const mesh::MeshTable& body = m[F::kBodyM];
    for (int strip = 0; strip < 5; ++strip)
        for (int side = 0; side < 2; ++side) EXPECT_EQ(body.At(strip, 22, side).pos[1], 0) << strip;
    for (int ring = 0; ring < 23; ++ring) {
        EXPECT_EQ(body.At(0, ring, 0).pos[1], 0) << ring;
        EXPECT_EQ(body.At(4, ring, 1).pos[1], 0) << ring;
    }

    // Every texture coordinate in its part's range, but the rear ring's third row, which reads (0, 0).
    struct Range {
        int mesh;
        skinlayout::Rect r;
    };
    namespace skin = skinlayout::fish16;
    const Range ranges[] = {{F::kBodyM, skin::kBody},       {F::kFaceM, skin::kFace},
                            {F::kMouthM, skin::kMouth},     {F::kPectoralM, skin::kPectoral},
                            {F::kBellyFinM, skin::kPelvic}, {F::kRearFinM, skin::kRearFin},
                            {F::kTailM, skin::kTail},       {F::kEyeM, skin::kEye}};
    for (const Range& range : ranges) {
        const mesh::MeshTable& t = m[static_cast<std::size_t>(range.mesh)];
        for (std::size_t i = 0; i < t.vertices.size(); ++i) {
            const auto& tex = t.vertices[i].tex;
            const bool corner = range.mesh == F::kBodyM && (static_cast<int>(i) == body.Index(1, 22, 1) ||
                                                            static_cast<int>(i) == body.Index(2, 22, 0));
            if (corner) {
                EXPECT_EQ(tex, (std::array<float, 2>{0, 0}));
                continue;
            }
            EXPECT_GE(tex[0], range.r.s0 - 1e-6) << t.name << " " << i;
            EXPECT_LE(tex[0], range.r.s1 + 1e-6) << t.name << " " << i;
            EXPECT_GE(tex[1], 1 + range.r.t0 - 1e-6) << t.name << " " << i;
            EXPECT_LE(tex[1], 1 + range.r.t1 + 1e-6) << t.name << " " << i;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

// One pass: no sway and no turn of its own (only the frame upright and the pitch), then its thirty
// strips; a hidden fish sends the same primitives empty and swims the same.
TEST(Kind16Pass, NoSwayNoTurnOfItsOwnAndAHiddenFishStillSwims) {
    platform::RandReset();
    Swimming shown;
    platform::RandReset();
    Swimming hidden;
    PassShownAndHidden(shown, hidden, 30);
    EXPECT_EQ(shown.rec.vertices.size(), static_cast<std::size_t>(kPassVertices));
    EXPECT_EQ(shown.rec.primitives.size(), 30u);
    EXPECT_EQ(shown.fish.m_sway.value, 0);
    const std::vector<DrawRecorder::Op> ops = shown.rec.MatrixOps();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, DrawRecorder::Op::kPush);
    EXPECT_EQ(ops[1].kind, DrawRecorder::Op::kRotate);
    EXPECT_EQ(ops[1].args, (std::array<float, 4>{-90, 1, 0, 0}));
    EXPECT_EQ(ops[2].kind, DrawRecorder::Op::kRotate);
    EXPECT_EQ(ops[3].kind, DrawRecorder::Op::kPop);
    EXPECT_EQ(hidden.fish.m_pos, shown.fish.m_pos);
    EXPECT_EQ(hidden.fish.m_box, shown.fish.m_box);
    for (std::size_t b = 0; b < 11; ++b) EXPECT_EQ(hidden.fish.m_waves[b].phase, shown.fish.m_waves[b].phase);
}

// Kinds 16 and 94 share the class's entry; every variant sends the same counts.
TEST(Kind16Pass, KindTableAndVerticesPerVariant) {
    const FishKindOps* ops = FishKindTable(16);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_EQ(FishKindTable(94), ops);
    EXPECT_STREQ(FishKindClassName(16), "CFish16");
    for (int variant : {0, 1, 2}) {
        SCOPED_TRACE(variant);
        platform::RandReset();
        Swimming s;
        s.Pass(variant);
        EXPECT_EQ(s.rec.vertices.size(), static_cast<std::size_t>(kPassVertices));
        EXPECT_EQ(s.fish.m_variant, variant);
    }
}

}  // namespace
