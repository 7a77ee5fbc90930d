// The kind-11 fish: its constructor's draws and blocks, the mouth ramps run twice a pass, the wave
// forms (kind 0's Wave5 among them), the two-degree turning with the trailing body and the wall snap,
// the level swimming with no wander, sway or pitch easing, how every part takes the tables (worked out
// here from the model's rules, not from its part list), the stated meshes and the hidden fish.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "models/fish/Fish00.h"
#include "models/fish/Fish11.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishPartRules.h"
#include "unit/FishTestSupport.h"

namespace {

using F = CFish11;

// A kind-11 fish in open water with the game's swim box; nothing holds its wander counter, since it
// has no wander.
struct Swimming : SwimmingFish<CFish11> {
    Swimming() : SwimmingFish(false) {}
    void Pass(int variant = 0, int n = 1) { PassesOf(n, variant); }
};

TEST(Kind11Start, ConstructorDrawsFourNumbersAndSetsItsBlocks) {
    platform::RandReset();
    const StartDraws draws = StartDraws::Peek();
    CFish11 f;
    ExpectStartDraws(f, draws, F::kMouthFlap, F::kSpareFlap);
    struct Block {
        int index;
        float waveNumber, amplitude, phaseStep;
    };
    const Block blocks[] = {
        {F::kBodyWave, 0.26179937f, 0.1f, 0.78539813f},
        {F::kMouthFlap, 0, 0.003f, 0},
        {F::kSpareFlap, 0, 0.003f, 0},
        {3, 0.19634953f, 0.01f, 0.52359873f},
        {F::kPectoralWave, 0.19634953f, 0.01f, 0.52359873f},
        {5, 0.19634953f, 0.01f, 0.52359873f},
        {6, 0, 0, 0},
        {F::kPelvicWave, 0.19634953f, 0.03f, 0.52359873f},
        {F::kAnalWave, 0.19634953f, 0.01f, 0.52359873f},
        {F::kTailWave, 0.19634953f, 0.01f, 0.52359873f},
        {10, 0.31415924f, 0.02f, 0.78539813f},
        {F::kBarbelWave, 0.31415924f, 0.02f, 0.78539813f},
    };
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.index);
        const FishWave& w = f.m_waves[static_cast<std::size_t>(b.index)];
        EXPECT_EQ(w.phase, 0);
        EXPECT_EQ(w.waveNumber, b.waveNumber);
        EXPECT_EQ(w.amplitude, b.amplitude);
        EXPECT_EQ(w.phaseStep, b.phaseStep);
    }
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_TRUE(f.m_flap);
    EXPECT_FLOAT_EQ(f.m_speed, 0.07f);
    EXPECT_EQ(f.m_heading, 0);
    EXPECT_EQ(f.m_mode, 8);
    // The swim box lifts the top by 10 and the floor by 5, and the hull is kind 87's.
    ExpectTrimHullWithSidesInGameBox(f);
}

TEST(Kind11Start, KindTableDrawsItAndItsFirstPassTakesItFromTheSpawnToTheNearWall) {
    const FishKindOps* ops = FishKindTable(11);
    ASSERT_NE(ops, nullptr);
    ASSERT_NE(ops->draw, nullptr);
    platform::RandReset();
    auto fish = ops->create();
    EXPECT_EQ(platform::RandDrawCount(), 4u);
    fish->m_pos = {10, 0, 50};
    ops->setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
    const DrawRecorder rec = RecordKindDraw(*ops, *fish, 0, 0);
    EXPECT_EQ(rec.vertices.size(), 746u);
    EXPECT_EQ(fish->m_pos[2], -75);
    EXPECT_EQ(fish->m_wallCode, kWallZNear);
    EXPECT_FALSE(ops->inDepthBand(*fish));
}

// ---------------------------------------------------------------------------------------------------
// Fills
// ---------------------------------------------------------------------------------------------------

