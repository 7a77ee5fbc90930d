// The kind-0 fish: its fills, its own way of turning, what one pass draws and how each part takes the
// tables. Its start values and constructor draws are checked with the other classes' in
// StateOnlyFishTest.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish00.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish00;

// A kind-0 fish in open water with the game's swim box; no Wander decision for a long while.
struct Swimming : SwimmingFish<CFish00> {
    void Pass(int n = 1) { PassesOf(n, 0, 0); }
};

// A clear toggle gives the ramps and a set one gives zeros. The two ramps differ: the lower lip
// moves from entry 1 on, the upper lip only at entry 2.
TEST(Kind0Fills, LipsOpenByTheirRampsOnlyWhileTheFlapToggleIsClear) {
    platform::RandReset();
    CFish00 f;
    struct Case {
        bool flap;
        std::array<float, 3> lower, upper;
    };
    const Case cases[] = {
        {false, {0, 0.01f, 0.025999999f}, {0, 0, 0.012999999f}},
        {true, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flap);
        f.m_flap = c.flap;
        // Wave8 counts its calls and flips the toggle on the 52nd, so the count is put back to 0
        // to keep the random start from causing a flip inside this check.
        f.m_waves[F::kLipFlap].calls = 0;
        // Filled with 9 so that a fill which skipped its entries, rather than writing zeros, would
        // show.
        std::array<float, 3> lower{9, 9, 9}, upper{9, 9, 9};
        f.Wave7(lower.data(), 3);
        f.Wave8(upper.data(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(lower[static_cast<std::size_t>(i)], c.lower[static_cast<std::size_t>(i)]) << i;
            EXPECT_FLOAT_EQ(upper[static_cast<std::size_t>(i)], c.upper[static_cast<std::size_t>(i)]) << i;
        }
    }
}

// With a start of 10 the flips fall on calls 42, 94 and 146, and 146 is also the loop's last call
// (52 - 10 + 104).
TEST(Kind0Fills, UpperLipFlipsTheToggleEvery52ndCallFromItsRandomStart) {
    platform::RandReset();
    CFish00 f;
    const int start = f.m_waves[F::kLipFlap].calls;
    const bool flap = f.m_flap;
    std::array<float, 3> t{};
    std::vector<int> flips;
    for (int call = 1; call <= 52 - start + 104; ++call) {
        const bool before = f.m_flap;
        f.Wave7(t.data(), 3);  // counts nothing
        f.Wave8(t.data(), 3);
        if (f.m_flap != before) flips.push_back(call);
    }
    EXPECT_EQ(flips, (std::vector<int>{52 - start, 104 - start, 156 - start}));
    // Three flips are an odd number, so the toggle ends opposite to its start.
    EXPECT_EQ(f.m_flap, !flap);
}

// Each sine fill: which block it reads, its threshold (the phase moves on every (T + 2)-th call) and
// its form; the body's tail form is 0 before column 10.
TEST(Kind0Fills, SineFillsTakeTheirBlocksThresholdsAndForms) {
    struct Case {
        int wave, block, rows, threshold;
        int form;  // 0 tail from 10, 1 growing 0.01 i, 2 amplitude
    };
    const Case cases[] = {{1, F::kBodyWave, 17, 2, 0},  {2, F::kDorsalWave, 10, 5, 1},
                          {3, F::kPelvicWave, 8, 2, 2}, {4, F::kPectoralWave, 14, 5, 1},
                          {5, F::kAnalWave, 7, 5, 2},   {6, F::kTailWave, 21, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Wave" << c.wave);
        platform::RandReset();
        CFish00 f;
        // A reference to the fish's own block, so the phase read below is the one the fill has
        // just changed.
        FishWave& b = f.m_waves[static_cast<std::size_t>(c.block)];
        // Only form 2 expects this amplitude. The other two forms have slopes of their own: in the
        // body's last row, 16, that is 6 * 0.0125 * 0.5 = 0.0375 times the sine.
        b.amplitude = 0.05f;
        const float step = b.phaseStep;
        int moves = 0;
        float t[32] = {};
        // Runs for exactly three phase moves: threshold 2 moves on calls 4, 8 and 12, threshold 5
        // on calls 7, 14 and 21.
        for (int call = 1; call <= 3 * (c.threshold + 2); ++call) {
            const float before = b.phase;
            static_cast<CFishClass<F>&>(f).Wave(c.wave, t, c.rows);
            if (b.phase != before) {
                ++moves;
                EXPECT_EQ(call % (c.threshold + 2), 0) << "call " << call;
                EXPECT_FLOAT_EQ(b.phase - before, step);
            }
        }
        EXPECT_EQ(moves, 3);
        // The last call of the loop is one that moves the phase, and the table is compared with
        // the phase as it stands afterwards. A fill must therefore advance the phase before it
        // writes its entries.
        for (int i = 0; i < c.rows; ++i) {
            const double s = Sin(b, i);
            const double want = c.form == 0   ? (i < 10 ? 0.0 : (i - 10) * 0.0125 * s * 0.5)
                                : c.form == 1 ? 0.01 * i * s
                                              : 0.05 * s;
            EXPECT_NEAR(t[i], want, 1e-6) << i;
        }
    }
}

// The body wave moves on every fourth call, so a count of 3 makes the next call the moving one.
// Its step takes 6.2 past two pi (about 6.283), and the phase becomes exactly 0: the excess is
// dropped, not carried over.
TEST(Kind0Fills, PhasesWrapToZeroAboveTwoPi) {
    platform::RandReset();
    CFish00 f;
    FishWave& b = f.m_waves[F::kBodyWave];
    b.phase = 6.2f;
    b.calls = 3;
    float t[17] = {};
    f.Wave1(t, 17);
    EXPECT_EQ(b.phase, 0);
}

// ---------------------------------------------------------------------------------------------------
// Turning
// ---------------------------------------------------------------------------------------------------

struct TurnRun {
    int calls = 0;        // until the turn is done
    int settleCalls = 0;  // from then until the segments have settled
    // Stays true only if, after every call of both loops, all 17 table entries were equal.
    bool straight = true;
    std::vector<float> steps;  // the yaw's moves
};

// Drives TurnSegments alone, with no swimming or drawing, first until the yaw arrives and then
// until the segments do. The fish must come in with m_turnDone clear, or the first loop counts
// nothing. The limit holds for each loop separately, so a turn that never ends shows up as a wrong
// count instead of a hang.
TurnRun Turn(CFish00& f, int heading, int limit = 2000) {
    TurnRun run;
    f.m_heading = heading;
    float t[17];
    while (!f.m_turnDone && run.calls < limit) {
        for (float& v : t) v = 0;
        const float yaw = f.m_yaw;
        f.TurnSegments(t, 17, static_cast<float>(heading));
        ++run.calls;
        // Calls that leave the yaw alone are not recorded, so the list's length is the number of
        // moves. The direction is dropped.
        if (f.m_yaw != yaw) run.steps.push_back(std::fabs(f.m_yaw - yaw));
        for (int i = 1; i < 17; ++i) run.straight = run.straight && t[i] == t[0];
    }
    // The call that ends the turn may already have moved the segments, so this counts only the
    // calls still needed after it.
    while (!f.m_segmentsDone && run.settleCalls < limit) {
        f.TurnSegments(t, 17, static_cast<float>(heading));
        ++run.settleCalls;
        for (int i = 1; i < 17; ++i) run.straight = run.straight && t[i] == t[0];
    }
    return run;
}

// The yaw goes from 0 to 180 in 18 moves of 10 degrees, and 18 * 3 calls make 54. Whole degrees
// are exact in a float, so the steps can be compared for equality.
TEST(Kind0Turning, ToHeading180TenDegreesEveryThirdCallIn54CallsWithTheBodyStraight) {
    platform::RandReset();
    CFish00 f;
    // Read after the constructor, whose own draws must not count.
    const auto draws = platform::RandDrawCount();
    const TurnRun run = Turn(f, 180);
    EXPECT_EQ(run.calls, 54);
    EXPECT_EQ(run.steps, std::vector<float>(18, 10.0f));
    EXPECT_TRUE(run.straight);
    EXPECT_EQ(f.m_yaw, 180);
    EXPECT_EQ(platform::RandDrawCount(), draws);  // it draws nothing
}

// The calls are three times the moves: from 20 to 180 there are 16 moves of 10 degrees, hence 48
// calls.
TEST(Kind0Turning, StepIsOneToHeadingZeroThreeNearItAndTenWhileAttracted) {
    struct Case {
        float yaw;
        int heading;
        bool attracted;
        float step;
        int calls;
    };
    const Case cases[] = {
        {180, 0, false, 1, 540},  // 180 moves of 1 degree
        {180, 0, true, 10, 54},   // food draws it round fast
        {3, 7, false, 3, 6},      // |heading| below 10: 3 degrees (twice, the last one short)
        {20, 180, false, 10, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yaw << " to " << c.heading);
        platform::RandReset();
        CFish00 f;
        f.m_yaw = c.yaw;
        f.m_attracted = c.attracted;
        f.m_turnTarget = c.yaw;
        const TurnRun run = Turn(f, c.heading);
        EXPECT_EQ(run.calls, c.calls);
        // front() on an empty vector is undefined, so a turn without moves has to stop here.
        ASSERT_FALSE(run.steps.empty());
        // Only the first move has to be a full step. From 3 to 7 the yaw goes to 6 and then takes
        // a last move of 1, landing on the heading without passing it.
        EXPECT_FLOAT_EQ(run.steps.front(), c.step);
        EXPECT_EQ(f.m_yaw, static_cast<float>(c.heading));
    }
}

TEST(Kind0Turning, SegmentsCloseTheLastGapByTwoDegreesAndThenTheTableHoldsThem) {
    platform::RandReset();
    CFish00 f;
    f.m_heading = 180;
    float t[17] = {};
    // The turn ends on the move from 170 to 180, and in that call the segments, still at 170, begin to
    // settle.
    while (!f.m_turnDone) {
        for (float& v : t) v = 0;
        f.TurnSegments(t, 17, 180);
    }
    EXPECT_EQ(f.m_segmentYaw[0], 172);
    std::vector<int> seen;
    while (!f.m_segmentsDone) {
        f.TurnSegments(t, 17, 180);
        seen.push_back(f.m_segmentYaw[16]);
        EXPECT_EQ(t[16], static_cast<float>(f.m_segmentYaw[16]));
    }
    // The first step, 170 to 172, was taken in the call that ended the turn. The second 180 comes
    // from the call after arrival, which finds no gap left and sets m_segmentsDone.
    EXPECT_EQ(seen, (std::vector<int>{174, 176, 178, 180, 180}));
    // Attracted, it closes a gap by 10 at once.
    CFish00 g;
    // Set up as a finished turn, with heading and target both at 180, so the segments' 10 degrees
    // are the only gap left.
    g.m_attracted = true;
    g.m_turnDone = true;
    g.m_segmentYaw.fill(170);
    g.m_heading = 180;
    g.m_turnTarget = 180;
    g.TurnSegments(t, 17, 180);
    EXPECT_EQ(g.m_segmentYaw[5], 180);
}

// Three calls bring a single move. In open water that would take the yaw from 0 to 10, but with
// the wall code set it goes the whole 180 degrees, and every table entry with it.
TEST(Kind0Turning, AtASideWallTheWholeBodyTurnsAtOnce) {
    platform::RandReset();
    CFish00 f;
    f.m_heading = 180;
    f.m_wallCode = kWallXMin;
    float t[17] = {};
    for (int i = 0; i < 3; ++i) f.TurnSegments(t, 17, 180);
    EXPECT_EQ(f.m_yaw, 180);
    EXPECT_TRUE(f.m_turnDone);
    for (float v : t) EXPECT_EQ(v, 180);
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

TEST(Kind0Pass, UprightThenPitchAndNineHundredFortyVerticesInTheirPrimitives) {
    platform::RandReset();
    Swimming s;
    // A target away from level makes the pitch visible in the matrix: one pass eases it by 1
    // degree, and the rotation takes it with the opposite sign.
    s.fish.m_pitchTarget = 10;
    s.Pass();
    using Op = DrawRecorder::Op;
    const auto& ops = s.rec.MatrixOps();
    // The checks below index the list, so a wrong length must end the test here.
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, Op::kPush);
    EXPECT_EQ(ops[1].args, (std::array<float, 4>{-90, 1, 0, 0}));
    EXPECT_EQ(ops[2].kind, Op::kRotate);
    EXPECT_EQ(ops[2].args[0], -1);
    EXPECT_EQ(ops[3].kind, Op::kPop);
    EXPECT_TRUE(s.rec.Colors().empty());  // no colour of its own
    // body 544, lips 36 + 36, eyes 2 x (48 + 4), dorsal 20, pelvic fins 2 x 16, pectoral fins 2 x 28,
    // anal fins 2 x 14, tail halves 2 x 42
    EXPECT_EQ(s.rec.vertices.size(), 940u);
    // The leading quads entry adds no vertices, as the parts counted above already make up all
    // 940. After it come 16 body strips, 6 for each lip and 3 for the first eye, then that eye's
    // pupil. The second eye follows in the same way, and the last 9 strips are the dorsal fin and
    // both halves of the other fins and the tail.
    std::vector<unsigned> expected = {kFishQuads};
    expected.insert(expected.end(), 16 + 6 + 6 + 3, kFishQuadStrip);
    expected.push_back(kFishQuads);
    expected.insert(expected.end(), 3, kFishQuadStrip);
    expected.push_back(kFishQuads);
    expected.insert(expected.end(), 9, kFishQuadStrip);
    EXPECT_EQ(s.rec.Modes(), expected);
    EXPECT_EQ(s.rec.IncompletePrimitives(), 0);
    // Counts from the part list and the meshes without drawing, so the list and the recorded pass
    // have to agree.
    EXPECT_EQ(CountFishParts(F::Parts(0), F::MeshTables()).vertices, 940);
}

TEST(Kind0Pass, TwoDrawsAPassOnlyTheSwaysAndAnEatenFishIsLeftAlone) {
    platform::RandReset();
    Swimming s;
    s.Pass(5);
    // Counting starts after five passes, so draws peculiar to the first ones stay out. Twenty
    // passes at two draws give the 40 below.
    auto before = platform::RandDrawCount();
    s.Pass(20);
    EXPECT_EQ(platform::RandDrawCount() - before, 40u);

    // From here on a pass must change nothing: no vertices, no matrix steps, no movement, no turn
    // count and no random draw.
    s.fish.m_eaten = true;
    const auto pos = s.fish.m_pos;
    const int turn = s.fish.m_turnCalls;
    before = platform::RandDrawCount();
    s.Pass(3);
    EXPECT_TRUE(s.rec.vertices.empty());
    EXPECT_TRUE(s.rec.MatrixOps().empty());
    EXPECT_EQ(s.fish.m_pos, pos);
    EXPECT_EQ(s.fish.m_turnCalls, turn);
    EXPECT_EQ(platform::RandDrawCount(), before);
}

TEST(Kind0Pass, KindTableDrawsItWithTheCursorAndSwimsIt) {
    const FishKindOps* ops = FishKindTable(0);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    EXPECT_FALSE(FishKindIsStateOnly(0));
    platform::RandReset();
    auto fish = ops->create();
    ops->setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
    fish->m_pos = {0, 0, -75};
    const DrawRecorder rec = RecordKindDraw(*ops, *fish, 123, 456);
    EXPECT_EQ(rec.vertices.size(), 940u);
    // The fish was put at x = 0, so any negative x shows that the table's draw entry swims the
    // fish as well as drawing it.
    EXPECT_LT(fish->m_pos[0], 0);  // heading 0 swims toward -x
    EXPECT_GT(fish->m_box[kBoxXMax], fish->m_box[kBoxXMin]);
}

TEST(Kind0Pass, PassFollowsItsPartList) {
    platform::RandReset();
    CFish00 f;
    f.m_flap = false;
    f.m_sway.value = 0.006f;
    CFish00::Tables t;
    // Segment rows are 3 degrees apart while all other entries stay below 0.2, so a part that took
    // a bend for an offset would land far off.
    for (int k = 0; k < 9; ++k)
        for (int i = 0; i < 21; ++i) t[k][i] = k == F::kSegmentsT ? 3.0f * i : 0.001f * (k + 1) * (i + 1);
    ExpectDrawPartsFollowOwnList(f, t, 4, 0.006);
}

// Each part takes its bend and offsets as the model states them, written out here, at two size levels:
// every offset grows with the level but the dorsal fin's ripple, which keeps its size.
TEST(Kind0Pass, EachPartTakesItsBendAndWaveOffsetsByItsRule) {
    for (int level : {1, 6}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        platform::RandReset();
        CFish00 f;
        f.m_sizeLevel = level;
        f.m_sway.value = 0.0065f;
        CFish00::Tables t;
        for (int k = 0; k < 9; ++k)
            for (int i = 0; i < 21; ++i)
                t[k][i] = 0.01f * static_cast<float>(k + 1) + 0.001f * static_cast<float>(i);
        // Replaces the small values with angles of 2 degrees a row, so a part bent by the wrong
        // segment is off by at least 2 degrees. The eyes, between segments 2 and 3, get (4 + 6) /
        // 2 = 5.
        for (int i = 0; i < 17; ++i) t[F::kSegmentsT][i] = 2.0f * static_cast<float>(i);
        const DrawRecorder rec = RecordDrawParts(f, t);
        const float* seg = t[F::kSegmentsT];
        const float* body = t[F::kBodyT];
        const float* w2 = t[F::kDorsalT];
        const float* w3 = t[F::kPelvicT];
        const float* w4 = t[F::kPectoralT];
        const float* w5 = t[F::kAnalT];
        const float* w6 = t[F::kTailT];
        const float* w7 = t[F::kLowerLipT];
        const float* w8 = t[F::kUpperLipT];
        const float sway = f.m_sway.value, eye = (seg[2] + seg[3]) * 0.5f;
        using Off = PartRule::Off;
        // Lists strips in drawing order, each followed by its mirror: each(2, true) gives strip 0,
        // its mirror, strip 1, its mirror. The eyes don't use it, because one whole eye is drawn
        // before the other.
        const auto each = [](int strips, bool mirrorEach) {
            std::vector<std::pair<int, bool>> v;
            for (int k = 0; k < strips; ++k) {
                v.push_back({k, false});
                if (mirrorEach) v.push_back({k, true});
            }
            return v;
        };
        // The mirrored eye gets the same signs, so both eyes shift the same way.
        const auto swayOff = [&](int, int, int, bool) { return Off{sway, 0, sway}; };
        // The order matters, since the rules are listed as the parts are drawn. In each, the first
        // function gives the bend for a ring and the second the offset, with j the ring and s the
        // side of the strip.
        const std::vector<PartRule> rules = {
            {F::kBodyM, each(8, true), [&](int, int j) { return seg[j]; },
             [&](int, int j, int, bool) {
                 // The mirror flag is ignored, so both halves of the body move to the same side
                 // and stay joined.
                 return Off{0, body[j], 0};
             }},
            {F::kLowerLipM, each(3, true), [&](int, int) { return seg[0]; },
             [&](int, int j, int, bool) {
                 return Off{0, 0, -w7[j]};
             }},
            {F::kUpperLipM, each(3, true), [&](int, int) { return seg[0]; },
             [&](int, int j, int, bool) {
                 // The upper lip reads its table backwards. Its ramp of 0, 0, 0.013 opens ring 0
                 // most, while the lower lip's 0, 0.01, 0.026 opens ring 2 most.
                 return Off{0, 0, w8[2 - j]};
             }},
            {F::kEyeM,
             {{0, false}, {1, false}, {2, false}, {3, false}},
             [&](int, int) { return eye; },
             swayOff},
            {F::kEyeM, {{0, true}, {1, true}, {2, true}, {3, true}}, [&](int, int) { return eye; }, swayOff},
            {F::kDorsalM,
             {{0, false}},
             [&](int, int j) { return seg[6 + j]; },
             [&](int, int j, int s, bool) {
                 // Dividing by the level cancels the scaling that follows: at level 6, w2 / 6 * 6
                 // is w2 again. The body's wave is not divided, so the fin stays on the back as
                 // the fish grows.
                 return Off{0, body[6 + j] + (s == 1 ? w2[j] / static_cast<float>(level) : 0), 0};
             }},
            {F::kPelvicM,
             {{0, false}},
             [&](int, int j) { return seg[6 + j]; },
             [&](int, int j, int s, bool) {
                 return s == 1 ? Off{w3[j], w3[j], 0} : Off{0, 0, 0};
             }},
            {F::kPelvicM,
             {{0, true}},
             [&](int, int j) { return seg[6 + j]; },
             [&](int, int j, int s, bool) {
                 return s == 1 ? Off{w3[j], w3[j], 0} : Off{0, 0, 0};
             }},
            {F::kPectoralM,
             {{0, false}},
             [&](int, int) { return seg[8]; },
             [&](int, int j, int s, bool) {
                 // Only the first 10 of the 14 rings ripple, and only on side 1. The mirrored fin
                 // below takes the opposite sign, so the two fins beat against each other.
                 return Off{0, s == 1 && j < 10 ? w4[j] : 0, 0};
             }},
            {F::kPectoralM,
             {{0, true}},
             [&](int, int) { return seg[8]; },
             [&](int, int j, int s, bool) {
                 return Off{0, s == 1 && j < 10 ? -w4[j] : 0, 0};
             }},
            {F::kAnalM,
             {{0, false}},
             [&](int, int) { return seg[11]; },
             [&](int, int j, int s, bool) {
                 return Off{0, body[11] + (s == 1 ? w5[j] : 0), 0};
             }},
            {F::kAnalM,
             {{0, true}},
             [&](int, int) { return seg[11]; },
             [&](int, int j, int s, bool) {
                 // Only the fin's own wave changes sign here. The body's part keeps it, so both
                 // fins follow the body while their edges move apart.
                 return Off{0, body[11] - (s == 1 ? w5[j] : 0), 0};
             }},
            {F::kTailM,
             {{0, false}},
             [&](int, int) { return seg[16]; },
             [&](int, int j, int s, bool) {
                 // The offset comes from body column 15 although the bend is segment 16's. Both
                 // halves get equal offsets, so the tail moves as one.
                 return Off{s == 1 ? w6[j] : 0, body[15] + (s == 1 ? w6[j] : 0), 0};
             }},
            {F::kTailM,
             {{0, true}},
             [&](int, int) { return seg[16]; },
             [&](int, int j, int s, bool) {
                 return Off{s == 1 ? w6[j] : 0, body[15] + (s == 1 ? w6[j] : 0), 0};
             }},
        };
        ExpectPartsFollowRules(F::MeshTables(), rules, rec, level, true);
    }
}

TEST(Kind0Pass, DorsalRippleKeepsItsSizeAtEverySizeLevel) {
    platform::RandReset();
    CFish00 f;
    CFish00::Tables t;
    // One entry alone is set, so exactly one vertex may move. Scaled with the fish, it would move
    // by 0.12 at level 6.
    t[F::kDorsalT][4] = 0.02f;
    for (int level : {1, 6}) {
        SCOPED_TRACE(level);
        f.m_sizeLevel = level;
        DrawRecorder still, rippled;
        CFish00::Tables zero;
        {
            // Each drawing has a block of its own, so that one sink is gone before the next is
            // set.
            ScopedDrawSink scope(still);
            f.DrawPart(8, zero);
        }
        {
            ScopedDrawSink scope(rippled);
            f.DrawPart(8, t);
        }
        ASSERT_EQ(still.vertices.size(), 20u);
        // Ring 4's second vertex moves by the ripple itself; nothing else moves.
        for (std::size_t i = 0; i < 20; ++i)
            EXPECT_NEAR(rippled.vertices[i].pos[1] - still.vertices[i].pos[1], i == 9 ? 0.02 : 0.0, 1e-6)
                << i;
    }
}

TEST(Kind0Meshes, TablesHaveTheStatedRowsAndTheTailSharesItsRoots) {
    const auto& m = F::MeshTables();
    const StripSize cases[] = {{F::kBodyM, 8, 17},   {F::kLowerLipM, 3, 3}, {F::kUpperLipM, 3, 3},
                               {F::kDorsalM, 1, 10}, {F::kPelvicM, 1, 8},   {F::kPectoralM, 1, 14},
                               {F::kAnalM, 1, 7},    {F::kTailM, 1, 21}};
    // Stops the test if a strip or ring count is wrong, because the lookups below index by these
    // sizes.
    ASSERT_NO_FATAL_FAILURE(ExpectStripSizes(m, cases));
    for (const StripSize& c : cases)
        ExpectSkinRows(m[static_cast<std::size_t>(c.mesh)]);  // t + 1, as every skin is read
    // The eye: three strips of eight, then the pupil's quad over the inner ring's points 0, 2, 4, 6.
    const mesh::MeshTable& eye = m[F::kEyeM];
    ASSERT_EQ(eye.strips.size(), 4u);
    EXPECT_EQ(eye.strips[3].rings, 2);
    // q / 2 is the ring and q % 2 the side, so q = 3 is ring 1, side 1, and must match point 6 of
    // the eye's first strip.
    for (int q = 0; q < 4; ++q) {
        const mesh::MeshVertex& v = eye.At(3, q / 2, q % 2);
        EXPECT_EQ(v.pos, eye.At(0, 2 * q, 0).pos);
        EXPECT_EQ(v.tex, (std::array<float, 2>{0.894798f, 1.12031f}));
    }
    // The tail: seven roots, each serving three rays; 21 tips.
    const mesh::MeshTable& tail = m[F::kTailM];
    for (int j = 0; j < 21; ++j) {
        // Integer division finds the first ray of each group of three: for j = 7, 7 / 3 * 3 is 6,
        // so rays 6, 7 and 8 share a root.
        EXPECT_EQ(tail.At(0, j, 0).pos, tail.At(0, j / 3 * 3, 0).pos) << j;
        // Ray 0 has no ray before it. Tips are compared only with their neighbour's.
        if (j > 0) {
            EXPECT_NE(tail.At(0, j, 1).pos, tail.At(0, j - 1, 1).pos) << j;
        }
    }
}

}  // namespace
