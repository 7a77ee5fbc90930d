// The matrix steps of every plant's drawing: each push, pop, rotation, translation and scale a Draw,
// DrawStatic or compiled list makes, with its arguments, in order, written out here plant by plant
// from the plant's own layout (its rings, fronds, copies and root offsets). The vertex fixtures keep
// each vertex as the plant sends it, before these steps, so a wrong turn, shift or scale of one
// frond, stalk or copy shows only here.
//
// The objects get size, tilt and shift values that differ per axis, so a step that reads the wrong
// axis or field shows too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "models/scenery/Scenery.h"
#include "platform/Random.h"
#include "sim/DrawSink.h"

namespace {

using Op = DrawRecorder::Op;

// The steps a drawing should make, written as the drawing states them.
class Steps {
public:
    Steps& Push() { return Add(Op::kPush, {}); }
    Steps& Pop() { return Add(Op::kPop, {}); }
    Steps& Rotate(double angle, double x, double y, double z) { return Add(Op::kRotate, {angle, x, y, z}); }
    Steps& Translate(double x, double y, double z) { return Add(Op::kTranslate, {x, y, z, 0}); }
    Steps& Scale(double x, double y, double z) { return Add(Op::kScale, {x, y, z, 0}); }
    // `n` pushes each followed at once by its pop (a colour step between them, no geometry).
    Steps& EmptyPairs(int n) {
        for (int i = 0; i < n; ++i) Push().Pop();
        return *this;
    }
    struct Step {
        Op::Kind kind;
        std::array<double, 4> args;
    };
    std::vector<Step> steps;

private:
    Steps& Add(Op::Kind kind, std::array<double, 4> args) {
        steps.push_back({kind, args});
        return *this;
    }
};

const char* KindName(Op::Kind k) {
    switch (k) {
        case Op::kPush:
            return "push";
        case Op::kPop:
            return "pop";
        case Op::kRotate:
            return "rotate";
        case Op::kTranslate:
            return "translate";
        case Op::kScale:
            return "scale";
        default:
            return "other";
    }
}

// The recorded matrix steps are the stated ones, step by step, each argument to float rounding (the
// stated products are formed in double here, in float by the plants).
void ExpectSteps(const DrawRecorder& rec, const Steps& want) {
    const std::vector<Op> got = rec.MatrixOps();
    EXPECT_EQ(got.size(), want.steps.size());
    for (std::size_t i = 0; i < std::min(got.size(), want.steps.size()); ++i) {
        const Steps::Step& w = want.steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i << " (" << KindName(w.kind) << ")");
        ASSERT_EQ(got[i].kind, w.kind) << "got " << KindName(got[i].kind);
        for (std::size_t a = 0; a < 4; ++a)
            EXPECT_NEAR(got[i].args[a], w.args[a], 2e-6 * std::max(1.0, std::fabs(w.args[a])))
                << "argument " << a;
    }
}

DrawRecorder Record(const std::function<void()>& draw) {
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    draw();
    return rec;
}

constexpr SceneryScale kSize{0.7f, 0.45f, 0.05f};

// The three rings of eight arms of the tube plant, each arm turned onto its angle and moved so that
// its root sits on the centre, by the ring's part scale.
void TubePlantRings(Steps& s, const std::array<float, 3>& tilt) {
    const double ringScales[3][3] = {{10, 10, 10}, {1, 8, 20}, {1, 5, 30}};
    for (const auto& p : ringScales)
        for (int a = 0; a < 360; a += 45)
            s.Push()
                .Rotate(tilt[0] - 90, 1, 0, 0)
                .Rotate(a, 0, 0, 1)
                .Rotate(tilt[2] - 160, 0, 0, 1)
                .Translate(p[0] * 0.492957, p[1] * -0.403705, p[2] * 0.379808)
                .Pop();
}

