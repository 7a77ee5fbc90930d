// The kind-6 fish: its start values and draws, its mouth ramps and their random rhythm, the pass's
// vertices and primitives, the way each mesh part takes its bend and wave offsets, and its meshes'
// extents and telling rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "models/fish/Fish06.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish06;

TEST(Fish06, StartValuesAndTheConstructorsFourDraws) {
    platform::RandReset();
    const int pitch = PeekRand(0) % 45, lower = PeekRand(1) % 15, upper = PeekRand(2) % 15,
              wander = PeekRand(3) % 200;
    F f;
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(pitch));
    EXPECT_EQ(f.m_waves[F::kLowerMouth].calls, lower);
    EXPECT_EQ(f.m_waves[F::kUpperMouth].calls, upper);
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_TRUE(f.m_flap);
    EXPECT_FLOAT_EQ(f.m_speed, 0.07f);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_EQ(f.m_sway.limit, 0);  // no sway
    struct Block {
        int index;
        FishWave wave;
    };
    const Block blocks[] = {
        {0, {0, 0, 0.261799f, 0.1f, 0.785398f}},    {3, {0, 0, 0.628318f, 0.005f, 0.392699f}},
        {4, {0, 0, 0.0981748f, 0.005f, 0.392699f}}, {5, {0, 0, 0, 0, 0}},
        {6, {0, 0, 0.1309f, 0.03f, 0.392699f}},     {7, {0, 0, 0, 0, 0}},
        {8, {0, 0, 1.5708f, 0.02f, 0.523599f}},     {9, {0, 0, 0.785398f, 0.01f, 0.523599f}},
        {10, {0, 0, 0.314159f, 0.02f, 0.785398f}}};
    for (const Block& b : blocks) {
        const FishWave& w = f.m_waves[static_cast<std::size_t>(b.index)];
        EXPECT_EQ(w.phase, b.wave.phase) << b.index;
        EXPECT_EQ(w.calls, b.wave.calls) << b.index;
        EXPECT_FLOAT_EQ(w.waveNumber, b.wave.waveNumber) << b.index;
        EXPECT_FLOAT_EQ(w.amplitude, b.wave.amplitude) << b.index;
        EXPECT_FLOAT_EQ(w.phaseStep, b.wave.phaseStep) << b.index;
    }
    for (int b : {F::kLowerMouth, F::kUpperMouth}) EXPECT_FLOAT_EQ(f.m_waves[b].amplitude, 0.003f);

    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_FLOAT_EQ(f.m_swimBox.yTop, 13);
    EXPECT_FLOAT_EQ(f.m_swimBox.yBottom, -17);
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1, 0.36675f, 0.331898f}));
    EXPECT_EQ(f.m_outerBox, (std::array<float, 6>{-0.183375f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.m_head, (std::array<float, 3>{0.5f, -0.0002503f, -0.0913785f}));
}

TEST(Fish06, KindsSixFortyThreeAndFiftyNineHoldItAndItDraws) {
    for (int kind : {6, 43, 59}) {
        EXPECT_EQ(FishKindTable(kind), &kFishOps<F>) << kind;
        EXPECT_FALSE(FishKindIsStateOnly(kind)) << kind;
    }
    EXPECT_NE(kFishOps<F>.draw, nullptr);
}

TEST(Fish06Waves, MouthRampsAreClosedWhileTheToggleIsSetAndFallFromTheFront) {
    platform::RandReset();
    F f;
    // The pass hands the ramps zeroed tables; they leave the two entries next to the body alone.
    float lower[5] = {}, upper[5] = {};
    f.Wave1(lower, 5);
    f.Wave2(upper, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lower[i], 0) << i;
        EXPECT_EQ(upper[i], 0) << i;
    }
    f.m_flap = false;
    f.m_waves[F::kLowerMouth].calls = 0;  // no flip in this call
    std::fill(std::begin(lower), std::end(lower), 0.0f);
    std::fill(std::begin(upper), std::end(upper), 0.0f);
    f.Wave1(lower, 5);
    f.Wave2(upper, 5);
    const float expected[5] = {0.06f, 0.048f, 0.036f, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(lower[i], expected[i], 1e-6) << i;
        EXPECT_NEAR(upper[i], expected[i], 1e-6) << i;
    }
    // Two calls of Wave2 draw nothing; Wave1 draws once a call.
    const auto before = platform::RandDrawCount();
    f.Wave2(upper, 5);
    EXPECT_EQ(platform::RandDrawCount(), before);
}

