#include "models/scenery/Plant05.h"

#include <algorithm>

#include "platform/Random.h"

float CPlant05::s_bendAngle = 0.0f;
bool CPlant05::s_bendUp = true;

namespace {

using plantmesh::Box;
using plantmesh::RingMesh;
using plantmesh::Vec3;

// ---------------------------------------------------------------------------------------------------
// The meshes
// ---------------------------------------------------------------------------------------------------

// The sheath: a flat tube of leaf bases, broad in the sand and narrowing toward the top, seen
// broadside from the front (-y). Its bark samples the blades' paint stretched along it.
RingMesh BuildSheath() {
    plantmesh::TubeSpec desc;
    desc.axis = mesh::Curve({{-0.008, 0.027, -0.494}, {-0.006, 0.027, -0.24}, {-0.004, 0.028, 0.012}});
    desc.rings = 6;
    desc.radius = mesh::Profile({{0, 0.085}, {0.55, 0.060}, {1, 0.040}});
    desc.flatten = 0.25;
    desc.reference = {1, 0, 0};
    desc.startAngleDeg = -134;  // vertex 0 on the front, toward -x
    RingMesh m = plantmesh::BuildTube(desc);

    std::vector<bool> fixed(m.vertices.size(), false);
    m.SetPos(0, 0, {-0.0908, 0.0160, -0.4891});
    fixed[0] = true;
    plantmesh::FitToExtents(m, fixed, {{-0.0926, 0.0056, -0.4995}, {0.0798, 0.0479, 0.0194}});
    plantmesh::TubeNormals(m, {0, 0, 1});

    // s across the broad side (the same on the front and the back, so there is no seam), t up it.
    for (int r = 0; r < m.Rings(); ++r) {
        float lo = m.At(r, 0).pos[0], hi = lo;
        for (int k = 1; k < 5; ++k) {
            lo = std::min(lo, m.At(r, k).pos[0]);
            hi = std::max(hi, m.At(r, k).pos[0]);
        }
        for (int k = 0; k < 5; ++k) {
            const float u = (m.At(r, k).pos[0] - lo) / (hi - lo);
            m.At(r, k).tex = {0.8271f - u * (0.8271f - 0.1543f), 1.9477f - r / 5.0f * (1.9477f - 1.791f)};
        }
    }
    m.At(0, 0).normal = {0.032f, -0.988f, -0.153f};
    m.At(0, 0).tex = {0.7246f, 1.9121f};
    return m;
}

// A blade of rows of three, built from its base up, then turned round so that row 0 is the far end.
RingMesh Reversed(const RingMesh& m) {
    RingMesh out = m;
    const int rings = m.Rings();
    for (int r = 0; r < rings; ++r)
        for (int j = 0; j < m.width; ++j) out.At(r, j) = m.At(rings - 1 - r, j);
    return out;
}

void BladeTexture(RingMesh& m, const float s[3], float tBase, float tTip) {
    const int last = m.Rings() - 1;
    for (int r = 0; r <= last; ++r)
        for (int j = 0; j < 3; ++j) m.At(r, j).tex = {s[j], tTip - r * (tTip - tBase) / last};
}

// The blade: from the top of the sheath it arches up and out toward -x, bowing a little toward the
// back, and ends in a blunt tip with its midrib just ahead of the edges.
RingMesh BuildBlade() {
    const Vec3 tipRow[3] = {{-0.3502, 0.1544, 0.2210}, {-0.3569, 0.1791, 0.2165}, {-0.3359, 0.1937, 0.2210}};
    plantmesh::BladeSpec desc;
    desc.midrib = mesh::Curve({{0.045, 0.0, -0.035}, {-0.10, 0.14, 0.16}, {-0.27, 0.19, 0.235}, tipRow[1]});
    desc.rings = 10;
    desc.across = 3;
    desc.halfWidth = mesh::Profile({{0, 0.024}, {0.3, 0.05}, {0.8, 0.04}, {1, 0.021}});
    desc.fold = mesh::Profile({{0, 0.5}, {1, 0.21}});
    // Broadside to the front where it leaves the sheath, turning to lie flat toward the tip.
    desc.twist = mesh::Profile({{0, -75}, {0.55, -45}, {1, 0}});
    desc.firstSide = -1;
    RingMesh m = Reversed(plantmesh::BuildBlade(desc));

    std::vector<bool> fixed(m.vertices.size(), false);
    for (int j = 0; j < 3; ++j) {
        m.SetPos(0, j, tipRow[j]);
        fixed[static_cast<std::size_t>(j)] = true;
    }
    plantmesh::FitToExtents(m, fixed, {{-0.3569, -0.0205, -0.0509}, {0.0636, 0.2159, 0.2331}});
    plantmesh::BladeNormals(m, {0, 0, 1});
    const float s[3] = {0.5606f, 0.6371f, 0.7136f};
    BladeTexture(m, s, 1.5708f, 1.9941f);
    return m;
}

// The small blade: a young one rising steeply and leaning out toward +x, closing to a point.
RingMesh BuildSmallBlade() {
    const Vec3 tip{0.1718, 0.0271, 0.2585};
    plantmesh::BladeSpec desc;
    desc.midrib = mesh::Curve({{0.058, 0.028, -0.022}, {0.085, 0.030, 0.12}, tip});
    desc.rings = 7;
    desc.across = 3;
    desc.halfWidth = mesh::Profile({{0, 0.036}, {0.4, 0.032}, {1, 0.0}});
    desc.fold = mesh::Profile({{0, 0.3}, {1, 0.1}});
    desc.up = {-1, 0, 0.3};
    RingMesh m = Reversed(plantmesh::BuildBlade(desc));

    std::vector<bool> fixed(m.vertices.size(), false);
    for (int j = 0; j < 3; ++j) {
        m.SetPos(0, j, tip);
        fixed[static_cast<std::size_t>(j)] = true;
    }
    plantmesh::FitToExtents(m, fixed, {{0.0435, -0.0135, -0.0271}, {0.1718, 0.0677, 0.2585}});
    plantmesh::BladeNormals(m, desc.up);
    const float s[3] = {0.7246f, 0.78015f, 0.8357f};
    BladeTexture(m, s, 1.5575f, 1.7801f);
    return m;
}

}  // namespace

