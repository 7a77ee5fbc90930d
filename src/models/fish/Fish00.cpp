#include "models/fish/Fish00.h"

#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

// Only the extent factors; the first pass sets the boxes and points before anything reads them.
constexpr FishHullSet kHull{.extent = {1, 0.728646f, 0.695804f}, .outerBoxFields = 0};

// Written at every decision of Wander; the lip and tail blocks keep their start values.
constexpr PaceEntry kPace[] = {
    {CFish00::kBodyWave, PaceFixed(kPiOver16), PaceKeep(), PaceScaled(kPiOver6)},
    {CFish00::kDorsalWave, PaceFixed(kPiOver4), PaceKeep(), PaceScaled(kPiOver4)},
    {CFish00::kPelvicWave, PaceFixed(kPiOver16), PaceScaled(0.01f), PaceScaled(kPiOver6)},
    {CFish00::kPectoralWave, PaceFixed(kPiOver16), PaceKeep(), PaceScaled(kPiOver6)},
    {CFish00::kAnalWave, PaceFixed(kPiOver2), PaceScaled(0.01f), PaceScaled(kPiOver6)},
};

constexpr FishClassData kData{
    .segments = CFish00::kSegments, .pace = kPace, .paceDraws = true, .hull = kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish0": models/fish/SkinLayouts.h, which the asset
// generator paints from too (texture space, t before the tables' + 1).
namespace skin = skinlayout::fish0;

using fishkit::Tex;

// The eyes' pupil: one quad over the inner ring's points 0, 2, 4 and 6, all reading the eye's middle.
constexpr std::array<float, 2> kPupilTex{0.894798f, 1.12031f};

// Shape data: each curve or profile as a list of points, several to a line. The snout is at -x, the
// back at +z; paired parts are authored on the -y side.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<mesh::MeshTable> parts;

    // 1. Body: an egg, deepest and widest just behind the head, narrowing quickly to a short tail root;
    // 17 rings of eight bands a side. Its front ring is a small mouth end inside the lips.
    mesh::PartBuilder body("body");
    body.Mirrored().Expect({.vertices = 272, .drawnVertices = 544, .strips = 8, .rings = 17});
    const auto bodyShape = body.Loft({
        .rings = 17, .strips = 8, .x0 = -0.44, .x1 = 0.10,
        .top = {{-0.44, 0.035}, {-0.40, 0.085}, {-0.33, 0.14}, {-0.24, 0.172}, {-0.15, 0.178},
            {-0.06, 0.152}, {0.02, 0.098}, {0.07, 0.062}, {0.10, 0.048}},
        .bottom = {{-0.44, -0.008}, {-0.40, -0.06}, {-0.32, -0.115}, {-0.22, -0.148}, {-0.12, -0.15},
            {-0.04, -0.118}, {0.03, -0.062}, {0.10, -0.036}},
        .halfWidth = {{-0.44, 0.022}, {-0.40, 0.062}, {-0.32, 0.105}, {-0.22, 0.124}, {-0.12, 0.118},
            {-0.03, 0.088}, {0.04, 0.046}, {0.10, 0.02}},
        .roundness = 2.2, .tex = Tex(skin::kBody),
    });
    parts.push_back(body.Build());

    // 2. Lower lip: a small trough under the mouth, its columns from the corner of the mouth (0) to the
    // chin (2), which drops furthest when the mouth opens.
    mesh::PartBuilder lower("lower lip");
    lower.Mirrored().Expect({.vertices = 18, .strips = 3, .rings = 3});
    lower.Loft({
        .rings = 3, .strips = 3, .from = 0, .to = 0.5, .x0 = -0.425, .x1 = -0.463,
        .top = {{-0.463, 0.012}, {-0.425, 0.012}},
        .bottom = {{-0.463, 0.0}, {-0.425, -0.022}},
        .halfWidth = {{-0.463, 0.012}, {-0.425, 0.03}},
        .tex = Tex(skin::kLowerJaw),
    });
    parts.push_back(lower.Build());

    // 3. Upper lip: a hood over the mouth from the snout's tip (0), which rises furthest, back to the
    // forehead.
    mesh::PartBuilder upper("upper lip");
    upper.Mirrored().Expect({.vertices = 18, .strips = 3, .rings = 3});
    upper.Loft({
        .rings = 3, .strips = 3, .from = 0.5, .to = 1, .x0 = -0.466, .x1 = -0.425,
        .top = {{-0.466, 0.03}, {-0.425, 0.062}},
        .bottom = {{-0.466, 0.012}, {-0.425, 0.012}},
        .halfWidth = {{-0.466, 0.014}, {-0.425, 0.032}},
        .tex = Tex(skin::kUpperJaw),
    });
    parts.push_back(upper.Build());

    // 4. Eye: four rings of eight points from the pupil's edge out to the rim, seated high on the head,
    // and the pupil closed by one quad.
    mesh::PartBuilder eye("eye");
    eye.Mirrored().Expect({.vertices = 48, .strips = 3, .rings = 8});
    eye.RingCap({
        .points = 8, .closed = false, .radii = {0.32, 0.6, 0.85, 1.0}, .bulge = 0.024,
        .radiusUp = 0.042, .radiusAcross = 0.042, .seated = true, .seat = {-0.352, 0.70}, .on = bodyShape,
        .tex = Tex(skin::kEye),
    });
    parts.push_back(mesh::AppendQuad(eye.Build(), {0, 4, 8, 12}, kPupilTex));

    // 5. Dorsal fin: a tall sail along the back from ring 6 to ring 15, highest at its front third.
    mesh::PartBuilder dorsal("dorsal fin");
    dorsal.Expect({.vertices = 20, .strips = 1, .rings = 10});
    dorsal.Sheet({
        .rings = 10, .on = bodyShape, .firstOnBody = {{-0.2375, 1}, {-0.09, 1}, {0.066, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.205, -0.002, 0.33}, {-0.13, -0.002, 0.355}, {-0.05, -0.002, 0.32},
            {0.03, -0.002, 0.24}, {0.09, -0.002, 0.15}, {0.115, -0.002, 0.085}},
        .tex = Tex(skin::kDorsal),
    });
    parts.push_back(dorsal.Build());

    // 6. Pelvic fin: a long veil from the belly, trailing down and back.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Mirrored().Expect({.vertices = 16, .strips = 1, .rings = 8});
    pelvic.Sheet({
        .rings = 8, .on = bodyShape, .firstOnBody = {{-0.21, 0.16}, {-0.13, 0.15}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.175, -0.07, -0.29}, {-0.11, -0.085, -0.325}, {-0.05, -0.08, -0.3},
            {-0.02, -0.07, -0.24}},
        .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 7. Pectoral fin: a rounded paddle behind the gill cover, spread out from the flank.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Mirrored().Expect({.vertices = 28, .strips = 1, .rings = 14});
    pectoral.Sheet({
        .rings = 14, .on = bodyShape, .firstOnBody = {{-0.325, 0.34}, {-0.285, 0.27}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.28, -0.15, -0.05}, {-0.23, -0.22, -0.1}, {-0.17, -0.235, -0.15},
            {-0.13, -0.2, -0.18}, {-0.15, -0.14, -0.175}},
        .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 8. Anal fin: one of the pair that hangs from the belly behind the vent.
    mesh::PartBuilder anal("anal fin");
    anal.Mirrored().Expect({.vertices = 14, .strips = 1, .rings = 7});
    anal.Sheet({
        .rings = 7, .on = bodyShape, .firstOnBody = {{-0.075, 0.07}, {0.025, 0.09}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.035, -0.05, -0.3}, {0.03, -0.07, -0.33}, {0.085, -0.075, -0.26},
            {0.1, -0.06, -0.15}},
        .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 9. Tail: one half of the twin tail, a lobed fan from the tail root, spreading away from the
    // middle toward its lower lobe. Seven roots carry its 21 rays, three each.
    mesh::PartBuilder tail("tail half");
    tail.Mirrored().Expect({.vertices = 42, .strips = 1, .rings = 21});
    tail.Sheet({
        .rings = 21,
        .first = Curve{{0.085, -0.012, 0.046}, {0.098, -0.016, 0.0}, {0.085, -0.012, -0.042}},
        .second = Curve{{0.29, -0.07, 0.33}, {0.43, -0.13, 0.31}, {0.5, -0.19, 0.18}, {0.4, -0.2, 0.05},
            {0.34, -0.22, -0.03}, {0.45, -0.28, -0.13}, {0.52, -0.33, -0.27}, {0.36, -0.25, -0.35}},
        .tex = Tex(skin::kTail),
    });
    parts.push_back(mesh::ShareSide(tail.Build(), 0, 0, 3));
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish00::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish00::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish00;

constexpr FishFill kFills[] = {
    TurnFill(F::kSegmentsT, 17),
    SineFill(1, F::kBodyT, 17, F::kBodyWave, TailWave(2, 10, 0.0125f)),
    SineFill(2, F::kDorsalT, 10, F::kDorsalWave, RisingSineWave(5, 0.01f)),
    SineFill(3, F::kPelvicT, 8, F::kPelvicWave, SineWave(2)),
    SineFill(4, F::kPectoralT, 14, F::kPectoralWave, RisingSineWave(5, 0.01f)),
    SineFill(5, F::kAnalT, 7, F::kAnalWave, F::kWave5Sine),
    SineFill(6, F::kTailT, 21, F::kTailWave, SineWave(2)),
    // The lips: the lower one drops from its corner, the upper one rises at its tip; the upper one's
    // fill keeps the rhythm, open or shut on every 52nd pass.
    RampFill(7, F::kLowerLipT, 3, F::kLipFlap, RisingRamp().FirstZero().LastTimes(1.3f)),
    RampFill(8, F::kUpperLipT, 3, F::kLipFlap, RisingRamp(1).FirstZero().LastTimes(1.3f))
        .ThenCount(F::kLipFlap, FlipAfter(50)),
};

constexpr FishPick kEyeBend = Mean(F::kSegmentsT, 2, 3);
// The upper lip's columns read its table from the back: column j takes entry 2 - j.
constexpr FishStation kUpperLipAt[] = {At(2), At(1), At(0)};
// The pectoral fin's last four rays hold still.
constexpr FishPick kPectoralRipple = RowUntil(F::kPectoralT, 0, 10);

constexpr FishPart kParts[] = {
    // Body: each strip and its mirror; the body wave moves both sides the same way.
    Part(F::kBodyM)
        .Strips(8)
        .EmptyQuadsFirst()
        .Mirror(FishMirror::kEachStrip)
        .Bend(Row(F::kSegmentsT))
        .Offset(kY, Row(F::kBodyT)),
    Part(F::kLowerLipM)
        .Strips(3)
        .Mirror(FishMirror::kEachStrip)
        .Bend(Entry(F::kSegmentsT, 0))
        .Offset(-kZ, Row(F::kLowerLipT)),
    Part(F::kUpperLipM)
        .Strips(3)
        .Mirror(FishMirror::kEachStrip)
        .Bend(Entry(F::kSegmentsT, 0))
        .Offset(kZ, Stations(F::kUpperLipT, kUpperLipAt)),
    // The eyes: three strips and the pupil's quad each, trembling with the sway.
    Part(F::kEyeM).Strips(3).Bend(kEyeBend).Offset(kX | kZ, SwayValue()),
    Part(F::kEyeM).Strips(1, 3).Mode(kFishQuads).Bend(kEyeBend).Offset(kX | kZ, SwayValue()),
    Part(F::kEyeM).Strips(3).Mirror(FishMirror::kOnly).Bend(kEyeBend).Offset(kX | kZ, SwayValue()),
    Part(F::kEyeM)
        .Strips(1, 3)
        .Mirror(FishMirror::kOnly)
        .Mode(kFishQuads)
        .Bend(kEyeBend)
        .Offset(kX | kZ, SwayValue()),
    // Dorsal: rides the body from ring 6 on; its ripple keeps its size at every size level.
    Part(F::kDorsalM)
        .Scaled(FishScaling::kSplit)
        .Bend(Row(F::kSegmentsT, 6))
        .Offset(kY, Row(F::kBodyT, 6))
        .Offset(kY, Row(F::kDorsalT), 1, true),
    Part(F::kPelvicM).Bend(Row(F::kSegmentsT, 6)).Offset(kX | kY, Row(F::kPelvicT), 1),
    Part(F::kPelvicM)
        .Mirror(FishMirror::kOnly)
        .Bend(Row(F::kSegmentsT, 6))
        .Offset(kX | kY, Row(F::kPelvicT), 1),
    Part(F::kPectoralM).Bend(Entry(F::kSegmentsT, 8)).Offset(kY, kPectoralRipple, 1),
    // The right pectoral is the exact mirror image of the left, ripple included.
    Part(F::kPectoralM)
        .Mirror(FishMirror::kOnly)
        .Bend(Entry(F::kSegmentsT, 8))
        .Offset(kY.Mirrored(), kPectoralRipple, 1),
    Part(F::kAnalM)
        .Bend(Entry(F::kSegmentsT, 11))
        .Offset(kY, Entry(F::kBodyT, 11))
        .Offset(kY, Row(F::kAnalT), 1),
    Part(F::kAnalM)
        .Mirror(FishMirror::kOnly)
        .Bend(Entry(F::kSegmentsT, 11))
        .Offset(kY, Entry(F::kBodyT, 11))
        .Offset(kY.Mirrored(), Row(F::kAnalT), 1),
    // The twin tail: both halves ripple the same way along their free edges.
    Part(F::kTailM)
        .Bend(Entry(F::kSegmentsT, 16))
        .Offset(kY, Entry(F::kBodyT, 15))
        .Offset(kX | kY, Row(F::kTailT), 1),
    Part(F::kTailM)
        .Mirror(FishMirror::kOnly)
        .Bend(Entry(F::kSegmentsT, 16))
        .Offset(kY, Entry(F::kBodyT, 15))
        .Offset(kX | kY, Row(F::kTailT), 1),
};

}  // namespace

std::span<const FishFill> CFish00::Fills() {
    return kFills;
}

std::span<const FishPart> CFish00::Parts(int /*variant*/) {
    return kParts;
}

CFish00::CFish00() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver16, .amplitude = 0, .phaseStep = kPiOver6};
    m_waves[kLipFlap].calls = platform::Rand() % 15;
    m_waves[kLipFlap].amplitude = 0.01f;
    m_waves[kUnreadFlap].calls = platform::Rand() % 15;  // kept, never read
    m_waves[kDorsalWave] = {.waveNumber = kPiOver4, .amplitude = 0, .phaseStep = kPiOver6};
    m_waves[kPelvicWave] = {.waveNumber = kPiOver24, .amplitude = 0.05f, .phaseStep = kPiOver8};
    m_waves[kPectoralWave] = {.waveNumber = kPiOver20, .amplitude = 0, .phaseStep = kPiOver8};
    m_waves[kAnalWave] = {.waveNumber = kPiOver20, .amplitude = 0.001f, .phaseStep = kPiOver8};
    m_waves[kTailWave] = {.waveNumber = kPiOver4, .amplitude = 0.05f, .phaseStep = kPiOver6};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
