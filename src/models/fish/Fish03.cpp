#include "models/fish/Fish03.h"

#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

constexpr FishHullSet kHull{
    .extent = {0.64383f, 1.0f, 0.181513f},
    .box = {0.321915f, -0.321915f, 0.0907566f, -0.0907566f, 0.5f, -0.5f},
    .outerBox = {0.321915f, -0.321915f, 0.0907566f, -0.0907566f, 0.5f, -0.5f},
    .outerBoxFields = 6,
    .head = {0.321915f, -0.000149923f, 0.153061f},
    .tail = {-0.321915f, 0, 0.0558026f},
    .sidePoints = {{{-0.081601f, 0.0907566f, 0.0106835f}, {-0.081601f, -0.0907566f, 0.0106835f}}},
};

// Written at every decision of Wander; the anal block and the jaw slopes keep their start values.
constexpr PaceEntry kPace[] = {
    {CFish03::kBodyWave, PaceFixed(kPiOver16To5Places), PaceFixed(0.01f), PaceScaled(kPiOver6To6Places)},
    {CFish03::kDorsal, PaceFixed(kPiOver5To6Places), PaceScaled(0.5f), PaceScaled(kPiOver8To6Places)},
    {CFish03::kPectoral, PaceFixed(kPiOver24To4Places), PaceFixed(0.05f), PaceScaled(kPiOver16To5Places)},
    {CFish03::kPelvic, PaceFixed(kPiOver20To5Places), PaceScaled(0.01f), PaceScaled(kPiOver8To6Places)},
    {CFish03::kTailFin, PaceFixed(kPiOver4To6Places), PaceFixed(0.05f), PaceScaled(kPiOver6To6Places)},
};

