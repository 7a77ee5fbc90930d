// The tall flowering plants: their petal rings, the opening angle of plant B, the sway counters they
// share, what one Draw of each layout sends, and the meshes' shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "models/scenery/Plant07.h"
#include "sim/NullDrawSink.h"

namespace {

// A plant as the view leaves it after set-up, with the class-wide state of a fresh program.
struct Fresh {
    // Constructed before the constructor's body runs, so each test gets its own rings and opening
    // angle, while the static members have to be reset by hand below.
    CPlant07 plant;
    DrawRecorder rec;
    Fresh() {
        // These five are shared by all plants and outlive each one. Tests here count Draws
        // exactly, so a phase or count left over from an earlier test would shift the call on
        // which the sway advances or plant B turns.
        CPlant07::s_swayPhase = 0;
        CPlant07::s_swayCount = 0;
        CPlant07::s_leafPhase = 0;
        CPlant07::s_leafCount = 0;
        CPlant07::s_petalFalling = true;
        // The scope ends with the constructor, so rec keeps only what BuildLists sent. The centre
        // mesh test relies on that when it expects a single primitive in it.
        ScopedDrawSink scope(rec);
        plant.BuildLists();
    }
    // Moves the plant's state on and drops the output. The three texture numbers differ so that a
    // bind tells which argument a layout used.
    void Draw(int type, int times = 1) {
        NullDrawSink quiet(1);
        ScopedDrawSink scope(quiet);
        for (int i = 0; i < times; ++i) plant.Draw(type, 12, 15, 17);
    }
};

// Primitives of one Draw by what they are: each mesh's strips have their own vertex count.
struct Sent {
    int stemBands = 0, petals = 0, discLeaves = 0, stamens = 0, centreCalls = 0;
    std::vector<std::array<unsigned, 2>> binds;
};

// Performs one real Draw, so it also moves the rings and counters by one call. Parts are told
// apart only by strip length: a petal has 9 rows of 5 points, hence 8 strips of 2 x 5 = 10
// vertices, and a stamen gives 2 strips of 8. If a mesh's row length changes, its number here has
// to change with it.
Sent Record(CPlant07& plant, int type) {
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        plant.Draw(type, 12, 15, 17);
    }
    Sent s;
    int petalStrips = 0, stamenStrips = 0, discInner = 0;
    for (const auto& p : rec.primitives) {
        // The centre mesh is made of triangles in a display list, so it is counted through the
        // list calls further down instead.
        if (p.mode != kDrawQuadStrip) continue;
        if (p.vertexCount == 12) ++s.stemBands;
        if (p.vertexCount == 10) ++petalStrips;
        if (p.vertexCount == 66) ++s.discLeaves;
        if (p.vertexCount == 18) ++discInner;
        if (p.vertexCount == 8) ++stamenStrips;
    }
    // The divisions below drop remainders. Without these checks a petal sent with 7 strips, or
    // another mesh with strips of the same length, could go unnoticed.
    EXPECT_EQ(petalStrips % 8, 0);
    EXPECT_EQ(stamenStrips % 2, 0);
    EXPECT_EQ(discInner, s.discLeaves);
    EXPECT_EQ(rec.IncompletePrimitives(), 0);
    EXPECT_TRUE(rec.stack.empty());
    s.petals = petalStrips / 8;
    s.stamens = stamenStrips / 2;
    s.centreCalls = static_cast<int>(rec.ListCalls().size());
    s.binds = rec.TextureBinds();
    return s;
}

mesh::Box Bounds(const std::vector<std::array<float, 3>>& points) {
    // The box starts inside out so that the first point sets both corners. With no points it stays
    // that way, and ExpectBox then fails.
    mesh::Box b{{1e9, 1e9, 1e9}, {-1e9, -1e9, -1e9}};
    for (const auto& p : points) {
        b.min = {std::min(b.min.x, double(p[0])), std::min(b.min.y, double(p[1])),
                 std::min(b.min.z, double(p[2]))};
        b.max = {std::max(b.max.x, double(p[0])), std::max(b.max.y, double(p[1])),
                 std::max(b.max.z, double(p[2]))};
    }
    return b;
}

