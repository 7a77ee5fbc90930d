#include "models/fish/Fish04.h"

#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

// Start values of the boxes and points; the first pass replaces them before anything reads them. Only
// the first field of the outer box is written.
constexpr FishHullSet kHull{
    .extent = {1.0f, 0.59327f, 0.441172f},
    .box = {0.5f, -0.5f, 0.220586f, -0.220586f, 0.296635f, -0.296635f},
    .outerBox = {-0.296635f, 0, 0, 0, 0, 0},
    .outerBoxFields = 1,
    .head = {0.5f, -0.0002507f, 0.0262413f},
    .tail = {-0.5f, 0, -0.0152966f},
    .sidePoints = {{{-0.0856485f, 0.220586f, 0.0774834f}, {-0.0856485f, -0.220586f, 0.0774834f}}},
};

using F = CFish04;

// Written at every decision of Wander; the body wave's step is not scaled.
constexpr PaceEntry kPace[] = {
    {F::kBodyWave, PaceFixed(kPiOver16), PaceKeep(), PaceFixed(kPiOver6)},
    {F::kBackFin, PaceFixed(kPiOver16), PaceScaled(0.03f), PaceScaled(kPiOver6)},
    {F::kSideFins, PaceFixed(kPiOver24), PaceScaled(0.05f), PaceScaled(kPiOver8)},
    {F::kBellyFins, PaceFixed(kPiOver20), PaceKeep(), PaceScaled(kPiOver8)},
    {F::kUnderFin, PaceFixed(kPiOver16), PaceScaled(0.03f), PaceScaled(kPiOver6)},
    {F::kTailFin, PaceFixed(kPiOver8), PaceScaled(0.03f), PaceScaled(kPiOver6)},
};

