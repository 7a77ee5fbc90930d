/*
 * Builds triangle meshes from formulas and compiles them, with every scale and rotation baked in,
 * into display lists. For the placed models, Create stores its arguments, then a list is opened
 * and DrawCopies sets up a matrix for each copy, and DrawMesh adds the common rotations and hands
 * the mesh to EmitFaces. The arguments must therefore be stored before compiling; changing them
 * later does not alter a finished list. Each mesh is built once, on first use, and shared by all
 * objects of its class. The triple mesh skips the placing and sends its faces straight into three
 * lists.
 */
#include "models/scenery/TableMesh.h"

#include <algorithm>
#include <cmath>

namespace tablemesh {

FaceRecord Mesh::ReadFaceRecord(std::span<const std::int16_t> table, int k) {
    FaceRecord r{};
    const std::size_t at = static_cast<std::size_t>(k) * kFaceRecordValues;
    // A negative k, or a record that would run past the end, gives the all-zero record, so its
    // corners use entry 0 of each table. For k = 2 the record covers entries 18 to 26.
    if (k < 0 || at + kFaceRecordValues > table.size()) return r;
    for (int c = 0; c < 3; ++c) {
        r.vertex[c] = table[at + static_cast<std::size_t>(c)];
        r.normal[c] = table[at + 3 + static_cast<std::size_t>(c)];
        r.tex[c] = table[at + 6 + static_cast<std::size_t>(c)];
    }
    return r;
}

void EmitFaces(const Mesh& mesh, float sx, float sy, float sz) {
    DrawSink& sink = CurrentDrawSink();
    sink.Begin(kDrawTriangles);
    // FaceCount divides as an integer, so an incomplete record at the end is dropped. The indices
    // in the faces are used unchecked and must lie inside the mesh's tables.
    const int n = mesh.FaceCount();
    for (int k = 0; k < n; ++k) {
        const FaceRecord f = mesh.Face(k);
        for (int c = 0; c < 3; ++c) {
            const auto& v = mesh.vertices[static_cast<std::size_t>(f.vertex[c])];
            // The scale is applied here to the position alone; the normal goes out unchanged, even
            // when the three factors differ.
            const float pos[3] = {v[0] * sx, v[1] * sy, v[2] * sz};
            sink.Vertex(pos, mesh.normals[static_cast<std::size_t>(f.normal[c])].data(),
                        mesh.tex[static_cast<std::size_t>(f.tex[c])].data());
        }
    }
    sink.End();
}

Mesh ZeroMesh(int faces) {
    Mesh m;
    m.faceTable.assign(static_cast<std::size_t>(faces) * kFaceRecordValues, 0);
    // One entry in each table is enough, since every index in the face table is 0.
    m.vertices.assign(1, {0, 0, 0});
    m.normals.assign(1, {0, 0, 0});
    m.tex.assign(1, {0, 0});
    return m;
}

}  // namespace tablemesh

