/*
 * Builds the vertex tables of a stalk and a cupped pad once, then draws them as four fronds a
 * quarter turn apart. Draw runs two updaters on one phase and one call counter; the second fills
 * the ripple table, which passes through DrawFronds and DrawFrond to the pad's rim in DrawPart2.
 * DrawFronds sets the part scale that the methods below it read, so it has to run before them.
 * InitGL records one such Draw into a display list, which also advances the sway state.
 */
#include "models/scenery/Plant02.h"

#include <cmath>

#include "platform/Random.h"

namespace {

using plantmesh::Vec3;

constexpr double kPi = 3.14159265358979323846;

// Normalises n, so callers can pass any direction that is not of zero length.
mesh::MeshVertex Vertex(Vec3 p, Vec3 n, float s, float t) {
    mesh::MeshVertex v;
    v.pos = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    const double l = mesh::Length(n);
    v.normal = {static_cast<float>(n.x / l), static_cast<float>(n.y / l), static_cast<float>(n.z / l)};
    v.tex = {s, t};
    return v;
}

// Fits one axis of the given points into [lo, hi], leaving points listed in `fixed` alone and
// scaling the others about the fixed points' side.
void Fit(std::vector<mesh::MeshVertex*> points, const std::vector<bool>& fixed, const mesh::Box& box) {
    // The fit works on a RingMesh, so the points are copied into a temporary one and only their
    // positions are copied back through the pointers. Entry i of fixed belongs to entry i of
    // points.
    plantmesh::RingMesh m;
    m.width = 1;
    for (auto* p : points) m.vertices.push_back(*p);
    plantmesh::FitToExtents(m, fixed, box);
    for (std::size_t i = 0; i < points.size(); ++i) points[i]->pos = m.vertices[i].pos;
}

CPlant02::Tables BuildTables() {
    CPlant02::Tables t{};

    // The stalk: a slender petiole with a groove down its face (between lines 7 and 0, which meet at
    // the foot), running from just under the pad straight down, bowing a little.
    const mesh::Curve axis({{0.0215, 0.0205, -0.046}, {0.034, 0.024, -0.55}, {0.0305, 0.0205, -1.1}});
    for (int k = 0; k < CPlant02::kStemLines; ++k)
        for (int p = 0; p < CPlant02::kStemPoints; ++p) {
            // Point 0 is at the pad and point 3 at the foot, so f runs from 0 to 1 and the radius
            // shrinks from 0.029 to 0.023.
            const double f = p / 3.0;
            const Vec3 c = axis.At(f);
            const double r = 0.029 - 0.006 * f;
            const double a = (200.0 - 45.0 * k) * kPi / 180.0;
            const Vec3 out{std::cos(a), std::sin(a) * 0.9, 0};
            const Vec3 pos = c + r * out;
            t.stem[static_cast<std::size_t>(k * 4 + p)] =
                Vertex(pos, out, static_cast<float>(0.8379 + (0.9941 - 0.8379) * k / 7.0),
                       static_cast<float>(1.0371 + (1.1621 - 1.0371) * f));
        }
    t.stem[0].pos = {0.0148f, 0.0227f, -0.0459f};
    t.stem[4].pos = {0.0067f, 0.0194f, -0.0477f};
    {
        std::vector<mesh::MeshVertex*> pts;
        std::vector<bool> fixed;
        for (auto& v : t.stem) {
            pts.push_back(&v);
            fixed.push_back(&v == &t.stem[0] || &v == &t.stem[4]);
        }
        Fit(pts, fixed, {{0.0021, -0.0059, -1.1012}, {0.0604, 0.047, -0.0447}});
        t.stem[7 * 4 + 3].pos = t.stem[3].pos;  // the groove closes at the foot
    }

    // The pad: a round leaf of radius 0.5, cupped so that its rim stands about 0.2 above the heart,
    // with a gently waved edge; the middle ring lies at 0.2 from the heart, the inner one close round
    // it, a little below.
    for (int k = 0; k < CPlant02::kRimPoints; ++k) {
        // Rim points are 11.25 degrees apart, starting at 95, while the two inner rings step by 45
        // from 90.
        const double a = (95.0 + 360.0 * k / CPlant02::kRimPoints) * kPi / 180.0;
        const double z = 0.2 + 0.035 * std::sin(3 * a + 0.4);
        const Vec3 p{0.5 * std::cos(a), 0.5 * std::sin(a), z};
        // The normal leans toward the centre because the pad is cupped. All three rings take their
        // texture coordinates around the same centre in proportion to their radius, so the image
        // lies flat across the pad.
        t.rim[static_cast<std::size_t>(k)] = Vertex(p, {-0.35 * std::cos(a), -0.35 * std::sin(a), 1},
                                                    static_cast<float>(0.6485 + 0.2237 * std::cos(a)),
                                                    static_cast<float>(1.3524 + 0.1786 * std::sin(a)));
    }
    for (int m = 0; m < CPlant02::kPadRing; ++m) {
        const double a = (90.0 + 45.0 * m) * kPi / 180.0;
        t.middle[static_cast<std::size_t>(m)] = Vertex({0.2 * std::cos(a), 0.2 * std::sin(a), 0.049},
                                                       {-0.25 * std::cos(a), -0.25 * std::sin(a), 1},
                                                       static_cast<float>(0.6485 + 0.0895 * std::cos(a)),
                                                       static_cast<float>(1.3524 + 0.0714 * std::sin(a)));
        t.inner[static_cast<std::size_t>(m)] = Vertex({0.035 * std::cos(a), 0.035 * std::sin(a), -0.0508},
                                                      {-0.1 * std::cos(a), -0.1 * std::sin(a), 1},
                                                      static_cast<float>(0.6485 + 0.0157 * std::cos(a)),
                                                      static_cast<float>(1.3524 + 0.0125 * std::sin(a)));
    }
    t.rim[0].pos = {-0.045f, 0.5f, 0.2032f};
    t.middle[0].pos = {-0.0008f, 0.2f, 0.0492f};
    {
        std::vector<mesh::MeshVertex*> pts;
        std::vector<bool> fixed;
        for (auto& v : t.rim) {
            pts.push_back(&v);
            fixed.push_back(&v == &t.rim[0]);
        }
        // The middle and inner rings are held but still listed, since the box describes the whole
        // pad: its lowest z, -0.0508, is the inner ring's. Only rim points 1 to 31 are free to
        // move.
        for (auto& v : t.middle) {
            pts.push_back(&v);
            fixed.push_back(true);
        }
        for (auto& v : t.inner) {
            pts.push_back(&v);
            fixed.push_back(true);
        }
        Fit(pts, fixed, {{-0.494, -0.4999, -0.0508}, {0.494, 0.5, 0.241}});
    }
    return t;
}

}  // namespace

