// The swaying plants of the start scene and the scenery contract they are built on: the local
// transform, the sway, bend and drift steps, the colour ramps, the random draws of the constructors
// and Draws, the tables of a Draw, what every Draw emits, and the meshes' structure.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "models/scenery/Plant03.h"
#include "models/scenery/Plant05.h"
#include "models/scenery/Scenery.h"
#include "models/scenery/SceneryBase.h"
#include "platform/Random.h"
#include "geometry/MatrixUtils.h"
#include "unit/FishTestSupport.h"

namespace {

using Vec = std::array<float, 3>;

// The classes' shared angles, put back after each test.
class PlantTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPlant03::s_bendAngle = 0;
        CPlant03::s_bendUp = true;
        CPlant05::s_bendAngle = 0;
        CPlant05::s_bendUp = true;
    }
    void TearDown() override { SetUp(); }

    // Everything one call draws.
    template <class F>
    DrawRecorder Record(F&& draw) {
        DrawRecorder rec;
        ScopedDrawSink scope(rec);
        draw();
        return rec;
    }
};

// p rotated by `degrees` about y, the way the local transform does it.
Vec RotatedAboutY(Vec p, float degrees) {
    float m[16];
    RotationMatrix(m, static_cast<float>(degrees * 0.017453292519943295), 0, 1, 0);
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

Vec Scaled(const mesh::MeshVertex& v, int level) {
    const float n = static_cast<float>(level);
    return {v.pos[0] * n, v.pos[1] * n, v.pos[2] * n};
}

// What the plant's parts must emit, position by position, given the tables.
struct Emission {
    std::vector<Vec> pos;

    void Stem(const plantmesh::RingMesh& m, int level) {
        for (int r = 0; r + 1 < m.Rings(); ++r)
            for (int step = 0; step <= 5; ++step)
                for (int ring : {r, r + 1}) pos.push_back(Scaled(m.At(ring, step % 5), level));
    }
    void Leaf(const plantmesh::RingMesh& m, int level, const float* bend, const float* sway) {
        for (int i = 0; i + 1 < m.Rings(); ++i)
            for (int j = 0; j < 5; ++j)
                for (int ring : {i, i + 1}) {
                    Vec p = Scaled(m.At(ring, j), level);
                    p[2] += j == 2 ? 0.0f : sway[j];
                    pos.push_back(RotatedAboutY(p, bend[ring]));
                }
    }
    // Rows of three, each row turned by its own angle.
    void Blade(const plantmesh::RingMesh& m, int level, const std::function<float(int)>& angle) {
        for (int r = 0; r + 1 < m.Rings(); ++r)
            for (int j = 0; j < 3; ++j)
                for (int row : {r, r + 1})
                    pos.push_back(RotatedAboutY(Scaled(m.At(row, j), level), angle(row)));
    }
};

void ExpectSameEmission(const DrawRecorder& rec, const Emission& expected) {
    ASSERT_EQ(rec.vertices.size(), expected.pos.size());
    for (std::size_t i = 0; i < expected.pos.size(); ++i)
        for (int a = 0; a < 3; ++a)
            ASSERT_FLOAT_EQ(rec.vertices[i].pos[static_cast<std::size_t>(a)],
                            expected.pos[i][static_cast<std::size_t>(a)])
                << "vertex " << i << " axis " << a;
}

struct Extents {
    int part;
    float lo[3], hi[3];
};

void ExpectExtents(const plantmesh::RingMesh& m, const Extents& e) {
    const mesh::Box b = m.Bounds();
    const double lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int a = 0; a < 3; ++a) {
        // The extents are given to four decimals.
        EXPECT_NEAR(lo[a], e.lo[a], 5e-5) << "part " << e.part << " axis " << a;
        EXPECT_NEAR(hi[a], e.hi[a], 5e-5) << "part " << e.part << " axis " << a;
    }
}

void ExpectVertex(const mesh::MeshVertex& v, Vec pos, std::array<float, 2> tex) {
    for (int a = 0; a < 3; ++a)
        EXPECT_FLOAT_EQ(v.pos[static_cast<std::size_t>(a)], pos[static_cast<std::size_t>(a)]);
    EXPECT_FLOAT_EQ(v.tex[0], tex[0]);
    EXPECT_FLOAT_EQ(v.tex[1], tex[1]);
}