const std::vector<plantmesh::RingMesh>& CPlant05::MeshTables() {
    static const std::vector<RingMesh> tables = {BuildSheath(), BuildBlade(), BuildSmallBlade()};
    return tables;
}

// ---------------------------------------------------------------------------------------------------
// The object
// ---------------------------------------------------------------------------------------------------

CPlant05::CPlant05() {
    using platform::Rand;
    // Six draws that feed nothing drawn, taken all the same so that every later value stays put.
    Rand();  // % 100
    Rand();  // % 5
    Rand();  // % 5
    Rand();  // % 5
    Rand();  // % 10
    Rand();  // % 5
    const auto sizeDraw = [] {
        return static_cast<float>(10.5L + Rand() % 10 * static_cast<long double>(0.1));
    };
    m_size.x = sizeDraw();
    m_size.y = sizeDraw();
    m_size.z = sizeDraw();
}

void CPlant05::Draw(int mode) {
    DrawSink& sink = CurrentDrawSink();
    sink.Rotate(-90, 1, 0, 0);
    StepDrift(s_bendAngle, s_bendUp, 0.04f, -5.0f, 5.0f);
    float bend[kBendEntries] = {};
    UpdateBend(bend, kBendEntries, s_bendAngle);
    if (mode != 1) return;
    sink.PushMatrix();
    sink.Scale(m_size.x, m_size.y, m_size.z);
    DrawFull(bend);
    sink.PopMatrix();
}

