#include "models/fish/Fish01.h"

#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

constexpr FishHullSet kHull{
    .extent = {0.843674f, 1.0f, 0.453688f},
    .box = {0.421837f, -0.421837f, 0.226844f, -0.226844f, 0.5f, -0.5f},
    .outerBox = {0.421837f, -0.421837f, 0.226844f, -0.226844f, 0.5f, -0.5f},
    .outerBoxFields = 6,
    .head = {0.421837f, -0.000210825f, 0.0032344f},
    .tail = {-0.421837f, 0, -0.0483993f},
    .sidePoints = {{{-0.0547885f, 0.226844f, 0.0125299f}, {-0.0547885f, -0.226844f, 0.0125299f}}},
};

// Nothing paces it: it has no Wander.
constexpr FishClassData kData{.segments = CFish01::kSegments, .pace = {}, .paceDraws = false, .hull = kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish1": models/fish/SkinLayouts.h.
namespace skin = skinlayout::fish1;

using fishkit::Tex;
using F = CFish01;

// The body and the mouth read one side view of the fish: s along x and t up z, as the body's rectangle
// spans the body.
constexpr double kBodyX0 = -0.4105, kBodyX1 = 0.2683, kBodyZ0 = -0.344, kBodyZ1 = 0.3206;
constexpr mesh::TexRect SideView(double x0, double x1, double z0, double z1) {
    const auto s = [](double x) {
        return skin::kBody.s0 + (x - kBodyX0) * (skin::kBody.s1 - skin::kBody.s0) / (kBodyX1 - kBodyX0);
    };
    const auto t = [](double z) {
        return skin::kBody.t0 + (z - kBodyZ0) * (skin::kBody.t1 - skin::kBody.t0) / (kBodyZ1 - kBodyZ0);
    };
    return {s(x0), s(x1), t(z0), t(z1)};
}

// Root points shared in pairs: rings 2j and 2j + 1 take root point j.
int PairedRoot(int ring) {
    return ring - ring % 2;
}

// Shape data: each curve or profile as a list of points, several to a line.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    using mesh::FixedVertex;
    std::vector<mesh::MeshTable> parts(11);

    // Body: a round disc, thin through, its face sloping from the forehead down to the small mouth and
    // its tail root cut square. Nine rows from the back midline over the flank to the belly midline,
    // fourteen columns from the face to the tail root.
    mesh::PartBuilder body("body");
    body.Extents({{kBodyX0, -0.0685, kBodyZ0}, {kBodyX1, 0, kBodyZ1}}).Mirrored();
    const auto bodyShape = body.Loft({
        .rings = 14, .strips = 8, .fromBack = true, .x0 = kBodyX0, .x1 = kBodyX1,
        .firstX = {{0, -0.372}, {0.5, -0.4105}, {1, -0.34}},
        .lastX = {{0, 0.2558}, {0.5, 0.2683}, {1, 0.2558}},
        .top = {{-0.4105, -0.004}, {-0.39, 0.06}, {-0.37, 0.11}, {-0.34, 0.1573}, {-0.30, 0.222}, {-0.2302, 0.2816},
            {-0.17, 0.305}, {-0.09, 0.3206}, {-0.01, 0.312}, {0.07, 0.282}, {0.14, 0.232}, {0.20, 0.168},
            {0.24, 0.113}, {0.2558, 0.0881}, {0.2683, 0.072}},
        .bottom = {{-0.4105, -0.088}, {-0.39, -0.15}, {-0.36, -0.212}, {-0.31, -0.272}, {-0.24, -0.318},
            {-0.16, -0.344}, {-0.08, -0.336}, {0.0, -0.302}, {0.08, -0.242}, {0.15, -0.172}, {0.21, -0.106},
            {0.25, -0.066}, {0.2683, -0.05}},
        .halfWidth = {{-0.4105, 0.012}, {-0.37, 0.031}, {-0.31, 0.052}, {-0.22, 0.064}, {-0.14, 0.0685},
            {-0.05, 0.066}, {0.06, 0.055}, {0.16, 0.037}, {0.2683, 0.016}},
        .roundness = 2.2, .tex = Tex(skin::kBody), .sideZ = {kBodyZ0, kBodyZ1},
    });
    body.Fix({{body.IndexOf(0, 0, 0), {{-0.33998f, 0, 0.15734f}, {-0.8843f, 0, 0.4669f}, {0.1231f, 1.3730f}}},
        {body.IndexOf(0, 13, 0), {{0.25578f, 0, 0.08806f}, {0, 1, 0}, {0.9761f, 1.3234f}}}});
    body.Expect({.vertices = 224, .drawnVertices = 448, .strips = 8, .rings = 14});
    parts[F::kBodyMesh] = body.Build();

    // Lower half of the mouth: a small trough from the chin to the lips.
    mesh::PartBuilder lower("mouth, lower half");
    lower.Extents({{-0.4218, -0.0319, -0.0815}, {-0.3811, 0, -0.0454}}).Mirrored();
    lower.Loft({
        .rings = 4, .strips = 1, .from = 0, .to = 0.5, .x0 = -0.4218, .x1 = -0.3811,
        .top = {{-0.4218, -0.052}, {-0.40, -0.048}, {-0.3811, -0.0454}},
        .bottom = {{-0.4218, -0.066}, {-0.40, -0.076}, {-0.3811, -0.0815}},
        .halfWidth = {{-0.4218, 0.012}, {-0.40, 0.026}, {-0.3811, 0.0319}},
        .widest = {{-0.5, 1.0}},
        .tex = SideView(-0.4218, -0.3811, -0.0815, -0.0454), .sideZ = {-0.0815, -0.0454},
    });
    lower.Expect({.drawnVertices = 16, .strips = 1, .rings = 4});
    parts[F::kMouthLowerMesh] = lower.Build();

    // Upper half of the mouth: a hood from the lips up to the snout.
    mesh::PartBuilder upper("mouth, upper half");
    upper.Extents({{-0.4203, -0.0319, -0.0485}, {-0.3891, 0, 0.0031}}).Mirrored();
    upper.Loft({
        .rings = 4, .strips = 1, .from = 0.5, .to = 1, .x0 = -0.4203, .x1 = -0.3891,
        .top = {{-0.4203, -0.02}, {-0.40, -0.005}, {-0.3891, 0.0031}},
        .bottom = {{-0.4203, -0.0485}, {-0.3891, -0.046}},
        .halfWidth = {{-0.4203, 0.012}, {-0.40, 0.026}, {-0.3891, 0.0319}},
        .widest = {{-0.5, 0.0}},
        .tex = SideView(-0.4203, -0.3891, -0.0485, 0.0031), .sideZ = {-0.0485, 0.0031},
    });
    upper.Expect({.drawnVertices = 16, .strips = 1, .rings = 4});
    parts[F::kMouthUpperMesh] = upper.Build();

    // Top fin, front part: rises from the forehead, its rays leaning back; edge first in each ring.
    mesh::PartBuilder topFront("top fin, front");
    topFront.Extents({{-0.2302, -0.0018, 0.2816}, {0.0537, -0.0002, 0.4969}});
    topFront.Sheet({
        .rings = 4, .on = bodyShape,
        .firstOnBody = {{-0.2302, 1}, {-0.15, 1}, {-0.0703, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.205, -0.0018, 0.315}, {-0.12, -0.0018, 0.41}, {-0.03, -0.0018, 0.47},
            {0.0537, -0.0018, 0.4969}},
        .secondFirst = true, .tex = Tex(skin::kTopFront),
    });
    topFront.Expect({.drawnVertices = 8, .strips = 1, .rings = 4});
    parts[F::kTopFrontMesh] = topFront.Build();

    // Top fin, rear part: the high sail sweeping back over the tail root.
    mesh::PartBuilder topRear("top fin, rear");
    topRear.Extents({{-0.0703, -0.0035, 0.0966}, {0.3215, 0.0002, 0.4928}});
    topRear.Sheet({
        .rings = 7, .on = bodyShape,
        .firstOnBody = {{-0.0703, 1}, {0.08, 1}, {0.245, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.05, -0.0035, 0.4928}, {0.15, -0.0025, 0.445}, {0.235, -0.0012, 0.35},
            {0.295, 0.0, 0.23}, {0.3215, 0.0002, 0.125}},
        .secondFirst = true, .tex = Tex(skin::kTopRear),
    });
    topRear.Expect({.drawnVertices = 14, .strips = 1, .rings = 7});
    parts[F::kTopRearMesh] = topRear.Build();

    // Side fin: a broad paddle standing out from the flank behind the gill, fanning from a short root;
    // the free edge first in each ring.
    parts[F::kSideFinMesh] = fishkit::BuildShared("side fin", [](mesh::PartBuilder& b) {
        b.Extents({{-0.1848, -0.2260, -0.1250}, {-0.0466, -0.0302, 0.0256}}).Mirrored();
        b.Sheet({
            .rings = 16,
            .first = Curve{{-0.1848, -0.0302, 0.012}, {-0.178, -0.0302, -0.03}, {-0.165, -0.0302, -0.075}},
            .second = Curve{{-0.175, -0.09, 0.0256}, {-0.135, -0.185, 0.01}, {-0.09, -0.226, -0.035},
                {-0.055, -0.2, -0.085}, {-0.0466, -0.13, -0.125}},
            .secondFirst = true, .facing = {0, 0, 1}, .cup = 0.01, .tex = Tex(skin::kSideFin),
        });
        b.Expect({.drawnVertices = 64, .strips = 1, .rings = 16});
    }, {{.strip = 0, .side = 1, .source = PairedRoot}});

    // Lower fin: a long pelvic fin from the throat, tapering to a point far below the belly.
    mesh::PartBuilder lowerFin("lower fin");
    lowerFin.Extents({{-0.2523, -0.1402, -0.5}, {-0.0719, -0.0191, -0.2079}}).Mirrored();
    lowerFin.Sheet({
        .rings = 5,
        .first = Curve{{-0.2523, -0.025, -0.2079}, {-0.215, -0.06, -0.30}, {-0.155, -0.10, -0.40},
            {-0.0719, -0.1402, -0.5}},
        .second = Curve{{-0.195, -0.0191, -0.24}, {-0.165, -0.05, -0.315}, {-0.12, -0.09, -0.405},
            {-0.0719, -0.1402, -0.5}},
        .facing = {-0.2, 1, 0}, .tex = Tex(skin::kLowerFin),
    });
    const mesh::MeshVertex tip{{-0.07186f, -0.14016f, -0.5f}, {0.1888f, 0.9542f, -0.2322f}, {0.2038f, 1.6143f}};
    lowerFin.Fix({FixedVertex{lowerFin.IndexOf(0, 4, 0), tip, true}, FixedVertex{lowerFin.IndexOf(0, 4, 1), tip, true}});
    lowerFin.Expect({.drawnVertices = 20, .strips = 1, .rings = 5});
    parts[F::kLowerFinMesh] = lowerFin.Build();

    // Bottom fin, front part: from the belly, rays leaning back; root first in each ring.
    mesh::PartBuilder bottomFront("bottom fin, front");
    bottomFront.Extents({{-0.1257, -0.0002, -0.4086}, {0.1466, 0.0010, -0.2885}});
    bottomFront.Sheet({
        .rings = 4,
        .first = Curve{{-0.1257, -0.0002, -0.2885}, {-0.05, -0.0002, -0.2950}, {0.0352, 0.0, -0.2895}},
        .second = Curve{{-0.09, 0.0, -0.325}, {0.0, 0.0005, -0.365}, {0.08, 0.0008, -0.392},
            {0.1466, 0.0010, -0.4086}},
        .tex = Tex(skin::kBottomFront),
    });
    bottomFront.Expect({.drawnVertices = 8, .strips = 1, .rings = 4});
    parts[F::kBottomFrontMesh] = bottomFront.Build();

    // Bottom fin, rear part: the sail below, sweeping back to the tail root; edge first in each ring.
    mesh::PartBuilder bottomRear("bottom fin, rear");
    bottomRear.Extents({{0.0352, -0.0002, -0.3956}, {0.3343, 0.0025, -0.047}});
    bottomRear.Sheet({
        .rings = 5, .on = bodyShape,
        .firstOnBody = {{0.0352, 0}, {0.15, 0}, {0.25, 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.1466, -0.0002, -0.3956}, {0.225, 0.0008, -0.33}, {0.29, 0.0016, -0.22},
            {0.325, 0.0022, -0.13}, {0.3343, 0.0025, -0.055}},
        .secondFirst = true, .facing = {0, 1, 0}, .tex = Tex(skin::kBottomRear),
    });
    bottomRear.Expect({.drawnVertices = 10, .strips = 1, .rings = 5});
    parts[F::kBottomRearMesh] = bottomRear.Build();

    // Tail fin: a rounded fan, its rays from a short root; the edge first in each ring.
    const mesh::MeshVertex root0{{0.24487f, -0.00021f, 0.08579f}, {-0.0012f, -1, 0.0025f}, {0.2967f, 1.6395f}};
    parts[F::kTailMesh] = fishkit::BuildShared("tail fin", [](mesh::PartBuilder& b) {
        b.Extents({{0.2436, -0.0013, -0.1133}, {0.4210, -0.0002, 0.1499}});
        b.Sheet({
            .rings = 20,
            .first = Curve{{0.24487, -0.0002, 0.08579}, {0.2436, -0.0002, 0.02}, {0.2445, -0.0002, -0.045}},
            .second = Curve{{0.31972, -0.0002, 0.12704}, {0.365, -0.0005, 0.1499}, {0.405, -0.0009, 0.10},
                {0.421, -0.0013, 0.02}, {0.41, -0.0010, -0.06}, {0.37, -0.0006, -0.1133}, {0.31, -0.0002, -0.085}},
            .secondFirst = true, .tex = Tex(skin::kTail),
        });
        b.Expect({.drawnVertices = 40, .strips = 1, .rings = 20});
    }, {{.strip = 0, .side = 1, .source = PairedRoot}},
       {{0, {{0.31972f, -0.00021f, 0.12704f}, {0, -1, 0}, {0.3992f, 1.6678f}}}, {1, root0}, {3, root0}});

    // Eye: a dome of three rings, rim first, the last point of each ring closing it.
    mesh::PartBuilder eye("eye");
    eye.Extents({{-0.3448, -0.0738, 0.0090}, {-0.2755, -0.0494, 0.0811}}).Mirrored();
    eye.RingCap({
        .points = 9, .radii = {1, 0.5, 0}, .bulge = 0.0244,
        .centre = {-0.31015, -0.0494, 0.04505}, .radiusUp = 0.03605, .radiusAcross = 0.03465,
        .tex = Tex(skin::kEye),
    });
    eye.Expect({.drawnVertices = 72, .strips = 2, .rings = 9});
    parts[F::kEyeMesh] = eye.Build();
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish01::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish01::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

// The fills in pass order. Fills numbered 0 are sine forms that other classes hold (four, on blocks of
// this class); the mouth stays shut and its counter still in variant 5.
constexpr FishFill kFills[] = {
    TurnFill(F::kSegmentsT, 14),
    SineFill(1, F::kBodyT, 14, F::kBodyWave, TailWave(5, 13, 0.01f)),
    RampFill(2, F::kMouthLowerT, 4, F::kMouthLower, FallingRamp()).ExceptInVariant(5),
    RampFill(3, F::kMouthUpperT, 4, F::kMouthUpper, FallingRamp())
        .ThenCount(F::kMouthUpper, FlipAfter(20))
        .ExceptInVariant(5),
    SineFill(0, F::kTopFrontT, 4, F::kTopFront, SineWave(5)),
    SineFill(5, F::kTopRearT, 7, F::kTopRear, SineWave(5)),
    SineFill(0, F::kSideFinsT, 16, F::kSideFins, SineWave(2)),
    SineFill(7, F::kLowerFinsT, 5, F::kLowerFins, RisingSineWave(5, 0.01f)),
    SineFill(8, F::kBottomFrontT, 4, F::kBottomFront, SineWave(5)),
    SineFill(0, F::kBottomRearT, 5, F::kBottomRear, SineWave(5)),
    SineFill(0, F::kTailT, 20, F::kTail, SineWave(5)),
};

constexpr FishPick kSegs = Row(F::kSegmentsT);
constexpr FishPick kMouthBend = Entry(F::kSegmentsT, 0);
constexpr FishPick kSideFinBend = Mean(F::kSegmentsT, 3, 4);
constexpr FishPick kLowerFinBend = Entry(F::kSegmentsT, 3);
constexpr FishPick kEyeBend = Mean(F::kSegmentsT, 1, 2);

// --- The parts as the game draws them -------------------------------------------------------------

// Body: each band and its mirror; the body wave moves both sides the same way.
constexpr FishPart kBody =
    Part(F::kBodyMesh).Strips(8).Mirror(FishMirror::kEachStrip).Bend(kSegs).Offset(kY, Row(F::kBodyT));
constexpr FishPart kMouthLower = Part(F::kMouthLowerMesh)
                                     .Mirror(FishMirror::kEachStrip)
                                     .Bend(kMouthBend)
                                     .Offset(-kZ, Row(F::kMouthLowerT));
constexpr FishPart kMouthUpper =
    Part(F::kMouthUpperMesh).Mirror(FishMirror::kEachStrip).Bend(kMouthBend).Offset(kZ, Row(F::kMouthUpperT));
// The top and bottom fins bend ring by ring with the segments they stand on; their free edge flaps.
constexpr FishPart kTopFront = Part(F::kTopFrontMesh)
                                   .Bend(Row(F::kSegmentsT, 4))
                                   .Offset(kY, Row(F::kBodyT, 4))
                                   .Offset(kY, Row(F::kTopFrontT), 0);
constexpr FishPart kTopRear = Part(F::kTopRearMesh)
                                  .Bend(Row(F::kSegmentsT, 7))
                                  .Offset(kY, Row(F::kBodyT, 7))
                                  .Offset(kY, Row(F::kTopRearT), 0);
constexpr FishPart kSideFin = Part(F::kSideFinMesh).Bend(kSideFinBend).Offset(kX | kY, Row(F::kSideFinsT), 0);
constexpr FishPart kSideFinMirror = Part(F::kSideFinMesh)
                                        .Mirror(FishMirror::kOnly)
                                        .Bend(kSideFinBend)
                                        .Offset(kX | kY.Mirrored(), Row(F::kSideFinsT), 0);
// The two lower fins swing oppositely up and down.
constexpr FishPart kLowerFin =
    Part(F::kLowerFinMesh).Bend(kLowerFinBend).Offset(kY | kZ, Row(F::kLowerFinsT));
constexpr FishPart kLowerFinMirror = Part(F::kLowerFinMesh)
                                         .Mirror(FishMirror::kOnly)
                                         .Bend(kLowerFinBend)
                                         .Offset(kY.Mirrored() | -kZ, Row(F::kLowerFinsT));
constexpr FishPart kBottomFront = Part(F::kBottomFrontMesh)
                                      .Bend(Row(F::kSegmentsT, 6))
                                      .Offset(kY, Row(F::kBodyT, 6))
                                      .Offset(kY, Row(F::kBottomFrontT), 1);
constexpr FishPart kBottomRear = Part(F::kBottomRearMesh)
                                     .Bend(Row(F::kSegmentsT, 9))
                                     .Offset(kY, Row(F::kBodyT, 9))
                                     .Offset(kY, Row(F::kBottomRearT), 0);
constexpr FishPart kTail = Part(F::kTailMesh)
                               .Bend(Entry(F::kSegmentsT, 13))
                               .Offset(kY, Entry(F::kBodyT, 13))
                               .Offset(kY, Row(F::kTailT), 0);
// The eyes tremble with the sway.
constexpr FishPart kEye = Part(F::kEyeMesh).Strips(2).Bend(kEyeBend).Offset(kX | kZ, SwayValue());
constexpr FishPart kEyeMirror =
    Part(F::kEyeMesh).Strips(2).Mirror(FishMirror::kOnly).Bend(kEyeBend).Offset(kX | kZ, SwayValue());

constexpr FishPart kGameParts[] = {kBody,       kMouthLower,    kMouthUpper, kTopFront,       kTopRear,
                                   kSideFin,    kSideFinMirror, kLowerFin,   kLowerFinMirror, kBottomFront,
                                   kBottomRear, kTail,          kEye,        kEyeMirror};

// --- Variant 4: no top or bottom fins, half-height side fins, short lower fins, the mouth forward ---

constexpr FishPart kLowerFinShort = kLowerFin.Rings(0, 3);
constexpr FishPart kLowerFinMirrorShort = kLowerFinMirror.Rings(0, 3);
constexpr FishPart kVariant4[] = {
    kBody,
    kMouthLower.Offset(-kX, Constant(0.05f)).OnRings(0, 2),
    kMouthUpper.Offset(-kX, Constant(0.05f)).OnRings(0, 2),
    PushStep(),
    ScaleStep(1, 0.5f, 0.5f),
    kSideFin,
    kSideFinMirror,
    PopStep(),
    kLowerFinShort,
    kLowerFinMirrorShort,
    kTail,
    kEye,
    kEyeMirror,
};

// --- Variants 5 and 6: half size (5) or half height (6), without the long fins ---------------------

// Variant 5 reshapes the body column by column: the upper bands and the upper row of the lower bands
// move by kLift5, the lower row of the lower bands sinks by kSink5.
constexpr float kLift5[] = {-0.10f, -0.08f, -0.04f, -0.02f, 0, 0, 0, 0, 0, 0, 0.02f, 0.06f, 0.14f, 0};
constexpr float kSink5[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.02f, 0.06f, 0.13f, 0.18f};
// Variant 6 raises the same rows more toward the face.
constexpr float kLift6[] = {0,     0.26f, 0.24f, 0.22f, 0.2f,  0.18f, 0.16f,
                            0.14f, 0.12f, 0.1f,  0.08f, 0.06f, 0.04f, 0.02f};

constexpr FishPart kBodyUpperBands = kBody.Strips(5);
constexpr FishPart kBodyLowerBands = kBody.Strips(3, 5);

constexpr FishPart kVariant5[] = {
    ScaleStep(0.5f, 0.5f, 0.5f),
    PushStep(),
    kBodyUpperBands.Offset(kZ, Values(kLift5)),
    kBodyLowerBands.Offset(kZ, Values(kLift5), 0).Offset(-kZ, Values(kSink5), 1),
    kMouthLower.Offset(-kZ, Constant(0.1f)),
    kMouthUpper.Offset(-kX, Constant(0.1f)).OnRings(0, 2).Offset(-kZ, Constant(0.1f)),
    // Only the middle of the side fins, pulled out sideways.
    kSideFin.Rings(4, 8).Offset(kY, Constant(0.1f), 0),
    kSideFinMirror.Rings(4, 8).Offset(kY.Mirrored(), Constant(0.1f), 0),
    kTail,
    kEye,
    kEyeMirror,
    PopStep(),
};

constexpr FishPart kVariant6[] = {
    ScaleStep(1, 1, 0.5f),
    PushStep(),
    kBodyUpperBands.Offset(kZ, Values(kLift6)),
    kBodyLowerBands.Offset(kZ, Values(kLift6), 0),
    kMouthLower,
    kMouthUpper,
    // Flattened side fins (both sides alike) and a tail three times as tall at its edge.
    kSideFin.Stretch(kZ, 0.5f),
    kSideFinMirror.Stretch(kZ, 0.5f),
    kTail.Stretch(kZ, 2.5f, 0),
    kEye,
    kEyeMirror,
    PopStep(),
};

}  // namespace

