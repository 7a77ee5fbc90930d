#include "models/fish/Fish07.h"

#include "models/fish/FishClassKit.h"
#include "models/fish/FishHulls.h"

namespace {

// Written at every decision of Wander; block 5 is written and read by nothing else.
constexpr PaceEntry kPace[] = {
    {CFish07::kBodyWave, PaceFixed(kPiOver12), PaceScaled(0.1f), PaceScaled(kPiOver4)},
    {CFish07::kDorsalWave, PaceFixed(kPiOver5), PaceScaled(0.015f), PaceScaled(kPiOver8)},
    {CFish07::kPaceOnly, PaceFixed(kPiOver24), PaceScaled(0.02f), PaceScaled(kPiOver8)},
};

// Its SetPace draws one number and discards it.
constexpr FishClassData kData{
    .segments = CFish07::kSegments, .pace = kPace, .paceDraws = true, .hull = kShortFishHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

namespace skin = skinlayout::fish7;

using fishkit::Tex;
using mesh::MeshTable;

// Shape data: each curve or profile as a list of points, several to a line. The snout is at -x, the
// back at +z; paired parts are authored on the -y side.
// clang-format off
std::vector<MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<MeshTable> parts;

    // 1. Body: short and high-backed over a flat belly, boxy with its armour plates; twelve rings of
    // four bands a side.
    mesh::PartBuilder body("body");
    body.Mirrored().Expect({.drawnVertices = 192, .strips = 4, .rings = 12});
    const auto bodyShape = body.Loft({
        .rings = 12, .strips = 4, .x0 = -0.5, .x1 = 0.2,
        .top = {{-0.5, -0.005}, {-0.45, 0.04}, {-0.36, 0.09}, {-0.24, 0.122}, {-0.12, 0.112},
            {0.0, 0.08}, {0.1, 0.05}, {0.2, 0.032}},
        .bottom = {{-0.5, -0.035}, {-0.45, -0.075}, {-0.34, -0.1}, {-0.18, -0.1}, {-0.04, -0.082},
            {0.1, -0.05}, {0.2, -0.032}},
        .halfWidth = {{-0.5, 0.018}, {-0.44, 0.058}, {-0.3, 0.08}, {-0.14, 0.068}, {0.0, 0.046},
            {0.2, 0.014}},
        .widest = {{-0.5, 0.4}, {0.2, 0.45}},
        .roundness = 2.5, .tex = Tex(skin::kBody),
    });
    parts.push_back(body.Build());

    // 2. Upper jaw: the snout's hood, which lifts as the mouth works.
    // 3. Lower jaw: the sucking lips under the snout.
    fishkit::AddJawPair(parts, {
        .rings = 5, .x0 = -0.53, .x1 = -0.46,
        .top = {{-0.53, -0.012}, {-0.46, 0.03}},
        .bottom = {{-0.53, -0.036}, {-0.46, -0.062}},
        .halfWidth = {{-0.53, 0.012}, {-0.46, 0.05}},
        .roundness = 2.5,
    }, skin::kUpperJaw, skin::kLowerJaw);

    // 4. Dorsal fin: tall and triangular, its stout spine in front.
    mesh::PartBuilder dorsal("dorsal fin");
    dorsal.Expect({.vertices = 16, .strips = 1, .rings = 8});
    dorsal.Sheet({
        .rings = 8, .on = bodyShape, .firstOnBody = {{-0.2, 1}, {-0.06, 1}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.19, -0.002, 0.2}, {-0.155, -0.002, 0.25}, {-0.1, -0.002, 0.2},
            {-0.055, -0.002, 0.11}},
        .tex = Tex(skin::kDorsal),
    });
    parts.push_back(dorsal.Build());

