/*
 * Builds one blade mesh and draws it several times, turned about a common base, to make a plant.
 * The constructor takes the motion settings and sizes from the shared random generator. Each plant
 * draw first advances the sway and bend state kept in the object and fills one table of each, then
 * places every blade with the matrix stack and emits its strips from the mesh. All blades of one
 * draw therefore share the same sway.
 */
#include "models/scenery/BladePlant.h"

#include <cmath>

#include "platform/Random.h"

namespace {

constexpr float kPi = 3.1415925f;

// The blade: a long strap from its base (z 0.5) to its tip (z -0.5), crossing the box diagonally and
// curving a little, its four rows side by side across a width that narrows toward the tip.
std::array<CBladePlant::BladeVertex, CBladePlant::kRows * CBladePlant::kSegments> BuildBlade() {
    std::array<CBladePlant::BladeVertex, CBladePlant::kRows * CBladePlant::kSegments> b{};
    const double across[3] = {0.0279607 / 3, -0.0317351 / 3, -0.0001};
    for (int r = 0; r < CBladePlant::kRows; ++r)
        for (int j = 0; j < CBladePlant::kSegments; ++j) {
            // Dividing by 13, one less than the 14 segments, puts u at 0 on the base and exactly 1
            // on the tip.
            const double u = j / 13.0;
            // Falls from 1 at the base to 0.25 at the tip; it shrinks the x and y spacing of the
            // rows but not their tiny z step.
            const double narrow = 1.0 - 0.75 * u;
            const double bow = 0.012 * std::sin(u * 3.14159265);
            auto& v = b[static_cast<std::size_t>(r * CBladePlant::kSegments + j)];
            v.pos = {
                static_cast<float>(0.0980393 + (-0.11867 - 0.0980393) * u + bow + r * across[0] * narrow),
                static_cast<float>(0.0957351 + (-0.0958444 - 0.0957351) * u - bow + r * across[1] * narrow),
                static_cast<float>(0.497306 + (-0.499884 - 0.497306) * u + r * across[2])};
            // Facing out of the strap: across x along, normalised.
            const double ax = 0.0279607, ay = -0.0317351, az = 0;
            const double lx = -0.2167, ly = -0.1916, lz = -0.9972;
            // Both directions are constant, so every vertex gets the same normal and the bow does
            // not affect it.
            double nx = ay * lz - az * ly, ny = az * lx - ax * lz, nz = ax * ly - ay * lx;
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= len, ny /= len, nz /= len;
            v.normal = {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
            v.tex = {static_cast<float>(0.8371 + (0.9941 - 0.8371) * r / 3.0),
                     static_cast<float>(1.9941 - (1.9941 - 1.3023) * u)};
        }
    return b;
}

float SizeDraw() {
    // Remainders 0 to 9 give 0.1 to 1.9 in steps of 0.2; a remainder of 3 gives 0.7.
    return static_cast<float>((platform::Rand() % 10 * 0.1 + 0.05) * 2);
}

}  // namespace

CBladePlant::CBladePlant() {
    m_transform.m_partScale = {5, 5, 5};
    // The generator is shared, so adding, dropping or moving a draw changes the values that later
    // draws receive.
    platform::Rand();  // feeds nothing that is drawn
    m_waveNumber = kPi / static_cast<float>(platform::Rand() % 5 + 4);
    m_driftStep = static_cast<float>((platform::Rand() % 5 + 1) * 0.1);
    m_drift = static_cast<float>(platform::Rand() % 10);
    m_phaseStep = kPi / static_cast<float>(platform::Rand() % 4 + 5) * 0.5f;
    m_size.x = SizeDraw();
    m_size.y = SizeDraw();
    m_size.z = SizeDraw();
}

const std::array<CBladePlant::BladeVertex, CBladePlant::kRows * CBladePlant::kSegments>&
CBladePlant::BladeTable() {
    // Built on the first call, then reused by every plant.
    static const auto table = BuildBlade();
    return table;
}

void CBladePlant::UpdateSway(float* table, int n) {
    AdvanceSwayPhase(m_phase, m_callCount, m_phaseStep);
    // The factor i widens the swing toward the tip: with 14 entries the last stays within 13 x
    // 0.00075 = 0.00975.
    for (int i = 0; i < n; ++i)
        table[i] = static_cast<float>(std::sin(static_cast<long double>(i) * m_waveNumber + m_phase) * i *
                                      static_cast<long double>(0.00075f));
    // Holds the base still so the blade stays rooted; the test against n covers tables shorter
    // than three.
    for (int i = 0; i < 3 && i < n; ++i) table[i] = 0;
}

void CBladePlant::UpdateBend(float* table, int n, float limit) {
    if (CountCall(m_bendCount)) SwingBend(m_drift, m_driftUp, m_driftStep, limit);
    // With n 14 and a drift of 7 the step is 0.5 and the last entry 6.5, one step short of the
    // drift.
    const float d = m_drift / static_cast<float>(n);
    for (int i = 0; i < n; ++i) table[i] = d * static_cast<float>(i);
}

void CBladePlant::DrawPart1(const float*, const float* sway) {
    m_transform.SetRotation(0, 0, 0, 1);
    EmitEmptyQuads();
    const auto& t = BladeTable();
    const auto& s = m_transform.m_partScale;
    EmitQuadStrips(
        kRows - 1, [](int) { return kSegments; },
        [&](int strip, int j) {
            // Neighbouring strips share a row, strip 1 taking rows 1 and 2, so they join without a
            // gap.
            for (int r : {strip, strip + 1}) {
                const BladeVertex& v = t[static_cast<std::size_t>(r * kSegments + j)];
                m_transform.EmitVertex(s[0] * (v.pos[0] + sway[j]), s[1] * (v.pos[1] + sway[j]),
                                       s[2] * v.pos[2], v.normal[0], v.normal[1], v.normal[2], v.tex[0],
                                       v.tex[1]);
            }
        });
}

void CBladePlant::DrawBlades(int count, float firstAngle, float angleStep, float sx, float sy, float sz) {
    DrawSink& sink = CurrentDrawSink();
    float sway[kSegments], bend[kSegments];
    // Filled once before the loop; filling them per blade would advance the phase and call counts
    // several times in one draw.
    UpdateSway(sway, kSegments);
    UpdateBend(bend, kSegments, 10);
    for (int b = 0; b < count; ++b) {
        SetScale(sx, sy, sz);
        const auto& s = m_transform.m_partScale;
        sink.PushMatrix();
        sink.Rotate(90, 1, 0, 0);
        sink.Rotate(firstAngle - angleStep * static_cast<float>(b), 0, 0, 1);
        // Brings row 0's base vertex to the origin, the point the blades turn about. The offset is
        // multiplied by the part scale, so SetScale has to come first: an x scale of 10 gives
        // -0.980393.
        sink.Translate(s[0] * -0.0980393f, s[1] * -0.0957351f, s[2] * -0.497306f);
        DrawPart1(bend, sway);
        sink.PopMatrix();
    }
}

void CBladePlant::DrawStatic() {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Scale(m_size.x, m_size.y, m_size.z);
    // Six steps of 60 degrees close the circle.
    DrawBlades(6, -150, 60, 10, 10, 20);
    sink.PopMatrix();
}

void CBladePlant::DrawClumpPlant() {
    DrawSink& sink = CurrentDrawSink();
    float sway[kSegments], bend[kSegments];
    UpdateSway(sway, kSegments);
    UpdateBend(bend, kSegments, 10);
    sink.PushMatrix();
    sink.Rotate(45, 1, 0, 0);
    for (int b = 0; b < 9; ++b) {
        SetScale(2, 2, 0.6f);
        const auto& s = m_transform.m_partScale;
        sink.PushMatrix();
        sink.Rotate(90, 1, 0, 0);
        // Nine steps of 40 degrees close the circle, from -150 to -470.
        sink.Rotate(-150.0f - 40.0f * static_cast<float>(b), 0, 0, 1);
        sink.Translate(s[0] * -0.0980393f, s[1] * -0.0957351f, s[2] * -0.497306f);
        DrawPart1(bend, sway);
        sink.PopMatrix();
    }
    sink.PopMatrix();
}