// Blades fanned about the base: `first`, then every `step` degrees, each moved onto its base point by
// the part scale (sx, sy, sz).
void BladeFan(Steps& s, int count, double first, double step, double sx, double sy, double sz) {
    for (int i = 0; i < count; ++i)
        s.Push()
            .Rotate(90, 1, 0, 0)
            .Rotate(first + step * i, 0, 0, 1)
            .Translate(sx * -0.0980393, sy * -0.0957351, sz * -0.497306)
            .Pop();
}

// The three colour-ramp lists of a table-mesh Create: a whole-list scale, then 45 steps that each
// push, set a colour and pop.
void ColourRamps(Steps& s) {
    s.Scale(0.6, 0.5, 0.6).EmptyPairs(45);  // green
    s.Scale(0.5, 0.5, 0.5).EmptyPairs(45);  // sand
    s.Scale(0.5, 0.6, 0.6).EmptyPairs(45);  // purple
}

// One copy of a table mesh: its fixed turn, then the turns Create was given.
void MeshTurns(Steps& s, const std::array<double, 3>& rotation) {
    s.Rotate(225, 0, 0, 1)
        .Rotate(rotation[0], 1, 0, 0)
        .Rotate(rotation[1], 0, 1, 0)
        .Rotate(rotation[2], 0, 0, 1);
}

class PlantSteps : public testing::Test {
protected:
    void SetUp() override { platform::RandReset(); }
};

}  // namespace

// Kind 0 draws object 0 animated (variant 0), kind 14 the others unanimated; another variant only
// scales and draws nothing.
TEST_F(PlantSteps, TubePlantTurnsEachArmOntoItsRing) {
    CPlant00 p;
    p.m_size = kSize;
    p.m_tilt = {2.5f, 7.5f, 4.25f};
    Steps animated;
    animated.Push().Scale(0.8 * kSize.x, 0.8 * kSize.y, 0.8 * kSize.z);
    TubePlantRings(animated, p.m_tilt);
    animated.Pop();
    ExpectSteps(Record([&] { p.Draw(0); }), animated);

    Steps still;
    still.Push().Scale(kSize.x, kSize.y, kSize.z);
    TubePlantRings(still, p.m_tilt);
    still.Pop();
    ExpectSteps(Record([&] { p.DrawStatic(); }), still);

    Steps other;
    other.Push().Scale(0.8 * kSize.x, 0.8 * kSize.y, 0.8 * kSize.z).Pop();
    ExpectSteps(Record([&] { p.Draw(1); }), other);
}

// Kind 15: four leaves a quarter turn apart, each moved by the part scale the leaf before it left.
TEST_F(PlantSteps, FourLeafPlantPlacesEachLeafWithThePreviousLeafsScale) {
    CPlant15 p;
    p.m_size = kSize;
    p.m_tilt = {3.5f, 6.5f, 1.25f};
    p.m_offset = {0.3f, -0.2f, 0.7f};
    const auto leaves = [&](std::array<double, 3> scale) {
        Steps s;
        s.Push().Scale(kSize.x, kSize.y, kSize.z);
        for (int i = 1; i <= 4; ++i) {
            s.Push()
                .Translate(p.m_offset[0], 0, 0)
                .Translate(0, p.m_offset[1], 0)
                .Translate(0, 0, p.m_offset[2])
                .Rotate(p.m_tilt[0] - 90, 1, 0, 0)
                .Rotate(p.m_tilt[1] - 90 * (i - 1), 0, 0, 1)
                .Rotate(p.m_tilt[2], 0, 0, 1)
                .Translate(scale[0] * -0.0905328, scale[1] * -0.184795, scale[2] * 0.232735)
                .Pop();
            scale = {10, 10, 5.0 * i};
        }
        s.Pop();
        return s;
    };
    ExpectSteps(Record([&] { p.DrawStatic(); }), leaves({5, 5, 5}));
    // A second call starts from the last leaf's scale.
    ExpectSteps(Record([&] { p.DrawStatic(); }), leaves({10, 10, 20}));
}

