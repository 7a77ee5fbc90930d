// The kind-22 fish: its bend tables, the mouth's rhythm, the draw list with the under fin drawn twice,
// how each part takes the tables, the eyes' strips and empty quad, and the size level and sway. Its
// start values, constructor draws, hull and pace set are checked with the other classes' in
// StateOnlyFishTest.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "models/fish/Fish22.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishStatedStations.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish22;

struct Swimming : SwimmingFish<CFish22> {
    void Pass(int n = 1) { PassesOf(n); }
};

// The sine fills, as a table: block, rows, phase threshold and the entry form.
TEST(Kind22Waves, SineFillsAsTheClassDataSays) {
    struct Case {
        const char* name;
        int table, rows, block, threshold;
        double (*entry)(const FishWave& w, int i);
    };
    const Case cases[] = {
        {"body wave", F::kBodyT, 14, F::kBodyWave, 5,
         [](const FishWave& w, int i) { return i < 10 ? 0.0 : 0.5 * ((i - 10) * 0.01f) * Sin(w, i); }},
        {"back fin, front", F::kFrontDorsalT, 5, F::kFrontDorsal, 5,
         [](const FishWave& w, int i) { return w.amplitude * Sin(w, i); }},
        {"back fin, rear", F::kRearDorsalT, 7, F::kRearDorsal, 2,
         [](const FishWave& w, int i) { return w.amplitude * Sin(w, i); }},
        {"side fins", F::kPectoralT, 14, F::kPectoral, 2,
         [](const FishWave& w, int i) { return w.amplitude * Sin(w, i); }},
        {"belly fins", F::kPelvicT, 7, F::kPelvic, 2,
         [](const FishWave& w, int i) { return (0.004f * i) * Sin(w, i); }},
        {"under fin", F::kAnalT, 11, F::kAnal, 5,
         [](const FishWave& w, int i) { return w.amplitude * Sin(w, i); }},
        {"tail fin", F::kTailFinT, 9, F::kTailFin, 5,
         [](const FishWave& w, int i) { return w.amplitude * Sin(w, i); }},
    };
    platform::RandReset();
    Swimming s;
    for (const Case& c : cases) s.fish.m_waves[static_cast<std::size_t>(c.block)].phase = 6.1f;
    for (int pass = 1; pass <= 9; ++pass) {
        const FishTables t = s.Tables();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " pass " << pass);
            const FishWave& w = s.fish.m_waves[static_cast<std::size_t>(c.block)];
            // The first advance takes the phase past 2 pi, where it becomes 0.
            const int advances = pass / (c.threshold + 2);
            EXPECT_NEAR(w.phase, advances == 0 ? 6.1f : (advances - 1) * w.phaseStep, 1e-5);
            for (int i = 0; i < c.rows; ++i) EXPECT_NEAR(t[c.table][i], c.entry(w, i), 1e-6) << i;
            EXPECT_EQ(t[c.table][c.rows], 0);
        }
    }
    // The forms that read no amplitude leave it alone.
    EXPECT_EQ(s.fish.m_waves[F::kBodyWave].amplitude, 0);
    EXPECT_EQ(s.fish.m_waves[F::kPelvic].amplitude, 0);
}

// Both mouth ramps rise from the hinge without a factor on the last entry; the upper piece's counter
// flips the toggle on every 22nd pass, the first flip between the 8th and the 22nd.
TEST(Kind22Waves, MouthRampsRiseTogetherAndTheToggleFlipsEveryTwentyTwoPasses) {
    for (int skip : {0, 1, 5}) {
        SCOPED_TRACE(testing::Message() << "after " << skip << " draws");
        platform::RandReset();
        for (int i = 0; i < skip; ++i) platform::Rand();
        Swimming s;
        const int c = s.fish.m_waves[F::kFlapRamp].calls;
        ASSERT_GE(22 - c, 8);
        ASSERT_LE(22 - c, 22);
        const std::vector<float> open{0, 0.003f, 0.006f, 0.009f};
        std::vector<int> flips;
        bool flap = s.fish.m_flap;
        ASSERT_TRUE(flap);
        for (int call = 1; call <= 66 - c; ++call) {
            const FishTables t = s.Tables();
            const std::vector<float> upper(t[F::kUpperRampT], t[F::kUpperRampT] + 4),
                lower(t[F::kLowerRampT], t[F::kLowerRampT] + 4);
            EXPECT_EQ(lower, flap ? std::vector<float>(4, 0.0f) : open) << call;
            EXPECT_EQ(upper, lower) << call;
            if (s.fish.m_flap != flap) flips.push_back(call);
            flap = s.fish.m_flap;
        }
        EXPECT_EQ(flips, (std::vector<int>{22 - c, 44 - c, 66 - c}));
    }
}

