#include "models/fish/Fish21.h"

#include "models/fish/Fish04.h"
#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

// Start values of the boxes and points; the first pass replaces them before anything reads them.
constexpr FishHullSet kHull{
    .extent = {1.0f, 0.410352f, 0.669032f},
    .box = {0.5f, -0.5f, 0.334516f, -0.334516f, 0.205176f, -0.205176f},
    .outerBoxFields = 0,
    .head = {0.5f, -0.00025f, 0.122318f},
    .tail = {-0.5f, 0, -0.0265403f},
};

using F = CFish21;

// Written at every decision of Wander: the back fin's wave turns shorter and stronger for good, the
// belly fins' wave shorter. The body, mouth and tail waves keep theirs.
constexpr PaceEntry kPace[] = {
    {F::kDorsal, PaceFixed(kPiOver4), PaceScaled(0.02f), PaceScaled(kPiOver6)},
    {F::kPectoral, PaceFixed(kPiOver20), PaceScaled(0.01f), PaceScaled(kPiOver8)},
    {F::kPelvic, PaceFixed(kPiOver10), PaceScaled(0.05f), PaceScaled(kPiOver6)},
};

// Its SetPace draws no number.
constexpr FishClassData kData{.segments = F::kSegments, .pace = kPace, .paceDraws = false, .hull = kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish21": models/fish/SkinLayouts.h.
namespace skin = skinlayout::fish21;

using fishkit::Tex;

// Shape data: each curve or profile as a list of points, several to a line.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<mesh::MeshTable> parts(12);

    // Body: deep and high-backed, the back rising steeply behind the small head; nine rows from the back
    // line over the flank to the belly, fifteen points from the snout to the tail root.
    mesh::PartBuilder body("body");
    body.Mirrored();
    const auto bodyShape = body.Loft({
        .rings = 15, .strips = 8, .fromBack = true, .x0 = -0.46, .x1 = 0.25,
        .top = {{-0.46, 0.02}, {-0.42, 0.062}, {-0.35, 0.112}, {-0.25, 0.146}, {-0.13, 0.152},
            {-0.02, 0.134}, {0.08, 0.098}, {0.17, 0.062}, {0.25, 0.042}},
        .bottom = {{-0.46, -0.01}, {-0.43, -0.046}, {-0.36, -0.092}, {-0.25, -0.124}, {-0.13, -0.132},
            {-0.02, -0.117}, {0.08, -0.086}, {0.17, -0.053}, {0.25, -0.034}},
        .halfWidth = {{-0.46, 0.01}, {-0.40, 0.03}, {-0.30, 0.048}, {-0.17, 0.054}, {-0.04, 0.048},
            {0.1, 0.032}, {0.25, 0.012}},
        .roundness = 2.1, .tex = Tex(skin::kBody),
    });
    body.Expect({.drawnVertices = 480, .strips = 8, .rings = 15});
    parts[F::kBodyMesh] = body.Build();

    // Upper mouth piece: the snout from its hinge (ring 0) forward to the lip, lifted to open.
    parts[F::kUpperMouthMesh] = fishkit::UpperMouthPiece({
        .strips = 5,
        .top = {{-0.5, 0.012}, {-0.47, 0.03}, {-0.44, 0.048}},
        .bottom = {{-0.5, 0.003}, {-0.44, 0.0}},
        .halfWidth = {{-0.5, 0.006}, {-0.47, 0.014}, {-0.44, 0.022}},
    }, skin::kUpperJaw);

    // Lower mouth piece: the chin, lowered to open.
    parts[F::kLowerMouthMesh] = fishkit::LowerMouthPiece({
        .strips = 3,
        .top = {{-0.495, 0.003}, {-0.44, 0.0}},
        .bottom = {{-0.495, -0.006}, {-0.47, -0.018}, {-0.44, -0.032}},
        .halfWidth = {{-0.495, 0.005}, {-0.44, 0.02}},
    }, skin::kLowerJaw);

    // Back fin: tall and pointed over the deepest part of the back; its free edge first in each ring.
    mesh::PartBuilder dorsal("back fin");
    dorsal.Sheet({
        .rings = 10, .on = bodyShape, .firstOnBody = {{-0.257, 1}, {-0.19, 1}, {-0.12, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.245, -0.0015, 0.168}, {-0.215, -0.0015, 0.205}, {-0.16, -0.0015, 0.19},
            {-0.115, -0.0015, 0.162}, {-0.095, -0.0015, 0.142}},
        .secondFirst = true, .tex = Tex(skin::kDorsal),
    });
    dorsal.Expect({.vertices = 20, .strips = 1, .rings = 10});
    parts[F::kDorsalMesh] = dorsal.Build();

    // Keel: a small stiff fin under the middle of the belly, its front edge (first in each ring) from the
    // belly down to the point, its back edge beside it.
    mesh::PartBuilder keel("keel");
    keel.Sheet({
        .rings = 6,
        .first = Curve{{-0.105, 0.0, -0.127}, {-0.095, 0.0, -0.15}, {-0.08, 0.0, -0.172}},
        .on = bodyShape, .attach = mesh::Attach::kFirstRing,
        .second = Curve{{-0.06, 0.0, -0.125}, {-0.064, 0.0, -0.145}, {-0.072, 0.0, -0.17}},
        .transposed = true, .facing = {0, 1, 0}, .tex = Tex(skin::kKeel),
    });
    keel.Expect({.vertices = 12, .strips = 1, .rings = 6});
    parts[F::kKeelMesh] = keel.Build();

    // Back ridge: a low fin along the back from behind the back fin to the tail root. Root first.
    mesh::PartBuilder ridge("back ridge");
    ridge.Sheet({
        .rings = 20, .on = bodyShape, .firstOnBody = {{-0.029, 1}, {0.06, 1}, {0.154, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.029, -0.001, 0.14}, {0.06, -0.001, 0.112}, {0.154, -0.001, 0.082}},
        .tex = Tex(skin::kRearDorsal),
    });
    ridge.Expect({.vertices = 40, .strips = 1, .rings = 20});
    parts[F::kBackRidgeMesh] = ridge.Build();

    // Side fin: long and narrow, swept out and back from low behind the gill cover; its front edge first
    // in each ring, from the root to the tip.
    mesh::PartBuilder pectoral("side fin");
    pectoral.Mirrored();
    pectoral.Sheet({
        .rings = 7,
        .first = Curve{{-0.308, -0.046, -0.045}, {-0.255, -0.11, -0.07}, {-0.195, -0.19, -0.095}},
        .second = Curve{{-0.275, -0.049, -0.07}, {-0.235, -0.1, -0.088}, {-0.19, -0.182, -0.105}},
        .transposed = true, .facing = {0, 0, 1}, .tex = Tex(skin::kPectoral),
    });
    pectoral.Expect({.vertices = 14, .drawnVertices = 28, .strips = 1, .rings = 7});
    parts[F::kPectoralMesh] = pectoral.Build();

    // Belly fin: a pointed fin hanging from the belly under the side fins; its edge first.
    mesh::PartBuilder pelvic("belly fin");
    pelvic.Mirrored();
    pelvic.Sheet({
        .rings = 5,
        .first = Curve{{-0.275, -0.022, -0.121}, {-0.25, -0.023, -0.124}, {-0.225, -0.024, -0.126}},
        .on = bodyShape, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.27, -0.03, -0.15}, {-0.22, -0.04, -0.2}, {-0.205, -0.035, -0.17}},
        .secondFirst = true, .facing = {0, -1, -0.2}, .tex = Tex(skin::kPelvic),
    });
    pelvic.Expect({.vertices = 10, .drawnVertices = 20, .strips = 1, .rings = 5});
    parts[F::kPelvicMesh] = pelvic.Build();

    // Spine: a short stiff spur on the back behind the back fin. Root first.
    mesh::PartBuilder spine("spine");
    spine.Sheet({
        .rings = 5, .on = bodyShape, .firstOnBody = {{-0.085, 1}, {-0.04, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.08, -0.001, 0.16}, {-0.06, -0.001, 0.162}, {-0.035, -0.001, 0.148}},
        .tex = Tex(skin::kSpine),
    });
    spine.Expect({.vertices = 10, .strips = 1, .rings = 5});
    parts[F::kSpineMesh] = spine.Build();

    // Under fin: along the rear of the belly, deepest at its front. Root first.
    mesh::PartBuilder anal("under fin");
    anal.Sheet({
        .rings = 20, .on = bodyShape, .firstOnBody = {{-0.029, 0}, {0.06, 0}, {0.154, 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.02, 0.0015, -0.178}, {0.03, 0.0015, -0.168}, {0.09, 0.0015, -0.12},
            {0.154, 0.0015, -0.07}},
        .facing = {0, 1, 0}, .tex = Tex(skin::kAnal),
    });
    anal.Expect({.vertices = 40, .strips = 1, .rings = 20});
    parts[F::kAnalMesh] = anal.Build();

    // Tail: deeply forked, on the tail root; root first in each of its 26 rays, the upper lobe first.
    mesh::PartBuilder tail("tail fin");
    tail.Sheet({
        .rings = 26,
        .first = Curve{{0.245, -0.001, 0.04}, {0.238, -0.001, 0.003}, {0.245, -0.001, -0.033}},
        .second = Curve{{0.33, -0.002, 0.09}, {0.5, -0.002, 0.168}, {0.42, -0.002, 0.06},
            {0.37, -0.002, 0.004}, {0.42, -0.002, -0.054}, {0.5, -0.002, -0.158}, {0.33, -0.002, -0.082}},
        .tex = Tex(skin::kTail),
    });
    tail.Expect({.vertices = 52, .strips = 1, .rings = 26});
    parts[F::kTailMesh] = tail.Build();

    // Eye: a cap of two bands of thirteen points round the rim; each band's last ring sends only its
    // first vertex, so the band closes on the rim's point 0.
    mesh::PartBuilder eye("eye");
    eye.Mirrored();
    eye.RingCap({
        .points = 14, .radii = {1, 0.55, 0.15}, .bulge = 0.01, .radiusUp = 0.028, .radiusAcross = 0.028,
        .seated = true, .seat = {-0.375, 0.68}, .on = bodyShape, .tex = Tex(skin::kEye),
    });
    eye.Expect({.vertices = 56, .strips = 2, .rings = 14});
    parts[F::kEyeMesh] = mesh::HalfLastRing(mesh::HalfLastRing(eye.Build(), 0), 1);
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish21::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish21::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

