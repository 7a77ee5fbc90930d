// The table-mesh models: how face records are read, the authored meshes' structure, what Create
// compiles and in which order, and what the compiled lists hold.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "models/scenery/Scenery.h"

namespace {

using tablemesh::FaceRecord;
using tablemesh::Mesh;

// Runs draw with a fresh recorder installed as the sink and hands back what it caught. Locals are
// destroyed in reverse order, so the scope ends while rec is still alive; keep rec declared first.
// Because every call starts a new recorder, list ids begin at 1 again in each recording.
template <class F>
DrawRecorder Record(F&& draw) {
    DrawRecorder rec;
    ScopedDrawSink scope(rec);
    draw();
    return rec;
}

// The order of the arguments sets the sign: x cross y, (1,0,0) and (0,1,0), gives (0,0,1), and
// swapping them gives (0,0,-1). The winding check below depends on that sign.
std::array<float, 3> Cross(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

TEST(TableMeshFaces, RecordsAreReadAsNinePackedValuesAndOutOfRangeRecordsReadAsZero) {
    // Record k starts at value 9k and holds three vertex indices, then three normal indices, then
    // three texture indices. These 20 values make two whole records plus two left over.
    const std::int16_t table[] = {2, 3,  0, 0, 1, 2, 0, 1, 2,  // record 0
                                  7, -1, 5, 4, 4, 4, 9, 8, 6,  // record 1
                                  1, 2};                       // an incomplete tail
    const FaceRecord r0 = Mesh::ReadFaceRecord(table, 0), r1 = Mesh::ReadFaceRecord(table, 1);
    EXPECT_EQ((std::array{r0.vertex[0], r0.vertex[1], r0.vertex[2]}), (std::array<std::int16_t, 3>{2, 3, 0}));
    EXPECT_EQ((std::array{r0.normal[0], r0.normal[1], r0.normal[2]}), (std::array<std::int16_t, 3>{0, 1, 2}));
    EXPECT_EQ((std::array{r0.tex[0], r0.tex[1], r0.tex[2]}), (std::array<std::int16_t, 3>{0, 1, 2}));
    // The reader passes a negative index through as stored; checking indices against a mesh's
    // tables is left to the next test.
    EXPECT_EQ(r1.vertex[1], -1);
    EXPECT_EQ(r1.normal[2], 4);
    EXPECT_EQ(r1.tex[0], 9);
    EXPECT_EQ(r1.tex[2], 6);
    // Index -1 lies before the table, 2 starts at value 18 but would need values up to 26, and 3
    // starts past the end.
    for (int k : {-1, 2, 3}) {
        const FaceRecord z = Mesh::ReadFaceRecord(table, k);
        // An OR of integers is 0 only when each operand is 0, so one comparison covers all five
        // sampled fields.
        EXPECT_EQ(z.vertex[0] | z.vertex[1] | z.vertex[2] | z.normal[0] | z.tex[2], 0) << k;
    }
}

TEST(TableMeshFaces, EveryMeshHasItsFaceCountAndEveryIndexPointsIntoItsTable) {
    struct Case {
        const char* name;
        const Mesh& mesh;
        int faces;
        bool authored;  // false: the zero tables of the meshes nothing draws
    };
    const Case cases[] = {
        {"CPlant12", CPlant12::MeshTable(), 1120, true},
        {"CPlant09", CPlant09::MeshTable(), 15419, true},
        {"CBranchCluster", CBranchCluster::MeshTable(), 318, true},
        {"triple 1", CTripleMeshModel::MeshTable(1), 901, false},
        {"triple 2", CTripleMeshModel::MeshTable(2), 840, false},
        {"triple 3", CTripleMeshModel::MeshTable(3), 820, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        // Nine values make a face, so 1120 faces need 10080. With the size and FaceCount both
        // fixed first, the loop below is known to visit every record.
        ASSERT_EQ(m.faceTable.size(), static_cast<std::size_t>(c.faces) * 9);
        ASSERT_EQ(m.FaceCount(), c.faces);
        int degenerate = 0, inward = 0, zero = 0;
        for (int k = 0; k < m.FaceCount(); ++k) {
            const FaceRecord f = m.Face(k);
            std::array<std::array<float, 3>, 3> p{};
            // Sum of the three corner normals. It is left unnormalised because only the sign of
            // its dot product with the face normal is used.
            std::array<float, 3> n{0, 0, 0};
            for (int i = 0; i < 3; ++i) {
                // These are ASSERTs because the indices are used for lookups straight afterwards,
                // and a failure must leave the test before that. The lower bound comes first since
                // a negative index cast to size_t wraps to a huge number.
                ASSERT_GE(f.vertex[i], 0);
                ASSERT_LT(static_cast<std::size_t>(f.vertex[i]), m.vertices.size());
                ASSERT_GE(f.normal[i], 0);
                ASSERT_LT(static_cast<std::size_t>(f.normal[i]), m.normals.size());
                ASSERT_GE(f.tex[i], 0);
                ASSERT_LT(static_cast<std::size_t>(f.tex[i]), m.tex.size());
                p[static_cast<std::size_t>(i)] = m.vertices[static_cast<std::size_t>(f.vertex[i])];
                for (int a = 0; a < 3; ++a)
                    n[static_cast<std::size_t>(a)] +=
                        m.normals[static_cast<std::size_t>(f.normal[i])][static_cast<std::size_t>(a)];
            }
            // Edge from corner 0 to corner i. Taking e(1) before e(2) keeps the stored corner
            // order, so the cross product points to the side the winding faces.
            const auto e = [&](int i) {
                return std::array<float, 3>{p[static_cast<std::size_t>(i)][0] - p[0][0],
                                            p[static_cast<std::size_t>(i)][1] - p[0][1],
                                            p[static_cast<std::size_t>(i)][2] - p[0][2]};
            };
            const auto c3 = Cross(e(1), e(2));
            // The length of the cross product is twice the triangle's area, so the threshold below
            // applies to the doubled value.
            const float area = std::sqrt(c3[0] * c3[0] + c3[1] * c3[1] + c3[2] * c3[2]);
            // An exact comparison works for the zero tables: equal corners subtract to exactly 0.
            // Such a face also counts as degenerate and, with a dot product of 0, as inward, which
            // is why those two counts are checked for authored meshes alone.
            if (area == 0) ++zero;
            if (area < 1e-9f) ++degenerate;
            // The winding and the corner normals agree, so lighting and culling see the same side.
            if (c3[0] * n[0] + c3[1] * n[1] + c3[2] * n[2] <= 0) ++inward;
        }
        if (c.authored) {
            EXPECT_EQ(degenerate, 0);
            EXPECT_EQ(inward, 0);
            for (const auto& nn : m.normals)
                EXPECT_NEAR(std::sqrt(nn[0] * nn[0] + nn[1] * nn[1] + nn[2] * nn[2]), 1.0f, 1e-4f);
        } else {
            EXPECT_EQ(zero, c.faces);
        }
    }
}

TEST(TableMeshFaces, AuthoredMeshesSpanTheirBoxes) {
    struct Case {
        const Mesh& mesh;
        // Half the extent on each axis. The box is centred on the origin, so CPlant12 must run
        // from -0.5 to 0.5 in x and from -0.4154 to 0.4154 in y.
        std::array<float, 3> half;
    };
    const Case cases[] = {{CPlant12::MeshTable(), {0.5f, 0.4154f, 0.2854f}},
                          {CBranchCluster::MeshTable(), {0.5f, 0.2804f, 0.4607f}}};
    for (const Case& c : cases) {
        for (std::size_t a = 0; a < 3; ++a) {
            // The limits start crossed over so that the first vertex replaces both. A mesh without
            // vertices would keep them and fail the checks.
            float lo = 1e9f, hi = -1e9f;
            for (const auto& v : c.mesh.vertices) {
                lo = std::min(lo, v[a]);
                hi = std::max(hi, v[a]);
            }
            EXPECT_NEAR(lo, -c.half[a], 1e-4f) << a;
            EXPECT_NEAR(hi, c.half[a], 1e-4f) << a;
        }
    }
    // The rock formation stands about a unit across, its base a little below its origin.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const auto& v : CPlant09::MeshTable().vertices)
        for (std::size_t a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], v[a]);
            hi[a] = std::max(hi[a], v[a]);
        }
    EXPECT_GT(hi[0] - lo[0], 0.8f);
    EXPECT_LT(hi[0] - lo[0], 1.5f);
    EXPECT_LT(lo[2], 0.0f);
    EXPECT_GT(hi[2], 0.2f);
}

TEST(TableMeshCreate, EachClassCompilesItsListsInOrder) {
    struct Case {
        const char* name;
        // Create is deferred so that it runs inside Record, against a fresh recorder. The lambdas
        // must spell out the reference return type: a deduced one would return a copy, and the
        // address taken in the loop would not be that of the object created.
        std::function<CTableMeshHeader&()> create;
        // Ids are handed out in sequence, so they also show the order: mesh, green, sand, purple.
        // A 0 means the class makes no such list; CBlankDecoration has no mesh list, so its green
        // ramp gets 1.
        unsigned mesh, green, sand, purple;  // the list ids a fresh recorder hands out
        // Copies times faces: five copies of 1120 make 5600 for CPlant12, and four copies of 15419
        // make 61676 for CPlant09.
        int listTriangles;                   // triangles compiled into the mesh list
    };
    CPlant12 p12;
    CPlant09 p09;
    CBranchCluster branch;
    CBlankDecoration blank;
    const Case cases[] = {
        {"CPlant12",
         [&]() -> CTableMeshHeader& {
             p12.Create(16, 17, 18, -9, 9, -4);
             return p12;
         },
         1, 2, 3, 4, 5 * 1120},
        {"CPlant09",
         [&]() -> CTableMeshHeader& {
             p09.Create(11, 12, 13, 0, 0, 0);
             return p09;
         },
         1, 0, 0, 0, 4 * 15419},
        {"CBranchCluster",
         [&]() -> CTableMeshHeader& {
             branch.Create(20.5f, 10.4f, 20.05f, 0, 0, 0);
             return branch;
         },
         1, 2, 3, 4, 4 * 318},
        {"CBlankDecoration",
         [&]() -> CTableMeshHeader& {
             blank.Create(10.5f, 10.4f, 10.05f, 1, 2, 3);
             return blank;
         },
         0, 1, 2, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableMeshHeader* h = nullptr;
        const DrawRecorder rec = Record([&] { h = &c.create(); });
        EXPECT_EQ(h->m_meshList, c.mesh);
        EXPECT_EQ(h->m_greenRampList, c.green);
        EXPECT_EQ(h->m_sandRampList, c.sand);
        EXPECT_EQ(h->m_purpleRampList, c.purple);
        EXPECT_EQ(rec.Counts(kDrawTriangles).triangles, c.listTriangles);
        EXPECT_EQ(rec.Totals().triangles, c.listTriangles);          // the ramps hold no geometry
        for (const auto& p : rec.primitives) EXPECT_NE(p.list, 0u);  // nothing drawn at once
    }
    // The first three Create arguments become the scale and the last three the rotation. Three
    // different scale values would reveal swapped axes.
    EXPECT_EQ(p12.m_scale, (std::array<float, 3>{16, 17, 18}));
    EXPECT_EQ(p12.m_rotation, (std::array<float, 3>{-9, 9, -4}));
    EXPECT_EQ(branch.m_createArgs, (std::array<float, 6>{20.5f, 10.4f, 20.05f, 0, 0, 0}));
}

// The start-up places the rock and compiles its list later: the name is taken at once, in Create's
// place among the names, and the list compiled later holds what Create's holds.
TEST(TableMeshCreate, APlacedRockNamesItsListAtOnceAndCompilesTheSameListLater) {
    CPlant09 created, placed;
    CPlant12 next;
    const DrawRecorder byCreate = Record([&] { created.Create(11, 12, 13, 0, 0, 0); });
    DrawRecorder rec;
    {
        // The scope is opened by hand, not through Record, because the recorder has to be
        // inspected and reset between the steps.
        ScopedDrawSink scope(rec);
        placed.Place(11, 12, 13, 0, 0, 0);
        EXPECT_TRUE(placed.MeshListPending());
        EXPECT_EQ(placed.m_meshList, 1u);
        EXPECT_TRUE(rec.primitives.empty());
        // Creating another model between Place and CompileMeshList proves the name is already
        // taken: the coral gets 2 while the rock keeps 1.
        next.Create(16, 17, 18, -9, 9, -4);
        EXPECT_EQ(next.m_meshList, 2u);
        // Drops the coral's output, so the totals below count the rock's late compile alone.
        // Assigning into rec keeps the same object in place as the sink.
        rec = DrawRecorder{};
        placed.CompileMeshList();
        EXPECT_FALSE(placed.MeshListPending());
    }
    EXPECT_EQ(placed.m_scale, created.m_scale);
    EXPECT_EQ(placed.m_rotation, created.m_rotation);
    EXPECT_EQ(placed.m_createArgs, created.m_createArgs);
    EXPECT_EQ(rec.Totals().triangles, 4 * 15419);
    EXPECT_EQ(rec.Totals().triangles, byCreate.Totals().triangles);
    EXPECT_EQ(rec.vertices.size(), byCreate.vertices.size());
    for (const auto& p : rec.primitives) EXPECT_EQ(p.list, placed.m_meshList);
    EXPECT_EQ(rec.MatrixOps().size(), byCreate.MatrixOps().size());
    // Compiled once only.
    EXPECT_TRUE(Record([&] { placed.CompileMeshList(); }).ops.empty());
}

TEST(TableMeshCreate, ConstructorsHoldTheirStartValuesAndDrawNothingBeforeCreate) {
    CPlant12 p12;
    CPlant09 p09;
    CBranchCluster branch;
    EXPECT_EQ(p12.m_scale, (std::array<float, 3>{10, 10, 10}));
    EXPECT_EQ(p09.m_rotation, (std::array<float, 3>{10, 10, 10}));
    EXPECT_EQ(branch.m_scale, (std::array<float, 3>{50, 50, 50}));
    EXPECT_EQ(branch.m_rotation, (std::array<float, 3>{10, 10, 10}));
    // Draw must leave no trace at all before Create, not even a call to an empty list.
    const DrawRecorder rec = Record([&] {
        p12.Draw();
        p09.Draw();
    });
    EXPECT_TRUE(rec.ListCalls().empty());
    EXPECT_TRUE(rec.ops.empty());
}

TEST(TableMeshDraw, DrawCallsTheObjectsOwnMeshListWhichPlacesEveryCopy) {
    CPlant12 p12;
    CPlant09 p09;
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        // The rock is created first and drawn second. It takes id 1 and the coral 2, so the
        // expected calls are 2 then 1, which could not pass by following creation order.
        p09.Create(11, 12, 13, 0, 0, 0);
        p12.Create(16, 17, 18, -9, 9, -4);
        // Discards the operations recorded by the two Create calls, leaving those of Draw.
        rec.ops.clear();
        p12.Draw();
        p09.Draw();
    }
    EXPECT_EQ(rec.ListCalls(), (std::vector<unsigned>{p12.m_meshList, p09.m_meshList}));
    EXPECT_NE(p12.m_meshList, p09.m_meshList);

    // The coral's list: its whole-list turn outside any push, then five copies, each turned by 225
    // degrees about z and by its rotation in x, y, z order before its faces.
    const DrawRecorder coral = Record([&] { p12.DrawCopies(); });
    const auto ops = coral.MatrixOps();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].kind, DrawRecorder::Op::kRotate);
    EXPECT_EQ(ops[0].args, (std::array<float, 4>{-15, 0, 0, 1}));
    int pushes = 0, turns225 = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == DrawRecorder::Op::kPush) ++pushes;
        if (ops[i].kind == DrawRecorder::Op::kRotate && ops[i].args == std::array<float, 4>{225, 0, 0, 1}) {
            ++turns225;
            // Guards the three lookups that follow. Each operation's arguments are the angle and
            // then the axis, so -9 turns about x, 9 about y and -4 about z.
            ASSERT_LT(i + 3, ops.size());
            EXPECT_EQ(ops[i + 1].args, (std::array<float, 4>{-9, 1, 0, 0}));
            EXPECT_EQ(ops[i + 2].args, (std::array<float, 4>{9, 0, 1, 0}));
            EXPECT_EQ(ops[i + 3].args, (std::array<float, 4>{-4, 0, 0, 1}));
        }
    }
    EXPECT_EQ(pushes, 5);
    EXPECT_EQ(turns225, 5);
    // Each copy is a single batch of triangles holding all its faces, not one primitive per face.
    EXPECT_EQ(coral.CountPrimitives(kDrawTriangles), 5);

    // Vertices are the table's times the Create scale; normals and texture coordinates as stored.
    const Mesh& m = CPlant12::MeshTable();
    const FaceRecord f = m.Face(0);
    // The first recorded vertex is corner 0 of face 0 in the first copy. Its position is recorded
    // before any matrix applies, so the turns checked above do not show in it.
    const auto& first = coral.vertices[0];
    const auto& v = m.vertices[static_cast<std::size_t>(f.vertex[0])];
    EXPECT_FLOAT_EQ(first.pos[0], v[0] * 16);
    EXPECT_FLOAT_EQ(first.pos[1], v[1] * 17);
    EXPECT_FLOAT_EQ(first.pos[2], v[2] * 18);
    EXPECT_EQ(first.normal, m.normals[static_cast<std::size_t>(f.normal[0])]);
    EXPECT_EQ(first.texCoord, m.tex[static_cast<std::size_t>(f.tex[0])]);
}

TEST(TableMeshCreate, TheTripleMeshIgnoresTheBoundsAndCompilesThreeZeroLists) {
    CTripleMeshModel t;
    // Mixed signs and sizes make any use of the arguments visible: every position must still be
    // zero and no matrix operation may appear.
    const DrawRecorder rec = Record([&] { t.Create(-1, 2, -3, 4, -5, 6); });
    EXPECT_EQ(t.m_lists[0], 1u);
    EXPECT_EQ(t.m_lists[1], 2u);
    EXPECT_EQ(t.m_lists[2], 3u);
    ASSERT_EQ(rec.primitives.size(), 3u);
    // Each list is one primitive with three vertices per face, so 901 faces give 2703. The lists
    // follow the order of mesh tables 1, 2 and 3.
    EXPECT_EQ(rec.primitives[0].vertexCount, 901 * 3);
    EXPECT_EQ(rec.primitives[1].vertexCount, 840 * 3);
    EXPECT_EQ(rec.primitives[2].vertexCount, 820 * 3);
    for (const auto& v : rec.vertices) EXPECT_EQ(v.pos, (std::array<float, 3>{0, 0, 0}));
    EXPECT_TRUE(rec.MatrixOps().empty());
}
