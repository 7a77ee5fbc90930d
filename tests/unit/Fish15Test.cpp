// The kind-15 fish: its constructor's draws and blocks, the family's pace set and hull it takes from
// kind 18, its seven wave bodies (the body's tail wave and the fin sine that kinds 13 and 18 borrow),
// every part of the plain fish from the model's rules (worked out here, not from its part list), its
// variants' lines, loop and reshaped parts, the meshes' extents and stated rows, and a pass's counts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish15.h"
#include "models/fish/Fish18.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishStatedRows.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish15;

struct Swimming : SwimmingFish<CFish15> {
    using SwimmingFish::SwimmingFish;
    void Pass(int variant = 0) { PassesOf(1, variant); }
};

TEST(Kind15Start, ConstructorDrawsFourNumbersAndTakesTheFamilysPaceAndHull) {
    platform::RandReset();
    const StartDraws draws = StartDraws::Peek();
    CFish15 f;
    ExpectStartDraws(f, draws, 1, 2);
    EXPECT_EQ(f.ClassData().pace.data(), CFish18::kPaceSet);
    const std::array<std::array<float, 3>, 11> blocks{{
        {0.19634953f, 0.03f, 0.52359873f},
        {0, 0.003f, 0},
        {0, 0.003f, 0},
        {0.31415924f, 0.01f, 0.52359873f},
        {0.31415924f, 0.02f, 0.52359873f},
        {0.31415924f, 0.02f, 0.52359873f},
        {0.31415924f, 0.02f, 0.52359873f},
        {0.31415924f, 0.005f, 0.52359873f},
        {0.19634953f, 0.03f, 0.52359873f},
        {0.31415924f, 0.03f, 0.52359873f},
        {0.31415924f, 0.02f, 0.52359873f},
    }};
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        EXPECT_EQ(f.m_waves[b].waveNumber, blocks[b][0]) << b;
        EXPECT_EQ(f.m_waves[b].amplitude, blocks[b][1]) << b;
        EXPECT_EQ(f.m_waves[b].phaseStep, blocks[b][2]) << b;
    }
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1, 0.34605f, 0.2778f}));
    EXPECT_EQ(f.m_sidePoints[1], (std::array<float, 3>{-0.0763215f, -0.1389f, -0.0055011f}));
    // The first pace decision rewrites the body wave and the upper blade's.
    f.SetPace(0.2f, true);
    EXPECT_FLOAT_EQ(f.m_waves[F::kBodyWave].phaseStep, 1.17809725f);
    EXPECT_FLOAT_EQ(f.m_waves[F::kUpperBlade].amplitude, 0.0225f);
    EXPECT_EQ(f.m_waves[F::kTailBlade].amplitude, 0.03f);
}