void CPlant05::DrawRestPose() {
    DrawSink& sink = CurrentDrawSink();
    const float still[kBendEntries] = {};
    sink.PushMatrix();
    sink.Scale(m_size.x, m_size.y, m_size.z);
    DrawFull(still);
    sink.PopMatrix();
}

void CPlant05::DrawFull(const float* bend) {
    DrawSink& sink = CurrentDrawSink();
    const float n = static_cast<float>(m_sizeLevel);
    // Where the turned blade stands against the sheath.
    const auto turnedBlade = [&] {
        sink.PushMatrix();
        sink.Translate(n * 0.1131f, n * 0.0528293f, n * -0.0006896f);
        sink.Rotate(180, 0, 0, 1);
        DrawPart2(bend);
        sink.PopMatrix();
    };
    sink.PushMatrix();
    DrawPart1(bend);
    DrawPart2(bend);
    DrawPart3(bend);
    sink.PopMatrix();

    turnedBlade();

    // The half-size copy beside it.
    sink.PushMatrix();
    sink.Scale(0.5f, 0.5f, 0.5f);
    sink.Rotate(180, 0, 0, 1);
    sink.Translate(1.7f, -2, -3);
    DrawPart1(bend);
    DrawPart2(bend);
    turnedBlade();
    sink.PopMatrix();
}

void CPlant05::Emit(const mesh::MeshVertex& v) {
    const float n = static_cast<float>(m_sizeLevel);
    m_transform.EmitVertex(v.pos[0] * n, v.pos[1] * n, v.pos[2] * n, v.normal[0], v.normal[1], v.normal[2],
                           v.tex[0], v.tex[1]);
}

void CPlant05::DrawPart1(const float*) {
    const RingMesh& m = MeshTables()[0];
    DrawSink& sink = CurrentDrawSink();
    EmitEmptyQuads();
    m_transform.SetRotation(0, 0, 0, 1);
    for (int r = 0; r + 1 < m.Rings(); ++r) {
        sink.Begin(kSceneryQuadStrip);
        for (int step = 0; step <= 5; ++step) {
            m_transform.SetRotation(0, 0, 0, 1);
            Emit(m.At(r, step % 5));
            m_transform.SetRotation(0, 0, 0, 1);
            Emit(m.At(r + 1, step % 5));
        }
        sink.End();
    }
}

void CPlant05::DrawPart2(const float* bend) {
    const RingMesh& m = MeshTables()[1];
    DrawSink& sink = CurrentDrawSink();
    EmitEmptyQuads();
    m_transform.SetRotation(0, 0, 0, 1);
    // Row 0 is the tip, so the blade turns most there.
    const auto angle = [&](int row) { return 2 * bend[10 - row]; };
    for (int r = 0; r + 1 < m.Rings(); ++r) {
        sink.Begin(kSceneryQuadStrip);
        for (int j = 0; j < 3; ++j) {
            m_transform.SetRotation(angle(r), 0, 1, 0);
            Emit(m.At(r, j));
            m_transform.SetRotation(angle(r + 1), 0, 1, 0);
            Emit(m.At(r + 1, j));
        }
        sink.End();
    }
}

void CPlant05::DrawPart3(const float* bend) {
    const RingMesh& m = MeshTables()[2];
    DrawSink& sink = CurrentDrawSink();
    EmitEmptyQuads();
    m_transform.SetRotation(0, 0, 0, 1);
    // The small blade leans the other way.
    const auto angle = [&](int row) { return -2 * bend[7 - row]; };
    for (int r = 0; r + 1 < m.Rings(); ++r) {
        sink.Begin(kSceneryQuadStrip);
        for (int j = 0; j < 3; ++j) {
            m_transform.SetRotation(angle(r), 0, 1, 0);
            Emit(m.At(r, j));
            m_transform.SetRotation(angle(r + 1), 0, 1, 0);
            Emit(m.At(r + 1, j));
        }
        sink.End();
    }
}
