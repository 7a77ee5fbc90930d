/*
 * Builds the plant's fifteen part meshes once, from curves, profiles and given points, then draws
 * them each frame with a moving bend and flutter. MeshTables makes the meshes on its first call,
 * and drawing only reads them after that. Draw turns the model, has AdvanceAnimation fill a fresh
 * set of tables, and hands them through DrawLayout to the part lists, which end in DrawStem or
 * DrawLeaf. The local rotation held in m_transform carries over from one part to the next, so each
 * part must set it before it emits vertices.
 */
#include "models/scenery/Plant03.h"

#include <array>

#include "platform/Random.h"

float CPlant03::s_bendAngle = 0.0f;
bool CPlant03::s_bendUp = true;

namespace {

using plantmesh::Box;
using plantmesh::RingMesh;
using plantmesh::Vec3;

// ---------------------------------------------------------------------------------------------------
// The meshes
// ---------------------------------------------------------------------------------------------------
//
// The tuft grows from one crown on the sea floor: the stems of parts 2 to 5 run low and sideways from
// one base ring, those of parts 6 to 8 rise from another just beside it, and each leaf carries on
// from a stem, spreading low (parts 1, 9, 10, 11) or rising (12 to 15).

// Texture rows of a stem (ring by ring, then the tip) and its s around the base ring and the others.
constexpr float kStemT[8] = {1.6767f, 1.72749f, 1.77828f, 1.82907f, 1.87986f, 1.93065f, 1.94335f, 1.9624f};
constexpr float kBaseRingS[5] = {0.962396f, 0.930652f, 0.898908f, 0.867163f, 0.835419f};
// The same five values as kBaseRingS, run round the other way from vertex 0: kRingS[k] equals
// kBaseRingS[(5 - k) % 5], so entry 1 here is entry 4 there.
constexpr float kRingS[5] = {0.962396f, 0.835419f, 0.867163f, 0.898908f, 0.930652f};
constexpr float kTipS = 0.835419f;

// The leaf region of the texture: the midrib at s 0.72565, the widest ring's edges 0.21975 either
// side, base to tip along t.
constexpr float kMidribS = 0.72565f;
constexpr float kLeafHalfS = 0.21975f;

// The two base rings the stems grow from.
const std::vector<Vec3> kLowBase = {{0.0345592, -0.106573, -0.277788},
                                    {0.0391, -0.1092, -0.2800},
                                    {0.0372, -0.1128, -0.2866},
                                    {0.0318, -0.1116, -0.2876},
                                    {0.0303, -0.1058, -0.2832}};
const std::vector<Vec3> kHighBase = {{0.0338, -0.1050, -0.2656},
                                     {0.0381, -0.1080, -0.2680},
                                     {0.0362, -0.1136, -0.2745},
                                     {0.0309, -0.1122, -0.2756},
                                     {0.0295, -0.1041, -0.2710}};

// The mean of the ring's points. The ring must not be empty, since the sum is scaled by one over
// its size.
Vec3 Centre(const std::vector<Vec3>& ring) {
    Vec3 c{};
    for (const Vec3& p : ring) c = c + p;
    return (1.0 / static_cast<double>(ring.size())) * c;
}

// The base is held by address, and BuildStem compares that address with kLowBase to pick a normal,
// so a copy of the ring with equal points would not be treated the same.
struct StemData {
    const std::vector<Vec3>* base;
    Vec3 through, end;
    bool pointed;
};

// The stems of DrawPart2 to DrawPart8, in order: base ring, a point on the way, the end.
const StemData kStems[7] = {
    {&kLowBase, {-0.09, -0.04, -0.165}, {-0.234222, 0.0561697, -0.14649}, true},
    {&kLowBase, {-0.025, -0.19, -0.225}, {-0.0752, -0.2561, -0.2150}, false},
    {&kLowBase, {0.085, -0.215, -0.185}, {0.138, -0.303, -0.195}, true},
    {&kLowBase, {0.15, -0.085, -0.195}, {0.279, -0.052, -0.205}, true},
    {&kHighBase, {0.01, -0.075, -0.10}, {-0.074, -0.014, 0.068}, true},
    {&kHighBase, {-0.045, -0.16, -0.10}, {-0.152, -0.222, 0.039}, true},
    {&kHighBase, {0.07, -0.22, -0.15}, {0.112, -0.330, -0.046}, true},
};

// The box each part fills, DrawPart1 to DrawPart15.
const Box kExtents[15] = {
    {{-0.4135, -0.0577, -0.1745}, {-0.1012, 0.2020, -0.0792}},
    {{-0.2342, -0.1128, -0.2876}, {0.0391, 0.0562, -0.1465}},
    {{-0.0782, -0.2591, -0.2876}, {0.0391, -0.1058, -0.2113}},
    {{0.0303, -0.3054, -0.2876}, {0.1400, -0.1058, -0.1776}},
    {{0.0303, -0.1128, -0.2876}, {0.2810, -0.0513, -0.1885}},
    {{-0.0754, -0.1136, -0.2756}, {0.0381, -0.0132, 0.0689}},
    {{-0.1534, -0.2233, -0.2756}, {0.0381, -0.1041, 0.0403}},
    {{0.0295, -0.3315, -0.2756}, {0.1128, -0.1041, -0.0453}},
    {{-0.1883, -0.4098, -0.2213}, {0.0198, -0.1649, -0.1693}},
    {{0.0174, -0.4248, -0.2072}, {0.2196, -0.1784, -0.1401}},
    {{0.1612, -0.1515, -0.2111}, {0.4273, 0.0321, -0.1564}},
    {{-0.0060, -0.0563, -0.0898}, {0.2452, 0.2317, 0.0908}},
    {{-0.2153, -0.1329, -0.0216}, {0.0380, 0.0788, 0.2885}},
    {{-0.3136, -0.3546, -0.0355}, {-0.0341, -0.1181, 0.2293}},
    {{0.0199, -0.5000, -0.1032}, {0.2006, -0.2003, 0.0687}},
};

// Sweeps a tube along the stem's curve, fits it to the part's box, then sets normals and texture
// coordinates. The normals follow the fit because they depend on the final positions. Only parts 2
// to 8 are valid: any other number indexes outside kStems.
RingMesh BuildStem(int part) {
    const StemData& d = kStems[part - 2];
    plantmesh::TubeSpec desc;
    desc.axis = mesh::Curve({Centre(*d.base), d.through, d.end});
    desc.rings = 7;
    desc.pointedTip = d.pointed;
    desc.radius = mesh::Profile({{0, 0.0052}, {0.6, 0.0042}, {1, 0.0022}});
    desc.firstRing = *d.base;
    // The rings lie along the stem as the texture rows do, so the bark is not stretched.
    const int rows = d.pointed ? 8 : 7;
    // Rescales the texture rows to run from 0 to 1 along the stem. For a pointed stem row 1 lands
    // at (1.72749 - 1.6767) / (1.9624 - 1.6767), about 0.178; for the blunt one, which stops at
    // row 6, it lands at about 0.190.
    for (int r = 0; r < rows; ++r)
        desc.stations.push_back((kStemT[r] - kStemT[0]) / (kStemT[rows - 1] - kStemT[0]));
    RingMesh m = plantmesh::BuildTube(desc);

    std::vector<bool> fixed(m.vertices.size(), false);
    // Vertices are numbered ring by ring, five to a ring, so 0 to 4 are the base ring. Marking
    // them fixed keeps stems that share a base joined at the same points. The tip row of part 2 is
    // 35 to 39 by the same count.
    for (int k = 0; k < 5; ++k) fixed[static_cast<std::size_t>(k)] = true;
    if (part == 2)  // the tip is given
        for (int k = 0; k < 5; ++k) fixed[static_cast<std::size_t>(7 * 5 + k)] = true;
    plantmesh::FitToExtents(m, fixed, kExtents[part - 1]);
    // Must come before the base ring's normals are set below, or it would replace them.
    plantmesh::TubeNormals(m, {0, 0, 1});

    // The base ring's normals point away from its centre, the same in every stem that shares it.
    const Vec3 c = Centre(*d.base);
    for (int k = 0; k < 5; ++k) {
        const Vec3 out = m.Pos(0, k) - c;
        // No base point may coincide with the centre, or this length is zero and the division
        // below fails.
        const double l = mesh::Length(out);
        m.At(0, k).normal = {static_cast<float>(out.x / l), static_cast<float>(out.y / l),
                             static_cast<float>(out.z / l)};
    }
    if (d.base == &kLowBase) m.At(0, 0).normal = {0.454103f, 0.0918947f, 0.886197f};

    for (int r = 0; r < m.Rings(); ++r) {
        const bool tip = d.pointed && r == m.Rings() - 1;
        for (int k = 0; k < 5; ++k) {
            // Every vertex of a pointed tip takes the same s, so the texture closes to one point
            // there along with the tube.
            const float s = tip ? kTipS : r == 0 ? kBaseRingS[k] : kRingS[k];
            m.At(r, k).tex = {s, kStemT[r]};
        }
    }
    return m;
}

struct LeafData {
    Vec3 base, through, tip;  // along the midrib
    int rings;
    double width;      // widest half width
    double baseRatio;  // half width at the base, relative to the widest
    int firstSide;     // which edge comes first in a ring
};

// The leaves of DrawPart9 to DrawPart15 (index = part - 9), then that of DrawPart1.
const LeafData kLeaves[8] = {
    {{0.010, -0.172, -0.215}, {-0.085, -0.285, -0.172}, {-0.180, -0.402, -0.185}, 6, 0.044, 0.45, 1},
    {{0.028, -0.186, -0.203}, {0.118, -0.295, -0.145}, {0.212, -0.418, -0.170}, 7, 0.044, 0.45, 1},
    {{0.172, -0.142, -0.207}, {0.300, -0.060, -0.160}, {0.420, 0.026, -0.190}, 7, 0.044, 0.45, 1},
    {{0.004, -0.048, -0.086}, {0.115, 0.080, 0.060}, {0.238, 0.225, 0.045}, 7, 0.050, 0.45, 1},
    {{0.030, -0.125, -0.018}, {-0.070, -0.030, 0.200}, {-0.208, 0.072, 0.280}, 7, 0.052, 0.45, 1},
    {{-0.042, -0.125, -0.032}, {-0.160, -0.225, 0.170}, {-0.306, -0.348, 0.205}, 6, 0.052, 0.45, 1},
    {{0.027, -0.208, -0.100}, {0.105, -0.340, 0.050}, {0.195, -0.493, 0.030}, 6, 0.044, 0.45, 1},
    {{-0.145, -0.037, -0.150}, {-0.27, 0.07, -0.085}, {-0.413528, 0.201978, -0.116153}, 6, 0.048, 0.592, -1},
};

// Follows the same stages as BuildStem, with a flat blade in place of a tube. Part 1 uses the last
// entry of kLeaves and parts 9 to 15 the first seven; a stem's number would give a negative index,
// which the IsStem test in MeshTables prevents.
RingMesh BuildLeaf(int part) {
    const LeafData& d = kLeaves[part == 1 ? 7 : part - 9];
    // Narrow at the stalk, widest a third of the way, drawn out to a point.
    const mesh::Profile shape({{0, d.baseRatio}, {0.3, 1.0}, {0.65, 0.8}, {1, 0.06}});
    plantmesh::BladeSpec desc;
    desc.midrib = mesh::Curve({d.base, d.through, d.tip});
    desc.rings = d.rings;
    desc.across = 5;
    // The shape is a fraction of the widest half width. Part 1 starts at 0.048 * 0.592, about
    // 0.0284, reaches 0.048 at 0.3 and ends at 0.048 * 0.06, about 0.0029.
    desc.halfWidth = mesh::Profile({{0, d.width * shape(0)},
                                    {0.3, d.width * shape(0.3)},
                                    {0.65, d.width * shape(0.65)},
                                    {1, d.width * shape(1)}});
    desc.fold = mesh::Profile({{0, 0.5}, {1, 0.2}});  // a shallow channel along the midrib
    desc.firstSide = d.firstSide;
    RingMesh m = plantmesh::BuildBlade(desc);

    std::vector<bool> fixed(m.vertices.size(), false);
    const int last = m.Rings() - 1;
    if (part == 1) {
        m.SetPos(0, 0, {-0.162731, -0.0577074, -0.139838});
        m.SetPos(last, 2, d.tip);
        fixed[0] = true;
        // Index of the midrib vertex in the last row: with six rows, 5 * 5 + 2 = 27.
        fixed[static_cast<std::size_t>(last * 5 + 2)] = true;
    }
    plantmesh::FitToExtents(m, fixed, kExtents[part - 1]);
    plantmesh::BladeNormals(m, {0, 0, 1});

    const float t0 = part == 1 ? 1.01185f : 1.0059f, t1 = part == 1 ? 1.66685f : 1.6668f;
    for (int r = 0; r <= last; ++r) {
        const double f = double(r) / last;
        for (int j = 0; j < 5; ++j) {
            // Runs 1, 0.5, 0, -0.5, -1 across the row. Scaling it by the same shape as the blade
            // narrows the sampled strip with the leaf: at the widest point s goes from 0.9454 to
            // 0.5059, while index 2 stays on the midrib.
            const double a = (2 - j) / 2.0;
            m.At(r, j).tex = {static_cast<float>(kMidribS + a * kLeafHalfS * shape(f)),
                              static_cast<float>(t0 + f * (t1 - t0))};
        }
    }
    // These replace computed values, so they must follow BladeNormals and the loop above. The
    // loop's s for vertex 0 would be 0.72565 + 0.592 * 0.21975, about 0.85574.
    if (part == 1) {
        m.At(0, 0).normal = {0.387484f, 0.447244f, 0.80612f};
        m.At(0, 0).tex = {0.855774f, 1.01185f};
        m.At(last, 2).tex = {0.72565f, 1.66685f};
    }
    return m;
}

}  // namespace