// Each wave body by its number: its block, the calls on which its phase moves, and what it writes.
TEST(Kind15Pass, EachWaveAdvancesItsBlockAndWritesItsForm) {
    struct Case {
        int wave, block, rows;
        std::vector<int> moves;
    };
    const Case cases[] = {
        {2, F::kBodyWave, 15, {5, 10, 15}}, {3, F::kUpperBlade, 23, {7, 14}}, {4, F::kSidePair, 20, {7, 14}},
        {5, F::kLowerPair, 10, {7, 14}},    {6, F::kLowerBlade, 10, {7, 14}}, {7, F::kTailBlade, 25, {7, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        platform::RandReset();
        CFish15 f;
        FishWave& w = f.m_waves[static_cast<std::size_t>(c.block)];
        const float amplitude = w.amplitude;
        std::vector<int> moves;
        float t[32] = {};
        for (int call = 1; call <= 15; ++call) {
            const float phase = w.phase;
            static_cast<CFishClass<F>&>(f).Wave(c.wave, t, c.rows);
            if (w.phase != phase) moves.push_back(call);
        }
        EXPECT_EQ(moves, c.moves);
        for (int i = 0; i < c.rows; ++i) {
            // The body's first ten entries are exactly 0; the last five sway up to 0.01.
            const double want =
                c.wave == 2 ? (i < 10 ? 0.0 : (i - 10) * 0.005 * Sin(w, i) * 0.5) : amplitude * Sin(w, i);
            EXPECT_NEAR(t[i], want, 1e-7) << i;
            if (c.wave == 2 && i < 10) {
                EXPECT_EQ(t[i], 0) << i;
            }
        }
        EXPECT_EQ(w.amplitude, amplitude);
    }
}

// A phase that lands exactly on the wrap value stays; the next step carries it above and it wraps to 0.
TEST(Kind15Pass, APhaseOnTheWrapValueStaysAndWrapsOnTheNextStep) {
    platform::RandReset();
    CFish15 f;
    FishWave& w = f.m_waves[F::kSidePair];
    w.phase = 6.283185f;
    float t[20];
    f.Wave4(t, 20);
    EXPECT_EQ(w.phase, 6.283185f);
    w.calls = 6;
    f.Wave4(t, 20);
    EXPECT_EQ(w.phase, 0);
    EXPECT_EQ(w.calls, 0);
}

// Every part of the plain fish from the model's rules, at three size levels: the sail's outline is
// reached by the level twice, the mirrored pairs negate their sway, the body's both flanks keep it.
TEST(Kind15Parts, ThePlainFishFollowsTheModelsRules) {
    using Off = PartRule::Off;
    FishTables t;
    for (int i = 0; i < 32; ++i) {
        t[F::kSegmentsT][i] = 4.0f * static_cast<float>(i) + 1;
        t[F::kBodyT][i] = 0.001f * static_cast<float>(i + 1);
        t[F::kUpperBladeT][i] = 0.002f * static_cast<float>(i + 1);
        t[F::kSidePairT][i] = 0.0025f * static_cast<float>(i + 1);
        t[F::kLowerPairT][i] = 0.003f * static_cast<float>(i + 1);
        t[F::kLowerBladeT][i] = 0.0035f * static_cast<float>(i + 1);
        t[F::kTailBladeT][i] = 0.004f * static_cast<float>(i + 1);
    }
    const auto T = [&](int table, int i) { return t[table][i]; };
    const auto afterAll = [](int strips) {
        std::vector<std::pair<int, bool>> order;
        for (bool m : {false, true})
            for (int k = 0; k < strips; ++k) order.push_back({k, m});
        return order;
    };
    const auto seg = [&](int s) { return [&t, s](int, int) { return t[F::kSegmentsT][s]; }; };
    const auto none = [](int, int, int, bool) { return Off{0, 0, 0}; };
    const std::vector<std::pair<int, bool>> one = {{0, false}};
    for (int level : {1, 4, 6}) {
        SCOPED_TRACE(level);
        const float L = static_cast<float>(level);
        const mesh::MeshTable& sail = F::MeshTables()[F::kUpperBladeM];
        const std::vector<PartRule> rules = {
            {F::kBodyM, afterAll(5), [&](int, int r) { return T(F::kSegmentsT, r); },
             [&](int, int r, int, bool) {
                 return Off{0, T(F::kBodyT, r), 0};
             }},
            {F::kUpperCapM, afterAll(3), seg(0), none},
            {F::kLowerCapM, afterAll(3), seg(0), none},
            // Point 0: y = (level y + upper + body[8]) x level, written as an offset before the level.
            {F::kUpperBladeM, one, seg(6),
             [&](int, int r, int side, bool) {
                 const float extra =
                     side == 0 ? (L - 1) * sail.At(0, r, 0).pos[1] + T(F::kUpperBladeT, r) : 0;
                 return Off{0, extra + T(F::kBodyT, 8), 0};
             }},
            {F::kSidePairM, afterAll(1), seg(3),
             [&](int, int r, int side, bool m) {
                 const float w = side == 0 ? T(F::kSidePairT, r) : 0;
                 return Off{w, m ? -w : w, 0};
             }},
            {F::kLowerPairM, afterAll(1), seg(3),
             [&](int, int r, int, bool m) {
                 const float w = T(F::kLowerPairT, r);
                 return Off{0, m ? -w : w, 0};
             }},
            {F::kLowerBladeM,
             {{0, false}, {1, false}, {2, false}, {3, false}},
             [&](int, int r) { return T(F::kSegmentsT, 3 + r); },
             [&](int strip, int r, int side, bool) {
                 const int point = strip + side;
                 const float y = T(F::kBodyT, 4 + r) + (point >= 2 ? T(F::kLowerBladeT, r) : 0);
                 return Off{0, y, point == 0 ? 0.02f : 0};
             }},
            {F::kTailM, one, seg(14),
             [&](int, int r, int side, bool) {
                 return Off{0, side == 0 ? T(F::kBodyT, 14) + T(F::kTailBladeT, r) : T(F::kBodyT, 13), 0};
             }},
            {F::kEyeM, afterAll(2), seg(0), none},
        };
        CFish15 f;
        f.m_sizeLevel = level;
        ExpectPartsFollowRules(F::MeshTables(), rules, RecordDrawParts(f, t), level, true);
    }
}

// The variants: what each sends, primitive by primitive, and every vertex where its own list puts it.
TEST(Kind15Parts, VariantsReshapeTheSailAndTailAndTraceLines) {
    struct Expect {
        int variant;
        std::vector<std::pair<unsigned, int>> tail;  // the primitives after the veil's four strips
        int matrixOps;
    };
    // Common to all: body 10 x 30, caps 6 x 14 and 6 x 16, then the sail, pectorals 2 x 40, pelvics
    // 2 x 20, the veil 4 x 20.
    const std::pair<unsigned, int> strip20{kFishQuadStrip, 20};
    const Expect cases[] = {
        {0, {{kFishQuadStrip, 50}}, 0},
        {1, {{kFishQuadStrip, 26}, {kFishQuadStrip, 26}}, 0},
        {2,
         {{kFishLines, 20},
          {kFishLines, 20},
          {kFishLines, 20},
          {kFishLines, 20},
          {kFishQuadStrip, 50},
          {kFishLineLoop, 50}},
         4},
        {3, {}, 0},
    };
    FishTables t;
    for (int i = 0; i < 32; ++i) {
        t[F::kSegmentsT][i] = 3.0f * static_cast<float>(i);
        t[F::kBodyT][i] = 0.001f * static_cast<float>(i);
        t[F::kUpperBladeT][i] = 0.002f * static_cast<float>(i);
        t[F::kLowerBladeT][i] = 0.003f * static_cast<float>(i);
        t[F::kTailBladeT][i] = 0.004f * static_cast<float>(i);
    }
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.variant);
        CFish15 f;
        f.m_variant = c.variant;
        const DrawRecorder rec = RecordDrawParts(f, t);
        std::vector<std::pair<unsigned, int>> got;
        for (const auto& p : rec.primitives) got.push_back({p.mode, p.vertexCount});
        const int sailVertices = c.variant == 1 || c.variant == 2 ? 32 : 46;
        std::vector<std::pair<unsigned, int>> want;
        for (int k = 0; k < 10; ++k) want.push_back({kFishQuadStrip, 30});
        for (int k = 0; k < 6; ++k) want.push_back({kFishQuadStrip, 14});
        for (int k = 0; k < 6; ++k) want.push_back({kFishQuadStrip, 16});
        want.push_back({kFishQuadStrip, sailVertices});
        if (c.variant == 2) want.push_back({kFishLines, 32});
        for (int k = 0; k < 2; ++k) want.push_back({kFishQuadStrip, 40});
        for (int k = 0; k < 2; ++k) want.push_back({kFishQuadStrip, 20});
        for (int k = 0; k < 4; ++k) want.push_back(strip20);
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        for (int k = 0; k < 4; ++k) want.push_back({kFishQuadStrip, 14});
        EXPECT_EQ(got, want);
        EXPECT_EQ(static_cast<int>(rec.MatrixOps().size()), c.matrixOps);
        ExpectDrawPartsFollowOwnList(f, t, 4, 0, c.variant);
    }
    // Variant 2's tail strip narrows and turns over the loop's vertices: same z, x times 0.9.
    CFish15 f;
    f.m_variant = 2;
    f.m_sizeLevel = 1;
    const DrawRecorder rec = RecordDrawParts(f, FishTables{});
    const auto& prims = rec.primitives;
    const auto& loop = prims[prims.size() - 5];
    const auto& strip = prims[prims.size() - 6];
    ASSERT_EQ(loop.mode, kFishLineLoop);
    for (int k = 0; k < 50; ++k) {
        const auto& a = rec.vertices[static_cast<std::size_t>(strip.firstVertex + k)].pos;
        const auto& b = rec.vertices[static_cast<std::size_t>(loop.firstVertex + k)].pos;
        EXPECT_NEAR(a[0], 0.9f * b[0], 1e-6) << k;
        EXPECT_EQ(a[2], b[2]) << k;
    }
}