constexpr FishClassData kData{
    .segments = CFish03::kSegments, .pace = kPace, .paceDraws = true, .hull = kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish3": models/fish/SkinLayouts.h, which the asset
// generator paints from too (texture space, t before the tables' + 1).
namespace skin = skinlayout::fish3;

using fishkit::Tex;

// Shape data: each curve or profile as a list of points, several to a line.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<mesh::MeshTable> parts;

    // 1. Body: a tall, thin disc; the snout is a small ring at the upper front that the mouth closes,
    // the throat drops steeply behind it, and the body narrows to a short tail root.
    mesh::PartBuilder body("body");
    body.Extents({{-0.316534, -0.0334584, -0.190198}, {0.14734, 0, 0.195599}}).Mirrored();
    const auto bodyShape = body.Loft({
        .rings = 16, .strips = 9, .fromBack = true, .x0 = -0.316534, .x1 = 0.14734,
        .top = {{-0.3165, 0.0766}, {-0.2887, 0.095}, {-0.247, 0.128}, {-0.2006, 0.16}, {-0.1542, 0.184},
            {-0.1078, 0.1956}, {-0.0614, 0.19}, {-0.001, 0.165}, {0.0545, 0.125}, {0.101, 0.085},
            {0.1473, 0.055}},
        .bottom = {{-0.3165, 0.036}, {-0.295, 0.0}, {-0.27, -0.05}, {-0.24, -0.1}, {-0.205, -0.14},
            {-0.16, -0.168}, {-0.108, -0.1902}, {-0.05, -0.182}, {0.008, -0.148}, {0.064, -0.104},
            {0.11, -0.065}, {0.1473, -0.045}},
        .halfWidth = {{-0.3165, 0.012}, {-0.295, 0.02}, {-0.275, 0.027}, {-0.25, 0.0305}, {-0.2, 0.033},
            {-0.14, 0.0335}, {-0.06, 0.031}, {0.02, 0.024}, {0.08, 0.017}, {0.1473, 0.01}},
        .roundness = 2.4, .tex = Tex(skin::kBody),
    });
    body.Fix({{0, {{-0.302392f, 0, 0.0765924f}, {-0.631066f, 0, 0.775729f}, {0.0274612f, 1.30833f}}},
        {1, {{-0.300588f, -0.0049129f, 0.0766156f}, {-0.600049f, -0.331712f, 0.727948f},
        {0.0297409f, 1.30863f}}}});
    parts.push_back(body.Build());

    // 2. Lower jaw: a small trough from the chin up to the lip, jutting a little before the snout.
    mesh::PartBuilder lower("lower jaw");
    lower.Extents({{-0.321915, -0.019778, 0.0364802}, {-0.300209, 0, 0.0634288}}).Mirrored();
    lower.Loft({
        .rings = 5, .strips = 2, .from = 0, .to = 0.5, .x0 = -0.321915, .x1 = -0.300209,
        .top = {{-0.3219, 0.05}, {-0.31, 0.058}, {-0.3002, 0.0634}},
        .bottom = {{-0.3219, 0.044}, {-0.31, 0.039}, {-0.3002, 0.0365}},
        .halfWidth = {{-0.3219, 0.007}, {-0.311, 0.0175}, {-0.3002, 0.0198}},
        .widest = {{-0.4, 1.0}},
        .tex = Tex(skin::kLowerJaw),
    });
    parts.push_back(lower.Build());

    // 3. Upper jaw: a hood over the mouth from the lip up to the top of the snout.
    mesh::PartBuilder upper("upper jaw");
    upper.Extents({{-0.312064, -0.0249596, 0.0380533}, {-0.276106, 0, 0.0771226}}).Mirrored();
    upper.Loft({
        .rings = 6, .strips = 2, .from = 0.5, .to = 1, .x0 = -0.312064, .x1 = -0.276106,
        .top = {{-0.3121, 0.061}, {-0.298, 0.074}, {-0.2761, 0.0771}},
        .bottom = {{-0.3121, 0.046}, {-0.298, 0.041}, {-0.2761, 0.0381}},
        .halfWidth = {{-0.3121, 0.009}, {-0.298, 0.021}, {-0.2761, 0.025}},
        .widest = {{-0.4, 0.0}},
        .tex = Tex(skin::kUpperJaw),
    });
    parts.push_back(upper.Build());

    // 4. Dorsal fin: a tall sail from the top of the back, rising toward the rear, with a trailing
    // streamer at its tip that flutters.
    mesh::PartBuilder dorsal("dorsal fin");
    dorsal.Extents({{-0.175818, -0.0069418, 0.0660836}, {0.225074, -0.0001499, 0.5}});
    dorsal.Sheet({
        .rings = 10, .strips = 2, .on = bodyShape,
        .firstOnBody = {{-0.1758, 1}, {-0.05, 1}, {0.125, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.135, -0.004, 0.275}, {-0.085, -0.004, 0.32}, {-0.03, -0.004, 0.355},
            {0.025, -0.004, 0.383}, {0.07, -0.004, 0.4}, {0.11, -0.004, 0.398}, {0.145, -0.004, 0.372},
            {0.168, -0.004, 0.32}, {0.18, -0.004, 0.25}, {0.18, -0.004, 0.17}},
        .tex = Tex(skin::kDorsal),
    });
    dorsal.Sheet({
        .rings = 5, .strips = 4,
        .first = Curve{{0.05, -0.004, 0.392}, {0.12, -0.0055, 0.44}, {0.2, -0.0069, 0.5}},
        .second = Curve{{0.15, -0.004, 0.365}, {0.195, -0.0055, 0.43}, {0.2251, -0.0069, 0.498}},
        .transposed = true, .tex = Tex(skin::kStreamer),
    });
    parts.push_back(dorsal.Build());

    // 5. Pectoral fin: a small paddle behind the gill cover, its root upright on the flank.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Extents({{-0.17476, -0.0904726, -0.0734362}, {-0.081479, -0.0224538, 0.0360352}}).Mirrored();
    pectoral.Sheet({
        .rings = 7, .on = bodyShape,
        .firstOnBody = {{-0.1748, 0.36}, {-0.168, 0.56}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.145, -0.068, -0.0734}, {-0.108, -0.084, -0.055}, {-0.087, -0.0905, -0.022},
            {-0.0815, -0.089, 0.008}, {-0.095, -0.078, 0.03}, {-0.125, -0.06, 0.036}},
        .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 6. Pelvic fin: a long thread from the throat, trailing down and back to the depth of the anal fin.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Extents({{-0.204186, -0.041976, -0.5}, {0.0189759, -0.0149635, -0.128934}}).Mirrored();
    pelvic.Sheet({
        .rings = 8,
        .first = Curve{{-0.2042, -0.015, -0.131}, {-0.19, -0.024, -0.21}, {-0.145, -0.033, -0.32},
            {-0.075, -0.04, -0.43}, {0.012, -0.042, -0.5}},
        .on = bodyShape, .attach = mesh::Attach::kFirstRing,
        .second = Curve{{-0.184, -0.015, -0.129}, {-0.176, -0.024, -0.208}, {-0.134, -0.033, -0.318},
            {-0.067, -0.04, -0.428}, {0.019, -0.042, -0.499}},
        .transposed = true, .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 7. Anal fin: the mirror image of the sail below, deepest at its front third.
    mesh::PartBuilder anal("anal fin");
    anal.Extents({{-0.0934471, 0.0001499, -0.463433}, {0.116637, 0.0039315, -0.04458}});
    anal.Sheet({
        .rings = 8, .on = bodyShape,
        .firstOnBody = {{-0.0934, 0}, {0.1166, 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.086, 0.0039, -0.26}, {-0.062, 0.0039, -0.37}, {-0.028, 0.0039, -0.4634},
            {0.012, 0.0039, -0.42}, {0.048, 0.0039, -0.33}, {0.078, 0.0039, -0.235}, {0.1, 0.0039, -0.155},
            {0.1166, 0.0039, -0.09}},
        .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 8. Tail fin: a fan from the tail root with long points at both corners.
    mesh::PartBuilder tail("tail fin");
    tail.Extents({{0.1353, -0.0025524, -0.187223}, {0.321915, 0.0001499, 0.153061}});
    tail.Sheet({
        .rings = 15,
        .first = Curve{{0.146, 0.00015, 0.0534}, {0.1353, 0.0, 0.0}, {0.146, 0.0, -0.05}},
        .second = Curve{{0.2517, -0.00015, 0.1432}, {0.3219, -0.0025, 0.1531}, {0.296, -0.0018, 0.09},
            {0.288, -0.001, 0.0}, {0.296, -0.0018, -0.09}, {0.32, -0.0025, -0.1872},
            {0.255, -0.0015, -0.168}},
        .tex = Tex(skin::kTail),
    });
    tail.Fix(
        {{0,
          {{0.14602f, 0.0001499f, 0.0534329f}, {-0.0550051f, 0.996332f, 0.0655499f}, {0.747642f, 1.82216f}}},
         {1, {{0.251717f, -0.0001499f, 0.143173f}, {0, -1, 0}, {0.896436f, 1.96845f}}}});
    parts.push_back(tail.Build());

    // 9. Head pair: the eyes, a cap on each side above the mouth.
    mesh::PartBuilder eyes("head pair");
    eyes.Extents({{-0.27649, -0.0369305, 0.023373}, {-0.230982, -0.0273691, 0.0691551}}).Mirrored();
    eyes.Dome({
        .rings = 5,
        .centre = {-0.253736, -0.0273691, 0.0462641},
        .radiusX = 0.022754, .radiusZ = 0.0228911, .bulge = 0.0095614, .on = bodyShape,
        .tex = Tex(skin::kEye),
    });
    parts.push_back(eyes.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish03::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish03::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish03;

constexpr FishFill kFills[] = {
    RampFill(1, F::kLowerJawT, 5, F::kLowerJaw, FallingRamp()),
    // The mouth's own rhythm: open or shut on every 17th pass after a restart of the counter.
    RampFill(2, F::kUpperJawT, 6, F::kUpperJaw, FallingRamp()).ThenCount(F::kUpperJaw, FlipAfter(15)),
    TurnFill(F::kSegmentsT, 16),
    SineFill(3, F::kBodyT, 16, F::kBodyWave, TailWave(5, 13, 0.01f)),
    SineFill(4, F::kDorsalT, 10, F::kDorsal, RisingSineWave(2, 0.011f)),
    SineFill(5, F::kPectoralT, 7, F::kPectoral, SineWave(2)),
    SineFill(6, F::kPelvicT, 8, F::kPelvic, RisingSineWave(5, 0.01f)),
    SineFill(7, F::kAnalT, 8, F::kAnal, RisingSineWave(1, 0.002f)),
    SineFill(8, F::kTailFinT, 15, F::kTailFin, SineWave(1).Times(0.1f)),
};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0), kSeg4 = Entry(F::kSegmentsT, 4);
constexpr FishPick kEyeBend = Mean(F::kSegmentsT, 1, 2);

constexpr FishPart kParts[] = {
    // Body: each strip and its mirror; the body wave moves both sides the same way.
    Part(0)
        .Strips(9)
        .EmptyQuadsFirst()
        .Mirror(FishMirror::kEachStrip)
        .Bend(Row(F::kSegmentsT))
        .Offset(kY, Row(F::kBodyT)),
    Part(1).Strips(2).Mirror(FishMirror::kEachStrip).Bend(kSeg0).Offset(-kZ, Row(F::kLowerJawT)),
    Part(2).Strips(2).Mirror(FishMirror::kEachStrip).Bend(kSeg0).Offset(kZ, Row(F::kUpperJawT)),
    // Dorsal: the two long strips of the sail hold still; the four short ones of the streamer flutter.
    Part(3).Strips(2).Bend(Row(F::kSegmentsT)),
    Part(3).Strips(4, 2).Bend(Row(F::kSegmentsT)).Offset(kY, Row(F::kDorsalT)),
    Part(4).Bend(kSeg4).Offset(kX | kY, Row(F::kPectoralT), 1),
    Part(4).Mirror(FishMirror::kOnly).Bend(kSeg4).Offset(kX | kY, Row(F::kPectoralT), 1),
    Part(5).Bend(kSeg4).Offset(kY | kZ, Row(F::kPelvicT)),
    // The right pelvic fin is drawn with the bend the left one set.
    Part(5).Mirror(FishMirror::kOnly).Offset(-(kY | kZ), Row(F::kPelvicT)),
    Part(6).Bend(Row(F::kSegmentsT, 7)).Offset(kY, Row(F::kAnalT), 1),
    Part(7).Bend(Entry(F::kSegmentsT, 15)).Offset(kY, Entry(F::kBodyT, 15)).Offset(kY, Row(F::kTailFinT), 1),
    // The eyes tremble with the sway.
    Part(8).Strips(2).Bend(kEyeBend).Offset(kX | kZ, SwayValue()),
    Part(8).Strips(2).Mirror(FishMirror::kOnly).Bend(kEyeBend).Offset(kX | kZ, SwayValue()),
};

}  // namespace

std::span<const FishFill> CFish03::Fills() {
    return kFills;
}

std::span<const FishPart> CFish03::Parts(int /*variant*/) {
    return kParts;
}

CFish03::CFish03() : CFishClass(kData) {
    // Two draws whose values are not kept: the pitch target and the heading both start at 0.
    platform::Rand();
    platform::Rand();
    m_waves[kBodyWave] = {
        .waveNumber = kPiOver16To5Places, .amplitude = 0.01f, .phaseStep = kPiOver6To6Places};
    m_waves[kUpperJaw].calls = platform::Rand() % 15;
    m_waves[kUpperJaw].amplitude = 0.003f;
    m_waves[kLowerJaw].calls = platform::Rand() % 15;  // kept, never read
    m_waves[kLowerJaw].amplitude = 0.003f;
    m_waves[kDorsal] = {.waveNumber = kPiOver8To6Places, .amplitude = 0, .phaseStep = kPiOver8To6Places};
    m_waves[kPectoral] = {
        .waveNumber = kPiOver24To4Places, .amplitude = 0.05f, .phaseStep = kPiOver8To6Places};
    m_waves[kPelvic] = {.waveNumber = kPiOver20To5Places, .amplitude = 0, .phaseStep = kPiOver8To6Places};
    m_waves[kAnal] = {.waveNumber = kPiOver2To4Places, .amplitude = 0, .phaseStep = kPiOver6To6Places};
    m_waves[kTailFin] = {.waveNumber = kPiOver4To6Places, .amplitude = 0.05f, .phaseStep = kPiOver6To6Places};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}

void CFish03::SetSwimBox(float xMin, float xMax, float yTop, float yBottom, float zNear, float zFar) {
    m_wallCode = kWallNone;
    CFishBase::SetSwimBox(xMin, xMax, yTop, yBottom, zNear, zFar);
}
