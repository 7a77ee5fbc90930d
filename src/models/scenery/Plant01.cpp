/*
 * Draws a fan of eight curved strips from one shared vertex table, which is built on first use.
 * Draw steps the sway phase and the curl, writes both into local tables and hands these through
 * DrawFan to DrawPart1, where the table index is the position along the frond. DrawRestPose takes
 * the same path with zero tables, so it advances nothing. The constructor at the top serves both
 * frond plants and draws their random rates and sizes.
 */
#include "models/scenery/Plant01.h"

#include "platform/Random.h"

// The direction is common to the class while m_drift belongs to each object, so a turn made while
// stepping one plant also turns the others.
bool CPlant01::s_bendUp = true;

namespace {

using plantmesh::RingMesh;
using plantmesh::Vec3;

constexpr long double kPiF = 3.1415925f;

// A strap-shaped frond: narrow where it leaves the fan's centre, broadest past its middle, arching
// down toward a rounded tip.
RingMesh BuildFrond() {
    const Vec3 baseA{0.474594, -0.0955728, 0.123621}, baseB{0.4552, -0.0796, 0.1263};
    const Vec3 tipA{-0.348159, -0.0395848, -0.17452}, tipB{-0.499921, 0.0341764, -0.150126};
    const mesh::Curve middle({mesh::Lerp(baseA, baseB, 0.5),
                              {0.25, -0.05, 0.06},
                              {-0.05, -0.01, -0.08},
                              {-0.32, 0.0, -0.19},
                              mesh::Lerp(tipA, tipB, 0.5)});
    const mesh::Profile halfWidth({{0, 0.0125}, {0.2, 0.16}, {0.5, 0.27}, {0.8, 0.2}, {1, 0.09}});
    RingMesh m;
    m.width = 2;
    m.vertices.resize(2 * CPlant01::kPairs);
    for (int k = 0; k < CPlant01::kPairs; ++k) {
        const double f = k / double(CPlant01::kPairs - 1);
        const Vec3 c = middle.At(f);
        const double w = halfWidth(f);
        // The frond's breadth lies across y, and its edges lift a little toward the tip: a shallow
        // trough.
        m.SetPos(k, 0, c + Vec3{0.04 * w, -w, 0.15 * w});
        m.SetPos(k, 1, c + Vec3{-0.04 * w, w, 0.15 * w});
    }
    std::vector<bool> fixed(m.vertices.size(), false);
    const int last = CPlant01::kPairs - 1;
    m.SetPos(0, 0, baseA);
    m.SetPos(0, 1, baseB);
    m.SetPos(last, 0, tipA);
    m.SetPos(last, 1, tipB);
    // A vertex index is 2 x pair + edge, so with last = 9 these are 0, 1, 18 and 19: the two end
    // pairs set just above, which the fit has to leave in place.
    for (int i : {0, 1, 2 * last, 2 * last + 1}) fixed[static_cast<std::size_t>(i)] = true;
    plantmesh::FitToExtents(m, fixed, {{-0.4999, -0.2664, -0.2163}, {0.4746, 0.2666, 0.1263}});
    plantmesh::BladeNormals(m, {0.2, 0.3, 1});
    m.At(0, 0).normal = {-0.636698f, -0.77105f, -0.0099303f};
    // s across the frond, t along it.
    for (int k = 0; k <= last; ++k) {
        const float t = 1.0058594f + 0.9882812f * static_cast<float>(k) / static_cast<float>(last);
        m.At(k, 0).tex = {0.0058594f, t};
        m.At(k, 1).tex = {0.3919f, t};
    }
    return m;
}

}  // namespace