// The mouth's two ramps run twice a pass: the toggle flips every 26 passes, and in the pass whose first
// count flips it, the second run's four entries already follow the new state while entries 4 and 5
// keep the old one.
TEST(Kind11Fills, MouthRampsRunTwiceAPassAndFlipEveryTwentySixPasses) {
    platform::RandReset();
    Swimming s;
    const int c = s.fish.m_waves[F::kMouthFlap].calls;
    const std::vector<float> open{0, 0.003f, 0.006f, 0.009f, 0.012f, 0.015f};
    std::vector<int> flips;
    bool flap = s.fish.m_flap;
    ASSERT_TRUE(flap);
    for (int pass = 1; pass <= 80; ++pass) {
        SCOPED_TRACE(pass);
        const FishTables t = s.Tables();
        // The counter steps on every call of the upper ramp: calls 2 pass - 1 and 2 pass.
        const int firstCall = 2 * pass - 1;
        const bool flipsOnFirst = (firstCall + c) % 52 == 0;
        const bool afterFirst = flipsOnFirst ? !flap : flap;
        for (int table : {F::kLowerMouthT, F::kUpperMouthT}) {
            const std::vector<float> got = Entries(t, table, 6);
            for (int i = 0; i < 6; ++i) {
                const bool shut = i < 4 ? afterFirst : flap;
                EXPECT_FLOAT_EQ(got[static_cast<std::size_t>(i)],
                                shut ? 0 : open[static_cast<std::size_t>(i)])
                    << "table " << table << " entry " << i;
            }
        }
        if (s.fish.m_flap != flap) flips.push_back(pass);
        flap = s.fish.m_flap;
    }
    // The call counted 52 - c flips first; a flip every 52 calls is one every 26 passes.
    const int first = (52 - c + 1) / 2;
    EXPECT_EQ(flips, (std::vector<int>{first, first + 26, first + 52}));
}

// Every sine table the pass fills: its block, how often the phase moves, and its entries.
TEST(Kind11Fills, SineFillsTakeTheirBlocksAndPhaseSteps) {
    struct Case {
        const char* name;
        int table, rows, block, threshold;
        bool tail;  // the body's tail sway: 0 for the first five entries, then (i - 5) x 0.01 x 0.5
    };
    const Case cases[] = {
        {"body (Wave3)", F::kBodyT, 17, F::kBodyWave, 3, true},
        {"pectoral (Wave4)", F::kPectoralT, 12, F::kPectoralWave, 5, false},
        {"pelvic (Wave5)", F::kPelvicT, 13, F::kPelvicWave, 5, false},
        {"anal (kind 0's Wave5)", F::kAnalT, 19, F::kAnalWave, 5, false},
        {"tail (Wave7)", F::kTailT, 25, F::kTailWave, 5, false},
        {"barbel (Wave8)", F::kBarbelT, 6, F::kBarbelWave, 5, false},
    };
    platform::RandReset();
    Swimming s;
    for (const Case& c : cases) s.fish.m_waves[static_cast<std::size_t>(c.block)].phase = 0.3f;
    for (int pass = 1; pass <= 15; ++pass) {
        const FishTables t = s.Tables();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " pass " << pass);
            const FishWave& w = s.fish.m_waves[static_cast<std::size_t>(c.block)];
            EXPECT_NEAR(w.phase, 0.3f + (pass / (c.threshold + 2)) * w.phaseStep, 1e-5);
            for (int i = 0; i < c.rows; ++i) {
                const double a = c.tail ? (i < 5 ? 0.0 : 0.5 * 0.01 * (i - 5)) : w.amplitude;
                EXPECT_NEAR(t[c.table][i], a * Sin(w, i), 1e-6) << i;
            }
            for (int i = c.rows; i < kMaxFishRows; ++i) EXPECT_EQ(t[c.table][i], 0) << i;
        }
    }
    // The tail sway leaves its last factor in its block: 0.01 x 11, swaying 0.055 at entry 16.
    EXPECT_FLOAT_EQ(s.fish.m_waves[F::kBodyWave].amplitude, 0.11f);
}

