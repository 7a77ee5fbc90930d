#include "models/fish/Fish02.h"

#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

// Start values of the box and the points; the first pass replaces them before anything reads them.
constexpr FishHullSet kHull{
    .extent = {1, 0.610842f, 0.23883f},
    .box = {0.5f, -0.5f, 0.119415f, -0.119415f, 0.305421f, -0.305421f},
    .outerBoxFields = 0,
    .head = {0.5f, -0.0002507f, 0.0411381f},
    .tail = {-0.5f, 0, 0.049936f},
};

// Written at every decision of Wander; the body wave and the two flaps keep their start values.
constexpr PaceEntry kPace[] = {
    {CFish02::kPart2Wave, PaceFixed(kPiOver4), PaceScaled(0.02f), PaceScaled(kPiOver6)},
    {CFish02::kPart6Wave, PaceFixed(kPiOver24), PaceScaled(0.02f), PaceScaled(kPiOver8)},
    {CFish02::kPart8Wave, PaceFixed(kPiOver20), PaceScaled(0.01f), PaceScaled(kPiOver8)},
    {CFish02::kPart10Wave, PaceFixed(kPiOver10), PaceScaled(0.03f), PaceScaled(kPiOver6)},
};

// Its SetPace draws no number.
constexpr FishClassData kData{
    .segments = CFish02::kSegments, .pace = kPace, .paceDraws = false, .hull = kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish2": models/fish/SkinLayouts.h, which the asset
// generator paints from too (texture space, t before the tables' + 1).
namespace skin = skinlayout::fish2;

using fishkit::Tex;
using mesh::MeshTable;
using Pos = std::array<float, 3>;

// A copy of a table with every position moved; the variants' factors apply to the size-scaled
// positions, so in the table they are plain lengths.
MeshTable Reshaped(const MeshTable& t, const char* name, const mesh::MoveVertex& move) {
    return mesh::Moved(t, name, move);
}

// Shape data: each curve or profile as a list of points, several to a line. The snout is at -x, the
// back at +z; paired parts are authored on the -y side.
// clang-format off
std::vector<MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<MeshTable> parts;

    // 1. Body: slender, deepest under the gill cover, with a deep tail root; 23 rings of four bands a
    // side.
    mesh::PartBuilder body("body");
    body.Mirrored().Expect({.vertices = 184, .drawnVertices = 368, .strips = 4, .rings = 23});
    const auto bodyShape = body.Loft({
        .rings = 23, .strips = 4, .x0 = -0.5, .x1 = 0.02,
        .top = {{-0.5, 0.012}, {-0.47, 0.035}, {-0.4, 0.066}, {-0.3, 0.086}, {-0.2, 0.083},
            {-0.12, 0.068}, {-0.05, 0.05}, {0.02, 0.04}},
        .bottom = {{-0.5, -0.006}, {-0.46, -0.034}, {-0.38, -0.074}, {-0.26, -0.102}, {-0.17, -0.097},
            {-0.1, -0.068}, {-0.04, -0.045}, {0.02, -0.038}},
        .halfWidth = {{-0.5, 0.012}, {-0.45, 0.034}, {-0.35, 0.048}, {-0.22, 0.047}, {-0.1, 0.031},
            {0.02, 0.012}},
        .roundness = 2.1, .tex = Tex(skin::kBody),
    });
    parts.push_back(body.Build());

    // 2. Dorsal fin: long and flowing, from the rear of the back out over the tail.
    mesh::PartBuilder dorsal("dorsal fin");
    dorsal.Expect({.vertices = 18, .strips = 1, .rings = 9});
    dorsal.Sheet({
        .rings = 9, .on = bodyShape, .firstOnBody = {{-0.1, 1}, {0.015, 1}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.07, -0.002, 0.15}, {0.0, -0.002, 0.205}, {0.08, -0.002, 0.215},
            {0.15, -0.002, 0.17}, {0.17, -0.002, 0.09}},
        .tex = Tex(skin::kDorsal),
    });
    parts.push_back(dorsal.Build());

    // 3. Anal fin: a small fin under the tail root (drawn by variants 5 and 7 only).
    mesh::PartBuilder anal("anal fin");
    anal.Expect({.vertices = 16, .strips = 1, .rings = 8});
    anal.Sheet({
        .rings = 8, .on = bodyShape, .firstOnBody = {{-0.075, 0}, {0.015, 0}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.045, -0.002, -0.12}, {0.02, -0.002, -0.14}, {0.08, -0.002, -0.11},
            {0.095, -0.002, -0.065}},
        .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 4. Lower jaw: a trough from the chin (column 0, which drops furthest) back to the hinge.
    mesh::PartBuilder lower("lower jaw");
    lower.Mirrored().Expect({.vertices = 60, .drawnVertices = 120, .strips = 5, .rings = 6});
    lower.Loft({
        .rings = 6, .strips = 5, .from = 0, .to = 0.5, .x0 = -0.52, .x1 = -0.48,
        .top = {{-0.52, 0.004}, {-0.48, 0.006}},
        .bottom = {{-0.52, -0.002}, {-0.48, -0.02}},
        .halfWidth = {{-0.52, 0.008}, {-0.48, 0.022}},
        .tex = Tex(skin::kLowerJaw),
    });
    parts.push_back(lower.Build());

    // 5. Upper jaw: the snout's hood over the mouth.
    mesh::PartBuilder upper("upper jaw");
    upper.Mirrored().Expect({.vertices = 40, .drawnVertices = 80, .strips = 5, .rings = 4});
    upper.Loft({
        .rings = 4, .strips = 5, .from = 0.5, .to = 1, .x0 = -0.52, .x1 = -0.48,
        .top = {{-0.52, 0.012}, {-0.48, 0.03}},
        .bottom = {{-0.52, 0.004}, {-0.48, 0.006}},
        .halfWidth = {{-0.52, 0.009}, {-0.48, 0.022}},
        .tex = Tex(skin::kUpperJaw),
    });
    parts.push_back(upper.Build());

    // 6. Pectoral fin: a small clear paddle behind the gill cover.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Expect({.vertices = 18, .strips = 1, .rings = 9});
    pectoral.Sheet({
        .rings = 9, .on = bodyShape, .firstOnBody = {{-0.39, 0.42}, {-0.36, 0.35}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.33, -0.085, -0.005}, {-0.28, -0.115, -0.035}, {-0.25, -0.11, -0.065},
            {-0.265, -0.08, -0.08}},
        .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 7. Pelvic fin: a narrow fin from the belly, pointing down and back.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Expect({.vertices = 14, .strips = 1, .rings = 7});
    pelvic.Sheet({
        .rings = 7, .on = bodyShape, .firstOnBody = {{-0.145, 0.12}, {-0.11, 0.1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.11, -0.035, -0.16}, {-0.07, -0.045, -0.175}, {-0.05, -0.04, -0.14}},
        .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 8. Tail: a broad fan of seven rays from the tail root, each sent five times (the last seven) so
    // that the outer edge ripples in 37 columns.
    mesh::PartBuilder tail("tail fin");
    tail.Expect({.vertices = 14, .strips = 1, .rings = 7});
    tail.Sheet({
        .rings = 7,
        .first = Curve{{-0.004, -0.002, 0.038}, {0.008, -0.002, 0.0}, {-0.004, -0.002, -0.036}},
        .second = Curve{{0.3, -0.002, 0.3}, {0.42, -0.002, 0.245}, {0.485, -0.002, 0.11},
            {0.5, -0.002, 0.0}, {0.485, -0.002, -0.11}, {0.42, -0.002, -0.245}, {0.3, -0.002, -0.3}},
        .tex = Tex(skin::kTail),
    });
    parts.push_back(mesh::RepeatRings(tail.Build(), 0, {5, 5, 5, 5, 5, 5, 7}));

    // 9. Eye: four rings of nine points (the last repeats the first) from the pupil's edge out to the
    // rim, and the pupil closed by one quad.
    mesh::PartBuilder eye("eye");
    eye.Mirrored().Expect({.vertices = 54, .strips = 3, .rings = 9});
    eye.RingCap({
        .points = 9, .radii = {0.32, 0.6, 0.85, 1.0}, .bulge = 0.013, .radiusUp = 0.024,
        .radiusAcross = 0.024, .seated = true, .seat = {-0.445, 0.66}, .on = bodyShape,
        .tex = Tex(skin::kEye),
    });
    const float pupilS = static_cast<float>(0.5 * (skin::kEye.s0 + skin::kEye.s1));
    const float pupilT = static_cast<float>(1 + 0.5 * (skin::kEye.t0 + skin::kEye.t1));
    parts.push_back(mesh::AppendQuad(eye.Build(), {0, 4, 8, 12}, {pupilS, pupilT}));

    // The variants' copies.
    // Copies: the pushes below may move the parts.
    const MeshTable dorsalM = parts[CFish02::kDorsalM];
    const MeshTable analM = parts[CFish02::kAnalM];
    const MeshTable pelvicM = parts[CFish02::kPelvicM];
    const MeshTable tailM = parts[CFish02::kTailM];
    parts.push_back(Reshaped(dorsalM, "dorsal fin, variant 7",
        [](Pos p, int, int, int) { return Pos{p[0] * 0.8f, p[1], p[2] * 0.6f}; }));
    parts.push_back(Reshaped(analM, "anal fin, variant 5",
        [](Pos p, int, int, int side) { return Pos{p[0], p[1], p[2] - (side ? 0.5f : 0.1f)}; }));
    parts.push_back(Reshaped(analM, "anal fin, variant 7",
        [](Pos p, int, int, int side) { return Pos{p[0], p[1], p[2] - (side ? 0.31f : 0.2f)}; }));
    parts.push_back(Reshaped(pelvicM, "pelvic fin, variant 5", [](Pos p, int, int, int side) {
        return Pos{p[0] - 0.1f, p[1], p[2] + (side ? -0.2f : 0.04f)};
    }));
    parts.push_back(Reshaped(tailM, "tail rays, variant 3", [](Pos p, int, int ring, int side) {
        return Pos{p[0] + (side && ring % 2 == 0 ? 0.05f : 0.0f), p[1], p[2] * 2};
    }));
    parts.push_back(Reshaped(tailM, "tail rays, variant 4", [](Pos p, int, int ring, int side) {
        return Pos{p[0] + (side && ring % 2 == 0 ? 0.1f : 0.0f), p[1], p[2]};
    }));
    parts.push_back(Reshaped(tailM, "tail fan, variant 5", [](Pos p, int, int ring, int side) {
        const float dx = side ? (ring % 2 == 0 ? -0.05f : -0.1f) : 0.0f;
        return Pos{p[0] + dx, p[1], p[2]};
    }));
    parts.push_back(Reshaped(tailM, "tail fan, variant 7", [](Pos p, int, int, int side) {
        return side ? Pos{p[0] - 0.1f, p[1], p[2] * 0.5f} : p;
    }));
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish02::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish02::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish02;

constexpr FishFill kFills[] = {
    TurnFill(F::kSegmentsT, 26),
    // The body swings from ring 13 on, its phase moving on every 12th pass.
    SineFill(1, F::kBodyT, 26, F::kBodyWave, TailWave(10, 13, 0.0038461538f)),
    SineFill(2, F::kDorsalT, 9, F::kPart2Wave, SineWave(1)),
    SineFill(3, F::kPectoralT, 12, F::kPart6Wave, SineWave(5)),
    SineFill(4, F::kPelvicT, 7, F::kPart8Wave, RisingSineWave(5, 0.01f).FirstZero()),
    // The tail's columns 22 to 25 ripple with column 21.
    SineFill(5, F::kTailT, 37, F::kPart10Wave, SineWave(2).Times(0.5f).Hold(21, 22, 25)),
    RampFill(6, F::kLowerJawT, 6, F::kPart4Flap, FallingRamp().LastTimes(0)),
    // The upper jaw's ramp has no slope; its fill keeps the mouth's rhythm (every 52nd pass).
    RampFill(7, F::kUpperJawT, 4, F::kPart5Flap, FallingRamp().LastTimes(0))
        .ThenCount(F::kPart5Flap, FlipAfter(50)),
};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);
constexpr FishPick kEyeBend = Entry(F::kSegmentsT, 3);
// Where the dorsal's and the anal fin's rays ride: on rings 17 (18) to 22, the last ones on ring 21.
constexpr FishStation kDorsalAt[] = {At(17), At(18), At(19), At(20), At(21), At(22), At(21)};
constexpr FishStation kAnalAt[] = {At(18), At(19), At(20), At(21), At(22), At(21)};

constexpr FishPart Body() {
    return Part(F::kBodyM)
        .Strips(4)
        .EmptyQuadsFirst()
        .Mirror(FishMirror::kEachStrip)
        .Bend(Row(F::kSegmentsT))
        .Offset(kY, Row(F::kBodyT));
}
constexpr FishPart Dorsal(int mesh) {
    return Part(mesh)
        .Bend(Stations(F::kSegmentsT, kDorsalAt))
        .Offset(kY, Stations(F::kBodyT, kDorsalAt))
        .Offset(kY, Row(F::kDorsalT), 1);
}
// The anal fin ripples at its root with the dorsal's wave, one column on.
constexpr FishPart Anal(int mesh) {
    return Part(mesh)
        .Bend(Stations(F::kSegmentsT, kAnalAt))
        .Offset(kY, Stations(F::kBodyT, kAnalAt))
        .Offset(kY, Row(F::kDorsalT, 1), 0);
}
constexpr FishPart LowerJaw() {
    return Part(F::kLowerJawM)
        .Strips(5)
        .Mirror(FishMirror::kEachStrip)
        .Bend(kSeg0)
        .Offset(-kZ, Row(F::kLowerJawT));
}
constexpr FishPart UpperJaw() {
    return Part(F::kUpperJawM)
        .Strips(5)
        .Mirror(FishMirror::kEachStrip)
        .Bend(kSeg0)
        .Offset(kZ, Row(F::kUpperJawT));
}
constexpr FishPart Pectoral(FishMirror m) {
    return Part(F::kPectoralM)
        .Mirror(m)
        .Bend(Entry(F::kSegmentsT, 12))
        .Offset(kX | kY, Row(F::kPectoralT), 1);
}
constexpr FishPart Pelvic(int mesh, int bendAt) {
    return Part(mesh)
        .Bend(Entry(F::kSegmentsT, bendAt))
        .Offset(kY, Entry(F::kBodyT, 16))
        .Offset(kY, Row(F::kPelvicT), 1);
}
// The right pelvic fin: the mirror image, rippling the other way.
constexpr FishPart RightPelvic() {
    return Part(F::kPelvicM)
        .Mirror(FishMirror::kOnly)
        .Bend(Entry(F::kSegmentsT, 16))
        .Offset(kY, Entry(F::kBodyT, 16))
        .Offset(-kY, Row(F::kPelvicT), 1);
}
constexpr FishPart Tail(int mesh, unsigned mode = kFishQuadStrip) {
    return Part(mesh)
        .Mode(mode)
        .Bend(Entry(F::kSegmentsT, 21))
        .Offset(kY, Entry(F::kBodyT, 21))
        .Offset(kY, Row(F::kTailT), 1);
}
// The eyes: three strips and the pupil's quad, trembling with the sway.
constexpr FishPart Eye(bool quad, FishMirror m) {
    const FishPart p = Part(F::kEyeM).Mirror(m).Bend(kEyeBend).Offset(kX | kZ, SwayValue());
    return quad ? p.Strips(1, 3).Mode(kFishQuads) : p.Strips(3);
}

constexpr FishPart kPlain[] = {
    Body(),
    Dorsal(F::kDorsalM),
    LowerJaw(),
    UpperJaw(),
    Pectoral(FishMirror::kNone),
    Pectoral(FishMirror::kOnly),
    Pelvic(F::kPelvicM, 16),
    RightPelvic(),
    Tail(F::kTailM),
    Eye(false, FishMirror::kNone),
    Eye(true, FishMirror::kNone),
    Eye(false, FishMirror::kOnly),
    Eye(true, FishMirror::kOnly),
};

// Variant 3: the plain list with the deep tail.
constexpr auto kDeepTail = WithPartAt(kPlain, 8, Tail(F::kTailDeepM));

// The tail as seven fans of rays, at 0, +-30, +-60 and +-90 degrees about the fish's side axis; no
// dorsal fin.
constexpr FishPart Rays() {
    return Tail(F::kTailRaysM, kFishLines);
}
constexpr FishPart kRayFan[] = {
    Body(),
    LowerJaw(),
    UpperJaw(),
    Pectoral(FishMirror::kNone),
    Pectoral(FishMirror::kOnly),
    Pelvic(F::kPelvicM, 16),
    RightPelvic(),
    Rays(),
    PushStep(),
    RotateStep(-30, 0, 1, 0),
    Rays(),
    RotateStep(60, 0, 1, 0),
    Rays(),
    PopStep(),
    PushStep(),
    RotateStep(-60, 0, 1, 0),
    Rays(),
    RotateStep(120, 0, 1, 0),
    Rays(),
    PopStep(),
    PushStep(),
    RotateStep(-90, 0, 1, 0),
    Rays(),
    RotateStep(180, 0, 1, 0),
    Rays(),
    PopStep(),
    Eye(false, FishMirror::kNone),
    Eye(true, FishMirror::kNone),
    Eye(false, FishMirror::kOnly),
    Eye(true, FishMirror::kOnly),
};

// A long anal fin, the pelvic fins lowered, and the tail as ray fans over sheet fans at 0, +-15 and
// +-30 degrees; no pectoral fins and no right pelvic fin.
constexpr FishPart Lines() {
    return Tail(F::kTailM, kFishLines);
}
constexpr FishPart Fan() {
    return Tail(F::kTailFanM);
}
constexpr FishPart kSwordFan[] = {
    Body(),
    Dorsal(F::kDorsalM),
    PushStep(),
    ScaleStep(1.5f, 1, 1),
    Anal(F::kAnalDeepM),
    PopStep(),
    LowerJaw(),
    UpperJaw(),
    Pelvic(F::kPelvicLowM, 12),
    Lines(),
    PushStep(),
    RotateStep(-15, 0, 1, 0),
    Lines(),
    Fan(),
    RotateStep(30, 0, 1, 0),
    Lines(),
    Fan(),
    PopStep(),
    PushStep(),
    RotateStep(-30, 0, 1, 0),
    Lines(),
    Fan(),
    RotateStep(60, 0, 1, 0),
    Lines(),
    Fan(),
    PopStep(),
    Eye(false, FishMirror::kNone),
    Eye(true, FishMirror::kNone),
    Eye(false, FishMirror::kOnly),
    Eye(true, FishMirror::kOnly),
};

// The whole fish taller and shorter, a low dorsal, a long anal fin and the short tail sheet.
constexpr FishPart kTall[] = {
    ScaleStep(0.8f, 1, 1.5f),
    Body(),
    Dorsal(F::kDorsalLowM),
    PushStep(),
    ScaleStep(0.4f, 1, 1),
    Anal(F::kAnalLongM),
    PopStep(),
    LowerJaw(),
    UpperJaw(),
    Pectoral(FishMirror::kNone),
    Pectoral(FishMirror::kOnly),
    Pelvic(F::kPelvicM, 16),
    RightPelvic(),
    Tail(F::kTailShortM),
    Eye(false, FishMirror::kNone),
    Eye(true, FishMirror::kNone),
    Eye(false, FishMirror::kOnly),
    Eye(true, FishMirror::kOnly),
};

}  // namespace

std::span<const FishFill> CFish02::Fills() {
    return kFills;
}

std::span<const FishPart> CFish02::Parts(int variant) {
    switch (variant) {
        case 3:
            return kDeepTail;
        case 4:
            return kRayFan;
        case 5:
            return kSwordFan;
        case 7:
            return kTall;
        default:
            return kPlain;
    }
}

CFish02::CFish02() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kPart5Flap].calls = platform::Rand() % 15;
    m_waves[kPart5Flap].amplitude = 0;
    m_waves[kPart4Flap].calls = platform::Rand() % 15;  // kept, never read
    m_waves[kPart4Flap].amplitude = 0.005f;
    m_waves[kPart2Wave] = {.waveNumber = kPiOver4, .amplitude = 0.02f, .phaseStep = kPiOver6};
    m_waves[kPart6Wave] = {.waveNumber = kPiOver24, .amplitude = 0.02f, .phaseStep = kPiOver8};
    m_waves[kPart8Wave] = {.waveNumber = kPiOver20, .amplitude = 0.005f, .phaseStep = kPiOver8};
    m_waves[kPart10Wave] = {.waveNumber = kPiOver20, .amplitude = 0.03f, .phaseStep = kPiOver12};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