// Variants 1 and 2 (and any other value) as the model states them, from tables of distinct values at
// size level 3: the short sail swept back and lowered at the root, the lines over the sail and the
// veil raised by 1.2, the tail's lower lobe as two raised half fans (1), turned over and narrowed and
// traced as a loop (2), or no tail (3). Written out here, not read from the class's part list.
TEST(Kind15Parts, VariantsReshapeAsStated) {
    const FishTables t = DistinctTables(F::kSegmentsT);
    const float *seg = t[F::kSegmentsT], *body = t[F::kBodyT], *upper = t[F::kUpperBladeT];
    const float *side = t[F::kSidePairT], *lowerPair = t[F::kLowerPairT], *lowerBlade = t[F::kLowerBladeT];
    const float* tail = t[F::kTailBladeT];
    constexpr double L = 3;
    // The stored point scaled (each axis by its factor first) and the terms added, all times L.
    const auto at = [](const Pos3& p, double dx, double dy, double dz, Pos3 k = {1, 1, 1}) {
        return Pos3{L * (k[0] * p[0] + dx), L * (k[1] * p[1] + dy), L * (k[2] * p[2] + dz)};
    };
    // The caps and the eyes: all strips, then all mirrored, bent by the first segment.
    const auto plain = [=](int mesh, int strips) {
        return StatedRows{mesh, StripsThenMirrors(strips), BendBy(seg, 0),
                          [=](const Pos3& p, int, int, int, bool) { return at(p, 0, 0, 0); }};
    };
    const StatedRows bodyRows{F::kBodyM, StripsThenMirrors(5), BendAlong(seg, 0),
                              [=](const Pos3& p, int, int i, int, bool) { return at(p, 0, body[i], 0); }};
    const StatedRows upperCap = plain(F::kUpperCapM, 3), lowerCap = plain(F::kLowerCapM, 3),
                     eyes = plain(F::kEyeM, 2);
    // The short sail: rings 0..15, the outline 0.05 forward, the root 1.5 times as long and 0.1 lower;
    // `zk` raises it (the lines of variant 2). The outline's y is reached by the level twice.
    const auto shortSail = [=](double zk, unsigned mode) {
        return StatedRows{
            F::kUpperBladeM,
            StripsOnly(1),
            BendBy(seg, 6),
            [=](const Pos3& p, int, int i, int pt, bool) {
                if (pt == 0)
                    return Pos3{L * (p[0] - 0.05), (L * p[1] + upper[i] + body[8]) * L, L * zk * p[2]};
                return at(p, 0, body[8], -0.1, {1.5, 1, zk});
            },
            0,
            16,
            mode};
    };
    const StatedRows pectorals{F::kSidePairM, StripsThenMirrors(1), BendBy(seg, 3),
                               [=](const Pos3& p, int, int i, int pt, bool m) {
                                   const double w = pt == 0 ? side[i] : 0;
                                   return at(p, w, m ? -w : w, 0);
                               }};
    const StatedRows pelvics{F::kLowerPairM, StripsThenMirrors(1), BendBy(seg, 3),
                             [=](const Pos3& p, int, int i, int, bool m) {
                                 return at(p, 0, m ? -lowerPair[i] : lowerPair[i], 0);
                             }};
    // The veil: strip k joins points k and k + 1; `zk` raises it (its lines in variant 2).
    const auto veil = [=](double zk, unsigned mode) {
        return StatedRows{
            F::kLowerBladeM,
            StripsOnly(4),
            BendAlong(seg, 3),
            [=](const Pos3& p, int strip, int i, int sd, bool) {
                const int pt = strip + sd;
                return at(p, 0, body[4 + i] + (pt >= 2 ? lowerBlade[i] : 0), pt == 0 ? 0.02 : 0, {1, 1, zk});
            },
            0,
            -1,
            mode};
    };
    // The tail: the rim follows body[14] and its ripple, the root body[13]; x and z scaled by `xk` and
    // `zk`, then raised by `rimDz` (the rim) and `rootDz` (the root).
    const auto tailRows = [=](int first, int rings, unsigned mode, double xk, double zk, double rimDz,
                              double rootDz) {
        return StatedRows{F::kTailM,
                          StripsOnly(1),
                          BendBy(seg, 14),
                          [=](const Pos3& p, int, int i, int pt, bool) {
                              return pt == 0 ? at(p, 0, body[14] + tail[i], rimDz, {xk, 1, zk})
                                             : at(p, 0, body[13], rootDz, {xk, 1, zk});
                          },
                          first,
                          rings,
                          mode};
    };
    const StatedRows fullSail{F::kUpperBladeM, StripsOnly(1), BendBy(seg, 6),
                              [=](const Pos3& p, int, int i, int pt, bool) {
                                  if (pt == 0)
                                      return Pos3{L * p[0], (L * p[1] + upper[i] + body[8]) * L, L * p[2]};
                                  return at(p, 0, body[8], 0);
                              }};
    const StatedRows quads = veil(1, kFishQuadStrip);
    const std::vector<StatedRows> variant1 = {bodyRows,
                                              upperCap,
                                              lowerCap,
                                              shortSail(1, kFishQuadStrip),
                                              pectorals,
                                              pelvics,
                                              quads,
                                              tailRows(12, 13, kFishQuadStrip, 1, 1, 0.065, 0),
                                              tailRows(12, 13, kFishQuadStrip, 1, -1, 0.065, 0.065),
                                              eyes};
    const std::vector<StatedRows> variant2 = {bodyRows,
                                              upperCap,
                                              lowerCap,
                                              shortSail(1, kFishQuadStrip),
                                              shortSail(1.2, kFishLines),
                                              pectorals,
                                              pelvics,
                                              quads,
                                              veil(1.2, kFishLines),
                                              tailRows(0, -1, kFishQuadStrip, 0.9, -1, 0.08, 0.08),
                                              tailRows(0, -1, kFishLineLoop, 1, -1, 0.08, 0.08),
                                              eyes};
    const std::vector<StatedRows> tailless = {bodyRows,  upperCap, lowerCap, fullSail,
                                              pectorals, pelvics,  quads,    eyes};
    const std::pair<int, const std::vector<StatedRows>*> cases[] = {
        {1, &variant1}, {2, &variant2}, {3, &tailless}};
    for (const auto& [variant, parts] : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        CFish15 f;
        f.m_sizeLevel = static_cast<int>(L);
        f.m_variant = variant;
        ExpectStatedRows(F::MeshTables(), *parts, RecordDrawParts(f, t));
    }
}