TEST(Fish06Waves, LowerMouthFlipsPastAThresholdDrawnEveryCall) {
    platform::RandReset();
    F f;
    float t[5];
    for (int i = 0; i < 200; ++i) {
        const int c = f.m_waves[F::kLowerMouth].calls;
        const int limit = PeekRand() % 10 + 15;
        const bool flap = f.m_flap;
        const auto before = platform::RandDrawCount();
        f.Wave1(t, 5);
        ASSERT_EQ(platform::RandDrawCount(), before + 1);
        ASSERT_EQ(f.m_waves[F::kLowerMouth].calls, c > limit ? 0 : c + 1) << i;
        ASSERT_EQ(f.m_flap, c > limit ? !flap : flap) << i;
    }
}

TEST(Fish06Waves, BodyAndFinTablesCarryTheSizeLevel) {
    platform::RandReset();
    F f;
    float body[9], side[6], lowerFin[5];
    f.Wave3(body, 9);
    f.Wave5(side, 6);
    f.Wave6(lowerFin, 5);
    const FishWave& b = f.m_waves[F::kBodyWave];
    for (int i = 0; i < 9; ++i) {
        const float e = i < 3 ? 0.0f
                              : static_cast<float>(i - 3) * 0.014285714f *
                                    std::sin(static_cast<float>(i) * b.waveNumber + b.phase) * 0.5f * 4;
        EXPECT_NEAR(body[i], e, 1e-6) << i;
    }
    const FishWave& s = f.m_waves[F::kSideFin];
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(
            side[i],
            static_cast<float>(i) * 0.01f * std::sin(static_cast<float>(i) * s.waveNumber + s.phase) * 4,
            1e-6)
            << i;
    EXPECT_FLOAT_EQ(s.amplitude, 0.05f);  // the last i x 0.01
    EXPECT_EQ(side[0], 0);
    EXPECT_EQ(lowerFin[0], 0);
}

// Every sine and tail table of the fish: its block, its threshold and its form, the wave numbers,
// steps and amplitudes written out as fractions of pi and the fish's own factors. From a fresh fish,
// the phase moves on the last of every T + 2 fills and stands at two steps after 2 (T + 2) of them;
// the next fill then gives entry i = factor(i) x sin(i x wave number + phase) x size level 4.
TEST(Fish06Waves, EachTableItsBlocksWaveThresholdAndFactor) {
    ExpectStatedWaveTables<F>({
        {3, 0, 9, 3, M_PI / 12, M_PI / 4, [](int i) { return i < 3 ? 0.0 : (i - 3) / 70.0 * 0.5; }, 5 / 70.0},
        {4, 3, 9, 5, M_PI / 5, M_PI / 8, [](int) { return 0.005; }, 0.005},
        {5, 4, 6, 5, M_PI / 32, M_PI / 8, [](int i) { return i * 0.01; }, 0.05},
        {6, 6, 5, 5, M_PI / 24, M_PI / 8, [](int i) { return i * 0.004; }, 0.016},
        {7, 8, 7, 5, M_PI / 2, M_PI / 6, [](int) { return 0.02; }, 0.02},
        {8, 9, 9, 5, M_PI / 4, M_PI / 6, [](int) { return 0.01; }, 0.01},
    }, 4, 1e-5);
}

// The pace set, the values as the fish's description writes them: the body, upper rear fin and side fin
// blocks, their amplitudes and steps half as much again at a pace of 0.07 or more; one value drawn and
// dropped.
TEST(Fish06Waves, PaceSetWritesItsThreeBlocks) {
    for (const float pace : {0.07f, 0.3f, 0.069f, 0.0f}) {
        SCOPED_TRACE(pace);
        platform::RandReset();
        F f;
        const auto before = platform::RandDrawCount();
        f.SetPace(pace, false);
        EXPECT_EQ(platform::RandDrawCount(), before + 1);
        EXPECT_FALSE(f.m_flap);
        const float k = pace >= 0.07f ? 1.5f : 1.0f;
        ExpectPacedWaves(f.m_waves, {{0, 0.261799f, 0.1f * k, 0.785398f * k},
                                     {3, 0.628318f, 0.015f * k, 0.392699f * k},
                                     {4, 0.0981748f, 0.02f * k, 0.392699f * k}});
        // The blocks outside the set keep their start.
        EXPECT_FLOAT_EQ(f.m_waves[8].phaseStep, M_PI / 6);
        EXPECT_FLOAT_EQ(f.m_waves[6].amplitude, 0.03f);
    }
}

