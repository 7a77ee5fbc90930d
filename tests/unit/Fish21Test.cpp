// The kind-21 fish: its constructor's draws and start values, its bend tables and pace set, the
// mouth's rhythm, the bends that differ between a part's rows or step between stations (checked against
// rows worked out by hand), the draw list with its odd eye strips, the size level and the sway.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "models/fish/Fish21.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishStatedStations.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish21;

struct Swimming : SwimmingFish<CFish21> {
    void Pass(int n = 1) { PassesOf(n); }
};

// Per DrawPartN, mirrors included.
const std::vector<int> kPartVertices{480, 80, 48, 20, 12, 40, 14, 14, 10, 10, 10, 40, 52, 54, 54};

// Where DrawPartN's first vertex lies in one pass.
std::size_t PartStart(int n) {
    std::size_t at = 0;
    for (int k = 1; k < n; ++k)
        at += static_cast<std::size_t>(kPartVertices[static_cast<std::size_t>(k - 1)]);
    return at;
}

TEST(Kind21Start, ConstructorDrawsFourNumbersAndKeepsTwo) {
    for (int skip : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "after " << skip << " draws");
        platform::RandReset();
        for (int i = 0; i < skip; ++i) platform::Rand();
        const int pitch = PeekRand(0) % 45, counter = PeekRand(1) % 15, wander = PeekRand(3) % 200;
        CFish21 f;
        EXPECT_EQ(platform::RandDrawCount(), static_cast<std::uint64_t>(skip) + 4);
        EXPECT_EQ(f.m_pitchTarget, static_cast<float>(pitch));
        EXPECT_EQ(f.m_waves[F::kMouthFlap].calls, counter);
        EXPECT_EQ(f.m_wanderCalls, wander);
        // The third draw is kept nowhere: every other counter starts at 0.
        for (int b = 0; b < kMaxFishWaves; ++b)
            if (b != F::kMouthFlap) {
                EXPECT_EQ(f.m_waves[static_cast<std::size_t>(b)].calls, 0) << b;
            }
    }
    platform::RandReset();
    CFish21 f;
    struct Block {
        int index;
        float phase, waveNumber, amplitude, phaseStep;
    };
    const Block blocks[] = {
        {F::kBodyWave, 0, 0.19634953f, 0.1f, 0.52359873f}, {F::kMouthFlap, 0, 0, 0.005f, 0},
        {F::kDorsal, 0, 0.19634953f, 0.01f, 0.52359873f},  {F::kPectoral, 0, 0.15707962f, 0.01f, 0.39269906f},
        {F::kPelvic, 0, 0.13089968f, 0.01f, 0.39269906f},  {F::kTailFin, 0, 0.13089968f, 0.01f, 0.52359873f}};
    for (const Block& b : blocks) {
        const FishWave& w = f.m_waves[static_cast<std::size_t>(b.index)];
        EXPECT_EQ(w.phase, b.phase) << b.index;
        EXPECT_EQ(w.waveNumber, b.waveNumber) << b.index;
        EXPECT_EQ(w.amplitude, b.amplitude) << b.index;
        EXPECT_EQ(w.phaseStep, b.phaseStep) << b.index;
    }
    EXPECT_EQ(f.m_sway.limit, 0.008f);
    EXPECT_EQ(f.m_sway.step, 0.002f);
    EXPECT_EQ(f.ClassData().segments, 16);
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_EQ(f.m_hull, (std::array<float, 3>{1, 0.410352f, 0.669032f}));
    EXPECT_EQ(f.m_box, (std::array<float, 6>{0.5f, -0.5f, 0.334516f, -0.334516f, 0.205176f, -0.205176f}));
    EXPECT_EQ(f.m_head, (std::array<float, 3>{0.5f, -0.00025f, 0.122318f}));
    EXPECT_EQ(f.m_tail, (std::array<float, 3>{-0.5f, 0, -0.0265403f}));
}

