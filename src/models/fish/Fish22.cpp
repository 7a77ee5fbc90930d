#include "models/fish/Fish22.h"

#include "models/fish/Fish04.h"
#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

// Start values of the boxes and points; the first pass replaces them before anything reads them.
constexpr FishHullSet kHull{
    .extent = {1.0f, 0.350388f, 0.380448f},
    .box = {0.5f, -0.5f, 0.190224f, -0.190224f, 0.175194f, -0.175194f},
    .outerBoxFields = 0,
    .head = {0.5f, -0.0002496f, 0.0561098f},
    .tail = {-0.5f, -0.0213904f, 0.0107398f},
};

using F = CFish22;

// Written at every decision of Wander; the mouth slopes keep their start values.
constexpr PaceEntry kPace[] = {
    {F::kBodyWave, PaceFixed(kPiOver14), PaceKeep(), PaceScaled(kPiOver6)},
    {F::kFrontDorsal, PaceFixed(kPiOver2), PaceScaled(0.01f), PaceScaled(kPiOver6)},
    {F::kRearDorsal, PaceFixed(kPiOver2), PaceScaled(0.01f), PaceScaled(kPiOver6)},
    {F::kPectoral, PaceFixed(kPiOver24), PaceScaled(0.05f), PaceScaled(kPiOver8)},
    {F::kPelvic, PaceFixed(kPiOver20), PaceKeep(), PaceScaled(kPiOver8)},
    {F::kAnal, PaceFixed(kPiOver2), PaceScaled(0.01f), PaceScaled(kPiOver6)},
    {F::kTailFin, PaceFixed(kPiOver4), PaceScaled(0.03f), PaceScaled(kPiOver6)},
};

