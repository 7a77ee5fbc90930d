// The kind-2 fish: its fills, its yaw clamp, what each variant draws and how its parts take the
// tables. Its start values and constructor draws are checked with the other classes' in
// StateOnlyFishTest.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "models/fish/Fish02.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish02;

// Pass takes the variant first and the count second, the reverse of PassesOf, so Pass(5) is one
// pass of variant 5 and Pass(0, 10) is ten passes of variant 0.
struct Swimming : SwimmingFish<CFish02> {
    void Pass(int variant = 0, int n = 1) { PassesOf(n, variant); }
};

// Call 36 is itself a moving call, and the table it leaves is compared with the block's phase
// after that call. The test therefore also fixes the order inside the fill: the phase steps first,
// then the sines are written.
TEST(Kind2Fills, BodyWaveStartsAtColumn13MovesEvery12thCallAndLeavesItsLastSlope) {
    platform::RandReset();
    CFish02 f;
    FishWave& b = f.m_waves[F::kBodyWave];
    float t[26] = {};
    std::vector<int> moves;
    for (int call = 1; call <= 36; ++call) {
        const float before = b.phase;
        f.Wave1(t, 26);
        if (b.phase != before) moves.push_back(call);
    }
    EXPECT_EQ(moves, (std::vector<int>{12, 24, 36}));
    // Entry 13 is zero as well, because its factor is 13 - 13. Entry 14 is the first that can
    // bend.
    for (int i = 0; i < 26; ++i) {
        const double s = Sin(b, i);
        EXPECT_NEAR(t[i], i < 13 ? 0.0 : (i - 13) * 0.0038461538 * s * 0.5, 1e-7) << i;
    }
    // The fill stores the slope of the last entry in the block: (25 - 13) x 0.0038461538 =
    // 0.0461538. The halving applied to the table values is not part of it.
    EXPECT_FLOAT_EQ(b.amplitude, 0.046153847f);
}

