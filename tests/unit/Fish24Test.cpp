// The predator: its start values, the states of its vertical course (rest, strike, climb, dive, trap
// and release), its bend tables and the way each mesh part takes them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "models/fish/Fish24.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "unit/FishTestSupport.h"

namespace {

// A predator as the game makes one: spawned below the floor at z 50, with the predator's swim box.
struct Spawned {
    CFish24 fish;
    DrawRecorder rec;
    explicit Spawned(float x = 10) {
        fish.m_pos = {x, -30.5f, 50};
        fish.SetSwimBox(-50, 50, 3, -30.5f, -75, -80);
    }
    // Passes drawn into the recorder, which is cleared first.
    void Pass(int n = 1) {
        rec.Clear();
        ScopedDrawSink scope(rec);
        for (int i = 0; i < n; ++i) fish.Draw();
    }
};

TEST(Predator, StartValuesAndTheConstructorsThreeDraws) {
    platform::RandReset();
    const int lowerJaw = PeekRand(0) % 15, unread = PeekRand(1) % 15, wander = PeekRand(2) % 200;
    CFish24 f;
    EXPECT_EQ(platform::RandDrawCount(), 3u);
    EXPECT_EQ(f.m_waves[CFish24::kLowerJaw].calls, lowerJaw);
    EXPECT_EQ(f.m_waves[CFish24::kUpperJaw].calls, unread);
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_EQ(f.m_sizeLevel, 7);
    EXPECT_FLOAT_EQ(f.m_speed, 0.2f);
    EXPECT_EQ(f.m_course, 90);
    EXPECT_TRUE(f.m_flap);
    EXPECT_FALSE(f.m_trapped);
    EXPECT_EQ(f.m_trapPasses, 0);
    EXPECT_EQ(f.m_sinkStep, 0);
    EXPECT_EQ(f.m_heading, 0);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_FLOAT_EQ(f.m_waves[CFish24::kBodyWave].waveNumber, 0.261799f);
    EXPECT_FLOAT_EQ(f.m_waves[CFish24::kTailFin].phaseStep, 0.785398f);
    // The hull set arrives with the swim box, which keeps the predator's lower floor.
    f.SetSwimBox(-50, 50, 3, -30.5f, -75, -80);
    EXPECT_FLOAT_EQ(f.m_swimBox.yTop, 13);
    EXPECT_FLOAT_EQ(f.m_swimBox.yBottom, -25.5f);
    EXPECT_FLOAT_EQ(f.m_hull[1], 0.36675f);
    EXPECT_FLOAT_EQ(f.m_outerBox[0], -0.183375f);
    EXPECT_EQ(f.m_outerBox[1], 0);
    EXPECT_FLOAT_EQ(f.m_head[2], -0.0913785f);
}

TEST(Predator, KindTableCreatesItAndDrawsItWithoutArguments) {
    const FishKindOps* ops = FishKindTable(24);
    ASSERT_NE(ops, nullptr);
    platform::RandReset();
    auto f = ops->create();
    ASSERT_NE(dynamic_cast<CFish24*>(f.get()), nullptr);
    f->m_pos = {0.5f, -30.5f, 50};
    ops->setSwimBox(*f, -50, 50, 3, -30.5f, -75, -80);
    const DrawRecorder rec = RecordKindDraw(*ops, *f, 123, 456);
    EXPECT_EQ(rec.vertices.size(), 450u);
    // Its speed is its own: the game's speed step leaves it alone.
    f->m_speed = 0.5f;
    ops->speedStep(*f, 0.1f, 0.025f);
    EXPECT_FLOAT_EQ(f->m_speed, 0.5f);
}

TEST(Predator, NewPredatorEndsItsFirstPassRestingOnTheFloorOfItsColumn) {
    platform::RandReset();
    Spawned p(10);
    p.Pass();
    const CFish24& f = p.fish;
    EXPECT_FLOAT_EQ(f.m_pos[2], -75);
    EXPECT_FLOAT_EQ(f.m_pos[1], -25.5f);
    EXPECT_FLOAT_EQ(f.m_pos[0], 10);
    EXPECT_EQ(f.m_course, 90);
    EXPECT_EQ(f.m_speed, 0);
    EXPECT_TRUE(f.m_flap);
    EXPECT_EQ(f.m_wallCode, kWallBottom);
    EXPECT_EQ(f.m_pitch, 45);  // on its way to standing head up
    // Resting: pass after pass the same place and no speed; the head half a length above.
    p.Pass(30);
    EXPECT_FLOAT_EQ(f.m_pos[1], -25.5f);
    EXPECT_EQ(f.m_speed, 0);
    EXPECT_EQ(f.m_pitch, 90);
    EXPECT_NEAR(f.m_head[1], -25.5f + 3.5f, 1e-5);
    EXPECT_NEAR(f.m_head[0], 10, 1e-5);
    EXPECT_NEAR(f.m_head[2], -75, 1e-5);
}

TEST(Predator, SpawnBeyondTheLeftWallIsPutBackAndTurnsAbout) {
    platform::RandReset();
    Spawned p(-60);
    p.Pass();
    EXPECT_FLOAT_EQ(p.fish.m_pos[0], -48);
    EXPECT_EQ(p.fish.m_heading, 180);
    EXPECT_EQ(p.fish.m_wallCode, kWallBottom);  // the floor rule comes later and wins
    // Beyond the right wall with heading 0 nothing corrects it.
    Spawned q(60);
    q.Pass();
    EXPECT_FLOAT_EQ(q.fish.m_pos[0], 60);
    EXPECT_EQ(q.fish.m_heading, 0);
}

TEST(Predator, StrikeFromRestClimbsAndSlowsUntilItDives) {
    platform::RandReset();
    Spawned p;
    p.Pass(3);
    CFish24& f = p.fish;
    // A fish swims toward it: strike.
    f.SteerVertical(0, true, CFish24::kSteerStrike);
    EXPECT_FLOAT_EQ(f.m_speed, 0.2f);
    p.Pass();
    EXPECT_NEAR(f.m_speed, 0.198999f, 1e-6);
    EXPECT_NEAR(f.m_pos[1], -25.5f + 0.198999f, 1e-5);
    EXPECT_EQ(f.m_wallCode, kWallNone);
    // The climb slows by a little more than 0.001 a pass and turns into a dive when the speed runs out.
    float lastY = f.m_pos[1];
    int passes = 1;
    while (f.m_course == 90 && passes < 1000) {
        p.Pass();
        ++passes;
        if (f.m_course == 90) {
            EXPECT_GT(f.m_pos[1], lastY);
        }
        lastY = f.m_pos[1];
    }
    EXPECT_EQ(f.m_course, -90);
    EXPECT_FLOAT_EQ(f.m_speed, 0.2f);
    EXPECT_EQ(f.m_sinkStep, 5);
    EXPECT_LT(f.m_pos[1], 13);  // ran out of speed inside the box
    EXPECT_GT(passes, 150);
    EXPECT_LT(passes, 200);
}

TEST(Predator, ClimbReachingTheTopIsHeldThereAndDives) {
    platform::RandReset();
    Spawned p;
    p.Pass();
    CFish24& f = p.fish;
    f.m_pos[1] = 12.9f;
    f.SteerVertical(0, true, CFish24::kSteerStrike);
    p.Pass();
    EXPECT_FLOAT_EQ(f.m_pos[1], 13);
    EXPECT_EQ(f.m_wallCode, kWallTop);
    EXPECT_EQ(f.m_course, -90);
    EXPECT_FLOAT_EQ(f.m_speed, 0.2f);
    EXPECT_EQ(f.m_sinkStep, 5);
    EXPECT_TRUE(f.m_flap);
}

TEST(Predator, DiveAfterACatchTurnsHeadDownAndRestsOnTheFloor) {
    platform::RandReset();
    Spawned p;
    p.Pass(3);
    CFish24& f = p.fish;
    f.SteerVertical(0, true, CFish24::kSteerStrike);
    p.Pass(40);
    ASSERT_EQ(f.m_course, 90);
    ASSERT_EQ(f.m_pitch, 90);
    f.m_flap = false;  // jaws open on a close fish
    const float y0 = f.m_pos[1];
    f.SteerVertical(0, false, CFish24::kSteerStrike);
    EXPECT_EQ(f.m_course, -90);
    EXPECT_FLOAT_EQ(f.m_speed, 0.2f);
    EXPECT_EQ(f.m_sinkStep, 10);
    EXPECT_TRUE(f.m_flap);
    // 18 passes from head up to head down at 10 degrees a pass.
    p.Pass(17);
    EXPECT_EQ(f.m_pitch, -80);
    p.Pass();
    EXPECT_EQ(f.m_pitch, -90);
    EXPECT_LT(f.m_pos[1], y0 - 18 * 0.2f);
    EXPECT_GT(f.m_speed, 0.2f);
    // Down to the floor, where it rests again.
    for (int i = 0; i < 400 && f.m_wallCode != kWallBottom; ++i) p.Pass();
    EXPECT_FLOAT_EQ(f.m_pos[1], -25.5f);
    EXPECT_EQ(f.m_course, 90);
    EXPECT_EQ(f.m_speed, 0);
}

TEST(Predator, TouchDivesFastAndTheSpeedSettlesAtADivesOwnPace) {
    platform::RandReset();
    Spawned p;
    p.Pass(2);
    CFish24& f = p.fish;
    f.SteerVertical(0, true, CFish24::kSteerStrike);
    p.Pass(5);
    f.SteerVertical(0, false, CFish24::kSteerTouch);
    EXPECT_EQ(f.m_course, -90);
    EXPECT_FLOAT_EQ(f.m_speed, 0.56f);
    EXPECT_EQ(f.m_sinkStep, 20);
    // The dive's easing alone, pass after pass (a real dive meets the floor long before).
    float last = f.m_speed;
    for (int i = 0; i < 8000; ++i) {
        f.EaseSpeed();
        ASSERT_LE(f.m_speed, last);
        last = f.m_speed;
    }
    EXPECT_NEAR(f.m_speed, 0.2999f, 2e-4);
    // From below the same value is reached from the other side.
    f.m_speed = 0.2f;
    for (int i = 0; i < 8000; ++i) f.EaseSpeed();
    EXPECT_NEAR(f.m_speed, 0.2999f, 2e-4);
}

TEST(Predator, SteerVerticalByMode) {
    struct Case {
        bool up;
        int mode;
        int course;
        float speed;
        int sink;
        bool flap;
    };
    // From course 90, speed 0.1, sink step 3 and the jaws open.
    const Case cases[] = {
        {true, 7, 90, 0.2f, 3, false},  {false, 7, -90, 0.2f, 10, true}, {true, 3, 90, 0.0f, 3, true},
        {false, 3, -90, 0.2f, 5, true}, {true, 4, -90, 0.56f, 20, true}, {false, 4, -90, 0.56f, 20, true},
        {true, 0, 90, 0.1f, 3, false},  {false, 1, 90, 0.1f, 3, false},  {true, 5, 90, 0.1f, 3, false},
        {false, 8, 90, 0.1f, 3, false},
    };
    for (const Case& c : cases) {
        platform::RandReset();
        CFish24 f;
        f.m_speed = 0.1f;
        f.m_sinkStep = 3;
        f.m_flap = false;
        f.SteerVertical(123, c.up, c.mode);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.up ? " up" : " down"));
        EXPECT_EQ(f.m_course, c.course);
        EXPECT_FLOAT_EQ(f.m_speed, c.speed);
        EXPECT_EQ(f.m_sinkStep, c.sink);
        EXPECT_EQ(f.m_flap, c.flap);
    }
}