// Its SetPace draws no number.
constexpr FishClassData kData{.segments = F::kSegments, .pace = kPace, .paceDraws = false, .hull = kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish22": models/fish/SkinLayouts.h.
namespace skin = skinlayout::fish22;

using fishkit::Tex;

// The eye as the pass sends it, from a cap of three rows of eight points (and the closing repeat): an
// inner ring of four stations, every other point, each sent twice so that the ring keeps pace with the
// outer row; then the outer row's points each joined to the ring station beside them; last a quad on
// the first ring vertex that covers nothing.
mesh::MeshTable EyeFromCap(const mesh::MeshTable& cap) {
    mesh::MeshTable eye;
    eye.name = cap.name;
    eye.mirrored = cap.mirrored;
    eye.attachGap = cap.attachGap;
    const auto station = [](int k) { return (2 * (k / 2)) % 8; };
    const auto outer = [](int k) { return k < 8 ? k : 0; };
    eye.strips.push_back({0, 10});
    for (int k = 0; k < 10; ++k) {
        eye.vertices.push_back(cap.At(0, station(k), 0));
        eye.vertices.push_back(cap.At(0, station(k), 1));
        eye.degenerate.push_back(k % 2 == 1 || k == 8);
        eye.degenerate.push_back(k % 2 == 1 || k == 8);
    }
    eye.strips.push_back({20, 10});
    for (int k = 0; k < 10; ++k) {
        eye.vertices.push_back(cap.At(1, outer(k), 1));
        eye.vertices.push_back(cap.At(0, station(k), 1));
        eye.degenerate.push_back(k >= 8);
        eye.degenerate.push_back(k % 2 == 1 || k == 8);
    }
    const float s = static_cast<float>((skin::kEye.s0 + skin::kEye.s1) / 2);
    const float t = static_cast<float>(1 + (skin::kEye.t0 + skin::kEye.t1) / 2);
    return mesh::AppendQuad(eye, {0, 0, 0, 0}, {s, t});
}

// Shape data: each curve or profile as a list of points, several to a line.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<mesh::MeshTable> parts(10);

    // Body: an oval, flat-sided disc with a short pointed face and a slim tail root; nine rows from the
    // back line over the flank to the belly, fourteen points from the face to the tail root.
    mesh::PartBuilder body("body");
    body.Mirrored();
    const auto bodyShape = body.Loft({
        .rings = 14, .strips = 8, .fromBack = true, .x0 = -0.455, .x1 = 0.27,
        .top = {{-0.455, 0.04}, {-0.42, 0.075}, {-0.36, 0.115}, {-0.28, 0.14}, {-0.18, 0.152},
            {-0.06, 0.148}, {0.05, 0.126}, {0.14, 0.09}, {0.21, 0.056}, {0.27, 0.037}},
        .bottom = {{-0.455, 0.004}, {-0.43, -0.032}, {-0.37, -0.082}, {-0.28, -0.118}, {-0.17, -0.132},
            {-0.05, -0.126}, {0.05, -0.104}, {0.14, -0.072}, {0.21, -0.045}, {0.27, -0.03}},
        .halfWidth = {{-0.455, 0.012}, {-0.40, 0.03}, {-0.30, 0.043}, {-0.18, 0.047}, {-0.05, 0.043},
            {0.08, 0.031}, {0.18, 0.02}, {0.27, 0.012}},
        .roundness = 2.2, .tex = Tex(skin::kBody),
    });
    body.Expect({.drawnVertices = 448, .strips = 8, .rings = 14});
    parts[F::kBodyMesh] = body.Build();

    // Upper mouth piece: the top of the snout from its hinge on the face (ring 0) forward to the lip;
    // the mouth opens by lifting it.
    parts[F::kUpperMouthMesh] = fishkit::UpperMouthPiece({
        .strips = 4,
        .top = {{-0.5, 0.03}, {-0.47, 0.042}, {-0.44, 0.055}},
        .bottom = {{-0.5, 0.017}, {-0.44, 0.016}},
        .halfWidth = {{-0.5, 0.007}, {-0.47, 0.013}, {-0.44, 0.02}},
    }, skin::kUpperJaw);

    // Lower mouth piece: the chin under it, lowered to open.
    parts[F::kLowerMouthMesh] = fishkit::LowerMouthPiece({
        .strips = 3,
        .top = {{-0.495, 0.017}, {-0.44, 0.016}},
        .bottom = {{-0.495, 0.008}, {-0.47, -0.002}, {-0.44, -0.01}},
        .halfWidth = {{-0.495, 0.006}, {-0.44, 0.018}},
    }, skin::kLowerJaw);

    // Back fin, front piece: low and even over the middle of the back. Root first in each ring.
    mesh::PartBuilder frontDorsal("back fin, front");
    frontDorsal.Sheet({
        .rings = 5, .on = bodyShape, .firstOnBody = {{-0.204, 1}, {-0.037, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.2, -0.0015, 0.17}, {-0.12, -0.0015, 0.178}, {-0.037, -0.0015, 0.176}},
        .tex = Tex(skin::kDorsal),
    });
    frontDorsal.Expect({.vertices = 10, .strips = 1, .rings = 5});
    parts[F::kFrontDorsalMesh] = frontDorsal.Build();

    // Back fin, rear piece: on to the tail root, its edge rounding down at the back.
    mesh::PartBuilder rearDorsal("back fin, rear");
    rearDorsal.Sheet({
        .rings = 7, .on = bodyShape, .firstOnBody = {{-0.037, 1}, {0.12, 1}, {0.262, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.037, -0.0015, 0.176}, {0.06, -0.0015, 0.171}, {0.15, -0.0015, 0.14},
            {0.22, -0.0015, 0.093}, {0.262, -0.0015, 0.05}},
        .tex = Tex(skin::kRearDorsal),
    });
    rearDorsal.Expect({.vertices = 14, .strips = 1, .rings = 7});
    parts[F::kRearDorsalMesh] = rearDorsal.Build();

    // Side fin: a rounded fan behind the gill cover, spread back and out. Root first.
    mesh::PartBuilder pectoral("side fin");
    pectoral.Mirrored();
    pectoral.Sheet({
        .rings = 14,
        .first = Curve{{-0.285, -0.044, 0.005}, {-0.28, -0.045, -0.02}, {-0.272, -0.044, -0.045}},
        .second = Curve{{-0.255, -0.062, 0.025}, {-0.2, -0.095, 0.012}, {-0.155, -0.12, -0.02},
            {-0.148, -0.112, -0.05}, {-0.185, -0.082, -0.07}, {-0.235, -0.056, -0.062}},
        .facing = {0, 0, 1}, .cup = 0.006, .tex = Tex(skin::kPectoral),
    });
    pectoral.Expect({.vertices = 28, .drawnVertices = 56, .strips = 1, .rings = 14});
    parts[F::kPectoralMesh] = pectoral.Build();

    // Belly fin: a small pointed fin under the throat. Root first.
    mesh::PartBuilder pelvic("belly fin");
    pelvic.Mirrored();
    pelvic.Sheet({
        .rings = 7,
        .first = Curve{{-0.24, -0.016, -0.112}, {-0.215, -0.018, -0.12}, {-0.19, -0.02, -0.125}},
        .on = bodyShape, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.232, -0.028, -0.135}, {-0.19, -0.038, -0.163}, {-0.15, -0.04, -0.172},
            {-0.16, -0.032, -0.14}},
        .facing = {0, -1, -0.2}, .tex = Tex(skin::kPelvic),
    });
    pelvic.Expect({.vertices = 14, .drawnVertices = 28, .strips = 1, .rings = 7});
    parts[F::kPelvicMesh] = pelvic.Build();

    // Under fin: along the rear half of the belly, its edge the mirror of the back fin's; four bands
    // from the root to the edge.
    mesh::PartBuilder anal("under fin");
    anal.Sheet({
        .rings = 11, .strips = 4, .on = bodyShape, .firstOnBody = {{-0.037, 0}, {0.12, 0}, {0.262, 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.037, 0.0015, -0.17}, {0.06, 0.0015, -0.172}, {0.15, 0.0015, -0.138},
            {0.22, 0.0015, -0.088}, {0.262, 0.0015, -0.042}},
        .facing = {0, 1, 0}, .tex = Tex(skin::kAnal),
    });
    anal.Expect({.vertices = 88, .strips = 4, .rings = 11});
    parts[F::kAnalMesh] = anal.Build();

    // Tail: the slim tail root on both sides (two bands from the belly to the back), then the crescent
    // fin, its lobes drawn out to points. Root first in each ray, the upper lobe first.
    mesh::PartBuilder tail("tail");
    tail.Loft({
        .rings = 9, .strips = 2, .fromBack = true, .x0 = 0.25, .x1 = 0.31,
        .top = {{0.25, 0.042}, {0.31, 0.046}},
        .bottom = {{0.25, -0.034}, {0.31, -0.04}},
        .halfWidth = {{0.25, 0.013}, {0.31, 0.005}},
        .tex = Tex(skin::kTailRoot),
    });
    tail.Sheet({
        .rings = 9,
        .first = Curve{{0.305, -0.001, 0.044}, {0.298, -0.001, 0.003}, {0.305, -0.001, -0.038}},
        .second = Curve{{0.5, -0.002, 0.172}, {0.45, -0.002, 0.075}, {0.435, -0.002, 0.003},
            {0.45, -0.002, -0.07}, {0.5, -0.002, -0.168}},
        .tex = Tex(skin::kTail),
    });
    tail.Expect({.vertices = 54, .strips = 3, .rings = 9});
    parts[F::kTailMesh] = tail.Build();

    // Eye: a cap on the upper flank behind the snout.
    mesh::PartBuilder eye("eye");
    eye.Mirrored();
    eye.RingCap({
        .points = 9, .radii = {0.3, 0.65, 1}, .bulge = 0.008, .radiusUp = 0.024, .radiusAcross = 0.024,
        .seated = true, .seat = {-0.36, 0.7}, .on = bodyShape, .tex = Tex(skin::kEye),
    });
    eye.Expect({.vertices = 36, .strips = 2, .rings = 9});
    parts[F::kEyeMesh] = EyeFromCap(eye.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish22::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish22::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

constexpr FishFill kFills[] = {
    TurnFill(F::kSegmentsT, 14),
    SineFill(1, F::kBodyT, 14, F::kBodyWave, TailWave(5, 10, 0.01f).KeepAmplitude()),
    // The lower piece reads the flap toggle before the upper piece's counter flips it.
    RampFill(2, F::kLowerRampT, 4, F::kLowerRamp, RisingRamp()),
    RampFill(3, F::kUpperRampT, 4, F::kFlapRamp, RisingRamp()).ThenCount(F::kFlapRamp, FlipAfter(20)),
    SineFill(4, F::kFrontDorsalT, 5, F::kFrontDorsal, CFish04::kSeventhCallSine),
    SineFill(5, F::kRearDorsalT, 7, F::kRearDorsal, SineWave(2)),
    SineFill(6, F::kPectoralT, 14, F::kPectoral, SineWave(2)),
    SineFill(7, F::kPelvicT, 7, F::kPelvic, RisingSineWave(2, 0.004f).KeepAmplitude()),
    SineFill(8, F::kAnalT, 11, F::kAnal, CFish04::kSeventhCallSine),
    SineFill(9, F::kTailFinT, 9, F::kTailFin, CFish04::kSeventhCallSine),
};

// The back fin and the under fin bend station by station with the segments above and below them; their
// roots move with the body wave there.
constexpr FishStation kFrontDorsalAt[] = {Between(4, 5), At(5), At(6), At(7), Between(7, 8)};
constexpr FishStation kRearDorsalAt[] = {Between(7, 8), At(8), At(9), At(10), At(11), At(12), At(13)};
constexpr FishStation kAnalAt[] = {Between(7, 8), At(8),           Between(8, 9),   At(9),  At(9), At(10),
                                   At(11),        Between(11, 12), Between(11, 12), At(12), At(13)};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0), kSeg1 = Entry(F::kSegmentsT, 1);