std::span<const FishFill> CFish01::Fills() {
    return kFills;
}

std::span<const FishPart> CFish01::Parts(int variant) {
    switch (variant) {
        case 0:
        case 1:
        case 2:
        case 3:
            return kGameParts;
        case 4:
            return kVariant4;
        case 5:
            return kVariant5;
        case 6:
            return kVariant6;
        default:
            return {};
    }
}

// ---------------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------------

CFish01::CFish01() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kMouthUpper].calls = platform::Rand() % 15;
    m_waves[kMouthUpper].amplitude = 0.005f;
    m_waves[kMouthLower].calls = platform::Rand() % 15;  // kept, never read
    m_waves[kMouthLower].amplitude = 0.005f;
    m_waves[kTopFront] = {.waveNumber = kPiOver2, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kTopRear] = {.waveNumber = kPiOver2, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kSideFins] = {.waveNumber = kPiOver24, .amplitude = 0.05f, .phaseStep = kPiOver8};
    m_waves[kSpare] = {.waveNumber = kPiOver24, .amplitude = 0.05f, .phaseStep = kPiOver8};
    m_waves[kLowerFins] = {.waveNumber = kPiOver20, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kBottomFront] = {.waveNumber = kPiOver2, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kBottomRear] = {.waveNumber = kPiOver2, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kTail] = {.waveNumber = kPiOver8, .amplitude = 0.03f, .phaseStep = kPiOver6};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
