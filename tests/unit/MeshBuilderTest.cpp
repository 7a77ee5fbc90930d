// The mesh builder, and every part table of every built fish class checked against the model's own
// numbers: strips and rings, extents (all inside, every bound reached), the given rows bit for bit,
// unit normals, texture coordinates in range, fins and eyes on their bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/fish/Fish01.h"
#include "models/fish/Fish03.h"
#include "models/fish/Fish04.h"
#include "models/fish/FishClassKit.h"
#include "models/fish/Fish24.h"
#include "models/mesh/MeshBuilder.h"

namespace {

using mesh::MeshTable;
using mesh::MeshVertex;

// ---------------------------------------------------------------------------------------------------
// The builder's own pieces
// ---------------------------------------------------------------------------------------------------

TEST(MeshProfile, PassesThroughItsPointsWithoutOvershootAndIsFlatBeyondThem) {
    const mesh::Profile p{{0, 0}, {0.3, 1}, {0.6, 1}, {1, 0.2}};
    EXPECT_DOUBLE_EQ(p(0), 0);
    EXPECT_DOUBLE_EQ(p(0.3), 1);
    EXPECT_DOUBLE_EQ(p(0.6), 1);
    EXPECT_DOUBLE_EQ(p(1), 0.2);
    EXPECT_DOUBLE_EQ(p(-5), 0);
    EXPECT_DOUBLE_EQ(p(5), 0.2);
    // A flat stretch between equal points stays flat; no value leaves the range of its neighbours.
    for (double u = 0; u <= 1; u += 0.01) {
        EXPECT_GE(p(u), 0 - 1e-12);
        EXPECT_LE(p(u), 1 + 1e-12);
        if (u > 0.3 && u < 0.6) {
            EXPECT_NEAR(p(u), 1, 1e-12);
        }
    }
    EXPECT_TRUE(mesh::Profile().Empty());
    EXPECT_DOUBLE_EQ((mesh::Profile{{0.5, 3}})(0.1), 3);
}

TEST(MeshCurve, RunsFromItsFirstPointToItsLastEvenlyByArcLength) {
    const mesh::Curve line{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    EXPECT_NEAR(line.At(0).x, 0, 1e-12);
    EXPECT_NEAR(line.At(1).x, 3, 1e-9);
    EXPECT_NEAR(line.At(0.5).x, 1.5, 1e-3);
    const mesh::Curve bend{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    EXPECT_NEAR(bend.At(0.5).x, 1, 1e-3);  // symmetric: halfway is the middle point
    EXPECT_NEAR(bend.At(0.5).y, 1, 1e-3);
    EXPECT_NEAR(mesh::Length(bend.At(1) - mesh::Vec3{2, 0, 0}), 0, 1e-9);
}

// A plain loft of 6 rings and 2 strips around the lower half: the fit reaches the extents exactly,
// rings run in table order, normals point out of the body, and a fixed row replaces the built one.
TEST(MeshBuilder, LoftIsFittedIntoItsExtentsWithOutwardNormalsAndFixedRowsVerbatim) {
    mesh::PartBuilder b("test");
    b.Extents({{-1, -0.2, -0.3}, {1, 0, 0.1}}).Mirrored();
    b.Loft({.rings = 6,
            .strips = 2,
            .from = 0,
            .to = 0.5,
            .x0 = -0.9,
            .x1 = 0.8,
            .top = {{-1, 0.2}, {1, 0.1}},
            .bottom = {{-1, -0.2}, {1, -0.1}},
            .halfWidth = {{-1, 0.1}, {0, 0.2}, {1, 0.05}},
            .tex = {0.1, 0.5, 0.2, 0.4}});
    const MeshVertex fixed{{0.5f, -0.1f, 0.0f}, {0, -1, 0}, {0.25f, 1.25f}};
    b.Fix(3, fixed);
    const MeshTable t = b.Build();
    ASSERT_EQ(t.strips.size(), 2u);
    EXPECT_EQ(t.strips[1].first, 12);
    EXPECT_EQ(t.vertices.size(), 24u);
    EXPECT_EQ(t.DrawnVertices(), 48);
    float lo[3] = {9, 9, 9}, hi[3] = {-9, -9, -9};
    for (std::size_t i = 0; i < t.vertices.size(); ++i) {
        if (i == 3) continue;
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], t.vertices[i].pos[a]);
            hi[a] = std::max(hi[a], t.vertices[i].pos[a]);
        }
    }
    EXPECT_FLOAT_EQ(lo[0], -1);
    EXPECT_FLOAT_EQ(hi[0], 1);
    EXPECT_FLOAT_EQ(lo[1], -0.2f);
    EXPECT_FLOAT_EQ(hi[1], 0);
    EXPECT_FLOAT_EQ(lo[2], -0.3f);
    EXPECT_FLOAT_EQ(hi[2], 0.1f);
    // Ring 0 of strip 0 starts on the belly midline, with a normal pointing down.
    EXPECT_EQ(t.At(0, 0, 0).pos[1], 0);
    EXPECT_LT(t.At(0, 0, 0).normal[2], -0.9f);
    // At the widest point the normal points out of the -y side; texture v is the rectangle's t1.
    EXPECT_LT(t.At(1, 2, 1).normal[1], -0.9f);
    EXPECT_NEAR(t.At(1, 2, 1).tex[1], 1.4f, 1e-6);
    // Rings advance along x from s0 to s1.
    EXPECT_FLOAT_EQ(t.At(0, 0, 0).tex[0], 0.1f);
    EXPECT_FLOAT_EQ(t.At(0, 5, 0).tex[0], 0.5f);
    EXPECT_LT(t.At(0, 0, 0).pos[0], t.At(0, 1, 0).pos[0]);
    EXPECT_EQ(t.vertices[3].pos, fixed.pos);
    EXPECT_EQ(t.vertices[3].normal, fixed.normal);
    EXPECT_EQ(t.vertices[3].tex, fixed.tex);
}

