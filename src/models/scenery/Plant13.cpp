#include "models/scenery/Plant13.h"

#include <cmath>

#include "platform/Random.h"

float CPlant13::s_swayPhase = 0.0f;
int CPlant13::s_swayCount = 0;

namespace {

using plantmesh::RingMesh;

// The stalk: three small rings of three, closing in from the base to the tip, given outright. Normals
// point away from each ring's centre; the texture runs up the stalk paint from the base to its pale
// tip.
RingMesh BuildStalk() {
    RingMesh m;
    m.width = 3;
    m.vertices.resize(9);
    const float pos[9][3] = {
        {0.0190798f, -0.0572946f, 0.498795f},  {0.0202175f, -0.0571261f, 0.5f},
        {0.0190332f, -0.0584096f, 0.499998f},  {-0.0170562f, -0.032894f, 0.444049f},
        {-0.0188747f, -0.035216f, 0.444058f},  {-0.0164594f, -0.0352825f, 0.442506f},
        {-0.0481985f, -0.0134875f, 0.352632f}, {-0.0520266f, -0.0153762f, 0.352901f},
        {-0.0484923f, -0.0177504f, 0.352539f},
    };
    for (int i = 0; i < 9; ++i)
        m.vertices[static_cast<std::size_t>(i)].pos = {pos[i][0], pos[i][1], pos[i][2]};
    plantmesh::TubeNormals(m, {0, 0, 1});
    m.At(0, 2).normal = {-0.598277f, 0.509635f, 0.618334f};
    m.At(1, 2).normal = {-0.300017f, -0.944945f, -0.130646f};
    constexpr float kT[3] = {1.93528f, 1.84035f, 1.7012f};
    constexpr float kS[3] = {0.281f, 0.3f, 0.318498f};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) m.At(r, k).tex = {kS[k] + 0.0365f * static_cast<float>(r % 2), kT[r]};
    m.At(0, 2).tex = {0.318498f, 1.93528f};
    m.At(1, 2).tex = {0.354993f, 1.84035f};
    return m;
}

}  // namespace

const plantmesh::RingMesh& CPlant13::StalkTable() {
    static const RingMesh table = BuildStalk();
    return table;
}

CPlant13::CPlant13() {
    for (float& length : m_stalkLength)
        length = static_cast<float>(platform::Rand() % 100 * static_cast<long double>(0.001));
}

void CPlant13::UpdateSway(float* table, int) {
    if (CountCall(s_swayCount, 2)) s_swayPhase += 0.52359873f;
    if (s_swayPhase > kSwayPhaseWrap) s_swayPhase = 0.0f;
    for (int i = 0; i < 4; ++i)
        table[i] = static_cast<float>(std::sin(static_cast<long double>(i) * 0.7853981f + s_swayPhase) *
                                      ((3 - i) * static_cast<long double>(0.01)) * m_sizeLevel[0]);
}

void CPlant13::Draw() {
    float sway[4] = {};
    UpdateSway(sway, 4);
    DrawTuft(sway);
}

void CPlant13::DrawRestPose() {
    const float still[4] = {};
    DrawTuft(still);
}

void CPlant13::DrawTuft(const float* sway) {
    DrawSink& sink = CurrentDrawSink();
    const float turn[4] = {};
    static constexpr float kRingTilt[3] = {0, 45, -45};
    for (int ring = 0; ring < 3; ++ring) {
        sink.PushMatrix();
        for (int a = 0; a < 360; a += 2) {
            const int k = a / 2;
            sink.PushMatrix();
            if (ring > 0) sink.Rotate(kRingTilt[ring], 0, 0, 1);
            sink.Rotate(static_cast<float>(a), 0, 1, 0);
            sink.Rotate(130, 0, 0, 1);
            sink.Scale(0.01f, m_stalkLength[static_cast<std::size_t>(2 * k)] * 5, 0.01f);
            // Brings the base ring's third vertex, scaled as DrawStalk scales it, to the origin.
            sink.Translate(static_cast<float>(m_sizeLevel[0]) * m_scale[0] * 0.0484923f,
                           static_cast<float>(m_sizeLevel[1]) * m_scale[1] * 0.0177504f,
                           static_cast<float>(m_sizeLevel[2]) * m_scale[2] * -0.352539f);
            DrawStalk(sway, turn, a);
            sink.PopMatrix();
        }
        sink.PopMatrix();
    }
}

void CPlant13::DrawStalk(const float* sway, const float* turn, int) {
    const RingMesh& stalk = StalkTable();
    EmitEmptyQuads();
    SetRotation(turn[0], 0, 0, 1);
    // The rings scaled by the object's scale and size level.
    std::array<std::array<float, 3>, 9> p{};
    for (std::size_t i = 0; i < 9; ++i)
        for (std::size_t a = 0; a < 3; ++a)
            p[i][a] = stalk.vertices[i].pos[a] * m_scale[a] * static_cast<float>(m_sizeLevel[a]);
    const float level = static_cast<float>(m_sizeLevel[1]);
    const auto emit = [&](int ring, int k, bool lowered) {
        const std::size_t i = static_cast<std::size_t>(ring * 3 + k);
        const float s = sway[ring];
        if (lowered)
            m_transform.EmitVertex(p[i][0],
                                   p[i][1] + s - level * m_stalkLength[static_cast<std::size_t>(ring)],
                                   p[i][2], stalk.vertices[i]);
        else
            m_transform.EmitVertex(p[i][0], p[i][1] + s, p[i][2] + s, stalk.vertices[i]);
    };
    // Strip 0: tip against middle; strip 1: middle against base. The first vertex of pair 2 is lowered
    // by the first two stalk lengths and takes no sway on z.
    EmitQuadStrips(
        2, [](int) { return 4; },
        [&](int s, int j) {
            SetRotation(turn[j], 0, 0, 1);
            emit(s, j % 3, j == 2);
            emit(s + 1, j % 3, false);
        });
}