namespace {

using tablemesh::Mesh;
using Vec3 = std::array<float, 3>;

Vec3 Sub(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A lumpy closed body: `rings` rings of `slices` vertices between two poles (slices x rings x 2
// faces), its radius rippled by `lumps` so no two bodies look alike. Up is +z. Each vertex has its own
// normal (the mean of its faces') and a texture coordinate taken from its position, so the body has
// no texture seam.
struct BodyShape {
    int slices, rings;
    Vec3 centre, radius;
    float lumps;  // depth of the ripples, as a fraction of the radius
    int seed;
};

void AppendBody(Mesh& m, const BodyShape& b, float s0, float s1, float t0, float t1) {
    // Bodies are appended to whatever the mesh already holds, so all vertex numbers of this one
    // count from here.
    const int first = static_cast<int>(m.vertices.size());
    const auto ripple = [&](double th, double ph) {
        const double k = b.seed * 1.37;
        // The weights 0.5, 0.3 and 0.2 add up to 1, so the factor stays within 1 - lumps and 1 +
        // lumps, for example 0.72 to 1.28 with lumps 0.28. The multiples of ph are whole numbers,
        // so the ripple meets itself after a full turn; the seed only shifts its phase.
        return 1.0 +
               b.lumps * (0.5 * std::sin(3 * ph + k) * std::sin(2 * th + 0.7 * k) +
                          0.3 * std::sin(5 * ph - 2 * th + 1.9 * k) + 0.2 * std::cos(7 * ph + 3 * th + k));
    };
    const auto point = [&](double th, double ph) -> Vec3 {
        const double r = ripple(th, ph);
        return {static_cast<float>(b.centre[0] + b.radius[0] * r * std::sin(th) * std::cos(ph)),
                static_cast<float>(b.centre[1] + b.radius[1] * r * std::sin(th) * std::sin(ph)),
                static_cast<float>(b.centre[2] + b.radius[2] * r * std::cos(th))};
    };
    constexpr double kPi = 3.14159265358979;
    m.vertices.push_back(point(0, 0));
    // Dividing by rings + 1 keeps the rings clear of both poles, which are single vertices added
    // before and after this loop. With one ring it lies halfway, at th = pi / 2.
    for (int r = 1; r <= b.rings; ++r)
        for (int s = 0; s < b.slices; ++s)
            m.vertices.push_back(point(kPi * r / (b.rings + 1), 2 * kPi * s / b.slices));
    m.vertices.push_back(point(kPi, 0));
    const int bottom = static_cast<int>(m.vertices.size()) - 1;
    // Rings count from 1, and the modulo joins the last slice to the first. With first = 0 and 28
    // slices, at(2, 28) is 29, the same vertex as at(2, 0).
    const auto at = [&](int r, int s) { return first + 1 + (r - 1) * b.slices + (s % b.slices); };

    std::vector<std::array<int, 3>> tris;
    for (int s = 0; s < b.slices; ++s) {
        tris.push_back({first, at(1, s + 1), at(1, s)});
        // Each slice has one triangle at either pole and two between each pair of neighbouring
        // rings, 2 x rings in all. A body with one ring skips this loop and has only the pole
        // triangles.
        for (int r = 1; r < b.rings; ++r) {
            tris.push_back({at(r, s), at(r + 1, s + 1), at(r + 1, s)});
            tris.push_back({at(r, s), at(r, s + 1), at(r + 1, s + 1)});
        }
        tris.push_back({bottom, at(b.rings, s), at(b.rings, s + 1)});
    }

    // Normals and texture coordinates share the vertex numbering.
    const std::size_t count = m.vertices.size() - static_cast<std::size_t>(first);
    std::vector<Vec3> acc(count, Vec3{0, 0, 0});
    for (const auto& t : tris) {
        const Vec3& a = m.vertices[static_cast<std::size_t>(t[0])];
        // The cross product is left at its full length, twice the triangle's area, so larger faces
        // weigh more in the sum at each vertex.
        const Vec3 n = Cross(Sub(m.vertices[static_cast<std::size_t>(t[1])], a),
                             Sub(m.vertices[static_cast<std::size_t>(t[2])], a));
        for (int c : t)
            for (int i = 0; i < 3; ++i)
                acc[static_cast<std::size_t>(c - first)][static_cast<std::size_t>(i)] += n[i];
    }
    const int normalBase = static_cast<int>(m.normals.size());
    const int texBase = static_cast<int>(m.tex.size());
    for (std::size_t i = 0; i < count; ++i) {
        Vec3 n = acc[i];
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A sum of zero length stays a zero normal instead of being divided by zero.
        if (len > 0) n = {n[0] / len, n[1] / len, n[2] / len};
        m.normals.push_back(n);
        const Vec3& p = m.vertices[static_cast<std::size_t>(first) + i];
        // Both values are clamped to 0..1 before being mapped onto the given texture range, so no
        // coordinate leaves it. A vertex at the origin gets 0.5 for both, the middle of the range.
        // The position is the one before any FitExtents.
        const float u = 0.5f + 0.5f * std::clamp((p[0] + p[1]) * 0.7f, -1.0f, 1.0f);
        const float v = 0.5f + 0.5f * std::clamp(p[2] * 1.6f, -1.0f, 1.0f);
        m.tex.push_back({s0 + (s1 - s0) * u, t0 + (t1 - t0) * v});
    }
    for (const auto& t : tris) {
        // The normal and texture tables may differ in length from the vertex table, so each index
        // is rebased separately. Indices are 16-bit, which limits each table to 32768 entries; the
        // rock formation, the largest mesh here, has 7720 vertices.
        for (int c : t) m.faceTable.push_back(static_cast<std::int16_t>(c));
        for (int c : t) m.faceTable.push_back(static_cast<std::int16_t>(c - first + normalBase));
        for (int c : t) m.faceTable.push_back(static_cast<std::int16_t>(c - first + texBase));
    }
}

// Scales and shifts every vertex so the mesh spans exactly the box given.
void FitExtents(Mesh& m, const Vec3& lo, const Vec3& hi) {
    // Needs at least one vertex and some extent along each axis, because the span is a divisor
    // below. Normals and texture coordinates are not touched.
    Vec3 mn = m.vertices[0], mx = m.vertices[0];
    for (const auto& v : m.vertices)
        for (int i = 0; i < 3; ++i) {
            mn[static_cast<std::size_t>(i)] =
                std::min(mn[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i)]);
            mx[static_cast<std::size_t>(i)] =
                std::max(mx[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i)]);
        }
    for (auto& v : m.vertices)
        for (std::size_t i = 0; i < 3; ++i) v[i] = lo[i] + (v[i] - mn[i]) / (mx[i] - mn[i]) * (hi[i] - lo[i]);
}

// A coral head: one broad lumpy dome with smaller knobs grown into it. 1120 faces.
Mesh BuildCoralHead() {
    Mesh m;
    AppendBody(m, {28, 20, {0, 0, 0}, {0.5f, 0.42f, 0.28f}, 0.18f, 3}, 0.6934f, 0.7651f, 1.1816f, 1.7653f);
    FitExtents(m, {-0.5f, -0.4154f, -0.2854f}, {0.5f, 0.4154f, 0.2854f});
    return m;
}

// A rock formation: three boulders and a pebble leaning together, and one chip of stone lying on the
// largest. 15419 faces.
Mesh BuildRockFormation() {
    Mesh m;
    AppendBody(m, {64, 60, {0, 0, 0.05f}, {0.42f, 0.34f, 0.3f}, 0.22f, 1}, 0.05f, 0.95f, 0.05f, 0.95f);
    AppendBody(m, {56, 50, {0.32f, 0.18f, -0.02f}, {0.26f, 0.24f, 0.22f}, 0.25f, 2}, 0.1f, 0.9f, 0.1f, 0.9f);
    AppendBody(m, {32, 33, {-0.3f, -0.15f, -0.05f}, {0.2f, 0.18f, 0.15f}, 0.28f, 5}, 0.2f, 0.8f, 0.2f, 0.8f);
    AppendBody(m, {13, 1, {0.05f, -0.36f, -0.15f}, {0.09f, 0.08f, 0.06f}, 0.1f, 7}, 0.3f, 0.7f, 0.3f, 0.7f);
    // The chip: one triangle just above the top of the first boulder, facing up.
    const auto v = static_cast<std::int16_t>(m.vertices.size());
    const auto n = static_cast<std::int16_t>(m.normals.size());
    const auto t = static_cast<std::int16_t>(m.tex.size());
    // Vertex 0 is the upper pole of the first body, since AppendBody pushes that pole first; the
    // chip depends on that body being appended first.
    const Vec3 top = m.vertices[0];
    m.vertices.push_back({top[0] - 0.04f, top[1] - 0.03f, top[2] + 0.005f});
    m.vertices.push_back({top[0] + 0.05f, top[1] - 0.01f, top[2] + 0.008f});
    m.vertices.push_back({top[0] + 0.0f, top[1] + 0.045f, top[2] + 0.006f});
    m.normals.push_back({0, 0, 1});
    m.tex.push_back({0.4f, 0.4f});
    m.tex.push_back({0.5f, 0.42f});
    m.tex.push_back({0.45f, 0.5f});
    for (int c = 0; c < 3; ++c) m.faceTable.push_back(static_cast<std::int16_t>(v + c));
    // All three corners share the one upward normal, so the normal table grows by one entry while
    // the other two grow by three.
    for (int c = 0; c < 3; ++c) m.faceTable.push_back(n);
    for (int c = 0; c < 3; ++c) m.faceTable.push_back(static_cast<std::int16_t>(t + c));
    return m;
}

// A branch: two slender limbs. 318 faces.
Mesh BuildBranch() {
    Mesh m;
    AppendBody(m, {6, 13, {0, 0, 0}, {0.12f, 0.1f, 0.46f}, 0.1f, 11}, 0.334f, 0.5547f, 1.6699f, 1.8906f);
    AppendBody(m, {9, 9, {0.3f, 0.05f, 0.1f}, {0.2f, 0.08f, 0.3f}, 0.12f, 12}, 0.334f, 0.5547f, 1.6699f,
               1.8906f);
    // Fitted once after both limbs are in, so the box bounds the pair and their position relative
    // to each other is kept in proportion.
    FitExtents(m, {-0.5f, -0.2804f, -0.4607f}, {0.5f, 0.2804f, 0.4607f});
    return m;
}

unsigned CompileList(CTableMeshModel& o, void (CTableMeshModel::*copies)()) {
    DrawSink& sink = CurrentDrawSink();
    const unsigned id = sink.GenList();
    sink.NewList(id);
    (o.*copies)();
    sink.EndList();
    return id;
}

}  // namespace