// A fin laid on a body: its root follows the body's surface, so the gap the table reports is small,
// while a root placed off the body is reported.
TEST(MeshBuilder, SheetRootOnABodyTouchesItAndAFloatingRootIsReported) {
    mesh::PartBuilder body("body");
    body.Extents({{-1, -0.2, -0.3}, {1, 0, 0.3}}).Mirrored();
    const auto shape = body.Loft({.rings = 9,
                                  .strips = 4,
                                  .x0 = -1,
                                  .x1 = 1,
                                  .top = {{-1, 0.1}, {0, 0.3}, {1, 0.1}},
                                  .bottom = {{-1, -0.1}, {0, -0.3}, {1, -0.1}},
                                  .halfWidth = {{-1, 0.05}, {0, 0.2}, {1, 0.05}}});
    body.Build();
    EXPECT_EQ(shape->OutsideBy(shape->At(0, 0.5)), 0);
    EXPECT_NEAR(shape->OutsideBy({0, -0.3, 0}), 0.1, 1e-9);
    EXPECT_EQ(shape->OutsideBy({0, 0, 0}), 0);
    EXPECT_NEAR(shape->OutsideBy({1.5, 0, 0}), 0.5, 1e-9);

    mesh::PartBuilder fin("fin");
    fin.Sheet({.rings = 4,
               .on = shape,
               .firstOnBody = {{-0.3, 1}, {0.3, 1}},
               .attach = mesh::Attach::kRoot,
               .second = mesh::Curve{{-0.2, 0, 0.6}, {0.3, 0, 0.5}},
               .tex = {0.5, 0.9, 0.1, 0.3}});
    const MeshTable onBody = fin.Build();
    EXPECT_LT(onBody.attachGap, 1e-6);
    EXPECT_FLOAT_EQ(onBody.At(0, 0, 0).tex[1], 1.1f);  // root at t0, edge at t1
    EXPECT_FLOAT_EQ(onBody.At(0, 0, 1).tex[1], 1.3f);
    EXPECT_NEAR(std::fabs(onBody.At(0, 1, 0).normal[1]), 1, 1e-5);

    // A ribbon with its rays along the rings: s across it, t along it.
    mesh::PartBuilder ribbon("ribbon");
    ribbon.Sheet({.rings = 5,
                  .first = mesh::Curve{{0, 0, 0}, {0, 0, -1}},
                  .second = mesh::Curve{{0.1, 0, 0}, {0.1, 0, -1}},
                  .transposed = true,
                  .tex = {0.5, 0.9, 0.1, 0.3}});
    const MeshTable r = ribbon.Build();
    EXPECT_EQ(r.At(0, 0, 0).tex, (std::array<float, 2>{0.5f, 1.1f}));
    EXPECT_EQ(r.At(0, 0, 1).tex, (std::array<float, 2>{0.9f, 1.1f}));
    EXPECT_EQ(r.At(0, 4, 1).tex, (std::array<float, 2>{0.9f, 1.3f}));

    mesh::PartBuilder floating("floating fin");
    floating.Sheet({.rings = 3,
                    .first = mesh::Curve{{-0.3, 0, 0.45}, {0.3, 0, 0.45}},
                    .on = shape,
                    .attach = mesh::Attach::kFirstRing,
                    .second = mesh::Curve{{-0.2, 0, 0.6}, {0.3, 0, 0.6}}});
    EXPECT_GT(floating.Build().attachGap, 0.1);
}

// ---------------------------------------------------------------------------------------------------
// Ring caps, welds, intended degenerates and declared counts
// ---------------------------------------------------------------------------------------------------

double Distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

bool SameVertex(const MeshVertex& a, const MeshVertex& b) {
    return a.pos == b.pos && a.normal == b.normal && a.tex == b.tex;
}

// A body to seat eyes and weld fins on: the -y half of a spindle along x.
struct SpindleBody {
    MeshTable table;
    std::shared_ptr<mesh::LoftShape> shape;
};

SpindleBody BuildSpindleBody() {
    mesh::PartBuilder b("test body");
    SpindleBody body;
    body.shape = b.Loft({.rings = 9,
                         .strips = 4,
                         .x0 = -0.5,
                         .x1 = 0.5,
                         .top = {{-0.5, 0.02}, {-0.1, 0.12}, {0.5, 0.02}},
                         .bottom = {{-0.5, -0.02}, {-0.1, -0.1}, {0.5, -0.02}},
                         .halfWidth = {{-0.5, 0.02}, {-0.1, 0.06}, {0.5, 0.01}}});
    body.table = b.Build();
    return body;
}

// Eyes of the forms the models use: rim to centre point, centre point out to the rim, a band ending in
// a small ring, an open fan of points. Rows lie at their radii, the last point of a closed ring
// repeats its first bit for bit, a centre is one point with one normal facing out and marked as an
// intended repeat, and the rim fills the texture rectangle.
// A loft whose first and last rings slant (x by the way round) and whose skin is one side view: t from
// each vertex's z over sideZ, s along x.
TEST(MeshBuilder, LoftWithSlantedEndsReadsASideView) {
    mesh::PartBuilder b("slanted");
    b.Loft({.rings = 5,
            .strips = 4,
            .x0 = -1,
            .x1 = 1,
            .firstX = {{0, -0.8}, {1, -1}},
            .lastX = {{0, 0.9}, {1, 1}},
            .top = {{-1, 0.3}, {1, 0.5}},
            .bottom = {{-1, -0.2}, {1, -0.4}},
            .halfWidth = {{-1, 0.1}, {1, 0.1}},
            .tex = {0.1, 0.9, 0.2, 0.6},
            .sideZ = {-0.4, 0.5}});
    const MeshTable t = b.Build();
    // Ring 0 runs from the belly (x -0.8) to the back (x -1), the last ring from 0.9 to 1.
    EXPECT_NEAR(t.At(0, 0, 0).pos[0], -0.8, 1e-6);
    EXPECT_NEAR(t.At(3, 0, 1).pos[0], -1.0, 1e-6);
    EXPECT_NEAR(t.At(0, 4, 0).pos[0], 0.9, 1e-6);
    EXPECT_NEAR(t.At(3, 4, 1).pos[0], 1.0, 1e-6);
    // A ring between lies its share of the way at every point round.
    EXPECT_NEAR(t.At(0, 2, 0).pos[0], 0.05, 1e-6);
    for (const MeshVertex& v : t.vertices) {
        EXPECT_NEAR(v.tex[1], 1.2 + 0.4 * (v.pos[2] + 0.4) / 0.9, 1e-5);
        EXPECT_NEAR(v.tex[0], 0.1 + 0.8 * (v.pos[0] + 1) / 2, 1e-5);
    }
}

// A part whose rings share root points: each shared vertex is bit for bit its source's, and a row given
// by its position keeps the built normal and texture coordinate.
TEST(MeshBuilder, SharedRootPointsAndRowsGivenByPosition) {
    const auto shape = [](mesh::PartBuilder& b) {
        b.Sheet({.rings = 6,
                 .first = mesh::Curve{{0, 0, 0}, {0.1, 0, 0.1}},
                 .second = mesh::Curve{{0.3, 0, -0.1}, {0.4, 0, 0.2}, {0.3, 0, 0.4}},
                 .tex = {0, 1, 0, 1}});
    };
    mesh::PartBuilder plain("plain");
    shape(plain);
    const MeshTable drawn = plain.Build();
    const MeshTable t = fishkit::BuildShared(
        "fan", shape, {{.strip = 0, .side = 0, .source = [](int r) { return r - r % 3; }}}, {},
        {{1, {0.31f, 0, -0.12f}}});
    for (int r = 0; r < 6; ++r) {
        const MeshVertex& v = t.At(0, r, 0);
        const MeshVertex& from = drawn.At(0, r - r % 3, 0);
        EXPECT_EQ(v.pos, from.pos) << r;
        EXPECT_EQ(v.normal, from.normal) << r;
        EXPECT_EQ(v.tex, from.tex) << r;
    }
    EXPECT_EQ(t.vertices[1].pos, (std::array<float, 3>{0.31f, 0, -0.12f}));
    EXPECT_EQ(t.vertices[1].normal, drawn.vertices[1].normal);
    EXPECT_EQ(t.vertices[1].tex, drawn.vertices[1].tex);
    EXPECT_EQ(t.At(0, 4, 1).pos, drawn.At(0, 4, 1).pos);  // the edge keeps its own points
}