// Its SetPace draws no number.
constexpr FishClassData kData{.segments = F::kSegments, .pace = kPace, .paceDraws = false, .hull = kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish4": models/fish/SkinLayouts.h.
namespace skin = skinlayout::fish4;

using fishkit::Tex;

// The body and the two head pieces read one side view of the fish: s along x, t up z.
constexpr double kBodyX0 = -0.449521, kBodyX1 = 0.2997, kBodyZ0 = -0.1292, kBodyZ1 = 0.2313;
constexpr double kSPerX = (0.967942 - 0.0682382) / (0.278549 + 0.449521);
constexpr double kTPerZ = (0.36248 - 0.32469) / (0.0946771 - 0.0709463);
// x0 is the x of the part's ring 0, which may lie ahead of x1.
constexpr mesh::TexRect SideView(double x0, double x1, double z0, double z1) {
    const auto s = [](double x) { return 0.0682382 + (x - kBodyX0) * kSPerX; };
    const auto t = [](double z) { return 0.32469 + (z - 0.0709463) * kTPerZ; };
    return {s(x0), s(x1), t(z0), t(z1)};
}

// Root points shared by threes (the fins that fan from a short root) and the eye's centre loop, whose
// points serve two rings each.
int RootOfThree(int ring) {
    return ring - ring % 3;
}
int LoopPair(int ring) {
    return ring - ring % 2;
}

// Shape data: each curve or profile as a list of points, several to a line.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    using mesh::FixedVertex;
    std::vector<mesh::MeshTable> parts(9);

    // Body: a long, moderately deep body, highest in front of the middle, the snout sloping down to the
    // mouth; nine rows from the back line over the flank to the belly line, eighteen points along it.
    mesh::PartBuilder body("body");
    body.Extents({{kBodyX0, -0.0848, kBodyZ0}, {kBodyX1, 0, kBodyZ1}}).Mirrored();
    const auto bodyShape = body.Loft({
        .rings = 18, .strips = 8, .fromBack = true, .x0 = kBodyX0, .x1 = kBodyX1,
        .firstX = {{0, -0.418}, {0.5, -0.438}, {1, kBodyX0}},
        .lastX = {{0, 0.279184}, {0.5, kBodyX1}, {1, 0.278549}},
        .top = {{-0.449521, 0.0709463}, {-0.40, 0.118}, {-0.33, 0.168}, {-0.25, 0.207}, {-0.16, 0.2313},
            {-0.06, 0.226}, {0.04, 0.196}, {0.13, 0.152}, {0.21, 0.113}, {0.278549, 0.0946771}, {0.2997, 0.091}},
        .bottom = {{-0.449521, -0.028}, {-0.42, -0.066}, {-0.36, -0.104}, {-0.27, -0.124}, {-0.17, -0.1292},
            {-0.06, -0.12}, {0.04, -0.095}, {0.13, -0.057}, {0.21, -0.026}, {0.279184, -0.0144253},
            {0.2997, -0.012}},
        .halfWidth = {{-0.449521, 0.02}, {-0.40, 0.05}, {-0.35, 0.063}, {-0.28, 0.077}, {-0.18, 0.0848},
            {-0.05, 0.08}, {0.08, 0.062}, {0.2, 0.04}, {0.2997, 0.022}},
        .roundness = 2.3, .tex = Tex(skin::kBody), .sideZ = {kBodyZ0, kBodyZ1},
    });
    body.Fix({{body.IndexOf(0, 0, 0), {{-0.449521f, 0, 0.0709463f}, {-0.774555f, 0, 0.632507f}, {0.0682382f, 1.32469f}}},
        {body.IndexOf(0, 17, 0), {{0.278549f, 0, 0.0946771f}, {0, 1, 0}, {0.967942f, 1.36248f}}},
        {body.IndexOf(7, 17, 1), {{0.279184f, 0, -0.0144253f}, {0, 1, 0}, {0.968727f, 1.18872f}}}});
    body.Expect({.vertices = 288, .drawnVertices = 576, .strips = 8, .rings = 18});
    parts[F::kBodyMesh] = body.Build();

    // Lower head piece: the chin below the mouth, from its hinge (ring 0) forward to the lip; the mouth
    // opens by lowering it.
    mesh::PartBuilder lowerHead("head, lower piece");
    lowerHead.Extents({{-0.5, -0.06, -0.0960}, {-0.4088, 0, -0.0150}}).Mirrored();
    lowerHead.Loft({
        .rings = 4, .strips = 3, .from = 0, .to = 0.5, .x0 = -0.4088, .x1 = -0.5,
        .top = {{-0.5, -0.03}, {-0.45, -0.022}, {-0.4088, -0.015}},
        .bottom = {{-0.5, -0.06}, {-0.45, -0.085}, {-0.4088, -0.096}},
        .halfWidth = {{-0.5, 0.018}, {-0.45, 0.045}, {-0.4088, 0.06}},
        .widest = {{-0.5, 1.0}},
        .tex = SideView(-0.4088, -0.5, -0.096, -0.015), .sideZ = {-0.096, -0.015},
    });
    lowerHead.Expect({.drawnVertices = 48, .strips = 3, .rings = 4});
    parts[F::kLowerHeadMesh] = lowerHead.Build();

    // Upper head piece: the snout over the mouth, from behind (ring 0) to the upper lip.
    mesh::PartBuilder upperHead("head, upper piece");
    upperHead.Extents({{-0.4973, -0.06, -0.0310}, {-0.4205, 0, 0.0709}}).Mirrored();
    upperHead.Loft({
        .rings = 3, .strips = 5, .from = 0.5, .to = 1, .x0 = -0.4205, .x1 = -0.4973,
        .top = {{-0.4973, 0.0}, {-0.46, 0.045}, {-0.4205, 0.0709}},
        .bottom = {{-0.4973, -0.031}, {-0.4205, -0.02}},
        .halfWidth = {{-0.4973, 0.02}, {-0.46, 0.045}, {-0.4205, 0.06}},
        .widest = {{-0.5, 0.0}},
        .tex = SideView(-0.4205, -0.4973, -0.031, 0.0709), .sideZ = {-0.031, 0.0709},
    });
    upperHead.Expect({.drawnVertices = 60, .strips = 5, .rings = 3});
    parts[F::kUpperHeadMesh] = upperHead.Build();

    // Back fin: a low blade along the back, trailing past the tail root over the tail; stored 0.02
    // higher than it is drawn. Root first in each ring.
    mesh::PartBuilder backFin("back fin");
    backFin.Extents({{-0.2275, -0.0031, 0.1082}, {0.3906, -0.0003, 0.2966}});
    backFin.Sheet({
        .rings = 13,
        .first = Curve{{-0.2275, -0.0003, 0.232}, {-0.12, -0.0003, 0.25}, {0.0, -0.0003, 0.238},
            {0.12, -0.0003, 0.19}, {0.22, -0.0003, 0.138}, {0.30, -0.0003, 0.115}, {0.3906, -0.0003, 0.1082}},
        .second = Curve{{-0.215, -0.0031, 0.252}, {-0.12, -0.0031, 0.285}, {0.0, -0.0031, 0.2966},
            {0.12, -0.0031, 0.275}, {0.24, -0.0031, 0.235}, {0.33, -0.0031, 0.19}, {0.3906, -0.0031, 0.135}},
        .tex = Tex(skin::kBackBlade),
    });
    backFin.Expect({.drawnVertices = 26, .strips = 1, .rings = 13});
    parts[F::kBackFinMesh] = backFin.Build();

    // Side fin: a wide fan spread out from the flank behind the head; seven root points serve three
    // rays each. Root first in each ring.
    const mesh::MeshVertex sideRoot{{-0.210586f, -0.0696472f, -0.0195397f}, {-0.7091f, -0.683433f, -0.173486f},
        {0.423828f, 1.66747f}};
    parts[F::kSideFinMesh] = fishkit::BuildShared("side fin", [](mesh::PartBuilder& b) {
        b.Extents({{-0.2106, -0.2206, -0.0965}, {-0.0775, -0.0645, 0.0887}}).Mirrored();
        b.Sheet({
            .rings = 21,
            .first = Curve{{-0.210586, -0.0696472, -0.0195397}, {-0.2, -0.067, -0.035}, {-0.185, -0.0645, -0.05}},
            .second = Curve{{-0.196029, -0.0923962, 0.0102922}, {-0.175, -0.16, 0.06}, {-0.14, -0.2206, 0.0887},
                {-0.10, -0.215, 0.02}, {-0.0775, -0.18, -0.05}, {-0.095, -0.12, -0.0965}},
            .facing = {0, 0, 1}, .cup = 0.008, .tex = Tex(skin::kSideBlade),
        });
        b.Expect({.drawnVertices = 84, .strips = 1, .rings = 21});
    }, {{.strip = 0, .side = 0, .source = RootOfThree}},
       {{0, sideRoot}, {2, sideRoot}, {4, sideRoot}},
       {{1, {-0.196029f, -0.0923962f, 0.0102922f}}});

    // Belly fin: a long narrow fin hanging back from the belly below the side fins.
    mesh::PartBuilder bellyFin("belly fin");
    bellyFin.Extents({{-0.2179, -0.0691, -0.2966}, {0.0507, -0.0096, -0.1074}}).Mirrored();
    bellyFin.Sheet({
        .rings = 8,
        .first = Curve{{-0.2179, -0.0096, -0.1074}, {-0.17, -0.012, -0.115}, {-0.125, -0.015, -0.12}},
        .second = Curve{{-0.205, -0.03, -0.14}, {-0.12, -0.045, -0.2}, {-0.04, -0.06, -0.255},
            {0.0507, -0.0691, -0.2966}},
        .facing = {0, -1, -0.2}, .tex = Tex(skin::kBellyBlade),
    });
    bellyFin.Expect({.drawnVertices = 32, .strips = 1, .rings = 8});
    parts[F::kBellyFinMesh] = bellyFin.Build();

    // Under fin: a blade under the rear half, stored 0.02 lower than it is drawn. Root first.
    mesh::PartBuilder underFin("under fin");
    underFin.Extents({{-0.0007, 0.0003, -0.1775}, {0.3194, 0.0024, -0.0304}});
    underFin.Sheet({
        .rings = 9,
        .first = Curve{{-0.0007, 0.0003, -0.128}, {0.1, 0.0003, -0.1}, {0.2, 0.0003, -0.062},
            {0.27, 0.0003, -0.044}, {0.3194, 0.0003, -0.0304}},
        .second = Curve{{0.03, 0.0024, -0.15}, {0.1, 0.0024, -0.1775}, {0.19, 0.0024, -0.155},
            {0.27, 0.0024, -0.1}, {0.3194, 0.0024, -0.055}},
        .facing = {0, 1, 0}, .tex = Tex(skin::kUnderBlade),
    });
    underFin.Expect({.drawnVertices = 18, .strips = 1, .rings = 9});
    parts[F::kUnderFinMesh] = underFin.Build();

    // Tail fin: forked, the upper lobe the longer; nine root points serve three rays each, the edge
    // running from the lower root round both lobes to the upper root. Root first.
    const mesh::MeshVertex tailRoot{{0.250149f, -0.0002507f, -0.0192377f}, {-0.0149966f, -0.999166f, -0.0379914f},
        {0.793918f, 1.80703f}};
    parts[F::kTailFinMesh] = fishkit::BuildShared("tail fin", [](mesh::PartBuilder& b) {
        b.Extents({{0.2501, -0.0036, -0.1184}, {0.5, -0.0003, 0.2143}});
        b.Sheet({
            .rings = 27,
            .first = Curve{{0.250149, -0.0002507, -0.0192377}, {0.256, -0.0002507, 0.03}, {0.262, -0.0002507, 0.075}},
            .second = Curve{{0.2843, -0.0002507, -0.0327184}, {0.36, -0.001, -0.085}, {0.44, -0.002, -0.1184},
                {0.43, -0.0028, -0.04}, {0.40, -0.0036, 0.04}, {0.45, -0.003, 0.13}, {0.5, -0.002, 0.2143},
                {0.38, -0.001, 0.165}, {0.281501, -0.0002507, 0.106211}},
            .tex = Tex(skin::kTail),
        });
        b.Expect({.drawnVertices = 54, .strips = 1, .rings = 27});
    }, {{.strip = 0, .side = 0, .source = RootOfThree}},
       {{0, tailRoot}, {2, tailRoot}, {4, tailRoot}},
       {{1, {0.2843f, -0.0002507f, -0.0327184f}}, {53, {0.281501f, -0.0002507f, 0.106211f}}});

    // Eye: a disc of three rings from a small centre loop of four points (each serving two rays) out to
    // the rim.
    parts[F::kEyeMesh] = fishkit::BuildShared("eye", [](mesh::PartBuilder& b) {
        b.Extents({{-0.3784, -0.0835, 0.0319}, {-0.3303, -0.0609, 0.0820}}).Mirrored();
        b.RingCap({
            .points = 9, .radii = {0.2, 0.6, 1}, .bulge = 0.0226,
            .centre = {-0.35435, -0.0609, 0.05695}, .radiusUp = 0.02505, .radiusAcross = 0.02405,
            .tex = Tex(skin::kDisc),
        });
        b.Expect({.drawnVertices = 72, .strips = 2, .rings = 9});
    }, {{.strip = 0, .side = 0, .source = LoopPair}});
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish04::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish04::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

constexpr FishFill kFills[] = {
    TurnFill(F::kSegmentsT, 18),
    SineFill(1, F::kBodyT, 18, F::kBodyWave, TailWave(5, 10, 0.01f).KeepAmplitude()),
    // The lower piece reads the flap toggle before the upper one's counter flips it.
    RampFill(2, F::kLowerHeadT, 4, F::kLowerHead, FallingRamp().FirstZero()),
    RampFill(3, F::kUpperHeadT, 3, F::kUpperHead, RisingRamp()).ThenCount(F::kUpperHead, FlipAfter(20)),
    SineFill(4, F::kBackFinT, 13, F::kBackFin, CFish04::kSeventhCallSine),
    SineFill(5, F::kSideFinsT, 21, F::kSideFins, SineWave(2).FirstZero()),
    SineFill(6, F::kBellyFinsT, 8, F::kBellyFins, RisingSineWave(5, 0.01f).KeepAmplitude().FirstZero()),
    SineFill(7, F::kUnderFinT, 9, F::kUnderFin, CFish04::kSeventhCallSine),
    SineFill(8, F::kTailFinT, 27, F::kTailFin, CFish04::kSeventhCallSine),
};

// The back and under fins bend pair by pair with the segments above them, the last ones with
// segment 16.
constexpr FishStation kBackFinAt[] = {At(8), At(9), At(10), At(11), At(12), At(13), At(14), At(15), At(16)};
constexpr FishStation kUnderFinAt[] = {At(11), At(12), At(13), At(14), At(15), At(16)};

constexpr FishPick kHeadBend = Entry(F::kSegmentsT, 0);
constexpr FishPick kSideFinBend = Entry(F::kSegmentsT, 8);
constexpr FishPick kBellyFinBend = Mean(F::kSegmentsT, 7, 8);
constexpr FishPick kEyeBend = Entry(F::kSegmentsT, 3);
constexpr int kRoot = 0, kEdge = 1;

// Body: each row pair and its mirror; the body wave moves both sides the same way.
constexpr FishPart kBody = Part(F::kBodyMesh)
                               .Strips(8)
                               .Mirror(FishMirror::kEachStrip)
                               .Bend(Row(F::kSegmentsT))
                               .Offset(kY, Row(F::kBodyT));
constexpr FishPart kLowerHead = Part(F::kLowerHeadMesh)
                                    .Strips(3)
                                    .Mirror(FishMirror::kEachStrip)
                                    .Bend(kHeadBend)
                                    .Offset(-kZ, Row(F::kLowerHeadT));
constexpr FishPart kUpperHead = Part(F::kUpperHeadMesh)
                                    .Strips(5)
                                    .Mirror(FishMirror::kEachStrip)
                                    .Bend(kHeadBend)
                                    .Offset(kZ, Row(F::kUpperHeadT));
// The back fin sits 0.02 lower than stored; its edge flaps, its root only behind pair 8.
constexpr FishPart kBackFin = Part(F::kBackFinMesh)
                                  .Bend(Stations(F::kSegmentsT, kBackFinAt))
                                  .Offset(kY, Stations(F::kBodyT, kBackFinAt))
                                  .Offset(kY, Row(F::kBackFinT), kEdge)
                                  .Offset(kY, Row(F::kBackFinT), kRoot)
                                  .OnRings(8, 12)
                                  .Offset(-kZ, Constant(0.02f));
// The side fins' edges flap back and out; the mirror moves out the other way.
constexpr FishPart kSideFin =
    Part(F::kSideFinMesh).Bend(kSideFinBend).Offset(kX | (-kY).Mirrored(), Row(F::kSideFinsT), kEdge);
constexpr FishPart kSideFinMirror = kSideFin.Mirror(FishMirror::kOnly);
constexpr FishPart kBellyFin =
    Part(F::kBellyFinMesh).Bend(kBellyFinBend).Offset(kY.Mirrored(), Row(F::kBellyFinsT));
constexpr FishPart kBellyFinMirror = kBellyFin.Mirror(FishMirror::kOnly);
// The under fin sits 0.02 higher than stored; its edge flaps, its root only behind pair 5.
constexpr FishPart kUnderFin = Part(F::kUnderFinMesh)
                                   .Bend(Stations(F::kSegmentsT, kUnderFinAt))
                                   .Offset(kY, Stations(F::kBodyT, kUnderFinAt))
                                   .Offset(kY, Row(F::kUnderFinT), kEdge)
                                   .Offset(kY, Row(F::kUnderFinT), kRoot)
                                   .OnRings(5, 8)
                                   .Offset(kZ, Constant(0.02f));
constexpr FishPart kTailFin = Part(F::kTailFinMesh)
                                  .Bend(Entry(F::kSegmentsT, 17))
                                  .Offset(kY, Entry(F::kBodyT, 17))
                                  .Offset(kY, Row(F::kTailFinT), kEdge);
// The eyes tremble with the sway.
constexpr FishPart kEye = Part(F::kEyeMesh).Strips(2).Bend(kEyeBend).Offset(kX | kZ, SwayValue());
constexpr FishPart kEyeMirror = kEye.Mirror(FishMirror::kOnly);

constexpr FishPart kGameParts[] = {kBody,     kLowerHead,      kUpperHead, kBackFin, kSideFin, kSideFinMirror,
                                   kBellyFin, kBellyFinMirror, kUnderFin,  kTailFin, kEye,     kEyeMirror};

// Variant 3: the middle of the tail's edge pushed back. Variant 4: a longer fish whose back fin rises
// toward the front, with short belly fins and the tail's edge drawn in.
constexpr float kTailOut3[] = {0,     0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f,
                               0.09f, 0.1f,  0.11f, 0.12f, 0.14f, 0.13f, 0.12f, 0.11f, 0.1f,
                               0.09f, 0.08f, 0.07f, 0.06f, 0.05f, 0.04f, 0.03f, 0.02f, 0.01f};
constexpr float kTailIn4[] = {0,       -0.008f, -0.016f, -0.024f, 0.08f,   -0.04f,  -0.048f,
                              -0.056f, -0.064f, -0.072f, -0.08f,  -0.088f, -0.096f, -0.112f,
                              -0.104f, -0.096f, -0.088f, -0.08f,  -0.072f, -0.064f, -0.056f,
                              -0.048f, 0.08f,   -0.032f, -0.024f, -0.016f, -0.008f};
constexpr float kBackFinRise4[] = {0.08f, 0.04f, 0.06f,  0.02f,  0.04f,  0,     0.02f,
                                   0.01f, 0,     -0.01f, -0.02f, -0.03f, -0.04f};

constexpr FishPart kVariant3[] = {
    kBody,          kLowerHead, kUpperHead,      kBackFin,  kSideFin,
    kSideFinMirror, kBellyFin,  kBellyFinMirror, kUnderFin, kTailFin.Offset(kX, Values(kTailOut3), kEdge),
    kEye,           kEyeMirror};
constexpr FishPart kVariant4[] = {ScaleStep(1.2f, 1, 1),
                                  kBody,
                                  kLowerHead,
                                  kUpperHead,
                                  kBackFin.Offset(kZ, Values(kBackFinRise4), kEdge),
                                  kSideFin,
                                  kSideFinMirror,
                                  kBellyFin.Rings(0, 6),
                                  kBellyFinMirror.Rings(0, 6),
                                  kUnderFin,
                                  kTailFin.Offset(kX, Values(kTailIn4), kEdge),
                                  kEye,
                                  kEyeMirror};

}  // namespace