// The meshes at size level 1: stated extents (mirror included), the caps closing the body's front
// ring, the stated rows, texture t within each mesh's range.
TEST(Kind15Meshes, ExtentsStatedRowsAndTextureRanges) {
    const std::vector<mesh::MeshTable>& m = F::MeshTables();
    ASSERT_EQ(m.size(), 9u);
    struct Want {
        int mesh, strips, rings;
        std::array<float, 6> box;
        float t0, t1;
    };
    const Want wants[] = {
        {F::kBodyM, 5, 15, {-0.4284f, 0.079f, -0.047f, 0.047f, -0.022f, 0.159f}, 1.003f, 1.221f},
        {F::kUpperCapM, 3, 7, {-0.486f, -0.4267f, -0.039f, 0.039f, 0.0378f, 0.1071f}, 1.05f, 1.16f},
        {F::kLowerCapM, 3, 8, {-0.5f, -0.4267f, -0.039f, 0.039f, 0.0015f, 0.078f}, 1.03f, 1.14f},
        {F::kUpperBladeM, 1, 23, {-0.163f, 0.275f, -0.0076f, -0.0003f, 0.135f, 0.367f}, 1.503f, 1.765f},
        {F::kSidePairM, 1, 20, {-0.329f, -0.230f, -0.109f, 0.109f, 0.004f, 0.078f}, 1.889f, 1.997f},
        {F::kLowerPairM, 1, 10, {-0.340f, -0.184f, -0.047f, 0.047f, -0.329f, -0.004f}, 1.247f, 1.497f},
        {F::kLowerBladeM, 4, 10, {-0.281f, 0.239f, 0.0003f, 0.0066f, -0.367f, 0.013f}, 1.228f, 1.497f},
        {F::kTailM, 1, 25, {0.042f, 0.5f, -0.0067f, -0.0003f, -0.130f, 0.205f}, 1.771f, 1.997f},
        {F::kEyeM, 2, 7, {-0.456f, -0.415f, -0.042f, 0.042f, 0.053f, 0.093f}, 1.775f, 1.879f},
    };
    for (const Want& w : wants) {
        const mesh::MeshTable& t = m[static_cast<std::size_t>(w.mesh)];
        SCOPED_TRACE(t.name);
        ASSERT_EQ(t.strips.size(), static_cast<std::size_t>(w.strips));
        for (const mesh::MeshStrip& s : t.strips) EXPECT_EQ(s.rings, w.rings);
        const std::array<float, 6> box = MirroredExtents(t);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(box[i], w.box[i], 1.5e-3) << i;
        for (const mesh::MeshVertex& v : t.vertices) {
            EXPECT_GE(v.tex[1], w.t0 - 0.002f);
            EXPECT_LE(v.tex[1], w.t1 + 0.002f);
        }
    }
    const mesh::MeshTable& body = m[F::kBodyM];
    const auto point = [&](int p, int ring) { return p < 5 ? body.At(p, ring, 0) : body.At(4, ring, 1); };
    EXPECT_EQ(point(0, 0).pos, (std::array<float, 3>{-0.428362f, 0, 0.107149f}));
    EXPECT_EQ(point(3, 0).normal, (std::array<float, 3>{-0.248353f, -0.913943f, -0.320981f}));
    EXPECT_EQ(point(5, 0).tex, (std::array<float, 2>{0.129887f, 1.03151f}));
    const mesh::MeshTable& upper = m[F::kUpperCapM];
    const mesh::MeshTable& lower = m[F::kLowerCapM];
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(upper.At(s, 6, 0).pos, point(3 - s, 0).pos) << s;
        EXPECT_EQ(upper.At(s, 6, 1).pos, point(2 - s, 0).pos) << s;
        EXPECT_EQ(lower.At(s, 7, 0).pos, point(5 - s, 0).pos) << s;
        EXPECT_EQ(lower.At(s, 7, 1).pos, point(4 - s, 0).pos) << s;
    }
    EXPECT_EQ(lower.At(0, 2, 0).pos, (std::array<float, 3>{-0.5f, 0, 0.0690759f}));
    const mesh::MeshTable& tail = m[F::kTailM];
    EXPECT_EQ(tail.At(0, 8, 0).pos, (std::array<float, 3>{0.5f, -0.00025057f, -0.0376449f}));
    EXPECT_EQ(tail.At(0, 8, 1).pos, (std::array<float, 3>{0.0715903f, -0.00579458f, 0.0878853f}));
    // The sail fans from two root points; the eye's rim closes on itself.
    const mesh::MeshTable& sail = m[F::kUpperBladeM];
    for (int r = 1; r < 23; ++r) EXPECT_EQ(sail.At(0, r, 1).pos, sail.At(0, r < 12 ? 0 : 12, 1).pos) << r;
    EXPECT_NE(sail.At(0, 0, 1).pos, sail.At(0, 12, 1).pos);
    const mesh::MeshTable& eye = m[F::kEyeM];
    EXPECT_EQ(eye.At(0, 6, 0).pos, eye.At(0, 0, 0).pos);
}

