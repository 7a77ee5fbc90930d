#include "models/scenery/CrossPlant.h"

#include <cmath>

#include "platform/Random.h"

namespace {

float SizeDraw() {
    return static_cast<float>((platform::Rand() % 10 * 0.1 + 0.05) * 2);
}

// The blade: a strap that rises from its base pair at z 0.1937 to a point at z -0.5, twisting a
// quarter turn and bending across as it goes, narrowing toward the tip.
std::array<CCrossPlant::BladeVertex, CCrossPlant::kBladeVertices> BuildBlade() {
    std::array<CCrossPlant::BladeVertex, CCrossPlant::kBladeVertices> b{};
    for (int j = 0; j < 14; ++j) {
        const double u = j / 13.0;
        // Centre line from the base pair's middle toward the far corner of the box.
        const double cx = -0.2932 + 0.6 * u * u + 0.006 * u;
        const double cy = 0.25585 - 0.54 * u - 0.0 * u * u;
        const double cz = 0.19335 - 0.69335 * u;
        const double half = 0.0101 * (1 - u) + 0.0005;
        // Across-direction twists from the base pair's direction.
        const double a0 = std::atan2(0.2631 - 0.2486, -0.2831 + 0.3033);
        const double a = a0 + 1.2 * u;
        const double ax = std::cos(a), ay = std::sin(a);
        for (int k = 0; k < 2; ++k) {
            const double side = k == 0 ? 1 : -1;
            CCrossPlant::BladeVertex& v = b[static_cast<std::size_t>(2 * j + k)];
            v.pos = {static_cast<float>(cx + side * half * ax), static_cast<float>(cy + side * half * ay),
                     static_cast<float>(cz + (k == 0 ? 0.0004 * (1 - u) : 0))};
            // Facing away from the across-direction, tipped a little up.
            const double nx = -ay, ny = ax, nz = 0.3;
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            v.normal = {static_cast<float>(nx / len), static_cast<float>(ny / len),
                        static_cast<float>(nz / len)};
            v.tex = {static_cast<float>(k == 0 ? 0.2871 + 0.2 * u : 0.8057 - 0.2 * u),
                     static_cast<float>(1.9941 - 0.7849 * u)};
        }
    }
    // The base pair exactly as the plant is placed by it.
    b[0].pos = {-0.2831f, 0.2631f, 0.1937f};
    b[1].pos = {-0.3033f, 0.2486f, 0.193f};
    return b;
}

}  // namespace

CCrossPlant::CCrossPlant() {
    m_unusedDraws[0] = platform::Rand() % 100;
    m_unusedDraws[1] = platform::Rand() % 5;
    m_unusedDraws[2] = platform::Rand() % 5;
    m_unusedDraws[3] = platform::Rand() % 10;
    m_unusedDraws[4] = platform::Rand() % 5;
    m_size.x = SizeDraw();
    m_size.y = SizeDraw();
    m_size.z = SizeDraw();
}

const std::array<CCrossPlant::BladeVertex, CCrossPlant::kBladeVertices>& CCrossPlant::BladeTable() {
    static const auto table = BuildBlade();
    return table;
}

void CCrossPlant::DrawPart1() {
    DrawSink& sink = CurrentDrawSink();
    EmitEmptyQuads();
    sink.Begin(kDrawQuadStrip);
    for (const BladeVertex& v : BladeTable()) {
        const float pos[3] = {v.pos[0] * m_partScale[0], v.pos[1] * m_partScale[1],
                              v.pos[2] * m_partScale[2]};
        sink.Vertex(pos, v.normal.data(), v.tex.data());
    }
    sink.End();
}

void CCrossPlant::DrawStatic() {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Scale(m_size.x, m_size.y, m_size.z);
    for (int angle = 0; angle < 360; angle += 90) {
        sink.PushMatrix();
        sink.Translate(m_shift[0], 0, 0);
        sink.Translate(0, m_shift[1], 0);
        sink.Translate(0, 0, m_shift[2]);
        sink.Rotate(90 + m_tiltOffset, 1, 0, 0);
        sink.Rotate(m_turn, 0, 1, 0);
        sink.Rotate(static_cast<float>(angle), 0, 0, 1);
        sink.Translate(0.283128f * m_partScale[0], -0.263121f * m_partScale[1], -0.193716f * m_partScale[2]);
        DrawPart1();
        sink.PopMatrix();
    }
    sink.PopMatrix();
}