void ExpectUnitNormals(const plantmesh::RingMesh& m, int part) {
    for (const auto& v : m.vertices)
        EXPECT_NEAR(std::hypot(v.normal[0], v.normal[1], v.normal[2]), 1.0, 1e-3) << "part " << part;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The shared contract
// ---------------------------------------------------------------------------------------------------

TEST(PartTransform, RotatesThePositionOnlyAndSendsNormalAndTextureAsGiven) {
    struct Case {
        float angle, ax, ay, az;
        Vec in, out;
    };
    const Case cases[] = {
        {0, 0, 0, 1, {0.3f, -0.2f, 0.7f}, {0.3f, -0.2f, 0.7f}},   // angle 0: unchanged
        {0, 1, 1, 0, {0.3f, -0.2f, 0.7f}, {0.3f, -0.2f, 0.7f}},   // whatever the axis
        {37, 0, 0, 0, {0.3f, -0.2f, 0.7f}, {0.3f, -0.2f, 0.7f}},  // a zero axis: the identity
        {90, 0, 0, 1, {1, 0, 0}, {0, 1, 0}},                      // a quarter turn about z
        {90, 0, 0, 5, {1, 0, 0}, {0, 1, 0}},                      // the axis is normalised
        {-90, 0, 1, 0, {1, 0, 0}, {0, 0, 1}},                     // about y, the leaves' axis
    };
    for (const Case& c : cases) {
        CPartTransform t;
        t.SetRotation(c.angle, c.ax, c.ay, c.az);
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            rec.Begin(kSceneryQuadStrip);
            t.EmitVertex(c.in[0], c.in[1], c.in[2], 0.1f, 0.2f, 0.9f, 0.25f, 1.75f);
            rec.End();
        }
        ASSERT_EQ(rec.vertices.size(), 1u);
        const auto& v = rec.vertices[0];
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(v.pos[static_cast<std::size_t>(a)], c.out[static_cast<std::size_t>(a)], 1e-6)
                << c.angle;
        EXPECT_EQ(v.normal, (std::array<float, 3>{0.1f, 0.2f, 0.9f}));
        EXPECT_EQ(v.texCoord, (std::array<float, 2>{0.25f, 1.75f}));
    }
}

TEST(SceneryAnimation, SwayPhaseMovesOnEveryThirdCallAndWrapsToExactlyZero) {
    float phase = 1.0f;
    int calls = 0;
    std::vector<int> moved;
    for (int call = 1; call <= 9; ++call) {
        const float before = phase;
        AdvanceSwayPhase(phase, calls, 0.5f);
        if (phase != before) moved.push_back(call);
    }
    EXPECT_EQ(moved, (std::vector<int>{3, 6, 9}));
    EXPECT_FLOAT_EQ(phase, 2.5f);

    // A step that carries the phase above 6.283185 leaves it at 0, and the table of that same call
    // starts from phase 0.
    phase = 6.2f;
    calls = 2;
    AdvanceSwayPhase(phase, calls, 0.1f);
    EXPECT_EQ(phase, 0.0f);
    EXPECT_EQ(calls, 0);
    float table[4];
    FillSwayTable(table, 4, 0.005f, 1.5707963f, phase);
    EXPECT_FLOAT_EQ(table[0], 0.0f);
    EXPECT_FLOAT_EQ(table[1], 0.005f);
    EXPECT_NEAR(table[2], 0.0f, 1e-9);
    EXPECT_FLOAT_EQ(table[3], -0.005f);

    // A phase exactly at the bound stays.
    phase = kSwayPhaseWrap;
    calls = 0;
    AdvanceSwayPhase(phase, calls, 0.1f);
    EXPECT_EQ(phase, kSwayPhaseWrap);
}

TEST(SceneryAnimation, BendRampAndDriftTurningPoints) {
    float table[4] = {9, 9, 9, 9};
    FillBendRamp(table, 4, 2.0f);
    EXPECT_EQ((std::array<float, 4>{table[0], table[1], table[2], table[3]}),
              (std::array<float, 4>{0, 0.5f, 1, 1.5f}));
    float untouched[2] = {7, 7};
    FillBendRamp(untouched, 0, 3.0f);
    EXPECT_EQ(untouched[0], 7);

    // The direction turns only once a bound has been passed, so the value overshoots by less than a step.
    float v = 0.9f;
    bool up = true;
    StepDrift(v, up, 0.2f, -1, 1);
    EXPECT_FLOAT_EQ(v, 1.1f);
    EXPECT_FALSE(up);
    StepDrift(v, up, 0.2f, -1, 1);
    EXPECT_FLOAT_EQ(v, 0.9f);
    v = 1.0f;
    up = true;
    StepDrift(v, up, 0.0f, -1, 1);
    EXPECT_TRUE(up);  // exactly at the bound is not past it
}

TEST(ColourRamps, ListsHoldColourStepsAndNoGeometry) {
    struct Case {
        unsigned (*build)();
        std::array<float, 3> scale, first, last;
    };
    const Case cases[] = {
        {BuildSandRampList, {0.5f, 0.5f, 0.5f}, {50, 50, 50}, {226, 182, 138}},
        {BuildGreenRampList, {0.6f, 0.5f, 0.6f}, {50, 50, 50}, {182, 226, 182}},
        {BuildPurpleRampList, {0.5f, 0.6f, 0.6f}, {200, 200, 180}, {68, 24, 92}},
    };
    for (const Case& c : cases) {
        DrawRecorder rec;
        unsigned id = 0;
        {
            ScopedDrawSink scope(rec);
            id = c.build();
        }
        using Op = DrawRecorder::Op;
        ASSERT_EQ(rec.ops.size(), 3u + 45 * 3 + 1);
        EXPECT_EQ(rec.ops[0].kind, Op::kGenList);
        EXPECT_EQ(rec.ops[1].kind, Op::kNewList);
        EXPECT_EQ(rec.ops[1].args[0], static_cast<float>(id));
        EXPECT_EQ(rec.ops[2].kind, Op::kScale);
        EXPECT_EQ((std::array<float, 3>{rec.ops[2].args[0], rec.ops[2].args[1], rec.ops[2].args[2]}),
                  c.scale);
        std::vector<std::array<float, 3>> colours;
        for (std::size_t i = 3; i + 1 < rec.ops.size(); i += 3) {
            EXPECT_EQ(rec.ops[i].kind, Op::kPush);
            EXPECT_EQ(rec.ops[i + 1].kind, Op::kColor);
            EXPECT_EQ(rec.ops[i + 2].kind, Op::kPop);
            colours.push_back({rec.ops[i + 1].args[0], rec.ops[i + 1].args[1], rec.ops[i + 1].args[2]});
        }
        EXPECT_EQ(rec.ops.back().kind, Op::kEndList);
        EXPECT_EQ(colours.front(), c.first);
        EXPECT_EQ(colours.back(), c.last);
        EXPECT_TRUE(rec.vertices.empty());
        EXPECT_TRUE(rec.primitives.empty());
    }
}

