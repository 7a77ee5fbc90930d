#include "models/fish/Fish18.h"

#include <cmath>

#include "models/fish/Fish04.h"
#include "models/fish/FishClassKit.h"

namespace {

constexpr FishClassData kData{
    .segments = CFish18::kSegments, .pace = CFish18::kPaceSet, .paceDraws = true, .hull = CFish18::kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

namespace skin = skinlayout::fish18;

using fishkit::Tex;
using mesh::MeshTable;

// The body's rings stand where the back line has them; the face reads the head's picture over its
// height, the body a side view from the keel to the back.
constexpr double kRingX[] = {-0.444, -0.404, -0.357, -0.305, -0.240, -0.174, -0.109, -0.043,
                             0.023,  0.090,  0.148,  0.181,  0.245,  0.284,  0.320};
constexpr double kBodyZ0 = -0.116, kBodyZ1 = 0.095;
constexpr double kFaceZ0 = -0.021, kFaceZ1 = 0.062;

// The front ring as the model states it, back midline to keel: position and normal.
constexpr std::array<std::array<float, 6>, 6> kFrontRing{{
    {-0.4443f, 0, 0.0617f, -0.179f, 0, 0.984f},
    {-0.4515f, -0.0273f, 0.0555f, -0.238f, -0.570f, 0.787f},
    {-0.4565f, -0.0318f, 0.0375f, -0.218f, -0.976f, 0.021f},
    {-0.4574f, -0.0326f, 0.0159f, -0.205f, -0.976f, -0.075f},
    {-0.4495f, -0.0241f, -0.0152f, -0.409f, -0.639f, -0.652f},
    {-0.4536f, 0, -0.0210f, -0.549f, 0, -0.836f},
}};

// The body row's vertex index (row 0 the back midline .. row 5 the keel) at a ring.
int BodyRow(const MeshTable& body, int row, int ring) {
    return row < 5 ? body.Index(row, ring, 0) : body.Index(4, ring, 1);
}

void Normalise(std::array<float, 3>& n) {
    const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& c : n) c /= l;
}

// Every vertex of the body row at the ring, on each strip that holds it.
template <class Set>
void ForBodyVertex(MeshTable& body, int row, int ring, Set set) {
    if (row < 5) set(body.vertices[static_cast<std::size_t>(body.Index(row, ring, 0))]);
    if (row > 0) set(body.vertices[static_cast<std::size_t>(body.Index(row - 1, ring, 1))]);
}

// clang-format off
std::vector<MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<MeshTable> parts;

