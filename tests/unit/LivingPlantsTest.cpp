// The plants of kinds 0, 1, 2, 4, 11, 13, 14 and 15: the draws their constructors and set-ups take,
// what one Draw sends, the sway, bend and drift steps with their first tables and turning points, the
// state every object of a class shares, the tuning of the big plant, and the meshes' structure.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "models/scenery/Scenery.h"
#include "platform/Random.h"
#include "geometry/MatrixUtils.h"
#include "unit/FishTestSupport.h"

namespace {

using Op = DrawRecorder::Op;
using Vec = std::array<float, 3>;

// Runs draw with a fresh recorder installed as the sink and hands the recorder back, so the
// indices and counts a test reads belong to that one callback. The scope is declared after the
// recorder, so its destructor runs while the recorder still exists.
template <class F>
DrawRecorder Record(F&& draw) {
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    draw();
    return rec;
}

// The shared states of the classes, put back around every test.
class LivingPlants : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // These three are static members, so a value left by one test would reach the next. The
    // shared-state test, for example, ends with s_bendUp false, and a curl test that starts at
    // 9.85 and expects to rise would then fall. Members of single plants need no reset, since each
    // test builds its own.
    static void Reset() {
        CPlant01::s_bendUp = true;
        CPlant13::s_swayPhase = 0;
        CPlant13::s_swayCount = 0;
    }
};

// amplitude x sin(i x waveNumber + phase), at extended precision and stored as a float.
float Sine(float amplitude, int i, float waveNumber, float phase) {
    // The index is widened before the multiplication, so product, sum and sine all stay in long
    // double and only the final cast rounds. Callers compare with EXPECT_EQ, where an intermediate
    // float could differ in the last bit. Index 0 gives sin(phase), not 0, so callers check entry
    // 0 separately and loop from 1.
    return static_cast<float>(static_cast<long double>(amplitude) *
                              std::sin(static_cast<long double>(i) * waveNumber + phase));
}