TEST(Predator, TurnHeadingFlipsOnlyInModeOneAndNeverDraws) {
    platform::RandReset();
    CFish24 f;
    const auto before = platform::RandDrawCount();
    EXPECT_EQ(f.TurnHeading(0, false, 0), 0);
    EXPECT_EQ(f.TurnHeading(0, false, 2), 0);
    EXPECT_EQ(f.TurnHeading(0, false, 1), 180);
    EXPECT_EQ(f.TurnHeading(0, false, 1), 0);
    f.m_heading = 90;
    EXPECT_EQ(f.TurnHeading(0, false, 1), 90);
    f.m_heading = 400;
    EXPECT_EQ(f.TurnHeading(0, false, 7), 180);
    EXPECT_EQ(platform::RandDrawCount(), before);
}

TEST(Predator, PitchEasesUpByFortyFiveAndDownByTheSinkStepWithTheOvershoot) {
    platform::RandReset();
    CFish24 f;
    f.m_pitch = 80;
    f.m_sinkStep = 10;
    f.m_course = 90;
    std::vector<float> seen;
    for (int i = 0; i < 9; ++i) {
        f.EasePitch();
        seen.push_back(f.m_pitch);
    }
    EXPECT_EQ(seen, (std::vector<float>{115, 105, 95, 85, 120, 110, 100, 90, 90}));
    f.m_course = -90;
    f.m_sinkStep = 20;
    int passes = 0;
    while (f.m_pitch > -90 && passes < 100) {
        f.EasePitch();
        ++passes;
    }
    EXPECT_EQ(passes, 9);
}