    // 1. Body: a keeled half shell from the back midline down the -y flank to the keel, deepest just
    // before the middle, the belly dropping into the hatchet's keel; it closes to a flat tail root.
    mesh::PartBuilder body("body");
    body.Extents({{-0.457, -0.056, kBodyZ0}, {0.334, 0, kBodyZ1}}).Mirrored();
    body.Expect({.vertices = 150, .drawnVertices = 300, .strips = 5, .rings = 15});
    const auto bodyShape = body.Loft({
        .rings = 15, .strips = 5, .fromBack = true, .x0 = -0.444, .x1 = 0.320,
        .firstX = {{0, -0.4536}, {0.3, -0.4495}, {0.55, -0.4574}, {0.75, -0.4565}, {0.9, -0.4515}, {1, -0.4443}},
        .lastX = {{0, 0.334}, {1, 0.320}},
        .spacing = {{0, 0}, {1.0 / 14, 0.0524}, {2.0 / 14, 0.1139}, {3.0 / 14, 0.1819}, {4.0 / 14, 0.2670},
            {5.0 / 14, 0.3534}, {6.0 / 14, 0.4385}, {7.0 / 14, 0.5249}, {8.0 / 14, 0.6113}, {9.0 / 14, 0.6990},
            {10.0 / 14, 0.7749}, {11.0 / 14, 0.8181}, {12.0 / 14, 0.9018}, {13.0 / 14, 0.9529}, {1, 1}},
        .top = {{-0.444, 0.0617}, {-0.36, 0.080}, {-0.24, 0.092}, {-0.174, 0.095}, {-0.04, 0.090},
            {0.09, 0.078}, {0.2, 0.066}, {0.284, 0.057}, {0.32, 0.052}},
        .bottom = {{-0.444, -0.021}, {-0.36, -0.060}, {-0.24, -0.104}, {-0.174, -0.116}, {-0.09, -0.108},
            {0.02, -0.080}, {0.15, -0.045}, {0.25, -0.030}, {0.32, -0.022}},
        .halfWidth = {{-0.444, 0.0326}, {-0.36, 0.046}, {-0.24, 0.0545}, {-0.174, 0.0559}, {-0.04, 0.048},
            {0.1, 0.032}, {0.23, 0.014}, {0.3, 0.005}, {0.32, 0.001}},
        .widest = {{-0.444, 0.55}, {-0.174, 0.6}, {0.32, 0.55}},
        .roundness = 2.0, .tex = Tex(skin::kBody), .sideZ = {kBodyZ0, kBodyZ1},
    });
    MeshTable bodyTable = body.Build();
    // The front ring as stated, so the jaws close on it; the tail root flat in the midplane, where the
    // tail blade's base begins.
    for (int row = 0; row < 6; ++row) {
        const auto& r = kFrontRing[static_cast<std::size_t>(row)];
        ForBodyVertex(bodyTable, row, 0, [&](mesh::MeshVertex& v) {
            v.pos = {r[0], r[1], r[2]};
            v.normal = {r[3], r[4], r[5]};
            Normalise(v.normal);
        });
        ForBodyVertex(bodyTable, row, 14, [](mesh::MeshVertex& v) { v.pos[1] = 0; });
        // The midlines lie in the mirror plane, so both halves share them.
        if (row == 0 || row == 5)
            for (int ring = 0; ring < 15; ++ring) ForBodyVertex(bodyTable, row, ring, [](mesh::MeshVertex& v) { v.pos[1] = 0; });
    }
    ForBodyVertex(bodyTable, 0, 0, [](mesh::MeshVertex& v) { v.tex = {0.0719f, 1.6687f}; });
    ForBodyVertex(bodyTable, 5, 0, [](mesh::MeshVertex& v) { v.tex = {0.0608f, 1.5222f}; });

    // 2. Upper jaw: the short snout from its tip back over the face to the body's front ring, whose
    // rows 3, 2, 1, 0 it ends on.
    mesh::PartBuilder upper("upper jaw");
    upper.Extents({{-0.487, -0.033, 0.016}, {-0.444, 0, 0.062}}).Mirrored();
    upper.Expect({.vertices = 30, .drawnVertices = 60, .strips = 3, .rings = 5});
    upper.Loft({
        .rings = 5, .strips = 3, .from = 0.45, .to = 1, .x0 = -0.487, .x1 = -0.452,
        .top = {{-0.487, 0.034}, {-0.47, 0.048}, {-0.452, 0.058}},
        .bottom = {{-0.487, 0.014}, {-0.47, 0.010}, {-0.452, 0.004}},
        .halfWidth = {{-0.487, 0.006}, {-0.47, 0.02}, {-0.452, 0.03}},
        .tex = Tex(skin::kHead), .sideZ = {kFaceZ0, kFaceZ1},
    });
    for (int s = 0; s < 3; ++s) {
        upper.Weld(upper.IndexOf(s, 4, 0), bodyTable, BodyRow(bodyTable, 3 - s, 0));
        upper.Weld(upper.IndexOf(s, 4, 1), bodyTable, BodyRow(bodyTable, 2 - s, 0));
    }
    parts.push_back(std::move(bodyTable));
    parts.push_back(upper.Build());
    const MeshTable bodyBuilt = parts[0];  // a copy: the pushes below may move the parts