// Kind 1: eight fronds 45 degrees apart, tipped up and moved onto their base vertex.
TEST_F(PlantSteps, FrondPlantFansEightFronds) {
    CPlant01 p;
    p.m_size = kSize;
    Steps s;
    s.Push().Scale(0.8 * kSize.x, 0.8 * kSize.y, 0.8 * kSize.z);
    for (int a = 90; a <= 405; a += 45)
        s.Push()
            .Rotate(60, 1, 0, 0)
            .Rotate(a - 160, 0, 0, 1)
            .Translate(10 * -0.474594, 2 * 0.0955728, 10 * -0.123621)
            .Pop();
    s.Pop();
    ExpectSteps(Record([&] { p.Draw(); }), s);
}

// Kind 2: four fronds a quarter turn apart about y, each of its own height, tipped and moved onto its
// stem's root.
TEST_F(PlantSteps, PadFrondPlantTurnsFourFrondsOfTheirOwnHeights) {
    CPlant02 p;
    p.m_size = kSize;
    const double heights[4] = {13, 11, 8, 11};
    Steps s;
    s.Push();
    for (int f = 0; f < 4; ++f)
        s.Push()
            .Scale(kSize.x, kSize.y, kSize.z)
            .Rotate(90 * f, 0, 1, 0)
            .Push()
            .Rotate(120, 1, 0, 0)
            .Rotate(-160, 0, 0, 1)
            .Translate(-0.0441879 * 10, -0.0470131 * 10, 1.077805 * heights[f])
            .Pop()
            .Pop();
    s.Pop();
    ExpectSteps(Record([&] { p.Draw(); }), s);
}

// Kind 5: the tuft, its turned blade beside it and the half-size copy turned about and moved back.
TEST_F(PlantSteps, BladeTuftDrawsItsTurnedBladeAndItsHalfSizeCopy) {
    CPlant05 p;
    p.m_size = kSize;
    const double n = p.m_sizeLevel;
    const auto turnedBlade = [n](Steps& s) {
        s.Push().Translate(n * 0.1131, n * 0.0528293, n * -0.0006896).Rotate(180, 0, 0, 1).Pop();
    };
    Steps s;
    s.Rotate(-90, 1, 0, 0).Push().Scale(kSize.x, kSize.y, kSize.z);
    s.Push().Pop();
    turnedBlade(s);
    s.Push().Scale(0.5, 0.5, 0.5).Rotate(180, 0, 0, 1).Translate(1.7, -2, -3);
    turnedBlade(s);
    s.Pop().Pop();
    ExpectSteps(Record([&] { p.Draw(1); }), s);
}

// Kind 13: three rings of 180 stalks (upright, tipped +45 and -45 degrees about z), each stalk turned
// onto its angle, stretched by its own length and moved onto the common root.
TEST_F(PlantSteps, StalkTuftStretchesEveryStalkByItsOwnLength) {
    CPlant13 p;
    const std::array<double, 3> scale = {0.9, 1.3, 0.6};
    Record([&] { p.Create(scale[0], scale[1], scale[2], 0, 0, 0); });
    const double tilts[3] = {0, 45, -45};
    Steps s;
    for (double tilt : tilts) {
        s.Push();
        for (int a = 0; a < 360; a += 2) {
            s.Push();
            if (tilt != 0) s.Rotate(tilt, 0, 0, 1);
            s.Rotate(a, 0, 1, 0)
                .Rotate(130, 0, 0, 1)
                .Scale(0.01, p.m_stalkLength[static_cast<std::size_t>(a)] * 5.0, 0.01)
                .Translate(p.m_sizeLevel[0] * scale[0] * 0.0484923, p.m_sizeLevel[1] * scale[1] * 0.0177504,
                           p.m_sizeLevel[2] * scale[2] * -0.352539)
                .Pop();
        }
        s.Pop();
    }
    ExpectSteps(Record([&] { p.Draw(); }), s);
}