// Divides the float constant in extended precision and rounds once. Pi(4) is about 0.7854 and
// Pi(15) about 0.2094.
float Pi(int divisor) {
    return static_cast<float>(static_cast<long double>(3.1415925f) / divisor);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Random draws
// ---------------------------------------------------------------------------------------------------

TEST_F(LivingPlants, ConstructorsTakeTheirDrawsInOrderAndDrawsTakeNone) {
    int d[9];
    // Rewinds the generator, uses up nine values and peeks at the next nine without drawing them.
    // The expected counts below are therefore 9 plus what the constructor itself takes, and d[i]
    // is the value its draw number i receives.
    const auto start = [&] {
        platform::RandReset();
        for (int i = 0; i < 9; ++i) platform::Rand();  // not the generator's first values
        for (int i = 0; i < 9; ++i) d[i] = PeekRand(i);
    };

    start();
    CPlant00 p0;
    EXPECT_EQ(platform::RandDrawCount(), 9u + 6u);
    // Each field is tied to one position in the draw order. Swapping two draws in the constructor
    // keeps the count right but puts the wrong remainder in these fields.
    EXPECT_EQ(p0.m_drift, d[0] % 100);
    // The remainder plus 4 gives divisors 4 to 8, so the wave number lies between about 0.39 and
    // 0.79.
    EXPECT_FLOAT_EQ(p0.m_waveNumber, Pi(d[1] % 5 + 4));
    // The added 1 keeps the rate above zero: it ranges from 0.01 to 0.05.
    EXPECT_FLOAT_EQ(p0.m_bendRate, (d[2] % 5 + 1) * 0.01f);
    EXPECT_EQ(p0.m_bendRateStart, p0.m_bendRate);
    EXPECT_FLOAT_EQ(p0.m_spareRate, (d[3] % 5 + 1) * 0.01f);
    EXPECT_EQ(p0.m_bend, d[4] % 10);
    // Divisors 15 to 19, which gives a phase step of about 0.165 to 0.209 per advance.
    EXPECT_FLOAT_EQ(p0.m_phaseStep, Pi(d[5] % 5 + 15));
    EXPECT_EQ(p0.m_phase, 5.0f);
    EXPECT_TRUE(p0.m_bendUp);
    EXPECT_EQ(p0.m_transform.m_partScale, (std::array<float, 3>{5, 5, 5}));
    EXPECT_FLOAT_EQ(p0.m_size.x, 0.1f);

    start();
    CPlant15 p15;
    EXPECT_EQ(platform::RandDrawCount(), 9u + 8u);
    EXPECT_EQ(p15.m_drift, d[0] % 100);
    // The size uses draws 5, 6 and 7, one per axis. A remainder of 3 gives 2 x (0.3 + 0.05) = 0.7,
    // and the 0.05 keeps a remainder of 0 from giving a flat plant: the smallest size is 0.1, the
    // largest 1.9.
    EXPECT_FLOAT_EQ(p15.m_size.x, 2 * (d[5] % 10 * 0.1f + 0.05f));
    EXPECT_FLOAT_EQ(p15.m_size.y, 2 * (d[6] % 10 * 0.1f + 0.05f));
    EXPECT_FLOAT_EQ(p15.m_size.z, 2 * (d[7] % 10 * 0.1f + 0.05f));

    // The kind-1 and kind-4 classes: the same nine draws; only the size base differs.
    start();
    CPlant01 p1;
    EXPECT_EQ(platform::RandDrawCount(), 9u + 9u);
    // Starting again replays the same sequence, so both objects are built from the same d and one
    // loop can check them.
    start();
    CPlant04 p4;
    EXPECT_EQ(platform::RandDrawCount(), 9u + 9u);
    for (const CFrondPlantFields* f :
         {static_cast<const CFrondPlantFields*>(&p1), static_cast<const CFrondPlantFields*>(&p4)}) {
        // Divisors 10 to 14 here, against 4 to 8 for kind 0, so the wave number is smaller: about
        // 0.22 to 0.31.
        EXPECT_FLOAT_EQ(f->m_waveNumber, Pi(d[1] % 5 + 10));
        // The curl step lies between 0.025 and 0.125.
        EXPECT_FLOAT_EQ(f->m_driftStep, (d[2] % 5 + 1) * 0.025f);
        EXPECT_EQ(f->m_drift, d[4] % 10);
        EXPECT_FLOAT_EQ(f->m_phaseStep, Pi(d[5] % 5 + 15));
    }
    EXPECT_FLOAT_EQ(p1.m_size.x, (d[6] % 10 * 0.1f + 0.05f) * 2);
    EXPECT_FLOAT_EQ(p1.m_size.z, (d[8] % 10 * 0.1f + 0.05f) * 2);
    // Here the base is 10.5 and nothing is doubled, so the size runs from 10.5 to 11.4, against
    // 0.1 to 1.9 for the kind-1 plant.
    EXPECT_FLOAT_EQ(p4.m_size.y, d[7] % 10 * 0.1f + 10.5f);

    // Six draws; the sixth gives the step (the fifth's is replaced).
    start();
    CPlant02 p2;
    EXPECT_EQ(platform::RandDrawCount(), 9u + 6u);
    // Divisors 30 to 34 give a step of about 0.092 to 0.105.
    EXPECT_FLOAT_EQ(p2.m_phaseStep, Pi(d[5] % 5 + 30));
    EXPECT_EQ(p2.m_phaseStepStart, p2.m_phaseStep);
    EXPECT_EQ(p2.m_transform.m_partScale, (std::array<float, 3>{0, 0, 0}));

    start();
    // All 360 values are peeked before the constructor runs, because d holds only nine. Each
    // length is one value modulo 100 in thousandths, so it runs from 0 to 0.099, and the lengths
    // are filled in index order.
    std::vector<int> raw(360);
    for (int i = 0; i < 360; ++i) raw[static_cast<std::size_t>(i)] = PeekRand(i);
    CPlant13 p13;
    EXPECT_EQ(platform::RandDrawCount(), 9u + 360u);
    for (int i = 0; i < 360; ++i)
        ASSERT_FLOAT_EQ(p13.m_stalkLength[static_cast<std::size_t>(i)],
                        raw[static_cast<std::size_t>(i)] % 100 * 0.001f)
            << i;
    EXPECT_EQ(p13.m_sizeLevel, (std::array<int, 3>{10, 10, 10}));

    // Set-up and drawing take nothing from the generator.
    CPlant11 p11;
    p0.m_size = p15.m_size = {1, 1, 0.05f};
    // The count is taken after the last constructor, so only the set-up and draw calls inside
    // Record can change it.
    const auto before = platform::RandDrawCount();
    Record([&] {
        p0.Draw(0);
        p0.DrawStatic();
        p15.DrawStatic();
        p1.Draw();
        p4.Draw(1);
        p2.InitGL();
        p2.Draw();
        p13.Create(55, 52, 55, 1, 2, 3);
        p13.Draw();
        p11.Draw(1);
    });
    EXPECT_EQ(platform::RandDrawCount(), before);
}

// ---------------------------------------------------------------------------------------------------
// What one Draw sends
// ---------------------------------------------------------------------------------------------------

TEST_F(LivingPlants, VerticesAndPrimitivesPerDraw) {
    // One row per class and call. The vertices column is strips times verticesPerStrip, as in 72 x
    // 24 = 1728 or 1080 x 8 = 8640, and emptyQuads counts quads primitives that are opened and
    // closed without a vertex.
    struct Case {
        const char* name;
        std::function<void()> draw;
        int emptyQuads, strips, verticesPerStrip, vertices;
    };
    CPlant00 p0;
    CPlant15 p15;
    CPlant01 p1;
    CPlant04 p4;
    CPlant02 p2;
    CPlant13 p13;
    CPlant11 p11;
    // The callbacks capture the plants by reference, so the plants must stay in scope until the
    // loop has run. Wrapping them in std::function lets plants of different classes and signatures
    // share one table.
    const Case cases[] = {
        {"kind 0: 24 arms", [&] { p0.Draw(0); }, 24, 72, 24, 1728},
        {"kind 0, another variant: no arm", [&] { p0.Draw(1); }, 0, 0, 0, 0},
        {"kind 14: one still object", [&] { p0.DrawStatic(); }, 24, 72, 24, 1728},
        {"kind 15: four leaves of two halves", [&] { p15.DrawStatic(); }, 4, 8, 24, 192},
        {"kind 1: eight fronds", [&] { p1.Draw(); }, 8, 8, 20, 160},
        {"kind 4: nothing", [&] { p4.Draw(1); }, 0, 0, 0, 0},
        {"kind 11: the head", [&] { p11.Draw(1); }, 1, 8, 22, 176},
        {"kind 11, another mode: nothing", [&] { p11.Draw(0); }, 0, 0, 0, 0},
        {"kind 13: 540 stalks", [&] { p13.Draw(); }, 540, 1080, 8, 8640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawRecorder rec = Record(c.draw);
        const auto quads = rec.Counts(kDrawQuads);
        // Quads are counted apart from the strips because they carry no vertices: they add to the
        // primitive count only.
        EXPECT_EQ(quads.primitives, c.emptyQuads);
        EXPECT_EQ(quads.vertices, 0);
        const auto strips = rec.Counts(kDrawQuadStrip);
        EXPECT_EQ(strips.primitives, c.strips);
        EXPECT_EQ(strips.vertices, c.vertices);
        for (const auto& p : rec.primitives)
            if (p.mode == kDrawQuadStrip) {
                EXPECT_EQ(p.vertexCount, c.verticesPerStrip);
            }
        // Comparing the total with the strips' vertices shows that no other primitive mode carries
        // any.
        EXPECT_EQ(rec.Totals().vertices, c.vertices);
        EXPECT_EQ(rec.IncompletePrimitives(), 0);
        // No list call and no texture bind is recorded: these draws send their geometry directly
        // and leave the texture selection to their caller.
        EXPECT_TRUE(rec.ListCalls().empty());
        EXPECT_TRUE(rec.TextureBinds().empty());
        EXPECT_TRUE(rec.stack.empty());  // the matrix stack as found
    }

    // Kind 2: per frond a stalk of 7 strips of 8 and a pad of a 66 and an 18, each part opened with an
    // empty quads pair.
    const DrawRecorder rec = Record([&] { p2.Draw(); });
    std::vector<int> counts;
    for (const auto& p : rec.primitives) counts.push_back(p.vertexCount);
    // The order matters as well as the sizes, so the whole sequence is compared. A zero marks the
    // start of a part: first the stalk, then the pad.
    std::vector<int> frond = {0, 8, 8, 8, 8, 8, 8, 8, 0, 66, 18};
    std::vector<int> expected;
    for (int f = 0; f < 4; ++f) expected.insert(expected.end(), frond.begin(), frond.end());
    EXPECT_EQ(counts, expected);
    // Each frond sends 7 x 8 + 66 + 18 = 140 vertices, and four of them make 560.
    EXPECT_EQ(rec.Totals().vertices, 560);
}

TEST_F(LivingPlants, Plant11DrawsItsHeadUnderTheFixedTurnScaleAndTuning) {
    CPlant11 p;
    PlantTuning tuning;
    // Captures tuning by reference, so assigning new values below changes what the next call draws
    // with.
    const auto ops = [&] {
        const DrawRecorder rec = Record([&] { p.Draw(1, tuning); });
        return rec.MatrixOps();
    };
    struct Expected {
        Op::Kind kind;
        std::array<float, 4> args;
    };
    // Args that a row leaves out are zero-filled and compared too, so a push or pop must record
    // four zeros. The size check comes first because the loop indexes got by want's length; a
    // failed ASSERT leaves only this lambda.
    const auto check = [](const std::vector<Op>& got, const std::vector<Expected>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].kind, want[i].kind) << i;
            for (int a = 0; a < 4; ++a)
                EXPECT_FLOAT_EQ(got[i].args[static_cast<std::size_t>(a)],
                                want[i].args[static_cast<std::size_t>(a)])
                    << i;
        }
    };
    // With every tuning value at 0: two turns, a push, the scale, a push, three turns by 0, the
    // translation, and two pops round the head.
    check(ops(), {{Op::kRotate, {-45, 0, 1, 0}},
                  {Op::kRotate, {-15, 1, 0, 0}},
                  {Op::kPush, {}},
                  {Op::kScale, {2.5f, 2, 2}},
                  {Op::kPush, {}},
                  {Op::kRotate, {0, 1, 0, 0}},
                  {Op::kRotate, {0, 0, 1, 0}},
                  {Op::kRotate, {0, 0, 0, 1}},
                  {Op::kTranslate, {13.3f, -3.7f, 4.7f}},
                  {Op::kPop, {}},
                  {Op::kPop, {}}});
    // The tuning it is given turns and moves the head.
    tuning = {0.3f, -0.2f, 1.1f, 0.5f, -0.1f, 2.0f};
    // Tuning changes the arguments but not the sequence: still eleven operations, with the three
    // adjustable turns at 5 to 7 and the translation at 8.
    const std::vector<Op> tuned = ops();
    ASSERT_EQ(tuned.size(), 11u);
    EXPECT_EQ(tuned[5].args, (std::array<float, 4>{0.3f, 1, 0, 0}));
    EXPECT_EQ(tuned[6].args, (std::array<float, 4>{-0.2f, 0, 1, 0}));
    EXPECT_EQ(tuned[7].args, (std::array<float, 4>{1.1f, 0, 0, 1}));
    // The tuning offset is added to the fixed position, so x becomes 0.5 + 13.3 = 13.8 and y
    // becomes -0.1 - 3.7 = -3.8.
    EXPECT_FLOAT_EQ(tuned[8].args[0], 0.5f + 13.3f);
    EXPECT_FLOAT_EQ(tuned[8].args[1], -0.1f - 3.7f);
    EXPECT_FLOAT_EQ(tuned[8].args[2], 2.0f + 4.7f);

    // The head's vertices all pass unrotated: ring 21, column 0 is sent where the table puts it.
    const DrawRecorder rec = Record([&] { p.DrawStrands(); });
    ASSERT_EQ(rec.vertices.size(), 176u);
    const auto& v = rec.vertices[0];
    EXPECT_NEAR(v.pos[0], 0.2810f, 1e-5);
    EXPECT_NEAR(v.pos[1], -0.4648f, 1e-5);
    EXPECT_NEAR(v.pos[2], -0.5354f, 1e-5);
    EXPECT_EQ(v.normal, (std::array<float, 3>{0.6904f, 0.6825f, 0.2397f}));
    EXPECT_EQ(v.texCoord, (std::array<float, 2>{0.581044f, 1.51886f}));
    // Each band closes: its last pair repeats its first, texture coordinate included.
    for (int band = 0; band < 8; ++band) {
        // A band is ten columns plus the closing one, so 11 pairs or 22 vertices. Offset 0 is the
        // first edge of the first pair and offset 20 the same edge of the last pair. For band 1
        // these are vertices 22 and 42.
        const auto& first = rec.vertices[static_cast<std::size_t>(band * 22)];
        const auto& last = rec.vertices[static_cast<std::size_t>(band * 22 + 20)];
        EXPECT_EQ(first.pos, last.pos);
        EXPECT_EQ(first.texCoord, last.texCoord);
    }
}