// One pass: the turn of the segments, sway and wander draw; the pass sends every part with the under
// fin a second time, the eyes each closed by a quad of one repeated vertex.
TEST(Kind22Pass, DrawListVertexCountsAndTheUnderFinTwice) {
    platform::RandReset();
    Swimming s;
    s.fish.m_flap = false;
    s.Pass();
    EXPECT_EQ(s.rec.IncompletePrimitives(), 0);
    EXPECT_EQ(CountFishParts(F::Parts(0), F::MeshTables()).vertices, static_cast<int>(s.rec.vertices.size()));
    // Per DrawPartN of the class, mirrors included.
    const auto perPart = [] {
        std::vector<int> counts;
        for (const FishPart& p : F::Parts(0))
            counts.push_back(CountFishParts({&p, 1}, F::MeshTables()).vertices);
        return counts;
    }();
    EXPECT_EQ(perPart,
              (std::vector<int>{448, 64, 48, 10, 14, 28, 28, 14, 14, 22, 66, 72, 18, 40, 4, 40, 4, 22, 66}));
    EXPECT_EQ(s.rec.vertices.size(), 1022u);
    // The first primitive is the body's empty quad pair; then 16 body strips, 8 + 6 mouth strips.
    ASSERT_GE(s.rec.primitives.size(), 1u);
    EXPECT_EQ(s.rec.primitives[0].mode, kFishQuads);
    EXPECT_EQ(s.rec.primitives[0].vertexCount, 0);
    // The under fin's two drawings are the same vertices: the last 88 repeat the 88 after the tail.
    const std::size_t n = s.rec.vertices.size(), secondAnal = n - 88;
    const std::size_t firstAnal = 448 + 64 + 48 + 10 + 14 + 28 + 28 + 14 + 14;
    for (std::size_t k = 0; k < 88; ++k) {
        EXPECT_EQ(s.rec.vertices[secondAnal + k].pos, s.rec.vertices[firstAnal + k].pos) << k;
        EXPECT_EQ(s.rec.vertices[secondAnal + k].texCoord, s.rec.vertices[firstAnal + k].texCoord) << k;
    }
    // Each eye: two strips of ten stations, then one quad whose four corners are one vertex.
    const std::size_t eyeAt = firstAnal + 88 + 90;
    for (std::size_t e : {eyeAt, eyeAt + 44}) {
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(s.rec.vertices[e + 40 + k].pos, s.rec.vertices[e].pos);
            EXPECT_NE(s.rec.vertices[e + 40 + k].texCoord, s.rec.vertices[e].texCoord);
        }
        const int prim = s.rec.vertices[e + 40].primitive;
        EXPECT_EQ(s.rec.primitives[static_cast<std::size_t>(prim)].mode, kFishQuads);
        EXPECT_EQ(s.rec.primitives[static_cast<std::size_t>(prim)].vertexCount, 4);
    }
}

TEST(Kind22Pass, EachPartTakesItsTables) {
    platform::RandReset();
    Swimming s;
    s.fish.m_sway.value = -0.006f;
    FishTables t;
    for (int k = 0; k < kMaxFishTables; ++k)
        for (int i = 0; i < kMaxFishRows; ++i)
            t[k][i] = (k == F::kSegmentsT ? 7.0f : 0.01f) * static_cast<float>((3 * k + i) % 11);
    ExpectDrawPartsFollowOwnList(s.fish, t, 4, -0.006);
}