std::vector<std::array<float, 3>> Positions(const std::vector<mesh::MeshVertex>& v) {
    std::vector<std::array<float, 3>> p;
    for (const auto& m : v) p.push_back(m.pos);
    return p;
}

// Compares all six sides in both directions, so a mesh that falls short of its box fails just as
// one that sticks out does.
void ExpectBox(const mesh::Box& b, mesh::Box want, double tol) {
    EXPECT_NEAR(b.min.x, want.min.x, tol);
    EXPECT_NEAR(b.min.y, want.min.y, tol);
    EXPECT_NEAR(b.min.z, want.min.z, tol);
    EXPECT_NEAR(b.max.x, want.max.x, tol);
    EXPECT_NEAR(b.max.y, want.max.y, tol);
    EXPECT_NEAR(b.max.z, want.max.z, tol);
}

}  // namespace

TEST(Plant07Rings, EveryRingOfAFlowerTakesAsManyCallsFromBoundToBound) {
    Fresh f;
    struct Case {
        int ring;
        float step;
        int calls;
    };
    // The spans differ but the number of calls agrees within a flower, so its rings reach their
    // bounds together: ring 0 covers 0.05 x 1400 = 70 degrees and ring 1 covers 0.01785714 x 1400
    // = 25.
    const Case cases[] = {{0, 0.05f, 1400},       {1, 0.01785714f, 1400}, {3, 0.008928572f, 1400},
                          {4, 0.1f, 700},         {5, 0.09285714f, 700},  {8, 0.02857143f, 700},
                          {13, 0.04285714f, 700}, {14, 0.1f, 750},        {15, 0.05333333f, 750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ring);
        const auto& r = f.plant.m_petalRings[static_cast<std::size_t>(c.ring)];
        EXPECT_NEAR(r.step, c.step, 2e-8);
        EXPECT_NEAR((r.upper - r.lower) / r.step, c.calls, 1e-3);
        EXPECT_EQ(r.angle, r.upper);
        EXPECT_TRUE(r.falling);
    }
}

TEST(Plant07Rings, PlantARingsSwingAtHalfStepAndTurnJustPastTheirBounds) {
    Fresh f;
    const auto& ring4 = f.plant.m_petalRings[4];
    f.Draw(0);
    // Half of ring 4's step of 0.1, down from its upper bound of -10.
    EXPECT_FLOAT_EQ(ring4.angle, -10.05f);
    // Plant C's rings do not move with plant A.
    EXPECT_EQ(f.plant.m_petalRings[0].angle, -10);
    // That makes 1400 Draws of 0.05, or 70 degrees. In exact arithmetic this would end on -80; the
    // float sum ends a little below it. The ring still counts as falling here, because it turns
    // only on the next call, which also takes the first step up.
    f.Draw(0, 1399);
    EXPECT_LT(ring4.angle, -80.0f);
    EXPECT_GT(ring4.angle, -80.05f);
    EXPECT_TRUE(ring4.falling);
    const float low = ring4.angle;
    f.Draw(0);
    EXPECT_FALSE(ring4.falling);
    EXPECT_GT(ring4.angle, low);
    // The other rings of flower 1 have turned within a call or two of it.
    f.Draw(0, 2);
    for (int ring = 5; ring <= 8; ++ring)
        EXPECT_FALSE(f.plant.m_petalRings[static_cast<std::size_t>(ring)].falling);
    // Flower 3 needs 1500 Draws per swing.
    int draws = 1403;
    // So far 1 + 1399 + 1 + 2 = 1403 Draws have run. Ring 14 spans 0.1 x 750 = 75 degrees, which
    // at half step takes 1500 Draws and one more to turn. The limit of 2000 ends the loop if the
    // ring never turns.
    while (f.plant.m_petalRings[14].falling && draws < 2000) {
        f.Draw(0);
        ++draws;
    }
    EXPECT_GE(draws, 1501);
    EXPECT_LE(draws, 1503);
}