// ---------------------------------------------------------------------------------------------------
// CPlant00: sway and bend
// ---------------------------------------------------------------------------------------------------

TEST_F(LivingPlants, Plant00SwayMovesOnEveryThirdDrawAndEntry0StaysZero) {
    CPlant00 p;
    p.m_phase = 1.0f;
    std::vector<float> phases;
    for (int i = 0; i < 6; ++i) {
        // Left uninitialised on purpose of the check: UpdateSway has to write each entry that is
        // read below.
        float table[CPlant00::kEntries];
        p.UpdateSway(table, CPlant00::kEntries);
        phases.push_back(p.m_phase);
        // The plain formula would give 0.01 x sin(1), about 0.0084, for the first call. Entry 0
        // must be an exact zero instead, which keeps the root of the arm still.
        EXPECT_EQ(table[0], 0.0f);
        for (int k = 1; k < CPlant00::kEntries; ++k)
            EXPECT_EQ(table[k], Sine(0.01f, k, p.m_waveNumber, p.m_phase));
    }
    const float s = p.m_phaseStep;
    // The phase is compared exactly, so the sums are built in the order the plant adds its steps.
    // The sines above use the phase read after the call, which means that a call that steps also
    // fills its table from the new phase.
    EXPECT_EQ(phases, (std::vector<float>{1, 1, 1 + s, 1 + s, 1 + s, 1 + s + s}));
    // Draw(1) draws nothing, but still scales and steps the sway counter.
    const DrawRecorder rec = Record([&] { p.Draw(1); });
    ASSERT_EQ(rec.ops.size(), 3u);
    EXPECT_EQ(rec.ops[0].kind, Op::kPush);
    EXPECT_EQ(rec.ops[1].kind, Op::kScale);
    EXPECT_EQ(rec.ops[2].kind, Op::kPop);
    // Six calls are two full cycles of three and leave the counter at 0, so the one Draw brings it
    // to 1.
    EXPECT_EQ(p.m_callCount, 1);
}