// A fresh fish at z 50 and x 0.
struct Spawned {
    F fish;
    DrawRecorder rec;
    Spawned() {
        fish.m_pos = {0, 0, 50};
        fish.SetSwimBox(-50, 50, 3, -22, -75, -80);
    }
    void Pass() {
        rec.Clear();
        ScopedDrawSink scope(rec);
        fish.Draw(0);
    }
};

TEST(Fish06Pass, ThreeHundredSeventyFourVerticesInThirtyEightPairs) {
    platform::RandReset();
    Spawned p;
    p.Pass();
    EXPECT_EQ(p.rec.vertices.size(), 374u);
    EXPECT_EQ(p.rec.openPrimitives, 0);
    // The body's eight strips, then every further part opens with an empty quads pair.
    std::vector<unsigned> expected(8, kFishQuadStrip);
    for (int strips : {4, 4, 1, 2, 2, 1, 1, 4, 2}) {
        expected.push_back(kFishQuads);
        expected.insert(expected.end(), static_cast<std::size_t>(strips), kFishQuadStrip);
    }
    EXPECT_EQ(p.rec.Modes(), expected);
    EXPECT_EQ(expected.size(), 38u);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), kFishQuads), 9);
    // Its first pass puts it in the swimming plane.
    EXPECT_FLOAT_EQ(p.fish.m_pos[2], -75);
    EXPECT_EQ(p.fish.m_wallCode, kWallZNear);
}

TEST(Fish06Pass, EachPartTakesItsBendAndWaveOffsetsByItsRule) {
    platform::RandReset();
    F f;
    F::Tables t;
    const auto fill = [](float* a, int n, float base) {
        for (int i = 0; i < n; ++i) a[i] = base + 0.001f * static_cast<float>(i + 1);
    };
    float* const lowerMouth = t[F::kLowerMouthT];
    float* const upperMouth = t[F::kUpperMouthT];
    float* const seg = t[F::kSegmentsT];
    float* const body = t[F::kBodyT];
    float* const topFin = t[F::kTopFinT];
    float* const sideFin = t[F::kSideFinT];
    float* const lowerFin = t[F::kLowerFinT];
    float* const keel = t[F::kLowerRearFinT];
    float* const tailFin = t[F::kTailFinT];
    fill(lowerMouth, 5, 0.1f);
    fill(upperMouth, 5, 0.2f);
    for (int i = 0; i < 9; ++i) seg[i] = 4.0f * static_cast<float>(i);
    fill(body, 9, 0.3f);
    fill(topFin, 9, 0.4f);
    fill(sideFin, 6, 0.5f);
    fill(lowerFin, 5, 0.6f);
    fill(keel, 7, 0.7f);
    fill(tailFin, 9, 0.8f);
    const DrawRecorder rec = RecordDrawParts(f, t);
    const auto mean = [](const float* a, int i, int j) { return (a[i] + a[j]) * 0.5f; };
    // The rear fins' rungs: the segment each stands on, -1 for the mean of 6 and 7 (or 5 and 6, 7 and 8).
    const auto topAt = [&](const float* a, int r) {
        const int at[9] = {5, 56, 6, 6, 67, 67, 67, 7, 7};
        return at[r] == 56 ? mean(a, 5, 6) : at[r] == 67 ? mean(a, 6, 7) : a[at[r]];
    };
    const auto keelAt = [&](const float* a, int r) {
        const int at[7] = {4, 5, 5, 6, 67, 7, 7};
        return at[r] == 67 ? mean(a, 6, 7) : a[at[r]];
    };
    const auto tailAt = [&](const float* a, int r) {
        return (r == 0 || r == 8) ? a[7] : (r == 1 || r == 7) ? mean(a, 7, 8) : a[8];
    };
    using Off = PartRule::Off;
    const std::vector<PartRule> rules = {
        {0,
         {{0, false}, {0, true}, {1, false}, {1, true}, {2, false}, {2, true}, {3, false}, {3, true}},
         [&](int, int r) { return seg[r]; },
         [&](int, int r, int, bool) {
             return Off{0, body[r], 0};
         }},
        {1,
         {{0, false}, {1, false}, {0, true}, {1, true}},
         [&](int, int) { return seg[0]; },
         [&](int, int r, int, bool) {
             return Off{0, 0, upperMouth[r]};
         }},
        {2,
         {{0, false}, {1, false}, {0, true}, {1, true}},
         [&](int, int) { return seg[0]; },
         [&](int, int r, int, bool) {
             return Off{0, 0, -lowerMouth[r]};
         }},
        {3,
         {{0, false}},
         [&](int, int r) { return topAt(seg, r); },
         [&](int, int r, int s, bool) {
             return Off{0, topAt(body, r) + (s == 1 ? topFin[r] : 0), 0};
         }},
        {4,
         {{0, false}, {0, true}},
         [&](int, int) { return seg[1]; },
         [&](int, int r, int, bool m) {
             return Off{0, 0, (m && r == 0) ? 0 : sideFin[r]};
         }},
        {5,
         {{0, false}, {0, true}},
         [&](int, int) { return seg[3]; },
         [&](int, int r, int s, bool m) {
             return s == 1 ? Off{0, m ? lowerFin[r] : -lowerFin[r], 0} : Off{0, 0, 0};
         }},
        {6,
         {{0, false}},
         [&](int, int r) { return keelAt(seg, r); },
         [&](int, int r, int s, bool) {
             return Off{0, keelAt(body, r) + (s == 1 ? keel[r] : 0), 0};
         }},
        {7,
         {{0, false}},
         [&](int, int r) { return tailAt(seg, r); },
         [&](int, int r, int s, bool) {
             return Off{0, tailAt(body, r) + (s == 0 ? tailFin[r] : 0), 0};
         }},
        {8,
         {{0, false}, {1, false}, {0, true}, {1, true}},
         [&](int, int) { return seg[0]; },
         [&](int, int, int, bool) {
             return Off{0, 0, 0};
         }},
        {9,
         {{0, false}, {0, true}},
         [&](int, int) { return seg[0]; },
         [&](int, int, int, bool) {
             return Off{0, 0, 0};
         }},
    };
    ExpectPartsFollowRules(F::MeshTables(), rules, rec, 4.0, false);
}