// The class's own wave operations and kind 0's Wave5 are one form: the same block gives the same table.
TEST(Kind11Fills, AnalFillIsKindZerosWave5OnThisFishsBlock) {
    platform::RandReset();
    Swimming a, b;
    for (int call = 0; call < 9; ++call) {
        const FishTables t = a.Tables();
        float mine[19] = {};
        FishWave& w = b.fish.m_waves[F::kAnalWave];
        b.fish.FillSine(w, mine, 19, CFish00::kWave5Sine);
        EXPECT_EQ(Entries(t, F::kAnalT, 19), std::vector<float>(mine, mine + 19)) << call;
    }
}

// ---------------------------------------------------------------------------------------------------
// Turning and swimming
// ---------------------------------------------------------------------------------------------------

// A new heading away from the walls: the yaw steps 2 degrees on every third pass, and segment i trails
// it by i x d, d = |yaw - target| / 16 at most 1.
TEST(Kind11Turn, YawStepsTwoDegreesEveryThirdPassWithTheBodyTrailing) {
    platform::RandReset();
    Swimming s;
    CFish11& f = s.fish;
    f.m_pitchTarget = 0;
    f.m_heading = 180;
    for (int pass = 1; pass <= 300; ++pass) {
        SCOPED_TRACE(pass);
        const std::uint64_t before = platform::RandDrawCount();
        const float yawBefore = f.m_yaw;
        FishTables t;
        f.FillTables(t);
        const bool third = pass % 3 == 0;
        const float yaw = std::min(yawBefore + (third ? 2.0f : 0.0f), 180.0f);
        EXPECT_EQ(f.m_yaw, yaw);
        if (!f.m_turnDone) {
            EXPECT_EQ(platform::RandDrawCount() - before, 1u);
            const float d = std::min(std::fabs(yaw - 180) / 16, 1.0f);
            for (int i = 0; i < 17; ++i) {
                EXPECT_FLOAT_EQ(t[F::kSegmentsT][i], yaw - static_cast<float>(i) * d) << i;
                EXPECT_EQ(f.m_segmentYaw[static_cast<std::size_t>(i)],
                          static_cast<int>(yaw - static_cast<float>(i) * d))
                    << i;
            }
        }
        f.SwimStep();
    }
    EXPECT_TRUE(f.m_turnDone);
    EXPECT_TRUE(f.m_segmentsDone);
    // The fish now swims toward +x.
    EXPECT_TRUE(f.m_dirFlags[kYawPosX]);
}

// An x wall flips the heading from 0 to 180: the next pass turns the yaw and every segment at once; a
// pass that is not a third call then finds the yaw arrived but not marked, leaves its table at 0 and
// the segments with it; from the next third call the segments come back one degree a pass.
TEST(Kind11Turn, WallFlipTurnsTheBodyAtOnceThenItFallsBackAndSettlesByDegrees) {
    platform::RandReset();
    Swimming s;
    CFish11& f = s.fish;
    f.m_pitchTarget = 0;
    s.Pass(0, 3);  // arrived and settled at heading 0
    ASSERT_TRUE(f.m_turnDone);
    ASSERT_TRUE(f.m_segmentsDone);
    f.m_turnCalls = 0;
    f.m_pos[0] = -50.5f;
    f.SwimStep();  // meets the wall
    ASSERT_EQ(f.m_wallCode, kWallXMin);
    ASSERT_EQ(f.m_heading, 180);
    ASSERT_EQ(f.m_pos[0], -48);
    std::vector<std::vector<float>> segments;
    std::vector<std::uint64_t> draws;
    for (int pass = 0; pass < 6; ++pass) {
        const std::uint64_t before = platform::RandDrawCount();
        FishTables t;
        f.FillTables(t);
        draws.push_back(platform::RandDrawCount() - before);
        segments.push_back(Entries(t, F::kSegmentsT, 17));
        f.SwimStep();
    }
    EXPECT_EQ(segments[0], std::vector<float>(17, 180.0f));
    EXPECT_EQ(f.m_yaw, 180);
    EXPECT_EQ(segments[1], std::vector<float>(17, 0.0f));
    for (int k = 2; k < 6; ++k)
        EXPECT_EQ(segments[static_cast<std::size_t>(k)], std::vector<float>(17, k - 1.0f)) << k;
    // One draw a pass for the turn, one more for each settling step.
    EXPECT_EQ(draws, (std::vector<std::uint64_t>{1, 1, 2, 2, 2, 2}));
    // It swims toward +x all along.
    EXPECT_GT(f.m_pos[0], -48);
}