TEST(Predator, TrappedForFiftyPassesThenReleasedBelowTheFloorAtARandomX) {
    platform::RandReset();
    Spawned p(20);
    p.Pass(5);
    CFish24& f = p.fish;
    f.SteerVertical(0, true, CFish24::kSteerStrike);
    p.Pass(10);
    // The net takes it after its pass P.
    f.m_trapped = true;
    const auto held = f.m_pos;
    for (int pass = 1; pass <= 50; ++pass) {
        p.Pass();
        ASSERT_EQ(f.m_pos, held) << "pass " << pass;
        ASSERT_TRUE(f.m_trapped);
        ASSERT_EQ(f.m_trapPasses, pass);
    }
    // Pass P+51: released. Its x is the next draw after the pass's own two (lower jaw, segments).
    const int x = PeekRand(2) % 100 - 50;
    p.Pass();
    EXPECT_FALSE(f.m_trapped);
    EXPECT_EQ(f.m_trapPasses, 0);
    EXPECT_FLOAT_EQ(f.m_pos[1], -30.5f);
    EXPECT_FLOAT_EQ(f.m_pos[0], static_cast<float>(x));
    EXPECT_FLOAT_EQ(f.m_pos[2], held[2]);
    // The pass after, it lies on the floor.
    p.Pass();
    EXPECT_FLOAT_EQ(f.m_pos[1], -25.5f);
    EXPECT_EQ(f.m_wallCode, kWallBottom);
}