TEST_F(LivingPlants, Plant00BendStepsOncePerDrawAndTurnsAtPlusAndMinus45) {
    struct Case {
        float bend;
        bool up;
        float after;
        bool upAfter;
    };
    // With a step of 0.05 the first case reaches 45.03, is held at 45, turns and is lowered at
    // once to 44.95. The second reaches -45.03, is held at -45 and turns, but does not rise until
    // a later step.
    const Case cases[] = {
        {44.98f, true, 44.95f, false},   // turns at the top and leaves it on the same Draw
        {-44.98f, false, -45.0f, true},  // holds the bottom for that Draw
        {15.0f, true, 15.05f, true},     // the limits 10 and 20 of rings 1 and 2 never act
        {-12.0f, false, -12.05f, false},
    };
    for (const Case& c : cases) {
        CPlant00 p;
        // Only the start rate is set, yet the results move by 0.05 and m_bendRate ends at that
        // value: a Draw takes its rate from m_bendRateStart, not from what the constructor left in
        // m_bendRate.
        p.m_bendRateStart = 0.05f;
        p.m_bend = c.bend;
        p.m_bendUp = c.up;
        Record([&] { p.Draw(0); });
        EXPECT_FLOAT_EQ(p.m_bend, c.after) << c.bend;
        EXPECT_EQ(p.m_bendUp, c.upAfter) << c.bend;
        EXPECT_EQ(p.m_bendRate, 0.05f);
        // The counter is back at 0 when the Draw ends, so the next one starts its count from the
        // same point.
        EXPECT_EQ(p.m_bendCount, 0);
    }
}

TEST_F(LivingPlants, Plant00RingsOneAndTwoBendByThePreviousDrawAndRingThreeByTheNew) {
    CPlant00 p;
    p.m_size = {1, 1, 1};
    p.m_bend = 6;
    p.m_bendRate = p.m_bendRateStart = 0.5f;
    p.m_bendUp = true;
    // The copy is taken before drawing, so it still has the old phase and counter. Running
    // UpdateSway on it later reproduces the table that the Draw used, which p itself could no
    // longer give.
    CPlant00 before = p;
    const DrawRecorder rec = Record([&] { p.Draw(0); });
    EXPECT_FLOAT_EQ(p.m_bend, 6.5f);

    // Every arm's first vertex sits on the plant's centre in every frame.
    for (int arm = 0; arm < CPlant00::kArms; ++arm) {
        // An arm is three strips of 24, so 72 vertices, and arm n starts at vertex 72 x n.
        const auto& v = rec.vertices[static_cast<std::size_t>(arm * CPlant00::kArmVertices)];
        for (std::size_t a = 0; a < 3; ++a) EXPECT_NEAR(v.placed[a], 0.0f, 2e-5) << arm;
    }

    // The first arm of ring 1 is the arm the tables of the previous bend give; the first of ring 3
    // that of the new one. The sway is the Draw's.
    float sway[CPlant00::kEntries], bend[CPlant00::kEntries];
    before.UpdateSway(sway, CPlant00::kEntries);
    // Rebuilds one arm outside a full Draw: a straight ramp of bend angles, value / 13 more per
    // entry, with the ring's own scale set on a fresh plant. A value of 6 gives about 0.46 per
    // entry, so entry 0 is not bent at all.
    const auto arm = [&](float value, std::array<float, 3> scale) {
        for (int i = 0; i < CPlant00::kEntries; ++i) bend[i] = static_cast<float>(i) * (value / 13);
        CPlant00 probe;
        probe.SetScale(scale[0], scale[1], scale[2]);
        return Record([&] { probe.DrawPart1(bend, sway); });
    };
    // Ring 1 is expected to use the old bend of 6 and ring 3 the stepped 6.5. The two rings also
    // differ in scale, so each needs its own probe.
    const DrawRecorder ring1 = arm(6.0f, {10, 10, 10}), ring3 = arm(6.5f, {1, 5, 30});
    for (int i = 0; i < CPlant00::kArmVertices; ++i)
        for (std::size_t a = 0; a < 3; ++a) {
            ASSERT_FLOAT_EQ(rec.vertices[static_cast<std::size_t>(i)].pos[a],
                            ring1.vertices[static_cast<std::size_t>(i)].pos[a])
                << i;
            // The 24 arms are split over three rings of eight, so arm 16 is the first of ring 3.
            // The untransformed pos is compared, because the probe does not replay the matrix
            // operations that Draw puts round each arm.
            ASSERT_FLOAT_EQ(rec.vertices[static_cast<std::size_t>(16 * CPlant00::kArmVertices + i)].pos[a],
                            ring3.vertices[static_cast<std::size_t>(i)].pos[a])
                << i;
        }
}

// ---------------------------------------------------------------------------------------------------
// CPlant01: ripple and curl
// ---------------------------------------------------------------------------------------------------

TEST_F(LivingPlants, Plant01CurlStepsOnEveryThirdCallAndTurnsAtPlusAndMinus10) {
    CPlant01 p;
    p.m_driftStep = 0.1f;
    p.m_drift = 9.85f;
    std::vector<float> drifts;
    std::vector<bool> ups;
    for (int call = 0; call < 9; ++call) {
        float table[CPlant01::kEntries];
        p.UpdateBend(table, CPlant01::kEntries, 10);
        drifts.push_back(p.m_drift);
        ups.push_back(CPlant01::s_bendUp);
        // The ramp: i x (curl / 13) x 4.
        EXPECT_EQ(table[0], 0.0f);
        // The table is refilled on every call, also on those that do not step. With a curl of 9.85
        // entry 9 is 9 x 9.85 / 13 x 4, about 27.3 degrees.
        EXPECT_FLOAT_EQ(table[9], 9 * (p.m_drift / 13) * 4);
    }
    // Calls 3, 6 and 9 step: 9.95, then past 10 (held at 10, turned down, lowered at once), then down.
    const std::vector<float> want = {9.85f, 9.85f, 9.95f, 9.95f, 9.95f, 9.9f, 9.9f, 9.9f, 9.8f};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(drifts[i], want[i], 1e-5) << i;
    EXPECT_EQ(ups, (std::vector<bool>{true, true, true, true, true, false, false, false, false}));

    // At the bottom it rests at -10 for that step and rises from the next.
    p.m_drift = -9.95f;
    // Setting the counter to 2 makes the next call the third of its cycle, so it steps at once.
    // From -9.95 the step reaches -10.05 and is held at -10.
    p.m_bendCount = 2;
    float table[CPlant01::kEntries];
    p.UpdateBend(table, CPlant01::kEntries, 10);
    EXPECT_EQ(p.m_drift, -10.0f);
    EXPECT_TRUE(CPlant01::s_bendUp);
    p.m_bendCount = 2;
    // The direction is already up, so this step gives -10 + 0.1 = -9.9. The top behaves
    // differently: there the turn and the first step back fall in the same call.
    p.UpdateBend(table, CPlant01::kEntries, 10);
    EXPECT_FLOAT_EQ(p.m_drift, -9.9f);
}

