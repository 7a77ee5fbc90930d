// The kind-1 fish: its bend tables, the mouth's rhythm, its turning at the walls, the draw list and
// vertex count of every variant, the sway and the eyes, and the way each mesh part takes the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish01.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishStatedRows.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish01;

// A kind-1 fish in open water with the game's swim box.
struct Swimming : SwimmingFish<CFish01> {
    Swimming() : SwimmingFish(false) {}
    void Pass(int variant = 0, int n = 1) { PassesOf(n, variant); }
    FishTables Tables(int variant = 0) {
        fish.m_variant = variant;
        return SwimmingFish::Tables();
    }
};

TEST(Kind1Fish, KindTableDrawsItAndItsFirstPassTakesItFromTheSpawnToTheNearWall) {
    const FishKindOps* ops = FishKindTable(1);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_EQ(FishKindTable(52), ops);
    platform::RandReset();
    auto fish = ops->create();
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    fish->m_pos = {10, 0, 50};
    ops->setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
    const DrawRecorder rec = RecordKindDraw(*ops, *fish, 0, 0);
    EXPECT_EQ(fish->m_pos[2], -75);
    EXPECT_EQ(fish->m_wallCode, kWallZNear);
    EXPECT_FALSE(ops->inDepthBand(*fish));
    // Before the first pass the outer box was the body box; now it is the wider one.
    EXPECT_GT(fish->m_outerBox[kBoxXMax], fish->m_box[kBoxXMax]);
}

// Every bend table the pass fills, as a table of cases: its form, and what it holds after one pass.
TEST(Kind1Waves, FillFormsAsTheClassDataSays) {
    struct Case {
        const char* name;
        int table, rows, block, threshold;  // threshold -1: no phase
        float (*entry)(const FishWave& w, int i, int n);
    };
    const auto sine = [](const FishWave& w, int i, int) {
        return static_cast<float>(w.amplitude * std::sin(static_cast<double>(i * w.waveNumber + w.phase)));
    };
    const Case cases[] = {
        {"top fin front", F::kTopFrontT, 4, F::kTopFront, 5, sine},
        {"top fin rear", F::kTopRearT, 7, F::kTopRear, 5, sine},
        {"side fins", F::kSideFinsT, 16, F::kSideFins, 2, sine},
        {"lower fins", F::kLowerFinsT, 5, F::kLowerFins, 5,
         [](const FishWave& w, int i, int) {
             return static_cast<float>(0.01f * i * std::sin(static_cast<double>(i * w.waveNumber + w.phase)));
         }},
        {"bottom fin front", F::kBottomFrontT, 4, F::kBottomFront, 5, sine},
        {"bottom fin rear", F::kBottomRearT, 5, F::kBottomRear, 5, sine},
        {"tail", F::kTailT, 20, F::kTail, 5, sine},
    };
    platform::RandReset();
    Swimming s;
    // Phases set apart from 0 so every entry is a real sine value.
    for (const Case& c : cases) s.fish.m_waves[static_cast<std::size_t>(c.block)].phase = 0.3f;
    for (int pass = 1; pass <= 8; ++pass) {
        const FishTables t = s.Tables();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " pass " << pass);
            const FishWave& w = s.fish.m_waves[static_cast<std::size_t>(c.block)];
            // The phase moves on every (threshold + 2)-th call.
            const int moves = pass / (c.threshold + 2);
            EXPECT_NEAR(w.phase, 0.3f + moves * w.phaseStep, 1e-5);
            for (int i = 0; i < c.rows; ++i) EXPECT_NEAR(t[c.table][i], c.entry(w, i, c.rows), 1e-6) << i;
            for (int i = c.rows; i < kMaxFishRows; ++i) EXPECT_EQ(t[c.table][i], 0) << i;
        }
    }
    // The lower fins' slope is left in the block: 0.01 x 4 after five entries.
    EXPECT_FLOAT_EQ(s.fish.m_waves[F::kLowerFins].amplitude, 0.04f);
}