// ---------------------------------------------------------------------------------------------------
// Bend tables
// ---------------------------------------------------------------------------------------------------

TEST(PredatorWaves, JawTablesAreZeroWhileShutAndFallFromTheFrontWhenOpen) {
    platform::RandReset();
    CFish24 f;
    float upper[10], lower[7];
    for (float& v : upper) v = 9;
    for (float& v : lower) v = 9;
    f.Wave2(upper, 10);
    f.Wave1(lower, 7);
    for (float v : upper) EXPECT_EQ(v, 0);
    for (float v : lower) EXPECT_EQ(v, 0);
    f.m_flap = false;
    f.Wave2(upper, 10);
    f.Wave1(lower, 7);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(upper[i], 0.07f * (10 - i), 1e-6) << i;
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(lower[i], 0.07f * (7 - i), 1e-6) << i;
    EXPECT_NEAR(upper[0], 0.7f, 1e-6);
    EXPECT_NEAR(lower[0], 0.49f, 1e-6);
    EXPECT_FALSE(f.m_flap);  // the jaw counters never touch the toggle
}

TEST(PredatorWaves, LowerJawCounterDrawsEveryCallAndRestartsPastFifteenPlusTheDraw) {
    platform::RandReset();
    CFish24 f;
    f.m_waves[CFish24::kLowerJaw].calls = 16;
    float t[7];
    for (int i = 0; i < 40; ++i) {
        const int c = f.m_waves[CFish24::kLowerJaw].calls;
        const int limit = 15 + PeekRand() % 10;
        const auto before = platform::RandDrawCount();
        f.Wave1(t, 7);
        ASSERT_EQ(platform::RandDrawCount(), before + 1);
        ASSERT_EQ(f.m_waves[CFish24::kLowerJaw].calls, c > limit ? 0 : c + 1);
        ASSERT_TRUE(f.m_flap);
    }
}

