// The kind-4 fish: its bend tables, the mouth's rhythm, its wandering in the pass, the draw list and
// vertex count of every variant with the variant shapes, the mirror meshes, the size level, the sway
// and the eyes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish04.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishStatedRows.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish04;

struct Swimming : SwimmingFish<CFish04> {
    void Pass(int variant = 0, int n = 1) { PassesOf(n, variant); }
};

// The sine fills, as a table: block, rows, phase threshold and the entry form.
TEST(Kind4Waves, SineFillsAsTheClassDataSays) {
    struct Case {
        const char* name;
        int table, rows, block, threshold;
        double (*entry)(const FishWave& w, int i);
    };
    const Case cases[] = {
        {"body wave", F::kBodyT, 18, F::kBodyWave, 5,
         [](const FishWave& w, int i) { return i < 10 ? 0.0 : 0.5 * ((i - 10) * 0.01f) * Sin(w, i); }},
        {"back fin", F::kBackFinT, 13, F::kBackFin, 5,
         [](const FishWave& w, int i) { return w.amplitude * Sin(w, i); }},
        {"side fins", F::kSideFinsT, 21, F::kSideFins, 2,
         [](const FishWave& w, int i) { return i == 0 ? 0.0 : w.amplitude * Sin(w, i); }},
        {"belly fins", F::kBellyFinsT, 8, F::kBellyFins, 5,
         [](const FishWave& w, int i) { return i == 0 ? 0.0 : (0.01f * i) * Sin(w, i); }},
        {"under fin", F::kUnderFinT, 9, F::kUnderFin, 5,
         [](const FishWave& w, int i) { return w.amplitude * Sin(w, i); }},
        {"tail fin", F::kTailFinT, 27, F::kTailFin, 5,
         [](const FishWave& w, int i) { return w.amplitude * Sin(w, i); }},
    };
    platform::RandReset();
    Swimming s;
    for (const Case& c : cases) s.fish.m_waves[static_cast<std::size_t>(c.block)].phase = 0.4f;
    for (int pass = 1; pass <= 8; ++pass) {
        const FishTables t = s.Tables();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " pass " << pass);
            const FishWave& w = s.fish.m_waves[static_cast<std::size_t>(c.block)];
            EXPECT_NEAR(w.phase, 0.4f + (pass / (c.threshold + 2)) * w.phaseStep, 1e-5);
            for (int i = 0; i < c.rows; ++i) EXPECT_NEAR(t[c.table][i], c.entry(w, i), 1e-6) << i;
            EXPECT_EQ(t[c.table][c.rows], 0);
        }
    }
    // The forms that read no amplitude leave it alone.
    EXPECT_FLOAT_EQ(s.fish.m_waves[F::kBodyWave].amplitude, 0.01f);
    EXPECT_FLOAT_EQ(s.fish.m_waves[F::kBellyFins].amplitude, 0.01f);
}

TEST(Kind4Waves, MouthPiecesOpenTogetherAndTheToggleFlipsEveryTwentyTwoPasses) {
    platform::RandReset();
    Swimming s;
    const int c = s.fish.m_waves[F::kUpperHead].calls;
    const std::vector<float> lowerOpen{0, 0.015f, 0.01f, 0.005f}, upperOpen{0, 0.01f, 0.02f};
    std::vector<int> flips;
    bool flap = s.fish.m_flap;
    ASSERT_TRUE(flap);
    for (int call = 1; call <= 66 - c; ++call) {
        const FishTables t = s.Tables();
        // The lower piece reads the toggle before the upper piece's counter flips it in the same pass.
        EXPECT_EQ(Entries(t, F::kLowerHeadT, 4), flap ? std::vector<float>(4, 0.0f) : lowerOpen) << call;
        EXPECT_EQ(Entries(t, F::kUpperHeadT, 3), flap ? std::vector<float>(3, 0.0f) : upperOpen) << call;
        if (s.fish.m_flap != flap) flips.push_back(call);
        flap = s.fish.m_flap;
    }
    EXPECT_EQ(flips, (std::vector<int>{22 - c, 44 - c, 66 - c}));
}