// ---------------------------------------------------------------------------------------------------
// Random draws
// ---------------------------------------------------------------------------------------------------

TEST_F(PlantTest, ConstructorsTakeTheirDrawsInOrder) {
    platform::RandReset();
    int d[9];
    for (int i = 0; i < 9; ++i) d[i] = PeekRand(i);
    CPlant03 p;
    EXPECT_EQ(platform::RandDrawCount(), 8u);
    EXPECT_EQ(p.m_randomStart, d[0] % 100);
    EXPECT_FLOAT_EQ(p.m_amplitude, (d[1] % 5 + 1) * 0.025f);
    EXPECT_EQ(p.m_amplitudeCopy, p.m_amplitude);
    EXPECT_FLOAT_EQ(p.m_smallAmplitude, (d[2] % 5 + 1) * 0.005f);
    EXPECT_EQ(p.m_randomOffset, d[3] % 10);
    EXPECT_FLOAT_EQ(p.m_phaseStep, 3.1415925f / (d[4] % 5 + 15));
    EXPECT_GE(p.m_phaseStep, 0.16534f);  // pi / 19 .. pi / 15
    EXPECT_LE(p.m_phaseStep, 0.20944f);
    EXPECT_EQ(p.m_phaseStepCopy, p.m_phaseStep);
    EXPECT_FLOAT_EQ(p.m_slowStep, p.m_phaseStep * 0.2f);
    EXPECT_FLOAT_EQ(p.m_size.x, d[5] % 10 * 0.1f + 10.5f);
    EXPECT_FLOAT_EQ(p.m_size.y, d[6] % 10 * 0.1f + 10.5f);
    EXPECT_FLOAT_EQ(p.m_size.z, d[7] % 10 * 0.1f + 10.5f);
    // The start values that come without a draw.
    EXPECT_EQ(p.m_phase, 5.0f);
    EXPECT_EQ(p.m_waveNumber, 1.5707963f);
    EXPECT_EQ(p.m_callCount, 0);
    EXPECT_EQ(p.m_sizeLevel, 5);
    EXPECT_EQ(p.m_variant, 1);
    EXPECT_EQ(p.m_transform.m_partScale, (std::array<float, 3>{5, 5, 5}));

    platform::RandReset();
    for (int i = 0; i < 9; ++i) d[i] = PeekRand(i);
    CPlant05 q;
    EXPECT_EQ(platform::RandDrawCount(), 9u);
    // The first six draws feed nothing; the size takes the last three.
    EXPECT_FLOAT_EQ(q.m_size.x, 10.5f + d[6] % 10 * 0.1f);
    EXPECT_FLOAT_EQ(q.m_size.y, 10.5f + d[7] % 10 * 0.1f);
    EXPECT_FLOAT_EQ(q.m_size.z, 10.5f + d[8] % 10 * 0.1f);
    EXPECT_EQ(q.m_sizeLevel, 5);
}

TEST_F(PlantTest, Plant03DrawTakesASecondDrawForItsVariantOnAboutOneCallInTen) {
    CPlant03 p;
    // Find a call whose first draw is a multiple of ten and one whose draw is not.
    platform::RandReset();
    int multiple = -1, other = -1;
    for (int i = 0; i < 200 && (multiple < 0 || other < 0); ++i) {
        const int v = PeekRand(i);
        if (v % 10 == 0 && multiple < 0) multiple = i;
        if (v % 10 != 0 && other < 0) other = i;
    }
    ASSERT_GE(multiple, 0);
    ASSERT_GE(other, 0);
    for (const int skip : {multiple, other}) {
        platform::RandReset();
        for (int i = 0; i < skip; ++i) platform::Rand();
        const int second = PeekRand(1);
        p.m_variant = 7;
        Record([&] { p.Draw(1); });
        if (skip == multiple) {
            EXPECT_EQ(platform::RandDrawCount(), static_cast<std::uint64_t>(skip) + 2);
            EXPECT_EQ(p.m_variant, second % 2);
        } else {
            EXPECT_EQ(platform::RandDrawCount(), static_cast<std::uint64_t>(skip) + 1);
            EXPECT_EQ(p.m_variant, 7);
        }
    }
    // The kind-5 plant draws nothing per frame.
    CPlant05 q;
    const auto before = platform::RandDrawCount();
    Record([&] { q.Draw(1); });
    EXPECT_EQ(platform::RandDrawCount(), before);
}

// ---------------------------------------------------------------------------------------------------
// CPlant03: tables and animation
// ---------------------------------------------------------------------------------------------------