std::span<const FishFill> CFish04::Fills() {
    return kFills;
}

std::span<const FishPart> CFish04::Parts(int variant) {
    if (variant == 3) return kVariant3;
    if (variant == 4) return kVariant4;
    return kGameParts;
}

// ---------------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------------

CFish04::CFish04() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kUpperHead] = {
        .calls = platform::Rand() % 15, .waveNumber = 0, .amplitude = 0.01f, .phaseStep = 0};
    m_waves[kLowerHead] = {.calls = platform::Rand() % 15,
                           .waveNumber = 0,
                           .amplitude = 0.005f,
                           .phaseStep = 0};  // the counter is never read
    m_waves[kBackFin] = {.waveNumber = kPiOver16, .amplitude = 0.03f, .phaseStep = kPiOver6};
    m_waves[kSideFins] = {.waveNumber = kPiOver24, .amplitude = 0.05f, .phaseStep = kPiOver8};
    m_waves[kBellyFins] = {.waveNumber = kPiOver20, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kUnused7] = {.waveNumber = 0, .amplitude = 0, .phaseStep = kPiOver6};
    m_waves[kUnderFin] = {.waveNumber = kPiOver16, .amplitude = 0.03f, .phaseStep = kPiOver6};
    m_waves[kTailFin] = {.waveNumber = kPiOver8, .amplitude = 0.03f, .phaseStep = kPiOver6};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