// The eye's strips as the pass sends them: the ring's four stations each twice, the fifth the first
// again; the outer row's eight points, the last two the first again, each with the ring station beside
// it.
TEST(Kind22Pass, EyeRingStationsAreSentTwiceAndTheOuterRowJoinsThem) {
    const mesh::MeshTable& eye = F::MeshTables()[F::kEyeMesh];
    ASSERT_EQ(eye.strips.size(), 3u);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const int station = k / 2 == 4 ? 0 : 2 * (k / 2);
        for (int side = 0; side < 2; ++side) EXPECT_EQ(eye.At(0, k, side).pos, eye.At(0, station, side).pos);
        EXPECT_EQ(eye.At(1, k, 1).pos, eye.At(0, k, 1).pos);
        if (k >= 8) {
            EXPECT_EQ(eye.At(1, k, 0).pos, eye.At(1, 0, 0).pos);
        }
    }
    // Eight distinct outer points.
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) EXPECT_NE(eye.At(1, a, 0).pos, eye.At(1, b, 0).pos) << a << " " << b;
}

// The thirteen parts as the model states them, written out here rather than read from the class's
// part list: strips and mirror images, the stations' bends and every offset, at two size levels.
TEST(Kind22Pass, EachPartBendsAndMovesAsStated) {
    const FishTables t = DistinctTables(F::kSegmentsT);
    using Off = std::array<double, 3>;
    const auto S = [&](int i) { return static_cast<double>(t[F::kSegmentsT][i]); };
    const auto body = [&](int i) { return static_cast<double>(t[F::kBodyT][i]); };
    const auto P = [&](int table, int j) { return static_cast<double>(t[table][j]); };
    const double sway = 0.0065;
    // Stations as segment entries; a half stands for the mean of two (7.5: segments 7 and 8).
    const auto at = [](const std::function<double(int)>& entry, double station) {
        const int a = static_cast<int>(station);
        return station == a ? entry(a) : (entry(a) + entry(a + 1)) * 0.5;
    };
    const std::vector<double> frontDorsal = {4.5, 5, 6, 7, 7.5};
    const std::vector<double> rearDorsal = {7.5, 8, 9, 10, 11, 12, 13};
    const std::vector<double> underFin = {7.5, 8, 8.5, 9, 9, 10, 11, 11.5, 11.5, 12, 13};
    const auto bendAt = [&](const std::vector<double>& stations) {
        return [&, stations](int, int j, int) { return at(S, stations[static_cast<std::size_t>(j)]); };
    };
    const auto one = [](double angle) { return [angle](int, int, int) { return angle; }; };
    const auto pectoral = [&](int, int j, int side, bool) {
        return side == 1 ? Off{P(F::kPectoralT, j), P(F::kPectoralT, j), 0} : Off{0, 0, 0};
    };
    // The pelvic pair: the mirror image takes the ripple the other way.
    const auto pelvic = [&](int, int j, int, bool mirrored) {
        return Off{0, (mirrored ? -1 : 1) * P(F::kPelvicT, j), 0};
    };
    // The under fin: the body wave at its stations; the ripple on the root band's edge, on every vertex of
    // the outer bands.
    const StatedStrips under{F::kAnalMesh, StripsAsSent(4), bendAt(underFin),
                             [&](int strip, int j, int side, bool) {
                                 const double ripple = strip > 0 || side == 1 ? P(F::kAnalT, j) : 0;
                                 return Off{0, at(body, underFin[static_cast<std::size_t>(j)]) + ripple, 0};
                             }};
    const auto eye = [&](int, int, int, bool) { return Off{sway, 0, sway}; };
    std::vector<std::pair<int, bool>> tail = EachFollowedByMirror(2);
    tail.push_back({2, false});
    const std::vector<StatedStrips> parts = {
        {F::kBodyMesh, EachFollowedByMirror(8), [&](int, int j, int) { return S(j); },
         [&](int, int j, int, bool) {
             return Off{0, body(j), 0};
         }},
        {F::kUpperMouthMesh, EachFollowedByMirror(4), one(S(0)),
         [&](int, int j, int, bool) {
             return Off{0, 0, P(F::kUpperRampT, j)};
         }},
        {F::kLowerMouthMesh, EachFollowedByMirror(3), one(S(0)),
         [&](int, int j, int, bool) {
             return Off{0, 0, -P(F::kLowerRampT, j)};
         }},
        {F::kFrontDorsalMesh, StripsAsSent(1), bendAt(frontDorsal),
         [&](int, int j, int side, bool) {
             return Off{0, side == 1 ? P(F::kFrontDorsalT, j) : 0, 0};
         }},
        {F::kRearDorsalMesh, StripsAsSent(1), bendAt(rearDorsal),
         [&](int, int j, int side, bool) {
             return Off{
                 0,
                 at(body, rearDorsal[static_cast<std::size_t>(j)]) + (side == 1 ? P(F::kRearDorsalT, j) : 0),
                 0};
         }},
        {F::kPectoralMesh, StripsAsSent(1), one(S(4)), pectoral},
        {F::kPectoralMesh, StripsAsSent(1, true), one(S(4)), pectoral},
        {F::kPelvicMesh, StripsAsSent(1), one(S(5)), pelvic},
        {F::kPelvicMesh, StripsAsSent(1, true), one(S(5)), pelvic},
        under,
        {F::kTailMesh, tail, one(S(13)),
         [&](int strip, int j, int side, bool) {
             return Off{0, body(13) + (strip == 2 && side == 1 ? P(F::kTailFinT, j) : 0), 0};
         }},
        // Each eye's two strips, then its quad of one repeated vertex.
        {F::kEyeMesh, StripsAsSent(3), one(S(1)), eye},
        {F::kEyeMesh, StripsAsSent(3, true), one(S(1)), eye},
        under,
    };
    for (int level : {1, 6}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        platform::RandReset();
        CFish22 f;
        f.m_sizeLevel = level;
        f.m_sway.value = static_cast<float>(sway);
        ExpectStatedVertices(F::MeshTables(), parts, RecordDrawParts(f, t), level, true);
    }
}