TEST(Plant07Rings, PlantCRingsTakeTheirFullStepAndWidenAsTheyOpen) {
    Fresh f;
    f.Draw(2);
    EXPECT_FLOAT_EQ(f.plant.m_petalRings[0].angle, -10.05f);
    // Ring 0 has half the step of ring 4 but takes it whole, so plant C also needs 1400 Draws for
    // a swing.
    f.Draw(2, 1399);
    EXPECT_LT(f.plant.m_petalRings[0].angle, -80.0f);
    EXPECT_TRUE(f.plant.m_petalRings[0].falling);

    struct Case {
        int ring;
        bool atLower;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{3, false}, Case{3, true}, Case{12, true}}) {
        SCOPED_TRACE(c.ring);
        auto& r = f.plant.m_petalRings[static_cast<std::size_t>(c.ring)];
        // One step that lands on the bound.
        r.falling = c.atLower;
        // The direction and the start have to agree: ring 0 falling from -80 + 0.05 lands on -80
        // and must return the width for the lower bound, while rising from -10 - 0.05 it lands on
        // -10 and must return the one for the upper.
        r.angle = c.atLower ? r.lower + r.step : r.upper - r.step;
        const float width = f.plant.StepPetalRing(c.ring, 1.0f);
        EXPECT_NEAR(width, c.atLower ? r.widthAtLower : r.widthAtUpper, 1e-5);
    }
}

TEST(Plant07PlantB, TheOpeningAngleSwingsByOneStepPerDrawAndTurnsPastItsBounds) {
    Fresh f;
    f.Draw(1);
    EXPECT_FLOAT_EQ(f.plant.m_petalAngle, -0.025f);
    f.Draw(1);  // a count of 2 draws the plant twice a frame
    EXPECT_FLOAT_EQ(f.plant.m_petalAngle, -0.05f);
    int draws = 2;
    // From 0 to -80 at 0.025 a Draw is 3200 Draws, give or take rounding. Unlike the petal rings,
    // plant B turns its flag in the same Draw that passes the bound, so the angle is still below
    // -80 when the loop ends and the next Draw already rises.
    while (CPlant07::s_petalFalling && draws < 4000) {
        f.Draw(1);
        ++draws;
    }
    EXPECT_NEAR(draws, 3200, 2);
    EXPECT_LT(f.plant.m_petalAngle, -80.0f);
    const float low = f.plant.m_petalAngle;
    f.Draw(1);
    EXPECT_NEAR(f.plant.m_petalAngle, low + 0.025f, 1e-4);
    // Plants A and C leave it alone.
    f.Draw(0);
    f.Draw(2);
    EXPECT_NEAR(f.plant.m_petalAngle, low + 0.025f, 1e-4);
}

TEST(Plant07PlantB, OnlyTheFirstRingIsTiltedWhileTheOthersLieOutsideTheirRange) {
    // Rotations about x by an angle between the petal scale and the -45 turn: the tilts of one Draw.
    const auto tilts = [](CPlant07& plant) {
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            plant.Draw(1, 0, 0, 0);
        }
        int tilted = 0;
        const auto ops = rec.MatrixOps();
        // Each match looks at the operation before it, so the scan starts at 1. Writing the bound
        // as i + 1 < size keeps it from wrapping round when nothing was recorded.
        for (std::size_t i = 1; i + 1 < ops.size(); ++i)
            if (ops[i - 1].kind == DrawRecorder::Op::kScale && ops[i - 1].args[2] == 0.5f &&
                ops[i].kind == DrawRecorder::Op::kRotate && ops[i].args[1] == 1)
                ++tilted;
        return tilted;
    };
    Fresh f;
    // Angle 0: ring 1 only (24 petals of 96); ring 2 needs an angle + 20 below 0.
    EXPECT_EQ(tilts(f.plant), 24);
    f.plant.m_petalAngle = -25;  // rings 1 and 2; ring 3's -25 + 30 and ring 4's + 40 are positive
    EXPECT_EQ(tilts(f.plant), 48);
    // The offsets 20, 30 and 40 leave -40, -30 and -20, all below 0, so the four rings of 24
    // petals are all tilted. The step of 0.025 that a Draw adds is too small to change any of
    // these cases.
    f.plant.m_petalAngle = -60;  // every ring
    EXPECT_EQ(tilts(f.plant), 96);
}