// A pass sends 832 vertices in 36 primitives; a hidden fish sends them empty and swims the same; the
// kind table draws this class for kinds 15, 90 and 91.
TEST(Kind15Pass, APassSendsItsPartsAndAHiddenFishSwimsTheSame) {
    const FishKindOps* ops = FishKindTable(15);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_EQ(FishKindTable(90), ops);
    EXPECT_EQ(FishKindTable(91), ops);
    EXPECT_STREQ(FishKindClassName(15), "CFish15");
    const FishPartCounts c = CountFishParts(F::Parts(0), F::MeshTables());
    EXPECT_EQ(c.vertices, 832);
    EXPECT_EQ(c.primitives, 36);
    platform::RandReset();
    Swimming shown;
    platform::RandReset();
    Swimming hidden;
    PassShownAndHidden(shown, hidden, 10);
    EXPECT_EQ(shown.rec.vertices.size(), 832u);  // the recorder keeps the last pass
    EXPECT_TRUE(hidden.rec.vertices.empty());
    EXPECT_EQ(hidden.rec.primitives.size(), 36u);
    EXPECT_EQ(hidden.fish.m_pos, shown.fish.m_pos);
    EXPECT_EQ(hidden.fish.m_pitch, shown.fish.m_pitch);
}

}  // namespace