TEST(PredatorWaves, BodyWaveBendsOnlyTheTailAndCarriesTheSizeLevel) {
    platform::RandReset();
    CFish24 f;
    float t[12];
    for (int call = 0; call < 12; ++call) {
        f.Wave3(t, 12);
        const float phase = f.m_waves[CFish24::kBodyWave].phase;
        for (int i = 0; i < 12; ++i) {
            const double expected =
                i <= 7 ? 0.0 : ((i - 7) * 0.01) * std::sin(i * 0.261799 + phase) * 0.5 * 7;
            EXPECT_NEAR(t[i], expected, 1e-6) << "call " << call << " entry " << i;
        }
    }
    EXPECT_NEAR(f.m_waves[CFish24::kBodyWave].amplitude, 0.04f, 1e-7);  // the last slope written
}

// Every fin sine with its block's start wave, amplitude and threshold as the predator's description
// gives them, each entry times the size level 7: from a fresh predator the phase moves on the last of
// every T + 2 fills and stands at two steps after 2 (T + 2) of them; the next fill gives entry i =
// amplitude x sin(i x wave number + phase) x 7.
TEST(PredatorWaves, EachFinSineItsBlocksWaveAmplitudeAndThreshold) {
    ExpectStatedWaveTables<CFish24>({
        {4, CFish24::kDorsal, 4, 5, M_PI / 16, M_PI / 6, [](int) { return 0.005; }},
        {5, CFish24::kPectoral, 5, 5, M_PI / 16, M_PI / 6, [](int) { return 0.05; }},
        {6, CFish24::kPelvic, 3, 2, M_PI / 16, M_PI / 6, [](int) { return 0.03; }},
        {7, CFish24::kAnal, 5, 5, M_PI / 16, M_PI / 6, [](int) { return 0.01; }},
        {8, CFish24::kTailFin, 11, 5, M_PI / 10, M_PI / 4, [](int) { return 0.02; }},
    }, 7, 1e-5);
}

// How often each block's phase moves over a run of passes.
TEST(PredatorWaves, PhasesMoveAtTheirOwnRates) {
    platform::RandReset();
    Spawned p;
    struct Rate {
        int block;
        int every;  // passes
    };
    // The dorsal block is called twice a pass and moves on every 7th call.
    const Rate rates[] = {{CFish24::kPelvic, 4},
                          {CFish24::kBodyWave, 5},
                          {CFish24::kTailFin, 7},
                          {CFish24::kPectoral, 7},
                          {CFish24::kAnal, 7}};
    const int passes = 140;
    std::array<int, kMaxFishWaves> moved{};
    std::array<float, kMaxFishWaves> last{};
    for (int i = 0; i < passes; ++i) {
        p.Pass();
        for (int b = 0; b < kMaxFishWaves; ++b) {
            if (p.fish.m_waves[b].phase != last[b]) ++moved[b];
            last[b] = p.fish.m_waves[b].phase;
        }
    }
    for (const Rate& r : rates) EXPECT_EQ(moved[r.block], passes / r.every) << "block " << r.block;
    EXPECT_EQ(moved[CFish24::kDorsal], 2 * passes / 7);
}