TEST(Plant07Sway, BothPhasesAdvanceOnEverySixthDrawAndTheRimCloses) {
    Fresh f;
    f.Draw(2, 5);
    EXPECT_EQ(CPlant07::s_leafPhase, 0);
    f.Draw(2);
    EXPECT_FLOAT_EQ(CPlant07::s_leafPhase, 0.15707962f);
    EXPECT_FLOAT_EQ(CPlant07::s_swayPhase, 0.15707962f);
    // After its 40th advance the phase passes 2 pi and starts again at 0.
    f.Draw(2, 6 * 39 - 1);
    EXPECT_GT(CPlant07::s_leafPhase, 6.0f);
    f.Draw(2);
    EXPECT_EQ(CPlant07::s_leafPhase, 0);

    float leaf[33], sway[17];
    for (int i = 0; i < 30; ++i) {
        f.plant.UpdateSway2(leaf, 33);
        f.plant.UpdateSway(sway, 17);
        // Compared exactly because the leaf's rim repeats its first point as its 33rd. If the two
        // offsets differed at all, the edge would open at the seam.
        EXPECT_EQ(leaf[0], leaf[32]);
        EXPECT_EQ(sway[0], 0);
        EXPECT_EQ(sway[1], 0);
        for (float v : leaf) EXPECT_LE(std::fabs(v), 0.005f);
    }
}

TEST(Plant07Draw, EachLayoutSendsItsPartsWithItsOwnTexture) {
    struct Case {
        int type;
        unsigned texture;
        int stemBands, petals, discLeaves, stamens, centreCalls;
    };
    // Stem bands: plant A five full stems; B 50 + 25 + 40 + 40 + 40; C 50 + 30 + 50 + 50.
    const Case cases[] = {{0, 15, 250, 75, 1, 36, 2}, {1, 17, 195, 96, 2, 0, 1}, {2, 12, 180, 18, 2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new plant for each layout, so that no case starts from angles or counters the one
        // before has moved.
        Fresh f;
        const Sent s = Record(f.plant, c.type);
        EXPECT_EQ(s.stemBands, c.stemBands);
        EXPECT_EQ(s.petals, c.petals);
        EXPECT_EQ(s.discLeaves, c.discLeaves);
        EXPECT_EQ(s.stamens, c.stamens);
        EXPECT_EQ(s.centreCalls, c.centreCalls);
        // Stops the test here when nothing was bound, since the next line reads the first bind.
        ASSERT_EQ(s.binds.size(), 1u);
        EXPECT_EQ(s.binds[0][1], c.texture);
    }
}

TEST(Plant07Draw, NothingIsDrawnOrMovedBeforeTheSetUp) {
    CPlant07 plant;
    // Read rather than taken as 0, since earlier tests may have left any value in the shared
    // counters. A plant that is not set up must leave them alone, or it would speed up the sway of
    // the others.
    const float phase = CPlant07::s_leafPhase;
    const int count = CPlant07::s_leafCount;
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        for (int type : {0, 1, 2}) plant.Draw(type, 1, 2, 3);
    }
    EXPECT_TRUE(rec.primitives.empty());
    EXPECT_TRUE(rec.ops.empty());
    EXPECT_EQ(CPlant07::s_leafPhase, phase);
    EXPECT_EQ(CPlant07::s_leafCount, count);
}