// Kind 16: the decoration's fixed placement round the theme's list, whichever theme; lists B, B, C, D
// for themes 0 to 3, none for another.
TEST_F(PlantSteps, ThemedDecorationPlacesTheThemesList) {
    CPlant16 p;
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    p.BuildLists();
    Steps s;
    s.Push().Translate(0, 0.9, 0).Rotate(-91, 1, 0, 0).Rotate(16, 0, 1, 0).Rotate(-93, 0, 0, 1).Pop();
    const unsigned lists[5] = {p.m_listB, p.m_listB, p.m_listC, p.m_listD, 0};
    for (int theme = 0; theme < 5; ++theme) {
        SCOPED_TRACE(testing::Message() << "theme " << theme);
        rec.Clear();
        p.Draw(theme);
        ExpectSteps(rec, s);
        EXPECT_EQ(rec.ListCalls(),
                  lists[theme] ? std::vector<unsigned>{lists[theme]} : std::vector<unsigned>{});
    }
}

// Kinds 9 and 12 call one list each, compiled by Create: the copies of the mesh, each placed, turned
// and scaled as the plant lays them out, then (kind 12) the colour-ramp lists.
TEST_F(PlantSteps, TableMeshPlantsCompileTheirPlacedCopies) {
    const std::array<double, 3> rotation = {-9, 7, -4};
    {
        SCOPED_TRACE("kind 12");
        CPlant12 p;
        Steps s;
        s.Rotate(-15, 0, 0, 1);
        s.Push();
        MeshTurns(s, rotation);
        s.Pop();
        struct Copy {
            double tx, ty, tz, turn, sx, sy, sz;
        };
        const Copy copies[4] = {{-2.5, 0, 0.5, 270, 0.6, 0.7, 1},
                                {-2.1, 2, 0.5, -45, 0.6, 0.7, 1},
                                {3, 3, 0.5, 45, 0.6, 0.7, 1},
                                {5.5, -1, 0.5, 135, 0.6, 0.5, 1}};
        for (const Copy& c : copies) {
            s.Push().Translate(c.tx, c.ty, c.tz).Rotate(c.turn, 0, 1, 0).Scale(c.sx, c.sy, c.sz);
            MeshTurns(s, rotation);
            s.Pop();
        }
        ColourRamps(s);
        ExpectSteps(Record([&] { p.Create(15.5f, 16.4f, 17.05f, -9, 7, -4); }), s);
    }
    {
        SCOPED_TRACE("kind 9");
        CPlant09 p;
        Steps s;
        struct Copy {
            double tx, ty, tz, sx, sy, sz, turnZ;
        };
        const Copy copies[3] = {
            {0, 5, 0, 1, 2, 1, 62}, {5, 0, 0, 1.5, 1, 1, -62}, {10, 4, 1, 1.1, 2.2, 1.3, -45}};
        for (const Copy& c : copies) {
            s.Push()
                .Translate(c.tx, c.ty, c.tz)
                .Scale(c.sx, c.sy, c.sz)
                .Rotate(-92, 1, 0, 0)
                .Rotate(c.turnZ, 0, 0, 1);
            MeshTurns(s, rotation);
            s.Pop();
        }
        s.Push().Translate(3, -1, 1).Rotate(-45, 1, 0, 0).Rotate(45, 0, 0, 1).Rotate(45, 0, 0, 1);
        MeshTurns(s, rotation);
        s.Pop();
        ExpectSteps(Record([&] { p.Create(10.5f, 11.4f, 12.05f, -9, 7, -4); }), s);
    }
    {
        SCOPED_TRACE("branch cluster");
        CBranchCluster p;
        Steps s;
        s.Rotate(-930, 0, 1, 0);
        s.Push().Scale(0.5, 1, 0.5).Rotate(-90, 1, 0, 0).Rotate(-90, 0, 0, 1);
        MeshTurns(s, rotation);
        s.Pop().Push().Scale(0.5, 1, 0.5).Translate(0.5, 0, 0).Rotate(-86, 1, 0, 0);
        MeshTurns(s, rotation);
        s.Pop().Push().Rotate(-15, 1, 0, 0).Scale(0.8, 0.8, 0.8).Translate(1.5, 1, 1).Rotate(-90, 1, 0, 0);
        MeshTurns(s, rotation);
        s.Pop().Push().Rotate(-15, 1, 0, 0).Scale(0.2, 0.8, 0.2).Translate(-1.5, 1, 1).Rotate(45, 1, 0, 0);
        MeshTurns(s, rotation);
        s.Pop();
        ColourRamps(s);
        ExpectSteps(Record([&] { p.Create(20.5f, 10.4f, 20.05f, -9, 7, -4); }), s);
    }
}

