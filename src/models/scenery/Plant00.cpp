#include "models/scenery/Plant00.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

namespace {

using plantmesh::RingMesh;
using plantmesh::Vec3;

constexpr long double kPiF = 3.1415925f;  // pi as the single-precision constant

// ---------------------------------------------------------------------------------------------------
// The tube plant's arm
// ---------------------------------------------------------------------------------------------------

// A channel of three sides tapering from the plant's centre out to a fine tip, arching a little as it
// goes: a tube of four vertices around whose fourth face is left open.
RingMesh BuildArm() {
    const Vec3 root{-0.436, 0.375, -0.413}, tip{0.454, -0.315, 0.438};
    const Vec3 first{-0.492957, 0.403705, -0.379808};  // row 0, column 0: on the plant's centre
    plantmesh::TubeSpec desc;
    desc.axis = mesh::Curve({root, {-0.02, 0.07, 0.06}, tip});
    desc.rings = CPlant00::kArmColumns;
    desc.sides = CPlant00::kArmRows;
    desc.radius = mesh::Profile({{0, 0.075}, {0.35, 0.05}, {1, 0.01}});
    desc.reference = first - root;
    desc.startAngleDeg = 0;
    RingMesh m = plantmesh::BuildTube(desc);

    std::vector<bool> fixed(m.vertices.size(), false);
    m.SetPos(0, 0, first);
    fixed[0] = true;
    plantmesh::FitToExtents(m, fixed, {{-0.499, -0.316, -0.449}, {0.458, 0.413, 0.445}});
    plantmesh::TubeNormals(m, {1, 0, 0});
    m.At(0, 0).normal = {0.0676f, 0.9592f, 0.2745f};
    // The table's last column is never drawn (its bend and sway entries still are): it carries the
    // arm on by half a step.
    for (int k = 0; k < CPlant00::kArmRows; ++k) {
        mesh::MeshVertex v = m.At(CPlant00::kArmColumns - 1, k);
        for (int a = 0; a < 3; ++a) v.pos[a] += 0.5f * (v.pos[a] - m.At(CPlant00::kArmColumns - 2, k).pos[a]);
        m.vertices.push_back(v);
    }

    // s one value per row around the channel, t along the arm.
    constexpr float kRowS[CPlant00::kArmRows] = {0.748047f, 0.830078f, 0.912109f, 0.994141f};
    for (int c = 0; c < m.Rings(); ++c)
        for (int k = 0; k < CPlant00::kArmRows; ++k) {
            const float t = k == 0 && c < 4 ? 1.1043f : 1.055f + 0.016455f * static_cast<float>(c);
            m.At(c, k).tex = {kRowS[k], t};
        }
    return m;
}

// ---------------------------------------------------------------------------------------------------
// The four-leaf plant's leaf
// ---------------------------------------------------------------------------------------------------

// A broad, cupped leaf lying nearly flat: its stalk end raised at +y, its tip at -y. Each half fans
// from four points of the midrib out to its rim, three rim points to each midrib point.
std::array<std::array<mesh::MeshVertex, 24>, 2> BuildLeaf() {
    const Vec3 farRim{-0.2077, -0.4656, 0.0471};
    const Vec3 midrib[2][4] = {
        {{0.0529, 0.3401, 0.1873},
         {0.0603, 0.2505, 0.0982},
         {0.0473, 0.1603, 0.0171},
         {0.0520, 0.0996, -0.0124}},
        {{0.2101, 0.2785, 0.1896},
         {0.1226, 0.2223, 0.0981},
         {0.0920, 0.1532, 0.0200},
         {0.0520, 0.0996, -0.0124}},
    };
    const Vec3 rimStart[2] = {{-0.0749465, 0.438774, 0.245715}, {0.2305, 0.465, 0.248}};
    // The rim swings out to x = -0.5 on the left and +0.5 on the right, a little raised (cupped).
    const double reach[2] = {-0.5, 0.5};

    RingMesh m;  // rings of two: rim, midrib; left half first
    m.width = 2;
    m.vertices.resize(48);
    std::vector<bool> fixed(48, false);
    for (int h = 0; h < 2; ++h) {
        for (int j = 0; j < 12; ++j) {
            const double u = j / 11.0;
            const Vec3 line = mesh::Lerp(rimStart[h], farRim, u);
            const double out = std::sin(3.14159265358979 * std::pow(u, 0.8));
            const double x = line.x + (reach[h] - line.x) * out * out;
            const double z = line.z + 0.07 * out;
            const int ring = h * 12 + j;
            m.SetPos(ring, 0, {x, line.y - 0.06 * out, z});
            m.SetPos(ring, 1, midrib[h][j / 3]);
            fixed[static_cast<std::size_t>(ring * 2 + 1)] = true;
        }
        fixed[static_cast<std::size_t>((h * 12 + 11) * 2)] = true;
    }
    fixed[0] = true;
    plantmesh::FitToExtents(m, fixed, {{-0.5, -0.466, -0.012}, {0.5, 0.465, 0.248}});

    std::array<std::array<mesh::MeshVertex, 24>, 2> halves{};
    for (int h = 0; h < 2; ++h)
        for (int j = 0; j < 12; ++j) {
            halves[h][2 * j] = m.At(h * 12 + j, 0);
            halves[h][2 * j + 1] = m.At(h * 12 + j, 1);
        }

    // One normal and texture table for both halves, taken from the left one: each vertex's normal is
    // that of its quad of the fan, facing up.
    auto& left = halves[0];
    const auto pos = [&](int i) {
        const auto& p = left[static_cast<std::size_t>(std::clamp(i, 0, 23))].pos;
        return Vec3{p[0], p[1], p[2]};
    };
    for (int i = 0; i < 24; ++i) {
        const int rim = i - i % 2;  // the strip's pair
        const Vec3 along = pos(rim + 2) - pos(rim - 2);
        const Vec3 across = pos(rim + 1) - pos(rim);
        Vec3 n = mesh::Cross(along, across);
        if (n.z < 0) n = -1.0 * n;
        const double l = mesh::Length(n);
        left[static_cast<std::size_t>(i)].normal = {static_cast<float>(n.x / l), static_cast<float>(n.y / l),
                                                    static_cast<float>(n.z / l)};
        // The rim runs from the stalk's side of the texture's leaf to its tip; the midrib lies along
        // the texture's midrib.
        const double f = (i / 2) / 11.0;
        left[static_cast<std::size_t>(i)].tex =
            i % 2 == 0 ? std::array<float, 2>{static_cast<float>(0.446218 + (0.295 - 0.446218) * f),
                                              static_cast<float>(1.02129 + (1.547 - 1.02129) * f)}
                       : std::array<float, 2>{0.37f, static_cast<float>(1.06 + 0.3 * (i / 6) / 3.0)};
    }
    left[0].normal = {-0.0716f, -0.5092f, 0.8577f};
    for (int i = 0; i < 24; ++i) {
        halves[1][static_cast<std::size_t>(i)].normal = left[static_cast<std::size_t>(i)].normal;
        halves[1][static_cast<std::size_t>(i)].tex = left[static_cast<std::size_t>(i)].tex;
    }
    return halves;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// CPlant00
// ---------------------------------------------------------------------------------------------------

const plantmesh::RingMesh& CPlant00::ArmTable() {
    static const RingMesh table = BuildArm();
    return table;
}

CPlant00::CPlant00() {
    using platform::Rand;
    m_transform.m_partScale = {5, 5, 5};
    // In the order of the draws; quotients and products at extended precision, stored as floats.
    m_drift = static_cast<float>(Rand() % 100);
    m_waveNumber = static_cast<float>(kPiF / (Rand() % 5 + 4));
    m_bendRate = static_cast<float>((Rand() % 5 + 1) * static_cast<long double>(0.01f));
    m_bendRateStart = m_bendRate;
    m_spareRate = static_cast<float>((Rand() % 5 + 1) * static_cast<long double>(0.01f));
    m_bend = static_cast<float>(Rand() % 10);
    m_phaseStep = static_cast<float>(kPiF / (Rand() % 5 + 15));
}

void CPlant00::UpdateSway(float* table, int n) {
    AdvanceSwayPhase(m_phase, m_callCount, m_phaseStep);
    FillSwayTable(table, n, 0.01f, m_waveNumber, m_phase);
    table[0] = 0;
}

void CPlant00::UpdateBend(float* table, int n, float limit) {
    if (CountCall(m_bendCount)) SwingBend(m_bend, m_bendUp, m_bendRate, limit);
    if (n <= 0) return;
    const float step = m_bend / static_cast<float>(n);
    for (int i = 0; i < n; ++i) table[i] = static_cast<float>(i) * step;
}

void CPlant00::Draw(int variant) {
    DrawSink& sink = CurrentDrawSink();
    m_bendRate = m_bendRateStart;
    sink.PushMatrix();
    sink.Scale(0.8f * m_size.x, 0.8f * m_size.y, 0.8f * m_size.z);
    float bend[kEntries] = {}, sway[kEntries] = {};
    UpdateSway(sway, kEntries);
    if (variant == 0) DrawRings(bend, sway, true);
    sink.PopMatrix();
}

void CPlant00::DrawStatic() {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Scale(m_size.x, m_size.y, m_size.z);
    float still[kEntries] = {};
    DrawRings(still, still, false);
    sink.PopMatrix();
}

void CPlant00::DrawRestPose() {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Scale(0.8f * m_size.x, 0.8f * m_size.y, 0.8f * m_size.z);
    float still[kEntries] = {};
    DrawRings(still, still, false);
    sink.PopMatrix();
}

void CPlant00::DrawRings(float* bend, const float* sway, bool animated) {
    struct Ring {
        float limit;
        float scale[3];
    };
    static constexpr Ring kRings[3] = {{10, {10, 10, 10}}, {20, {1, 8, 20}}, {45, {1, 5, 30}}};
    DrawSink& sink = CurrentDrawSink();
    for (const Ring& ring : kRings) {
        if (animated) UpdateBend(bend, kEntries, ring.limit);
        for (int a = 0; a < 360; a += 45) {
            SetScale(ring.scale[0], ring.scale[1], ring.scale[2]);
            sink.PushMatrix();
            sink.Rotate(m_tilt[0] - 90, 1, 0, 0);
            sink.Rotate(static_cast<float>(a), 0, 0, 1);
            sink.Rotate(m_tilt[2] - 160, 0, 0, 1);
            // Puts the arm's first vertex on the plant's centre.
            const auto& ps = m_transform.m_partScale;
            sink.Translate(ps[0] * 0.492957f, ps[1] * -0.403705f, ps[2] * 0.379808f);
            if (animated)
                DrawPart1(bend, sway);
            else
                DrawPart2();
            sink.PopMatrix();
        }
    }
}

void CPlant00::DrawPart1(const float* bend, const float* sway) {
    const RingMesh& arm = ArmTable();
    const auto& ps = m_transform.m_partScale;
    EmitEmptyQuads();
    // A vertex of row `row` in column c, lifted by the sway entry it takes.
    const auto emit = [&](int row, int c, float swayEntry) {
        const mesh::MeshVertex& v = arm.At(c, row);
        const float w = ps[1] * swayEntry;
        m_transform.EmitVertex(v.pos[0] * ps[0], v.pos[1] * ps[1] + w, v.pos[2] * ps[2] + w, v);
    };
    EmitQuadStrips(
        kArmRows - 1, [](int) { return kArmColumns; },
        [&](int s, int c) {
            SetRotation(bend[c], 0, 1, 0);
            emit(s, c, sway[c]);
            emit(s + 1, c, sway[c + 1]);
        });
}

void CPlant00::DrawPart2() {
    const RingMesh& arm = ArmTable();
    const auto& ps = m_transform.m_partScale;
    DrawSink& sink = CurrentDrawSink();
    EmitEmptyQuads();
    const auto send = [&](int row, int c) {
        const mesh::MeshVertex& v = arm.At(c, row);
        const float p[3] = {v.pos[0] * ps[0], v.pos[1] * ps[1], v.pos[2] * ps[2]};
        sink.Vertex(p, v.normal.data(), v.tex.data());
    };
    EmitQuadStrips(
        kArmRows - 1, [](int) { return kArmColumns; },
        [&](int s, int c) {
            send(s, c);
            send(s + 1, c);
        });
}

// ---------------------------------------------------------------------------------------------------
// CPlant15
// ---------------------------------------------------------------------------------------------------

const std::array<std::array<mesh::MeshVertex, 24>, 2>& CPlant15::LeafTable() {
    static const auto table = BuildLeaf();
    return table;
}

CPlant15::CPlant15() {
    using platform::Rand;
    m_transform.m_partScale = {5, 5, 5};
    m_drift = static_cast<float>(Rand() % 100);
    m_spare[0] = static_cast<float>(kPiF / (Rand() % 5 + 2));
    m_spare[1] = 5.0f;
    m_spare[2] = static_cast<float>((Rand() % 5 + 1) * static_cast<long double>(0.05f));
    m_spare[3] = static_cast<float>(Rand() % 10);
    m_spare[4] = static_cast<float>(kPiF / (Rand() % 5 + 5));
    const auto sizeDraw = [] { return static_cast<float>(2 * (Rand() % 10 * 0.1L + 0.05L)); };
    m_size.x = sizeDraw();
    m_size.y = sizeDraw();
    m_size.z = sizeDraw();
}

void CPlant15::DrawStatic() {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Scale(m_size.x, m_size.y, m_size.z);
    for (int i = 1; i <= 4; ++i) {
        const float a = 90.0f * static_cast<float>(i - 1);
        sink.PushMatrix();
        sink.Translate(m_offset[0], 0, 0);
        sink.Translate(0, m_offset[1], 0);
        sink.Translate(0, 0, m_offset[2]);
        sink.Rotate(m_tilt[0] - 90, 1, 0, 0);
        sink.Rotate(m_tilt[1] - a, 0, 0, 1);
        sink.Rotate(m_tilt[2], 0, 0, 1);
        // The part scale still in force is the previous leaf's.
        const auto& ps = m_transform.m_partScale;
        sink.Translate(ps[0] * -0.0905328f, ps[1] * -0.184795f, ps[2] * 0.232735f);
        SetScale(10, 10, 5.0f * static_cast<float>(i));
        DrawPart1();
        sink.PopMatrix();
    }
    sink.PopMatrix();
}

void CPlant15::DrawPart1() {
    const auto& leaf = LeafTable();
    const auto& ps = m_transform.m_partScale;
    DrawSink& sink = CurrentDrawSink();
    EmitEmptyQuads();
    EmitQuadStrips(
        2, [](int) { return 12; },
        [&](int h, int j) {
            for (int i = 2 * j; i <= 2 * j + 1; ++i) {
                const mesh::MeshVertex& v = leaf[static_cast<std::size_t>(h)][static_cast<std::size_t>(i)];
                const float p[3] = {v.pos[0] * ps[0], v.pos[1] * ps[1], v.pos[2] * ps[2]};
                sink.Vertex(p, v.normal.data(), v.tex.data());
            }
        });
}