TEST(Kind4Waves, TheSeventhCallSineIsTheFormOfWave4Wave7AndWave8) {
    platform::RandReset();
    CFish04 f;
    for (int number : {4, 7, 8}) {
        SCOPED_TRACE(number);
        bool found = false;
        for (const FishFill& fill : F::Fills()) {
            if (fill.wave != number) continue;
            found = true;
            EXPECT_EQ(fill.kind, FishFill::kSine);
            EXPECT_EQ(fill.sine.threshold, CFish04::kSeventhCallSine.threshold);
            EXPECT_EQ(fill.sine.factor, SineForm::kAmplitude);
            EXPECT_FALSE(fill.sine.zeroFirst);
        }
        EXPECT_TRUE(found);
    }
    // Wave7 on a block of another class's layout: the record it is given, nothing else.
    FishWave w{0.5f, 6, 0.3f, 0.02f, 0.25f};
    float table[5] = {};
    f.FillSine(w, table, 5, CFish04::kSeventhCallSine);
    EXPECT_FLOAT_EQ(w.phase, 0.75f);
    EXPECT_EQ(w.calls, 0);
    EXPECT_NEAR(table[2], 0.02 * std::sin(2 * 0.3f + 0.75f), 1e-7);
}

TEST(Kind4Pass, EveryVariantDrawsItsListAndItsVertexCount) {
    struct Case {
        int variant;
        int vertices, strips;
        bool scaled;
    };
    const Case cases[] = {{0, 970, 43, false}, {1, 970, 43, false}, {3, 970, 43, false},
                          {4, 962, 43, true},  {5, 970, 43, false}, {-1, 970, 43, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant);
        platform::RandReset();
        Swimming s;
        s.Pass(c.variant);
        EXPECT_EQ(static_cast<int>(s.rec.vertices.size()), c.vertices);
        EXPECT_EQ(static_cast<int>(s.rec.primitives.size()), c.strips);
        EXPECT_EQ(s.rec.IncompletePrimitives(), 0);
        EXPECT_EQ(CountFishParts(F::Parts(c.variant), F::MeshTables()).vertices, c.vertices);
        using K = DrawRecorder::Op::Kind;
        std::vector<K> ops;
        for (const auto& op : s.rec.MatrixOps()) ops.push_back(op.kind);
        std::vector<K> expected{K::kPush, K::kRotate, K::kRotate};
        if (c.scaled) expected.push_back(K::kScale);
        expected.push_back(K::kPop);
        EXPECT_EQ(ops, expected);
        if (c.scaled) {
            const DrawRecorder::Op op = s.rec.MatrixOps()[3];
            EXPECT_EQ((std::array<float, 3>{op.args[0], op.args[1], op.args[2]}),
                      (std::array<float, 3>{1.2f, 1, 1}));
        }
    }
    // Only the belly fins shorten in variant 4: 12 vertices each instead of 16.
    const auto perPart = [](int variant) {
        std::vector<int> counts;
        for (const FishPart& p : F::Parts(variant))
            if (!p.IsStep()) counts.push_back(CountFishParts({&p, 1}, F::MeshTables()).vertices);
        return counts;
    };
    EXPECT_EQ(perPart(0), (std::vector<int>{576, 48, 60, 26, 42, 42, 16, 16, 18, 54, 36, 36}));
    EXPECT_EQ(perPart(4), (std::vector<int>{576, 48, 60, 26, 42, 42, 12, 12, 18, 54, 36, 36}));
}