TEST(Kind1Waves, BodyWaveIsZeroEverywhereAndLeavesItsAmplitudeAtZero) {
    platform::RandReset();
    Swimming s;
    for (int pass = 0; pass < 30; ++pass) {
        const FishTables t = s.Tables();
        EXPECT_EQ(Entries(t, F::kBodyT, 14), std::vector<float>(14, 0.0f));
    }
    EXPECT_EQ(s.fish.m_waves[F::kBodyWave].amplitude, 0);
    EXPECT_GT(s.fish.m_waves[F::kBodyWave].phase, 0);  // its phase still moves
}

TEST(Kind1Waves, MouthOpensOnTheTwentySecondCallAndFlipsEveryTwentyTwo) {
    platform::RandReset();
    Swimming s;
    const int c = s.fish.m_waves[F::kMouthUpper].calls;
    const std::vector<float> open{0.02f, 0.015f, 0.01f, 0.005f}, shut(4, 0.0f);
    std::vector<int> flips;
    bool flap = s.fish.m_flap;
    ASSERT_TRUE(flap);
    for (int call = 1; call <= 22 - c + 44; ++call) {
        const FishTables t = s.Tables();
        // Both halves read the toggle before this call's count flips it.
        EXPECT_EQ(Entries(t, F::kMouthLowerT, 4), flap ? shut : open) << call;
        EXPECT_EQ(Entries(t, F::kMouthUpperT, 4), flap ? shut : open) << call;
        if (s.fish.m_flap != flap) flips.push_back(call);
        flap = s.fish.m_flap;
    }
    EXPECT_EQ(flips, (std::vector<int>{22 - c, 44 - c, 66 - c}));
}

TEST(Kind1Waves, VariantFiveLeavesTheMouthShutAndItsCounterStill) {
    platform::RandReset();
    Swimming s;
    s.fish.m_flap = false;  // open
    const int before = s.fish.m_waves[F::kMouthUpper].calls;
    for (int pass = 0; pass < 30; ++pass) {
        const FishTables t = s.Tables(5);
        EXPECT_EQ(Entries(t, F::kMouthLowerT, 4), std::vector<float>(4, 0.0f));
        EXPECT_EQ(Entries(t, F::kMouthUpperT, 4), std::vector<float>(4, 0.0f));
    }
    EXPECT_EQ(s.fish.m_waves[F::kMouthUpper].calls, before);
    EXPECT_FALSE(s.fish.m_flap);
    // Its own operation still counts when called.
    float table[4] = {};
    s.fish.Wave3(table, 4);
    EXPECT_EQ(s.fish.m_waves[F::kMouthUpper].calls, before + 1);
    EXPECT_FLOAT_EQ(table[0], 0.02f);
}

// What each variant draws: its vertices and strips, the model-matrix steps around them, and the
// vertices of the whole pass.
TEST(Kind1Pass, EveryVariantDrawsItsListAndItsVertexCount) {
    struct Case {
        int variant;
        int vertices, strips;
        std::vector<DrawRecorder::Op::Kind> matrix;  // after the pass's own push and turn upright
    };
    using K = DrawRecorder::Op::Kind;
    const std::vector<K> own{K::kPush, K::kRotate, K::kRotate};  // push, upright, pitch
    const Case cases[] = {
        {0, 716, 33, {}},
        {1, 716, 33, {}},
        {2, 716, 33, {}},
        {3, 716, 33, {}},
        // No top or bottom fins; the side fins half as big; the lower fins without their tips.
        {4, 668, 29, {K::kPush, K::kScale, K::kPop}},
        // Half size; the side fins' middle only; no top, bottom or lower fins.
        {5, 624, 27, {K::kScale, K::kPush, K::kPop}},
        {6, 656, 27, {K::kScale, K::kPush, K::kPop}},
        {7, 0, 0, {}},
        {-1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant);
        platform::RandReset();
        Swimming s;
        s.Pass(c.variant);
        EXPECT_EQ(static_cast<int>(s.rec.vertices.size()), c.vertices);
        EXPECT_EQ(static_cast<int>(s.rec.primitives.size()), c.strips);
        EXPECT_EQ(s.rec.CountPrimitives(kFishQuadStrip), c.strips);
        EXPECT_EQ(s.rec.IncompletePrimitives(), 0);
        const FishPartCounts counts = CountFishParts(F::Parts(c.variant), F::MeshTables());
        EXPECT_EQ(counts.vertices, c.vertices);
        std::vector<K> ops;
        for (const auto& op : s.rec.MatrixOps()) ops.push_back(op.kind);
        std::vector<K> expected = own;
        expected.insert(expected.end(), c.matrix.begin(), c.matrix.end());
        expected.push_back(K::kPop);
        EXPECT_EQ(ops, expected);
        // Whatever it draws, the fish moved.
        EXPECT_NE(s.fish.m_pos[0], 0);
    }
}