// ---------------------------------------------------------------------------------------------------
// One pass as drawn
// ---------------------------------------------------------------------------------------------------

TEST(PredatorPass, StandsTheMeshUpThenTiltsAndSendsFourHundredFiftyVertices) {
    platform::RandReset();
    Spawned p;
    p.Pass();
    const auto& ops = p.rec.MatrixOps();
    ASSERT_EQ(ops.size(), 5u);
    using Op = DrawRecorder::Op;
    EXPECT_EQ(ops[0].kind, Op::kPush);
    EXPECT_EQ(ops[1].kind, Op::kRotate);
    EXPECT_EQ(ops[1].args, (std::array<float, 4>{-90, 1, 0, 0}));
    EXPECT_EQ(ops[2].args, (std::array<float, 4>{90, 0, 0, 1}));
    EXPECT_EQ(ops[3].kind, Op::kRotate);
    EXPECT_EQ(ops[3].args[0], -45);  // the pitch after its first easing
    EXPECT_EQ(ops[4].kind, Op::kPop);
    EXPECT_EQ(p.rec.vertices.size(), 450u);
    EXPECT_EQ(p.rec.openPrimitives, 0);
    // The body's eight strips, then each further part opens with an empty quads pair.
    std::vector<unsigned> expected(8, kFishQuadStrip);
    for (int strips : {4, 4, 1, 1, 2, 2, 1, 1, 4}) {
        expected.push_back(kFishQuads);
        expected.insert(expected.end(), static_cast<std::size_t>(strips), kFishQuadStrip);
    }
    EXPECT_EQ(p.rec.Modes(), expected);
    EXPECT_TRUE(p.rec.Colors().empty());
    for (const auto& v : p.rec.vertices) EXPECT_FALSE(v.plain);
}

TEST(PredatorPass, RestPoseDrawsTheMeshesOnlyAndChangesNothing) {
    platform::RandReset();
    Spawned p;
    p.Pass(3);
    const auto draws = platform::RandDrawCount();
    const auto pos = p.fish.m_pos;
    const auto waves = p.fish.m_waves[CFish24::kLowerJaw];
    const float speed = p.fish.m_speed, pitch = p.fish.m_pitch;
    p.rec.Clear();
    {
        ScopedDrawSink scope(p.rec);
        p.fish.DrawRestPose();
    }
    EXPECT_EQ(p.rec.vertices.size(), 450u);
    EXPECT_TRUE(p.rec.MatrixOps().empty());
    EXPECT_EQ(platform::RandDrawCount(), draws);
    EXPECT_EQ(p.fish.m_pos, pos);
    EXPECT_EQ(p.fish.m_waves[CFish24::kLowerJaw].calls, waves.calls);
    EXPECT_EQ(p.fish.m_speed, speed);
    EXPECT_EQ(p.fish.m_pitch, pitch);
}

TEST(PredatorPass, EveryPassDrawsTwiceFromTheGeneratorOnceTurned) {
    platform::RandReset();
    Spawned p;
    p.Pass(10);
    const auto before = platform::RandDrawCount();
    p.Pass(20);
    EXPECT_EQ(platform::RandDrawCount() - before, 40u);  // the lower jaw's and the segments' draws
}