// The sine fills, as a table: rows, phase threshold, the entry form and the amplitude it leaves.
TEST(Kind21Waves, SineFillsAsTheClassDataSays) {
    struct Case {
        const char* name;
        int table, rows, block;
        double (*entry)(const FishWave& w, int i);
        float amplitudeAfter;  // < 0: the start value stays
    };
    const Case cases[] = {
        {"body wave", F::kBodyT, 16, F::kBodyWave,
         [](const FishWave& w, int i) { return i < 10 ? 0.0 : 0.5 * ((i - 10) * 0.01f) * Sin(w, i); }, 0.05f},
        {"tail fin", F::kTailFinT, 26, F::kTailFin,
         [](const FishWave& w, int i) { return (i == 3 || i == 23) ? 0.0 : w.amplitude * Sin(w, i); }, -1},
        {"back fin", F::kDorsalT, 14, F::kDorsal,
         [](const FishWave& w, int i) { return w.amplitude * Sin(w, i); }, -1},
        {"side fins", F::kPectoralT, 8, F::kPectoral,
         [](const FishWave& w, int i) { return i == 0 ? 0.0 : (0.01f * i) * Sin(w, i); }, 0.07f},
        {"belly fins", F::kPelvicT, 5, F::kPelvic,
         [](const FishWave& w, int i) { return i == 0 ? 0.0 : (0.01f * i) * Sin(w, i); }, 0.04f},
    };
    platform::RandReset();
    Swimming s;
    for (const Case& c : cases) s.fish.m_waves[static_cast<std::size_t>(c.block)].phase = 0.3f;
    const float tailAmplitude = s.fish.m_waves[F::kTailFin].amplitude;
    for (int pass = 1; pass <= 15; ++pass) {
        const FishTables t = s.Tables();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " pass " << pass);
            const FishWave& w = s.fish.m_waves[static_cast<std::size_t>(c.block)];
            EXPECT_NEAR(w.phase, 0.3f + (pass / 7) * w.phaseStep, 1e-5);  // every 7th call
            for (int i = 0; i < c.rows; ++i) EXPECT_NEAR(t[c.table][i], c.entry(w, i), 1e-6) << i;
            EXPECT_EQ(t[c.table][c.rows], 0);
            if (c.amplitudeAfter >= 0) {
                EXPECT_FLOAT_EQ(w.amplitude, c.amplitudeAfter);
            }
        }
    }
    EXPECT_EQ(s.fish.m_waves[F::kTailFin].amplitude, tailAmplitude);
}

// Both mouth pieces read the same rising ramp; the second one's counter flips the toggle on every
// 22nd pass.
TEST(Kind21Waves, MouthPiecesOpenTogetherAndTheToggleFlipsEveryTwentyTwoPasses) {
    platform::RandReset();
    Swimming s;
    const int c = s.fish.m_waves[F::kMouthFlap].calls;
    const std::vector<float> open{0, 0.005f, 0.01f, 0.015f};
    std::vector<int> flips;
    bool flap = s.fish.m_flap;
    for (int call = 1; call <= 66 - c; ++call) {
        const FishTables t = s.Tables();
        const std::vector<float> upper(t[F::kUpperMouthT], t[F::kUpperMouthT] + 4),
            lower(t[F::kLowerMouthT], t[F::kLowerMouthT] + 4);
        EXPECT_EQ(upper, flap ? std::vector<float>(4, 0.0f) : open) << call;
        EXPECT_EQ(lower, upper) << call;
        if (s.fish.m_flap != flap) flips.push_back(call);
        flap = s.fish.m_flap;
    }
    EXPECT_EQ(flips, (std::vector<int>{22 - c, 44 - c, 66 - c}));
}

TEST(Kind21Waves, PaceSetsTheFinWavesForGoodAndDrawsNothing) {
    struct Case {
        float target, factor;
    };
    for (const Case& c : {Case{0.2f, 1.5f}, Case{0.07f, 1.5f}, Case{0.05f, 1.0f}}) {
        SCOPED_TRACE(c.target);
        platform::RandReset();
        CFish21 f;
        const FishWave body = f.m_waves[F::kBodyWave], mouth = f.m_waves[F::kMouthFlap],
                       tail = f.m_waves[F::kTailFin];
        const std::uint64_t draws = platform::RandDrawCount();
        f.SetPace(c.target, false);
        EXPECT_EQ(platform::RandDrawCount(), draws);
        EXPECT_FALSE(f.m_flap);
        const FishWave& d = f.m_waves[F::kDorsal];
        const FishWave& p = f.m_waves[F::kPectoral];
        const FishWave& v = f.m_waves[F::kPelvic];
        EXPECT_EQ(d.waveNumber, 0.7853981f);
        EXPECT_EQ(d.amplitude, c.factor * 0.02f);
        EXPECT_EQ(d.phaseStep, c.factor * 0.52359873f);
        EXPECT_EQ(p.waveNumber, 0.15707962f);
        EXPECT_EQ(p.amplitude, c.factor * 0.01f);
        EXPECT_EQ(p.phaseStep, c.factor * 0.39269906f);
        EXPECT_EQ(v.waveNumber, 0.31415924f);
        EXPECT_EQ(v.amplitude, c.factor * 0.05f);
        EXPECT_EQ(v.phaseStep, c.factor * 0.52359873f);
        for (const auto& [now, before] : {std::pair{f.m_waves[F::kBodyWave], body},
                                          {f.m_waves[F::kMouthFlap], mouth},
                                          {f.m_waves[F::kTailFin], tail}}) {
            EXPECT_EQ(now.waveNumber, before.waveNumber);
            EXPECT_EQ(now.amplitude, before.amplitude);
            EXPECT_EQ(now.phaseStep, before.phaseStep);
        }
    }
}