// Each mesh's extents at size level 1 with its mirror, and the rows the shape hangs on.
TEST(Fish06Meshes, ExtentsAndTellingRows) {
    const MeshExtent exts[] = {
        {0, {-0.3434f, 0.3590f, -0.0544f, 0.0544f, -0.0941f, 0.1448f}},
        {1, {-0.4538f, -0.3408f, -0.0510f, 0.0510f, -0.0074f, 0.1092f}},
        {2, {-0.4593f, -0.3408f, -0.0510f, 0.0510f, -0.0504f, 0.0822f}},
        {3, {0.1817f, 0.3811f, -0.0020f, -0.0002f, 0.0577f, 0.1636f}},
        {4, {-0.2579f, -0.0973f, -0.1988f, 0.1988f, -0.1245f, -0.0348f}},
        {5, {-0.0502f, 0.0138f, -0.0267f, 0.0267f, -0.1641f, -0.0719f}},
        {6, {0.0959f, 0.3516f, 0.0002f, 0.0025f, -0.1623f, -0.0155f}},
        {7, {0.3183f, 0.4989f, -0.0027f, -0.0002f, -0.0655f, 0.0888f}},
        {8, {-0.3978f, -0.3558f, -0.0599f, 0.0599f, 0.0386f, 0.0814f}},
        {9, {-0.5f, -0.44f, -0.0223f, 0.0223f, 0.0630f, 0.0666f}},
    };
    const auto& meshes = F::MeshTables();
    ASSERT_EQ(meshes.size(), 10u);
    for (const MeshExtent& e : exts) {
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(e.mesh)];
        ExpectExtents(m, e.box);
        ExpectSkinRows(m);
    }
    // The side fins end in a point; the feelers start from one; the eyes are closed bands.
    const mesh::MeshTable& side = meshes[4];
    EXPECT_EQ(side.At(0, 5, 0).pos, side.At(0, 5, 1).pos);
    const mesh::MeshTable& feelers = meshes[9];
    EXPECT_EQ(feelers.At(0, 0, 0).pos, feelers.At(0, 0, 1).pos);
    const mesh::MeshTable& eyes = meshes[8];
    for (int s = 0; s < 2; ++s)
        for (int side2 = 0; side2 < 2; ++side2) EXPECT_EQ(eyes.At(s, 4, side2).pos, eyes.At(s, 0, side2).pos);
    // The first rung of each part's stored strip.
    struct Rung {
        int mesh, strip, ring;
        std::array<float, 3> a, b;
    };
    const Rung rungs[] = {
        {1, 0, 0, {-0.4538f, 0, 0.0831f}, {-0.4527f, -0.0108f, 0.081f}},
        {1, 0, 4, {-0.3434f, 0, 0.1092f}, {-0.3419f, -0.0446f, 0.079f}},
        {2, 0, 0, {-0.4459f, -0.0207f, 0.0776f}, {-0.4575f, -0.0097f, 0.0803f}},
        {3, 0, 0, {0.1817f, -0.0002f, 0.1335f}, {0.2294f, -0.0002f, 0.1577f}},
        {4, 0, 0, {-0.2579f, -0.0362f, -0.0348f}, {-0.1498f, -0.0468f, -0.0459f}},
        {4, 0, 5, {-0.0973f, -0.1988f, -0.1245f}, {-0.0973f, -0.1988f, -0.1245f}},
        {5, 0, 0, {-0.0223f, -0.0165f, -0.0719f}, {-0.0502f, -0.0087f, -0.0752f}},
        {6, 0, 0, {0.0959f, 0.0002f, -0.0826f}, {0.1215f, 0.0002f, -0.1227f}},
        {7, 0, 0, {0.4365f, -0.0002f, 0.0888f}, {0.3201f, -0.0002f, 0.0487f}},
        {8, 0, 0, {-0.3768f, -0.0412f, 0.0386f}, {-0.3806f, -0.059f, 0.0533f}},
        {9, 0, 0, {-0.5f, -0.0128f, 0.0666f}, {-0.5f, -0.0128f, 0.0666f}},
    };
    for (const Rung& r : rungs)
        for (int a = 0; a < 3; ++a) {
            const mesh::MeshTable& m = meshes[static_cast<std::size_t>(r.mesh)];
            const auto i = static_cast<std::size_t>(a);
            EXPECT_NEAR(m.At(r.strip, r.ring, 0).pos[i], r.a[i], 6e-5) << m.name << " ring " << r.ring;
            EXPECT_NEAR(m.At(r.strip, r.ring, 1).pos[i], r.b[i], 6e-5) << m.name << " ring " << r.ring;
        }
    // The body's end rings: five profile points each, band k joining points k and k + 1.
    const std::array<std::array<float, 2>, 5> ring0 = {
        {{0, 0.1092f}, {-0.0446f, 0.079f}, {-0.051f, 0.0161f}, {-0.0336f, -0.0403f}, {0, -0.0504f}}};
    const std::array<std::array<float, 2>, 5> ring8 = {
        {{0, 0.0563f}, {-0.0061f, 0.0377f}, {-0.0073f, 0.0166f}, {-0.0063f, -0.0078f}, {0, -0.0219f}}};
    for (const auto& [ring, yz] : {std::pair{0, ring0}, std::pair{8, ring8}})
        for (int k = 0; k < 5; ++k) {
            const mesh::MeshVertex& v = k < 4 ? meshes[0].At(k, ring, 0) : meshes[0].At(3, ring, 1);
            EXPECT_NEAR(v.pos[1], yz[static_cast<std::size_t>(k)][0], 1e-6) << ring << " " << k;
            EXPECT_NEAR(v.pos[2], yz[static_cast<std::size_t>(k)][1], 1e-6) << ring << " " << k;
            if (k > 0 && k < 4) {
                EXPECT_EQ(meshes[0].At(k - 1, ring, 1).pos, meshes[0].At(k, ring, 0).pos);
            }
        }
    // The body's first ring runs from the back midline down to the belly midline.
    const mesh::MeshTable& bodyMesh = meshes[0];
    EXPECT_NEAR(bodyMesh.At(0, 0, 0).pos[1], 0, 1e-6);
    EXPECT_GT(bodyMesh.At(0, 0, 0).pos[2], bodyMesh.At(3, 0, 1).pos[2]);
    EXPECT_NEAR(bodyMesh.At(3, 0, 1).pos[1], 0, 1e-6);
}

}  // namespace