TEST(MeshRingCap, RowsAtTheirRadiiClosedRingsAndOneCentrePoint) {
    struct Case {
        const char* name;
        int points;
        bool closed;
        std::vector<double> radii;
        bool laterRowFirst;
    };
    const Case cases[] = {
        {"rim to centre", 9, true, {1, 0.5, 0}, false},
        {"centre to rim", 9, true, {0, 0.6, 1}, false},
        {"band to a small ring", 7, true, {1, 0.3}, true},
        {"open, rim to centre", 8, false, {1, 0.7, 0.35, 0}, false},
    };
    const mesh::Vec3 centre{-0.3, -0.04, 0.05};
    const double radiusUp = 0.02, radiusAcross = 0.03, bulge = 0.008;
    const mesh::TexRect rect{0.3, 0.5, 0.1, 0.2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mesh::PartBuilder b("eye");
        b.RingCap({.points = c.points,
                   .closed = c.closed,
                   .radii = c.radii,
                   .bulge = bulge,
                   .laterRowFirst = c.laterRowFirst,
                   .centre = centre,
                   .radiusUp = radiusUp,
                   .radiusAcross = radiusAcross,
                   .tex = rect});
        const int rows = static_cast<int>(c.radii.size());
        b.Expect({.vertices = 2 * c.points * (rows - 1), .strips = rows - 1, .rings = c.points});
        const MeshTable t = b.Build();
        for (int k = 0; k + 1 < rows; ++k) {
            for (int side = 0; side < 2; ++side) {
                const int row = (side == 1) != c.laterRowFirst ? k + 1 : k;
                const double r = c.radii[static_cast<std::size_t>(row)];
                for (int j = 0; j < c.points; ++j) {
                    const MeshVertex& v = t.At(k, j, side);
                    // In the plane y = centre.y - height, on the ellipse of the row's radius.
                    const double du = (v.pos[2] - centre.z) / radiusUp,
                                 da = (v.pos[0] - centre.x) / radiusAcross;
                    EXPECT_NEAR(std::sqrt(du * du + da * da), r, 1e-5) << "row " << row << " point " << j;
                    EXPECT_NEAR(v.pos[1], centre.y - bulge * (1 - r * r), 1e-6);
                    EXPECT_LT(v.normal[1], 0) << "normals face the -y side";
                    EXPECT_EQ(t.IsIntendedDegenerate(t.Index(k, j, side)), r == 0);
                    if (r == 0) {
                        EXPECT_TRUE(SameVertex(v, t.At(k, 0, side)));
                        EXPECT_NEAR(v.normal[1], -1, 1e-6);
                    }
                }
                if (c.closed) {
                    EXPECT_TRUE(SameVertex(t.At(k, c.points - 1, side), t.At(k, 0, side)));
                } else if (r > 0) {
                    EXPECT_GT(Distance(t.At(k, c.points - 1, side).pos, t.At(k, 0, side).pos), 1e-3);
                }
            }
        }
        float sLo = 9, sHi = -9, tLo = 9, tHi = -9;
        for (const MeshVertex& v : t.vertices) {
            sLo = std::min(sLo, v.tex[0]);
            sHi = std::max(sHi, v.tex[0]);
            tLo = std::min(tLo, v.tex[1]);
            tHi = std::max(tHi, v.tex[1]);
        }
        // Point 0 points up (t1) and each form has a point straight down (t0); across, the rim lies
        // evenly about the middle of the rectangle, within it.
        EXPECT_NEAR(tLo, 1.1f, 1e-6);
        EXPECT_NEAR(tHi, 1.2f, 1e-6);
        EXPECT_NEAR(sLo + sHi, 0.8f, 1e-6);
        EXPECT_GE(sLo, 0.3f);
        EXPECT_LE(sHi, 0.5f);
    }
}

// A cap seated on a body: its rim lies on the body's surface, its centre stands out by the bulge
// along the body's normal, and a cap held off the body is reported.
TEST(MeshRingCap, SeatedCapRimLiesOnTheBodyAndItsCentreStandsOut) {
    const SpindleBody body = BuildSpindleBody();
    const double bulge = 0.006;
    mesh::PartBuilder eye("seated eye");
    eye.RingCap({.points = 9,
                 .radii = {1, 0.55, 0},
                 .bulge = bulge,
                 .radiusUp = 0.015,
                 .radiusAcross = 0.02,
                 .seated = true,
                 .seat = {-0.25, 0.6},
                 .on = body.shape});
    const MeshTable t = eye.Build();
    EXPECT_LT(t.attachGap, 1e-6);
    const MeshVertex& apex = t.At(1, 0, 1);
    // Measured from the body's axis rather than along its normal, so within a tenth.
    EXPECT_NEAR(body.shape->OutsideBy({apex.pos[0], apex.pos[1], apex.pos[2]}), bulge, 0.1 * bulge);
    // The apex normal points out of the flank, as the body's own normal does there.
    const mesh::Vec3 seat = body.shape->At(-0.25, 0.6);
    const mesh::Vec3 mid = 0.5 * (body.shape->At(-0.25, 0) + body.shape->At(-0.25, 1));
    const mesh::Vec3 out = seat - mid;
    EXPECT_GT(mesh::Dot({apex.normal[0], apex.normal[1], apex.normal[2]}, (1.0 / mesh::Length(out)) * out),
              0.9);

    mesh::PartBuilder floating("floating eye");
    floating.RingCap({.points = 9,
                      .centre = {-0.25, -0.2, 0.05},
                      .radiusUp = 0.015,
                      .radiusAcross = 0.02,
                      .on = body.shape});
    EXPECT_GT(floating.Build().attachGap, 0.05);
}