// The plants compiled into lists nothing calls still lay out their blades as they are meant to.
TEST_F(PlantSteps, BladeAndCrossPlantsFanTheirBlades) {
    {
        SCOPED_TRACE("blade plant");
        CBladePlant p;
        p.m_size = kSize;
        Steps still;
        still.Push().Scale(kSize.x, kSize.y, kSize.z);
        BladeFan(still, 6, -150, -60, 10, 10, 20);
        still.Pop();
        ExpectSteps(Record([&] { p.DrawStatic(); }), still);
        Steps clump;
        clump.Push().Rotate(45, 1, 0, 0);
        BladeFan(clump, 9, -150, -40, 2, 2, 0.6);
        clump.Pop();
        ExpectSteps(Record([&] { p.DrawClumpPlant(); }), clump);
    }
    {
        SCOPED_TRACE("cross plant");
        CCrossPlant p;
        p.m_size = kSize;
        p.m_tiltOffset = 3.5f;
        p.m_turn = -12.5f;
        p.m_shift = {0.4f, -0.3f, 0.9f};
        Steps s;
        s.Push().Scale(kSize.x, kSize.y, kSize.z);
        for (int angle = 0; angle < 360; angle += 90)
            s.Push()
                .Translate(p.m_shift[0], 0, 0)
                .Translate(0, p.m_shift[1], 0)
                .Translate(0, 0, p.m_shift[2])
                .Rotate(90 + p.m_tiltOffset, 1, 0, 0)
                .Rotate(p.m_turn, 0, 1, 0)
                .Rotate(angle, 0, 0, 1)
                .Translate(1.41564, -3.946815, -4.8429)
                .Pop();
        s.Pop();
        ExpectSteps(Record([&] { p.DrawStatic(); }), s);
    }
}