// An x wall and the top in one pass leave the top's code: no snap, so the yaw turns two degrees every
// third pass and the fish swims on past the x limit, unclamped, until its yaw passes 90 degrees.
TEST(Kind11Turn, SideWallMetWithTheTopTurnsSlowlyAndSwimsOnPastTheLimit) {
    platform::RandReset();
    Swimming s;
    CFish11& f = s.fish;
    f.m_pitchTarget = 20;
    s.Pass(0, 3);  // arrived and settled at heading 0
    f.m_pos = {-50.5f, 12.99f, -75};
    f.SwimStep();  // meets the low x wall, then the top
    ASSERT_EQ(f.m_heading, 180);
    ASSERT_EQ(f.m_wallCode, kWallTop);
    ASSERT_EQ(f.m_pos[0], -48);
    float lowest = f.m_pos[0];
    int passesOut = 0;
    for (int pass = 0; pass < 300; ++pass) {
        FishTables t;
        f.FillTables(t);
        if (pass == 0) {
            // Trailing, not snapped: segment i at -i degrees.
            for (int i = 0; i < 17; ++i) EXPECT_EQ(t[F::kSegmentsT][i], -static_cast<float>(i)) << i;
        }
        const float before = f.m_pos[0];
        f.SwimStep();
        if (f.m_yaw < 90) {
            EXPECT_LT(f.m_pos[0], before) << pass;
        } else if (f.m_yaw > 90) {
            EXPECT_GT(f.m_pos[0], before) << pass;
        }
        lowest = std::min(lowest, f.m_pos[0]);
        if (f.m_pos[0] < -50) ++passesOut;
        EXPECT_NE(f.m_wallCode, kWallXMin) << pass;
    }
    EXPECT_LT(lowest, -52);
    EXPECT_GT(passesOut, 50);
    EXPECT_EQ(f.m_yaw, 180);
}

// The head point lies ahead along x and, as the fish never pitches, below the centre whatever the
// sign of its pitch target.
TEST(Kind11Pass, HeadPointIsAheadAndBelowTheCentreForEitherPitch) {
    for (float pitch : {30.0f, -30.0f}) {
        SCOPED_TRACE(pitch);
        platform::RandReset();
        Swimming s;
        s.fish.m_pitchTarget = pitch;
        s.Pass();
        const auto& p = s.fish.m_pos;
        const double half = 0.5 * 4 * 1.0;
        const double hx = half * std::cos(pitch * M_PI / 180),
                     hy = half * std::fabs(std::sin(pitch * M_PI / 180));
        EXPECT_NEAR(s.fish.m_head[0], p[0] - hx, 1e-4);
        EXPECT_NEAR(s.fish.m_head[1], p[1] - hy, 1e-4);
        EXPECT_NEAR(s.fish.m_tail[0], p[0] + hx, 1e-4);
        EXPECT_NEAR(s.fish.m_tail[1], p[1] + hy, 1e-4);
    }
}