// A fin's root ring welded to a body ring: the root takes the body's positions bit for bit, keeps its
// own normals and texture unless told otherwise, takes no part in the fit, and a weld to a vertex the
// body does not have fails at once.
TEST(MeshWeld, RootRingTakesTheBodyVerticesExactly) {
    const SpindleBody body = BuildSpindleBody();
    const int bodyStrip = 3, bodyRing = 4;  // the back midline at the middle of the body
    const MeshVertex& a = body.table.At(bodyStrip, bodyRing, 1);
    const MeshVertex& b = body.table.At(bodyStrip, bodyRing + 1, 1);
    for (mesh::WeldTakes takes :
         {mesh::WeldTakes::kPosition, mesh::WeldTakes::kPositionAndNormal, mesh::WeldTakes::kAll}) {
        mesh::PartBuilder fin("fin");
        fin.Extents({{-0.1, -0.01, 0.1}, {0.3, 0, 0.3}});
        fin.Sheet({.rings = 5,
                   .strips = 2,
                   .first = mesh::Curve{{a.pos[0], a.pos[1], a.pos[2]}, {b.pos[0], b.pos[1], b.pos[2]}},
                   .second = mesh::Curve{{-0.05, 0, 0.25}, {0.25, 0, 0.3}},
                   .tex = {0.5, 0.9, 0.1, 0.3}});
        // Ring 0 of the fin's first strip: side 0 on the root curve, side 1 halfway up.
        fin.Weld(fin.IndexOf(0, 0, 0), body.table, body.table.Index(bodyStrip, bodyRing, 1), takes);
        fin.Weld(fin.IndexOf(0, 4, 0), body.table, body.table.Index(bodyStrip, bodyRing + 1, 1), takes);
        const MeshTable t = fin.Build();
        const MeshVertex& root = t.At(0, 0, 0);
        EXPECT_EQ(root.pos, a.pos);
        EXPECT_EQ(t.At(0, 4, 0).pos, b.pos);
        EXPECT_EQ(root.normal == a.normal, takes != mesh::WeldTakes::kPosition);
        EXPECT_EQ(root.tex == a.tex, takes == mesh::WeldTakes::kAll);
        EXPECT_GT(t.weldShift, 0);  // the fit had moved them
        // The rest fills the extents on its own.
        float xLo = 9, zHi = -9;
        for (std::size_t i = 0; i < t.vertices.size(); ++i) {
            if (static_cast<int>(i) == t.Index(0, 0, 0) || static_cast<int>(i) == t.Index(0, 4, 0)) continue;
            xLo = std::min(xLo, t.vertices[i].pos[0]);
            zHi = std::max(zHi, t.vertices[i].pos[2]);
        }
        EXPECT_FLOAT_EQ(xLo, -0.1f);
        EXPECT_FLOAT_EQ(zHi, 0.3f);
    }

    // Without extents the fin keeps the body's coordinates, so welding moves its root by rounding only.
    mesh::PartBuilder fin("fin");
    fin.Sheet({.rings = 2,
               .first = mesh::Curve{{a.pos[0], a.pos[1], a.pos[2]}, {b.pos[0], b.pos[1], b.pos[2]}},
               .second = mesh::Curve{{a.pos[0], 0, 0.3}, {b.pos[0], 0, 0.3}}});
    fin.Weld(fin.IndexOf(0, 0, 0), body.table, body.table.Index(bodyStrip, bodyRing, 1))
        .Weld(fin.IndexOf(0, 1, 0), body.table, body.table.Index(bodyStrip, bodyRing + 1, 1));
    const MeshTable t = fin.Build();
    EXPECT_EQ(t.At(0, 1, 0).pos, b.pos);
    EXPECT_LT(t.weldShift, 1e-6);

    // A whole ring, both sides, straight or crossed.
    for (bool crossed : {false, true}) {
        mesh::PartBuilder collar("collar");
        collar.Sheet({.rings = 3,
                      .first = mesh::Curve{{-0.1, -0.05, 0}, {0.1, -0.05, 0}},
                      .second = mesh::Curve{{-0.1, -0.08, 0}, {0.1, -0.08, 0}}});
        collar.WeldRing(0, 2, body.table, 1, 3, crossed);
        const MeshTable c = collar.Build();
        EXPECT_EQ(c.At(0, 2, 0).pos, body.table.At(1, 3, crossed ? 1 : 0).pos);
        EXPECT_EQ(c.At(0, 2, 1).pos, body.table.At(1, 3, crossed ? 0 : 1).pos);
    }

    mesh::PartBuilder wrong("wrong");
    EXPECT_THROW(wrong.Weld(0, body.table, static_cast<int>(body.table.vertices.size())),
                 mesh::MeshBuildError);
    EXPECT_THROW(wrong.WeldRing(0, 0, body.table, 4, 0), mesh::MeshBuildError);
}

// A part whose quads collapse fails to build unless the collapse is marked as meant: a repeated ring
// given outright, a strip collapsed to a point, marked vertices.
TEST(MeshDegenerate, CollapsedQuadsFailUnlessMarked) {
    const auto sheet = [](mesh::PartBuilder& b) {
        b.Sheet({.rings = 4,
                 .strips = 2,
                 .first = mesh::Curve{{0, 0, 0}, {1, 0, 0}},
                 .second = mesh::Curve{{0, 0, 1}, {1, 0, 1}}});
    };
    {
        mesh::PartBuilder b("plain");
        sheet(b);
        const MeshTable t = b.Build();
        EXPECT_TRUE(t.degenerate.empty());
        EXPECT_FALSE(t.DeadQuadAllowed(0, 0));
    }
    // Ring 1 of strip 0 repeats ring 0 on purpose.
    MeshTable ring0;
    {
        mesh::PartBuilder b("plain");
        sheet(b);
        ring0 = b.Build();
    }
    const MeshVertex v0 = ring0.At(0, 0, 0), v1 = ring0.At(0, 0, 1);
    {
        mesh::PartBuilder b("repeated ring, unmarked");
        sheet(b);
        b.Fix({{2, v0}, {3, v1}});
        EXPECT_THROW(b.Build(), mesh::MeshBuildError);
    }
    {
        mesh::PartBuilder b("repeated ring, marked");
        sheet(b);
        b.Fix({{2, v0, true}, {3, v1, true}});
        const MeshTable t = b.Build();
        EXPECT_TRUE(t.IsIntendedDegenerate(2));
        EXPECT_FALSE(t.IsIntendedDegenerate(0));
        EXPECT_TRUE(t.DeadQuadAllowed(0, 0));
        EXPECT_TRUE(t.DeadQuadAllowed(0, 1));
        EXPECT_FALSE(t.DeadQuadAllowed(0, 2));
    }
    {
        mesh::PartBuilder b("marked by index");
        sheet(b);
        b.Fix({{2, v0}, {3, v1}}).Degenerate({2, 3});
        EXPECT_NO_THROW(b.Build());
    }
    {
        const MeshVertex point{{0.5f, 0, 0.5f}, {0, -1, 0}, {0.5f, 1.5f}};
        mesh::PartBuilder b("collapsed strip");
        sheet(b);
        b.Collapse(1, point);
        const MeshTable t = b.Build();
        for (int r = 0; r < 4; ++r) {
            for (int side = 0; side < 2; ++side) {
                EXPECT_TRUE(SameVertex(t.At(1, r, side), point));
                EXPECT_TRUE(t.IsIntendedDegenerate(t.Index(1, r, side)));
            }
        }
        EXPECT_FALSE(t.IsIntendedDegenerate(t.Index(0, 0, 0)));
    }
    {
        // A whole strip marked: its own shape may be anything.
        mesh::PartBuilder b("marked strip");
        b.Sheet({.rings = 3,
                 .first = mesh::Curve{{0, 0, 0}, {1, 0, 0}},
                 .second = mesh::Curve{{0, 0, 0}, {1, 0, 0}}});
        EXPECT_THROW(b.Build(), mesh::MeshBuildError);
    }
    {
        mesh::PartBuilder b("marked strip");
        b.Sheet({.rings = 3,
                 .first = mesh::Curve{{0, 0, 0}, {1, 0, 0}},
                 .second = mesh::Curve{{0, 0, 0}, {1, 0, 0}}});
        b.DegenerateStrip(0);
        EXPECT_NO_THROW(b.Build());
    }
}