constexpr FishFill kFills[] = {
    TurnFill(F::kSegmentsT, 16),
    SineFill(1, F::kBodyT, 16, F::kBodyWave, TailWave(5, 10, 0.01f)),
    OwnFill(2, F::kTailFinT, 26),
    SineFill(4, F::kDorsalT, 14, F::kDorsal, CFish04::kSeventhCallSine),
    SineFill(8, F::kPectoralT, 8, F::kPectoral, RisingSineWave(5, 0.01f).FirstZero()),
    SineFill(9, F::kPelvicT, 5, F::kPelvic, RisingSineWave(5, 0.01f).FirstZero()),
    // Both mouth pieces read the toggle before the second one's counter flips it.
    RampFill(10, F::kUpperMouthT, 4, F::kMouthFlap, RisingRamp()),
    RampFill(11, F::kLowerMouthT, 4, F::kMouthFlap, RisingRamp()).ThenCount(F::kMouthFlap, FlipAfter(20)),
};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);
constexpr int kFirstRow = 0, kSecondRow = 1;
// The back ridge and the under fin step from the middle of segments 8 and 9 toward the middle of 12
// and 13, a tenth of the way every two columns; their offset follows the body wave the same way.
constexpr FishPick kRearBend = Steps(F::kSegmentsT, Between(8, 9), Between(12, 13), 0.1f, 2);
constexpr FishPick kRearWave = Steps(F::kBodyT, Between(8, 9), Between(12, 13), 0.1f, 2);