TEST_F(LivingPlants, CurlDirectionAndTuftSwayAreSharedByEveryObjectOfTheirClass) {
    // One kind-1 plant turning at the top turns every other one down.
    CPlant01 a, b;
    // The next step would carry this plant to 10.5, past the limit, so the call turns the
    // direction that the whole class shares.
    a.m_drift = 10;
    a.m_driftStep = 0.5f;
    a.m_bendCount = 2;
    float table[CPlant01::kEntries];
    a.UpdateBend(table, CPlant01::kEntries, 10);
    EXPECT_FALSE(CPlant01::s_bendUp);
    // This plant is far from either limit and was never turned itself, yet it moves down from 0 to
    // -0.5 because the direction is not its own.
    b.m_drift = 0;
    b.m_driftStep = 0.5f;
    b.m_bendCount = 2;
    b.UpdateBend(table, CPlant01::kEntries, 10);
    EXPECT_FLOAT_EQ(b.m_drift, -0.5f);

    // Two tufts drawn once each advance the one sway counter twice; two tufts share one phase.
    CPlant13 t1, t2;
    float sway[4];
    for (int i = 0; i < 3; ++i) t1.UpdateSway(sway, 4);
    EXPECT_EQ(CPlant13::s_swayCount, 3);
    // The fourth call completes the cycle although it is the first for this object: the counter
    // returns to 0 and the phase advances by one step.
    t2.UpdateSway(sway, 4);
    EXPECT_EQ(CPlant13::s_swayCount, 0);
    EXPECT_EQ(CPlant13::s_swayPhase, 0.52359873f);
    float other[4];
    // This is call 1 of the next cycle, so the phase stands still and both tufts get identical
    // tables.
    t1.UpdateSway(other, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sway[i], other[i]);
}

TEST_F(LivingPlants, Plant01FrondRipplesAndCurlsAsItsTablesSay) {
    CPlant01 p;
    p.SetScale(10, 2, 10);
    // Without curl every angle is 0: the fronds are only moved by the ripple, edge A of pair k by
    // sway[k] and edge B by sway[k + 1]; the base never moves.
    float bend[CPlant01::kEntries] = {}, sway[CPlant01::kEntries];
    // A different value per entry makes a table index that is off by one visible.
    for (int i = 0; i < CPlant01::kEntries; ++i) sway[i] = i == 0 ? 0 : 0.01f * i;
    DrawRecorder rec = Record([&] { p.DrawPart1(bend, sway); });
    const plantmesh::RingMesh& frond = CPlant01::FrondTable();
    ASSERT_EQ(rec.vertices.size(), 20u);
    for (int k = 0; k < CPlant01::kPairs; ++k)
        for (int e = 0; e < 2; ++e) {
            const auto& t = frond.At(k, e);
            // The ripple is added before the scale: half of it on x, all of it on y, none on z.
            // For pair 3, edge 1, sway[4] = 0.04 moves x by 10 x 0.02 = 0.2 and y by 2 x 0.04 =
            // 0.08. The last pair reads sway[10], so the table must hold at least eleven entries.
            const float w = sway[k + e];
            const auto& v = rec.vertices[static_cast<std::size_t>(2 * k + e)];
            EXPECT_FLOAT_EQ(v.pos[0], 10 * (t.pos[0] + 0.5f * w));
            EXPECT_FLOAT_EQ(v.pos[1], 2 * (t.pos[1] + w));
            EXPECT_FLOAT_EQ(v.pos[2], 10 * t.pos[2]);
        }
    // The base vertex takes sway[0] = 0, so it is just its table value times the scale: 10 x
    // 0.474594.
    EXPECT_FLOAT_EQ(rec.vertices[0].pos[0], 4.74594f);

    // The curl turns pair k about the (1, 1, 1) axis by bend[k]; the tip by at most 36/13 x 10.
    p.m_drift = 10;
    // With the counter at 0 the next call is not a stepping one, so the curl stays at 10 while the
    // table is filled: entry 9 becomes 9 x 10 / 13 x 4, about 27.7 degrees.
    p.m_bendCount = 0;
    p.UpdateBend(bend, CPlant01::kEntries, 10);
    EXPECT_NEAR(bend[9], 10 * 36.0f / 13, 1e-4);
    // A zero ripple leaves the curl as the only thing that moves the frond.
    const float still[CPlant01::kEntries] = {};
    rec = Record([&] { p.DrawPart1(bend, still); });
    for (int k = 0; k < CPlant01::kPairs; ++k) {
        float m[16];
        // The bend table is in degrees, while RotationMatrix is given radians, hence the factor pi
        // / 180.
        RotationMatrix(m, static_cast<float>(bend[k] * 0.017453292519943295), 1, 1, 1);
        const auto& t = frond.At(k, 1);
        // The scale comes before the turn. The two cannot be swapped, because y is scaled by 2 and
        // the other axes by 10.
        const float x = 10 * t.pos[0], y = 2 * t.pos[1], z = 10 * t.pos[2];
        const auto& v = rec.vertices[static_cast<std::size_t>(2 * k + 1)];
        // The matrix is stored by columns, so the x row is made of elements 0, 4 and 8.
        EXPECT_NEAR(v.pos[0], m[0] * x + m[4] * y + m[8] * z, 1e-5) << k;
        EXPECT_NEAR(v.pos[1], m[1] * x + m[5] * y + m[9] * z, 1e-5) << k;
        EXPECT_NEAR(v.pos[2], m[2] * x + m[6] * y + m[10] * z, 1e-5) << k;
    }
    // Guards against a comparison that would also pass with no rotation at all: the tip must have
    // left its table position.
    EXPECT_NE(rec.vertices[19].pos[0], 10 * frond.At(9, 1).pos[0]);
}

// ---------------------------------------------------------------------------------------------------
// CPlant02: the ripple
// ---------------------------------------------------------------------------------------------------