// The pass has no pitch easing, no tilt, no wander and no sway: the fish is drawn level whatever its
// pitch target, and only the walls and the flap counter change it.
TEST(Kind11Pass, LevelWithNoWanderSwayOrPitchEasing) {
    platform::RandReset();
    Swimming s;
    CFish11& f = s.fish;
    f.m_pitchTarget = 30;
    f.m_wanderCalls = 299;
    const FishSway sway = f.m_sway;
    for (int pass = 0; pass < 400; ++pass) {
        const std::uint64_t before = platform::RandDrawCount();
        s.Pass();
        using K = DrawRecorder::Op::Kind;
        std::vector<K> ops;
        for (const auto& op : s.rec.MatrixOps()) ops.push_back(op.kind);
        ASSERT_EQ(ops, (std::vector<K>{K::kPush, K::kRotate, K::kPop})) << pass;
        ASSERT_EQ(s.rec.MatrixOps()[1].args[0], -90);
        // The turn's draw only (and the settling draws of the first passes).
        if (pass > 20) {
            ASSERT_EQ(platform::RandDrawCount() - before, 1u) << pass;
        }
        ASSERT_EQ(f.m_pitch, 0);
        ASSERT_FALSE(f.m_dirFlags[kPitchUp]);
        ASSERT_FALSE(f.m_dirFlags[kPitchDown]);
    }
    EXPECT_EQ(f.m_wanderCalls, 299);
    EXPECT_EQ(f.m_sway.value, sway.value);
    // It climbed to the top, turned back there and slowed; the near wall brings the speed back to 0.1.
    EXPECT_EQ(f.m_pitchTarget, -30);
    EXPECT_GT(f.m_speed, 0.09f);
    EXPECT_LE(f.m_speed, 0.1f + 1e-6f);
}