void CTableMeshModel::Draw() {
    // Only the id is tested, not whether the list has been filled: after CPlant09::Place the id is
    // already set while the contents are still pending.
    if (m_meshList != 0) CurrentDrawSink().CallList(m_meshList);
}

void CTableMeshModel::DrawMesh(const tablemesh::Mesh& mesh) {
    DrawSink& sink = CurrentDrawSink();
    // The last rotation issued acts on the vertices first: they are scaled in EmitFaces, turned
    // about z, y and x by the Create angles, then by 225 degrees about z. Nothing is pushed here,
    // so callers wrap each call in a push and a pop.
    sink.Rotate(225, 0, 0, 1);
    sink.Rotate(m_rotation[0], 1, 0, 0);
    sink.Rotate(m_rotation[1], 0, 1, 0);
    sink.Rotate(m_rotation[2], 0, 0, 1);
    tablemesh::EmitFaces(mesh, m_scale[0], m_scale[1], m_scale[2]);
}

namespace {
void Store(CTableMeshModel& o, float sx, float sy, float sz, float rx, float ry, float rz) {
    o.m_createArgs = {sx, sy, sz, rx, ry, rz};
    o.m_scale = {sx, sy, sz};
    o.m_rotation = {rx, ry, rz};
}
}  // namespace