TEST(Kind22Pass, SizeLevelScalesEverythingAndTheEyesSway) {
    const auto rest = [](int level, float sway) {
        platform::RandReset();
        Swimming s;
        s.fish.m_sizeLevel = level;
        s.fish.m_sway.value = sway;
        FishTables t;
        for (int i = 0; i < 14; ++i) t[F::kBodyT][i] = i >= 10 ? 0.01f * (i - 9) : 0.0f;
        for (int i = 0; i < 14; ++i) t[F::kPectoralT][i] = 0.002f * i;
        const DrawRecorder rec = RecordDrawParts(s.fish, t);
        return rec.vertices;
    };
    const auto one = rest(1, 0.008f), six = rest(6, 0.008f);
    ASSERT_EQ(one.size(), six.size());
    for (std::size_t k = 0; k < one.size(); ++k)
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(six[k].pos[a], 6 * one[k].pos[a], 1e-5) << k;
    // Body columns 0 to 9 never move sideways; the eyes move by sway x level in x and z only.
    const auto still = rest(4, 0), swayed = rest(4, 0.008f);
    const mesh::MeshTable& body = F::MeshTables()[F::kBodyMesh];
    for (int r = 0; r < 10; ++r)
        EXPECT_NEAR(still[static_cast<std::size_t>(2 * r)].pos[1], 4 * body.At(0, r, 0).pos[1], 1e-6);
    const std::size_t eyeAt = 448 + 64 + 48 + 10 + 14 + 28 + 28 + 14 + 14 + 88 + 90;
    for (std::size_t k = eyeAt; k < eyeAt + 88; ++k) {
        EXPECT_NEAR(swayed[k].pos[0] - still[k].pos[0], 0.032f, 1e-5);
        EXPECT_NEAR(swayed[k].pos[2] - still[k].pos[2], 0.032f, 1e-5);
        EXPECT_EQ(swayed[k].pos[1], still[k].pos[1]);
    }
}

TEST(Kind22Pass, MeshesKeepUnitNormalsAndTextureInRange) {
    for (const mesh::MeshTable& m : F::MeshTables()) ExpectUnitNormals(m, 1e-5);
    ExpectTexturesInSkin(F::MeshTables());
}

TEST(Kind22Pass, FirstPassSetsTheFishOnTheNearWallAndItsMouthPoint) {
    const FishKindOps* ops = FishKindTable(22);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    platform::RandReset();
    auto fish = ops->create();
    fish->m_pos = {5, 0, 50};
    ops->setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
    fish->m_pitchTarget = 0;
    const DrawRecorder rec = RecordKindDraw(*ops, *fish, 0, 0);
    EXPECT_EQ(rec.vertices.size(), 1022u);
    EXPECT_EQ(fish->m_pos[2], -75);
    EXPECT_EQ(fish->m_wallCode, kWallZNear);
    EXPECT_NEAR(fish->m_head[0], fish->m_pos[0] - 2, 1e-5);
}

}  // namespace