const std::vector<plantmesh::RingMesh>& CPlant03::MeshTables() {
    // Built on first use and then kept for the life of the program. Parts are pushed in order from
    // 1, which is what lets the draw code look a part up at part - 1.
    static const std::vector<RingMesh> tables = [] {
        std::vector<RingMesh> t;
        for (int part = 1; part <= 15; ++part) t.push_back(IsStem(part) ? BuildStem(part) : BuildLeaf(part));
        return t;
    }();
    return tables;
}

// ---------------------------------------------------------------------------------------------------
// The object
// ---------------------------------------------------------------------------------------------------

CPlant03::CPlant03() {
    using platform::Rand;
    // Constants and products at extended precision, stored as floats, in the order of the draws.
    m_transform.m_partScale = {5, 5, 5};
    // Each Rand() call moves the generator on, so adding, dropping or reordering a draw changes
    // the values that follow, including those of fields that nothing here reads.
    m_randomStart = static_cast<float>(Rand() % 100);
    m_amplitude = static_cast<float>((Rand() % 5 + 1) * static_cast<long double>(0.025f));
    m_amplitudeCopy = m_amplitude;
    m_smallAmplitude = static_cast<float>((Rand() % 5 + 1) * static_cast<long double>(0.005f));
    m_randomOffset = static_cast<float>(Rand() % 10);
    // With a non-negative draw the divisor is 15 to 19, giving a step between about 0.165 and
    // 0.209 radians.
    m_phaseStep = static_cast<float>(static_cast<long double>(3.1415925f) / (Rand() % 5 + 15));
    m_phaseStepCopy = m_phaseStep;
    m_slowStep = static_cast<float>(static_cast<long double>(m_phaseStep) * 0.2f);
    const auto sizeDraw = [] {
        return static_cast<float>(Rand() % 10 * static_cast<long double>(0.1) + 10.5L);
    };
    // Separate statements fix the order of the draws as x, y, z; as arguments of one call their
    // order would be unspecified. Each size falls between 10.5 and 11.4 in steps of 0.1.
    m_size.x = sizeDraw();
    m_size.y = sizeDraw();
    m_size.z = sizeDraw();
}