TEST(Kind1Pass, VariantScalesAreTheOnesOfTheirLists) {
    const auto scaleOf = [](int variant) {
        platform::RandReset();
        Swimming s;
        s.Pass(variant);
        for (const auto& op : s.rec.MatrixOps())
            if (op.kind == DrawRecorder::Op::kScale)
                return std::array<float, 3>{op.args[0], op.args[1], op.args[2]};
        return std::array<float, 3>{};
    };
    EXPECT_EQ(scaleOf(4), (std::array<float, 3>{1, 0.5f, 0.5f}));
    EXPECT_EQ(scaleOf(5), (std::array<float, 3>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(scaleOf(6), (std::array<float, 3>{1, 1, 0.5f}));
}

// Every vertex of every variant where its part's rule puts it, read back from the part list; and the
// variant shapes themselves against the game's list.
TEST(Kind1Pass, EachPartTakesItsTablesAndEachVariantItsShapes) {
    for (int variant : {0, 4, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        platform::RandReset();
        Swimming s;
        s.fish.m_sway.value = 0.005f;
        s.fish.m_variant = variant;
        FishTables t;
        for (int k = 0; k < kMaxFishTables; ++k)
            for (int i = 0; i < kMaxFishRows; ++i)
                t[k][i] = (k == F::kSegmentsT ? 7.0f : 0.01f) * static_cast<float>((k + 3 * i) % 11);
        ExpectDrawPartsFollowOwnList(s.fish, t, 4, 0.005, variant);
    }
    // The variants' own shapes, at rest: the lower mouth 0.05 forward on its first three rings in
    // variant 4; the tail's edge 2.5 times as high in variant 6.
    const auto rest = [](int variant) {
        platform::RandReset();
        Swimming s;
        s.fish.m_variant = variant;
        s.fish.m_sizeLevel = 1;
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            s.fish.DrawRestPose();
        }
        return rec;
    };
    const DrawRecorder v0 = rest(0), v4 = rest(4), v6 = rest(6);
    // The lower mouth follows the body's 448 vertices.
    for (int k = 0; k < 8; ++k) {
        const int ring = (k % 8) / 2;
        EXPECT_NEAR(v4.vertices[448 + k].pos[0], v0.vertices[448 + k].pos[0] - (ring <= 2 ? 0.05f : 0), 1e-6)
            << k;
    }
    // The tail comes after the body, mouths and side fins in variant 6: 448 + 32 + 64.
    const mesh::MeshTable& tail = F::MeshTables()[F::kTailMesh];
    for (int k = 0; k < 40; ++k) {
        const float z = tail.vertices[static_cast<std::size_t>(k)].pos[2];
        EXPECT_FLOAT_EQ(v6.vertices[544 + k].pos[2], k % 2 == 0 ? 2.5f * z : z) << k;
    }
}

// Every part of every variant as the model states it, from tables of distinct values at size level 3
// with a sway of 0.005: the strips, rings, bends and offsets written out here (every offset is added
// before the size level), not read from the class's part list.
TEST(Kind1Parts, EveryVariantDrawsItsPartsAsStated) {
    const FishTables t = DistinctTables(F::kSegmentsT);
    const float *T = t[F::kSegmentsT], *W = t[F::kBodyT];
    constexpr double L = 3, sway = 0.005;
    const auto at = [](const Pos3& p, double dx, double dy, double dz) {
        return Pos3{L * (p[0] + dx), L * (p[1] + dy), L * (p[2] + dz)};
    };
    const auto own = [&t](int table) { return t[table]; };
    const float *lowerMouth = own(F::kMouthLowerT), *upperMouth = own(F::kMouthUpperT);
    const float *topFront = own(F::kTopFrontT), *topRear = own(F::kTopRearT), *sideFin = own(F::kSideFinsT);
    const float *lowerFin = own(F::kLowerFinsT), *bottomFront = own(F::kBottomFrontT);
    const float *bottomRear = own(F::kBottomRearT), *tail = own(F::kTailT);
    const auto finMean = [T](int, int) { return (double(T[3]) + T[4]) / 2; };
    const auto eyeMean = [T](int, int) { return (double(T[1]) + T[2]) / 2; };
    // The body's bands 0..4 and 5..7, each band followed by its mirror; `dz` moves a column's point.
    const auto body = [&](int from, int bands, std::function<double(int c, int side, int band)> dz) {
        std::vector<std::pair<int, bool>> order;
        for (int b = from; b < from + bands; ++b) order.insert(order.end(), {{b, false}, {b, true}});
        return StatedRows{F::kBodyMesh, order, BendAlong(T, 0),
                          [=](const Pos3& p, int band, int c, int side, bool) {
                              return at(p, 0, W[c], dz(c, side, band));  // the mirror keeps W's sign
                          }};
    };
    const auto still = [](int, int, int) { return 0.0; };
    // The mouth halves: the lower one opens down, the upper up; `dx` on rings 0..2, `dz` on all.
    const auto mouth = [&](int mesh, const float* o, double sign, double dx, double dz) {
        return StatedRows{mesh, EachStripThenMirror(1), BendBy(T, 0),
                          [=](const Pos3& p, int, int k, int, bool) {
                              return at(p, k <= 2 ? dx : 0, 0, sign * o[k] + dz);
                          }};
    };
    // A fin in the mirror plane bent ring by ring from segment `from`; `o` moves the edge (side `edge`).
    const auto midFin = [&](int mesh, int from, const float* o, int edge) {
        return StatedRows{mesh, StripsOnly(1), BendAlong(T, from),
                          [=](const Pos3& p, int, int k, int side, bool) {
                              const bool e = side == edge;
                              return at(p, 0, W[from + k] + (e ? o[k] : 0), 0);
                          }};
    };
    // The side fin and its mirror: the edge (A) out by O[k] in x and y, y mirrored; `dy` pulls it out,
    // `zScale` flattens the whole fin.
    const auto sideFins = [&](int first, int rings, double dy, double zScale) {
        std::vector<StatedRows> fins;
        for (bool mirrored : {false, true}) {
            const double s = mirrored ? -1 : 1;
            fins.push_back({F::kSideFinMesh,
                            {{0, mirrored}},
                            finMean,
                            [=](const Pos3& p, int, int k, int side, bool) {
                                const double o = side == 0 ? sideFin[k] : 0;
                                const Pos3 q{p[0], p[1], zScale * p[2]};
                                return at(q, o, s * (o + (side == 0 ? dy : 0)), 0);
                            },
                            first,
                            rings});
        }
        return fins;
    };
    // The lower fins: both points by O[k] in y (mirrored) and in z, the mirror's z the other way.
    const auto lowerFins = [&](int rings) {
        std::vector<StatedRows> fins;
        for (bool mirrored : {false, true}) {
            const double s = mirrored ? -1 : 1;
            fins.push_back({F::kLowerFinMesh,
                            {{0, mirrored}},
                            BendBy(T, 3),
                            [=](const Pos3& p, int, int k, int, bool) {
                                return at(p, 0, s * lowerFin[k], s * lowerFin[k]);
                            },
                            0,
                            rings});
        }
        return fins;
    };
    const auto tailFin = [&](double edgeZScale) {
        return StatedRows{F::kTailMesh, StripsOnly(1), BendBy(T, 13),
                          [=](const Pos3& p, int, int k, int side, bool) {
                              const bool edge = side == 0;
                              const Pos3 q{p[0], p[1], edge ? edgeZScale * p[2] : p[2]};
                              return at(q, 0, W[13] + (edge ? tail[k] : 0), 0);
                          }};
    };
    const auto eyes = [&]() {
        std::vector<StatedRows> e;
        for (bool mirrored : {false, true})
            e.push_back({F::kEyeMesh,
                         {{0, mirrored}, {1, mirrored}},
                         eyeMean,
                         [&](const Pos3& p, int, int, int, bool) { return at(p, sway, 0, sway); }});
        return e;
    };
    const auto join = [](std::initializer_list<std::vector<StatedRows>> lists) {
        std::vector<StatedRows> out;
        for (const auto& l : lists) out.insert(out.end(), l.begin(), l.end());
        return out;
    };
    // Variant 5's and 6's reshaping of the body, column by column.
    static constexpr double lift5[] = {-0.10, -0.08, -0.04, -0.02, 0, 0, 0, 0, 0, 0, 0.02, 0.06, 0.14, 0};
    static constexpr double sink5[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.02, 0.06, 0.13, 0.18};
    const auto lift6 = [](int c) { return c == 0 ? 0.0 : 0.02 * (14 - c); };
    const std::vector<StatedRows> game = join({
        {body(0, 8, still), mouth(F::kMouthLowerMesh, lowerMouth, -1, 0, 0),
         mouth(F::kMouthUpperMesh, upperMouth, 1, 0, 0), midFin(F::kTopFrontMesh, 4, topFront, 0),
         midFin(F::kTopRearMesh, 7, topRear, 0)},
        sideFins(0, -1, 0, 1),
        lowerFins(-1),
        {midFin(F::kBottomFrontMesh, 6, bottomFront, 1), midFin(F::kBottomRearMesh, 9, bottomRear, 0),
         tailFin(1)},
        eyes(),
    });
    const std::vector<StatedRows> variant4 = join({
        {body(0, 8, still), mouth(F::kMouthLowerMesh, lowerMouth, -1, -0.05, 0),
         mouth(F::kMouthUpperMesh, upperMouth, 1, -0.05, 0)},
        sideFins(0, -1, 0, 1),
        lowerFins(3),
        {tailFin(1)},
        eyes(),
    });
    const std::vector<StatedRows> variant5 = join({
        {body(0, 5, [](int c, int, int) { return lift5[c]; }),
         body(5, 3, [](int c, int side, int) { return side == 0 ? lift5[c] : -sink5[c]; }),
         mouth(F::kMouthLowerMesh, lowerMouth, -1, 0, -0.1),
         mouth(F::kMouthUpperMesh, upperMouth, 1, -0.1, -0.1)},
        sideFins(4, 8, 0.1, 1),
        {tailFin(1)},
        eyes(),
    });
    const std::vector<StatedRows> variant6 = join({
        {body(0, 5, [&](int c, int, int) { return lift6(c); }),
         body(5, 3, [&](int c, int side, int) { return side == 0 ? lift6(c) : 0.0; }),
         mouth(F::kMouthLowerMesh, lowerMouth, -1, 0, 0), mouth(F::kMouthUpperMesh, upperMouth, 1, 0, 0)},
        sideFins(0, -1, 0, 0.5),
        {tailFin(2.5)},
        eyes(),
    });
    const std::pair<int, const std::vector<StatedRows>*> cases[] = {
        {0, &game}, {1, &game}, {2, &game}, {3, &game}, {4, &variant4}, {5, &variant5}, {6, &variant6}};
    for (const auto& [variant, parts] : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        platform::RandReset();
        CFish01 f;
        f.m_sizeLevel = static_cast<int>(L);
        f.m_sway.value = static_cast<float>(sway);
        f.m_variant = variant;
        ExpectStatedRows(F::MeshTables(), *parts, RecordDrawParts(f, t));
    }
}

TEST(Kind1Pass, EyesMoveWithTheSwayAndTheSwayStaysBounded) {
    platform::RandReset();
    Swimming s;
    const auto eyeVertices = [&](float sway) {
        s.fish.m_sway.value = sway;
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            s.fish.DrawRestPose();
        }
        // The eyes are the last 72 vertices.
        return std::vector<DrawRecorder::RecordedVertex>(rec.vertices.end() - 72, rec.vertices.end());
    };
    const auto still = eyeVertices(0), moved = eyeVertices(0.008f);
    for (std::size_t k = 0; k < still.size(); ++k) {
        EXPECT_NEAR(moved[k].pos[0] - still[k].pos[0], 0.032f, 1e-5) << k;
        EXPECT_NEAR(moved[k].pos[2] - still[k].pos[2], 0.032f, 1e-5) << k;
        EXPECT_EQ(moved[k].pos[1], still[k].pos[1]) << k;
    }
    // The walk: bounded by the limit, and with a level pitch target drifting down between kicks.
    s.fish.m_sway.value = 0;
    s.fish.m_pitchTarget = 0;
    for (int i = 0; i < 400; ++i) {
        const float before = s.fish.m_sway.value;
        const bool up = PeekRand(0) % 10 == 0, down = PeekRand(1) % 10 == 1;
        s.fish.Sway();
        const float expected =
            std::clamp(before - 0.002f + (up ? 0.004f : 0) - (down ? 0.004f : 0), -0.008f, 0.008f);
        EXPECT_NEAR(s.fish.m_sway.value, expected, 1e-7) << i;
        EXPECT_LE(std::fabs(s.fish.m_sway.value), 0.008f);
    }
}

TEST(Kind1Pass, ThreeDrawsPerPassAndFourWhileTheSegmentsSettle) {
    platform::RandReset();
    Swimming s;
    std::vector<std::uint64_t> draws;
    for (int pass = 0; pass < 6; ++pass) {
        const std::uint64_t before = platform::RandDrawCount();
        s.Pass();
        draws.push_back(platform::RandDrawCount() - before);
    }
    // The yaw arrives on the third pass; the segments are settled at once (all 0) on the same pass.
    EXPECT_EQ(draws, (std::vector<std::uint64_t>{3, 3, 4, 3, 3, 3}));
}

TEST(Kind1Pass, PitchEasesInWholeDegreesAndStopsBelowAFractionalTarget) {
    platform::RandReset();
    Swimming s;
    s.fish.m_pitchTarget = 10.5f;
    s.fish.m_pitch = 10;
    s.fish.EasePitch();
    EXPECT_EQ(s.fish.m_pitch, 10);
    s.fish.m_pitch = 12;
    s.fish.EasePitch();
    EXPECT_EQ(s.fish.m_pitch, 11);
    s.fish.EasePitch();
    EXPECT_EQ(s.fish.m_pitch, 10);
    s.fish.EasePitch();
    EXPECT_EQ(s.fish.m_pitch, 10);
}

// A wall turn: the pass after the hit shows every segment at the new heading at once; the passes
// until the yaw's counter steps show a straight body at 0; then the segments settle 45 degrees a pass.
TEST(Kind1Pass, WallTurnSnapsTheBodyAndThenSettlesFromStraight) {
    platform::RandReset();
    Swimming s;
    CFish01& f = s.fish;
    s.Pass(0, 3);  // arrived and settled at heading 0
    ASSERT_TRUE(f.m_turnDone);
    f.m_turnCalls = 0;  // the counter steps on the third pass after the hit
    f.m_pos[0] = -50.5f;
    f.m_pitchTarget = 0;
    f.SwimStep();  // meets the wall
    ASSERT_EQ(f.m_wallCode, kWallXMin);
    ASSERT_EQ(f.m_heading, 180);
    std::vector<std::vector<float>> segments;
    for (int pass = 0; pass < 7; ++pass) {
        FishTables t;
        f.FillTables(t);
        segments.push_back(Entries(t, F::kSegmentsT, 14));
        f.SwimStep();
    }
    EXPECT_EQ(segments[0], std::vector<float>(14, 180.0f));
    EXPECT_EQ(f.m_yaw, 180);
    EXPECT_EQ(segments[1], std::vector<float>(14, 0.0f));
    EXPECT_EQ(segments[2], std::vector<float>(14, 45.0f));
    EXPECT_EQ(segments[3], std::vector<float>(14, 90.0f));
    EXPECT_EQ(segments[4], std::vector<float>(14, 135.0f));
    EXPECT_EQ(segments[5], std::vector<float>(14, 180.0f));
    EXPECT_EQ(segments[6], std::vector<float>(14, 180.0f));
    EXPECT_TRUE(f.m_segmentsDone);
}

}  // namespace