TEST(Kind4Pass, EachPartTakesItsTablesInEveryVariant) {
    for (int variant : {0, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        platform::RandReset();
        Swimming s;
        s.fish.m_sway.value = -0.006f;
        s.fish.m_variant = variant;
        FishTables t;
        for (int k = 0; k < kMaxFishTables; ++k)
            for (int i = 0; i < kMaxFishRows; ++i)
                t[k][i] = (k == F::kSegmentsT ? 9.0f : 0.01f) * static_cast<float>((2 * k + i) % 13);
        ExpectDrawPartsFollowOwnList(s.fish, t, 4, -0.006, variant);
    }
}

// Every part of every variant as the model states it, from tables of distinct values at size level 3
// with a sway of -0.006: strips, rings, bends and offsets written out here (every term grows with the
// size level), not read from the class's part list.
TEST(Kind4Parts, EveryVariantDrawsItsPartsAsStated) {
    const FishTables t = DistinctTables(F::kSegmentsT);
    const float *A = t[F::kSegmentsT], *B = t[F::kBodyT];
    const float *w2 = t[F::kLowerHeadT], *w3 = t[F::kUpperHeadT], *w4 = t[F::kBackFinT];
    const float *w5 = t[F::kSideFinsT], *w6 = t[F::kBellyFinsT], *w7 = t[F::kUnderFinT],
                *w8 = t[F::kTailFinT];
    constexpr double S = 3, sway = -0.006;
    const auto at = [](const Pos3& p, double dx, double dy, double dz) {
        return Pos3{S * (p[0] + dx), S * (p[1] + dy), S * (p[2] + dz)};
    };
    // Variant 4's rise of the back fin's edge, and the tail's edge pushed out (3) or drawn in (4).
    const auto q4 = [](int k) { return (13 - k) * 0.01 - 0.05 - (k % 2 == 1 && k <= 6 ? 0.03 : 0); };
    const auto x3 = [](int k) { return 0.01 * (k <= 12 ? k : 27 - k); };
    const auto x4 = [](int k) { return k == 4 || k == 22 ? 0.08 : -0.008 * (k <= 12 ? k : 27 - k); };
    const auto zero = [](int) { return 0.0; };
    const auto parts = [&](std::function<double(int)> rise, std::function<double(int)> tailX,
                           int bellyPairs) {
        const auto mirrorEach = [](int strips) { return EachStripThenMirror(strips); };
        std::vector<StatedRows> p = {
            // The body: the mirror negates the stored y only.
            {F::kBodyMesh, mirrorEach(8), BendAlong(A, 0),
             [=](const Pos3& q, int, int k, int, bool) { return at(q, 0, B[k], 0); }},
            {F::kLowerHeadMesh, mirrorEach(3), BendBy(A, 0),
             [=](const Pos3& q, int, int k, int, bool) { return at(q, 0, 0, -w2[k]); }},
            {F::kUpperHeadMesh, mirrorEach(5), BendBy(A, 0),
             [=](const Pos3& q, int, int k, int, bool) { return at(q, 0, 0, w3[k]); }},
            // The back fin: pair k bends with segment min(8 + k, 16); 0.02 lower; the root (first)
            // flaps only from pair 8 on.
            {F::kBackFinMesh, StripsOnly(1), [A](int, int k) { return double(A[std::min(8 + k, 16)]); },
             [=](const Pos3& q, int, int k, int side, bool) {
                 const double wave = side == 1 || k >= 8 ? w4[k] : 0;
                 return at(q, 0, B[std::min(8 + k, 16)] + wave, -0.02 + (side == 1 ? rise(k) : 0));
             }},
        };
        // The side fins: the edge (second) back by W5 and out by it, the mirror's y whole negated.
        for (bool m : {false, true})
            p.push_back(
                {F::kSideFinMesh, {{0, m}}, BendBy(A, 8), [=](const Pos3& q, int, int k, int side, bool) {
                     const double w = side == 1 ? w5[k] : 0;
                     return at(q, w, m ? w : -w, 0);
                 }});
        for (bool m : {false, true})
            p.push_back(
                {F::kBellyFinMesh,
                 {{0, m}},
                 [A](int, int) { return (double(A[7]) + A[8]) * 0.5; },
                 [=](const Pos3& q, int, int k, int, bool) { return at(q, 0, m ? -w6[k] : w6[k], 0); },
                 0,
                 bellyPairs});
        p.push_back({F::kUnderFinMesh, StripsOnly(1),
                     [A](int, int k) { return double(A[std::min(11 + k, 16)]); },
                     [=](const Pos3& q, int, int k, int side, bool) {
                         const double wave = side == 1 || k >= 5 ? w7[k] : 0;
                         return at(q, 0, B[std::min(11 + k, 16)] + wave, 0.02);
                     }});
        p.push_back(
            {F::kTailFinMesh, StripsOnly(1), BendBy(A, 17), [=](const Pos3& q, int, int k, int side, bool) {
                 const bool edge = side == 1;
                 return at(q, edge ? tailX(k) : 0, B[17] + (edge ? w8[k] : 0), 0);
             }});
        for (bool m : {false, true})
            p.push_back(
                {F::kEyeMesh, {{0, m}, {1, m}}, BendBy(A, 3), [=](const Pos3& q, int, int, int, bool) {
                     return at(q, sway, 0, sway);
                 }});
        return p;
    };
    struct Case {
        int variant;
        std::vector<StatedRows> parts;
    };
    const Case cases[] = {
        {0, parts(zero, zero, -1)},
        {1, parts(zero, zero, -1)},
        {3, parts(zero, x3, -1)},
        {4, parts(q4, x4, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant);
        platform::RandReset();
        CFish04 f;
        f.m_sizeLevel = static_cast<int>(S);
        f.m_sway.value = static_cast<float>(sway);
        f.m_variant = c.variant;
        ExpectStatedRows(F::MeshTables(), c.parts, RecordDrawParts(f, t));
    }
}

// The variant shapes at rest: the tail's edge pushed back in variant 3 and drawn in (but for two rays)
// in variant 4; the back fin's edge rising toward the front in variant 4.
TEST(Kind4Pass, VariantShapesOfTheTailAndTheBackFin) {
    const auto rest = [](int variant, int level) {
        platform::RandReset();
        Swimming s;
        s.fish.m_variant = variant;
        s.fish.m_sizeLevel = level;
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            s.fish.DrawRestPose();
        }
        return rec.vertices;
    };
    const int backFinAt = 576 + 48 + 60, tailAt = backFinAt + 26 + 84 + 32 + 18;
    const auto v0 = rest(0, 2), v3 = rest(3, 2), v4 = rest(4, 2);
    for (int k = 0; k < 27; ++k) {
        const int m = k <= 12 ? k : 27 - k;
        const float out3 = 0.01f * m, in4 = (k == 4 || k == 22) ? 0.08f : -0.008f * m;
        const std::size_t edge = static_cast<std::size_t>(tailAt + 2 * k + 1), root = edge - 1;
        EXPECT_NEAR(v3[edge].pos[0], v0[edge].pos[0] + 2 * out3, 1e-5) << k;
        // Variant 4's belly fins send 8 vertices fewer before the tail.
        EXPECT_NEAR(v4[edge - 8].pos[0], v0[edge].pos[0] + 2 * in4, 1e-5) << k;
        EXPECT_EQ(v3[root].pos, v0[root].pos) << k;
    }
    for (int k = 0; k < 13; ++k) {
        const float q = (13 - k) * 0.01f - 0.05f - ((k % 2 == 1 && k <= 6) ? 0.03f : 0.0f);
        const std::size_t edge = static_cast<std::size_t>(backFinAt + 2 * k + 1);
        EXPECT_NEAR(v4[edge].pos[2], v0[edge].pos[2] + 2 * q, 1e-5) << k;
    }
    // The back and under fins sit 0.02 below and above their stored points.
    const mesh::MeshTable& back = F::MeshTables()[F::kBackFinMesh];
    EXPECT_NEAR(v0[static_cast<std::size_t>(backFinAt)].pos[2], 2 * (back.vertices[0].pos[2] - 0.02f), 1e-5);
}

TEST(Kind4Pass, MirrorMeshesAreExactMirrorsAndTheSizeLevelScalesEverything) {
    const auto rest = [](int level, float sway) {
        platform::RandReset();
        Swimming s;
        s.fish.m_sizeLevel = level;
        s.fish.m_sway.value = sway;
        FishTables t;  // all zero: no bend, no wave
        const DrawRecorder rec = RecordDrawParts(s.fish, t);
        return rec.vertices;
    };
    const auto one = rest(1, 0), six = rest(6, 0);
    ASSERT_EQ(one.size(), six.size());
    for (std::size_t k = 0; k < one.size(); ++k)
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(six[k].pos[a], 6 * one[k].pos[a], 1e-5) << k;
    // Side fins (after body and head pieces and the back fin), belly fins and eyes: partner, then mirror.
    const int sideAt = 576 + 48 + 60 + 26, bellyAt = sideAt + 84, eyeAt = bellyAt + 32 + 18 + 54;
    for (const auto& [first, count] : {std::pair{sideAt, 42}, {bellyAt, 16}, {eyeAt, 36}}) {
        for (int k = 0; k < count; ++k) {
            const auto& a = one[static_cast<std::size_t>(first + k)];
            const auto& b = one[static_cast<std::size_t>(first + count + k)];
            EXPECT_EQ(b.pos[0], a.pos[0]);
            EXPECT_EQ(b.pos[1], -a.pos[1]);
            EXPECT_EQ(b.pos[2], a.pos[2]);
            EXPECT_EQ(b.normal, a.normal);  // not mirrored
            EXPECT_EQ(b.texCoord, a.texCoord);
        }
    }
    // The eyes move by the sway times the size level in x and z.
    const auto swayed = rest(4, 0.008f), still = rest(4, 0);
    for (int k = eyeAt; k < eyeAt + 72; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_NEAR(swayed[i].pos[0] - still[i].pos[0], 0.032f, 1e-5);
        EXPECT_NEAR(swayed[i].pos[2] - still[i].pos[2], 0.032f, 1e-5);
        EXPECT_EQ(swayed[i].pos[1], still[i].pos[1]);
    }
}

TEST(Kind4Pass, WandersInThePassAndNotWhileAttracted) {
    platform::RandReset();
    Swimming s;
    s.fish.m_wanderCalls = 301;
    const std::uint64_t before = platform::RandDrawCount();
    s.Pass();
    // Turn and sway (3, the yaw not yet arrived), then the decision: counter, pace, heading and pitch (the
    // yaw is at the heading), and a speed when the new counter is above 50.
    const int counter = s.fish.m_wanderCalls;
    EXPECT_LT(counter, 150);
    EXPECT_EQ(platform::RandDrawCount() - before, 3u + 4u + (counter > 50 ? 1u : 0u));
    EXPECT_FALSE(s.fish.m_flap);
    s.fish.m_wanderCalls = 301;
    s.fish.SetAttracted(true);
    s.Pass();
    EXPECT_EQ(s.fish.m_wanderCalls, 301);
}

TEST(Kind4Pass, FirstPassSetsTheFishOnTheNearWallAndItsMouthPoint) {
    const FishKindOps* ops = FishKindTable(4);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_EQ(FishKindTable(67), ops);
    platform::RandReset();
    auto fish = ops->create();
    fish->m_pos = {5, 0, 50};
    ops->setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
    fish->m_pitchTarget = 0;
    const DrawRecorder rec = RecordKindDraw(*ops, *fish, 0, 0);
    EXPECT_EQ(fish->m_pos[2], -75);
    EXPECT_EQ(fish->m_wallCode, kWallZNear);
    // Heading 0 swims toward -x: the mouth half a length (size 4) ahead.
    EXPECT_NEAR(fish->m_head[0], fish->m_pos[0] - 2, 1e-5);
    EXPECT_NEAR(fish->m_head[1], fish->m_pos[1], 1e-5);
    EXPECT_FALSE(ops->inDepthBand(*fish));
}

}  // namespace