void CPlant03::Draw(int mode) {
    // Takes one random number per call, and a second when the first is a multiple of ten. Both
    // count toward the generator's sequence even though m_variant is not used in drawing.
    if (platform::Rand() % 10 == 0) m_variant = platform::Rand() % 2;
    CurrentDrawSink().Rotate(-90, 1, 0, 0);
    // Starts zeroed through the member initialisers. UpdateBend relies on this, as it leaves the
    // first three side entries unwritten.
    Tables t;
    AdvanceAnimation(t);
    DrawLayout(mode, t);
}

void CPlant03::AdvanceAnimation(Tables& t) {
    // The angle moves first so that both bend tables use the same new value. Crossing from one
    // limit to the other takes about 1000 calls.
    StepDrift(s_bendAngle, s_bendUp, 0.01f, -5.0f, 5.0f);
    UpdateBend(t.sideBend, kSideEntries, s_bendAngle);
    // Each call counts toward the phase, including in the layout that does not draw the side
    // halves. With two calls per Draw and a move on every third, the side and main tables of one
    // frame can be a step apart.
    UpdateSway(t.sideSway, kSideEntries);
    UpdateBend(t.mainBend, kMainEntries, s_bendAngle);
    UpdateSway(t.mainSway, kMainEntries);
}

void CPlant03::UpdateSway(float* values, int n) {
    AdvanceSwayPhase(m_phase, m_callCount, m_phaseStep);
    FillSwayTable(values, n, 0.005f, m_waveNumber, m_phase);
}

