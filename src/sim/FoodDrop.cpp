/*
 * Runs a drop through its life: Start sets the drop point and refills the pellets, and Draw then
 * does a whole pass, rendering, recording world positions and stepping. Pellet positions are
 * offsets from the drop point, which Draw turns into the positions others measure against.
 * StepPellets clears a pellet's active flag at the floor, and RemovePellet lets other code clear
 * it sooner. Random numbers come from the shared platform generator, so adding or moving a draw
 * shifts what later users get.
 */
#include "sim/FoodDrop.h"

#include <cmath>

#include "platform/Random.h"
#include "sim/DrawSink.h"

namespace {

constexpr float kRandMax = 32767.0f;

// (r - r) x scale / 32767, the first value drawn first.
float RandomSpread(float scale) {
    // Two statements fix the order of the draws, which C++ leaves open inside a single
    // subtraction. 32767 then 0 gives +scale, 0 then 32767 gives -scale.
    const int a = platform::Rand();
    const int b = platform::Rand();
    return static_cast<float>(a - b) * scale / kRandMax;
}

}  // namespace

CFoodDrop::CFoodDrop() = default;

void CFoodDrop::InitPellets() {
    for (CFoodPellet& p : m_pellets) {
        p.x = RandomSpread(1.38f);
        p.y = 1.0f;
        p.z = RandomSpread(0.38f);
        p.spin = RandomSpread(180.0f);
        const float t = RandomSpread(180.0f);
        p.orbit = RandomSpread(180.0f) + t;
        // The remainder 0 to 9 gives a fall of 0.005 to 0.0095 a pass; 4 gives 0.007, about 5857
        // passes for the 41 units.
        p.fall = static_cast<float>(platform::Rand() % 10) * 0.0005f + 0.005f;
        p.active = 1.0f;
    }
    // World positions stay at the origin until the next Draw fills them in, although the pellets
    // already count as live.
    for (auto& w : m_worldPos) w = {0.0f, 0.0f, 0.0f};
    BuildPelletList();
}

// Leaves the drop's own active flag alone; the caller sets it.
void CFoodDrop::Start(float x, float y, float z) {
    m_dropPoint = {x, y, z};
    InitPellets();
}

bool CFoodDrop::IsPelletGone(int p) const {
    return std::fabs(m_pellets[p].active) < 0.001f;
}

void CFoodDrop::PushPellet(int p, float dx, float dy, float dz) {
    m_pellets[p].x += dx;
    m_pellets[p].y += dy;
    m_pellets[p].z += dz;
}

void CFoodDrop::SetPelletWorldPos(int p, float x, float y, float z) {
    m_worldPos[p] = {m_dropPoint[0] + x, m_dropPoint[1] + y, m_dropPoint[2] + z};
}

void CFoodDrop::Draw() {
    std::array<bool, kPellets> live{};
    bool any = false;
    for (int p = 0; p < kPellets; ++p) {
        live[p] = static_cast<int>(m_pellets[p].active) != 0;
        any = any || live[p];
    }
    RenderPellets(live);
    // The fish measure against these, without the orbit the pellets are drawn with.
    for (int p = 0; p < kPellets; ++p)
        if (live[p]) SetPelletWorldPos(p, m_pellets[p].x, m_pellets[p].y - 0.2f, m_pellets[p].z);
    // The flags were read before the step, so a pellet that StepPellets removes below still counts
    // here, and the drop goes inactive on the following Draw.
    if (!any) SetActive(false);
    StepPellets();
}

void CFoodDrop::RenderPellets(const std::array<bool, kPellets>& live) {
    DrawSink& sink = CurrentDrawSink();
    // The caller's push and pop undo this translation.
    sink.Translate(m_dropPoint[0], m_dropPoint[1], m_dropPoint[2]);
    sink.PushMatrix();
    for (int p = 0; p < kPellets; ++p) {
        if (!live[p]) continue;
        const CFoodPellet& f = m_pellets[p];
        sink.PushMatrix();
        // Turning before moving swings the pellet around the drop point's vertical axis; the spin
        // after the move tumbles it in place.
        sink.Rotate(f.orbit, 0.0f, 1.0f, 0.0f);
        sink.Translate(f.x, f.y - 0.2f, f.z);
        sink.Rotate(f.spin, 1.0f, 0.0f, 0.0f);
        sink.CallList(m_list);
        sink.PopMatrix();
    }
    sink.PopMatrix();
}

