#include "models/scenery/Plant11.h"

#include <cmath>

#include "platform/Random.h"

namespace {

using plantmesh::RingMesh;
using plantmesh::Vec3;

constexpr double kPi = 3.14159265358979323846;

// The head: a flattened bulb whose rings lie across y and step down it, drifting toward -x and -z.
// It swells from a rounded shoulder (ring 21) to its widest at ring 24 and draws in to a narrow neck
// (ring 29), where a stalk would carry it. Built in emitted units, then divided by the mesh scale.
RingMesh BuildHead() {
    const Vec3 top{-0.15, -0.45, -0.25}, neck{-0.901, -1.251, -1.765};
    const Vec3 first{0.2810, -0.4648, -0.5354};  // ring 21, column 0
    // Radius along x and along z per ring: a swelling bulb, slightly oval.
    constexpr double kRx[CPlant11::kRings] = {0.56, 0.84, 0.99, 1.05, 0.99, 0.82, 0.58, 0.36, 0.20};
    constexpr double kRz[CPlant11::kRings] = {0.50, 0.72, 0.84, 0.86, 0.81, 0.68, 0.48, 0.30, 0.16};
    RingMesh m;
    m.width = CPlant11::kRingVertices;
    m.vertices.resize(CPlant11::kRings * CPlant11::kRingVertices);
    const double a0 = std::atan2(first.z - top.z, first.x - top.x);
    for (int r = 0; r < CPlant11::kRings; ++r) {
        const double f = r / 8.0;
        // The centre line bows toward +x a little on its way down, so the bulb hangs from its neck.
        const Vec3 c = mesh::Lerp(top, neck, f) + Vec3{0.25 * std::sin(kPi * f), 0, 0.1 * std::sin(kPi * f)};
        for (int k = 0; k < CPlant11::kRingVertices; ++k) {
            const double a = a0 - 2 * kPi * k / CPlant11::kRingVertices;
            // Rings tilt a little, their +x side higher: the shoulder leans.
            const double tilt = 0.12 * std::cos(a) * (1 - f);
            m.SetPos(r, k, c + Vec3{kRx[r] * std::cos(a), tilt, kRz[r] * std::sin(a)});
        }
    }
    std::vector<bool> fixed(m.vertices.size(), false);
    m.SetPos(0, 0, first);
    fixed[0] = true;
    plantmesh::FitToExtents(m, fixed, {{-1.489, -1.300, -2.002}, {0.598, -0.344, 0.199}});
    plantmesh::TubeNormals(m, {0, -1, 0});
    m.At(0, 0).normal = {0.6904f, 0.6825f, 0.2397f};
    for (int r = 0; r < CPlant11::kRings; ++r)
        for (int k = 0; k < CPlant11::kRingVertices; ++k) {
            auto& v = m.At(r, k);
            v.tex = {0.581044f - 0.014864f * static_cast<float>(k),
                     1.51886f + 0.013378f * static_cast<float>(r)};
            for (float& c : v.pos) c /= 10.0f;
        }
    return m;
}

}  // namespace

const plantmesh::RingMesh& CPlant11::HeadTable() {
    static const RingMesh table = BuildHead();
    return table;
}

bool CPlant11::Create(float scaleX, float scaleY, float scaleZ, float rotX, float rotY, float rotZ) {
    CreateWithoutMesh(scaleX, scaleY, scaleZ, rotX, rotY, rotZ);
    // Modulus of each draw of a strand; 2 keeps only the parity.
    static constexpr int kModulus[kStrandDraws] = {10, 10, 10, 2, 10, 2, 10, 90, 10};
    for (Strand& strand : m_strands)
        for (int i = 0; i < kStrandDraws; ++i) strand.seeds[i] = platform::Rand() % kModulus[i];
    return true;
}

void CPlant11::Draw(int mode, const PlantTuning& tuning) {
    if (mode != 1) return;
    DrawSink& sink = CurrentDrawSink();
    // On the caller's matrix: the caller's push and pop enclose it.
    sink.Rotate(-45, 0, 1, 0);
    sink.Rotate(-15, 1, 0, 0);
    sink.PushMatrix();
    sink.Scale(2.5f, 2, 2);
    sink.PushMatrix();
    sink.Rotate(tuning.angleX, 1, 0, 0);
    sink.Rotate(tuning.angleY, 0, 1, 0);
    sink.Rotate(tuning.angleZ, 0, 0, 1);
    sink.Translate(tuning.offsetX + 13.3f, tuning.offsetY - 3.7f, tuning.offsetZ + 4.7f);
    DrawStrands();
    sink.PopMatrix();
    sink.PopMatrix();
}

void CPlant11::DrawStrands() {
    const RingMesh& head = HeadTable();
    EmitEmptyQuads();
    const float sx = static_cast<float>(m_meshScale[0]), sy = static_cast<float>(m_meshScale[1]),
                sz = static_cast<float>(m_meshScale[2]);
    const auto emit = [&](int ring, int column) {
        const mesh::MeshVertex& v = head.At(ring, column % kRingVertices);
        SetRotation(0, 0, 1, 0);
        m_transform.EmitVertex(v.pos[0] * sx, v.pos[1] * sy, v.pos[2] * sz, v);
    };
    // Column 10 repeats column 0, so every band closes.
    EmitQuadStrips(
        kRings - 1, [](int) { return kRingVertices + 1; },
        [&](int band, int c) {
            emit(band, c);
            emit(band + 1, c);
        });
}