// The bends worked out by hand for a turning fish: the segment table holds 10 x (j + 1) degrees, the
// body table 0.01 x j. Each case names a DrawPartN, a vertex of it (ring, side), the angle it is turned
// by and the sideways shift added before the size level.
TEST(Kind21Pass, BendsPerRowAndSteppedBendsAsWorkedOutByHand) {
    FishTables t;
    for (int j = 0; j < 16; ++j) {
        t[F::kSegmentsT][j] = 10.0f * static_cast<float>(j + 1);
        t[F::kBodyT][j] = 0.01f * static_cast<float>(j);
    }
    platform::RandReset();
    Swimming s;
    s.fish.m_sizeLevel = 2;
    const DrawRecorder rec = RecordDrawParts(s.fish, t);
    struct Case {
        int part, ring, side;
        double degrees, dy;
        int mesh;
    };
    // Part 4: S4 - 0.1 j (S4 - S7): 50 - 0.1 j (50 - 80) = 50 + 3 j.
    // Part 5: the first row on S7 (80), the second on S8 (90).
    // Part 6 and 12: b = (S8 + S9) / 2 = 95, d = 0.1 (95 - (S12 + S13) / 2) = -4, angle 95 + 4 m; the
    // offset c = (0.08 + 0.09) / 2 = 0.085, e = 0.1 ((0.12 + 0.13) / 2 - 0.085) = 0.004, c + 0.004 m.
    // Part 7: S3 (40) and S4 (50). Part 13: S13 (140) and S14 (150), shifted by body[13].
    const Case cases[] = {
        {4, 0, 0, 50, 0, F::kDorsalMesh},         {4, 0, 1, 50, 0, F::kDorsalMesh},
        {4, 9, 1, 77, 0, F::kDorsalMesh},         {4, 5, 0, 65, 0, F::kDorsalMesh},
        {5, 3, 0, 80, 0, F::kKeelMesh},           {5, 3, 1, 90, 0, F::kKeelMesh},
        {6, 0, 0, 95, 0.085, F::kBackRidgeMesh},  {6, 1, 1, 95, 0.085, F::kBackRidgeMesh},
        {6, 7, 0, 107, 0.097, F::kBackRidgeMesh}, {6, 19, 1, 131, 0.121, F::kBackRidgeMesh},
        {12, 19, 0, 131, 0.121, F::kAnalMesh},    {7, 2, 0, 40, 0, F::kPectoralMesh},
        {7, 2, 1, 50, 0, F::kPectoralMesh},       {13, 0, 0, 140, 0.13, F::kTailMesh},
        {13, 25, 1, 150, 0.13, F::kTailMesh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "DrawPart" << c.part << " ring " << c.ring << " side " << c.side);
        const mesh::MeshVertex& v = F::MeshTables()[static_cast<std::size_t>(c.mesh)].At(0, c.ring, c.side);
        double dz = 0;
        if (c.part == 7) dz = t[F::kPectoralT][c.ring];
        const double x = 2 * v.pos[0], y = 2 * (v.pos[1] + c.dy), z = 2 * (v.pos[2] + dz);
        const double a = c.degrees * M_PI / 180;
        const auto& got = rec.vertices[PartStart(c.part) + static_cast<std::size_t>(2 * c.ring + c.side)];
        EXPECT_NEAR(got.pos[0], x * std::cos(a) - y * std::sin(a), 1e-5);
        EXPECT_NEAR(got.pos[1], x * std::sin(a) + y * std::cos(a), 1e-5);
        EXPECT_NEAR(got.pos[2], z, 1e-5);
    }
}