// The order of the Rand calls is part of the result: removing one whose value is dropped would
// shift every value drawn after it.
CFrondPlantFields::CFrondPlantFields(long double sizeBase, long double sizeFactor) {
    using platform::Rand;
    m_transform.m_partScale = {5, 5, 5};
    Rand();  // % 100, feeds nothing
    m_waveNumber = static_cast<float>(kPiF / (Rand() % 5 + 10));
    m_driftStep = static_cast<float>((Rand() % 5 + 1) * static_cast<long double>(0.025f));
    Rand();  // % 5, feeds nothing
    m_drift = static_cast<float>(Rand() % 10);
    m_phaseStep = static_cast<float>(kPiF / (Rand() % 5 + 15));
    // With CPlant01's 0.05 and 2.0, a draw of 0 gives 0.1 and a draw of 9 gives 1.9.
    const auto sizeDraw = [&] {
        return static_cast<float>((Rand() % 10 * static_cast<long double>(0.1) + sizeBase) * sizeFactor);
    };
    m_size.x = sizeDraw();
    m_size.y = sizeDraw();
    m_size.z = sizeDraw();
}

const plantmesh::RingMesh& CPlant01::FrondTable() {
    static const RingMesh table = BuildFrond();
    return table;
}

void CPlant01::UpdateSway(float* table, int n) {
    AdvanceSwayPhase(m_phase, m_callCount, m_phaseStep);
    FillSwayTable(table, n, 0.02f, m_waveNumber, m_phase);
    // The first pair's edge A sits on the fan's centre, and a zero entry keeps it there while the
    // rest ripples.
    table[0] = 0;
}

void CPlant01::UpdateBend(float* table, int n, float limit) {
    if (CountCall(m_bendCount)) SwingBend(m_drift, s_bendUp, m_driftStep, limit);
    // n must not be 0. With n = 13 and a curl of 10, the last drawn pair, 9, gets 9 x 10 / 13 x 4,
    // about 27.7 degrees, and pair 0 gets none.
    const float d = m_drift / static_cast<float>(n);
    for (int i = 0; i < n; ++i) table[i] = static_cast<float>(i) * d * 4.0f;
}

void CPlant01::Draw() {
    float sway[kEntries] = {}, bend[kEntries] = {};
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Scale(m_size.x * 0.8f, m_size.y * 0.8f, m_size.z * 0.8f);
    UpdateSway(sway, kEntries);
    UpdateBend(bend, kEntries, 10);
    DrawFan(bend, sway);
    sink.PopMatrix();
}

void CPlant01::DrawRestPose() {
    const float still[kEntries] = {};
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Scale(m_size.x * 0.8f, m_size.y * 0.8f, m_size.z * 0.8f);
    DrawFan(still, still);
    sink.PopMatrix();
}

void CPlant01::DrawFan(const float* bend, const float* sway) {
    DrawSink& sink = CurrentDrawSink();
    // From 90 to 405 in steps of 45 makes eight fronds, turned by -70 to 245 degrees.
    for (int a = 90; a <= 405; a += 45) {
        sink.PushMatrix();
        sink.Rotate(60, 1, 0, 0);
        sink.Rotate(static_cast<float>(a - 160), 0, 0, 1);
        // DrawPart1 multiplies the vertices by this scale, so the factors 10, 2, 10 in the
        // translation below have to change with it.
        SetScale(10, 2, 10);
        // The part scale times the frond's base vertex, negated: the base on the fan's centre.
        sink.Translate(10 * -0.474594f, 2 * 0.0955728f, 10 * -0.123621f);
        DrawPart1(bend, sway);
        sink.PopMatrix();
    }
}

void CPlant01::DrawPart1(const float* bend, const float* sway) {
    const RingMesh& frond = FrondTable();
    const auto& ps = m_transform.m_partScale;
    EmitEmptyQuads();
    const auto emit = [&](const mesh::MeshVertex& v, float w) {
        m_transform.EmitVertex(ps[0] * (v.pos[0] + 0.5f * w), ps[1] * (v.pos[1] + w), ps[2] * v.pos[2], v);
    };
    EmitQuadStrips(
        1, [](int) { return kPairs; },
        [&](int, int k) {
            // Set before both vertices, so the two edges of a pair turn together.
            m_transform.SetRotation(bend[k], 1, 1, 1);
            emit(frond.At(k, 0), sway[k]);
            // Edge B reads one entry ahead, so it moves like edge A of the next pair. The last
            // pair reads sway[10], within the 13 entries.
            emit(frond.At(k, 1), sway[k + 1]);
        });
}