TEST_F(PlantTest, Plant03FirstDrawTables) {
    CPlant03 p;
    CPlant03::Tables t;
    p.AdvanceAnimation(t);
    EXPECT_FLOAT_EQ(CPlant03::s_bendAngle, 0.01f);
    const float side[7] = {0, 0, 0, 0.0042857f, 0.0057143f, 0.0071429f, 0.0085714f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(t.sideBend[i], side[i], 5e-8) << i;
    for (int i = 0; i < 29; ++i) EXPECT_NEAR(t.mainBend[i], i * 0.0017241f, 1e-7 * (i + 1)) << i;
    // Both sway tables still use the start phase 5.
    const float sway[5] = {-0.0047946f, 0.0014183f, 0, -0.0014183f, -0.0047946f};
    for (int i : {0, 1, 3, 4}) {
        EXPECT_NEAR(t.sideSway[i], sway[i], 5e-8) << i;
        EXPECT_NEAR(t.mainSway[i], sway[i], 5e-8) << i;
    }
    EXPECT_EQ(p.m_phase, 5.0f);
    // Draw runs the same step.
    Record([&] { p.Draw(1); });
    EXPECT_FLOAT_EQ(CPlant03::s_bendAngle, 0.02f);
}

TEST_F(PlantTest, Plant03BendTableWritesOnlyItsTwoLengths) {
    CPlant03 p;
    float t[10];
    std::fill(std::begin(t), std::end(t), 9.0f);
    p.UpdateBend(t, 10, 3.0f);
    EXPECT_TRUE(std::all_of(std::begin(t), std::end(t), [](float v) { return v == 9.0f; }));
    p.UpdateBend(t, 7, 3.0f);
    EXPECT_EQ(t[0], 9.0f);  // entries 0 to 2 are left as they were
    EXPECT_EQ(t[2], 9.0f);
    EXPECT_FLOAT_EQ(t[6], 6 * 3.0f * 0.14285715f);
}

TEST_F(PlantTest, Plant03SwayPhaseMovesBeforeTheSideTableInDraws2_5_8AndTheMainTableIn3_6_9) {
    CPlant03 p;
    p.m_phaseStep = 0.2f;
    int advances = 0;
    for (int draw = 1; draw <= 9; ++draw) {
        const bool side = draw % 3 == 2, main = draw % 3 == 0;
        const float sidePhase = 5.0f + 0.2f * (advances + (side ? 1 : 0));
        const float mainPhase = 5.0f + 0.2f * (advances + (side || main ? 1 : 0));
        advances += (side || main) ? 1 : 0;
        CPlant03::Tables t;
        p.AdvanceAnimation(t);
        EXPECT_NEAR(t.sideSway[0], 0.005 * std::sin(sidePhase), 2e-8) << "draw " << draw;
        EXPECT_NEAR(t.mainSway[0], 0.005 * std::sin(mainPhase), 2e-8) << "draw " << draw;
    }
}

TEST_F(PlantTest, Plant03BendAngleTurnsAfterCall500And1500ThenEvery1000) {
    CPlant03 p;
    std::vector<int> turns;
    std::vector<float> at;
    for (int call = 1; call <= 3600; ++call) {
        const bool up = CPlant03::s_bendUp;
        CPlant03::Tables t;
        p.AdvanceAnimation(t);
        if (CPlant03::s_bendUp != up) {
            turns.push_back(call);
            at.push_back(CPlant03::s_bendAngle);
        }
    }
    EXPECT_EQ(turns, (std::vector<int>{500, 1500, 2500, 3500}));
    EXPECT_FLOAT_EQ(at[0], 5.0000196f);
    EXPECT_FLOAT_EQ(at[1], -5.0000191f);
}

// ---------------------------------------------------------------------------------------------------
// CPlant03: what a Draw emits
// ---------------------------------------------------------------------------------------------------

TEST_F(PlantTest, Plant03VerticesAndPrimitivesPerDraw) {
    struct Case {
        int mode;
        std::size_t vertices;
        int emptyQuads, strips, emptyStrips;
    };
    // Mode 0: the main tuft (15 parts; 55 stem and 38 leaf strips, and the empty strips of parts 14
    // and 15); mode 1 adds two side halves of 8 parts, 28 stem and 22 leaf strips and 2 empty each.
    const Case cases[] = {{1, 2152, 15 + 16, 93 + 100, 2 + 4}, {0, 1040, 15, 93, 2}, {2, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        CPlant03 p;
        const auto rec = Record([&] { p.Draw(c.mode); });
        EXPECT_EQ(rec.vertices.size(), c.vertices) << "mode " << c.mode;
        EXPECT_EQ(rec.CountPrimitives(kSceneryQuads), c.emptyQuads) << "mode " << c.mode;
        int strips = 0, empty = 0;
        for (const auto& prim : rec.primitives) {
            if (prim.mode == kSceneryQuads) {
                EXPECT_EQ(prim.vertexCount, 0);
                continue;
            }
            if (prim.vertexCount == 0) {
                ++empty;
            } else {
                ++strips;
                EXPECT_TRUE(prim.vertexCount == 12 || prim.vertexCount == 10) << prim.vertexCount;
            }
        }
        EXPECT_EQ(strips, c.strips) << "mode " << c.mode;
        EXPECT_EQ(empty, c.emptyStrips) << "mode " << c.mode;
        EXPECT_EQ(rec.openPrimitives, 0);
    }
}

TEST_F(PlantTest, Plant03LayoutOfEachMode) {
    using Op = DrawRecorder::Op;
    struct Step {
        Op::Kind kind;
        std::array<float, 4> args;
    };
    const std::vector<Step> kind3 = {{Op::kRotate, {-90, 1, 0, 0}},
                                     {Op::kPush, {}},
                                     {Op::kScale, {5, 5, 5, 0}},
                                     {Op::kTranslate, {-8, 0, 0, 0}},
                                     {Op::kPush, {}},
                                     {Op::kRotate, {-90, 0, 0, 1}},
                                     {Op::kPop, {}},
                                     {Op::kPush, {}},
                                     {Op::kRotate, {90, 0, 0, 1}},
                                     {Op::kPop, {}},
                                     {Op::kTranslate, {1, 0, 0, 0}},
                                     {Op::kPop, {}}};
    const std::vector<Step> kind6 = {{Op::kRotate, {-90, 1, 0, 0}},
                                     {Op::kPush, {}},
                                     {Op::kScale, {8, 4, 9, 0}},
                                     {Op::kTranslate, {4.12f, -0.4f, 0.2f, 0}},
                                     {Op::kPop, {}}};
    // Any other mode turns the matrix and leaves it turned.
    const std::vector<Step> other = {{Op::kRotate, {-90, 1, 0, 0}}};
    const std::pair<int, const std::vector<Step>*> cases[] = {{1, &kind3}, {0, &kind6}, {2, &other}};
    for (const auto& [mode, steps] : cases) {
        CPlant03 p;
        const auto rec = Record([&] { p.Draw(mode); });
        ASSERT_EQ(rec.ops.size(), steps->size()) << "mode " << mode;
        for (std::size_t i = 0; i < steps->size(); ++i) {
            EXPECT_EQ(rec.ops[i].kind, (*steps)[i].kind) << "mode " << mode << " op " << i;
            EXPECT_EQ(rec.ops[i].args, (*steps)[i].args) << "mode " << mode << " op " << i;
        }
    }
    // Mode 2 still moves the animation on.
    EXPECT_FLOAT_EQ(CPlant03::s_bendAngle, 0.03f);
}

// Every vertex of a Draw, in order: stems as they are, leaves bent ring by ring with their edges
// moved by the sway; side halves with the side tables, the main tuft with the main tables.
TEST_F(PlantTest, Plant03EmitsEveryVertexAsItsTablesSay) {
    for (const int mode : {1, 0}) {
        CPlant03 p;
        // Far into the swing, so that every table entry counts.
        CPlant03::s_bendAngle = 4.2f;
        for (int i = 0; i < 4; ++i) Record([&] { p.Draw(mode); });
        CPlant03 copy = p;
        const float angle = CPlant03::s_bendAngle;
        const bool up = CPlant03::s_bendUp;
        CPlant03::Tables t;
        copy.AdvanceAnimation(t);
        CPlant03::s_bendAngle = angle;
        CPlant03::s_bendUp = up;

        const auto& mesh = CPlant03::MeshTables();
        const auto part = [&](int n) -> const plantmesh::RingMesh& {
            return mesh[static_cast<std::size_t>(n - 1)];
        };
        Emission e;
        if (mode == 1) {
            for (int half = 0; half < 2; ++half) {
                for (int s : {5, 6, 7, 8}) e.Stem(part(s), 5);
                for (int l : {12, 13, 14, 15}) e.Leaf(part(l), 5, t.sideBend, t.sideSway);
            }
        }
        for (int s : {2, 3, 4, 4, 5, 6, 7, 8}) e.Stem(part(s), 5);
        for (int l : {1, 9, 10, 11, 13, 14, 15}) e.Leaf(part(l), 5, t.mainBend, t.mainSway);

        const auto rec = Record([&] { p.Draw(mode); });
        ExpectSameEmission(rec, e);
        // The tables really move the leaves: the side halves' three lowest rings never bend, the
        // others do, and no edge moves by more than 0.005 whatever the size level.
        EXPECT_EQ(t.sideBend[2], 0.0f);
        EXPECT_GT(std::fabs(t.sideBend[3]), 1.0f);
        for (int i : {0, 1, 3, 4}) EXPECT_LE(std::fabs(t.mainSway[i]), 0.005f);
    }
}

// ---------------------------------------------------------------------------------------------------
// CPlant03: meshes
// ---------------------------------------------------------------------------------------------------

TEST(Plant03Meshes, StructureExtentsAndGivenRows) {
    const auto& mesh = CPlant03::MeshTables();
    ASSERT_EQ(mesh.size(), 15u);
    const Extents extents[15] = {
        {1, {-0.4135f, -0.0577f, -0.1745f}, {-0.1012f, 0.2020f, -0.0792f}},
        {2, {-0.2342f, -0.1128f, -0.2876f}, {0.0391f, 0.0562f, -0.1465f}},
        {3, {-0.0782f, -0.2591f, -0.2876f}, {0.0391f, -0.1058f, -0.2113f}},
        {4, {0.0303f, -0.3054f, -0.2876f}, {0.1400f, -0.1058f, -0.1776f}},
        {5, {0.0303f, -0.1128f, -0.2876f}, {0.2810f, -0.0513f, -0.1885f}},
        {6, {-0.0754f, -0.1136f, -0.2756f}, {0.0381f, -0.0132f, 0.0689f}},
        {7, {-0.1534f, -0.2233f, -0.2756f}, {0.0381f, -0.1041f, 0.0403f}},
        {8, {0.0295f, -0.3315f, -0.2756f}, {0.1128f, -0.1041f, -0.0453f}},
        {9, {-0.1883f, -0.4098f, -0.2213f}, {0.0198f, -0.1649f, -0.1693f}},
        {10, {0.0174f, -0.4248f, -0.2072f}, {0.2196f, -0.1784f, -0.1401f}},
        {11, {0.1612f, -0.1515f, -0.2111f}, {0.4273f, 0.0321f, -0.1564f}},
        {12, {-0.0060f, -0.0563f, -0.0898f}, {0.2452f, 0.2317f, 0.0908f}},
        {13, {-0.2153f, -0.1329f, -0.0216f}, {0.0380f, 0.0788f, 0.2885f}},
        {14, {-0.3136f, -0.3546f, -0.0355f}, {-0.0341f, -0.1181f, 0.2293f}},
        {15, {0.0199f, -0.5000f, -0.1032f}, {0.2006f, -0.2003f, 0.0687f}},
    };
    // Rings (a stem's tip counted as a ring).
    const int rings[15] = {6, 8, 7, 8, 8, 8, 8, 8, 6, 7, 7, 7, 7, 6, 6};
    const float stemT[8] = {1.6767f, 1.72749f, 1.77828f, 1.82907f, 1.87986f, 1.93065f, 1.94335f, 1.9624f};
    const float baseS[5] = {0.962396f, 0.930652f, 0.898908f, 0.867163f, 0.835419f};
    const float ringS[5] = {0.962396f, 0.835419f, 0.867163f, 0.898908f, 0.930652f};
    for (int part = 1; part <= 15; ++part) {
        const auto& m = mesh[static_cast<std::size_t>(part - 1)];
        EXPECT_EQ(m.width, 5);
        EXPECT_EQ(m.Rings(), rings[part - 1]) << "part " << part;
        ExpectExtents(m, extents[part - 1]);
        ExpectUnitNormals(m, part);
        if (CPlant03::IsStem(part)) {
            const bool pointed = part != 3;
            for (int r = 0; r < m.Rings(); ++r)
                for (int k = 0; k < 5; ++k) {
                    const bool tip = pointed && r == m.Rings() - 1;
                    EXPECT_EQ(m.At(r, k).tex[1], stemT[r]) << "part " << part;
                    EXPECT_EQ(m.At(r, k).tex[0], tip      ? 0.835419f
                                                 : r == 0 ? baseS[k]
                                                          : ringS[k])
                        << "part " << part;
                    if (tip) {
                        // The stem closes to one point, facing up.
                        EXPECT_EQ(m.At(r, k).pos, m.At(r, 0).pos);
                        EXPECT_EQ(m.At(r, k).normal, (std::array<float, 3>{0, 0, 1}));
                    }
                }
            // Parts 2 to 5 grow from one base ring and 6 to 8 from another.
            const auto& shared = mesh[part <= 5 ? 1 : 5];
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(m.At(0, k).pos, shared.At(0, k).pos) << "part " << part;
                EXPECT_EQ(m.At(0, k).normal, shared.At(0, k).normal) << "part " << part;
            }
        } else {
            for (const auto& v : m.vertices) {
                EXPECT_GE(v.tex[0], 0.5059f - 1e-4f);
                EXPECT_LE(v.tex[0], 0.9454f + 1e-4f);
                EXPECT_GE(v.tex[1], 1.0059f - 1e-4f);
                EXPECT_LE(v.tex[1], 1.6668f + 1e-4f);
            }
            for (int r = 0; r < m.Rings(); ++r) EXPECT_EQ(m.At(r, 2).tex[0], 0.72565f) << "part " << part;
        }
    }
    EXPECT_NE(mesh[1].At(0, 0).pos, mesh[5].At(0, 0).pos);
    // The given rows.
    ExpectVertex(mesh[1].At(0, 0), {0.0345592f, -0.106573f, -0.277788f}, {0.962396f, 1.6767f});
    EXPECT_EQ(mesh[1].At(0, 0).normal, (std::array<float, 3>{0.454103f, 0.0918947f, 0.886197f}));
    ExpectVertex(mesh[1].At(7, 0), {-0.234222f, 0.0561697f, -0.14649f}, {0.835419f, 1.9624f});
    ExpectVertex(mesh[0].At(0, 0), {-0.162731f, -0.0577074f, -0.139838f}, {0.855774f, 1.01185f});
    EXPECT_EQ(mesh[0].At(0, 0).normal, (std::array<float, 3>{0.387484f, 0.447244f, 0.80612f}));
    ExpectVertex(mesh[0].At(5, 2), {-0.413528f, 0.201978f, -0.116153f}, {0.72565f, 1.66685f});
}

// ---------------------------------------------------------------------------------------------------
// CPlant05
// ---------------------------------------------------------------------------------------------------

TEST_F(PlantTest, Plant05LeanSwingsBetweenAbout5And04AndMinus5And04) {
    CPlant05 p;
    std::vector<int> turns;
    std::vector<float> at;
    for (int call = 1; call <= 700; ++call) {
        const bool up = CPlant05::s_bendUp;
        Record([&] { p.Draw(1); });
        if (call == 1) {
            EXPECT_FLOAT_EQ(CPlant05::s_bendAngle, 0.04f);
        }
        if (CPlant05::s_bendUp != up) {
            turns.push_back(call);
            at.push_back(CPlant05::s_bendAngle);
        }
    }
    // 252 calls from one end to the other.
    EXPECT_EQ(turns, (std::vector<int>{126, 378, 630}));
    EXPECT_NEAR(at[0], 5.04f, 1e-4);
    EXPECT_NEAR(at[1], -5.04f, 1e-4);
}

TEST_F(PlantTest, Plant05VerticesAndPrimitivesPerDraw) {
    CPlant05 p;
    p.m_size = {4, 4, 4};
    const auto rec = Record([&] { p.Draw(1); });
    // Sheath 60, blade 54, small blade 36; then the turned blade; then the half-size copy's sheath,
    // blade and turned blade.
    EXPECT_EQ(rec.vertices.size(), 372u);
    EXPECT_EQ(rec.CountPrimitives(kSceneryQuads), 7);
    EXPECT_EQ(rec.CountPrimitives(kSceneryQuadStrip), 2 * 5 + 4 * 9 + 6);
    using Op = DrawRecorder::Op;
    ASSERT_GE(rec.ops.size(), 3u);
    EXPECT_EQ(rec.ops[0].kind, Op::kRotate);
    EXPECT_EQ(rec.ops[0].args, (std::array<float, 4>{-90, 1, 0, 0}));
    EXPECT_EQ(rec.ops[2].kind, Op::kScale);
    EXPECT_EQ(rec.ops[2].args, (std::array<float, 4>{4, 4, 4, 0}));

    // Other modes draw nothing and still lean on.
    const float angle = CPlant05::s_bendAngle;
    const auto none = Record([&] { p.Draw(0); });
    EXPECT_TRUE(none.vertices.empty());
    EXPECT_FLOAT_EQ(CPlant05::s_bendAngle, angle + 0.04f);
}

TEST_F(PlantTest, Plant05BladesTurnMostAtTheTipAndTheSheathNever) {
    CPlant05 p;
    const auto& mesh = CPlant05::MeshTables();
    for (const float start : {-0.04f, 4.96f}) {
        // The first angle gives 0 after the step: every row unrotated.
        CPlant05::s_bendAngle = start;
        CPlant05::s_bendUp = true;
        const auto rec = Record([&] { p.Draw(1); });
        const float a = CPlant05::s_bendAngle;
        float bend[12];
        FillBendRamp(bend, 12, a);
        Emission e;  // the first three parts, drawn untransformed by the matrix stack
        e.Stem(mesh[0], 5);
        e.Blade(mesh[1], 5, [&](int row) { return 2 * bend[10 - row]; });
        e.Blade(mesh[2], 5, [&](int row) { return -2 * bend[7 - row]; });
        DrawRecorder first;
        first.vertices.assign(rec.vertices.begin(), rec.vertices.begin() + static_cast<long>(e.pos.size()));
        ExpectSameEmission(first, e);
        if (start < 0) {
            EXPECT_EQ(a, 0.0f);
        } else {
            // The tip row of the blade turns by 2 x 5 x 10 / 12 degrees.
            EXPECT_NEAR(2 * bend[10], 8.33, 0.01);
        }
    }
}

TEST(Plant05Meshes, StructureExtentsAndGivenRows) {
    const auto& mesh = CPlant05::MeshTables();
    ASSERT_EQ(mesh.size(), 3u);
    const Extents extents[3] = {
        {1, {-0.0926f, 0.0056f, -0.4995f}, {0.0798f, 0.0479f, 0.0194f}},
        {2, {-0.3569f, -0.0205f, -0.0509f}, {0.0636f, 0.2159f, 0.2331f}},
        {3, {0.0435f, -0.0135f, -0.0271f}, {0.1718f, 0.0677f, 0.2585f}},
    };
    struct Layout {
        int width, rows, distinct;
        float s0, s1, t0, t1;
    };
    const Layout layout[3] = {{5, 6, 30, 0.1543f, 0.8271f, 1.791f, 1.9477f},
                              {3, 10, 30, 0.5606f, 0.7136f, 1.5708f, 1.9941f},
                              {3, 7, 19, 0.7246f, 0.8357f, 1.5575f, 1.7801f}};
    for (int i = 0; i < 3; ++i) {
        const auto& m = mesh[static_cast<std::size_t>(i)];
        const Layout& l = layout[i];
        EXPECT_EQ(m.width, l.width);
        EXPECT_EQ(m.Rings(), l.rows);
        EXPECT_EQ(plantmesh::DistinctPositions(m), l.distinct) << "part " << i + 1;
        ExpectExtents(m, extents[i]);
        ExpectUnitNormals(m, i + 1);
        float s0 = 9, s1 = -9, t0 = 9, t1 = -9;
        for (const auto& v : m.vertices) {
            s0 = std::min(s0, v.tex[0]);
            s1 = std::max(s1, v.tex[0]);
            t0 = std::min(t0, v.tex[1]);
            t1 = std::max(t1, v.tex[1]);
        }
        EXPECT_NEAR(s0, l.s0, 1e-4) << "part " << i + 1;
        EXPECT_NEAR(s1, l.s1, 1e-4) << "part " << i + 1;
        EXPECT_NEAR(t0, l.t0, 1e-4) << "part " << i + 1;
        EXPECT_NEAR(t1, l.t1, 1e-4) << "part " << i + 1;
    }
    ExpectVertex(mesh[0].At(0, 0), {-0.0908f, 0.0160f, -0.4891f}, {0.7246f, 1.9121f});
    EXPECT_EQ(mesh[0].At(0, 0).normal, (std::array<float, 3>{0.032f, -0.988f, -0.153f}));
    const Vec tipRow[3] = {
        {-0.3502f, 0.1544f, 0.2210f}, {-0.3569f, 0.1791f, 0.2165f}, {-0.3359f, 0.1937f, 0.2210f}};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(mesh[1].At(0, j).pos, tipRow[j]);
        // The small blade's far end is one point.
        EXPECT_EQ(mesh[2].At(0, j).pos, (Vec{0.1718f, 0.0271f, 0.2585f}));
    }
}