constexpr FishPick kSeg4 = Entry(F::kSegmentsT, 4), kSeg5 = Entry(F::kSegmentsT, 5);
constexpr FishPick kSeg13 = Entry(F::kSegmentsT, 13);
constexpr int kRoot = 0, kEdge = 1;

constexpr FishPart kBody = Part(F::kBodyMesh)
                               .Strips(8)
                               .EmptyQuadsFirst()
                               .Mirror(FishMirror::kEachStrip)
                               .Bend(Row(F::kSegmentsT))
                               .Offset(kY, Row(F::kBodyT));
constexpr FishPart kUpperMouth = Part(F::kUpperMouthMesh)
                                     .Strips(4)
                                     .Mirror(FishMirror::kEachStrip)
                                     .Bend(kSeg0)
                                     .Offset(kZ, Row(F::kUpperRampT));
constexpr FishPart kLowerMouth = Part(F::kLowerMouthMesh)
                                     .Strips(3)
                                     .Mirror(FishMirror::kEachStrip)
                                     .Bend(kSeg0)
                                     .Offset(-kZ, Row(F::kLowerRampT));
constexpr FishPart kFrontDorsal = Part(F::kFrontDorsalMesh)
                                      .Bend(Stations(F::kSegmentsT, kFrontDorsalAt))
                                      .Offset(kY, Row(F::kFrontDorsalT), kEdge);