TEST(Kind2Fills, FinWavesTakeTheirThresholdsAndForms) {
    // A block with threshold T moves its phase on every (T + 2)th fill, so thresholds 1, 2 and 5
    // mean every 3rd, 4th and 7th call. The row count is the length of table the fill is asked to
    // write.
    struct Case {
        int wave, block, rows, threshold;
    };
    const Case cases[] = {{2, F::kPart2Wave, 9, 1},
                          {3, F::kPart6Wave, 12, 5},
                          {4, F::kPart8Wave, 7, 5},
                          {5, F::kPart10Wave, 37, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Wave" << c.wave);
        platform::RandReset();
        CFish02 f;
        FishWave& b = f.m_waves[static_cast<std::size_t>(c.block)];
        float t[40] = {};
        int moves = 0;
        // Two full periods put the second move on the very last call, so the table left in t
        // belongs to the phase the block now holds.
        for (int call = 1; call <= 2 * (c.threshold + 2); ++call) {
            const float before = b.phase;
            // The fill is chosen by a run-time number through the class template's Wave, which
            // lets one loop cover all four fills.
            static_cast<CFishClass<F>&>(f).Wave(c.wave, t, c.rows);
            if (b.phase != before) {
                ++moves;
                EXPECT_EQ(call % (c.threshold + 2), 0);
            }
        }
        EXPECT_EQ(moves, 2);
        const float amplitude = c.wave == 5 ? 0.03f : 0.02f;
        for (int i = 0; i < c.rows; ++i) {
            // Entry 24 is thus compared with the sine of column 21, while entry 26 goes back to
            // its own index.
            const int at = (c.wave == 5 && i >= 22 && i <= 25) ? 21 : i;  // the tail holds column 21's
            const double s = Sin(b, at);
            // Wave 4 grows along the fin, from 0 at row 0 to 0.06 at row 6. Wave 5 is halved, so
            // its peak is 0.015, and waves 2 and 3 keep a flat 0.02.
            const double want = c.wave == 4   ? 0.01 * at * s
                                : c.wave == 5 ? amplitude * s * 0.5
                                              : amplitude * s;
            EXPECT_NEAR(t[i], want, 1e-7) << i;
        }
        // The loop above allows 1e-7 of error. The root of this fin has a factor of zero, so it
        // must be exactly zero and stay fixed to the body.
        if (c.wave == 4) {
            EXPECT_EQ(t[0], 0);
        }
    }
}

TEST(Kind2Fills, JawRampsFallFromTheFrontWhileTheToggleIsClear) {
    platform::RandReset();
    CFish02 f;
    struct Case {
        bool flap;
        std::array<float, 6> lower;
    };
    // The open ramp drops by 0.005 an entry from 0.03, but the sixth entry is 0 and not the 0.005
    // that the slope would give. With the toggle set, the whole table is zero.
    const Case cases[] = {{false, {0.03f, 0.025f, 0.02f, 0.015f, 0.01f, 0}}, {true, {0, 0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flap);
        f.m_flap = c.flap;
        // The counter starts from 0 so that the single Wave7 call below stays far from the flip,
        // and the toggle can be expected unchanged.
        f.m_waves[F::kPart5Flap].calls = 0;
        std::array<float, 6> lower;
        std::array<float, 4> upper;
        // Both tables start from a value that neither fill produces, so an entry the fill skips
        // shows up as 9.
        lower.fill(9);
        upper.fill(9);
        f.Wave6(lower.data(), 6);
        f.Wave7(upper.data(), 4);
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(lower[static_cast<std::size_t>(i)], c.lower[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(upper, (std::array<float, 4>{0, 0, 0, 0}));  // no slope: the upper jaw holds still
        EXPECT_EQ(f.m_flap, c.flap);
    }
    // The upper jaw's fill flips the toggle every 52nd call, counted from its random start.
    f.m_waves[F::kPart5Flap].calls = 7;
    std::array<float, 4> t{};
    std::vector<int> flips;
    for (int call = 1; call <= 100; ++call) {
        const bool before = f.m_flap;
        f.Wave7(t.data(), 4);
        if (f.m_flap != before) flips.push_back(call);
    }
    // Starting from 7, the counter needs 52 - 7 = 45 calls for the first flip. It then starts
    // again from zero, so the next comes at 45 + 52 = 97, and a third would fall beyond the 100
    // calls.
    EXPECT_EQ(flips, (std::vector<int>{45, 97}));
}

// The yaw is cut off at the limit and not wrapped round: 400 becomes 360, not 40. The third case,
// 300, shows that a yaw within the limits is left alone.
TEST(Kind2Pass, YawBeyondAFullTurnIsClampedBeforeTheSegmentsTurn) {
    struct Case {
        float yaw, after;
    };
    for (const Case& c : {Case{400, 360}, Case{-500, -360}, Case{300, 300}}) {
        SCOPED_TRACE(c.yaw);
        platform::RandReset();
        Swimming s;
        s.fish.m_heading = 0;
        s.fish.m_yaw = c.yaw;
        s.fish.m_turnTarget = 0;
        s.Pass();  // the first call of a turn does not move the yaw
        EXPECT_EQ(s.fish.m_yaw, c.after);
    }
}

TEST(Kind2Pass, PaceDrawsNothingAndAPassDrawsTheSegmentsAndTheSways) {
    platform::RandReset();
    CFish02 f;
    auto before = platform::RandDrawCount();
    f.SetPace(0.3f, false);
    EXPECT_EQ(platform::RandDrawCount(), before);
    EXPECT_FLOAT_EQ(f.m_waves[F::kPart10Wave].waveNumber, 0.31415924f);
    // The amplitude is 1.5 times the 0.03 that the tail fill shows on a fresh fish, and the wave
    // number above is pi / 10.
    EXPECT_FLOAT_EQ(f.m_waves[F::kPart10Wave].amplitude, 0.044999998f);
    Swimming s;
    s.Pass(0, 10);
    before = platform::RandDrawCount();
    s.Pass(0, 20);
    // Twenty passes at three draws each. The ten passes before them go uncounted, so the figure
    // holds for a fish already under way.
    EXPECT_EQ(platform::RandDrawCount() - before, 60u);
}

// Vertices per Draw for every variant, and what each variant draws with lines and matrices.
TEST(Kind2Variants, VerticesLinesAndMatricesPerVariant) {
    using Op = DrawRecorder::Op;
    struct Case {
        int variant;
        std::size_t vertices;
        int lineSegments;
        std::vector<Op::Kind> ops;  // between the pitch and the pass's pop
    };
    const std::vector<Op::Kind> fanned4 = {Op::kPush, Op::kRotate, Op::kRotate, Op::kPop,
                                           Op::kPush, Op::kRotate, Op::kRotate, Op::kPop,
                                           Op::kPush, Op::kRotate, Op::kRotate, Op::kPop};
    const std::vector<Op::Kind> fanned5 = {Op::kPush,   Op::kScale,  Op::kPop, Op::kPush,
                                           Op::kRotate, Op::kRotate, Op::kPop, Op::kPush,
                                           Op::kRotate, Op::kRotate, Op::kPop};
    // Variant 4 lacks the dorsal strip of 18 vertices and draws seven tails of 37 x 2 vertices
    // where variant 0 draws one: 840 - 18 + 6 x 74 = 1266. Variant 7 adds only the 16 vertices of
    // the anal fin.
    const Case cases[] = {
        {0, 840, 0, {}},
        {1, 840, 0, {}},
        {3, 840, 0, {}},
        {4, 1266, 7 * 37, fanned4},
        {5, 1398, 5 * 37, fanned5},
        {7, 856, 0, {Op::kScale, Op::kPush, Op::kScale, Op::kPop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant);
        platform::RandReset();
        Swimming s;
        s.Pass(c.variant);
        EXPECT_EQ(s.fish.m_variant, c.variant);
        EXPECT_EQ(s.rec.vertices.size(), c.vertices);
        EXPECT_EQ(s.rec.Counts(kFishLines).lineSegments, c.lineSegments);
        EXPECT_EQ(s.rec.IncompletePrimitives(), 0);
        // The count worked out from the class's part list must agree with what was recorded, so a
        // change to either one alone fails here.
        EXPECT_EQ(CountFishParts(F::Parts(c.variant), F::MeshTables()).vertices,
                  static_cast<int>(c.vertices));
        const auto ops = s.rec.MatrixOps();
        // Four operations frame every pass: three before the parts, ending with the pitch, and the
        // closing pop. The variant's own operations therefore start at index 3.
        ASSERT_EQ(ops.size(), c.ops.size() + 4);
        for (std::size_t i = 0; i < c.ops.size(); ++i) EXPECT_EQ(ops[i + 3].kind, c.ops[i]) << i;
        EXPECT_EQ(ops.back().kind, Op::kPop);
    }
}

TEST(Kind2Variants, FanAnglesAndScalesAreTheVariantsOwn) {
    using Op = DrawRecorder::Op;
    const auto args = [](int variant) {
        platform::RandReset();
        Swimming s;
        s.Pass(variant);
        std::vector<std::array<float, 4>> out;
        const auto ops = s.rec.MatrixOps();
        // The bounds leave out the three opening operations and the final pop, so only the
        // variant's own turns and scales are collected.
        for (std::size_t i = 3; i + 1 < ops.size(); ++i)
            if (ops[i].kind == Op::kRotate || ops[i].kind == Op::kScale) out.push_back(ops[i].args);
        return out;
    };
    using A = std::array<float, 4>;
    // Within a push the second turn undoes the first and goes as far to the other side: -30 then
    // +60 ends at +30. With the unturned tail this puts the seven fans at 0, 30, 60 and 90 degrees
    // to either side.
    EXPECT_EQ(
        args(4),
        (std::vector<A>{
            {-30, 0, 1, 0}, {60, 0, 1, 0}, {-60, 0, 1, 0}, {120, 0, 1, 0}, {-90, 0, 1, 0}, {180, 0, 1, 0}}));
    EXPECT_EQ(args(5), (std::vector<A>{
                           {1.5f, 1, 1, 0}, {-15, 0, 1, 0}, {30, 0, 1, 0}, {-30, 0, 1, 0}, {60, 0, 1, 0}}));
    // The first scale has no push of its own and holds until the pass ends. The second multiplies
    // it, so what is drawn inside that push is scaled by 0.8 x 0.4 = 0.32 in x and still by 1.5 in
    // z.
    EXPECT_EQ(args(7), (std::vector<A>{{0.8f, 1, 1.5f, 0}, {0.4f, 1, 1, 0}}));
}

// The expected values here come from the class's own part list, so this test shows that drawing
// obeys the list but not that the list is right. StatedParts below covers that.
TEST(Kind2Variants, EveryVariantFollowsItsPartList) {
    for (int variant : {0, 3, 4, 5, 7}) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        platform::RandReset();
        CFish02 f;
        f.m_variant = variant;
        f.m_sway.value = -0.004f;
        CFish02::Tables t;
        // The segments table holds bends and gets steps of 1.5. The other tables hold small
        // offsets with a different slope for each, so a part that reads the wrong table gets
        // different values.
        for (int k = 0; k < 8; ++k)
            for (int i = 0; i < 37; ++i) t[k][i] = k == F::kSegmentsT ? 1.5f * i : 0.001f * (k + 1) * (i + 1);
        ExpectDrawPartsFollowOwnList(f, t, 4, -0.004, variant);
    }
}

// What each variant draws, part by part, written out from the model rather than read from the class's
// part list: the strips and their mirror images, each column's bend and every vertex's offset.
std::vector<PartRule> StatedParts(int variant, const FishTables& t, float sway) {
    using Off = PartRule::Off;
    // The rules returned capture these pointers and not the values, so the tables in t must
    // outlive the vector.
    const float* S = t[F::kSegmentsT];
    const float* body = t[F::kBodyT];
    const float* p2 = t[F::kDorsalT];
    const float* p6 = t[F::kPectoralT];
    const float* p8 = t[F::kPelvicT];
    const float* p10 = t[F::kTailT];
    const float* p4 = t[F::kLowerJawT];
    const float* p5 = t[F::kUpperJawT];
    // Each strip is followed at once by its mirror image: two strips give 0, 0 mirrored, 1, 1
    // mirrored.
    const auto eachThenMirror = [](int strips) {
        std::vector<std::pair<int, bool>> v;
        for (int k = 0; k < strips; ++k) v.insert(v.end(), {{k, false}, {k, true}});
        return v;
    };
    const std::vector<std::pair<int, bool>> plain = {{0, false}}, mirror = {{0, true}};
    // The dorsal fin rides on body columns 17 to 22, its last three columns on 21; the anal fin on
    // 18 to 22, its last three on 21.
    const auto dorsalAt = [](int j) { return j <= 5 ? 17 + j : 21; };
    const auto analAt = [](int j) { return j <= 4 ? 18 + j : 21; };
    const PartRule bodyPart{F::kBodyM, eachThenMirror(4), [=](int, int j) { return S[j]; },
                            [=](int, int j, int, bool) {
                                return Off{0, body[j], 0};
                            }};
    // Both edges shift with the body column below them, which keeps the fin attached, and only
    // side 1 adds the ripple.
    const auto dorsal = [=](int mesh) {
        return PartRule{mesh, plain, [=](int, int j) { return S[dorsalAt(j)]; },
                        [=](int, int j, int side, bool) {
                            return Off{0, body[dorsalAt(j)] + (side == 1 ? p2[j] : 0), 0};
                        }};
    };
    // The anal fin has no table of its own. It reads the dorsal one a step further on, so its 8
    // columns use p2[1] to p2[8], the last of the 9 entries, and the ripple goes on side 0.
    const auto anal = [=](int mesh) {
        return PartRule{mesh, plain, [=](int, int j) { return S[analAt(j)]; },
                        [=](int, int j, int side, bool) {
                            return Off{0, body[analAt(j)] + (side == 0 ? p2[j + 1] : 0), 0};
                        }};
    };
    // The lower jaw subtracts its table in z and the upper jaw adds its own, so positive values in
    // both move the jaws apart.
    const PartRule lowerJaw{F::kLowerJawM, eachThenMirror(5), OneBend(S[0]), [=](int, int j, int, bool) {
                                return Off{0, 0, -p4[j]};
                            }};
    const PartRule upperJaw{F::kUpperJawM, eachThenMirror(5), OneBend(S[0]), [=](int, int j, int, bool) {
                                return Off{0, 0, p5[j]};
                            }};
    // The pectoral pair: the mirror image takes the same ripple, in x and y alike.
    const auto pectoral = [=](const std::vector<std::pair<int, bool>>& strips) {
        return PartRule{F::kPectoralM, strips, OneBend(S[12]), [=](int, int j, int side, bool) {
                            return side == 1 ? Off{p6[j], p6[j], 0} : Off{0, 0, 0};
                        }};
    };
    // The pelvic pair on column 16: the right fin ripples the other way.
    const auto pelvic = [=](int mesh, int bendAt, const std::vector<std::pair<int, bool>>& strips,
                            float ripple) {
        // The bend column and the sideways shift are separate: variant 5 bends its fin at column
        // 12, yet the shift still comes from body[16].
        return PartRule{mesh, strips, OneBend(S[bendAt]), [=](int, int j, int side, bool) {
                            return Off{0, body[16] + (side == 1 ? ripple * p8[j] : 0), 0};
                        }};
    };
    const auto tail = [=](int mesh) {
        return PartRule{mesh, plain, OneBend(S[21]), [=](int, int j, int side, bool) {
                            return Off{0, body[21] + (side == 1 ? p10[j] : 0), 0};
                        }};
    };
    // The eyes: three strips and the pupil's quad (the table's fourth strip), trembling with the sway.
    const auto eye = [=](bool mirrored) {
        // All four strips of one eye come before the other eye, unlike the body, where mirror
        // images alternate. The sway has the same sign on both sides.
        return PartRule{F::kEyeM,
                        {{0, mirrored}, {1, mirrored}, {2, mirrored}, {3, mirrored}},
                        OneBend(S[3]),
                        [=](int, int, int, bool) {
                            return Off{sway, 0, sway};
                        }};
    };
    std::vector<PartRule> r = {bodyPart};
    switch (variant) {
        case 4:
            r.insert(r.end(), {lowerJaw, upperJaw, pectoral(plain), pectoral(mirror),
                               pelvic(F::kPelvicM, 16, plain, 1), pelvic(F::kPelvicM, 16, mirror, -1)});
            // All seven share one rule because the fans differ only by their matrix turns, which
            // the recorded vertices do not include.
            for (int fan = 0; fan < 7; ++fan) r.push_back(tail(F::kTailRaysM));
            break;
        case 5:
            r.insert(r.end(), {dorsal(F::kDorsalM), anal(F::kAnalDeepM), lowerJaw, upperJaw,
                               pelvic(F::kPelvicLowM, 12, plain, 1), tail(F::kTailM)});
            for (int side = 0; side < 4; ++side) r.insert(r.end(), {tail(F::kTailM), tail(F::kTailFanM)});
            break;
        case 7:
            r.insert(r.end(), {dorsal(F::kDorsalLowM), anal(F::kAnalLongM), lowerJaw, upperJaw,
                               pectoral(plain), pectoral(mirror), pelvic(F::kPelvicM, 16, plain, 1),
                               pelvic(F::kPelvicM, 16, mirror, -1), tail(F::kTailShortM)});
            break;
        // Variants 0, 1 and 3 share this list, and only 3 takes the deeper tail. That mesh has as
        // many vertices as the plain one, so all three draw 840.
        default:
            r.insert(r.end(), {dorsal(F::kDorsalM), lowerJaw, upperJaw, pectoral(plain), pectoral(mirror),
                               pelvic(F::kPelvicM, 16, plain, 1), pelvic(F::kPelvicM, 16, mirror, -1),
                               tail(variant == 3 ? F::kTailDeepM : F::kTailM)});
    }
    r.insert(r.end(), {eye(false), eye(true)});
    return r;
}

// Size level 1 leaves lengths as they stand in the tables, so level 6 is the one that shows how
// scaling and offsets combine.
TEST(Kind2Variants, EveryVariantDrawsItsPartsAsStated) {
    for (int variant : {0, 1, 3, 4, 5, 7})
        for (int level : {1, 6}) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << " level " << level);
            platform::RandReset();
            CFish02 f;
            f.m_variant = variant;
            f.m_sizeLevel = level;
            f.m_sway.value = -0.0045f;
            const FishTables t = DistinctTables(F::kSegmentsT);
            ExpectPartsFollowRules(F::MeshTables(), StatedParts(variant, t, -0.0045f), RecordDrawParts(f, t),
                                   level, true);
        }
}

// The reshaped copies are the base tables moved as each variant says (lengths at size level 1).
TEST(Kind2Variants, ReshapedMeshesMoveTheirVerticesByTheVariantsRules) {
    const auto& m = F::MeshTables();
    // The function gets a base vertex with its ring and side, and returns where the copy's vertex
    // must lie.
    struct Case {
        int base, copy;
        std::function<std::array<float, 3>(std::array<float, 3>, int ring, int side)> move;
    };
    using P = std::array<float, 3>;
    const Case cases[] = {
        {F::kDorsalM, F::kDorsalLowM,
         [](P p, int, int) {
             return P{p[0] * 0.8f, p[1], p[2] * 0.6f};
         }},
        {F::kAnalM, F::kAnalDeepM,
         [](P p, int, int s) {
             // The two edges move by different amounts, so the distance between them changes by
             // 0.5 - 0.1 = 0.4 in z.
             return P{p[0], p[1], p[2] - (s ? 0.5f : 0.1f)};
         }},
        {F::kAnalM, F::kAnalLongM,
         [](P p, int, int s) {
             return P{p[0], p[1], p[2] - (s ? 0.31f : 0.2f)};
         }},
        {F::kPelvicM, F::kPelvicLowM,
         [](P p, int, int s) {
             return P{p[0] - 0.1f, p[1], p[2] + (s ? -0.2f : 0.04f)};
         }},
        {F::kTailM, F::kTailDeepM,
         [](P p, int r, int s) {
             // Only the even columns of side 1 move in x, which makes that edge jagged, while the
             // doubling in z applies to both sides.
             return P{p[0] + (s && r % 2 == 0 ? 0.05f : 0), p[1], 2 * p[2]};
         }},
        {F::kTailM, F::kTailRaysM,
         [](P p, int r, int s) {
             return P{p[0] + (s && r % 2 == 0 ? 0.1f : 0), p[1], p[2]};
         }},
        {F::kTailM, F::kTailFanM,
         [](P p, int r, int s) {
             // Every column of side 1 moves here, the odd ones twice as far as the even ones.
             return P{p[0] - (s ? (r % 2 == 0 ? 0.05f : 0.1f) : 0), p[1], p[2]};
         }},
        {F::kTailM, F::kTailShortM,
         [](P p, int, int s) {
             return s ? P{p[0] - 0.1f, p[1], 0.5f * p[2]} : p;
         }},
    };
    for (const Case& c : cases) {
        const mesh::MeshTable& a = m[static_cast<std::size_t>(c.base)];
        const mesh::MeshTable& b = m[static_cast<std::size_t>(c.copy)];
        SCOPED_TRACE(b.name);
        // The loops below use the base table's ring numbers on the copy, so a difference in size
        // has to stop the test first.
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        for (int r = 0; r < a.strips[0].rings; ++r)
            for (int s = 0; s < 2; ++s) {
                const P want = c.move(a.At(0, r, s).pos, r, s);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(b.At(0, r, s).pos[static_cast<std::size_t>(k)],
                                want[static_cast<std::size_t>(k)], 1e-6);
                // Reshaping moves positions only. The texture coordinates must stay exactly those
                // of the base mesh.
                EXPECT_EQ(b.At(0, r, s).tex, a.At(0, r, s).tex);
            }
    }
}

TEST(Kind2Meshes, TailColumnsShareSevenVertexPairsAndTexturesLieInTheSkin) {
    const auto& m = F::MeshTables();
    const mesh::MeshTable& tail = m[F::kTailM];
    ASSERT_EQ(tail.strips.size(), 1u);
    ASSERT_EQ(tail.strips[0].rings, 37);
    for (int j = 0; j < 37; ++j) {
        // Groups are five columns wide, except that the cap at 6 gives the last one columns 30 to
        // 36. Without it, columns 35 and 36 would form an eighth group.
        const int group = std::min(j / 5, 6);
        EXPECT_EQ(tail.At(0, j, 0).pos, tail.At(0, group * 5, 0).pos) << j;
        EXPECT_EQ(tail.At(0, j, 1).pos, tail.At(0, group * 5, 1).pos) << j;
    }
    EXPECT_NE(tail.At(0, 29, 1).pos, tail.At(0, 30, 1).pos);
    ExpectTexturesInSkin(m);
}

TEST(Kind2Pass, KindTableDrawsVariantZeroAndSwimsIt) {
    const FishKindOps* ops = FishKindTable(2);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_EQ(FishKindTable(60), ops);
    platform::RandReset();
    auto fish = ops->create();
    ops->setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
    fish->m_pos = {0, 0, -75};
    // Variant 5 is set beforehand so that the result shows the table's draw putting it back to 0:
    // 840 vertices are recorded, not the 1398 of variant 5.
    fish->m_variant = 5;
    const DrawRecorder rec = RecordKindDraw(*ops, *fish, 10, 20);
    EXPECT_EQ(fish->m_variant, 0);
    EXPECT_EQ(rec.vertices.size(), 840u);
    // The fish started at x = 0, so a negative x shows that the table's draw also moves it and
    // does not merely paint it.
    EXPECT_LT(fish->m_pos[0], 0);
}

}  // namespace