// A part declares the counts its model states; Build fails, naming the part, on any other count, and
// on rows, marks or values that make no table.
TEST(MeshCounts, BuildFailsWhenThePartIsNotWhatItDeclares) {
    // A paired part of two strips of 5 rings: 20 vertices in the table, 40 drawn.
    const auto part = [](mesh::PartBuilder& b) {
        b.Mirrored().Sheet({.rings = 5,
                            .strips = 2,
                            .first = mesh::Curve{{0, 0, 0}, {1, 0, 0}},
                            .second = mesh::Curve{{0, 0, 1}, {1, 0, 1}}});
    };
    struct Case {
        const char* name;
        mesh::MeshCounts counts;
        bool builds;
    };
    const Case cases[] = {
        {"all right",
         {.vertices = 20, .drawnVertices = 40, .strips = 2, .rings = 5, .ringsPerStrip = {5, 5}},
         true},
        {"nothing declared", {}, true},
        {"vertices", {.vertices = 18}, false},
        {"drawn vertices", {.drawnVertices = 20}, false},
        {"strips", {.strips = 3}, false},
        {"rings", {.rings = 6}, false},
        {"rings per strip", {.ringsPerStrip = {5, 4}}, false},
        {"one strip too few", {.ringsPerStrip = {5}}, false},
    };
    for (const Case& c : cases) {
        mesh::PartBuilder b("declared part");
        part(b);
        b.Expect(c.counts);
        if (c.builds) {
            EXPECT_NO_THROW(b.Build()) << c.name;
            continue;
        }
        try {
            b.Build();
            ADD_FAILURE() << c.name << ": built";
        } catch (const mesh::MeshBuildError& e) {
            EXPECT_NE(std::string(e.what()).find("declared part"), std::string::npos) << e.what();
        }
    }

    const MeshVertex nan{{std::nanf(""), 0, 0}, {0, -1, 0}, {0, 1}};
    const auto fails = [&](const char* name, const std::function<void(mesh::PartBuilder&)>& make) {
        mesh::PartBuilder b(name);
        part(b);
        make(b);
        EXPECT_THROW(b.Build(), mesh::MeshBuildError) << name;
    };
    fails("a row given past the end", [](mesh::PartBuilder& b) { b.Fix(20, MeshVertex{}); });
    fails("a value that is not a number", [&](mesh::PartBuilder& b) { b.Fix(3, nan); });
    fails("a mark past the end", [](mesh::PartBuilder& b) { b.Degenerate(-1); });
    fails("a strip that is not there", [](mesh::PartBuilder& b) { b.DegenerateStrip(2); });
    mesh::PartBuilder b("indices");
    part(b);
    EXPECT_EQ(b.IndexOf(1, 2, 1), 15);
    EXPECT_EQ(b.StripCount(), 2);
    EXPECT_THROW(b.IndexOf(0, 5, 0), mesh::MeshBuildError);
    EXPECT_THROW(b.IndexOf(2, 0, 0), mesh::MeshBuildError);
}

// ---------------------------------------------------------------------------------------------------
// Every part of every class
// ---------------------------------------------------------------------------------------------------

struct Range {
    double lo, hi;
};

struct PartCase {
    const char* cls;
    const char* name;
    std::function<const MeshTable&()> table;
    std::vector<int> rings;  // rings of each authored strip
    bool mirrored;
    int drawnVertices;  // strips x vertices, mirrors included
    Range x, y;
    bool yPaired;  // the y extents are +-(lo..hi): both sides, nothing between
    Range z;
    std::vector<mesh::FixedVertex> rows;  // given verbatim
    bool attached;                        // its root (or rim) lies on the body
};

std::ostream& operator<<(std::ostream& os, const PartCase& c) {
    return os << c.cls << " " << c.name;
}

const MeshTable& Part24(int i) {
    return CFish24::MeshTables()[static_cast<std::size_t>(i)];
}
const MeshTable& Part03(int i) {
    return CFish03::MeshTables()[static_cast<std::size_t>(i)];
}
const MeshTable& Part01(int i) {
    return CFish01::MeshTables()[static_cast<std::size_t>(i)];
}
const MeshTable& Part04(int i) {
    return CFish04::MeshTables()[static_cast<std::size_t>(i)];
}

std::vector<int> Rings(int strips, int rings) {
    return std::vector<int>(static_cast<std::size_t>(strips), rings);
}

