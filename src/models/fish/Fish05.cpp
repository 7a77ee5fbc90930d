#include "models/fish/Fish05.h"

#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

constexpr FishHullSet kHull{
    .extent = {1.0f, 0.514202f, 0.36172f},
    .box = {0.5f, -0.5f, 0.18086f, -0.18086f, 0.257101f, -0.257101f},
    .outerBox = {-0.257101f},
    .outerBoxFields = 1,
    .head = {0.5f, -0.00025f, -0.12415f},
    .tail = {-0.5f, 0, -0.0382373f},
    .sidePoints = {{{-0.184599f, 0.18086f, 0.0658855f}, {-0.184599f, -0.18086f, 0.0658855f}}},
};

// Written at every decision of Wander. The body, pectoral and pelvic amplitudes come back from their
// fills at the next pass; the dorsal amplitude lasts.
constexpr PaceEntry kPace[] = {
    {CFish05::kBodyWave, PaceFixed(kPiOver16), PaceScaled(0.05f), PaceScaled(kPiOver6)},
    {CFish05::kDorsal, PaceFixed(kPiOver4), PaceScaled(0.02f), PaceScaled(kPiOver4)},
    {CFish05::kPectoral, PaceFixed(kPiOver16), PaceScaled(0.01f), PaceScaled(kPiOver6)},
    {CFish05::kPelvic, PaceFixed(kPiOver16), PaceScaled(0.01f), PaceScaled(kPiOver6)},
};