TEST(Kind21Pass, DrawListVertexCountsAndOddEyeStrips) {
    platform::RandReset();
    Swimming s;
    s.Pass();
    // Only the eyes' four strips end on a vertex that completes no quad.
    EXPECT_EQ(s.rec.IncompletePrimitives(), 4);
    std::vector<int> perPart;
    for (const FishPart& p : F::Parts(0))
        perPart.push_back(CountFishParts({&p, 1}, F::MeshTables()).vertices);
    EXPECT_EQ(perPart, kPartVertices);
    EXPECT_EQ(s.rec.vertices.size(), 938u);
    // The body opens with the empty quad pair; the last four strips are the eyes', 27 vertices each.
    ASSERT_GE(s.rec.primitives.size(), 5u);
    EXPECT_EQ(s.rec.primitives[0].mode, kFishQuads);
    EXPECT_EQ(s.rec.primitives[0].vertexCount, 0);
    const std::size_t n = s.rec.primitives.size();
    for (std::size_t k = n - 4; k < n; ++k) {
        EXPECT_EQ(s.rec.primitives[k].mode, kFishQuadStrip);
        EXPECT_EQ(s.rec.primitives[k].vertexCount, 27);
    }
    // 1 + 16 body strips + 10 + 6 mouth strips + 1 each for DrawPart4 to DrawPart13 + 4 eye strips.
    EXPECT_EQ(n, 1u + 16 + 10 + 6 + 10 + 4);
}

TEST(Kind21Pass, EachPartTakesItsTables) {
    platform::RandReset();
    Swimming s;
    s.fish.m_sway.value = 0.005f;
    FishTables t;
    for (int k = 0; k < kMaxFishTables; ++k)
        for (int i = 0; i < kMaxFishRows; ++i)
            t[k][i] = (k == F::kSegmentsT ? 6.0f : 0.01f) * static_cast<float>((5 * k + i) % 13);
    ExpectDrawPartsFollowOwnList(s.fish, t, 4, 0.005);
}

// The fifteen parts as the model states them, written out here rather than read from the class's part
// list: strips and mirror images, the bend of every vertex and every offset, at two size levels.
TEST(Kind21Pass, EachPartBendsAndMovesAsStated) {
    const FishTables t = DistinctTables(F::kSegmentsT);
    using Off = std::array<double, 3>;
    const auto S = [&](int i) { return static_cast<double>(t[F::kSegmentsT][i]); };
    const auto body = [&](int i) { return static_cast<double>(t[F::kBodyT][i]); };
    const auto P = [&](int table, int j) { return static_cast<double>(t[table][j]); };
    const auto mean = [](double a, double b) { return (a + b) * 0.5; };
    const double sway = -0.0055;
    // The back ridge and the under fin: from the middle of segments 8 and 9 a tenth of the way toward
    // the middle of 12 and 13 every two columns, in bend and in the body wave alike.
    const auto rearBend = [&](int, int j, int) {
        const double b = mean(S(8), S(9));
        return b - (j / 2) * (0.1 * (b - mean(S(12), S(13))));
    };
    const auto rearWave = [&](int, int j, int, bool) {
        const double c = mean(body(8), body(9));
        return Off{0, c + (j / 2) * (0.1 * (mean(body(12), body(13)) - c)), 0};
    };
    const auto one = [](double angle) { return [angle](int, int, int) { return angle; }; };
    const auto byRow = [](double first, double second) {
        return [first, second](int, int, int side) { return side == 0 ? first : second; };
    };
    const auto none = [](int, int, int, bool) { return Off{0, 0, 0}; };
    const auto pectoral = [&](int, int j, int, bool) { return Off{0, 0, P(F::kPectoralT, j)}; };
    // The pelvic pair: the mirror image takes the ripple the other way.
    const auto pelvic = [&](int, int j, int side, bool mirrored) {
        return Off{0, side == 0 ? (mirrored ? -1 : 1) * P(F::kPelvicT, j) : 0, 0};
    };
    const auto eye = [&](int, int, int, bool) { return Off{sway, 0, sway}; };
    const std::vector<StatedStrips> parts = {
        {F::kBodyMesh, EachFollowedByMirror(8), [&](int, int j, int) { return S(j); },
         [&](int, int j, int, bool) {
             return Off{0, body(j), 0};
         }},
        {F::kUpperMouthMesh, EachFollowedByMirror(5), one(S(0)),
         [&](int, int j, int, bool) {
             return Off{0, 0, P(F::kUpperMouthT, j)};
         }},
        {F::kLowerMouthMesh, EachFollowedByMirror(3), one(S(0)),
         [&](int, int j, int, bool) {
             return Off{0, 0, -P(F::kLowerMouthT, j)};
         }},
        {F::kDorsalMesh, StripsAsSent(1), [&](int, int j, int) { return S(4) - 0.1 * j * (S(4) - S(7)); },
         [&](int, int j, int side, bool) {
             return Off{0, side == 0 ? P(F::kDorsalT, j) : 0, 0};
         }},
        {F::kKeelMesh, StripsAsSent(1), byRow(S(7), S(8)), none},
        {F::kBackRidgeMesh, StripsAsSent(1), rearBend, rearWave},
        {F::kPectoralMesh, StripsAsSent(1), byRow(S(3), S(4)), pectoral},
        {F::kPectoralMesh, StripsAsSent(1, true), byRow(S(3), S(4)), pectoral},
        {F::kPelvicMesh, StripsAsSent(1), one(S(4)), pelvic},
        {F::kPelvicMesh, StripsAsSent(1, true), one(S(4)), pelvic},
        {F::kSpineMesh, StripsAsSent(1), one(S(8)), none},
        {F::kAnalMesh, StripsAsSent(1), rearBend, rearWave},
        {F::kTailMesh, StripsAsSent(1), byRow(S(13), S(14)),
         [&](int, int j, int side, bool) {
             return Off{0, body(13) + (side == 1 ? P(F::kTailFinT, j) : 0), 0};
         }},
        {F::kEyeMesh, StripsAsSent(2), one(S(0)), eye},
        {F::kEyeMesh, StripsAsSent(2, true), one(S(0)), eye},
    };
    for (int level : {1, 6}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        platform::RandReset();
        CFish21 f;
        f.m_sizeLevel = level;
        f.m_sway.value = static_cast<float>(sway);
        ExpectStatedVertices(F::MeshTables(), parts, RecordDrawParts(f, t), level, true);
    }
}