std::vector<PartCase> AllParts() {
    using V = MeshVertex;
    return {
        // The predator.
        {"CFish24",
         "body",
         []() -> const MeshTable& { return Part24(0); },
         Rings(4, 12),
         true,
         192,
         {-0.422436, 0.415583},
         {-0.0696751, 0.0696751},
         false,
         {-0.149057, 0.120834},
         {{0, V{{-0.422436f, 0, -0.080516f}, {-0.512118f, 0, -0.858915f}, {0.0895817f, 1.50175f}}},
          {1, V{{-0.413201f, -0.0179905f, -0.0831258f},
                {-0.469225f, -0.407925f, -0.783214f},
                {0.0995503f, 1.49893f}}}},
         false},
        {"CFish24",
         "upper jaw",
         []() -> const MeshTable& { return Part24(1); },
         Rings(2, 10),
         true,
         80,
         {-0.5, -0.388005},
         {-0.046723, 0.046723},
         false,
         {-0.0797335, 0.0278987},
         {},
         false},
        {"CFish24",
         "lower jaw",
         []() -> const MeshTable& { return Part24(2); },
         Rings(2, 7),
         true,
         56,
         {-0.495149, -0.393869},
         {-0.0395235, 0.0395235},
         false,
         {-0.0831258, -0.0079184},
         {},
         false},
        {"CFish24",
         "dorsal fin",
         []() -> const MeshTable& { return Part24(3); },
         Rings(1, 4),
         false,
         8,
         {-0.0261798, 0.11119},
         {-0.00260378, -0.00025069},
         false,
         {0.0819715, 0.196829},
         {},
         true},
        {"CFish24",
         "rear dorsal fin",
         []() -> const MeshTable& { return Part24(4); },
         Rings(1, 5),
         false,
         10,
         {0.24107, 0.316151},
         {-0.0013873, -0.00025069},
         false,
         {0.026316, 0.0514124},
         {},
         true},
        {"CFish24",
         "pectoral fins",
         []() -> const MeshTable& { return Part24(5); },
         Rings(1, 5),
         true,
         20,
         {-0.261077, -0.173504},
         {0.0482892, 0.171616},
         true,
         {-0.120681, -0.104354},
         {},
         true},
        {"CFish24",
         "pelvic fins",
         []() -> const MeshTable& { return Part24(6); },
         Rings(1, 3),
         true,
         12,
         {-0.00185237, 0.0707405},
         {0.0255273, 0.0887319},
         true,
         {-0.196829, -0.131839},
         {},
         true},
        {"CFish24",
         "anal fin",
         []() -> const MeshTable& { return Part24(7); },
         Rings(1, 5),
         false,
         10,
         {0.163297, 0.292933},
         {0.00025069, 0.00223486},
         false,
         {-0.180248, -0.0563225},
         {},
         true},
        {"CFish24",
         "tail fin",
         []() -> const MeshTable& { return Part24(8); },
         Rings(1, 11),
         false,
         22,
         {0.34106, 0.5},
         {-0.00422742, 0.001191},
         false,
         {-0.150199, 0.105973},
         {{0, V{{0.469601f, 0.00025069f, 0.102218f}, {0, 1, 0}, {0.946301f, 1.40639f}}}},
         false},
        {"CFish24",
         "head pairs",
         []() -> const MeshTable& { return Part24(9); },
         Rings(2, 5),
         true,
         40,
         {-0.408697, -0.374394},
         {0.0341329, 0.0496718},
         true,
         {-0.0486904, -0.0125905},
         {},
         true},
        // The kind-3 fish. Parts 6, 8 and 12 are the mirrors of 5, 7 and 11 and share their tables.
        {"CFish03",
         "body",
         []() -> const MeshTable& { return Part03(0); },
         Rings(9, 16),
         true,
         576,
         {-0.316534, 0.14734},
         {-0.0334584, 0.0334584},
         false,
         {-0.190198, 0.195599},
         {{0, V{{-0.302392f, 0, 0.0765924f}, {-0.631066f, 0, 0.775729f}, {0.0274612f, 1.30833f}}},
          {1, V{{-0.300588f, -0.0049129f, 0.0766156f},
                {-0.600049f, -0.331712f, 0.727948f},
                {0.0297409f, 1.30863f}}}},
         false},
        {"CFish03",
         "lower jaw",
         []() -> const MeshTable& { return Part03(1); },
         Rings(2, 5),
         true,
         40,
         {-0.321915, -0.300209},
         {-0.019778, 0.019778},
         false,
         {0.0364802, 0.0634288},
         {},
         false},
        {"CFish03",
         "upper jaw",
         []() -> const MeshTable& { return Part03(2); },
         Rings(2, 6),
         true,
         48,
         {-0.312064, -0.276106},
         {-0.0249596, 0.0249596},
         false,
         {0.0380533, 0.0771226},
         {},
         false},
        {"CFish03",
         "dorsal fin",
         []() -> const MeshTable& { return Part03(3); },
         {10, 10, 5, 5, 5, 5},
         false,
         80,
         {-0.175818, 0.225074},
         {-0.0069418, -0.0001499},
         false,
         {0.0660836, 0.5},
         {},
         true},
        {"CFish03",
         "pectoral fin",
         []() -> const MeshTable& { return Part03(4); },
         Rings(1, 7),
         true,
         28,
         {-0.17476, -0.081479},
         {0.0224538, 0.0904726},
         true,
         {-0.0734362, 0.0360352},
         {},
         true},
        {"CFish03",
         "pelvic fin",
         []() -> const MeshTable& { return Part03(5); },
         Rings(1, 8),
         true,
         32,
         {-0.204186, 0.0189759},
         {0.0149635, 0.041976},
         true,
         {-0.5, -0.128934},
         {},
         true},
        {"CFish03",
         "anal fin",
         []() -> const MeshTable& { return Part03(6); },
         Rings(1, 8),
         false,
         16,
         {-0.0934471, 0.116637},
         {0.0001499, 0.0039315},
         false,
         {-0.463433, -0.04458},
         {},
         true},
        {"CFish03",
         "tail fin",
         []() -> const MeshTable& { return Part03(7); },
         Rings(1, 15),
         false,
         30,
         {0.1353, 0.321915},
         {-0.0025524, 0.0001499},
         false,
         {-0.187223, 0.153061},
         {{0, V{{0.14602f, 0.0001499f, 0.0534329f},
                {-0.0550051f, 0.996332f, 0.0655499f},
                {0.747642f, 1.82216f}}},
          {1, V{{0.251717f, -0.0001499f, 0.143173f}, {0, -1, 0}, {0.896436f, 1.96845f}}}},
         false},
        {"CFish03",
         "head pair",
         []() -> const MeshTable& { return Part03(8); },
         Rings(2, 5),
         true,
         40,
         {-0.27649, -0.230982},
         {0.0273691, 0.0369305},
         true,
         {0.023373, 0.0691551},
         {},
         true},
        // The kind-1 fish. Its side fins, lower fins and eyes are drawn twice, the second time mirrored.
        {"CFish01",
         "body",
         []() -> const MeshTable& { return Part01(0); },
         Rings(8, 14),
         true,
         448,
         {-0.4105, 0.2683},
         {-0.0685, 0.0685},
         false,
         {-0.344, 0.3206},
         {{0, V{{-0.33998f, 0, 0.15734f}, {-0.8843f, 0, 0.4669f}, {0.1231f, 1.3730f}}},
          {26, V{{0.25578f, 0, 0.08806f}, {0, 1, 0}, {0.9761f, 1.3234f}}}},
         false},
        {"CFish01",
         "mouth lower",
         []() -> const MeshTable& { return Part01(1); },
         Rings(1, 4),
         true,
         16,
         {-0.4218, -0.3811},
         {-0.0319, 0.0319},
         false,
         {-0.0815, -0.0454},
         {},
         false},
        {"CFish01",
         "mouth upper",
         []() -> const MeshTable& { return Part01(2); },
         Rings(1, 4),
         true,
         16,
         {-0.4203, -0.3891},
         {-0.0319, 0.0319},
         false,
         {-0.0485, 0.0031},
         {},
         false},
        {"CFish01",
         "top fin front",
         []() -> const MeshTable& { return Part01(3); },
         Rings(1, 4),
         false,
         8,
         {-0.2302, 0.0537},
         {-0.0018, -0.0002},
         false,
         {0.2816, 0.4969},
         {},
         true},
        {"CFish01",
         "top fin rear",
         []() -> const MeshTable& { return Part01(4); },
         Rings(1, 7),
         false,
         14,
         {-0.0703, 0.3215},
         {-0.0035, 0.0002},
         false,
         {0.0966, 0.4928},
         {},
         true},
        {"CFish01",
         "side fin",
         []() -> const MeshTable& { return Part01(5); },
         Rings(1, 16),
         true,
         64,
         {-0.1848, -0.0466},
         {0.0302, 0.2260},
         true,
         {-0.1250, 0.0256},
         {},
         false},
        {"CFish01",
         "lower fin",
         []() -> const MeshTable& { return Part01(6); },
         Rings(1, 5),
         true,
         20,
         {-0.2523, -0.07186},
         {0.0191, 0.1402},
         true,
         {-0.5, -0.2079},
         {{8, V{{-0.07186f, -0.14016f, -0.5f}, {0.1888f, 0.9542f, -0.2322f}, {0.2038f, 1.6143f}}},
          {9, V{{-0.07186f, -0.14016f, -0.5f}, {0.1888f, 0.9542f, -0.2322f}, {0.2038f, 1.6143f}}}},
         false},
        {"CFish01",
         "bottom fin front",
         []() -> const MeshTable& { return Part01(7); },
         Rings(1, 4),
         false,
         8,
         {-0.1257, 0.1466},
         {-0.0002, 0.0010},
         false,
         {-0.4086, -0.2885},
         {},
         false},
        {"CFish01",
         "bottom fin rear",
         []() -> const MeshTable& { return Part01(8); },
         Rings(1, 5),
         false,
         10,
         {0.0352, 0.3343},
         {-0.0002, 0.0025},
         false,
         {-0.3956, -0.047},
         {},
         true},
        {"CFish01",
         "tail fin",
         []() -> const MeshTable& { return Part01(9); },
         Rings(1, 20),
         false,
         40,
         {0.2436, 0.4210},
         {-0.0013, -0.0002},
         false,
         {-0.1133, 0.1499},
         {{0, V{{0.31972f, -0.00021f, 0.12704f}, {0, -1, 0}, {0.3992f, 1.6678f}}},
          {1, V{{0.24487f, -0.00021f, 0.08579f}, {-0.0012f, -1, 0.0025f}, {0.2967f, 1.6395f}}},
          {3, V{{0.24487f, -0.00021f, 0.08579f}, {-0.0012f, -1, 0.0025f}, {0.2967f, 1.6395f}}}},
         false},
        {"CFish01",
         "eye",
         []() -> const MeshTable& { return Part01(10); },
         Rings(2, 9),
         true,
         72,
         {-0.3448, -0.2755},
         {0.0494, 0.0738},
         true,
         {0.0090, 0.0811},
         {},
         false},
        // The kind-4 fish. The back and under fins are stored 0.02 off where they are drawn.
        {"CFish04",
         "body",
         []() -> const MeshTable& { return Part04(0); },
         Rings(8, 18),
         true,
         576,
         {-0.449521, 0.2997},
         {-0.0848, 0.0848},
         false,
         {-0.1292, 0.2313},
         {{0, V{{-0.449521f, 0, 0.0709463f}, {-0.774555f, 0, 0.632507f}, {0.0682382f, 1.32469f}}},
          {34, V{{0.278549f, 0, 0.0946771f}, {0, 1, 0}, {0.967942f, 1.36248f}}},
          {287, V{{0.279184f, 0, -0.0144253f}, {0, 1, 0}, {0.968727f, 1.18872f}}}},
         false},
        {"CFish04",
         "head lower",
         []() -> const MeshTable& { return Part04(1); },
         Rings(3, 4),
         true,
         48,
         {-0.5, -0.4088},
         {-0.06, 0.06},
         false,
         {-0.096, -0.015},
         {},
         false},
        {"CFish04",
         "head upper",
         []() -> const MeshTable& { return Part04(2); },
         Rings(5, 3),
         true,
         60,
         {-0.4973, -0.4205},
         {-0.06, 0.06},
         false,
         {-0.031, 0.0709},
         {},
         false},
        {"CFish04",
         "back fin",
         []() -> const MeshTable& { return Part04(3); },
         Rings(1, 13),
         false,
         26,
         {-0.2275, 0.3906},
         {-0.0031, -0.0003},
         false,
         {0.1082, 0.2966},
         {},
         false},
        {"CFish04",
         "side fin",
         []() -> const MeshTable& { return Part04(4); },
         Rings(1, 21),
         true,
         84,
         {-0.2106, -0.0775},
         {0.0645, 0.2206},
         true,
         {-0.0965, 0.0887},
         {{0, V{{-0.210586f, -0.0696472f, -0.0195397f},
                {-0.7091f, -0.683433f, -0.173486f},
                {0.423828f, 1.66747f}}}},
         false},
        {"CFish04",
         "belly fin",
         []() -> const MeshTable& { return Part04(5); },
         Rings(1, 8),
         true,
         32,
         {-0.2179, 0.0507},
         {0.0096, 0.0691},
         true,
         {-0.2966, -0.1074},
         {},
         false},
        {"CFish04",
         "under fin",
         []() -> const MeshTable& { return Part04(6); },
         Rings(1, 9),
         false,
         18,
         {-0.0007, 0.3194},
         {0.0003, 0.0024},
         false,
         {-0.1775, -0.0304},
         {},
         false},
        {"CFish04",
         "tail fin",
         []() -> const MeshTable& { return Part04(7); },
         Rings(1, 27),
         false,
         54,
         {0.2501, 0.5},
         {-0.0036, -0.0002507},
         false,
         {-0.1184, 0.2143},
         {{0, V{{0.250149f, -0.0002507f, -0.0192377f},
                {-0.0149966f, -0.999166f, -0.0379914f},
                {0.793918f, 1.80703f}}}},
         false},
        {"CFish04",
         "eye",
         []() -> const MeshTable& { return Part04(8); },
         Rings(2, 9),
         true,
         72,
         {-0.3784, -0.3303},
         {0.0609, 0.0835},
         true,
         {0.0319, 0.0820},
         {},
         false},
    };
}