// Its pace set draws nothing from the generator.
constexpr FishClassData kData{
    .segments = CFish05::kSegments, .pace = kPace, .paceDraws = false, .hull = kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish5": models/fish/SkinLayouts.h, which the asset
// generator paints from too (texture space, t before the tables' + 1).
namespace skin = skinlayout::fish5;

using fishkit::Tex;

// The body reads a side view from its lowest to its highest point; the jaws read the head's rectangle
// over the height of the mouth.
constexpr double kBodyX0 = -0.4423, kBodyX1 = 0.3466;
constexpr double kBodyZ0 = -0.2043, kBodyZ1 = 0.1716;
constexpr double kMouthZ0 = -0.1421, kMouthZ1 = 0.0645;

// The body's rings stand at x -0.4423, -0.39, -0.34, -0.27, -0.205, -0.138, -0.072, -0.005, 0.062,
// 0.129, 0.196, 0.263, 0.317 and 0.3466: closer together at the head and the tail root.
// Shape data: each curve or profile as a list of points, several to a line.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<mesh::MeshTable> parts;

    // 1. Body: deep and flat-sided, the forehead rising steeply from the mouth, the belly full, the
    // tail root short; eight bands from the back midline down to the belly.
    mesh::PartBuilder body("body");
    body.Extents({{kBodyX0, -0.0579, kBodyZ0}, {kBodyX1, 0, kBodyZ1}}).Mirrored();
    body.Expect({.vertices = 224, .drawnVertices = 448, .strips = 8, .rings = 14});
    const auto bodyShape = body.Loft({
        .rings = 14, .strips = 8, .fromBack = true, .x0 = kBodyX0, .x1 = kBodyX1,
        .spacing = {{0.0000, 0.0000}, {0.0769, 0.0663}, {0.1538, 0.1297}, {0.2308, 0.2184}, {0.3077, 0.3008},
            {0.3846, 0.3857}, {0.4615, 0.4694}, {0.5385, 0.5543}, {0.6154, 0.6392}, {0.6923, 0.7242},
            {0.7692, 0.8091}, {0.8462, 0.8940}, {0.9231, 0.9625}, {1.0000, 1.0000}},
        .top = {{-0.4423, 0.0645}, {-0.39, 0.104}, {-0.3, 0.146}, {-0.2, 0.1665}, {-0.1, 0.1716},
            {0.0, 0.161}, {0.1, 0.132}, {0.2, 0.089}, {0.3, 0.05}, {0.3466, 0.042}},
        .bottom = {{-0.4423, -0.072}, {-0.39, -0.125}, {-0.3, -0.172}, {-0.2, -0.198}, {-0.1, -0.2043},
            {0.0, -0.191}, {0.1, -0.156}, {0.2, -0.102}, {0.3, -0.055}, {0.3466, -0.045}},
        .halfWidth = {{-0.4423, 0.022}, {-0.38, 0.04}, {-0.28, 0.053}, {-0.15, 0.0579}, {0.0, 0.053},
            {0.15, 0.037}, {0.3466, 0.011}},
        .widest = {{-0.4423, 0.5}, {0.3466, 0.5}},
        .roundness = 2.2, .tex = Tex(skin::kBody), .sideZ = {kBodyZ0, kBodyZ1},
    });
    body.Fix({{body.IndexOf(0, 0, 0),
        {{-0.4423f, 0, 0.0645f}, {-0.7838f, 0, 0.621f}, {0.0724f, 1.2297f}}}});
    parts.push_back(fishkit::OnMidline(body.Build(), {{0, 0}, {7, 1}}));

    // 2. Lower jaw: a short, heavy chin from the lip down to the throat midline; pair 0 at its back,
    // pair 3 at the lip, so the lip drops furthest.
    mesh::PartBuilder lower("lower jaw");
    lower.Extents({{-0.4935, -0.0415, kMouthZ0}, {-0.4071, 0, -0.0573}}).Mirrored();
    lower.Expect({.vertices = 24, .drawnVertices = 48, .strips = 3, .rings = 4});
    lower.Loft({
        .rings = 4, .strips = 3, .from = 0, .to = 0.7, .fromBack = true, .x0 = -0.4935, .x1 = -0.4071,
        .top = {{-0.4935, -0.0573}, {-0.45, -0.064}, {-0.4071, -0.07}},
        .bottom = {{-0.4935, -0.075}, {-0.45, -0.11}, {-0.4071, kMouthZ0}},
        .halfWidth = {{-0.4935, 0.012}, {-0.45, 0.032}, {-0.4071, 0.0415}},
        .tex = Tex(skin::kHead), .sideZ = {kMouthZ0, kMouthZ1},
    });
    parts.push_back(fishkit::OnMidline(mesh::ReverseRings(lower.Build()), {{2, 1}}));

    // 3. Upper jaw: the thick lips and the snout up to the forehead, from the back midline down.
    mesh::PartBuilder upper("upper jaw");
    upper.Extents({{-0.5, -0.0425, -0.0843}, {-0.4141, 0, kMouthZ1}}).Mirrored();
    upper.Expect({.vertices = 40, .drawnVertices = 80, .strips = 5, .rings = 4});
    upper.Loft({
        .rings = 4, .strips = 5, .from = 0.25, .to = 1, .fromBack = true, .x0 = -0.5, .x1 = -0.4141,
        .top = {{-0.5, -0.035}, {-0.46, 0.02}, {-0.4141, 0.0645}},
        .bottom = {{-0.5, -0.075}, {-0.46, -0.082}, {-0.4141, -0.0843}},
        .halfWidth = {{-0.5, 0.014}, {-0.46, 0.032}, {-0.4141, 0.0425}},
        .widest = {{-0.5, 0.3}, {-0.4141, 0.4}},
        .tex = Tex(skin::kHead), .sideZ = {kMouthZ0, kMouthZ1},
    });
    parts.push_back(fishkit::OnMidline(mesh::ReverseRings(upper.Build()), {{0, 0}}));

    // 4. Dorsal fin: a long fin along the whole back, low in front, rising to a pointed soft rear that
    // trails over the tail root; the edge first in each pair.
    mesh::PartBuilder dorsal("dorsal fin");
    dorsal.Extents({{-0.3101, -0.004, 0.0329}, {0.3031, -0.0003, 0.2571}});
    dorsal.Expect({.vertices = 22, .strips = 1, .rings = 11});
    dorsal.Sheet({
        .rings = 11, .on = bodyShape,
        .firstOnBody = {{-0.3101, 1}, {-0.05, 1}, {0.2, 1}, {0.27, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.3, -0.0008, 0.175}, {-0.22, -0.0015, 0.205}, {-0.1, -0.0022, 0.222},
            {0.02, -0.0028, 0.232}, {0.13, -0.0034, 0.247}, {0.22, -0.0038, 0.2571}, {0.28, -0.004, 0.22},
            {0.3031, -0.004, 0.12}},
        .secondFirst = true, .tex = Tex(skin::kDorsal),
    });
    parts.push_back(dorsal.Build());

    // 5. Pectoral fin: a broad rounded paddle behind the gill, standing out from the flank.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Extents({{-0.3062, -0.1785, -0.0931}, {-0.1836, -0.0431, 0.0702}}).Mirrored();
    pectoral.Expect({.vertices = 16, .drawnVertices = 32, .strips = 1, .rings = 8});
    pectoral.Sheet({
        .rings = 8,
        .first = Curve{{-0.3062, -0.0431, 0.03}, {-0.3, -0.045, -0.01}, {-0.29, -0.047, -0.05}},
        .second = Curve{{-0.26, -0.1, 0.0702}, {-0.215, -0.15, 0.045}, {-0.1836, -0.1785, 0.0},
            {-0.195, -0.165, -0.05}, {-0.235, -0.12, -0.0931}},
        .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 6. Pelvic fin: a slender spike hanging below the chest, its first ray trailing in a point; the
    // edge first in each pair.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Extents({{-0.2588, -0.0208, -0.2571}, {-0.1604, -0.0069, -0.1874}}).Mirrored();
    pelvic.Expect({.vertices = 30, .drawnVertices = 60, .strips = 1, .rings = 15});
    pelvic.Sheet({
        .rings = 15,
        .first = Curve{{-0.2588, -0.0069, -0.1874}, {-0.22, -0.0085, -0.1885}, {-0.1604, -0.01, -0.1895}},
        .second = Curve{{-0.255, -0.0208, -0.225}, {-0.225, -0.02, -0.2571}, {-0.2, -0.017, -0.24},
            {-0.175, -0.013, -0.21}, {-0.1604, -0.01, -0.195}},
        .secondFirst = true, .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 7. Anal fin: long under the rear half of the belly, its soft rear drawn out to a point.
    mesh::PartBuilder anal("anal fin");
    anal.Extents({{-0.0564, 0.0003, -0.2393}, {0.3065, 0.0034, -0.0557}});
    anal.Expect({.vertices = 12, .strips = 1, .rings = 6});
    anal.Sheet({
        .rings = 6, .on = bodyShape,
        .firstOnBody = {{-0.0564, 0}, {0.1, 0}, {0.26, 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.04, 0.0012, -0.215}, {0.05, 0.002, -0.225}, {0.15, 0.0027, -0.2393},
            {0.24, 0.0032, -0.2}, {0.3065, 0.0034, -0.12}},
        .facing = {0, 1, 0}, .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 8. Tail fin: a rounded fan from the short tail root, flat on one plane.
    mesh::PartBuilder tail("tail fin");
    tail.Extents({{0.3035, -0.00025, -0.1303}, {0.4977, -0.00025, 0.0783}});
    tail.Expect({.vertices = 12, .strips = 1, .rings = 6});
    tail.Sheet({
        .rings = 6,
        .first = Curve{{0.31, -0.00025, 0.035}, {0.3035, -0.00025, -0.005}, {0.31, -0.00025, -0.045}},
        .second = Curve{{0.45, -0.00025, 0.0783}, {0.485, -0.00025, 0.03}, {0.496, -0.00025, -0.03},
            {0.4977, -0.00025, -0.09}, {0.4977, -0.00025, -0.128}},
        .tex = Tex(skin::kTail),
    });
    tail.Fix({{tail.IndexOf(0, 5, 1),
        {{0.4977f, -0.00025f, -0.128f}, {0.0001f, -1, -0.0002f}, {0.9888f, 1.6992f}}}});
    parts.push_back(tail.Build());

    // 9. Eye: large and round high on the head, the centre first, two closed rings round it.
    mesh::PartBuilder eye("eye");
    eye.Extents({{-0.3939, -0.0547, 0.0434}, {-0.3482, -0.0364, 0.0909}}).Mirrored();
    eye.Expect({.vertices = 36, .drawnVertices = 72, .strips = 2, .rings = 9});
    eye.RingCap({
        .points = 9, .closed = true, .radii = {0, 0.55, 1}, .bulge = 0.01,
        .centre = {-0.37105, -0.048, 0.06715}, .facing = {0, -1, 0},
        .radiusUp = 0.02375, .radiusAcross = 0.02285, .tex = Tex(skin::kEye),
    });
    parts.push_back(eye.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish05::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish05::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish05;

// The jaws have slopes of their own: open, the chin drops from its third pair and the lip's last pair a
// fifth further; the upper jaw's first pair dips while the others lift. The upper jaw's fill steps the
// counter of the whole kind.
constexpr FishFill kFills[] = {
    TurnFill(F::kSegmentsT, 14),
    SineFill(1, F::kBodyT, 14, F::kBodyWave, TailWave(5, 8, 0.0125f)),
    SineFill(2, F::kDorsalT, 11, F::kDorsal, SineWave(5)),
    SineFill(3, F::kPectoralT, 8, F::kPectoral, FallingSineWave(2, 0.0015f)),
    SineFill(4, F::kPelvicT, 5, F::kPelvic, RisingSineWave(5, 0.01f).FirstZero()),
    RampFill(5, F::kLowerJawT, 4, 0,
             RisingRamp(1).NegativeBelowStart().FirstZero().LastTimes(1.2f).Slope(0.002f)),
    RampFill(6, F::kUpperJawT, 4, 0, RisingRamp(1).NegativeBelowStart().Slope(0.005f))
        .ThenCountShared(F::s_flapCounter, FlipAfter(100)),
};

// The dorsal fin follows the body from the mean of entries 2 and 3 at its front pair to that of 11 and
// 12 at pair 9, and one step beyond at pair 10.
constexpr auto kDorsalAt = StationsAlong<11>([](int j) {
    const float w = static_cast<float>(j) * 0.11111111f;
    return BlendPairs(2, 3, (1.0f - w) * 0.5f, 11, 12, w * 0.5f);
});
// Three edge pairs of the pelvic fin to each entry of its table.
constexpr auto kPelvicEdge = StationsAlong<15>([](int j) { return At(j / 3); });
constexpr auto kTailAt = StationsAlong<6>([](int j) { return At(j == 0 ? 12 : 13); });

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0), kSeg1 = Entry(F::kSegmentsT, 1),
                   kSeg3 = Entry(F::kSegmentsT, 3);
// The pectoral fins' last pair holds still.
constexpr FishPick kPectoralSwing = RowUntil(F::kPectoralT, 0, 7);
constexpr FishPart kPectoral = Part(4)
                                   .Bend(kSeg3)
                                   .Offset(kX, kPectoralSwing)
                                   .Times(4)
                                   .Offset(kY, kPectoralSwing)
                                   .Offset(kZ, kPectoralSwing)
                                   .Times(2);

constexpr FishPart kParts[] = {
    // Body: each band and its mirror; the body wave moves both sides the same way.
    Part(0)
        .Strips(8)
        .EmptyQuadsFirst()
        .Mirror(FishMirror::kEachStrip)
        .Bend(Row(F::kSegmentsT))
        .Offset(kY, Row(F::kBodyT)),
    Part(1).Strips(3).Mirror(FishMirror::kEachStrip).Bend(kSeg0).Offset(-kZ, Row(F::kLowerJawT)),
    Part(2).Strips(5).Mirror(FishMirror::kEachStrip).Bend(kSeg0).Offset(kZ, Row(F::kUpperJawT)),
    // The root stands a hundredth higher than stored, where the back is.
    Part(3)
        .Bend(Stations(F::kSegmentsT, kDorsalAt))
        .Offset(kY, Stations(F::kBodyT, kDorsalAt))
        .Offset(kY, Row(F::kDorsalT), 0)
        .Offset(kZ, Constant(-0.09f), 1)
        .Offset(kZ, Constant(0.1f), 1),
    // The pectoral fins swing back, sideways and down, the same way on both sides.
    kPectoral,
    kPectoral.Mirror(FishMirror::kOnly),
    // The pelvic fins' edges open and close together.
    Part(5)
        .Bend(kSeg3)
        .Offset(kY, Entry(F::kBodyT, 3))
        .Offset(kY.Mirrored(), Stations(F::kPelvicT, kPelvicEdge), 0),
    Part(5)
        .Mirror(FishMirror::kOnly)
        .Bend(kSeg3)
        .Offset(kY, Entry(F::kBodyT, 3))
        .Offset(kY.Mirrored(), Stations(F::kPelvicT, kPelvicEdge), 0),
    Part(6).Bend(Row(F::kSegmentsT, 6)).Offset(kY, Row(F::kBodyT, 6)),
    Part(7).Bend(Stations(F::kSegmentsT, kTailAt)).Offset(kY, Stations(F::kBodyT, kTailAt)),
    OwnStep(F::kEyeTwitch),
    Part(8).Strips(2).Bend(kSeg1),
    OwnStep(F::kEyeTwitch),
    Part(8).Strips(2).Mirror(FishMirror::kOnly).Bend(kSeg1),
};

}  // namespace

std::span<const FishFill> CFish05::Fills() {
    return kFills;
}

std::span<const FishPart> CFish05::Parts(int /*variant*/) {
    return kParts;
}

CFish05::CFish05() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver16, .amplitude = 0.05f, .phaseStep = kPiOver6};
    m_waves[kDorsal] = {.waveNumber = kPiOver4, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kPectoral] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kPelvic] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    StartWanderCounter();
}

void CFish05::ClassStep(int /*step*/) {
    if (platform::Rand() % 40 != 0) return;
    const int a = platform::Rand() % 10;
    const int b = platform::Rand() % 10;
    CurrentDrawSink().Translate(static_cast<float>(a * m_sizeLevel * 0.001),
                                static_cast<float>(b * m_sizeLevel * 0.001), 0);
}