void CPlant03::UpdateBend(float* values, int n, float angle) {
    // The factors are multiplied, not a division by n.
    if (n == kSideEntries) {
        const long double step = static_cast<long double>(angle) * 0.14285715f;
        // Entries 0 to 2 are left as the caller had them, so the lower rows of a side leaf stay
        // unturned. At an angle of 5 entry 3 is about 2.14 degrees and entry 6 about 4.29.
        for (int i = 3; i < n; ++i) values[i] = static_cast<float>(i * step);
    } else if (n == kMainEntries) {
        const long double step = static_cast<long double>(angle) * 0.03448276f;
        // Entry 0 is zero, which keeps a leaf's first row from turning away from its stem. At an
        // angle of 5 entry 6 is 6 * 5 / 29 * 5, about 5.17 degrees.
        for (int i = 0; i < n; ++i) values[i] = static_cast<float>(i * step * 5);
    }
}

void CPlant03::DrawLayout(int mode, const Tables& t) {
    DrawSink& sink = CurrentDrawSink();
    if (mode == 1) {
        sink.PushMatrix();
        sink.Scale(5, 5, 5);
        // Applied inside the scale, so it moves the plant by 40 units, not 8. The later shift of 1
        // adds to it and puts the main tuft at -7, or 35 units.
        sink.Translate(-8, 0, 0);
        DrawSideHalves(t.sideBend, t.sideSway);
        sink.Translate(1, 0, 0);
        DrawMain(t.mainBend, t.mainSway);
        sink.PopMatrix();
    } else if (mode == 0) {
        sink.PushMatrix();
        sink.Scale(8, 4, 9);
        sink.Translate(4.12f, -0.4f, 0.2f);
        DrawMain(t.mainBend, t.mainSway);
        sink.PopMatrix();
    }
}