constexpr FishPart kBody = Part(F::kBodyMesh)
                               .Strips(8)
                               .EmptyQuadsFirst()
                               .Mirror(FishMirror::kEachStrip)
                               .Bend(Row(F::kSegmentsT))
                               .Offset(kY, Row(F::kBodyT));
constexpr FishPart kUpperMouth = Part(F::kUpperMouthMesh)
                                     .Strips(5)
                                     .Mirror(FishMirror::kEachStrip)
                                     .Bend(kSeg0)
                                     .Offset(kZ, Row(F::kUpperMouthT));
constexpr FishPart kLowerMouth = Part(F::kLowerMouthMesh)
                                     .Strips(3)
                                     .Mirror(FishMirror::kEachStrip)
                                     .Bend(kSeg0)
                                     .Offset(-kZ, Row(F::kLowerMouthT));
// The back fin bends from segment 4 toward segment 7, a tenth a column; its edge waves.
constexpr FishPart kDorsal = Part(F::kDorsalMesh)
                                 .Bend(Steps(F::kSegmentsT, At(4), At(7), 0.1f))
                                 .Offset(kY, Row(F::kDorsalT), kFirstRow);
constexpr FishPart kKeel = Part(F::kKeelMesh).Bend(Sides(F::kSegmentsT, 7, 8));
constexpr FishPart kBackRidge = Part(F::kBackRidgeMesh).Bend(kRearBend).Offset(kY, kRearWave);
// The side fins beat up and down, more toward their tips.
constexpr FishPart kPectoral =
    Part(F::kPectoralMesh).Bend(Sides(F::kSegmentsT, 3, 4)).Offset(kZ, Row(F::kPectoralT));