const CPlant02::Tables& CPlant02::MeshTables() {
    static const Tables tables = BuildTables();
    return tables;
}

// m_size is not drawn here; it stays 0, 0, 0 until it is written from outside, and at that size
// the fronds shrink to a point.
CPlant02::CPlant02() {
    using platform::Rand;
    // Four draws that feed nothing drawn; the fifth gives a step that the sixth replaces.
    Rand();  // % 100
    Rand();  // % 5
    Rand();  // % 5
    Rand();  // % 10
    m_phaseStep = static_cast<float>(static_cast<long double>(3.1415925f) / (Rand() % 5 + 30));
    m_phaseStepStart = static_cast<float>(static_cast<long double>(3.1415925f) / (Rand() % 5 + 30));
    m_phaseStep = m_phaseStepStart;
}

bool CPlant02::InitGL() {
    BuildList();
    EmptyHandler();
    return true;
}

void CPlant02::BuildList() {
    DrawSink& sink = CurrentDrawSink();
    // The id is reserved first, and what Draw sends before EndList becomes the list's content: the
    // pose of that single frame.
    const unsigned id = sink.GenList();
    sink.NewList(id);
    Draw();
    sink.EndList();
    m_list = id;
}

void CPlant02::UpdateSway(float*, int) {
    AdvanceSwayPhase(m_phase, m_callCount, m_phaseStep);
}

void CPlant02::UpdateSway2(float* table, int n) {
    // The counter is shared, so a Draw counts two calls. As the phase moves on every third call,
    // the moves fall to the two updaters in turn, and three frames add m_phaseStep once and
    // 0.06283185 once.
    AdvanceSwayPhase(m_phase, m_callCount, 0.06283185f);
    FillSwayTable(table, n, 0.02f, 0.31415924f, m_phase);
    // Entries 0 and 32 both move rim point 0. At 0.31415924 radians per entry the wave makes 1.6
    // turns over 32 entries, so the ends would differ and the rim would split without this copy.
    if (n > 0) table[0] = table[n - 1];
}