class EveryPart : public ::testing::TestWithParam<PartCase> {};

TEST_P(EveryPart, StripsAndRings) {
    const PartCase& c = GetParam();
    const MeshTable& t = c.table();
    EXPECT_EQ(t.mirrored, c.mirrored);
    ASSERT_EQ(t.strips.size(), c.rings.size());
    int next = 0;
    for (std::size_t k = 0; k < t.strips.size(); ++k) {
        EXPECT_EQ(t.strips[k].rings, c.rings[k]) << "strip " << k;
        EXPECT_EQ(t.strips[k].first, next) << "strip " << k;
        next += 2 * t.strips[k].rings;
    }
    EXPECT_EQ(static_cast<int>(t.vertices.size()), next);
    EXPECT_EQ(t.DrawnVertices(), c.drawnVertices);
}

TEST_P(EveryPart, FillsItsExtentsAndStaysInside) {
    const PartCase& c = GetParam();
    const MeshTable& t = c.table();
    // What the part draws: the table, and its mirror for a paired part.
    std::vector<std::array<float, 3>> drawn;
    for (const MeshVertex& v : t.vertices) {
        drawn.push_back(v.pos);
        if (c.mirrored) drawn.push_back({v.pos[0], -v.pos[1], v.pos[2]});
    }
    const auto check = [&](int axis, Range r, const char* name) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& p : drawn) {
            const float v = (axis == 1 && c.yPaired) ? std::fabs(p[1]) : p[axis];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, static_cast<float>(r.lo)) << name;
        EXPECT_LE(hi, static_cast<float>(r.hi)) << name;
        EXPECT_NEAR(lo, r.lo, 1e-6) << name << " lower bound not reached";
        EXPECT_NEAR(hi, r.hi, 1e-6) << name << " upper bound not reached";
    };
    check(0, c.x, "x");
    check(1, c.y, "y");
    check(2, c.z, "z");
}

TEST_P(EveryPart, GivenRowsAreBitExact) {
    const PartCase& c = GetParam();
    const MeshTable& t = c.table();
    for (const mesh::FixedVertex& row : c.rows) {
        ASSERT_LT(static_cast<std::size_t>(row.index), t.vertices.size());
        const MeshVertex& v = t.vertices[static_cast<std::size_t>(row.index)];
        EXPECT_EQ(v.pos, row.vertex.pos) << "row " << row.index;
        EXPECT_EQ(v.normal, row.vertex.normal) << "row " << row.index;
        EXPECT_EQ(v.tex, row.vertex.tex) << "row " << row.index;
    }
}

TEST_P(EveryPart, UnitNormalsAndTextureCoordinatesInRange) {
    const PartCase& c = GetParam();
    const auto& vertices = c.table().vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const MeshVertex& v = vertices[i];
        // A given row keeps its normal as the model data has it, rounded.
        const bool given = std::any_of(c.rows.begin(), c.rows.end(), [i](const mesh::FixedVertex& r) {
            return r.index == static_cast<int>(i);
        });
        const float len =
            std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
        EXPECT_NEAR(len, 1.0f, given ? 1e-4f : 1e-5f);
        EXPECT_GE(v.tex[0], 0.0f);
        EXPECT_LE(v.tex[0], 1.0f);
        EXPECT_GE(v.tex[1], 1.0f);
        EXPECT_LE(v.tex[1], 2.0f);
    }
}