bool CPlant12::Create(float sx, float sy, float sz, float rx, float ry, float rz) {
    Store(*this, sx, sy, sz, rx, ry, rz);
    m_meshList = BuildMeshList();
    m_greenRampList = BuildGreenRampList();
    m_sandRampList = BuildSandRampList();
    m_purpleRampList = BuildPurpleRampList();
    return true;
}

unsigned CPlant12::BuildMeshList() {
    return CompileList(*this, &CTableMeshModel::DrawCopies);
}

void CPlant12::DrawCopies() {
    DrawSink& sink = CurrentDrawSink();
    // Issued before the first push, this turns all five copies and stays on the matrix after the
    // list has run. It moves the origin of the copy placed at (3, 3, 0.5) to about (3.67, 2.12,
    // 0.5).
    sink.Rotate(-15, 0, 0, 1);
    struct Copy {
        float tx, ty, tz, turnY, sx, sy, sz;
    };
    constexpr Copy kCopies[4] = {{-2.5f, 0, 0.5f, 270, 0.6f, 0.7f, 1},
                                 {-2.1f, 2, 0.5f, -45, 0.6f, 0.7f, 1},
                                 {3, 3, 0.5f, 45, 0.6f, 0.7f, 1},
                                 {5.5f, -1, 0.5f, 135, 0.6f, 0.5f, 1}};
    sink.PushMatrix();
    DrawMesh();
    sink.PopMatrix();
    for (const Copy& c : kCopies) {
        sink.PushMatrix();
        sink.Translate(c.tx, c.ty, c.tz);
        sink.Rotate(c.turnY, 0, 1, 0);
        sink.Scale(c.sx, c.sy, c.sz);
        DrawMesh();
        sink.PopMatrix();
    }
}

const tablemesh::Mesh& CPlant12::MeshTable() {
    static const tablemesh::Mesh mesh = BuildCoralHead();
    return mesh;
}

bool CPlant09::Create(float sx, float sy, float sz, float rx, float ry, float rz) {
    Place(sx, sy, sz, rx, ry, rz);
    CompileMeshList();
    return true;
}

bool CPlant09::Place(float sx, float sy, float sz, float rx, float ry, float rz) {
    Store(*this, sx, sy, sz, rx, ry, rz);
    // Only the name is reserved, so the id is final from here on and CompileMeshList later fills
    // that same list.
    m_meshList = CurrentDrawSink().GenList();
    m_meshListPending = true;
    return true;
}

void CPlant09::CompileMeshList() {
    // Makes repeated calls harmless, and does nothing before Place has reserved a name.
    if (!m_meshListPending) return;
    m_meshListPending = false;
    DrawSink& sink = CurrentDrawSink();
    sink.NewList(m_meshList);
    DrawCopies();
    sink.EndList();
}

unsigned CPlant09::BuildMeshList() {
    return CompileList(*this, &CTableMeshModel::DrawCopies);
}