void CPlant02::Draw() {
    DrawSink& sink = CurrentDrawSink();
    m_phaseStep = m_phaseStepStart;
    sink.PushMatrix();
    float unread[17] = {};
    UpdateSway(unread, 17);
    float ripple[kRipple] = {};
    UpdateSway2(ripple, kRipple);
    DrawFronds(ripple);
    sink.PopMatrix();
}

void CPlant02::DrawRestPose() {
    const float still[kRipple] = {};
    DrawSink& sink = CurrentDrawSink();
    sink.PushMatrix();
    DrawFronds(still);
    sink.PopMatrix();
}

void CPlant02::DrawFronds(const float* ripple) {
    DrawSink& sink = CurrentDrawSink();
    static constexpr float kHeight[4] = {13, 11, 8, 11};
    for (int f = 0; f < 4; ++f) {
        sink.PushMatrix();
        sink.Scale(m_size.x, m_size.y, m_size.z);
        // The third factor is the stalk's length: 13, 11, 8 and 11 for the four fronds. DrawFrond
        // uses it for its offset as well as for the vertices.
        SetScale(10, 10, kHeight[f]);
        sink.Rotate(90.0f * static_cast<float>(f), 0, 1, 0);
        DrawFrond(ripple);
        sink.PopMatrix();
    }
}

void CPlant02::DrawFrond(const float* ripple) {
    DrawSink& sink = CurrentDrawSink();
    const auto& ps = m_transform.m_partScale;
    sink.PushMatrix();
    sink.Rotate(120, 1, 0, 0);
    sink.Rotate(-160, 0, 0, 1);
    // Brings a point near the stalk's foot onto the plant's centre. The offset grows with the part
    // scale, about 14.0 along z at height 13 and 8.6 at height 8, so fronds of different length
    // share one root.
    sink.Translate(-0.0441879f * ps[0], -0.0470131f * ps[1], 1.077805f * ps[2]);
    DrawPart1();
    DrawPart2(ripple);
    sink.PopMatrix();
}

void CPlant02::DrawPart1() {
    const Tables& t = MeshTables();
    const auto& ps = m_transform.m_partScale;
    EmitEmptyQuads();
    // m_transform outlives the call, so a rotation left in it would otherwise turn these vertices.
    m_transform.SetRotation(0, 0, 0, 1);
    const auto emit = [&](const mesh::MeshVertex& v) {
        m_transform.EmitVertex(v.pos[0] * ps[0], v.pos[1] * ps[1], v.pos[2] * ps[2], v);
    };
    EmitQuadStrips(
        kStemLines - 1, [](int) { return kStemPoints; },
        [&](int k, int p) {
            emit(t.stem[static_cast<std::size_t>(k * kStemPoints + p)]);
            emit(t.stem[static_cast<std::size_t>((k + 1) * kStemPoints + p)]);
        });
}

void CPlant02::DrawPart2(const float* ripple) {
    const Tables& t = MeshTables();
    const auto& ps = m_transform.m_partScale;
    EmitEmptyQuads();
    m_transform.SetRotation(0, 0, 0, 1);
    const auto emit = [&](const mesh::MeshVertex& v, float r) {
        // The ripple is added before the part scale, so an entry of 0.02 moves a rim point by 0.2
        // in x and y, and by 0.26 in z at height 13.
        m_transform.EmitVertex((v.pos[0] + r) * ps[0], (v.pos[1] + r) * ps[1], (v.pos[2] + r) * ps[2], v);
    };
    // Rim k pairs with the middle-ring point of its quarter-octant; the last pair closes both rings.
    EmitQuadStrips(
        2, [](int s) { return s == 0 ? kRipple : kPadRing + 1; },
        [&](int s, int k) {
            // Pair 5 joins rim point 5, at 151.25 degrees, to middle point 1, at 135. Pair 32
            // wraps to point 0 of both rings. The middle ring takes no ripple in either strip, so
            // the two strips stay joined.
            if (s == 0) {
                emit(t.rim[static_cast<std::size_t>(k % kRimPoints)], ripple[k]);
                emit(t.middle[static_cast<std::size_t>(k / 4 % kPadRing)], 0);
            } else {
                emit(t.middle[static_cast<std::size_t>(k % kPadRing)], 0);
                emit(t.inner[static_cast<std::size_t>(k % kPadRing)], 0);
            }
        });
}