TEST(Plant07Meshes, TheCentreMeshIsCompiledOnceAtFiveTimesItsTable) {
    Fresh f;
    ASSERT_NE(f.plant.m_meshList, 0u);
    ASSERT_EQ(f.rec.primitives.size(), 1u);
    EXPECT_EQ(f.rec.primitives[0].mode, kDrawTriangles);
    // A primitive that carries the list's number was compiled into the list and not drawn
    // directly.
    EXPECT_EQ(f.rec.primitives[0].list, f.plant.m_meshList);
    EXPECT_EQ(f.rec.Counts(kDrawTriangles).triangles, 2456);

    const auto& m = CPlant07::CentreTable();
    EXPECT_EQ(m.faces.size(), 2456u);
    EXPECT_EQ(m.vertices.size(), 1355u);
    ExpectBox(Bounds(m.vertices), {{-0.3474, -0.3416, -0.5}, {0.3474, 0.3416, 0.5}}, 2e-3);
    EXPECT_EQ(m.faces[0].vertex, (std::array<std::uint16_t, 3>{0, 1, 2}));
    EXPECT_EQ(m.vertices[0], (std::array<float, 3>{-0.0657f, 0.1707f, 0.2056f}));
    EXPECT_EQ(m.normals[0], (std::array<float, 3>{0.6506f, -0.0159f, -0.7593f}));
    EXPECT_EQ(m.texCoords[0], (std::array<float, 2>{0.6582f, 1.0137f}));
    // Positions, normals and texture coordinates have their own indices and tables of their own
    // length, so each index is checked against its own table.
    for (const auto& face : m.faces)
        for (int c = 0; c < 3; ++c) {
            ASSERT_LT(face.vertex[static_cast<std::size_t>(c)], m.vertices.size());
            ASSERT_LT(face.normal[static_cast<std::size_t>(c)], m.normals.size());
            ASSERT_LT(face.tex[static_cast<std::size_t>(c)], m.texCoords.size());
        }
    const auto& v = f.rec.vertices[0];
    // The first vertex sent is corner 0 of face 0, which is table vertex 0: -0.0657 x 5 = -0.3285.
    EXPECT_FLOAT_EQ(v.pos[0], -0.0657f * 10 * 0.5f);
}

TEST(Plant07Meshes, EveryMeshFillsItsBoxAndKeepsItsGivenRows) {
    const auto& stem = CPlant07::StemTable();
    // 51 rings of 5 points, which make the 50 bands of a full stem. Ring r starts at index 5 x r,
    // so 250 below is the first point of the last ring.
    ASSERT_EQ(stem.size(), 255u);
    mesh::Vec3 ring0{};
    for (int k = 0; k < 5; ++k) ring0 = ring0 + mesh::Vec3{stem[k].pos[0], stem[k].pos[1], stem[k].pos[2]};
    EXPECT_NEAR(ring0.x / 5, -0.0154, 1e-4);
    EXPECT_NEAR(ring0.y / 5, -0.0080, 1e-4);
    EXPECT_NEAR(ring0.z / 5, 0.4991, 1e-4);
    EXPECT_NEAR(stem[250].pos[2], -0.49, 0.005);
    const mesh::Box sb = Bounds(Positions(stem));
    EXPECT_GE(sb.min.x, -0.04);
    EXPECT_LE(sb.max.x, 0.04);
    EXPECT_GE(sb.min.y, -0.04);
    EXPECT_LE(sb.max.y, 0.04);

    const auto& petal = CPlant07::PetalTable();
    ASSERT_EQ(petal.size(), 45u);
    ExpectBox(Bounds(Positions(petal)), {{-0.209, -0.1527, 0.4246}, {0.0993, 0.1527, 0.5}}, 1e-4);
    EXPECT_EQ(petal[0].pos, (std::array<float, 3>{-0.197f, 0.098f, 0.476f}));
    // The first row begins with a doubled point, so the first quad of that strip shrinks to a
    // triangle. The pair is part of the shape and must not be merged, or the rows would no longer
    // have 5 points each.
    EXPECT_EQ(petal[1].pos, petal[0].pos);
    EXPECT_EQ(petal[2].pos, (std::array<float, 3>{-0.184f, 0.134f, 0.478f}));
    EXPECT_EQ(petal[4].pos, (std::array<float, 3>{-0.152f, 0.146f, 0.476f}));
    EXPECT_EQ(petal[40].pos, (std::array<float, 3>{0.067f, -0.132f, 0.5f}));

    const auto& stamen = CPlant07::StamenTable();
    // Three rings of three points; indices 0, 3 and 6 are the starts of the rings.
    ASSERT_EQ(stamen.size(), 9u);
    ExpectBox(Bounds(Positions(stamen)), {{-0.052, -0.0584, 0.3525}, {0.0202, -0.0135, 0.5}}, 1e-4);
    EXPECT_NEAR(stamen[0].pos[2], 0.5, 1e-3);
    EXPECT_NEAR(stamen[3].pos[2], 0.444, 1e-3);
    EXPECT_EQ(stamen[6].pos, (std::array<float, 3>{-0.0484923f, -0.0177504f, 0.352539f}));

    const auto& disc = CPlant07::DiscTable();
    EXPECT_EQ(disc.rim[0], (std::array<float, 3>{-0.045f, 0.5f, 0.203f}));
    EXPECT_EQ(disc.rim[32], disc.rim[0]);
    std::vector<std::array<float, 3>> all(disc.rim.begin(), disc.rim.end());
    all.insert(all.end(), disc.octagon.begin(), disc.octagon.end());
    all.push_back(disc.centre);
    ExpectBox(Bounds(all), {{-0.494, -0.4999, -0.0459}, {0.494, 0.5, 0.241}}, 6e-3);

    // Every normal is a unit vector.
    const auto unit = [](const std::array<float, 3>& n) {
        // The tolerance allows for table values rounded to four places: the centre mesh's first
        // normal has a length of about 1.00003.
        return std::fabs(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) - 1) < 1e-3;
    };
    for (const auto* table : {&stem, &petal, &stamen})
        for (const auto& v : *table) EXPECT_TRUE(unit(v.normal));
    for (const auto& n : disc.normals) EXPECT_TRUE(unit(n));
    for (const auto& n : CPlant07::CentreTable().normals) EXPECT_TRUE(unit(n));
}