void CFoodDrop::StepPellets() {
    // Eaten pellets are stepped too: they go on falling unseen and still take their random
    // numbers.
    for (int p = 0; p < kPellets; ++p) {
        CFoodPellet& f = m_pellets[p];
        // A pellet at -39.998 falling 0.005 reaches -40.003 and is drawn there once more before
        // the next step clamps and removes it.
        if (f.y > kFloor) {
            f.x += RandomSpread(0.002f);
            f.y -= f.fall;
            f.z += RandomSpread(0.002f);
            f.spin += 0.4f;
            f.orbit += 2.0f;
        } else {
            f.y = kFloor;
            f.spin -= static_cast<float>(platform::Rand()) * 0.2f / kRandMax;
            f.orbit += static_cast<float>(platform::Rand()) * 1.0f / kRandMax;
            RemovePellet(p);
        }
    }
}

void CFoodDrop::BuildPelletList() {
    // 0 stands for no list, so a shared list set beforehand is kept and nothing is compiled.
    if (m_list == 0) m_list = CompilePelletList();
}

unsigned CFoodDrop::CompilePelletList() {
    DrawSink& sink = CurrentDrawSink();
    const unsigned list = sink.GenList();
    sink.NewList(list);
    // The scale is recorded without a push or pop, so a caller of the list must wrap it in its
    // own, as RenderPellets does.
    sink.Scale(0.5f, 0.5f, 0.5f);
    DrawPelletMesh();
    sink.EndList();
    return list;
}

void CFoodDrop::DrawPelletMesh() {
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    sink.Disable(kDrawTexture2D);
    sink.ColorBytes(255, 255, 200);
    const float k = 0.017453333f, q = 0.016534736f, e0 = 1.0472f, e1 = 1.5708f;
    const float inv14 = 1.0f / 14.0f, inv35 = 1.0f / 35.0f;
    for (int b = 0; b < 30; ++b) {
        const float a = static_cast<float>(b) - 14.5f;
        const float m = static_cast<float>(b) * k, m1 = m + k;
        // h1 equals the next strip's h, so neighbouring strips share their edge. h goes from about
        // 1.02 at b = 0 to -13.98 at b = 14, which starts the middle strips lower and curves the
        // rim.
        const float h = a * a * inv14 - 14.0f, h1 = (a + 1.0f) * (a + 1.0f) * inv14 - 14.0f;
        sink.Begin(kDrawQuadStrip);
        for (int c = 0; c < 35; ++c) {
            const float v = static_cast<float>(c) * k;
            const float w = 1.0f - static_cast<float>(c) * inv35;
            const float theta = v + h * q + e0;
            // Pairs that would start at or past the pole are left out.
            if (!(theta < e1)) continue;
            // w fades the dent away from the rim: at b = 14 the radius goes from about 0.86 at c =
            // 0 to almost 1 at c = 34.
            const float A = 1.0f + 0.01f * w * h;
            sink.PlainVertex(A * std::cos(theta) * std::cos(m), A * std::sin(theta),
                             -A * std::cos(theta) * std::sin(m));
            const float theta1 = v + h1 * q + e0;
            const float A1 = 1.0f + 0.01f * w * h1;
            sink.PlainVertex(A1 * std::cos(theta1) * std::cos(m1), A1 * std::sin(theta1),
                             -A1 * std::cos(theta1) * std::sin(m1));
        }
        sink.End();
    }
    // Popping the matrix restores neither colour nor texturing, so both are set by hand: white and
    // on, whatever they were before.
    sink.ColorBytes(255, 255, 255);
    sink.Enable(kDrawTexture2D);
    sink.PopMatrix();
}