TEST_F(LivingPlants, Plant02PhaseMovesByItsStepThenByTheRippleStepOnAThreeDrawCycle) {
    CPlant02 p;
    p.m_size = {1.2f, 1.8f, 0.03f};
    p.m_phase = 1.0f;
    const float s = p.m_phaseStep;
    std::vector<float> phases;
    for (int i = 0; i < 7; ++i) {
        Record([&] { p.Draw(); });
        phases.push_back(p.m_phase);
    }
    const float r = 0.06283185f;
    // Draw 1 of a cycle leaves the phase alone, draw 2 adds the phase step s and draw 3 adds the
    // fixed ripple step r. Seven draws cover two cycles and the first draw of a third.
    const std::vector<float> want = {
        1, 1 + s, 1 + s + r, 1 + s + r, 1 + s + r + s, 1 + s + r + s + r, 1 + s + r + s + r};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(phases[i], want[i], 1e-6) << i;

    // A phase carried above 6.283185 restarts at 0, and the ripple of that call starts from it.
    p.m_phase = 6.25f;
    p.m_callCount = 2;
    float ripple[CPlant02::kRipple];
    p.UpdateSway2(ripple, CPlant02::kRipple);
    EXPECT_EQ(p.m_phase, 0.0f);
    for (int k = 1; k < CPlant02::kRipple; ++k) EXPECT_EQ(ripple[k], Sine(0.02f, k, 0.31415924f, 0));
    // Entry 0 has to match entry 32 because both move the same point of the closed rim. The sine
    // alone would give 0 at entry 0 but about -0.0118 at entry 32, and the rim would show a gap.
    EXPECT_EQ(ripple[0], ripple[32]);
}

TEST_F(LivingPlants, Plant02RipplesOnlyTheRimAndItsListHoldsOneDraw) {
    CPlant02 p;
    p.m_size = {1.2f, 1.8f, 0.03f};
    p.SetScale(10, 10, 8);
    float still[CPlant02::kRipple] = {}, ripple[CPlant02::kRipple];
    for (int k = 0; k < CPlant02::kRipple; ++k) ripple[k] = 0.01f * (k % 5);
    // Keeps the rule that UpdateSway2 follows. The pattern gives entry 32 the value 0.02, and
    // without this line entry 0 would be 0, so the rim's first and closing vertices would part.
    ripple[0] = ripple[32];
    const DrawRecorder a = Record([&] { p.DrawPart2(still); }), b = Record([&] { p.DrawPart2(ripple); });
    ASSERT_EQ(a.vertices.size(), 84u);
    for (std::size_t i = 0; i < 84; ++i) {
        // The first 66 vertices are the outer strip, with the rim on the even ones. The odd ones
        // and the 18 of the inner strip must stay where they are.
        const bool rim = i < 66 && i % 2 == 0;
        const float w = rim ? ripple[i / 2] : 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const float scale = c == 2 ? 8.0f : 10.0f;
            // Dividing the still pad by the scale recovers the table value, to which the ripple is
            // added on all three axes before scaling. Vertex 2 uses ripple[1] = 0.01 and so moves
            // by 0.1 on x and y and by 0.08 on z.
            const float table = a.vertices[i].pos[c] / scale;
            EXPECT_FLOAT_EQ(b.vertices[i].pos[c], (table + w) * scale) << i;
        }
    }
    // The rim's first and closing vertices coincide, and so do the rings' closing pairs.
    EXPECT_EQ(b.vertices[0].pos, b.vertices[64].pos);
    EXPECT_EQ(a.vertices[1].pos, a.vertices[65].pos);
    EXPECT_EQ(a.vertices[66].pos, a.vertices[82].pos);

    // InitGL compiles one Draw (advancing the counter once) into a list nothing calls.
    CPlant02 q;
    q.m_size = {1.2f, 1.8f, 0.03f};
    const DrawRecorder rec = Record([&] { EXPECT_TRUE(q.InitGL()); });
    EXPECT_NE(q.m_list, 0u);
    EXPECT_EQ(q.m_callCount, 2);
    EXPECT_EQ(rec.Totals().vertices, 560);
    // Each primitive must carry this list's number, which shows that nothing was sent outside the
    // compile.
    for (const auto& prim : rec.primitives) EXPECT_EQ(prim.list, q.m_list);
    EXPECT_TRUE(rec.ListCalls().empty());
}

// ---------------------------------------------------------------------------------------------------
// CPlant13: the tuft
// ---------------------------------------------------------------------------------------------------

TEST_F(LivingPlants, Plant13PhaseTakesThirteenValuesAndMovesOnEveryFourthDraw) {
    CPlant13 p;
    std::vector<float> seen;
    float sway[4];
    // The phase advances on every fourth call, so 56 calls give 14 advances: the twelve rising
    // values, the restart and one more.
    for (int call = 1; call <= 4 * 14; ++call) {
        p.UpdateSway(sway, 4);
        if (call % 4 == 0) seen.push_back(CPlant13::s_swayPhase);
        EXPECT_EQ(sway[3], 0.0f);
        EXPECT_LE(std::fabs(sway[0]), 0.3f);
        // The amplitude falls along the stalk, from 0.3 at entry 0 through 0.2 to 0.1, and the
        // factor 3 - i makes it 0 at entry 3. That is where the bound of 0.3 and the exact zero
        // above come from.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sway[i], static_cast<float>(std::sin(static_cast<long double>(i) * 0.7853981f +
                                                           CPlant13::s_swayPhase) *
                                                  ((3 - i) * 0.01L) * 10));
    }
    // 0.5236, ..., 12 x 0.5236 (not above 6.283185), then 0 on the 13th advance, then on again.
    ASSERT_EQ(seen.size(), 14u);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(seen[static_cast<std::size_t>(i)], (i + 1) * 0.52359873f, 1e-5) << i;
    // The twelfth value lies right at the limit, and only a phase above it restarts. If the
    // repeated float additions rounded up past it, the cycle would lose one value.
    EXPECT_LE(seen[11], kSwayPhaseWrap);
    EXPECT_EQ(seen[12], 0.0f);
    EXPECT_FLOAT_EQ(seen[13], 0.52359873f);
}