namespace {

// A petal ring as its plant sets it up: bounds, step, the petal's y and z scale, its width at either
// bound, and the petals' count, first angle and spacing.
struct StatedRing {
    double upper, lower, step, scaleY, scaleZ, widthAtUpper, widthAtLower;
    int count;
    double first, spacing;
};
const StatedRing kRings[16] = {
    {-10, -80, 0.05, 0.4, 1, 0.5, 1, 3, 0, 120},
    {-5, -30, 0.01785714, 0.6, 1, 0.3, 0.8, 4, 45, 90},
    {0, -20, 0.01428571, 0.65, 1, 0.3, 0.45, 5, 0, 72},
    {2.5, -10, 0.008928572, 0.7, 1, 0.1, 0.2, 6, 45, 60},
    {-10, -80, 0.1, 1, 0.5, 0.2, 0.3, 6, 0, 60},
    {-5, -70, 0.09285714, 0.9, 0.5, 0.15, 0.2, 6, 30, 60},
    {-2, -60, 0.08285714, 0.8, 0.5, 0.1, 0.15, 6, 0, 60},
    {0, -40, 0.05714286, 0.7, 0.5, 0.05, 0.1, 6, 30, 60},
    {0, -20, 0.02857143, 0.6, 0.5, 0.05, 0.1, 6, 0, 60},
    {-10, -80, 0.1, 0.4, 0.5, 0.2, 0.3, 6, 0, 60},
    {-5, -70, 0.09285714, 0.6, 0.5, 0.15, 0.2, 6, 30, 60},
    {-2, -60, 0.08285714, 0.65, 0.5, 0.1, 0.15, 6, 0, 60},
    {0, -40, 0.05714286, 0.7, 0.5, 0.05, 0.1, 6, 30, 60},
    {0, -30, 0.04285714, 0.75, 0.5, 0.05, 0.1, 6, 0, 60},
    {-5, -80, 0.1, 0.4, 0.5, 0.2, 0.3, 6, 0, 60},
    {0, -40, 0.05333333, 0.3, 0.5, 0.2, 0.3, 9, 0, 40},
};

// Moves a petal onto the ring centre by the part scale (px, py, pz).
void PetalRoot(Steps& s, double px, double py, double pz) {
    s.Rotate(-45, 0, 0, 1).Translate(px * -0.068951, py * 0.114618, pz * -0.494455);
}

// The petals of ring `r` in the first Draw after set-up: the ring has moved one step (times k) down
// from its upper bound, and its width follows the angle.
void FirstPetalRing(Steps& s, int r, double k, double partScale) {
    const StatedRing& ring = kRings[r];
    const double angle = ring.upper - k * ring.step;
    const double width = std::fabs((angle - ring.upper) / (ring.lower - ring.upper) *
                                   (ring.widthAtLower - ring.widthAtUpper)) +
                         ring.widthAtUpper;
    for (int i = 0; i < ring.count; ++i) {
        s.Push().Rotate(ring.first + ring.spacing * i, 0, 1, 0).Push().Scale(width, ring.scaleY, ring.scaleZ);
        s.Rotate(angle, 1, 0, 0);
        PetalRoot(s, partScale, partScale, partScale);
        s.Pop().Pop();
    }
}

// A stem in its own push, turned upright and by 45 degrees about z; its bend and scale are the
// mesh's own and make no step. The upright stems the layouts turn themselves have no push of their own.
void TurnedStem(Steps& s) {
    s.Push().Rotate(-90, 1, 0, 0).Rotate(45, 0, 0, 1).Pop();
}

// The four rings of twelve petals of one flower of plant B, at opening angle `open`.
void PlantBFlower(Steps& s, int flower, double open, double pz) {
    const double q = open * -0.011111111 * 0.5;
    struct Ring {
        double lift, first, axisY, sx, sy, tiltBy;
        bool always;
    };
    const Ring rings[4] = {{flower == 1 ? 0.0 : 0.2, 0, 1, (q + 0.5) * 0.25, q + 0.25, 0, true},
                           {0.2, 45, 1, (q + 0.4) * 0.25, q + 0.25, 20, false},
                           {0.4, 25, 0.2, (q + 0.4) * 0.25, q + 0.15, 30, false},
                           {0.6, 45, 1, (q + 0.4) * 0.25, q + 0.1, 40, false}};
    for (int r = 0; r < 4; ++r) {
        const Ring& ring = rings[r];
        for (int j = 0; j < 12; ++j) {
            s.Push();
            if (ring.lift != 0) s.Translate(0, ring.lift, 0);
            s.Rotate(ring.first + 30 * j, 0, ring.axisY, 0).Push().Scale(ring.sx, ring.sy, 0.5);
            const double tilt = open + ring.tiltBy;
            if (ring.always)
                s.Rotate(open, 1, 0, 0);
            else if (tilt > -90 && tilt < 0)
                s.Rotate(tilt, 1, 0, 0);
            PetalRoot(s, 30, 30, pz);
            s.Pop().Pop();
        }
    }
}

Steps PlantA() {
    Steps s;
    s.Push().Translate(-14, 0, -9.4);
    // Flower 1 and its stem.
    s.Push().Translate(-0.2, 9.8, 0.1);
    for (int r = 4; r <= 8; ++r) FirstPetalRing(s, r, 0.5, 20);
    s.Pop().Push().Translate(0.02, 0.02, 0);
    TurnedStem(s);
    s.Pop();
    // Flower 2, turned, and its stem.
    s.Push().Translate(-5.3, -1.4, 0).Rotate(25, 0, 0, 1);
    s.Push().Translate(-0.1, 0, 0).Translate(0, 10.1, 0).Translate(0, 0, 0.1);
    for (int r = 9; r <= 13; ++r) FirstPetalRing(s, r, 0.5, 20);
    s.Pop().Push().Translate(0.12, 0.02, 0);
    TurnedStem(s);
    s.Pop().Pop();
    // Flower 3 with a centre inside, and its stem.
    s.Push().Translate(1.8, 5.1, 21.9).Rotate(62.5, 1, 0, 0).Rotate(-483, 0, 1, 0).Rotate(4.5, 0, 0, 1);
    s.Push().Rotate(180, 1, 0, 0);
    s.Push().Rotate(105, 1, 0, 0).Rotate(90, 1, 0, 0).Translate(-0.1, -5, 0);
    for (int r = 14; r <= 15; ++r) FirstPetalRing(s, r, 0.5, 20);
    s.Pop();
    s.Push()
        .Translate(0.04999, 4.049999, 1.05)
        .Rotate(-90, 1, 0, 0)
        .Rotate(180, 0, 1, 0)
        .Scale(0.3, 0.3, 0.3)
        .Pop();
    s.Pop().Push().Translate(0.1, -14.7, -1.8);
    TurnedStem(s);
    s.Pop().Pop();
    // The stamen head on its stem.
    s.Push().Translate(3.79, 1.5, 6.5).Rotate(-26, 0, 0, 1);
    TurnedStem(s);
    s.Push().Push().Translate(0.1, 14.7, 3.4).Rotate(-162, 1, 0, 0);
    s.Translate(0.04999, 4.049999, 1.05).Rotate(-90, 1, 0, 0).Rotate(180, 0, 1, 0).Scale(0.7, 0.7, 0.7).Pop();
    s.Push().Translate(-0.2, 9.15, 0.0999).Rotate(-162, 1, 0, 0).Scale(0.5, 0.25, 0.5);
    for (int a = 0; a < 360; a += 10)
        s.Push()
            .Rotate(a, 0, 1, 0)
            .Rotate(90, 1, 0, 0)
            .Translate(30 * 0.0484923, 30 * 0.0177504, 30 * -0.352539)
            .Pop();
    s.Pop().Pop().Pop();
    // The leaf on its unturned stem.
    s.Push().Translate(10, -1.4, 0).Push().Rotate(-90, 1, 0, 0).Pop();
    s.Push().Translate(-0.5, 0, 0).Translate(0, 10.4, 0).Rotate(-81, 1, 0, 0).Pop().Pop();
    s.Pop();
    return s;
}

Steps PlantB(double open) {
    Steps s;
    s.Push().Translate(7.5, -5, 20).Push().Scale(0.3, 0.3, 0.3);
    s.Push().Translate(1.3, 0, 0).Rotate(1, 0, 0, 1);
    TurnedStem(s);
    s.Pop();
    s.Push().Translate(1, 9.9, 0.5).Rotate(20, 0, 0, 1);
    PlantBFlower(s, 1, open, 30);
    s.Pop();
    s.Push()
        .Translate(-1.8, 0.3, -4.4)
        .Rotate(12, 0, 0, 1)
        .Translate(-0.2, -4.4, 4.4)
        .Rotate(-355.5, 0, 1, 0);
    TurnedStem(s);
    s.Push().Translate(-4.2, -4.0999, -5.8999).Rotate(33.5, 1, 0, 0).Rotate(-19.5, 0, 0, 1);
    s.Translate(-0.3, 10.1, 0).Rotate(28.5, 0, 0, 1);
    PlantBFlower(s, 2, open, 20);
    s.Pop().Pop();
    const auto leaf = [&s] {
        s.Push().Translate(-2.9, -7.1, 0.3).Rotate(22.5, 0, 0, 1);
        TurnedStem(s);
        s.Pop().Push().Translate(-5.3, -4.3, -0.7).Rotate(250, 1, 0, 0).Rotate(5, 0, 1, 0).Pop();
    };
    s.Push().Scale(1, 2, 1).Translate(-4.4, 5.8, 0).Rotate(1, 0, 0, 1);
    leaf();
    s.Pop().Push().Scale(1, 2, 1).Translate(7.8999, 5.1, -3.3).Rotate(-181, 0, 1, 0).Rotate(11, 0, 0, 1);
    leaf();
    s.Pop();
    s.Push().Translate(-1, 0, 6);
    s.Push().Translate(2.2, -4.8, -9.9).Rotate(-69, 1, 0, 0).Rotate(19, 0, 1, 0).Rotate(34, 0, 0, 1);
    s.Pop().Push().Translate(6.6, 8.5, -4.7).Rotate(-62, 1, 0, 0).Rotate(25, 0, 1, 0).Pop().Pop();
    s.Pop().Pop();
    return s;
}

Steps PlantC() {
    Steps s;
    s.Push().Translate(26, 0, -9.4);
    s.Push().Rotate(1, 0, 0, 1);
    TurnedStem(s);
    s.Push().Translate(-0.2, 9.9, 0.8).Rotate(-55, 0, 1, 0);
    for (int r = 0; r <= 3; ++r) FirstPetalRing(s, r, 1, 20);
    s.Pop().Pop();
    s.Push().Scale(0.8, 0.8, 0.8).Translate(0.15, 2.9, 0.9).Rotate(-190, 0, 1, 0).Rotate(-2, 0, 0, 1);
    TurnedStem(s);
    s.Push().Translate(-1.2, 4.7, -0.3).Rotate(-99, 1, 0, 0).Rotate(-25, 0, 1, 0).Pop().Pop();
    s.Push().Translate(-6.3, -0.8, 0).Rotate(22.5, 0, 0, 1);
    TurnedStem(s);
    s.Push()
        .Translate(0, 10.1, 1)
        .Rotate(-64.5, 1, 0, 0)
        .Rotate(-22, 0, 1, 0)
        .Rotate(180, 0, 0, 1)
        .Pop()
        .Pop();
    s.Push().Translate(6.4, -1.4, 0).Rotate(-30.5, 0, 0, 1);
    s.Push().Rotate(-90, 1, 0, 0).Pop();
    s.Push().Translate(-0.5, 10.4, 0).Rotate(-81, 1, 0, 0).Pop().Pop();
    s.Pop();
    return s;
}

}  // namespace

// Kinds 7, 8 and 10: the three tall plants, each flower, stem, leaf, centre and stamen placed as the
// plant lays it out, in the first Draw after set-up. Plant B is drawn half open too, so that the
// tilts its inner rings take only then show.
TEST_F(PlantSteps, TallPlantsPlaceEveryFlowerStemAndLeaf) {
    CPlant07::s_swayPhase = 0;
    CPlant07::s_swayCount = 0;
    CPlant07::s_leafPhase = 0;
    CPlant07::s_leafCount = 0;
    CPlant07::s_petalFalling = true;
    CPlant07 p;
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    p.BuildLists();
    const auto draw = [&](int type) {
        rec.Clear();
        p.Draw(type, 12, 15, 17);
    };
    {
        SCOPED_TRACE("kind 7");
        draw(0);
        ExpectSteps(rec, PlantA());
    }
    {
        SCOPED_TRACE("kind 8");
        draw(1);
        ExpectSteps(rec, PlantB(0));
        p.m_petalAngle = -35;
        draw(1);
        ExpectSteps(rec, PlantB(-35));
    }
    {
        SCOPED_TRACE("kind 10");
        draw(2);
        ExpectSteps(rec, PlantC());
    }
}