void CPlant03::DrawRestPose(int mode) {
    const Tables still;
    DrawLayout(mode, still);
}

void CPlant03::DrawMain(const float* bend, const float* sway) {
    DrawPart2();
    DrawPart3();
    DrawPart4();
    DrawPart4();
    DrawPart5();
    DrawPart6();
    DrawPart7();
    DrawPart8();
    DrawPart1(bend, sway);
    DrawPart9(bend, sway);
    DrawPart10(bend, sway);
    DrawPart11(bend, sway);
    DrawPart13(bend, sway);
    DrawPart14(bend, sway);
    DrawPart15(bend, sway);
}

void CPlant03::DrawSideHalves(const float* bend, const float* sway) {
    DrawSink& sink = CurrentDrawSink();
    for (const float angle : {-90.0f, 90.0f}) {
        // Each half starts again from the same matrix; without the push and pop the second turn
        // would add to the first and cancel it.
        sink.PushMatrix();
        sink.Rotate(angle, 0, 0, 1);
        DrawPart5();
        DrawPart6();
        DrawPart7();
        DrawPart8();
        DrawPart12(bend, sway);
        DrawPart13(bend, sway);
        DrawPart14(bend, sway);
        DrawPart15(bend, sway);
        sink.PopMatrix();
    }
}