TEST_F(LivingPlants, Plant13StalksRiseFromOnePointAndSwayAtTheirTips) {
    CPlant13 p;
    Record([&] { p.Create(55, 52, 55, 1, 2, 3); });
    // Replaces the random lengths with one known value, so each lowering below is 10 x 0.05 = 0.5.
    for (float& l : p.m_stalkLength) l = 0.05f;
    const DrawRecorder rec = Record([&] { p.DrawRestPose(); });
    ASSERT_EQ(rec.vertices.size(), 8640u);
    // Strip 2's last pair is the base ring's first vertex, its third one the point every stalk
    // rises from: the origin.
    const plantmesh::RingMesh& stalk = CPlant13::StalkTable();
    for (int k = 0; k < 540; ++k) {
        // A stalk is two strips of 8, so stalk k starts at vertex 16k. Adding 8 reaches its second
        // strip and adding 5 the odd vertex of pair 2. For stalk 1 that is vertex 29.
        const auto& base3 = rec.vertices[static_cast<std::size_t>(k * 16 + 8 + 5)];  // pair 2, base
        for (std::size_t a = 0; a < 3; ++a) ASSERT_NEAR(base3.placed[a], 0.0f, 1e-3) << k;
    }
    // The tip ring's third vertex in strip 1 is lowered by the first stalk length and takes the sway
    // only on y; the middle ring's in strip 2 by the second.
    float sway[4] = {0.3f, 0.2f, 0.1f, 0};
    const float turn[4] = {};
    const DrawRecorder one = Record([&] { p.DrawStalk(sway, turn, 0); });
    // The position before sway and lowering is the table value times the plant's scale on that
    // axis times 10.
    const auto scaled = [&](int ring, int k, std::size_t a) {
        return stalk.At(ring, k).pos[a] * p.m_scale[a] * 10.0f;
    };
    // Even vertices of strip 1 belong to the tip ring and pair 2 holds its third column, hence
    // index 4. Its z stays at the scaled table value, unlike the other columns.
    const auto& tip = one.vertices[4];
    EXPECT_FLOAT_EQ(tip.pos[1], scaled(0, 2, 1) + 0.3f - 10 * p.m_stalkLength[0]);
    EXPECT_FLOAT_EQ(tip.pos[2], scaled(0, 2, 2));
    const auto& middle = one.vertices[8 + 4];
    EXPECT_FLOAT_EQ(middle.pos[1], scaled(1, 2, 1) + 0.2f - 10 * p.m_stalkLength[1]);
    // An ordinary tip vertex takes the sway on both y and z and is not shortened by a stalk
    // length.
    const auto& plain = one.vertices[0];
    EXPECT_FLOAT_EQ(plain.pos[1], scaled(0, 0, 1) + 0.3f);
    EXPECT_FLOAT_EQ(plain.pos[2], scaled(0, 0, 2) + 0.3f);
    // Index 9 is the odd vertex of strip 2's first pair, so it lies on the base ring and takes the
    // third sway entry.
    const auto& base = one.vertices[9];
    EXPECT_FLOAT_EQ(base.pos[2], scaled(2, 0, 2) + 0.1f);
}

// ---------------------------------------------------------------------------------------------------
// CPlant15
// ---------------------------------------------------------------------------------------------------

TEST_F(LivingPlants, Plant15PlacesEachLeafByThePartScaleThePreviousOneLeft) {
    CPlant15 p;
    p.m_size = {1, 1, 1};
    // Draws the same plant each time, so the part scale one call leaves behind is what the next
    // begins with. From the recorded operations it keeps just the translations that directly
    // follow a turn about z, which are those that place a leaf.
    const auto offsets = [&] {
        std::vector<std::array<float, 4>> t;
        const DrawRecorder rec = Record([&] { p.DrawStatic(); });
        const auto ops = rec.MatrixOps();
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (ops[i].kind == Op::kRotate && ops[i].args[3] == 1 && i + 1 < ops.size() &&
                ops[i + 1].kind == Op::kTranslate)
                t.push_back(ops[i + 1].args);
        return t;
    };
    const auto first = offsets();
    ASSERT_EQ(first.size(), 4u);
    // Each offset is a fixed vector (-0.0905328, -0.184795, 0.232735) times the part scale in
    // force. The z column shows factors 5, 5, 10 and 15, and x and y show 5, then 10 three times:
    // a leaf is placed first and sets its own scale afterwards.
    const float want[4][3] = {{-0.452664f, -0.923975f, 1.163675f},
                              {-0.905328f, -1.84795f, 1.163675f},
                              {-0.905328f, -1.84795f, 2.32735f},
                              {-0.905328f, -1.84795f, 3.491025f}};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(first[i][a], want[i][a]) << i;
    EXPECT_EQ(p.m_transform.m_partScale, (std::array<float, 3>{10, 10, 20}));
    // A second compile starts from the last leaf's scale.
    const auto second = offsets();
    // The first z offset is now 20 x 0.232735, about 4.65, where the first run began with 5 x
    // 0.232735. The result of DrawStatic therefore depends on how often it has run on that object.
    EXPECT_FLOAT_EQ(second[0][2], 20 * 0.232735f);
}

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

namespace {

// The expected shape of one mesh. The lo and hi extents must be met on both sides, while the
// texture limits are outer bounds that the mesh may stay inside.
struct MeshFacts {
    const char* name;
    std::vector<mesh::MeshVertex> vertices;
    float lo[3], hi[3];
    float sLo, sHi, tLo, tHi;
    int distinct;  // -1: not stated
};

// Returns a copy, which lets the caller below rescale the head without changing the class's own
// table.
std::vector<mesh::MeshVertex> All(const plantmesh::RingMesh& m) {
    return m.vertices;
}

// The size is a template parameter because the mesh parts are arrays of different lengths.
template <std::size_t N>
void Append(std::vector<mesh::MeshVertex>& out, const std::array<mesh::MeshVertex, N>& in) {
    out.insert(out.end(), in.begin(), in.end());
}

}  // namespace