TEST(Plant07Meshes, TheDiscLeafRimRipplesByItsOffsetsAndTheStemBendsByItsTable) {
    CPlant07 plant;
    plant.SetScale(10, 15, 1);
    float offsets[33], zeros[51], bend[51];
    // The remainder gives entry 32 the same offset as entry 0, so the rim stays closed, while the
    // other entries all differ and a shifted index would show.
    for (int i = 0; i < 33; ++i) offsets[i] = 0.001f * static_cast<float>(i % 32);
    CPlant07::ClearTable(zeros, 51);
    CPlant07::FillSine(bend, 51, 0.15707962f, 0.01f);
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        plant.DrawLeafStrip(nullptr, offsets);
        // The recorded vertices already carry the scale in force when they were sent, so the rim
        // is checked against 10, 15, 1 and the stem against 30, 30, 20.
        plant.SetScale(30, 30, 20);
        plant.DrawStem(nullptr, nullptr, zeros, bend, 15, 40);
    }
    const auto& disc = CPlant07::DiscTable();
    // The empty quads pair, the rim strip, the centre strip, then the stem's pair and 25 bands.
    ASSERT_EQ(rec.primitives.size(), 3u + 1u + 25u);
    const int rimStart = rec.primitives[1].firstVertex;
    for (int i : {0, 5, 32}) {
        // The strip alternates between the rim and the inner edge, so rim point i is at position 2
        // x i. Its offset is added on all three axes and scaled along with the point.
        const auto& v = rec.vertices[static_cast<std::size_t>(rimStart + 2 * i)];
        const auto& r = disc.rim[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(v.pos[0], 10 * r[0] + 10 * offsets[i]);
        EXPECT_FLOAT_EQ(v.pos[1], 15 * r[1] + 15 * offsets[i]);
        EXPECT_FLOAT_EQ(v.pos[2], 1 * r[2] + 1 * offsets[i]);
    }
    const auto& stem = CPlant07::StemTable();
    const auto& band = rec.primitives[4];  // rings 15 and 16
    EXPECT_EQ(band.vertexCount, 12);
    const auto& first = rec.vertices[static_cast<std::size_t>(band.firstVertex)];
    // Ring 15 starts at stem[75], and the bend is looked up by the same ring number: a stem that
    // begins partway up uses bend[15] for its first ring, not bend[0].
    EXPECT_FLOAT_EQ(first.pos[1], (stem[75].pos[1] + 0 + bend[15]) * 30);
    EXPECT_FLOAT_EQ(first.pos[2], 20 * stem[75].pos[2]);
    int vertices = 0;
    for (std::size_t p = 4; p < rec.primitives.size(); ++p) vertices += rec.primitives[p].vertexCount;
    // Rings 15 to 40 enclose 25 bands of 12 vertices each.
    EXPECT_EQ(vertices, 300);
}