void CPlant03::DrawStem(int part) {
    const RingMesh& m = MeshTables()[static_cast<std::size_t>(part - 1)];
    DrawSink& sink = CurrentDrawSink();
    EmitEmptyQuads();
    // Clears the bend left by the last leaf drawn. The second side half needs this, since its
    // stems follow the leaves of the first.
    SetRotation(0, 0, 0, 1);
    const float level = static_cast<float>(m_sizeLevel);
    const auto emit = [&](const mesh::MeshVertex& v) {
        EmitVertex(v.pos[0] * level, v.pos[1] * level, v.pos[2] * level, v.normal[0], v.normal[1],
                   v.normal[2], v.tex[0], v.tex[1]);
    };
    for (int r = 0; r + 1 < m.Rings(); ++r) {
        sink.Begin(kSceneryQuadStrip);
        // Round the five sides and back to the first, which closes the tube.
        for (int step = 0; step <= 5; ++step) {
            emit(m.At(r, step % 5));
            emit(m.At(r + 1, step % 5));
        }
        sink.End();
    }
}

void CPlant03::DrawLeaf(int part, const float* bend, const float* sway) {
    const RingMesh& m = MeshTables()[static_cast<std::size_t>(part - 1)];
    DrawSink& sink = CurrentDrawSink();
    EmitEmptyQuads();
    const float level = static_cast<float>(m_sizeLevel);
    // The edges flutter; the midrib (index 2) stays.
    const auto emit = [&](const mesh::MeshVertex& v, float offset) {
        // The flutter is added after the size level, so its height does not grow with m_sizeLevel.
        EmitVertex(v.pos[0] * level, v.pos[1] * level, v.pos[2] * level + offset, v.normal[0], v.normal[1],
                   v.normal[2], v.tex[0], v.tex[1]);
    };
    const int rings = m.Rings();
    // Reads bend up to rings - 1. The side table has seven entries, so seven rows is the most a
    // leaf drawn from it can have.
    for (int i = 0; i + 1 < rings; ++i) {
        sink.Begin(kSceneryQuadStrip);
        for (int j = 0; j < 5; ++j) {
            // Entries 0 and 4 are a full wave apart at a quarter turn per entry, so the two outer
            // edges move together, while 1 and 3 move opposite ways.
            const float offset = j == 2 ? 0.0f : sway[j];
            SetRotation(bend[i], 0, 1, 0);
            emit(m.At(i, j), offset);
            // A row shared by two strips gets the same bend and offset in both, so the strips meet
            // without a gap.
            SetRotation(bend[i + 1], 0, 1, 0);
            emit(m.At(i + 1, j), offset);
        }
        sink.End();
    }
    // These leaves have six rows and finish on bend[5]; this leaves the matrix at bend[6], as a
    // seven-row leaf does. No vertex is emitted, so nothing is drawn.
    if (part == 14 || part == 15) {
        // One more strip, past the last ring: it only sets the matrix.
        sink.Begin(kSceneryQuadStrip);
        for (int j = 0; j < 5; ++j) {
            SetRotation(bend[5], 0, 1, 0);
            SetRotation(bend[6], 0, 1, 0);
        }
        sink.End();
    }
}

void CPlant03::DrawPart1(const float* bend, const float* sway) {
    DrawLeaf(1, bend, sway);
}
// Stems take no tables because they do not move; only the leaves bend and flutter.
void CPlant03::DrawPart2() {
    DrawStem(2);
}
void CPlant03::DrawPart3() {
    DrawStem(3);
}
void CPlant03::DrawPart4() {
    DrawStem(4);
}
void CPlant03::DrawPart5() {
    DrawStem(5);
}
void CPlant03::DrawPart6() {
    DrawStem(6);
}
void CPlant03::DrawPart7() {
    DrawStem(7);
}
void CPlant03::DrawPart8() {
    DrawStem(8);
}
void CPlant03::DrawPart9(const float* bend, const float* sway) {
    DrawLeaf(9, bend, sway);
}
void CPlant03::DrawPart10(const float* bend, const float* sway) {
    DrawLeaf(10, bend, sway);
}
void CPlant03::DrawPart11(const float* bend, const float* sway) {
    DrawLeaf(11, bend, sway);
}
void CPlant03::DrawPart12(const float* bend, const float* sway) {
    DrawLeaf(12, bend, sway);
}
void CPlant03::DrawPart13(const float* bend, const float* sway) {
    DrawLeaf(13, bend, sway);
}
void CPlant03::DrawPart14(const float* bend, const float* sway) {
    DrawLeaf(14, bend, sway);
}
// The last part in both lists, so its final rotation is what m_transform still holds when they
// return.
void CPlant03::DrawPart15(const float* bend, const float* sway) {
    DrawLeaf(15, bend, sway);
}