// ---------------------------------------------------------------------------------------------------
// The plants as the plant layer draws them, recorded whole
// ---------------------------------------------------------------------------------------------------

namespace {

// The layer's steps for one kind: its texture, then each copy placed.
template <class F>
void DrawKind(unsigned texture, int copies, F&& draw) {
    BindSceneryTexture(texture);
    DrawPlacedCopies(copies, 27, -12, -61, draw);
}

}  // namespace

// A recorder sees the whole of a swaying plant's output: the bind, each copy inside a push and a pop,
// and the plant's own quad strips with the triangles they make. These plants are drawn in immediate
// mode every frame, so no list is compiled or called.
TEST_F(PlantTest, PlantLayerOutputOfPlants03And05IsRecordedWhole) {
    struct Case {
        const char* name;
        unsigned texture;
        int copies;
        std::function<void()> draw;
        int quads, quadStrips, vertices, triangles;
    };
    CPlant03 p3;
    CPlant05 p5;
    p5.m_size = {4, 4, 4};
    // Every non-empty quad strip of n vertices makes n - 2 triangles: plant 03's 193 strips of kind 3
    // (and 93 of kind 6), plant 05's 52 strips per copy.
    const Case cases[] = {
        {"plant 03, kind 3", 116, 1, [&] { p3.Draw(1); }, 31, 199, 2152, 2152 - 2 * 193},
        {"plant 03, kind 6", 116, 1, [&] { p3.Draw(0); }, 15, 95, 1040, 1040 - 2 * 93},
        {"plant 05, two copies", 108, 2, [&] { p5.Draw(1); }, 14, 104, 744, 744 - 4 * 52},
    };
    using Op = DrawRecorder::Op;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rec = Record([&] { DrawKind(c.texture, c.copies, c.draw); });
        EXPECT_EQ(rec.TextureBinds(), (std::vector<std::array<unsigned, 2>>{{kDrawTexture2D, c.texture}}));
        EXPECT_TRUE(rec.ListCalls().empty());
        for (const Op& op : rec.ops) EXPECT_NE(op.kind, Op::kGenList);
        ASSERT_GE(rec.ops.size(), 4u);
        EXPECT_EQ(rec.ops[0].kind, Op::kBindTexture);
        EXPECT_EQ(rec.ops[1].kind, Op::kPush);
        EXPECT_EQ(rec.ops[2].kind, Op::kTranslate);
        EXPECT_EQ(rec.ops.back().kind, Op::kPop);
        int depth = 0, copies = 0;
        for (const Op& op : rec.ops) {
            if (op.kind == Op::kPush && depth++ == 0) ++copies;
            if (op.kind == Op::kPop) --depth;
        }
        EXPECT_EQ(copies, c.copies);
        EXPECT_EQ(depth, 0);

        const auto quads = rec.Counts(kDrawQuads);
        EXPECT_EQ(quads.primitives, c.quads);
        EXPECT_EQ(quads.vertices, 0);
        const auto strips = rec.Counts(kDrawQuadStrip);
        EXPECT_EQ(strips.primitives, c.quadStrips);
        EXPECT_EQ(strips.vertices, c.vertices);
        EXPECT_EQ(strips.triangles, c.triangles);
        const auto all = rec.Totals();
        EXPECT_EQ(all.triangles, c.triangles);
        EXPECT_EQ(all.lineSegments, 0);
        EXPECT_EQ(rec.IncompletePrimitives(), 0);
        for (const auto& v : rec.vertices) EXPECT_GE(v.primitive, 0);
        // Every vertex was placed by the layer's translation and the plant's own turn and scale.
        EXPECT_NE(rec.vertices.front().placed, rec.vertices.front().pos);
    }
}

// The scenery that binds, compiles or colours for itself does so through the sink too.
TEST(SceneryRecording, ListsBindsAndColoursOfTheOtherScenery) {
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    CPlant07 p7;
    p7.BuildLists();  // before its set-up it draws nothing, binds included
    for (int type : {0, 1, 2}) p7.Draw(type, 11, 12, 13);
    EXPECT_EQ(rec.TextureBinds(), (std::vector<std::array<unsigned, 2>>{
                                      {kDrawTexture2D, 12}, {kDrawTexture2D, 13}, {kDrawTexture2D, 11}}));

    rec.Clear();
    CPlant16 p16;
    p16.Draw(2);  // no lists yet: it calls none and only leaves the colour white
    EXPECT_TRUE(rec.ListCalls().empty());
    ASSERT_EQ(rec.Totals().vertices, 0);
    const auto white = std::find_if(rec.ops.begin(), rec.ops.end(), [](const DrawRecorder::Op& op) {
        return op.kind == DrawRecorder::Op::kColor;
    });
    ASSERT_NE(white, rec.ops.end());
    EXPECT_EQ(white->args, (std::array<float, 4>{255, 255, 255, 0}));
}