    // 3. Lower jaw: the jutting chin, its tip the fish's front end, back to the front ring's rows 3, 4
    // and 5.
    mesh::PartBuilder lower("lower jaw");
    lower.Extents({{-0.5, -0.033, -0.021}, {-0.450, 0, 0.047}}).Mirrored();
    lower.Expect({.vertices = 24, .drawnVertices = 48, .strips = 2, .rings = 6});
    lower.Loft({
        .rings = 6, .strips = 2, .from = 0, .to = 0.45, .fromBack = true, .x0 = -0.5, .x1 = -0.455,
        .top = {{-0.5, 0.047}, {-0.48, 0.036}, {-0.455, 0.02}},
        .bottom = {{-0.5, 0.036}, {-0.48, 0.0}, {-0.455, -0.019}},
        .halfWidth = {{-0.5, 0.004}, {-0.48, 0.018}, {-0.455, 0.03}},
        .tex = Tex(skin::kHead), .sideZ = {kFaceZ0, kFaceZ1},
    });
    for (int s = 0; s < 2; ++s) {
        lower.Weld(lower.IndexOf(s, 5, 0), bodyBuilt, BodyRow(bodyBuilt, 3 + s, 0));
        lower.Weld(lower.IndexOf(s, 5, 1), bodyBuilt, BodyRow(bodyBuilt, 4 + s, 0));
    }
    parts.push_back(lower.Build());

    // 4. Upper blade: the small dorsal far back, its base along the back (sent first).
    mesh::PartBuilder dorsal("upper blade");
    dorsal.Extents({{0.147, -0.0014, 0.065}, {0.262, -0.0003, 0.148}});
    dorsal.Expect({.vertices = 16, .strips = 1, .rings = 8});
    dorsal.Sheet({
        .rings = 8,
        .first = Curve{{0.147, -0.0003, 0.074}, {0.2, -0.0003, 0.068}, {0.262, -0.0003, 0.065}},
        .second = Curve{{0.17, -0.0014, 0.128}, {0.195, -0.0011, 0.148}, {0.23, -0.0008, 0.13},
            {0.262, -0.0005, 0.085}},
        .tex = Tex(skin::kDorsal),
    });
    parts.push_back(dorsal.Build());

    // 5. Side pair: the wing-like pectorals, spread out and back from a short root behind the gill; the
    // outer edge is sent first.
    mesh::PartBuilder wing("side pair");
    wing.Extents({{-0.265, -0.156, -0.077}, {-0.136, -0.040, 0.061}}).Mirrored();
    wing.Expect({.vertices = 22, .drawnVertices = 44, .strips = 1, .rings = 11});
    wing.Sheet({
        .rings = 11,
        .first = Curve{{-0.265, -0.040, 0.061}, {-0.258, -0.042, 0.0}, {-0.25, -0.044, -0.06}},
        .second = Curve{{-0.245, -0.07, 0.05}, {-0.2, -0.125, 0.02}, {-0.15, -0.156, -0.02},
            {-0.136, -0.15, -0.05}, {-0.17, -0.12, -0.077}, {-0.22, -0.07, -0.07}},
        .secondFirst = true, .facing = {0, -0.4, 1}, .tex = Tex(skin::kPectoral),
    });
    parts.push_back(wing.Build());

