/*
 * Checks the behaviour fish classes share (vertex output, turning, waves, movement, hull boxes and
 * the per-kind operation table) on a small fish class defined here. Tests that build a fish reset
 * the random draws first, because its constructor draws. Expected random values come from
 * PeekRand, which must run before the call that uses up the same draws. The tests write fish
 * fields directly and then call single steps, so derived state such as the direction flags has to
 * be refreshed by hand before a step that reads it. Drawing goes to a DrawRecorder through a
 * scoped sink, and the table tests swap entries in for one scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Random.h"
#include "models/fish/FishClass.h"
#include "geometry/MatrixUtils.h"
#include "sim/FishBase.h"
#include "models/fish/FishKinds.h"
#include "unit/FishTestSupport.h"

namespace {

// Measures how many random draws an action makes by subtracting two readings of the running count.
// The action must not reset the count, because the difference is unsigned and would wrap to a huge
// number. Assertions placed inside the action still report as usual.
std::uint64_t DrawsDuring(const auto& action) {
    const std::uint64_t before = platform::RandDrawCount();
    action();
    return platform::RandDrawCount() - before;
}

// Covers the three ways of writing a field: fixed, kept and scaled by the pace factor. Block 1 has
// no entry on purpose, so a test can see that it stays untouched. With a factor of 1.5, block 0
// gets the phase step 0.5 * 1.5 = 0.75 and block 2 the amplitude 0.02 * 1.5 = 0.03.
constexpr PaceEntry kTestPace[] = {
    {.block = 0, .waveNumber = PaceFixed(0.2f), .amplitude = PaceKeep(), .phaseStep = PaceScaled(0.5f)},
    {.block = 2, .waveNumber = PaceKeep(), .amplitude = PaceScaled(0.02f), .phaseStep = PaceFixed(0.3f)},
};

// Only the first outerBox value is ever copied, because outerBoxFields is 1. The zeros after it
// are placeholders and must not reach a fish.
constexpr FishHullSet kTestHull{
    .extent = {1.0f, 0.5f, 0.25f},
    .box = {0.5f, -0.5f, 0.1f, -0.1f, 0.2f, -0.2f},
    .outerBox = {-0.2f, 0, 0, 0, 0, 0},
    .outerBoxFields = 1,
    .head = {0.5f, -0.00025f, -0.01f},
    .tail = {-0.5f, 0, -0.02f},
    .sidePoints = {{{-0.07f, 0.1f, -0.005f}, {-0.07f, -0.1f, -0.005f}}},
};

// The two data sets differ only in paceDraws, so a test that runs both isolates the one extra
// random draw made when the pace is set.
constexpr FishClassData kTestData{.segments = 8, .pace = kTestPace, .paceDraws = true, .hull = kTestHull};
constexpr FishClassData kQuietPaceData{
    .segments = 8, .pace = kTestPace, .paceDraws = false, .hull = kTestHull};

// A small fish class made the way the real ones are: class data, its constructor's draws, and a pass
// from data: one bend table, one sine wave and one mesh part of one strip.
class CTestFish : public CFishClass<CTestFish> {
public:
    static constexpr int kSegments = 8;
    // Row numbers of the bend tables. Fills writes these rows and Parts reads them, so both must
    // use the same names.
    enum Table : int { kSegmentsT, kBodyT };

    explicit CTestFish(const FishClassData& data = kTestData) : CFishClass(data) {
        // The order of the draws is part of what the tests check: pitch target first, then the
        // wave counter, then the wander counter. Moving one of these calls shifts the values the
        // others receive, and the constructor test fails.
        StartPitchTarget();
        // The values stand in field order: phase, calls, wave number, amplitude, phase step. Block
        // 1 below gets only a random call count from 0 to 14 and an amplitude.
        m_waves[0] = {0, 0, 0.19635f, 0.01f, 0.523599f};
        m_waves[1].calls = platform::Rand() % 15;
        m_waves[1].amplitude = 0.003f;
        m_sway = {0.008f, 0, 0.002f};
        StartWanderCounter();
    }

    static std::span<const FishFill> Fills() {
        // Static storage keeps the array alive after the return, since the span only points at it.
        // The same holds for the parts below.
        static constexpr FishFill kFills[] = {TurnFill(kSegmentsT, kSegments),
                                              SineFill(1, kBodyT, kSegments, 0, TailWave(3, 4, 0.01f))};
        // TailWave(3, 4, 0.01f) leaves entries 0 to 4 of the row at zero, so only the last three
        // of the eight segments are shifted.
        return kFills;
    }
    // Two vertices per ring, bent by the ring's segment, shifted across the body by the body wave.
    static std::span<const FishPart> Parts(int) {
        static constexpr FishPart kParts[] = {Part(0).Bend(Row(kSegmentsT)).Offset(kY, Row(kBodyT))};
        return kParts;
    }
    // Built once on the first call and returned by reference, so later calls hand out the same
    // tables. The four rings stand at x = -0.4, -0.2, 0 and 0.2.
    static const std::vector<mesh::MeshTable>& MeshTables() {
        static const std::vector<mesh::MeshTable> tables = [] {
            mesh::MeshTable m;
            for (int k = 0; k < 4; ++k) {
                const float x = -0.4f + 0.2f * static_cast<float>(k);
                m.vertices.push_back({{x, 0.05f, 0.1f}, {0, 0, 1}, {0.25f * k, 1.0f}});
                m.vertices.push_back({{x, -0.05f, -0.1f}, {0, 0, -1}, {0.25f * k, 2.0f}});
            }
            // The 4 counts rings, not vertices: a drawn pass emits 4 * 2 = 8 vertices, which the
            // drawing tests count.
            m.strips.push_back({0, 4});
            return std::vector<mesh::MeshTable>{m};
        }();
        return tables;
    }
};

// A fish in the standard swim box, away from every wall and from the speed zones near z.
void PlaceInOpenWater(CFishBase& f) {
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    // z = -100 lies beyond the near plane at -75, so KeepInBox neither moves the fish nor changes
    // its speed here. At z = 50 or -145 it would add 0.01 to the speed.
    f.m_pos = {0, 0, -100};
    // The constructor leaves a random target of 0 to 44 degrees, which would make the fish climb
    // by an amount the test does not know.
    f.m_pitchTarget = 0;
}

// Rotated positions need a tolerance, since the float cosine of 90 degrees is not exactly zero.
// Values that are merely copied are compared exactly.
constexpr float kTol = 1e-5f;

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Vertex emission and the pick quad
// ---------------------------------------------------------------------------------------------------

TEST(FishEmitVertex, TransformsThePositionByThePartMatrixAndPassesNormalAndTextureThrough) {
    platform::RandReset();
    CTestFish f;
    DrawRecorder rec;
    ScopedDrawSink scope(rec);

    // A quarter turn about z carries (1, 0, 0) to (0, 1, 0). The normal passed below is also (1,
    // 0, 0), so a rotated normal would show up at once.
    f.SetBendMatrix(90, 0, 0, 1);
    f.EmitVertex(1, 0, 0, 1, 0, 0, 0.25f, 1.5f);
    ASSERT_EQ(rec.vertices.size(), 1u);
    const auto& v = rec.vertices[0];
    EXPECT_NEAR(v.pos[0], 0, kTol);
    EXPECT_NEAR(v.pos[1], 1, kTol);
    EXPECT_NEAR(v.pos[2], 0, kTol);
    // The normal is sent as given, not rotated with the position.
    EXPECT_EQ(v.normal, (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(v.texCoord, (std::array<float, 2>{0.25f, 1.5f}));
    EXPECT_FALSE(v.plain);

    // The translation column counts; the bottom row does not (no perspective division).
    f.m_partMatrix = {2, 0, 0, 9, 0, 3, 0, 9, 0, 0, 4, 9, 5, 6, 7, 9};
    f.EmitVertex(1, 1, 1, 0, 0, 1, 0, 0);
    // The matrix is stored column by column, so the translation is 5, 6, 7 in the last group of
    // four. The point (1, 1, 1) gives 2 + 5 = 7, 3 + 6 = 9 and 4 + 7 = 11. The four nines form the
    // bottom row; dividing by them would give w = 36.
    EXPECT_EQ(rec.vertices[1].pos, (std::array<float, 3>{7, 9, 11}));
}

TEST(FishEmitVertex, BendMatrixIsReplacedNotAccumulated) {
    platform::RandReset();
    CTestFish f;
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    f.SetBendMatrix(30, 0, 0, 1);
    f.SetBendMatrix(30, 0, 0, 1);
    f.EmitVertex(1, 0, 0, 0, 0, 1, 0, 0);
    // Two bends of 30 degrees must leave 30, not 60: x is about 0.866, where an accumulated matrix
    // would give 0.5.
    EXPECT_NEAR(rec.vertices[0].pos[0], std::cos(M_PI / 6), kTol);
    EXPECT_NEAR(rec.vertices[0].pos[1], std::sin(M_PI / 6), kTol);
    // A zero axis gives the identity, also after a rotation.
    f.SetBendMatrix(45, 0, 0, 0);
    f.EmitVertex(1, 2, 3, 0, 0, 1, 0, 0);
    EXPECT_EQ(rec.vertices[1].pos, (std::array<float, 3>{1, 2, 3}));
}

// The bend about z takes a shorter road than the general rotation; every bit of the matrix must
// still be the general rotation's, signed zeros included, or the picture moves.
TEST(FishEmitVertex, BendAboutZIsTheGeneralRotationToTheBit) {
    platform::RandReset();
    CTestFish f;
    // The list holds both signed zeros, angles near zero, quarter and full turns, and very large
    // values, where any difference in rounding on the way to radians would change the sine and
    // cosine.
    const float angles[] = {0.0f,   -0.0f, 1e-30f, -1e-30f, 0.5f,   -0.5f,   30.0f,   -30.0f,   45.0f,
                            89.99f, 90.0f, -90.0f, 123.4f,  180.0f, -180.0f, 270.0f,  359.9f,   360.0f,
                            720.5f, -1e4f, 3.7e5f, 1e30f,   -1e30f, 17.125f, -0.001f, 6.283185f};
    for (float a : angles) {
        f.SetBendMatrix(a, 0, 0, 1);
        float general[16];
        // The product is formed in double and narrowed once. Converting with a float factor could
        // round differently and break the comparison bit by bit.
        RotationMatrix(general, static_cast<float>(a * 0.017453292519943295), 0, 0, 1);
        // memcmp is needed because 0.0f == -0.0f is true for floats, so an ordinary comparison
        // would miss a changed sign on a zero.
        EXPECT_EQ(std::memcmp(general, f.m_partMatrix.data(), sizeof general), 0) << "angle " << a;
    }
    // Another axis still takes the general road: a negative zero in the axis changes signed zeros.
    f.SetBendMatrix(30, -0.0f, 0, 1);
    float general[16];
    RotationMatrix(general, static_cast<float>(30 * 0.017453292519943295), -0.0f, 0, 1);
    EXPECT_EQ(std::memcmp(general, f.m_partMatrix.data(), sizeof general), 0);
}

TEST(FishEmitVertex, PickQuadIsOneQuadOfFourBareVerticesAtZMinusOne) {
    platform::RandReset();
    CTestFish f;
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    f.DrawPickQuad();
    ASSERT_EQ(rec.Modes(), (std::vector<unsigned>{kFishQuads}));
    EXPECT_EQ(rec.openPrimitives, 0);
    // The corners run round the edge of the square, and the order is checked because a quad joins
    // its vertices in the order they are sent.
    const std::array<float, 3> corners[] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}};
    ASSERT_EQ(rec.vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rec.vertices[i].pos, corners[i]);
        // A plain vertex is one recorded without a normal or texture coordinate, in contrast to
        // those from EmitVertex, where the flag is false.
        EXPECT_TRUE(rec.vertices[i].plain);
        EXPECT_EQ(rec.vertices[i].primitive, 0);
    }
}

// ---------------------------------------------------------------------------------------------------
// Shared operations
// ---------------------------------------------------------------------------------------------------

TEST(FishSharedOps, ConstructorSetsTheStartValuesAndDrawsInTheClassOrder) {
    platform::RandReset();
    // PeekRand(i) looks at the draw i places ahead without using it up, which is why the count
    // below is still exactly 3 after construction. The peeks have to come before the fish is
    // built.
    const int pitch = PeekRand(0) % 45, counter = PeekRand(1) % 15, wander = PeekRand(2) % 200;
    CTestFish f;
    EXPECT_EQ(platform::RandDrawCount(), 3u);
    EXPECT_EQ(f.m_pitchTarget, static_cast<float>(pitch));
    EXPECT_EQ(f.m_waves[1].calls, counter);
    EXPECT_EQ(f.m_wanderCalls, wander);
    EXPECT_TRUE(f.m_visible);
    EXPECT_TRUE(f.m_flap);
    EXPECT_EQ(f.m_sizeLevel, 4);
    EXPECT_FLOAT_EQ(f.m_speed, 0.07f);
    EXPECT_EQ(f.m_heading, 0);
    EXPECT_EQ(f.m_mode, 8);
    EXPECT_FALSE(f.m_eaten);
    EXPECT_EQ(f.m_pos, (std::array<float, 3>{0, 0, 0}));
    // The part matrix starts as all zeros, not as the identity. A vertex emitted before the first
    // SetBendMatrix would therefore land on the origin.
    for (float m : f.m_partMatrix) EXPECT_EQ(m, 0);
}

TEST(FishSharedOps, ChangePitchByMode) {
    struct Case {
        float start, angle;
        bool up;
        int mode;
        float expected;
    };
    // Steering looks at the sign of the current target, not at the direction asked for, when it
    // decides on a refusal: a positive target is tested as target + angle, a negative one as
    // target - angle. Accepted changes are then held to 45 either way, so 40 + 10 = 50 becomes 45.
    // The step mode ignores the angle and moves by one degree.
    const Case cases[] = {
        {44, 50, false, kPitchSteer, 44},   // 44 + 50 > 90 refuses even a downward change
        {-44, 50, true, kPitchSteer, -44},  // -44 - 50 < -90 refuses an upward one
        {60, 40, true, kPitchSteer, 60},    // a refusal does not clamp either
        {40, 10, true, kPitchSteer, 45},    // 50, clamped
        {-40, 10, false, kPitchSteer, -45},
        {20, 10, false, kPitchSteer, 10},
        {30, 0, false, kPitchNegate, -30},
        {10, 0, true, kPitchStep, 11},
        {10, 0, false, kPitchStep, 9},
        {45, 0, true, kPitchStep, 45},
        {10, 0, false, 2, 10},
        {60, 0, false, 4, 45},  // other modes change nothing but the clamp
    };
    platform::RandReset();
    CTestFish f;
    for (const Case& c : cases) {
        f.m_pitchTarget = c.start;
        const auto draws = DrawsDuring([&] { f.ChangePitch(c.angle, c.up, c.mode); });
        EXPECT_FLOAT_EQ(f.m_pitchTarget, c.expected) << c.start << " mode " << c.mode;
        EXPECT_EQ(draws, 0u);
    }
}

TEST(FishSharedOps, ChangePitchNudgeDrawsOnceAndTreatsLevelAsNotPositive) {
    platform::RandReset();
    CTestFish f;
    // The start values cover both branches. A target above zero loses the whole draw of 0 to 14
    // degrees and may pass level, as 10 - 14 = -4; a level or negative one gains only a fifth of
    // it, at most 2.8.
    for (float start : {0.0f, 10.0f, -5.0f, 44.0f}) {
        const int r = PeekRand() % 15;
        f.m_pitchTarget = start;
        EXPECT_EQ(DrawsDuring([&] { f.ChangePitch(0, false, kPitchNudge); }), 1u);
        const float expected =
            start > 0 ? start - static_cast<float>(r) : start + 0.2f * static_cast<float>(r);
        EXPECT_NEAR(f.m_pitchTarget, expected, kTol) << start;
    }
}

TEST(FishSharedOps, TurnHeadingFlipsRandomisesAndClamps) {
    platform::RandReset();
    CTestFish f;
    // In flip mode the first two arguments play no part; the heading is swapped between 0 and 180
    // and returned.
    EXPECT_EQ(f.TurnHeading(0, false, kHeadingFlip), 180);
    EXPECT_EQ(f.TurnHeading(0, false, kHeadingFlip), 0);
    // Modes that are neither flip nor random leave a valid heading alone, even with a nonzero
    // angle, and must not use up a draw.
    for (int mode : {2, 4, 7}) {
        f.m_heading = 180;
        EXPECT_EQ(DrawsDuring([&] { EXPECT_EQ(f.TurnHeading(5, true, mode), 180); }), 0u);
    }
    f.m_heading = 90;  // a flip changes only 0 and 180
    EXPECT_EQ(f.TurnHeading(0, false, kHeadingFlip), 90);
    f.m_heading = 270;
    // Even a mode that turns nothing ends with the clamp to 0..180, so 270 becomes 180 and -30
    // becomes 0.
    EXPECT_EQ(f.TurnHeading(0, false, 2), 180);
    f.m_heading = -30;
    EXPECT_EQ(f.TurnHeading(0, false, 2), 0);
    for (int i = 0; i < 8; ++i) {
        // The peek sits inside the loop because each random turn uses one draw. An odd draw gives
        // 180, an even one 0.
        const int expected = PeekRand() % 2 ? 180 : 0;
        EXPECT_EQ(DrawsDuring([&] { EXPECT_EQ(f.TurnHeading(0, false, kHeadingRandom), expected); }), 1u);
        EXPECT_EQ(f.m_heading, expected);
    }
}

// A rising step is all or nothing: if speed + step passes the target, the old speed stays and the
// target is not reached. A falling step is not checked against the target but only against the
// floor of 0.025, so 0.07 - 0.1 = -0.03 ends at 0.025. The ceiling is 0.15.
TEST(FishSharedOps, SpeedStepTakesBackARisingStepThatPassesTheTargetAndClamps) {
    struct Case {
        float speed, step, target, expected;
    };
    const Case cases[] = {
        {0.07f, 0.1f, 0.15f, 0.07f},    // 0.17 passes the target and is taken back
        {0.025f, 0.1f, 0.15f, 0.125f},  //
        {0.07f, 0.1f, 0.025f, 0.025f},  // a falling step passes the target, stopped by the floor
        {0.15f, 0.1f, 0.025f, 0.05f},   // the top wall's slow-down
        {0.07f, 0.01f, 0.1f, 0.08f},    // the near-z zone
        {0.14f, 0.05f, 0.4f, 0.15f},    // above the ceiling
        {0.2f, 0.0f, 0.3f, 0.15f},      // a start value out of range is clamped too
        {0.1f, 0.01f, 0.1f, 0.1f},
    };
    platform::RandReset();
    CTestFish f;
    for (const Case& c : cases) {
        f.m_speed = c.speed;
        f.SpeedStep(c.step, c.target);
        EXPECT_NEAR(f.m_speed, c.expected, 1e-6) << c.speed << " " << c.step << " " << c.target;
    }
}

// The new level is cut to a whole number after the step, so half steps are lopsided: 4 + 0.5 stays
// at 4, while 4 - 0.5 = 3.5 drops to 3. The clamp follows, so 2 - 1.9 = 0.1 becomes 0 and then 1.
TEST(FishSharedOps, ChangeSizeTruncatesAndKeepsOneToSix) {
    struct Case {
        int level;
        float step;
        bool grow;
        int expected;
    };
    const Case cases[] = {
        {6, 1, true, 6},    {7, 1, true, 6},     {7, 1, false, 6},  // the predator's 7 comes down to 6
        {4, 0.5f, true, 4}, {4, 0.5f, false, 3}, {1, 1, false, 1},    {2, 1.9f, false, 1},
        {3, 2.5f, true, 5}, {4, 1e9f, true, 6},  {4, 1e9f, false, 1},
    };
    platform::RandReset();
    CTestFish f;
    for (const Case& c : cases) {
        f.m_sizeLevel = c.level;
        f.ChangeSize(c.step, c.grow);
        EXPECT_EQ(f.m_sizeLevel, c.expected) << c.level << " " << c.step << " " << c.grow;
    }
}

// The band is open, from -90 to -60, with the single value -75 cut out. These bounds are exact in
// float, so the comparison is reliable for a fish that KeepInBox has put at exactly -75.
TEST(FishSharedOps, InDepthBandExcludesTheSwimmingPlaneAndTheBandEnds) {
    const std::pair<float, bool> cases[] = {{-75, false},   {-74.9f, true}, {-75.1f, true},
                                            {-60, false},   {-60.1f, true}, {-90, false},
                                            {-89.9f, true}, {-59, false},   {-91, false}};
    platform::RandReset();
    CTestFish f;
    for (auto [z, expected] : cases) {
        f.m_pos[2] = z;
        EXPECT_EQ(f.InDepthBand(), expected) << z;
    }
}

TEST(FishSharedOps, SetSwimBoxRaisesTopAndBottomAndRunsInitHull) {
    platform::RandReset();
    CTestFish f;
    // The fish is given the opposite state first, so the test can tell a field that was cleared or
    // written from one that merely kept its start value.
    f.m_held = true;
    f.m_outerBox = {9, 9, 9, 9, 9, 9};
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    ExpectGameSwimBox(f);
    EXPECT_FALSE(f.m_held);
    EXPECT_EQ(f.m_hull, kTestHull.extent);
    EXPECT_EQ(f.m_box, kTestHull.box);
    EXPECT_EQ(f.m_head, kTestHull.head);
    EXPECT_EQ(f.m_tail, kTestHull.tail);
    EXPECT_EQ(f.m_sidePoints, kTestHull.sidePoints);
    // This class writes only the first outer-box field; the others keep their values.
    EXPECT_EQ(f.m_outerBox, (std::array<float, 6>{-0.2f, 9, 9, 9, 9, 9}));
}

TEST(FishSharedOps, AnExtentOnlyHullLeavesTheBoxesAndPointsOfTheLastPass) {
    static constexpr FishHullSet kExtentOnly{.extent = {1.0f, 0.4f, 0.3f}, .extentOnly = true};
    static constexpr FishClassData kData{.segments = 8, .pace = kTestPace, .hull = kExtentOnly};
    platform::RandReset();
    CTestFish f(kData);
    f.m_held = true;
    // Each field gets values unlike the defaults and unlike the kTestHull set, so any write by the
    // extent-only hull would be noticed.
    f.m_box = {1, 2, 3, 4, 5, 6};
    f.m_outerBox = {7, 8, 9, 10, 11, 12};
    f.m_head = {1, 1, 1};
    f.m_tail = {2, 2, 2};
    f.m_sidePoints = {{{3, 3, 3}, {4, 4, 4}}};
    // Resizing the kind runs the hull rule again on a fish that has swum: only the extent changes.
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    EXPECT_EQ(f.m_hull, kExtentOnly.extent);
    EXPECT_FALSE(f.m_held);
    EXPECT_EQ(f.m_box, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(f.m_outerBox, (std::array<float, 6>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(f.m_head, (std::array<float, 3>{1, 1, 1}));
    EXPECT_EQ(f.m_tail, (std::array<float, 3>{2, 2, 2}));
    EXPECT_EQ(f.m_sidePoints[1], (std::array<float, 3>{4, 4, 4}));
}

// ---------------------------------------------------------------------------------------------------
// Turning the body
// ---------------------------------------------------------------------------------------------------

TEST(FishTurnSegments, CommonFormTurnsEveryThirdCallWithTrailingSegmentsThenSettles) {
    platform::RandReset();
    CTestFish f;
    f.TurnHeading(0, false, kHeadingFlip);  // 0 -> 180
    // With four segments, call 3k moves the yaw to 45 * k and segment i trails it by 45 * i. The
    // yaw thus arrives at call 12, and the last segment, then at 45, needs three more calls to
    // catch up.
    constexpr int n = 4;
    std::vector<std::vector<float>> tables;
    std::vector<std::uint64_t> draws;
    std::vector<bool> settled;
    for (int call = 1; call <= 17; ++call) {
        // A new zeroed table for each call matters, since TurnSegments can leave entries as the
        // caller gave them; a reused one could hide a row that was not written.
        float t[n] = {};
        draws.push_back(DrawsDuring([&] { f.TurnSegments(t, n, 180); }));
        tables.emplace_back(t, t + n);
        settled.push_back(f.m_segmentsDone);
    }
    using V = std::vector<float>;
    EXPECT_EQ(tables[0], (V{0, -45, -90, -135}));  // turning toward a larger heading: trailing below
    EXPECT_EQ(tables[1], (V{0, -45, -90, -135}));
    EXPECT_EQ(tables[2], (V{45, 0, -45, -90}));  // the third call moves the yaw by 45
    EXPECT_EQ(tables[5], (V{90, 45, 0, -45}));
    EXPECT_EQ(tables[10], (V{135, 90, 45, 0}));
    // Call 12 reaches 180 and starts settling in the same call, 45 degrees per call.
    EXPECT_EQ(tables[11], (V{180, 135, 90, 45}));
    EXPECT_EQ(tables[12], (V{180, 180, 135, 90}));
    EXPECT_EQ(tables[14], (V{180, 180, 180, 180}));
    EXPECT_FALSE(settled[14]);  // settled only by a call in which nothing moved
    EXPECT_EQ(tables[15], (V{180, 180, 180, 180}));
    EXPECT_TRUE(settled[15]);
    // One discarded draw per call, one more per settling call.
    for (int call = 1; call <= 17; ++call)
        EXPECT_EQ(draws[call - 1], (call >= 12 && call <= 16) ? 2u : 1u) << "call " << call;
    EXPECT_FLOAT_EQ(f.m_yaw, 180);
    for (int i = 0; i < n; ++i) EXPECT_EQ(f.m_segmentYaw[i], 180);
}

TEST(FishTurnSegments, CommonFormTurnsAboutAtOnceAfterASideWallThenFallsBackUntilTheCounterFires) {
    platform::RandReset();
    CTestFish f;
    f.TurnHeading(0, false, kHeadingFlip);
    // The wall code is set by hand, as KeepInBox would leave it after a hit. It makes the whole
    // body jump to the new heading in one call, with no trailing.
    f.m_wallCode = kWallXMin;
    constexpr int n = 5;
    float t[n] = {};
    f.TurnSegments(t, n, 180);
    for (float v : t) EXPECT_EQ(v, 180);
    EXPECT_FLOAT_EQ(f.m_yaw, 180);
    EXPECT_FALSE(f.m_turnDone);

    // Away from the wall the yaw equals the heading but the turn is not marked done: the table keeps
    // the caller's zeros until the third call marks it and the segments settle from there.
    f.m_wallCode = kWallNone;
    float t2[n] = {};
    f.TurnSegments(t2, n, 180);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(t2[i], 0);
        EXPECT_EQ(f.m_segmentYaw[i], 0);
    }
    float t3[n] = {};
    f.TurnSegments(t3, n, 180);
    EXPECT_TRUE(f.m_turnDone);
    // Settling goes on from the stored segment yaws, which the second call had overwritten with
    // the caller's zeros. One step of 45 from 0 gives 45 in every segment.
    for (float v : t3) EXPECT_EQ(v, 45);
}

TEST(FishTurnSegments, CommonFormKeepsTheCallersEntriesWhileYawEqualsHeading) {
    platform::RandReset();
    CTestFish f;  // heading 0, yaw 0: a fresh fish
    // The sevens mark entries that the call does not write.
    float t[3] = {7, 7, 7};
    f.TurnSegments(t, 3, 0);
    EXPECT_EQ(t[0], 7);
    // The caller's entries are also copied into the stored segment yaws, so what is passed in here
    // becomes the starting point for later settling.
    EXPECT_EQ(f.m_segmentYaw[2], 7);
    EXPECT_FALSE(f.m_turnDone);  // marked only by the third call
    float t2[3] = {}, t3[3] = {};
    f.TurnSegments(t2, 3, 0);
    f.TurnSegments(t3, 3, 0);
    EXPECT_TRUE(f.m_turnDone);
}

TEST(FishTurnSegments, AdaptiveFormDrawsNothingKeepsTheBodyStraightAndSettlesByTwo) {
    platform::RandReset();
    CTestFish f;
    f.TurnHeading(0, false, kHeadingFlip);  // toward 180: 10 degrees per move
    constexpr int n = 3;
    const auto draws = DrawsDuring([&] {
        for (int call = 0; call < 3; ++call) {
            float t[n] = {};
            f.TurnSegmentsAdaptive(t, n, 180);
            if (call == 2) {
                // Every segment equals the yaw, with no trailing, unlike the common form. Three
                // calls make one move, so the yaw is 10.
                for (float v : t) EXPECT_EQ(v, 10);
            }
        }
    });
    EXPECT_EQ(draws, 0u);

    // Toward heading 0 the step is 1 degree, 10 while attracted.
    f.m_heading = 0;
    f.m_yaw = 100;
    for (int call = 0; call < 3; ++call) {
        float t[n] = {};
        f.TurnSegmentsAdaptive(t, n, 0);
    }
    // Again three calls make one move, 100 - 1 = 99. The attracted run below goes on from there,
    // 99 - 10 = 89.
    EXPECT_FLOAT_EQ(f.m_yaw, 99);
    f.m_attracted = true;
    for (int call = 0; call < 3; ++call) {
        float t[n] = {};
        f.TurnSegmentsAdaptive(t, n, 0);
    }
    EXPECT_FLOAT_EQ(f.m_yaw, 89);

    // Settling: 2 degrees per call, 10 while attracted.
    f.m_attracted = false;
    f.m_heading = 180;
    f.m_yaw = 170;
    // A count of 2 makes the next call the third one, so the yaw goes from 170 to 180 in a single
    // call.
    f.m_turnCalls = 2;
    float t[n] = {};
    f.TurnSegmentsAdaptive(t, n, 180);  // resets the turn for the new heading, then arrives
    EXPECT_TRUE(f.m_turnDone);
    // Settling is reopened by hand with segments at chosen distances from 180, to show the 2
    // degree step and the stop at the heading separately.
    f.m_segmentsDone = false;
    f.m_segmentYaw = {};
    f.m_segmentYaw[0] = 170;
    f.m_segmentYaw[1] = 176;
    f.m_segmentYaw[2] = 180;
    float s[n] = {};
    f.TurnSegmentsAdaptive(s, n, 180);
    EXPECT_EQ(s[0], 172);
    EXPECT_EQ(s[1], 178);
    EXPECT_EQ(s[2], 180);
    f.m_attracted = true;
    f.TurnSegmentsAdaptive(s, n, 180);
    // The stored yaw was 172 after the last call; 172 + 10 = 182 is held at the heading.
    EXPECT_EQ(s[0], 180);
}

TEST(FishTurnSegments, TwoDegreeFormTrailsProportionallyAndSettlesByARandomStep) {
    platform::RandReset();
    CTestFish f;
    f.TurnHeading(0, false, kHeadingFlip);
    constexpr int n = 17;
    float t[n] = {};
    for (int call = 0; call < 3; ++call) {
        // The table is reused here, so it is cleared before each call to keep old entries from
        // passing for new ones.
        std::fill(t, t + n, 0.0f);
        EXPECT_EQ(DrawsDuring([&] { f.TurnSegmentsTwoDegree(t, n, 180); }), 1u);
    }
    EXPECT_FLOAT_EQ(f.m_yaw, 2);
    EXPECT_FLOAT_EQ(t[0], 2);
    // The gap between segments is the remaining turn divided by 16, but at most one degree. With
    // 178 degrees left it is 1, so the last segment is at 2 - 16 = -14.
    EXPECT_FLOAT_EQ(t[16], -14);  // 178 / 16 is more than 1: one degree per segment

    f.m_yaw = 172;
    for (int call = 0; call < 3; ++call) {
        std::fill(t, t + n, 0.0f);
        f.TurnSegmentsTwoDegree(t, n, 180);
    }
    EXPECT_FLOAT_EQ(f.m_yaw, 174);
    // With 6 degrees left the gap is 6 / 16 = 0.375, which puts the last segment at 174 - 6 = 168.
    // The body straightens as the turn ends.
    EXPECT_FLOAT_EQ(t[16], 174 - 16 * (6.0f / 16));

    // Arrive, then settle: one discarded draw and one step draw per call.
    for (int call = 0; call < 9 && !f.m_turnDone; ++call) f.TurnSegmentsTwoDegree(t, n, 180);
    ASSERT_TRUE(f.m_turnDone);
    f.m_segmentsDone = false;
    f.m_segmentYaw = {};
    f.m_segmentYaw[0] = 170;
    f.m_segmentYaw[1] = 179;
    // The call throws its first draw away and takes the step from the second, hence PeekRand(1).
    // The step lies between 1.00 and 1.89 degrees.
    const float step = static_cast<float>(1 + 0.01 * (PeekRand(1) % 90));
    EXPECT_EQ(DrawsDuring([&] { f.TurnSegmentsTwoDegree(t, n, 180); }), 2u);
    // Stored segment yaws are whole numbers, so the fraction is lost on each call: 170 plus any
    // step in that range is stored as 171.
    EXPECT_EQ(f.m_segmentYaw[0], static_cast<int>(170 + step));
    EXPECT_EQ(f.m_segmentYaw[1], 180);  // never past the heading
    EXPECT_EQ(t[0], static_cast<float>(f.m_segmentYaw[0]));
}

// ---------------------------------------------------------------------------------------------------
// Bend waves, ramps and flip counters
// ---------------------------------------------------------------------------------------------------

TEST(FishBendWaves, PhaseMovesOnEveryThresholdPlusSecondCall) {
    // The count is compared before it is raised, and the move needs it above the threshold. With
    // threshold 1, two calls bring it from 0 to 2, and the third moves the phase and restarts the
    // count. Three periods are run to check the restart too.
    for (int threshold : {1, 2, 3, 5, 10}) {
        FishWave b{.phase = 0, .calls = 0, .waveNumber = 0, .amplitude = 0, .phaseStep = 0.1f};
        std::vector<int> moves;
        for (int call = 1; call <= 3 * (threshold + 2); ++call)
            if (CFishBase::AdvancePhase(b, threshold)) moves.push_back(call);
        EXPECT_EQ(moves, (std::vector<int>{threshold + 2, 2 * (threshold + 2), 3 * (threshold + 2)}))
            << "T = " << threshold;
    }
}

TEST(FishBendWaves, PhaseAbove2PiWrapsToZeroNotToTheRemainder) {
    // A count of 3 is already above the threshold of 2, so this call steps: 6.0 + 0.3 = 6.3 passes
    // 2 pi and becomes 0, not the remainder of about 0.017.
    FishWave b{.phase = 6.0f, .calls = 3, .waveNumber = 0, .amplitude = 0, .phaseStep = 0.3f};
    EXPECT_TRUE(CFishBase::AdvancePhase(b, 2));
    EXPECT_EQ(b.phase, 0);
    // The wrap is tested on every call, also without a step; the bound itself stays.
    b = {.phase = 6.5f, .calls = 0, .waveNumber = 0, .amplitude = 0, .phaseStep = 0.3f};
    EXPECT_FALSE(CFishBase::AdvancePhase(b, 2));
    EXPECT_EQ(b.phase, 0);
    b = {.phase = kFishPhaseWrap, .calls = 0, .waveNumber = 0, .amplitude = 0, .phaseStep = 0.3f};
    CFishBase::AdvancePhase(b, 2);
    EXPECT_EQ(b.phase, kFishPhaseWrap);
}

TEST(FishBendWaves, SineFormsFillTheirTables) {
    platform::RandReset();
    CTestFish f;
    // Takes the wave by reference and is called after the fill, so the expected values use the
    // phase the fill left behind, including any step it made.
    const auto sinAt = [](const FishWave& b, int i) { return std::sin(i * b.waveNumber + b.phase); };
    constexpr int n = 16;
    float t[n];

    FishWave b{.phase = 0.3f, .calls = 0, .waveNumber = 0.785398f, .amplitude = 0.05f, .phaseStep = 0.5f};
    f.FillSine(b, t, n, SineWave(5));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(t[i], 0.05 * sinAt(b, i), 1e-6);
    f.FillSine(b, t, n, SineWave(5).Times(0.1f));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(t[i], 0.005 * sinAt(b, i), 1e-6);
    f.m_sizeLevel = 7;
    f.FillSine(b, t, n, SineWave(5).TimesLevel());
    // The amplitude is multiplied by the size level: 0.05 * 7 = 0.35. The level is put back to 4
    // further down.
    for (int i = 0; i < n; ++i) EXPECT_NEAR(t[i], 0.35 * sinAt(b, i), 1e-6);
    f.FillSine(b, t, n, SineWave(5).FirstZero());
    EXPECT_EQ(t[0], 0);
    EXPECT_NE(t[1], 0);
    f.m_sizeLevel = 4;

    // The tail form: straight up to its start, growing behind it; the amplitude ends at the last ramp.
    std::fill(t, t + n, 9.0f);
    f.FillSine(b, t, n, TailWave(5, 13, 0.01f));
    for (int i = 0; i <= 13; ++i) EXPECT_EQ(t[i], 0) << i;
    EXPECT_NEAR(t[14], 0.01 * sinAt(b, 14) * 0.5, 1e-7);
    EXPECT_NEAR(t[15], 0.02 * sinAt(b, 15) * 0.5, 1e-7);
    // This form writes its ramp into the wave, replacing the amplitude given before: the last
    // entry is 15 - 13 = 2 places behind the start, so 2 * 0.01 = 0.02 remains.
    EXPECT_FLOAT_EQ(b.amplitude, 0.02f);

    // Rising: entry 0 always 0; falling: largest at the front.
    f.FillSine(b, t, 10, RisingSineWave(2, 0.011f));
    EXPECT_EQ(t[0], 0);
    EXPECT_NEAR(t[3], 0.033 * sinAt(b, 3), 1e-6);
    // The last of ten entries has index 9, so the amplitude left behind is 9 * 0.011 = 0.099.
    EXPECT_FLOAT_EQ(b.amplitude, 0.099f);
    f.FillSine(b, t, 8, FallingSineWave(2, 0.0015f));
    EXPECT_NEAR(t[0], 0.012 * sinAt(b, 0), 1e-6);
    // The falling form counts down from the table length: the front entry has 8 * 0.0015 = 0.012
    // and the last 1 * 0.0015, which is what stays in the wave.
    EXPECT_FLOAT_EQ(b.amplitude, 0.0015f);
    b.amplitude = 0.5f;
    f.FillSine(b, t, 8, RisingSineWave(2, 0.01f).KeepAmplitude());
    EXPECT_EQ(b.amplitude, 0.5f);
}

TEST(FishBendWaves, RampsAreZeroWhileTheFlapIsSetAndTakeEachClassShape) {
    platform::RandReset();
    CTestFish f;
    struct Case {
        RampForm form;
        float slope;
        int level;
        std::vector<float> open;  // entries while the flap toggle is clear
    };
    // A rising ramp gives (i - start) * slope, held at zero before the start unless negatives are
    // allowed; a falling one gives (n - i) * slope. The extras apply on top: with start 1 and four
    // entries the last is 2 * 0.002 * 1.2 = 0.0048, and at level 4 the first of five is 5 * 0.003
    // * 4 = 0.06. An entry of -1 means not written.
    const Case cases[] = {
        {RisingRamp().LastTimes(1.3f), 0.01f, 4, {0, 0.01f, 0.026f}},
        {RisingRamp(1).LastTimes(1.3f), 0.01f, 4, {0, 0, 0.013f}},
        {RisingRamp(1).LastTimes(1.2f), 0.002f, 4, {0, 0, 0.002f, 0.0048f}},
        {RisingRamp(1).NegativeBelowStart(), 0.005f, 4, {-0.005f, 0, 0.005f, 0.01f}},
        {FallingRamp(), 0.003f, 4, {0.015f, 0.012f, 0.009f, 0.006f, 0.003f}},
        {FallingRamp().FirstZero(), 0.005f, 4, {0, 0.015f, 0.01f, 0.005f}},
        {FallingRamp().TimesLevel().LeaveLast(2), 0.003f, 4, {0.06f, 0.048f, 0.036f, -1, -1}},
        {FallingRamp().TimesLevel(),
         0.01f,
         7,
         {0.7f, 0.63f, 0.56f, 0.49f, 0.42f, 0.35f, 0.28f, 0.21f, 0.14f, 0.07f}},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.open.size());
        f.m_sizeLevel = c.level;
        // Filled with -1, which the open shapes here never produce, so an entry the ramp skips can
        // be recognised.
        std::vector<float> t(n, -1.0f);
        f.m_flap = false;
        f.FillRamp(t.data(), n, c.slope, c.form);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(t[i], c.open[i], 1e-6) << "entry " << i << " of " << n;
        std::fill(t.begin(), t.end(), -1.0f);
        f.m_flap = true;
        f.FillRamp(t.data(), n, c.slope, c.form);
        // The entries a form leaves unwritten are skipped here, since a set flap does not zero
        // them either.
        for (int i = 0; i < n - c.form.unwrittenTail; ++i) EXPECT_EQ(t[i], 0) << i;
    }
}

TEST(FishBendWaves, FlipCountersFlipAfterThresholdPlusTwoCalls) {
    platform::RandReset();
    CTestFish f;
    f.m_flap = true;
    int counter = 0;
    // 51 calls raise the count to 51 without a flip; the next one finds 51 > 50.
    for (int call = 1; call <= 51; ++call) f.StepFlapCounter(counter, FlipAfter(50));
    EXPECT_TRUE(f.m_flap);
    f.StepFlapCounter(counter, FlipAfter(50));
    EXPECT_FALSE(f.m_flap);  // the 52nd call from 0
    EXPECT_EQ(counter, 0);

    counter = 14;  // a random start of 14 with threshold 15 flips on the third call
    f.StepFlapCounter(counter, FlipAfter(15));
    f.StepFlapCounter(counter, FlipAfter(15));
    EXPECT_FALSE(f.m_flap);
    f.StepFlapCounter(counter, FlipAfter(15));
    EXPECT_TRUE(f.m_flap);

    // A random threshold is drawn on every call.
    for (int start : {15, 20, 24, 25}) {
        counter = start;
        const bool before = f.m_flap;
        // The limit is 15 to 24. A start of 15 can therefore never flip and 25 must, while 20 and
        // 24 depend on the draw.
        const int limit = 15 + PeekRand() % 10;
        EXPECT_EQ(DrawsDuring([&] { f.StepFlapCounter(counter, FlipAfterRandom(15, 10)); }), 1u);
        EXPECT_EQ(f.m_flap != before, start > limit) << start;
        EXPECT_EQ(counter, start > limit ? 0 : start + 1);
    }
    // A counting-only counter restarts without touching the toggle.
    counter = 30;
    const bool before = f.m_flap;
    f.StepFlapCounter(counter, CountAfterRandom(15, 10));
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(f.m_flap, before);
}

TEST(FishBendWaves, ACounterSharedByAClassFlipsTheFishThatMakesTheCall) {
    platform::RandReset();
    CTestFish a, b;
    a.m_flap = b.m_flap = true;
    int shared = 0;
    // Odd calls go to one fish and even calls to the other, so call 102, the first to find the
    // count above 100, belongs to b. Neither fish has made more than 51 calls itself.
    for (int call = 1; call <= 101; ++call) (call % 2 ? a : b).StepFlapCounter(shared, FlipAfter(100));
    EXPECT_TRUE(a.m_flap);
    EXPECT_TRUE(b.m_flap);
    b.StepFlapCounter(shared, FlipAfter(100));  // call 102
    EXPECT_TRUE(a.m_flap);
    EXPECT_FALSE(b.m_flap);
}

// ---------------------------------------------------------------------------------------------------
// Sway, wander and pace
// ---------------------------------------------------------------------------------------------------

TEST(FishSway, DrawsTwiceFollowsThePitchTargetAndStaysWithinItsLimit) {
    platform::RandReset();
    CTestFish f;
    for (float target : {10.0f, -10.0f, 0.0f}) {
        // Starting from zero, one call moves the value by at most 0.002 + 0.004 = 0.006, which is
        // inside the limit, so the expected value needs no clamp.
        f.m_sway.value = 0;
        f.m_pitchTarget = target;
        const int r1 = PeekRand(0) % 10, r2 = PeekRand(1) % 10;
        EXPECT_EQ(DrawsDuring([&] { f.Sway(); }), 2u);
        // A level target counts as not positive, so the fish sways downward.
        float expected = target > 0 ? 0.002f : -0.002f;
        if (r1 == 0) expected += 0.004f;
        if (r2 == 1) expected -= 0.004f;
        EXPECT_NEAR(f.m_sway.value, expected, 1e-7) << target;
    }
    f.m_pitchTarget = 20;
    for (int i = 0; i < 200; ++i) {
        f.Sway();
        ASSERT_LE(f.m_sway.value, f.m_sway.limit);
        ASSERT_GE(f.m_sway.value, -f.m_sway.limit);
    }
    // A positive target drives the value up to its limit within the 200 calls; the tolerance
    // leaves room for one random kick of 0.004 the other way.
    EXPECT_NEAR(f.m_sway.value, f.m_sway.limit, 0.0041f);
}

TEST(FishWander, DoesNothingAndCountsNothingUnlessFreeSwimming) {
    platform::RandReset();
    CTestFish f;
    // 301 is past the threshold, so a decision would follow at once if any one of the three
    // conditions did not stop it.
    f.m_wanderCalls = 301;
    for (int which = 0; which < 3; ++which) {
        f.m_mode = which == 0 ? 3 : 8;
        f.m_held = which == 1;
        f.m_attracted = which == 2;
        EXPECT_EQ(DrawsDuring([&] { f.Wander(); }), 0u);
        EXPECT_EQ(f.m_wanderCalls, 301);
    }
    f.m_attracted = false;
    // The loop has left the mode at 8 and the fish not held, so with the attraction cleared it
    // swims freely and the count runs.
    f.m_wanderCalls = 300;
    EXPECT_EQ(DrawsDuring([&] { f.Wander(); }), 0u);  // 300 does not exceed 300
    EXPECT_EQ(f.m_wanderCalls, 301);
}

TEST(FishWander, ADecisionDrawsInItsOrder) {
    for (bool turning : {false, true}) {
        for (const FishClassData* data : {&kTestData, &kQuietPaceData}) {
            for (int skip = 0; skip < 6; ++skip) {  // different draws, so both speed branches run
                platform::RandReset();
                CTestFish f(*data);
                for (int i = 0; i < skip * 7; ++i) platform::Rand();
                f.m_wanderCalls = 301;
                f.m_pitchTarget = 20;
                f.m_speed = 0.07f;
                f.m_flap = true;
                f.m_heading = 0;
                f.m_yaw = turning ? 45.0f : 0.0f;

                // k numbers the peeks in the order Wander draws them. The k++ lines below have to
                // keep that order, and the ones inside the conditions must be skipped exactly when
                // Wander skips them, or every later value is read from the wrong place.
                int k = 0;
                // The counter restarts at a random 0 to 149 instead of zero, and the same value
                // decides below whether the speed is drawn afresh.
                const int counter = PeekRand(k++) % 150;
                const float target = static_cast<float>(PeekRand(k++) % 4 + 1) * 0.1f;
                int heading = 0;
                float pitch = 20;
                // A fish whose yaw has not reached its heading keeps its heading and pitch target,
                // and their two draws are not made.
                if (!turning) {
                    heading = PeekRand(k++) % 2 ? 180 : 0;
                    pitch = 20 - static_cast<float>(PeekRand(k++) % 15);
                }
                // SpeedStep(0.05, target) from 0.07 gives 0.12, taken back for the target 0.1.
                float speed = target > 0.11f ? 0.12f : 0.07f;
                // This replaces the result of the speed step with 0.025 to 0.135, which stays
                // within the permitted speeds, and costs one more draw.
                if (counter > 50) speed = static_cast<float>(0.025 + 0.01 * (PeekRand(k++) % 12));
                const int expectedDraws = k + (data->paceDraws ? 1 : 0);

                EXPECT_EQ(DrawsDuring([&] { f.Wander(); }), static_cast<std::uint64_t>(expectedDraws));
                EXPECT_EQ(f.m_wanderCalls, counter);
                EXPECT_EQ(f.m_heading, heading);
                EXPECT_FLOAT_EQ(f.m_pitchTarget, pitch);
                EXPECT_NEAR(f.m_speed, speed, 1e-6);
                EXPECT_FALSE(f.m_flap);                          // inverted, then stored by SetPace
                EXPECT_FLOAT_EQ(f.m_waves[0].phaseStep, 0.75f);  // the pace factor is 1.5
            }
        }
    }
}

TEST(FishWander, FirstDecisionComesWhenTheCounterPasses300) {
    platform::RandReset();
    CTestFish f;
    f.m_wanderCalls = 0;
    int calls = 0;
    while (f.m_wanderCalls <= 301 && calls < 1000) {
        const int before = f.m_wanderCalls;
        f.Wander();
        ++calls;
        // A decision restarts the count below 150, so it can never look like an ordinary step from
        // 301 to 302. The limit of 1000 calls only keeps a failing run from looping for ever.
        if (f.m_wanderCalls != before + 1) break;
    }
    EXPECT_EQ(calls, 302);
    EXPECT_LT(f.m_wanderCalls, 150);
}

TEST(FishSetPace, WritesTheClassSetWithThePaceFactor) {
    struct Case {
        float target, factor;
    };
    // The targets stand on both sides of the change in factor: 0.07 still gives 1.5, while 0.05
    // gives 1.0.
    for (const Case c : {Case{0.1f, 1.5f}, Case{0.07f, 1.5f}, Case{0.05f, 1.0f}}) {
        for (const FishClassData* data : {&kTestData, &kQuietPaceData}) {
            platform::RandReset();
            CTestFish f(*data);
            // Each field holds a different number, so a value written to the wrong field cannot
            // pass for one that was kept.
            f.m_waves[0] = {1, 2, 3, 4, 5};
            f.m_waves[1] = {1, 2, 3, 4, 5};
            f.m_waves[2] = {1, 2, 3, 4, 5};
            const auto draws = DrawsDuring([&] { f.SetPace(c.target, false); });
            EXPECT_EQ(draws, data->paceDraws ? 1u : 0u);
            EXPECT_FALSE(f.m_flap);
            EXPECT_FLOAT_EQ(f.m_waves[0].waveNumber, 0.2f);
            EXPECT_FLOAT_EQ(f.m_waves[0].amplitude, 4);  // kept
            EXPECT_FLOAT_EQ(f.m_waves[0].phaseStep, 0.5f * c.factor);
            EXPECT_FLOAT_EQ(f.m_waves[2].waveNumber, 3);
            EXPECT_FLOAT_EQ(f.m_waves[2].amplitude, 0.02f * c.factor);
            EXPECT_FLOAT_EQ(f.m_waves[2].phaseStep, 0.3f);
            // Phases, counters and blocks outside the set stay.
            EXPECT_EQ(f.m_waves[0].phase, 1);
            EXPECT_EQ(f.m_waves[0].calls, 2);
            EXPECT_EQ(f.m_waves[1].waveNumber, 3);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Moving and keeping inside the box
// ---------------------------------------------------------------------------------------------------

TEST(FishSwimStep, WrapsTheYawBeyondAFullTurn) {
    platform::RandReset();
    CTestFish f;
    PlaceInOpenWater(f);
    f.m_yaw = 370;
    f.SwimStep();
    // Past a full turn the yaw is set to 180 with its sign kept; it is not reduced to the equal
    // angle of 10 degrees.
    EXPECT_EQ(f.m_yaw, 180);
    f.m_yaw = -370;
    f.SwimStep();
    EXPECT_EQ(f.m_yaw, -180);
}

TEST(FishSwimStep, MovesAlongTheYawAndClimbsByThePitchTarget) {
    struct Case {
        float yaw;
        float dx, dz;
    };
    // x changes by -speed * cos(yaw) and z by speed * sin(yaw), so yaw 0 swims toward -x. The
    // climb is 0.1 * sin(30) = 0.05, and it does not shorten the other two: at yaw 0 the fish
    // still covers the full 0.1.
    for (const Case c :
         {Case{0, -0.1f, 0}, Case{180, 0.1f, 0}, Case{90, 0, 0.1f}, Case{45, -0.0707107f, 0.0707107f}}) {
        platform::RandReset();
        CTestFish f;
        PlaceInOpenWater(f);
        f.m_speed = 0.1f;
        f.m_yaw = c.yaw;
        f.m_heading = c.yaw > 90 ? 180 : 0;
        f.m_pitchTarget = 30;
        f.m_pitch = -20;  // the current pitch plays no part
        f.SwimStep();
        EXPECT_NEAR(f.m_pos[0], c.dx, 1e-6) << c.yaw;
        EXPECT_NEAR(f.m_pos[2], -100 + c.dz, 1e-5) << c.yaw;
        EXPECT_NEAR(f.m_pos[1], 0.05f, 1e-6);
        EXPECT_EQ(f.m_wallCode, kWallNone);
    }
}

TEST(FishSwimStep, HoldsStillWhileTurningAboutAfterASideWallAndBlocksOneMoreStepIntoIt) {
    platform::RandReset();
    CTestFish f;
    PlaceInOpenWater(f);
    f.m_speed = 0.1f;
    f.m_pitchTarget = 30;
    f.m_wallCode = kWallXMin;
    f.m_heading = 180;
    f.m_yaw = 100;  // more than 15 from the heading
    f.SwimStep();
    EXPECT_EQ(f.m_pos, (std::array<float, 3>{0, 0, -100}));
    EXPECT_EQ(f.m_wallCode, kWallXMin);  // KeepInBox did not run

    f.m_heading = 0;
    f.m_yaw = 10;  // within 15: moves, but not further toward -x into the wall just hit
    f.SwimStep();
    EXPECT_EQ(f.m_pos[0], 0);
    EXPECT_GT(f.m_pos[2], -100);
    EXPECT_GT(f.m_pos[1], 0);
    // The code of the old wall is cleared once KeepInBox runs without a new hit, so the block on
    // that direction lasts for one step.
    EXPECT_EQ(f.m_wallCode, kWallNone);
}

TEST(FishKeepInBox, TurnsAtSideWallsHoldsTheNearPlaneAndBouncesOffTopAndBottom) {
    struct Case {
        const char* name;
        float x, y, z;
        int heading;
        float pitchTarget, speed;
        float ex, ey, ez;
        int eHeading;
        float ePitchTarget, eSpeed;
        int eCode;
    };
    // A side wall acts only on a fish heading into it: at x = -51 heading 0 is put back to -48 and
    // turned, heading 180 is left to swim out by itself. In the last row two rules act in turn:
    // the near plane raises the speed to 0.08, then the top takes off 0.1, which ends at the floor
    // of 0.025, and the code of the top replaces that of the near plane.
    const Case cases[] = {
        {"left wall", -51, 0, -100, 0, 10, 0.07f, -48, 0, -100, 180, 10, 0.07f, kWallXMin},
        {"left, already turned", -51, 0, -100, 180, 10, 0.07f, -51, 0, -100, 180, 10, 0.07f, kWallNone},
        {"right wall", 51, 0, -100, 180, 10, 0.07f, 48, 0, -100, 0, 10, 0.07f, kWallXMax},
        {"near plane", 0, 0, 50, 0, 10, 0.07f, 0, 0, -75, 0, 10, 0.08f, kWallZNear},
        {"far zone", 0, 0, -145, 0, 10, 0.07f, 0, 0, -145, 0, 10, 0.08f, kWallNone},
        {"top", 0, 13, -100, 0, 20, 0.15f, 0, 13, -100, 0, -20, 0.05f, kWallTop},
        {"bottom", 0, -20, -100, 0, -10, 0.07f, 0, -17, -100, 0, 10, 0.025f, kWallBottom},
        {"near and top", 0, 20, 50, 0, 20, 0.07f, 0, 13, -75, 0, -20, 0.025f, kWallTop},
    };
    for (const Case& c : cases) {
        platform::RandReset();
        CTestFish f;
        f.SetSwimBox(-50, 50, 3, -22, -75, -80);
        f.m_pos = {c.x, c.y, c.z};
        f.m_heading = c.heading;
        f.m_yaw = static_cast<float>(c.heading);
        f.m_pitchTarget = c.pitchTarget;
        f.m_speed = c.speed;
        // The fields were set directly, so the flags still describe the old state. KeepInBox must
        // not run on stale flags.
        f.UpdateDirFlags();
        f.KeepInBox();
        EXPECT_NEAR(f.m_pos[0], c.ex, kTol) << c.name;
        EXPECT_NEAR(f.m_pos[1], c.ey, kTol) << c.name;
        EXPECT_NEAR(f.m_pos[2], c.ez, kTol) << c.name;
        EXPECT_EQ(f.m_heading, c.eHeading) << c.name;
        EXPECT_FLOAT_EQ(f.m_pitchTarget, c.ePitchTarget) << c.name;
        EXPECT_NEAR(f.m_speed, c.eSpeed, 1e-6) << c.name;
        EXPECT_EQ(f.m_wallCode, c.eCode) << c.name;
    }
}

TEST(FishDirFlags, OneFlagOfEachFacingPairAndNoneForLevelPitch) {
    struct Case {
        float yaw;
        bool negX, posZ;
    };
    // The ends of the quadrants matter. 90 and 270 both count as facing -x, and 180 still counts
    // as +z. A yaw of 360 is not treated like 0: it faces -z, while 0 faces +z.
    const Case cases[] = {{0, true, true},    {90, true, true},   {180, false, true},  {270, true, false},
                          {360, true, false}, {-90, true, false}, {-180, false, true}, {-270, true, true},
                          {100, false, true}, {269, false, false}};
    platform::RandReset();
    CTestFish f;
    for (const Case& c : cases) {
        f.m_yaw = c.yaw;
        f.UpdateDirFlags();
        EXPECT_EQ(f.m_dirFlags[kYawNegX], c.negX) << c.yaw;
        EXPECT_EQ(f.m_dirFlags[kYawPosX], !c.negX) << c.yaw;
        EXPECT_EQ(f.m_dirFlags[kYawPosZ], c.posZ) << c.yaw;
        EXPECT_EQ(f.m_dirFlags[kYawNegZ], !c.posZ) << c.yaw;
    }
    struct PitchCase {
        float pitch;
        bool up, down;
    };
    // At level pitch both flags of a pair are false, so code that tests only the up flag treats a
    // level fish as one that points down.
    for (const PitchCase p :
         {PitchCase{0, false, false}, PitchCase{0.5f, true, false}, PitchCase{-0.5f, false, true}}) {
        f.m_pitch = p.pitch;
        f.m_pitchTarget = p.pitch;
        f.UpdateDirFlags();
        EXPECT_EQ(f.m_dirFlags[kPitchUp], p.up);
        EXPECT_EQ(f.m_dirFlags[kPitchDown], p.down);
        EXPECT_EQ(f.m_dirFlags[kTargetUp], p.up);
        EXPECT_EQ(f.m_dirFlags[kTargetDown], p.down);
    }
    // Both headings face +z; 0 faces -x.
    for (int heading : {0, 180}) {
        f.m_heading = heading;
        f.UpdateDirFlags();
        EXPECT_EQ(f.m_dirFlags[kHeadNegX], heading == 0);
        EXPECT_EQ(f.m_dirFlags[kHeadPosX], heading == 180);
        EXPECT_TRUE(f.m_dirFlags[kHeadPosZ]);
        EXPECT_FALSE(f.m_dirFlags[kHeadNegZ]);
    }
}

TEST(FishUpdateBox, HeadPointLeadsAlongTheYawAndTheBoxCoversTheBody) {
    platform::RandReset();
    CTestFish f;
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);  // hull length 1, width 0.5, height 0.25
    f.m_pos = {10, 2, -75};
    f.m_heading = 0;
    f.m_yaw = 0;
    f.m_pitchTarget = 0;
    f.m_pitch = 0;
    f.UpdateDirFlags();
    f.UpdateBox();
    auto near3 = [](const std::array<float, 3>& a, std::array<float, 3> b) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], kTol) << i;
    };
    near3(f.m_head, {8, 2, -75});  // half the length of 4 ahead toward -x
    near3(f.m_tail, {12, 2, -75});
    // The extent is multiplied by the size level of 4, giving a body 4 long, 2 wide and 1 high,
    // and the box reaches half of that each way from (10, 2, -75). The outer box reaches twice as
    // far in x and one and a half times as far in y and z.
    const std::array<float, 6> box = {12, 8, 2.5f, 1.5f, -74, -76};
    const std::array<float, 6> outer = {14, 6, 2.75f, 1.25f, -73.5f, -76.5f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(f.m_box[i], box[i], kTol) << i;
        EXPECT_NEAR(f.m_outerBox[i], outer[i], kTol) << i;
    }

    // Heading 180, climbing: the head leads toward +x and up by the pitch target.
    f.m_heading = 180;
    f.m_yaw = 180;
    f.m_pitchTarget = 30;
    // Only the sign of the current pitch counts here: it puts the head above the centre, while the
    // target of 30 degrees sets the amount, 2 * sin(30) = 1.
    f.m_pitch = 5;
    f.UpdateDirFlags();
    f.UpdateBox();
    near3(f.m_head, {10 + 2 * std::cos(M_PI / 6), 3, -75});
    near3(f.m_tail, {10 - 2 * std::cos(M_PI / 6), 1, -75});
    EXPECT_NEAR(f.m_box[kBoxYMax], 3, kTol);  // the climb is larger than the body's half height
    EXPECT_NEAR(f.m_box[kBoxYMin], 1, kTol);

    // A level current pitch puts the head below the centre even when the target climbs.
    f.m_pitch = 0;
    f.UpdateDirFlags();
    f.UpdateBox();
    EXPECT_NEAR(f.m_head[1], 1, kTol);
}

TEST(FishDrawPieces, PitchEasesOneDegreeTowardTheTarget) {
    struct Case {
        float pitch, target, expected;
    };
    // A rising step that would pass the target is not made, but a falling one is made in full:
    // 11.5 drops to 10.5 for a target of 11 and then stays there. This keeps the pitch from
    // swinging back and forth round a fractional target.
    const Case cases[] = {{10.5f, 11, 10.5f}, {11.5f, 11, 10.5f}, {0, 10, 1},
                          {10, 10, 10},       {10, 9.5f, 9},      {-3, 0, -2}};
    platform::RandReset();
    CTestFish f;
    for (const Case& c : cases) {
        f.m_pitch = c.pitch;
        f.m_pitchTarget = c.target;
        f.EasePitch();
        EXPECT_FLOAT_EQ(f.m_pitch, c.expected) << c.pitch << " -> " << c.target;
    }
}

TEST(FishDrawPieces, APassDrawsWhereTheFishWasThenMovesItInTheCommonOrder) {
    platform::RandReset();
    CTestFish f;
    f.SetSwimBox(-50, 50, 3, -22, -75, -80);
    f.m_pos = {20, 0, 50};  // where the population code puts a new fish
    f.m_pitchTarget = 10;
    // The constructor's random count is replaced, so the number of draws in this pass is known
    // exactly.
    f.m_wanderCalls = 0;
    DrawRecorder rec;
    ScopedDrawSink scope(rec);

    // TurnSegments draws one, Sway two; Wander is far from its decision.
    EXPECT_EQ(DrawsDuring([&] { f.Draw(3); }), 3u);
    EXPECT_EQ(f.m_variant, 3);
    using Op = DrawRecorder::Op;
    ASSERT_EQ(rec.MatrixOps().size(), 4u);
    EXPECT_EQ(rec.MatrixOps()[0].kind, Op::kPush);
    EXPECT_EQ(rec.MatrixOps()[1].kind, Op::kRotate);
    EXPECT_EQ(rec.MatrixOps()[1].args, (std::array<float, 4>{-90, 1, 0, 0}));
    EXPECT_EQ(rec.MatrixOps()[2].kind, Op::kRotate);
    EXPECT_FLOAT_EQ(rec.MatrixOps()[2].args[0], -1);  // the pitch eased by one degree first
    EXPECT_NEAR(rec.MatrixOps()[2].args[1], 0, kTol);
    EXPECT_NEAR(rec.MatrixOps()[2].args[2], -1, kTol);
    EXPECT_EQ(rec.MatrixOps()[3].kind, Op::kPop);
    EXPECT_EQ(rec.Modes(), (std::vector<unsigned>{kFishQuadStrip}));
    // One strip of four rings with two vertices each.
    EXPECT_EQ(rec.vertices.size(), 8u);
    EXPECT_EQ(rec.openPrimitives, 0);

    // Moved after drawing: held on the near plane from the first pass on, head point recomputed.
    EXPECT_EQ(f.m_pos[2], -75);
    EXPECT_EQ(f.m_wallCode, kWallZNear);
    EXPECT_LT(f.m_pos[0], 20);
    // The head is two units ahead of the new position, shortened by the cosine of the 10 degree
    // target, so the box was updated after the move and not before it.
    EXPECT_NEAR(f.m_head[0], f.m_pos[0] - 2 * std::cos(10 * M_PI / 180), 1e-4);

    // A hidden mesh emits nothing.
    rec.Clear();
    f.m_visible = false;
    f.Draw(0);
    EXPECT_TRUE(rec.vertices.empty());
}

// ---------------------------------------------------------------------------------------------------
// The per-kind table
// ---------------------------------------------------------------------------------------------------

namespace {

// Lives outside the fish because the calls arrive through the operation table. The -1 values show
// that no cursor has been passed yet.
struct DrawLog {
    int calls = 0;
    int x = -1, y = -1;
};
DrawLog g_drawLog;

// Stand-ins with each shape of Draw, and one with operations of its own like the predator's.
class CCursorFish : public CTestFish {
public:
    void Draw(int cursorX, int cursorY) {
        ++g_drawLog.calls;
        g_drawLog.x = cursorX;
        g_drawLog.y = cursorY;
    }
};

class CPlainFish : public CTestFish {
public:
    void Draw() { ++g_drawLog.calls; }
    void SpeedStep(float, float) {}  // its own, empty
    // Returns nothing, unlike the base operation. The language allows this only because it hides a
    // non-virtual function, so the table must call it through the class's own type and read the
    // heading afterwards.
    void TurnHeading(float, bool, int mode) {
        if (mode == kHeadingFlip) m_heading = 180 - m_heading;
    }
};

}  // namespace

TEST(FishKindTable, KindsWithoutAnArrayOrOutOfRangeHaveNoEntryAndBuiltClassesHaveOne) {
    // Both ends of the range are tried, -1 and the slot count itself, which would be one past the
    // last entry.
    for (int kind : {-1, 26, 35, 38, 78, 85, 88, 89, kFishKindSlots})
        EXPECT_EQ(FishKindTable(kind), nullptr) << kind;
    for (int kind : {3, 65, 66, 24}) EXPECT_NE(FishKindTable(kind), nullptr) << kind;
    // Kinds of the same class share one entry, so the pointers themselves are equal.
    EXPECT_EQ(FishKindTable(3), FishKindTable(65));
}

TEST(FishKindTable, KindsNameTheirClassesAndFourteenKindsNameNoArray) {
    EXPECT_STREQ(FishKindClassName(3), "CFish03");
    EXPECT_STREQ(FishKindClassName(65), "CFish03");
    EXPECT_STREQ(FishKindClassName(24), "CFish24");
    // The number in a class name need not be the kind: kind 99 uses the class named for 86.
    EXPECT_STREQ(FishKindClassName(99), "CFish86");
    std::vector<int> noArray;
    for (int kind = 0; kind < kFishKindSlots; ++kind)
        if (!FishKindHasArray(kind)) noArray.push_back(kind);
    EXPECT_EQ(noArray, (std::vector<int>{26, 35, 36, 38, 78, 79, 80, 81, 82, 83, 84, 85, 88, 89}));
    EXPECT_FALSE(FishKindHasArray(-1));
    EXPECT_FALSE(FishKindHasArray(100));
}

TEST(FishKindTable, FillingAClassIsOneLineAndReachesEveryKindOfIt) {
    // Remembered before the fill, so the end of the test can show that leaving the scope puts the
    // very same entry back.
    const FishKindOps* built = FishKindTable(3);
    {
        ScopedFishClassOps fill("CFish03", kFishOps<CTestFish>);
        EXPECT_EQ(fill.KindCount(), 3);
        for (int kind : {3, 65, 66}) ASSERT_EQ(FishKindTable(kind), &kFishOps<CTestFish>) << kind;
        EXPECT_NE(FishKindTable(24), &kFishOps<CTestFish>);  // other classes keep their entries

        const FishKindOps& ops = *FishKindTable(3);
        platform::RandReset();
        std::unique_ptr<CFishBase> fish = ops.create();
        EXPECT_EQ(platform::RandDrawCount(), 3u);  // the constructor's own draws
        ops.setSwimBox(*fish, -50, 50, 3, -22, -75, -80);
        // The top passed in is 3, and SetSwimBox raises it by 10.
        EXPECT_EQ(fish->m_swimBox.yTop, 13);
        fish->m_pos = {0, 0, 50};
        DrawRecorder rec;
        ScopedDrawSink scope(rec);
        ops.draw(*fish, 7, 9);
        EXPECT_EQ(fish->m_pos[2], -75);
        EXPECT_EQ(rec.vertices.size(), 8u);
        ops.changeSize(*fish, 1, true);
        EXPECT_EQ(fish->m_sizeLevel, 5);
        ops.setAttracted(*fish, true);
        EXPECT_TRUE(fish->m_attracted);
        EXPECT_EQ(ops.turnHeading(*fish, 0, false, kHeadingFlip), 180);
        ops.speedStep(*fish, 0.1f, 0.025f);
        EXPECT_FLOAT_EQ(fish->m_speed, 0.025f);
        fish->m_pitchTarget = 40;
        ops.changePitch(*fish, 10, true, kPitchSteer);
        EXPECT_EQ(fish->m_pitchTarget, 45);
        // The draw left the fish at exactly -75, the one depth inside the band that does not
        // count.
        EXPECT_FALSE(ops.inDepthBand(*fish));
        // The eight vertices of the drawn pass are still recorded and would be added to the four
        // of the pick quad.
        rec.Clear();
        ops.drawPickQuad(*fish);
        EXPECT_EQ(rec.vertices.size(), 4u);
    }
    EXPECT_EQ(FishKindTable(3), built);
    // No kind names this class, so the fill finds nothing to replace and reports zero kinds
    // instead of failing.
    ScopedFishClassOps unknown("CFish26", kFishOps<CTestFish>);
    EXPECT_EQ(unknown.KindCount(), 0);
}

TEST(FishKindTable, DrawGetsTheArgumentsItsClassTakesAndOwnOperationsWin) {
    platform::RandReset();
    CCursorFish cursorFish;
    // The log is global, so it is cleared before the first call to keep counts from elsewhere out.
    g_drawLog = {};
    kFishOps<CCursorFish>.draw(cursorFish, 7, 9);
    EXPECT_EQ(g_drawLog.calls, 1);
    EXPECT_EQ(g_drawLog.x, 7);
    EXPECT_EQ(g_drawLog.y, 9);

    CPlainFish plain;
    kFishOps<CPlainFish>.draw(plain, 7, 9);
    EXPECT_EQ(g_drawLog.calls, 2);
    plain.m_speed = 0.07f;
    kFishOps<CPlainFish>.speedStep(plain, 0.1f, 0.15f);
    EXPECT_EQ(plain.m_speed, 0.07f);  // the class's empty step, not the base's
    // The class's own version returns nothing, so the 180 must have been read from the fish after
    // the call.
    EXPECT_EQ(kFishOps<CPlainFish>.turnHeading(plain, 0, false, kHeadingFlip), 180);
    // The base version would draw once for a random heading; no draw shows that the class's own
    // version ran.
    EXPECT_EQ(DrawsDuring([&] { kFishOps<CPlainFish>.turnHeading(plain, 0, false, kHeadingRandom); }), 0u);

    CTestFish variantFish;
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    // Set to a value that is neither 0 nor a cursor coordinate, so the check below proves that the
    // draw wrote it.
    variantFish.m_variant = 5;
    kFishOps<CTestFish>.draw(variantFish, 7, 9);
    EXPECT_EQ(variantFish.m_variant, 0);  // a variant class gets 0, never the cursor
}