// Each part's vertices: size level x table value, plus the wave offsets its rule gives, bent by its
// rule's segment entry.
TEST(PredatorPass, EachPartTakesItsBendAndWaveOffsetsByItsRule) {
    platform::RandReset();
    CFish24 f;
    f.m_flap = false;
    CFish24::Tables t;
    float* const lowerJaw = t[CFish24::kLowerJawT];
    float* const upperJaw = t[CFish24::kUpperJawT];
    float* const segments = t[CFish24::kSegmentsT];
    float* const body = t[CFish24::kBodyT];
    float* const dorsal = t[CFish24::kDorsalT];
    float* const rearDorsal = t[CFish24::kRearDorsalT];
    float* const pectoral = t[CFish24::kPectoralT];
    float* const pelvic = t[CFish24::kPelvicT];
    float* const anal = t[CFish24::kAnalT];
    float* const tailFin = t[CFish24::kTailFinT];
    const auto fill = [](float* a, int n, float base) {
        for (int i = 0; i < n; ++i) a[i] = base + 0.001f * static_cast<float>(i + 1);
    };
    fill(lowerJaw, 7, 0.1f);
    fill(upperJaw, 10, 0.2f);
    for (int i = 0; i < 12; ++i) segments[i] = 3.0f * static_cast<float>(i);
    fill(body, 12, 0.3f);
    fill(dorsal, 4, 0.4f);
    fill(rearDorsal, 5, 0.5f);
    fill(pectoral, 5, 0.6f);
    fill(pelvic, 3, 0.7f);
    fill(anal, 5, 0.8f);
    fill(tailFin, 11, 0.9f);
    const DrawRecorder rec = RecordDrawParts(f, t);
    const float* seg = segments;
    const auto mean = [](float a, float b) { return (a + b) * 0.5f; };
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
             return Off{0, 0, upperJaw[r]};
         }},
        {2,
         {{0, false}, {1, false}, {0, true}, {1, true}},
         [&](int, int) { return seg[0]; },
         [&](int, int r, int, bool) {
             return Off{0, 0, -lowerJaw[r]};
         }},
        {3,
         {{0, false}},
         [&](int, int) { return seg[6]; },
         [&](int, int r, int s, bool) {
             return s == 1 ? Off{dorsal[r], dorsal[r], 0} : Off{0, 0, 0};
         }},
        {4,
         {{0, false}},
         [&](int, int r) { return r == 0   ? seg[8]
                                  : r <= 2 ? mean(seg[8], seg[9])
                                           : seg[9]; },
         [&](int, int r, int s, bool) {
             return Off{0, body[7] + (s == 1 ? rearDorsal[r] : 0), 0};
         }},
        {5,
         {{0, false}, {0, true}},
         [&](int, int) { return seg[4]; },
         [&](int, int r, int s, bool m) {
             return s == 0 ? Off{0, m ? -pectoral[r] : pectoral[r], pectoral[r]} : Off{0, 0, 0};
         }},
        {6,
         {{0, false}, {0, true}},
         [&](int, int) { return seg[5]; },
         [&](int, int r, int s, bool m) {
             return s == 0 ? Off{0, m ? -pelvic[r] : pelvic[r], 0} : Off{0, 0, 0};
         }},
        {7,
         {{0, false}},
         [&](int, int r) { return r == 0   ? seg[7]
                                  : r <= 2 ? mean(seg[7], seg[8])
                                           : seg[8]; },
         [&](int, int r, int s, bool) {
             const float w = r == 0 ? body[7] : r <= 2 ? mean(body[7], body[8]) : body[8];
             return Off{0, w + (s == 1 ? anal[r] : 0), 0};
         }},
        {8,
         {{0, false}},
         [&](int, int r) { return (r <= 1 || r >= 9) ? seg[10] : seg[11]; },
         [&](int, int r, int s, bool) {
             const float w = (r <= 1 || r >= 9) ? body[10] : body[11];
             return Off{0, w + (s == 0 ? tailFin[r] : 0), 0};
         }},
        {9,
         {{0, false}, {1, false}, {0, true}, {1, true}},
         [&](int, int) { return seg[0]; },
         [&](int, int, int, bool) {
             return Off{0, 0, 0};
         }},
    };
    ExpectPartsFollowRules(CFish24::MeshTables(), rules, rec, 7.0, false);
}

}  // namespace