constexpr FishPart kRearDorsal = Part(F::kRearDorsalMesh)
                                     .Bend(Stations(F::kSegmentsT, kRearDorsalAt))
                                     .Offset(kY, Stations(F::kBodyT, kRearDorsalAt))
                                     .Offset(kY, Row(F::kRearDorsalT), kEdge);
// The side fins' edges flap back and out; the mirror's edge moves the same way in y.
constexpr FishPart kPectoral = Part(F::kPectoralMesh).Bend(kSeg4).Offset(kX | kY, Row(F::kPectoralT), kEdge);
constexpr FishPart kPectoralMirror = kPectoral.Mirror(FishMirror::kOnly);
constexpr FishPart kPelvic = Part(F::kPelvicMesh).Bend(kSeg5).Offset(kY.Mirrored(), Row(F::kPelvicT));
constexpr FishPart kPelvicMirror = kPelvic.Mirror(FishMirror::kOnly);
// The under fin: its root band waves at the edge only, the outer bands all over.
constexpr FishPart kAnalRoot = Part(F::kAnalMesh)
                                   .Bend(Stations(F::kSegmentsT, kAnalAt))
                                   .Offset(kY, Stations(F::kBodyT, kAnalAt))
                                   .Offset(kY, Row(F::kAnalT), kEdge);