TEST(Kind21Pass, SizeLevelScalesEverythingTheEyesSwayAndFrontColumnsStayStill) {
    const auto draw = [](int level, float sway) {
        platform::RandReset();
        Swimming s;
        s.fish.m_sizeLevel = level;
        s.fish.m_sway.value = sway;
        FishTables t;
        for (int i = 10; i < 16; ++i) t[F::kBodyT][i] = 0.004f * static_cast<float>(i - 9);
        for (int i = 0; i < 26; ++i) t[F::kTailFinT][i] = (i == 3 || i == 23) ? 0.0f : 0.003f;
        const DrawRecorder rec = RecordDrawParts(s.fish, t);
        return rec.vertices;
    };
    const auto one = draw(1, 0.008f), six = draw(6, 0.008f);
    ASSERT_EQ(one.size(), six.size());
    for (std::size_t k = 0; k < one.size(); ++k)
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(six[k].pos[a], 6 * one[k].pos[a], 1e-5) << k;
    const auto still = draw(4, 0), swayed = draw(4, -0.008f);
    for (std::size_t k = PartStart(14); k < still.size(); ++k) {
        EXPECT_NEAR(swayed[k].pos[0] - still[k].pos[0], -0.032f, 1e-5);
        EXPECT_NEAR(swayed[k].pos[2] - still[k].pos[2], -0.032f, 1e-5);
        EXPECT_EQ(swayed[k].pos[1], still[k].pos[1]);
    }
    // Body columns 0 to 9 keep their stored y; the tail's rays 3 and 23 ripple no further than its root.
    const mesh::MeshTable& body = F::MeshTables()[F::kBodyMesh];
    for (int r = 0; r < 10; ++r)
        EXPECT_FLOAT_EQ(still[static_cast<std::size_t>(2 * r)].pos[1], 4 * body.At(0, r, 0).pos[1]) << r;
    const mesh::MeshTable& tail = F::MeshTables()[F::kTailMesh];
    for (int r : {3, 23}) {
        const std::size_t edge = PartStart(13) + static_cast<std::size_t>(2 * r + 1);
        EXPECT_NEAR(still[edge].pos[1], 4 * (tail.At(0, r, 1).pos[1] + 0.016f), 1e-5) << r;
    }
}

TEST(Kind21Pass, MeshesKeepUnitNormalsAndTextureInRange) {
    for (const mesh::MeshTable& m : F::MeshTables()) ExpectUnitNormals(m, 1e-5);
    ExpectTexturesInSkin(F::MeshTables());
}

TEST(Kind21Pass, FirstPassSetsTheFishOnTheNearWallAndItsMouthPoint) {
    const FishKindOps* ops = FishKindTable(21);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    platform::RandReset();
    auto fish = ops->create();
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    fish->m_pos = {5, 0, 50};
    ops->setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
    fish->m_pitchTarget = 0;
    const DrawRecorder rec = RecordKindDraw(*ops, *fish, 0, 0);
    EXPECT_EQ(rec.vertices.size(), 938u);
    EXPECT_EQ(fish->m_pos[2], -75);
    EXPECT_EQ(fish->m_wallCode, kWallZNear);
    EXPECT_NEAR(fish->m_head[0], fish->m_pos[0] - 2, 1e-5);
}

}  // namespace