// Fin roots and eye rims sit on the body (within a hair of its surface, or inside it), and no quad of a
// strip collapses to nothing unless one of its vertices is marked as meant to.
TEST_P(EveryPart, SitsOnItsBodyAndHasNoDeadQuads) {
    const PartCase& c = GetParam();
    const MeshTable& t = c.table();
    if (c.attached) {
        EXPECT_LT(t.attachGap, 0.004) << "a root or rim floats off the body";
    }
    for (std::size_t k = 0; k < t.strips.size(); ++k) {
        for (int r = 0; r + 1 < t.strips[k].rings; ++r) {
            const auto& a = t.At(static_cast<int>(k), r, 0).pos;
            const auto& b = t.At(static_cast<int>(k), r, 1).pos;
            const auto& d = t.At(static_cast<int>(k), r + 1, 0).pos;
            const auto& e = t.At(static_cast<int>(k), r + 1, 1).pos;
            // Twice the area of the quad's two triangles, summed.
            const auto area = [](const std::array<float, 3>& p, const std::array<float, 3>& q,
                                 const std::array<float, 3>& s) {
                const float u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
                const float w[3] = {s[0] - p[0], s[1] - p[1], s[2] - p[2]};
                const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                                    u[0] * w[1] - u[1] * w[0]};
                return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            };
            if (t.DeadQuadAllowed(static_cast<int>(k), r)) continue;
            EXPECT_GT(area(a, b, d) + area(b, e, d), 1e-7f) << "strip " << k << " ring " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FishParts, EveryPart, ::testing::ValuesIn(AllParts()),
                         [](const ::testing::TestParamInfo<PartCase>& info) {
                             std::string n = std::string(info.param.cls) + "_" + info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(EveryClass, TablesAddUpToTheVerticesOfOneDraw) {
    // Parts 6, 8 and 12 of the kind-3 fish draw the tables of 5, 7 and 11 once more.
    int predator = 0, kind3 = 0;
    for (const MeshTable& t : CFish24::MeshTables()) predator += t.DrawnVertices();
    for (const MeshTable& t : CFish03::MeshTables()) kind3 += t.DrawnVertices();
    EXPECT_EQ(predator, 450);
    EXPECT_EQ(kind3, 890);
}

}  // namespace

namespace {

// A built table of two strips of three rings, each vertex at (strip, ring, side).
mesh::MeshTable EditSample() {
    mesh::MeshTable t;
    t.name = "sample";
    for (int k = 0; k < 2; ++k) {
        t.strips.push_back({static_cast<int>(t.vertices.size()), 3});
        for (int r = 0; r < 3; ++r)
            for (int s = 0; s < 2; ++s)
                t.vertices.push_back(
                    {{float(k), float(r), float(s)}, {0, -1, 0}, {0.1f * r, 1.0f + 0.5f * s}});
    }
    return t;
}

}  // namespace

TEST(MeshTableEdits, AStripCanEndOnHalfARing) {
    const mesh::MeshTable t = EditSample();
    const mesh::MeshTable half = mesh::HalfLastRing(t, 0);
    // The table keeps every vertex; only the last ring's second-row vertex of strip 0 goes unsent.
    EXPECT_EQ(half.vertices.size(), t.vertices.size());
    EXPECT_EQ(half.strips[0].SentVertices(), 5);
    EXPECT_EQ(half.strips[1].SentVertices(), 6);
    EXPECT_EQ(half.DrawnVertices(), t.DrawnVertices() - (t.mirrored ? 2 : 1));
    EXPECT_FALSE(half.strips[0].Sends(2, 1));
    EXPECT_TRUE(half.strips[0].Sends(2, 0));
    EXPECT_TRUE(half.strips[0].Sends(1, 1));
    mesh::MeshTable empty = t;
    empty.strips[1].rings = 0;
    EXPECT_THROW(mesh::HalfLastRing(empty, 1), mesh::MeshBuildError);
    EXPECT_THROW(mesh::HalfLastRing(t, 5), mesh::MeshBuildError);
}

TEST(MeshTableEdits, RepeatedRingsSharedRowsReversedRingsAQuadAndMovedCopies) {
    const mesh::MeshTable t = EditSample();

    const mesh::MeshTable rep = mesh::RepeatRings(t, 1, {2, 1, 3});
    ASSERT_EQ(rep.strips.size(), 2u);
    EXPECT_EQ(rep.strips[0].rings, 3);
    EXPECT_EQ(rep.strips[1].rings, 6);
    EXPECT_EQ(rep.strips[1].first, 6);
    const int ringsOf[] = {0, 0, 1, 2, 2, 2};
    for (int r = 0; r < 6; ++r)
        for (int s = 0; s < 2; ++s) EXPECT_EQ(rep.At(1, r, s).pos[1], float(ringsOf[r])) << r;
    EXPECT_TRUE(rep.DeadQuadAllowed(1, 0));
    EXPECT_FALSE(rep.DeadQuadAllowed(1, 2));  // between first sends of two rings
    EXPECT_THROW(mesh::RepeatRings(t, 1, {1, 1}), mesh::MeshBuildError);

    const mesh::MeshTable shared = mesh::ShareSide(t, 0, 0, 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(shared.At(0, r, 0).pos, t.At(0, 1, 0).pos);  // the run's middle
        EXPECT_EQ(shared.At(0, r, 1).pos, t.At(0, r, 1).pos);
    }

    const mesh::MeshTable rev = mesh::ReverseRings(t);
    EXPECT_EQ(rev.At(1, 0, 1).pos, t.At(1, 2, 1).pos);
    EXPECT_EQ(rev.At(1, 2, 0).tex, t.At(1, 0, 0).tex);

    const mesh::MeshTable quad = mesh::AppendQuad(t, {0, 2, 4, 6}, {0.5f, 1.25f});
    ASSERT_EQ(quad.strips.size(), 3u);
    EXPECT_EQ(quad.strips[2].first, 12);
    EXPECT_EQ(quad.strips[2].rings, 2);
    EXPECT_EQ(quad.At(2, 1, 1).pos, t.vertices[6].pos);
    EXPECT_EQ(quad.At(2, 0, 1).tex, (std::array<float, 2>{0.5f, 1.25f}));
    EXPECT_THROW(mesh::AppendQuad(t, {0, 1, 2, 99}, {0, 1}), mesh::MeshBuildError);

    const mesh::MeshTable moved = mesh::Moved(t, "moved", [](std::array<float, 3> p, int k, int, int s) {
        return std::array<float, 3>{p[0] + 10.0f * k, p[1] * 2, s ? p[2] - 1 : p[2]};
    });
    EXPECT_EQ(moved.name, "moved");
    EXPECT_EQ(moved.At(1, 2, 1).pos, (std::array<float, 3>{11, 4, 0}));
    EXPECT_EQ(moved.At(1, 2, 1).normal, t.At(1, 2, 1).normal);
}