// The walls, as a table of cases: where the fish ends, the wall code, and what it turned.
TEST(Kind11Pass, WallsFlipTheHeadingOrTurnBackThePitch) {
    struct Case {
        const char* name;
        std::array<float, 3> pos;
        int heading;
        float pitchTarget;
        std::array<float, 3> after;
        int wall, headingAfter;
        float pitchAfter, speedAfter;
    };
    const float toward = 0.07f + 0.01f;  // the near zone's speed step
    const Case cases[] = {
        {"low x, heading toward it", {-50.5f, 0, -75}, 0, 0, {-48, 0, -75}, kWallXMin, 180, 0, toward},
        {"high x, heading toward it", {50.5f, 0, -75}, 180, 0, {48, 0, -75}, kWallXMax, 0, 0, toward},
        {"low x, heading away", {-60, 0, -75}, 180, 0, {-60, 0, -75}, kWallNone, 180, 0, toward},
        {"top", {0, 13, -75}, 0, 20, {0, 13, -75}, kWallTop, 0, -20, 0.025f},
        {"floor", {0, -17, -75}, 0, -20, {0, -17, -75}, kWallBottom, 0, 20, 0.025f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RandReset();
        CFish11 f;
        f.SetSwimBox(-50, 50, 3, -22, -75, -80);
        f.m_pos = c.pos;
        f.m_heading = c.heading;
        f.m_yaw = static_cast<float>(c.heading);
        f.m_pitchTarget = c.pitchTarget;
        f.m_speed = 0.07f;
        // The box alone, with the flags of the pass.
        f.UpdateDirFlags();
        f.KeepInBox();
        for (int a = 0; a < 3; ++a)
            EXPECT_FLOAT_EQ(f.m_pos[static_cast<std::size_t>(a)], c.after[static_cast<std::size_t>(a)]) << a;
        EXPECT_EQ(f.m_wallCode, c.wall);
        EXPECT_EQ(f.m_heading, c.headingAfter);
        EXPECT_EQ(f.m_pitchTarget, c.pitchAfter);
        EXPECT_NEAR(f.m_speed, c.speedAfter, 1e-6);
    }
}

// Whatever the variant, the pass draws the same 746 vertices in 35 strips and moves the fish alike.
TEST(Kind11Pass, EveryVariantDrawsTheSameFish) {
    const auto run = [](int variant) {
        platform::RandReset();
        Swimming s;
        s.Pass(variant, 5);
        return std::make_pair(s.rec.vertices, s.fish.m_pos);
    };
    const auto [vertices, pos] = run(0);
    EXPECT_EQ(vertices.size(), 5u * 746);
    EXPECT_EQ(CountFishParts(F::Parts(0), F::MeshTables()).vertices, 746);
    EXPECT_EQ(CountFishParts(F::Parts(0), F::MeshTables()).primitives, 35);
    for (int variant : {1, 2, 7, -3}) {
        SCOPED_TRACE(variant);
        const auto [v, p] = run(variant);
        ASSERT_EQ(v.size(), vertices.size());
        for (std::size_t k = 0; k < v.size(); ++k) ASSERT_EQ(v[k].pos, vertices[k].pos) << k;
        EXPECT_EQ(p, pos);
    }
}

// A hidden fish still begins and ends every strip, with nothing in them.
TEST(Kind11Pass, HiddenFishSendsEveryStripEmpty) {
    platform::RandReset();
    Swimming s;
    s.fish.m_visible = false;
    s.Pass();
    EXPECT_TRUE(s.rec.vertices.empty());
    ASSERT_EQ(s.rec.primitives.size(), 35u);
    for (const auto& p : s.rec.primitives) {
        EXPECT_EQ(p.mode, kFishQuadStrip);
        EXPECT_EQ(p.vertexCount, 0);
    }
}

// ---------------------------------------------------------------------------------------------------
// Parts
// ---------------------------------------------------------------------------------------------------

// Every part as the model states it, from tables of distinct values at size level 2: which strips in
// which order, which segment bends each column and which table entries move which vertices.
TEST(Kind11Parts, EachPartTakesItsTablesAsStated) {
    platform::RandReset();
    Swimming s;
    s.fish.m_sizeLevel = 2;
    const FishTables t = DistinctTables(F::kSegmentsT);
    const float* Y = t[F::kSegmentsT];
    const float* W = t[F::kBodyT];
    using Off = PartRule::Off;
    const auto none = [](int, int, int, bool) { return Off{}; };
    const auto head = [Y](int, int) { return Y[0]; };
    const std::vector<PartRule> rules = {
        {F::kBodyM, StripsThenMirrors(5), [Y](int, int r) { return Y[r]; },
         [W](int, int r, int, bool) {
             return Off{0, W[r], 0};
         }},
        {F::kUpperMouthM, StripsThenMirrors(2), head,
         [&t](int, int r, int, bool) {
             return Off{0, 0, t[F::kUpperMouthT][r]};
         }},
        {F::kLowerMouthM, StripsThenMirrors(3), head,
         [&t](int, int r, int, bool) {
             return Off{0, 0, r <= 3 ? -t[F::kLowerMouthT][r] : 0};
         }},
        {F::kDorsalM, StripsOnly(1), [Y](int, int) { return Y[5]; }, none},
        {F::kPectoralM, StripsThenMirrors(1), [Y](int, int) { return Y[3]; },
         [&t](int, int r, int side, bool) {
             const float w = side == 0 ? t[F::kPectoralT][r] : 0;
             return Off{w, w, 0};
         }},
        {F::kPelvicM, StripsThenMirrors(1), [Y](int, int) { return Y[6]; },
         [&t](int, int r, int side, bool mirrored) {
             const float w = side == 0 ? 2 * t[F::kPelvicT][r] : 0;
             return Off{0, mirrored ? -w : w, 0};
         }},
        {F::kAnalM, StripsOnly(1), [Y](int, int r) { return Y[7 + r / 2]; },
         [&t, W](int, int r, int side, bool) {
             return Off{0, W[7 + r / 2] + (side == 1 ? t[F::kAnalT][r] : 0), 0};
         }},
        {F::kTailM, StripsOnly(1), [Y](int, int) { return Y[16]; },
         [&t, W](int, int r, int side, bool) {
             return Off{0, side == 0 ? W[15] + t[F::kTailT][r] : W[16], 0};
         }},
        {F::kEyeM, StripsThenMirrors(2), head, none},
        {F::kBarbelM, StripsThenMirrors(1), head,
         [&t](int, int r, int, bool mirrored) {
             const float w = t[F::kBarbelT][r];
             return Off{0, mirrored ? -w : w, w};
         }},
        {F::kChinBarbelM, StripsThenMirrors(1), head, none},
    };
    const DrawRecorder rec = RecordDrawParts(s.fish, t);
    ExpectPartsFollowRules(F::MeshTables(), rules, rec, 2, true);
    // And the engine reads the same list back.
    ExpectDrawPartsFollowOwnList(s.fish, t, 2, 0, 0);
}

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

TEST(Kind11Meshes, StripsExtentsAndTextureRangesAreTheStatedOnes) {
    const std::vector<mesh::MeshTable>& m = F::MeshTables();
    ASSERT_EQ(m.size(), 11u);
    const StripSize sizes[] = {{F::kBodyM, 5, 17},  {F::kUpperMouthM, 2, 6}, {F::kLowerMouthM, 3, 6},
                               {F::kDorsalM, 1, 9}, {F::kPectoralM, 1, 12},  {F::kPelvicM, 1, 13},
                               {F::kAnalM, 1, 19},  {F::kTailM, 1, 25},      {F::kEyeM, 2, 6},
                               {F::kBarbelM, 1, 4}, {F::kChinBarbelM, 1, 4}};
    ExpectStripSizes(m, sizes);
    struct Stated {
        int mesh;
        bool mirrored;
        std::array<float, 6> box;  // x, y, z min and max of the first side
        std::array<float, 4> tex;  // s min, s max, t min, t max
    };
    const Stated stated[] = {
        {F::kBodyM,
         true,
         {-0.4531f, 0.4260f, -0.0729f, 0, -0.0653f, 0.0713f},
         {0.056f, 0.994f, 1.346f, 1.588f}},
        {F::kUpperMouthM,
         true,
         {-0.4854f, -0.4351f, -0.0471f, 0, -0.0017f, 0.0450f},
         {0.022f, 0.075f, 1.461f, 1.541f}},
        {F::kLowerMouthM,
         true,
         {-0.5f, -0.4348f, -0.0480f, 0, -0.0297f, 0.0201f},
         {0.006f, 0.075f, 1.409f, 1.497f}},
        {F::kDorsalM,
         false,
         {-0.2040f, -0.1307f, -0.0009f, -0.0003f, 0.0672f, 0.1117f},
         {0.006f, 0.321f, 1.603f, 1.795f}},
        {F::kPectoralM,
         true,
         {-0.2942f, -0.2006f, -0.1574f, -0.0627f, -0.0434f, 0.0419f},
         {0.006f, 0.422f, 1.006f, 1.335f}},
        {F::kPelvicM,
         true,
         {-0.1688f, -0.1084f, -0.0679f, -0.0164f, -0.1117f, -0.0506f},
         {0.846f, 0.994f, 1.600f, 1.795f}},
        {F::kAnalM,
         false,
         {-0.1203f, 0.4333f, 0.0003f, 0.0018f, -0.0989f, 0.0042f},
         {0.006f, 0.994f, 1.810f, 1.994f}},
        {F::kTailM,
         false,
         {0.3870f, 0.5f, -0.0016f, -0.0003f, -0.0240f, 0.0589f},
         {0.549f, 0.994f, 1.006f, 1.333f}},
        {F::kEyeM,
         true,
         {-0.4314f, -0.4085f, -0.0557f, -0.0390f, 0.0027f, 0.0256f},
         {0.334f, 0.529f, 1.600f, 1.789f}},
        {F::kBarbelM,
         true,
         {-0.4545f, -0.3635f, -0.1489f, -0.0406f, -0.0499f, 0.0150f},
         {0.552f, 0.682f, 1.734f, 1.794f}},
        {F::kChinBarbelM,
         true,
         {-0.4754f, -0.4570f, -0.0341f, -0.0241f, -0.0580f, -0.0185f},
         {0.463f, 0.529f, 1.162f, 1.304f}},
    };
    int drawn = 0;
    for (const Stated& st : stated) {
        const mesh::MeshTable& t = m[static_cast<std::size_t>(st.mesh)];
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.mirrored, st.mirrored);
        drawn += t.DrawnVertices();
        std::array<float, 6> box{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
        std::array<float, 4> tex{1e9f, -1e9f, 1e9f, -1e9f};
        for (const mesh::MeshVertex& v : t.vertices) {
            for (std::size_t a = 0; a < 3; ++a) {
                box[2 * a] = std::min(box[2 * a], v.pos[a]);
                box[2 * a + 1] = std::max(box[2 * a + 1], v.pos[a]);
            }
            for (std::size_t a = 0; a < 2; ++a) {
                tex[2 * a] = std::min(tex[2 * a], v.tex[a]);
                tex[2 * a + 1] = std::max(tex[2 * a + 1], v.tex[a]);
            }
        }
        for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(box[i], st.box[i], 6e-5) << "extent " << i;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(tex[i], st.tex[i], 2e-3) << "texture " << i;
        ExpectUnitNormals(t, 2e-3);
    }
    EXPECT_EQ(drawn, 746);
    // The body's bands share their rows, and its last ring closes the shell in the midplane.
    ExpectStripsShareRows(m[F::kBodyM]);
    for (int k = 0; k < 5; ++k)
        for (int side = 0; side < 2; ++side) EXPECT_EQ(m[F::kBodyM].At(k, 16, side).pos[1], 0) << k;
}

TEST(Kind11Meshes, StatedRowsAndSharedRootsAreExact) {
    const std::vector<mesh::MeshTable>& m = F::MeshTables();
    struct Row {
        int mesh, strip, ring, side;
        mesh::MeshVertex v;
    };
    const Row rows[] = {
        {F::kBodyM, 0, 0, 0, {{-0.435059f, 0, 0.04498f}, {-0.2160f, 0, 0.9764f}, {0.0752f, 1.5409f}}},
        {F::kBodyM,
         0,
         0,
         1,
         {{-0.438843f, -0.028198f, 0.033505f}, {-0.2677f, -0.5018f, 0.8225f}, {0.0711f, 1.5114f}}},
        {F::kBodyM,
         1,
         0,
         0,
         {{-0.438843f, -0.028198f, 0.033505f}, {-0.2677f, -0.5018f, 0.8225f}, {0.0711f, 1.5114f}}},
        {F::kBodyM, 0, 16, 0, {{0.419678f, 0, 0.039609f}, {0, 1, 0}, {0.9872f, 1.5314f}}},
        {F::kTailM, 0, 0, 0, {{0.418213f, -0.00025f, 0.045224f}, {0, -1, 0}, {0.6717f, 1.2789f}}},
        {F::kTailM, 0, 0, 1, {{0.390381f, -0.00025f, 0.037167f}, {0, -1, 0}, {0.5620f, 1.2471f}}},
        {F::kLowerMouthM, 0, 0, 0, {{-0.487793f, 0, 0.019345f}, {0.9741f, 0, 0.2262f}, {0.0189f, 1.4955f}}},
    };
    for (const Row& r : rows) {
        const mesh::MeshVertex& v = m[static_cast<std::size_t>(r.mesh)].At(r.strip, r.ring, r.side);
        SCOPED_TRACE(testing::Message() << m[static_cast<std::size_t>(r.mesh)].name << " ring " << r.ring);
        EXPECT_EQ(v.pos, r.v.pos);
        EXPECT_EQ(v.normal, r.v.normal);
        EXPECT_EQ(v.tex, r.v.tex);
    }
    // The fans' root entries: how many distinct points each holds.
    struct Roots {
        int mesh, distinct;
    };
    for (const Roots& r : {Roots{F::kDorsalM, 5}, Roots{F::kPelvicM, 2}, Roots{F::kTailM, 24}}) {
        const mesh::MeshTable& t = m[static_cast<std::size_t>(r.mesh)];
        std::vector<std::array<float, 3>> seen;
        for (int ring = 0; ring < t.strips[0].rings; ++ring) {
            const auto& p = t.At(0, ring, 1).pos;
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), r.distinct) << t.name;
    }
    // The eye's loops close on their first point, and its centre is one point.
    const mesh::MeshTable& eye = m[F::kEyeM];
    for (int strip = 0; strip < 2; ++strip)
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(eye.At(strip, 5, side).pos, eye.At(strip, 0, side).pos);
    for (int ring = 1; ring < 6; ++ring) EXPECT_EQ(eye.At(1, ring, 1).pos, eye.At(1, 0, 1).pos);
}

}  // namespace