constexpr FishPart kAnalOuter = Part(F::kAnalMesh)
                                    .Strips(3, 1)
                                    .Bend(Stations(F::kSegmentsT, kAnalAt))
                                    .Offset(kY, Stations(F::kBodyT, kAnalAt))
                                    .Offset(kY, Row(F::kAnalT));
constexpr FishPart kTailRoot =
    Part(F::kTailMesh).Strips(2).Mirror(FishMirror::kEachStrip).Bend(kSeg13).Offset(kY, Entry(F::kBodyT, 13));
constexpr FishPart kTailFin = Part(F::kTailMesh)
                                  .Strips(1, 2)
                                  .Bend(kSeg13)
                                  .Offset(kY, Entry(F::kBodyT, 13))
                                  .Offset(kY, Row(F::kTailFinT), kEdge);
// The eyes tremble with the sway; each ends on a quad that covers nothing.
constexpr FishPart kEye = Part(F::kEyeMesh).Strips(2).Bend(kSeg1).Offset(kX | kZ, SwayValue());
constexpr FishPart kEyeQuad = kEye.Strips(1, 2).Mode(kFishQuads);

constexpr FishPart kParts[] = {
    kBody,
    kUpperMouth,
    kLowerMouth,
    kFrontDorsal,
    kRearDorsal,
    kPectoral,
    kPectoralMirror,
    kPelvic,
    kPelvicMirror,
    kAnalRoot,
    kAnalOuter,
    kTailRoot,
    kTailFin,
    kEye,
    kEyeQuad,
    kEye.Mirror(FishMirror::kOnly),
    kEyeQuad.Mirror(FishMirror::kOnly),
    // The under fin once more, with the same tables.
    kAnalRoot,
    kAnalOuter,
};

}  // namespace

std::span<const FishFill> CFish22::Fills() {
    return kFills;
}

std::span<const FishPart> CFish22::Parts(int /*variant*/) {
    return kParts;
}

// ---------------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------------

CFish22::CFish22() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver14, .amplitude = 0, .phaseStep = kPiOver6};
    m_waves[kFlapRamp] = {
        .calls = platform::Rand() % 15, .waveNumber = 0, .amplitude = 0.003f, .phaseStep = 0};
    m_waves[kLowerRamp] = {.calls = platform::Rand() % 15,
                           .waveNumber = 0,
                           .amplitude = 0.003f,
                           .phaseStep = 0};  // the counter is never read
    m_waves[kFrontDorsal] = {.waveNumber = kPiOver2, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kRearDorsal] = {.waveNumber = kPiOver2, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kPectoral] = {.waveNumber = kPiOver24, .amplitude = 0.05f, .phaseStep = kPiOver8};
    m_waves[kPelvic] = {.waveNumber = kPiOver20, .amplitude = 0, .phaseStep = kPiOver8};
    m_waves[kAnal] = {.waveNumber = kPiOver2, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kTailFin] = {.waveNumber = kPiOver4, .amplitude = 0.03f, .phaseStep = kPiOver6};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