TEST(LivingPlantMeshes, ExtentsTextureRangesNormalsAndGivenRows) {
    std::vector<mesh::MeshVertex> armDrawn;  // the arm's drawn columns 0..11
    for (int c = 0; c < CPlant00::kArmColumns; ++c)
        for (int r = 0; r < 4; ++r) armDrawn.push_back(CPlant00::ArmTable().At(c, r));
    std::vector<mesh::MeshVertex> leaf, stem, pad;
    for (const auto& half : CPlant15::LeafTable()) Append(leaf, half);
    Append(stem, CPlant02::MeshTables().stem);
    Append(pad, CPlant02::MeshTables().rim);
    Append(pad, CPlant02::MeshTables().middle);
    Append(pad, CPlant02::MeshTables().inner);
    std::vector<mesh::MeshVertex> head = All(CPlant11::HeadTable());
    // The head's expected extents are ten times its table values, so the copy is scaled up before
    // the comparison.
    for (auto& v : head)
        for (float& c : v.pos) c *= 10;
    const MeshFacts facts[] = {
        {"tube plant arm",
         armDrawn,
         {-0.499f, -0.316f, -0.449f},
         {0.458f, 0.413f, 0.445f},
         0.748f,
         0.995f,
         1.055f,
         1.237f,
         -1},
        {"four-leaf leaf",
         leaf,
         {-0.5f, -0.466f, -0.0124f},
         {0.5f, 0.465f, 0.248f},
         0.295f,
         0.447f,
         1.021f,
         1.547f,
         -1},
        {"frond",
         All(CPlant01::FrondTable()),
         {-0.4999f, -0.2664f, -0.2163f},
         {0.4746f, 0.2666f, 0.1263f},
         0.0058f,
         0.3919f,
         1.0058f,
         1.9942f,
         20},
        {"pennywort stalk",
         stem,
         {0.0021f, -0.0059f, -1.1012f},
         {0.0604f, 0.047f, -0.0447f},
         0.8379f,
         0.9941f,
         1.0371f,
         1.1621f,
         31},
        {"pennywort pad",
         pad,
         {-0.494f, -0.4999f, -0.0508f},
         {0.494f, 0.5f, 0.241f},
         0.4248f,
         0.8722f,
         1.1738f,
         1.531f,
         48},
        {"bulb head",
         head,
         {-1.489f, -1.300f, -2.002f},
         {0.598f, -0.344f, 0.199f},
         0.4473f,
         0.5811f,
         1.5188f,
         1.626f,
         90},
    };
    for (const MeshFacts& f : facts) {
        SCOPED_TRACE(f.name);
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        float sLo = 1e9f, sHi = -1e9f, tLo = 1e9f, tHi = -1e9f;
        for (const auto& v : f.vertices) {
            for (std::size_t a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], v.pos[a]);
                hi[a] = std::max(hi[a], v.pos[a]);
            }
            sLo = std::min(sLo, v.tex[0]);
            sHi = std::max(sHi, v.tex[0]);
            tLo = std::min(tLo, v.tex[1]);
            tHi = std::max(tHi, v.tex[1]);
            // Each normal must have unit length. The tolerance leaves room for components given to
            // four decimals.
            EXPECT_NEAR(std::hypot(v.normal[0], v.normal[1], v.normal[2]), 1.0, 2e-3);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], f.lo[a], 6e-4) << "axis " << a;
            EXPECT_NEAR(hi[a], f.hi[a], 6e-4) << "axis " << a;
        }
        EXPECT_GE(sLo, f.sLo - 1e-4f);
        EXPECT_LE(sHi, f.sHi + 1e-4f);
        EXPECT_GE(tLo, f.tLo - 1e-4f);
        EXPECT_LE(tHi, f.tHi + 1e-4f);
        if (f.distinct >= 0) {
            // Counts positions by exact equality, so vertices repeated to join or close strips
            // count once. The frond's 20 means that none of its vertices coincide.
            std::vector<std::array<float, 3>> seen;
            for (const auto& v : f.vertices)
                if (std::find(seen.begin(), seen.end(), v.pos) == seen.end()) seen.push_back(v.pos);
            EXPECT_EQ(static_cast<int>(seen.size()), f.distinct);
        }
    }

    // Given rows.
    const auto& arm0 = CPlant00::ArmTable().At(0, 0);
    EXPECT_EQ(arm0.pos, (Vec{-0.492957f, 0.403705f, -0.379808f}));
    EXPECT_EQ(arm0.normal, (Vec{0.0676f, 0.9592f, 0.2745f}));
    EXPECT_EQ(arm0.tex, (std::array<float, 2>{0.748047f, 1.1043f}));
    const auto& leaf0 = CPlant15::LeafTable()[0][0];
    EXPECT_EQ(leaf0.pos, (Vec{-0.0749465f, 0.438774f, 0.245715f}));
    EXPECT_EQ(leaf0.normal, (Vec{-0.0716f, -0.5092f, 0.8577f}));
    EXPECT_EQ(leaf0.tex, (std::array<float, 2>{0.446218f, 1.02129f}));
    // Both halves end in the same midrib point and far rim point, and share normals and texture.
    for (int h = 0; h < 2; ++h) {
        EXPECT_EQ(CPlant15::LeafTable()[h][22].pos, (Vec{-0.2077f, -0.4656f, 0.0471f}));
        EXPECT_EQ(CPlant15::LeafTable()[h][23].pos, (Vec{0.0520f, 0.0996f, -0.0124f}));
    }
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(CPlant15::LeafTable()[0][i].normal, CPlant15::LeafTable()[1][i].normal);
        EXPECT_EQ(CPlant15::LeafTable()[0][i].tex, CPlant15::LeafTable()[1][i].tex);
    }
    const auto& frondA = CPlant01::FrondTable();
    EXPECT_EQ(frondA.At(0, 0).pos, (Vec{0.474594f, -0.0955728f, 0.123621f}));
    EXPECT_EQ(frondA.At(9, 1).pos, (Vec{-0.499921f, 0.0341764f, -0.150126f}));
    EXPECT_EQ(frondA.At(0, 0).normal, (Vec{-0.636698f, -0.77105f, -0.0099303f}));
    EXPECT_EQ(CPlant02::MeshTables().rim[0].pos, (Vec{-0.045f, 0.5f, 0.2032f}));
    EXPECT_EQ(CPlant02::MeshTables().middle[0].pos, (Vec{-0.0008f, 0.2f, 0.0492f}));
    EXPECT_EQ(CPlant02::MeshTables().stem[0].pos, (Vec{0.0148f, 0.0227f, -0.0459f}));
    EXPECT_EQ(CPlant02::MeshTables().stem[4].pos, (Vec{0.0067f, 0.0194f, -0.0477f}));
    const auto& stalk = CPlant13::StalkTable();
    EXPECT_EQ(stalk.At(0, 2).normal, (Vec{-0.598277f, 0.509635f, 0.618334f}));
    EXPECT_EQ(stalk.At(1, 2).tex, (std::array<float, 2>{0.354993f, 1.84035f}));
    EXPECT_EQ(stalk.At(2, 2).pos, (Vec{-0.0484923f, -0.0177504f, 0.352539f}));
    // The head's rings: the widest at ring 24, the neck at ring 29.
    const auto radius = [&](int ring) {
        const auto& m = CPlant11::HeadTable();
        double cx = 0, cz = 0, r = 0;
        for (int k = 0; k < 10; ++k) {
            cx += m.At(ring, k).pos[0] / 10.0;
            cz += m.At(ring, k).pos[2] / 10.0;
        }
        for (int k = 0; k < 10; ++k)
            r = std::max(r, 10 * std::hypot(m.At(ring, k).pos[0] - cx, m.At(ring, k).pos[2] - cz));
        return r;
    };
    // The table's rows count from ring 21, so row 3 is ring 24 and row 8 is ring 29.
    for (int r = 0; r < 9; ++r) EXPECT_LE(radius(r), radius(3) + 1e-6) << r;
    EXPECT_LT(radius(8), 0.3);
}