void CPlant09::DrawCopies() {
    DrawSink& sink = CurrentDrawSink();
    struct Copy {
        float tx, ty, tz, sx, sy, sz, turnX, turnZ;
    };
    constexpr Copy kCopies[3] = {
        {0, 5, 0, 1, 2, 1, -92, 62}, {5, 0, 0, 1.5f, 1, 1, -92, -62}, {10, 4, 1, 1.1f, 2.2f, 1.3f, -92, -45}};
    for (const Copy& c : kCopies) {
        sink.PushMatrix();
        sink.Translate(c.tx, c.ty, c.tz);
        // Unlike in CPlant12, the scale comes before the turns in the code and so acts after them
        // on the mesh: the stretch follows the axes of the placement, not those of the rock.
        sink.Scale(c.sx, c.sy, c.sz);
        sink.Rotate(c.turnX, 1, 0, 0);
        sink.Rotate(c.turnZ, 0, 0, 1);
        DrawMesh();
        sink.PopMatrix();
    }
    sink.PushMatrix();
    sink.Translate(3, -1, 1);
    sink.Rotate(-45, 1, 0, 0);
    sink.Rotate(45, 0, 0, 1);
    // Two turns about the same axis with nothing between them add up to 90 degrees.
    sink.Rotate(45, 0, 0, 1);
    DrawMesh();
    sink.PopMatrix();
}

const tablemesh::Mesh& CPlant09::MeshTable() {
    static const tablemesh::Mesh mesh = BuildRockFormation();
    return mesh;
}

bool CBranchCluster::Create(float sx, float sy, float sz, float rx, float ry, float rz) {
    // Replaces the scale and rotation set by the constructor, and must come before the list is
    // compiled from them.
    Store(*this, sx, sy, sz, rx, ry, rz);
    m_meshList = BuildMeshList();
    m_greenRampList = BuildGreenRampList();
    m_sandRampList = BuildSandRampList();
    m_purpleRampList = BuildPurpleRampList();
    return true;
}

unsigned CBranchCluster::BuildMeshList() {
    return CompileList(*this, &CTableMeshModel::DrawCopies);
}

void CBranchCluster::DrawCopies() {
    DrawSink& sink = CurrentDrawSink();
    // Equal to a turn of 150 degrees, as -930 + 3 x 360 = 150. It applies to all four copies and
    // is not popped.
    sink.Rotate(-930, 0, 1, 0);
    sink.PushMatrix();
    sink.Scale(0.5f, 1, 0.5f);
    sink.Rotate(-90, 1, 0, 0);
    sink.Rotate(-90, 0, 0, 1);
    DrawMesh();
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Scale(0.5f, 1, 0.5f);
    // Coming after the scale, the shift is itself scaled: 0.5 becomes 0.25 along x. In the same
    // way, the third copy's (1.5, 1, 1) becomes (1.2, 0.8, 0.8) before its turn of -15 degrees.
    sink.Translate(0.5f, 0, 0);
    sink.Rotate(-86, 1, 0, 0);
    DrawMesh();
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Rotate(-15, 1, 0, 0);
    sink.Scale(0.8f, 0.8f, 0.8f);
    sink.Translate(1.5f, 1, 1);
    sink.Rotate(-90, 1, 0, 0);
    DrawMesh();
    sink.PopMatrix();
    sink.PushMatrix();
    sink.Rotate(-15, 1, 0, 0);
    sink.Scale(0.2f, 0.8f, 0.2f);
    sink.Translate(-1.5f, 1, 1);
    sink.Rotate(45, 1, 0, 0);
    DrawMesh();
    sink.PopMatrix();
}

const tablemesh::Mesh& CBranchCluster::MeshTable() {
    static const tablemesh::Mesh mesh = BuildBranch();
    return mesh;
}

bool CTripleMeshModel::Create(float, float, float, float, float, float) {
    m_lists[0] = BuildList1();
    m_lists[1] = BuildList2();
    m_lists[2] = BuildList3();
    return true;
}

namespace {
unsigned CompileScaledFaces(const tablemesh::Mesh& mesh, float factor) {
    DrawSink& sink = CurrentDrawSink();
    const unsigned id = sink.GenList();
    sink.NewList(id);
    tablemesh::EmitFaces(mesh, factor, factor, factor);
    sink.EndList();
    return id;
}
}  // namespace

unsigned CTripleMeshModel::BuildList1() {
    return CompileScaledFaces(MeshTable(1), 50);
}
unsigned CTripleMeshModel::BuildList2() {
    return CompileScaledFaces(MeshTable(2), 50);
}
unsigned CTripleMeshModel::BuildList3() {
    return CompileScaledFaces(MeshTable(3), 40);
}

const tablemesh::Mesh& CTripleMeshModel::MeshTable(int which) {
    static const tablemesh::Mesh meshes[3] = {tablemesh::ZeroMesh(901), tablemesh::ZeroMesh(840),
                                              tablemesh::ZeroMesh(820)};
    // Numbers outside 1..3 fall to the nearest mesh: 0 gives the first and 7 the third. The first
    // call builds all three, whichever is asked for.
    return meshes[std::clamp(which, 1, 3) - 1];
}