    // 5. Pectoral fin: a broad fan behind the gill cover, held out low to the side.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Expect({.vertices = 18, .strips = 1, .rings = 9});
    pectoral.Sheet({
        .rings = 9, .on = bodyShape, .firstOnBody = {{-0.43, 0.22}, {-0.36, 0.18}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.37, -0.12, -0.09}, {-0.29, -0.17, -0.11}, {-0.23, -0.16, -0.11},
            {-0.25, -0.1, -0.1}},
        .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 6. Pelvic fin: a small paddle under the belly.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Expect({.vertices = 16, .strips = 1, .rings = 8});
    pelvic.Sheet({
        .rings = 8, .on = bodyShape, .firstOnBody = {{-0.17, 0.1}, {-0.11, 0.08}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.12, -0.07, -0.15}, {-0.06, -0.08, -0.155}, {-0.045, -0.06, -0.12}},
        .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 7. Anal fin: short, under the tail root.
    mesh::PartBuilder anal("anal fin");
    anal.Expect({.vertices = 14, .strips = 1, .rings = 7});
    anal.Sheet({
        .rings = 7, .on = bodyShape, .firstOnBody = {{-0.04, 0}, {0.06, 0}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{0.0, -0.002, -0.15}, {0.05, -0.002, -0.145}, {0.09, -0.002, -0.09}},
        .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 8. Tail: deeply forked, thirteen columns from the upper lobe's tip round the fork to the lower.
    mesh::PartBuilder tail("tail fin");
    tail.Expect({.vertices = 26, .strips = 1, .rings = 13});
    tail.Sheet({
        .rings = 13,
        .first = Curve{{0.185, -0.002, 0.034}, {0.205, -0.002, 0.0}, {0.185, -0.002, -0.034}},
        .second = Curve{{0.41, -0.002, 0.2}, {0.5, -0.002, 0.17}, {0.42, -0.002, 0.07},
            {0.35, -0.002, 0.0}, {0.42, -0.002, -0.07}, {0.5, -0.002, -0.17}, {0.41, -0.002, -0.2}},
        .tex = Tex(skin::kTail),
    });
    parts.push_back(tail.Build());

    // 9. Eye: high on the head, three rings of five points (the last repeats the first).
    mesh::PartBuilder eye("eye");
    eye.Expect({.vertices = 20, .strips = 2, .rings = 5});
    eye.RingCap({
        .points = 5, .radii = {0.4, 0.8, 1.0}, .bulge = 0.012, .startDegrees = 45, .radiusUp = 0.03,
        .radiusAcross = 0.03, .seated = true, .seat = {-0.38, 0.74}, .on = bodyShape,
        .tex = Tex(skin::kEye),
    });
    parts.push_back(eye.Build());

    // 10 to 12. Barbels: three short threads a side under the snout, front to back.
    const auto barbel = [](const char* name, mesh::Vec3 base, mesh::Vec3 tip) {
        mesh::PartBuilder b(name);
        b.Expect({.vertices = 8, .strips = 1, .rings = 4});
        b.Sheet({
            .rings = 4, .first = Curve{base, tip},
            .second = Curve{{base.x, base.y, base.z - 0.008}, {tip.x, tip.y, tip.z - 0.003}},
            .transposed = true, .tex = Tex(skin::kBarbel),
        });
        return b.Build();
    };
    parts.push_back(barbel("front barbel", {-0.525, -0.01, -0.03}, {-0.6, -0.03, -0.06}));
    parts.push_back(barbel("middle barbel", {-0.51, -0.024, -0.04}, {-0.57, -0.07, -0.07}));
    parts.push_back(barbel("rear barbel", {-0.49, -0.036, -0.05}, {-0.52, -0.08, -0.085}));
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish07::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish07::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish07;

// Every fill grows with the size level, so the parts add their offsets after the level.
constexpr FishFill kFills[] = {
    // The lower jaw keeps the snout's rhythm.
    fishkit::LowerJawFill<F>(5),
    fishkit::UpperJawFill<F>(5),
    TurnFill(F::kSegmentsT, 12),
    SineFill(3, F::kBodyT, 12, F::kBodyWave, TailWave(3, 2, 0.01f).TimesLevel().KeepAmplitude()),
    SineFill(4, F::kDorsalT, 8, F::kDorsalWave, SineWave(3).TimesLevel()),
    SineFill(5, F::kPectoralT, 9, F::kPectoralWave, RisingSineWave(5, 0.005f).TimesLevel().KeepAmplitude()),
    SineFill(6, F::kPelvicT, 8, F::kPelvicWave, RisingSineWave(5, 0.003f).TimesLevel().KeepAmplitude()),
    SineFill(7, F::kAnalT, 7, F::kAnalWave, SineWave(5).TimesLevel()),
    SineFill(8, F::kTailT, 13, F::kTailWave, SineWave(5).TimesLevel()),
};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);
// The dorsal rides columns 5 to 7, the anal fin columns 7 and 8.
constexpr FishStation kDorsalAt[] = {At(5), At(5), At(6), At(6), At(6), Between(6, 7)};
constexpr FishStation kAnalBendAt[] = {At(8), At(8), At(8), At(8), At(8), At(7)};
constexpr FishStation kAnalSwingAt[] = {At(8), At(8), At(8), Between(7, 8), Between(7, 8), At(7)};

using fishkit::SplitPart;
using fishkit::Wave;

constexpr FishPart Body(int strips = 4, int first = 0) {
    FishPart p = Part(F::kBodyM).Strips(strips, first).Scaled(FishScaling::kSplit);
    if (first == 0) p = p.EmptyQuadsFirst();
    return Wave(p.Mirror(FishMirror::kEachStrip).Bend(Row(F::kSegmentsT)), kY, Row(F::kBodyT));
}
constexpr FishPart UpperJaw() {
    return fishkit::UpperJawPart<F>();
}
constexpr FishPart LowerJaw() {
    return fishkit::LowerJawPart<F>();
}
constexpr FishPart Dorsal() {
    const FishPart p = SplitPart(F::kDorsalM).Bend(Stations(F::kSegmentsT, kDorsalAt));
    return Wave(Wave(p, kY, Stations(F::kBodyT, kDorsalAt)), kY, Row(F::kDorsalT), 0);
}
// The right pectoral is the exact mirror of the left, ripple included.
constexpr FishPart Pectoral() {
    return Wave(SplitPart(F::kPectoralM).Mirror(FishMirror::kEachStrip).Bend(Entry(F::kSegmentsT, 1)),
                (-kY).Mirrored(), Row(F::kPectoralT), 0);
}
// Both pelvic fins swing with the body, each ripples its own way.
constexpr FishPart Pelvic() {
    const FishPart p = SplitPart(F::kPelvicM).Mirror(FishMirror::kEachStrip).Bend(Mean(F::kSegmentsT, 5, 6));
    return Wave(Wave(p, kY, Mean(F::kBodyT, 5, 6)), kY.Mirrored(), Row(F::kPelvicT), 0);
}
constexpr FishPart Anal() {
    const FishPart p = SplitPart(F::kAnalM).Bend(Stations(F::kSegmentsT, kAnalBendAt));
    return Wave(Wave(p, kY, Stations(F::kBodyT, kAnalSwingAt)), kY, Row(F::kAnalT), 0);
}
constexpr FishPart Tail() {
    const FishPart p = SplitPart(F::kTailM).Bend(Entry(F::kSegmentsT, 11));
    return Wave(Wave(p, kY, Entry(F::kBodyT, 10)), kY, Row(F::kTailT), 0);
}
constexpr FishPart Eye() {
    return fishkit::EyePart<F>();
}
// The barbels twitch sideways with the tip of the snout's hood.
constexpr FishPart Barbel(int mesh) {
    return Wave(SplitPart(mesh).Mirror(FishMirror::kEachStrip).Bend(kSeg0), kY, Entry(F::kUpperJawT, 0));
}

constexpr FishPart kWhole[] = {
    Body(),
    UpperJaw(),
    LowerJaw(),
    Dorsal(),
    Pectoral(),
    Pelvic(),
    Anal(),
    Tail(),
    Eye(),
    Barbel(F::kFrontBarbelM),
    Barbel(F::kMiddleBarbelM),
    Barbel(F::kRearBarbelM),
};

// The short variants: the fish scaled down, its length parts pulled in by a further factor, the
// snout's first row raised and the tail's root row drawn in toward the fork.
constexpr float kShortTailRoot[] = {0,       -0.005f, -0.01f,  -0.015f, -0.02f,  -0.025f, -0.007f,
                                    -0.006f, -0.005f, -0.004f, -0.003f, -0.002f, -0.001f};
constexpr float kShorterTailRoot[] = {0,     0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.07f,
                                      0.06f, 0.05f, 0.04f, 0.03f, 0.02f, 0.01f};

constexpr FishPart kShort[] = {
    ScaleStep(0.7f, 1, 1),
    Body(1).Stretch(kX, 0.6f).Offset(kZ, Constant(0.02f), 0),
    Body(3, 1).Stretch(kX, 0.6f),
    UpperJaw().Stretch(kX, 0.6f),
    LowerJaw().Stretch(kX, 0.6f),
    Pectoral().Stretch(kX, 0.6f),
    Tail().Stretch(kX, 0.6f).Offset(kX, Values(kShortTailRoot), 0),
    Eye().Stretch(kX, 0.6f),
};
constexpr FishPart kShorter[] = {
    ScaleStep(0.7f, 0.8f, 0.5f),
    Body(1).Stretch(kX, 0.4f).Offset(kZ, Constant(0.01f), 0),
    Body(3, 1).Stretch(kX, 0.4f),
    UpperJaw().Stretch(kX, 0.4f),
    LowerJaw().Stretch(kX, 0.4f),
    Pectoral().Stretch(kX, 0.4f),
    Tail().Stretch(kX, 0.4f).Offset(kX, Values(kShorterTailRoot), 0),
    Eye().Stretch(kX, 0.4f),
};

}  // namespace

const FishClassData& CFish07::SwimData() {
    return kData;
}

std::span<const FishFill> CFish07::Fills() {
    return kFills;
}

std::span<const FishPart> CFish07::Parts(int variant) {
    switch (variant) {
        case 0:
        case 1:
            return kWhole;
        case 3:
            return kShort;
        case 4:
            return kShorter;
        default:
            return {};
    }
}

CFish07::CFish07() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver12, .amplitude = 0.1f, .phaseStep = kPiOver4};
    fishkit::StartJawFlaps(m_waves, kLowerJawFlap, kUpperJawFlap);
    m_waves[kDorsalWave] = {.waveNumber = kPiOver20, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kPectoralWave] = {.waveNumber = kPiOver5, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kPelvicWave] = {.waveNumber = kPiOver20, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kAnalWave] = {.waveNumber = kPiOver2, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kTailWave] = {.waveNumber = kPiOver6, .amplitude = 0.03f, .phaseStep = kPiOver6};
    StartWanderCounter();
}