constexpr FishPart kPectoralMirror = kPectoral.Mirror(FishMirror::kOnly);
constexpr FishPart kPelvic =
    Part(F::kPelvicMesh).Bend(Entry(F::kSegmentsT, 4)).Offset(kY.Mirrored(), Row(F::kPelvicT), kFirstRow);
constexpr FishPart kPelvicMirror = kPelvic.Mirror(FishMirror::kOnly);
constexpr FishPart kSpine = Part(F::kSpineMesh).Bend(Entry(F::kSegmentsT, 8));
constexpr FishPart kAnal = Part(F::kAnalMesh).Bend(kRearBend).Offset(kY, kRearWave);
// The tail's root row on segment 13, its edge on segment 14; its edge ripples.
constexpr FishPart kTail = Part(F::kTailMesh)
                               .Bend(Sides(F::kSegmentsT, 13, 14))
                               .Offset(kY, Entry(F::kBodyT, 13))
                               .Offset(kY, Row(F::kTailFinT), kSecondRow);
// The eyes tremble with the sway.
constexpr FishPart kEye = Part(F::kEyeMesh).Strips(2).Bend(kSeg0).Offset(kX | kZ, SwayValue());

constexpr FishPart kParts[] = {
    kBody,      kUpperMouth, kLowerMouth,     kDorsal, kKeel,
    kBackRidge, kPectoral,   kPectoralMirror, kPelvic, kPelvicMirror,
    kSpine,     kAnal,       kTail,           kEye,    kEye.Mirror(FishMirror::kOnly),
};

}  // namespace

std::span<const FishFill> CFish21::Fills() {
    return kFills;
}

std::span<const FishPart> CFish21::Parts(int /*variant*/) {
    return kParts;
}

void CFish21::FillOwn(int /*wave*/, float* table, int n) {
    FillSine(m_waves[kTailFin], table, n, CFish04::kSeventhCallSine);
    if (n > 3) table[3] = 0;
    if (n >= 3) table[n - 3] = 0;
}

// ---------------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------------

CFish21::CFish21() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver16, .amplitude = 0.1f, .phaseStep = kPiOver6};
    m_waves[kMouthFlap] = {
        .calls = platform::Rand() % 15, .waveNumber = 0, .amplitude = 0.005f, .phaseStep = 0};
    platform::Rand();  // drawn for a second mouth counter that this fish does not keep
    m_waves[kDorsal] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kPectoral] = {.waveNumber = kPiOver20, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kPelvic] = {.waveNumber = kPiOver24, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kTailFin] = {.waveNumber = kPiOver24, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