    // 6. Lower pair: the small pelvic fins under the keel, the base sent first.
    mesh::PartBuilder pelvic("lower pair");
    pelvic.Extents({{-0.126, -0.045, -0.148}, {-0.046, -0.015, -0.095}}).Mirrored();
    pelvic.Expect({.vertices = 20, .drawnVertices = 40, .strips = 1, .rings = 10});
    pelvic.Sheet({
        .rings = 10,
        .first = Curve{{-0.126, -0.015, -0.095}, {-0.1, -0.017, -0.098}, {-0.075, -0.02, -0.1}},
        .second = Curve{{-0.11, -0.025, -0.12}, {-0.075, -0.038, -0.14}, {-0.046, -0.045, -0.148},
            {-0.06, -0.032, -0.12}},
        .facing = {0, -1, -0.3}, .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 7. Lower blade: the long anal fin along the keel's rear, on the +y face, the base sent first.
    mesh::PartBuilder anal("lower blade");
    anal.Extents({{-0.016, 0.0003, -0.134}, {0.271, 0.0019, -0.021}});
    anal.Expect({.vertices = 28, .strips = 1, .rings = 14});
    anal.Sheet({
        .rings = 14,
        .first = Curve{{-0.016, 0.0003, -0.085}, {0.1, 0.0003, -0.055}, {0.2, 0.0003, -0.035},
            {0.271, 0.0003, -0.021}},
        .second = Curve{{0.0, 0.0019, -0.134}, {0.09, 0.0016, -0.12}, {0.18, 0.0012, -0.09},
            {0.25, 0.0008, -0.055}, {0.271, 0.0005, -0.03}},
        .facing = {0, 1, 0}, .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 8. Tail blade: forked, the outer edge (sent first) from the upper lobe round the fork to the
    // lower, the base along the tail root.
    mesh::PartBuilder tail("tail blade");
    tail.Extents({{0.298, -0.003, -0.077}, {0.499, -0.0003, 0.118}});
    tail.Expect({.vertices = 30, .strips = 1, .rings = 15});
    tail.Sheet({
        .rings = 15,
        .first = Curve{{0.301, -0.0003, 0.052}, {0.318, -0.0003, 0.015}, {0.298, -0.0003, -0.022}},
        .second = Curve{{0.3822, -0.0008, 0.0903}, {0.47, -0.0015, 0.118}, {0.499, -0.002, 0.1},
            {0.44, -0.0025, 0.03}, {0.43, -0.003, 0.012}, {0.44, -0.0028, -0.01},
            {0.49, -0.0022, -0.077}, {0.44, -0.0015, -0.06}, {0.36, -0.0008, -0.035}},
        .secondFirst = true, .tex = Tex(skin::kTail),
    });
    MeshTable tailTable = tail.Build();
    tailTable.vertices[static_cast<std::size_t>(tailTable.Index(0, 0, 0))].pos = {0.3822f, -0.0003f, 0.0903f};
    tailTable.vertices[static_cast<std::size_t>(tailTable.Index(0, 0, 1))].pos = {0.3010f, -0.0003f, 0.0520f};
    parts.push_back(std::move(tailTable));

    // 9. Eye: a large dome on the flank behind the snout, rim first, closing on itself.
    mesh::PartBuilder eye("eye");
    eye.Extents({{-0.449, -0.045, -0.022}, {-0.379, -0.017, 0.047}}).Mirrored();
    eye.Expect({.vertices = 36, .drawnVertices = 72, .strips = 2, .rings = 9});
    eye.RingCap({
        .points = 9, .closed = true, .radii = {1, 0.55, 0}, .bulge = 0.012,
        .centre = {-0.414, -0.033, 0.0125}, .facing = {0, -1, 0},
        .radiusUp = 0.0345, .radiusAcross = 0.035, .on = bodyShape, .tex = Tex(skin::kEye),
    });
    parts.push_back(eye.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish18::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish18::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish18;

// Both jaws read the jaw block (its amplitude the slope); the upper blade takes the seventh-call sine;
// the side pair, the lower blade and the tail take kind 15's fin wave.
constexpr FishFill kFills[] = {
    RampFill(1, F::kLowerJawT, 6, F::kJaw, F::kJawRamp),
    RampFill(2, F::kUpperJawT, 5, F::kJaw, F::kJawRamp).ThenCount(F::kJaw, F::kJawRhythm),
    TurnFill(F::kSegmentsT, 15),
    SineFill(3, F::kBodyT, 15, F::kBodyWave, F::kBodyWaveForm),
    SineFill(4, F::kUpperBladeT, 8, F::kUpperBlade, CFish04::kSeventhCallSine),
    SineFill(5, F::kSidePairT, 11, F::kSidePair, CFish15::kFinWave),
    SineFill(6, F::kLowerPairT, 10, F::kLowerPair, F::kFinWave),
    SineFill(7, F::kLowerBladeT, 14, F::kLowerBlade, CFish15::kFinWave),
    SineFill(8, F::kTailBladeT, 15, F::kTailBlade, CFish15::kFinWave),
};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);

// The upper blade stands on segments 10 to 12, the lower blade on 8 to 12; each ring bends and moves
// with its own segment, the lower blade's front rings with the mean of two.
constexpr FishStation kUpperBladeAt[] = {At(10), At(10), At(10), At(11), At(11), At(11), At(12), At(12)};
constexpr FishStation kLowerBladeBend[] = {At(8),  At(8),  At(8),  At(8),  At(8),  At(9),  At(9),
                                           At(10), At(10), At(11), At(11), At(12), At(12), At(12)};
constexpr FishStation kLowerBladeMove[] = {Between(7, 8), At(8),  At(8),  Between(8, 9), Between(8, 9),
                                           At(9),         At(9),  At(10), At(10),        At(11),
                                           At(11),        At(12), At(12), At(12)};

constexpr FishPart kParts[] = {
    // Body: both flanks sway the same way.
    fishkit::SwayingBody<F>(),
    Part(F::kUpperJawM).Strips(3).Mirror(FishMirror::kAfterAll).Bend(kSeg0).Offset(kZ, Row(F::kUpperJawT)),
    // Only the chin's four front rings drop; the two at the face stay on the body.
    Part(F::kLowerJawM)
        .Strips(2)
        .Mirror(FishMirror::kAfterAll)
        .Bend(kSeg0)
        .Offset(-kZ, RowUntil(F::kLowerJawT, 0, 4)),
    Part(F::kUpperBladeM)
        .Bend(Stations(F::kSegmentsT, kUpperBladeAt))
        .Offset(kY, Stations(F::kBodyT, kUpperBladeAt))
        .Offset(kY, Row(F::kUpperBladeT), 1),
    // The pairs' edges move apart and together.
    Part(F::kSidePairM)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Entry(F::kSegmentsT, 4))
        .Offset(kX | kZ, Row(F::kSidePairT), 0)
        .Offset(kY.Mirrored(), Row(F::kSidePairT), 0),
    Part(F::kLowerPairM)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Entry(F::kSegmentsT, 6))
        .Offset(kY.Mirrored(), Row(F::kLowerPairT), 1),
    Part(F::kLowerBladeM)
        .Bend(Stations(F::kSegmentsT, kLowerBladeBend))
        .Offset(kY, Stations(F::kBodyT, kLowerBladeMove))
        .Offset(kY, Row(F::kLowerBladeT), 1),
    // The tail's base follows the last body ring, its edge the thirteenth, and ripples.
    Part(F::kTailM)
        .Bend(Entry(F::kSegmentsT, 14))
        .Offset(kY, Entry(F::kBodyT, 14), 1)
        .Offset(kY, Entry(F::kBodyT, 12), 0)
        .Offset(kY, Row(F::kTailBladeT), 0),
    Part(F::kEyeM).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0),
};

}  // namespace

std::span<const FishFill> CFish18::Fills() {
    return kFills;
}

// Every variant draws the same fish.
std::span<const FishPart> CFish18::Parts(int /*variant*/) {
    return kParts;
}

CFish18::CFish18() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver12, .amplitude = 0.1f, .phaseStep = kPiOver4};
    fishkit::StartJawFlaps(m_waves, kJaw, 2);  // nothing reads block 2
    m_waves[kUpperBlade] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    // The wings and the anal fin ripple gently on waves of their own.
    m_waves[kSidePair] = {.waveNumber = kPiOver10, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[CFish15::kPaceOnly] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kLowerPair] = {.waveNumber = kPiOver16, .amplitude = 0.03f, .phaseStep = kPiOver6};
    m_waves[kLowerBlade] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kTailBlade] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[10] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver4};  // nothing reads it
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
