#include "models/fish/Fish08.h"

#include "models/fish/FishClassKit.h"
#include "models/fish/FishHulls.h"

namespace {

// Written at every decision of Wander; the pectoral block's amplitude is read by no fill.
constexpr PaceEntry kPace[] = {
    {CFish08::kBodyWave, PaceFixed(kPiOver12), PaceScaled(0.1f), PaceScaled(kPiOver4)},
    {CFish08::kFinWave, PaceFixed(kPiOver5), PaceScaled(0.015f), PaceScaled(kPiOver8)},
    {CFish08::kPectoralWave, PaceFixed(kPiOver24), PaceScaled(0.01f), PaceScaled(kPiOver8)},
};

// Its SetPace draws one number and discards it.
constexpr FishClassData kData{
    .segments = CFish08::kSegments, .pace = kPace, .paceDraws = true, .hull = kShortFishHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

namespace skin = skinlayout::fish8;

using fishkit::Tex;
using mesh::MeshTable;

// Shape data: each curve or profile as a list of points, several to a line. The snout is at -x, the
// back at +z; paired parts are authored on the -y side. Fins whose free edge ripples send it first.
// clang-format off
std::vector<MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<MeshTable> parts;

    // 1. Body: deep and narrow, the back rising steeply behind a short snout; fourteen rings of four
    // bands a side.
    mesh::PartBuilder body("body");
    body.Mirrored().Expect({.drawnVertices = 224, .strips = 4, .rings = 14});
    const auto bodyShape = body.Loft({
        .rings = 14, .strips = 4, .x0 = -0.5, .x1 = 0.2,
        .top = {{-0.5, 0.0}, {-0.45, 0.045}, {-0.36, 0.115}, {-0.24, 0.165}, {-0.12, 0.162},
            {0.0, 0.115}, {0.1, 0.07}, {0.2, 0.045}},
        .bottom = {{-0.5, -0.028}, {-0.45, -0.07}, {-0.34, -0.12}, {-0.2, -0.142}, {-0.06, -0.124},
            {0.08, -0.075}, {0.2, -0.045}},
        .halfWidth = {{-0.5, 0.014}, {-0.44, 0.04}, {-0.3, 0.058}, {-0.15, 0.054}, {0.0, 0.038},
            {0.2, 0.011}},
        .widest = {{-0.5, 0.45}, {0.2, 0.5}},
        .roundness = 2.0, .tex = Tex(skin::kBody),
    });
    parts.push_back(body.Build());

    // 2. Upper jaw: the short snout over the mouth.
    // 3. Lower jaw: the chin.
    fishkit::AddJawPair(parts, {
        .rings = 7, .x0 = -0.53, .x1 = -0.46,
        .top = {{-0.53, -0.008}, {-0.46, 0.03}},
        .bottom = {{-0.53, -0.03}, {-0.46, -0.06}},
        .halfWidth = {{-0.53, 0.01}, {-0.46, 0.038}},
        .roundness = 2.0,
    }, skin::kUpperJaw, skin::kLowerJaw);

    // 4. Dorsal fin: tall, its front rays the longest, on the crown of the back.
    mesh::PartBuilder dorsal("dorsal fin");
    dorsal.Expect({.vertices = 30, .strips = 1, .rings = 15});
    dorsal.Sheet({
        .rings = 15, .on = bodyShape, .firstOnBody = {{-0.25, 1}, {-0.07, 1}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.24, -0.002, 0.24}, {-0.2, -0.002, 0.31}, {-0.15, -0.002, 0.28},
            {-0.1, -0.002, 0.2}, {-0.065, -0.002, 0.15}},
        .secondFirst = true, .tex = Tex(skin::kDorsal),
    });
    parts.push_back(dorsal.Build());

    // 5. The fatty fin: a small rounded flap on the back before the tail.
    mesh::PartBuilder adipose("fatty fin");
    adipose.Expect({.vertices = 18, .strips = 1, .rings = 9});
    adipose.Sheet({
        .rings = 9, .on = bodyShape, .firstOnBody = {{0.06, 1}, {0.13, 1}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{0.065, -0.002, 0.105}, {0.09, -0.002, 0.118}, {0.115, -0.002, 0.1},
            {0.13, -0.002, 0.07}},
        .secondFirst = true, .tex = Tex(skin::kAdipose),
    });
    parts.push_back(adipose.Build());

    // 6. Pectoral fin: a narrow paddle low behind the gill cover, its rings from the root to the tip.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Expect({.vertices = 18, .strips = 1, .rings = 9});
    pectoral.Sheet({
        .rings = 9,
        .first = Curve{{-0.39, -0.04, -0.045}, {-0.33, -0.078, -0.07}, {-0.26, -0.1, -0.095}},
        .second = Curve{{-0.385, -0.04, -0.085}, {-0.315, -0.068, -0.122}, {-0.265, -0.09, -0.128}},
        .transposed = true, .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 7. Pelvic fin: long and pointed, hanging back from the belly; rings from the root to the tip.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Expect({.vertices = 20, .strips = 1, .rings = 10});
    pelvic.Sheet({
        .rings = 10,
        .first = Curve{{-0.28, -0.02, -0.128}, {-0.22, -0.04, -0.2}, {-0.16, -0.05, -0.255}},
        .second = Curve{{-0.24, -0.02, -0.135}, {-0.195, -0.038, -0.2}, {-0.155, -0.048, -0.25}},
        .transposed = true, .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 8. Anal fin: a keel under the rear half, its front rays long.
    mesh::PartBuilder anal("anal fin");
    anal.Expect({.vertices = 20, .strips = 1, .rings = 10});
    anal.Sheet({
        .rings = 10, .on = bodyShape, .firstOnBody = {{-0.08, 0}, {0.09, 0}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.07, -0.002, -0.22}, {-0.01, -0.002, -0.19}, {0.05, -0.002, -0.13},
            {0.095, -0.002, -0.09}},
        .secondFirst = true, .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 9. Tail: deeply forked, nineteen columns from the upper lobe's tip round the fork to the lower.
    mesh::PartBuilder tail("tail fin");
    tail.Expect({.vertices = 38, .strips = 1, .rings = 19});
    tail.Sheet({
        .rings = 19,
        .first = Curve{{0.185, -0.002, 0.042}, {0.205, -0.002, 0.0}, {0.185, -0.002, -0.042}},
        .second = Curve{{0.4, -0.002, 0.2}, {0.5, -0.002, 0.185}, {0.43, -0.002, 0.08},
            {0.35, -0.002, 0.0}, {0.43, -0.002, -0.08}, {0.5, -0.002, -0.185}, {0.4, -0.002, -0.2}},
        .secondFirst = true, .tex = Tex(skin::kTail),
    });
    parts.push_back(tail.Build());

    // 10. Eye: large, three rings of seven points (the last repeats the first).
    mesh::PartBuilder eye("eye");
    eye.Expect({.vertices = 28, .strips = 2, .rings = 7});
    eye.RingCap({
        .points = 7, .radii = {0.4, 0.8, 1.0}, .bulge = 0.012, .startDegrees = 45, .radiusUp = 0.034,
        .radiusAcross = 0.034, .seated = true, .seat = {-0.42, 0.66}, .on = bodyShape,
        .tex = Tex(skin::kEye),
    });
    parts.push_back(eye.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish08::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish08::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish08;

// Every fill grows with the size level, so the parts add their offsets after the level. The fin wave
// runs twice on its one block: the dorsal's table first, then the fatty fin's.
constexpr FishFill kFills[] = {
    // The lower jaw keeps the mouth's rhythm.
    fishkit::LowerJawFill<F>(7),
    fishkit::UpperJawFill<F>(7),
    TurnFill(F::kSegmentsT, 14),
    SineFill(3, F::kBodyT, 14, F::kBodyWave, TailWave(3, 7, 0.01f).TimesLevel().KeepAmplitude()),
    SineFill(4, F::kDorsalT, 15, F::kFinWave, SineWave(5).TimesLevel()),
    SineFill(4, F::kAdiposeT, 9, F::kFinWave, SineWave(5).TimesLevel()),
    SineFill(5, F::kPectoralT, 9, F::kPectoralWave, RisingSineWave(5, 0.007f).TimesLevel().KeepAmplitude()),
    SineFill(6, F::kPelvicT, 10, F::kPelvicWave,
             RisingSineWave(5, 0.005f).TimesLevel().KeepAmplitude().FirstZero()),
    SineFill(7, F::kAnalT, 10, F::kAnalWave, SineWave(5).TimesLevel()),
    SineFill(8, F::kTailT, 19, F::kTailWave, SineWave(5).TimesLevel()),
};

// Where the fins ride on the body, column by column: the dorsal on columns 3 to 6, the fatty fin on 7
// to 11, the anal fin on 6 to 9 and the tail between 12 and 13.
constexpr FishStation kDorsalAt[] = {
    At(3),         At(3),         At(3),         Between(3, 4), At(4), At(4), Between(4, 5), Between(4, 5),
    Between(5, 6), Between(5, 6), Between(5, 6), Between(5, 6), At(6), At(6), At(6)};
constexpr FishStation kAdiposeAt[] = {At(7),          Between(7, 8), At(8),  Between(8, 9), At(9),
                                      Between(9, 10), At(10),        At(10), At(11)};
constexpr FishStation kAnalSwingAt[] = {Between(6, 7), At(7), At(7),         Between(7, 8), At(8),
                                        At(8),         At(8), Between(8, 9), At(9),         At(9)};
constexpr FishStation kTailAt[] = {At(12),          Between(12, 13), Between(12, 13), Between(12, 13),
                                   Between(12, 13), Between(12, 13), Between(12, 13), Between(12, 13),
                                   Between(12, 13), Between(12, 13), Between(12, 13), Between(12, 13),
                                   Between(12, 13), Between(12, 13), Between(12, 13), Between(12, 13),
                                   Between(12, 13), Between(12, 13), At(12)};

using fishkit::SplitPart;
using fishkit::Wave;

// A fin hung on the body: it turns and swings with its columns and ripples along its free edge.
template <std::size_t N>
constexpr FishPart Hung(int mesh, const FishStation (&at)[N], int table) {
    const FishPart p = SplitPart(mesh).Bend(Stations(F::kSegmentsT, at));
    return Wave(Wave(p, kY, Stations(F::kBodyT, at)), kY, Row(table), 0);
}

constexpr FishPart kParts[] = {
    // The body, each band followed by its mirror image, which keeps the sideways wave.
    Wave(SplitPart(F::kBodyM).Strips(4).Mirror(FishMirror::kEachStrip).Bend(Row(F::kSegmentsT)), kY,
         Row(F::kBodyT)),
    fishkit::UpperJawPart<F>(),
    fishkit::LowerJawPart<F>(),
    Hung(F::kDorsalM, kDorsalAt, F::kDorsalT),
    Hung(F::kAdiposeM, kAdiposeAt, F::kAdiposeT),
    // The pectorals scull as a mirrored pair, their tips farthest.
    Wave(SplitPart(F::kPectoralM).Mirror(FishMirror::kEachStrip).Bend(Mean(F::kSegmentsT, 2, 3)),
         (-kY).Mirrored(), Row(F::kPectoralT)),
    Wave(SplitPart(F::kPelvicM).Mirror(FishMirror::kEachStrip).Bend(Entry(F::kSegmentsT, 3)), kY.Mirrored(),
         Row(F::kPelvicT), 0),
    Wave(Wave(SplitPart(F::kAnalM).Bend(Entry(F::kSegmentsT, 10)), kY, Stations(F::kBodyT, kAnalSwingAt)), kY,
         Row(F::kAnalT), 0),
    Hung(F::kTailM, kTailAt, F::kTailT),
    fishkit::EyePart<F>(),
};

}  // namespace

std::span<const FishFill> CFish08::Fills() {
    return kFills;
}

// Its Draw has no variant.
std::span<const FishPart> CFish08::Parts(int /*variant*/) {
    return kParts;
}

CFish08::CFish08() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver12, .amplitude = 0.1f, .phaseStep = kPiOver4};
    fishkit::StartJawFlaps(m_waves, kLowerJawFlap, kUpperJawFlap);
    m_waves[kFinWave] = {.waveNumber = kPiOver6, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kPectoralWave] = {.waveNumber = 0.031415924f, .amplitude = 0.05f, .phaseStep = kPiOver8};
    m_waves[kPelvicWave] = {.waveNumber = kPiOver20, .amplitude = 0.0005f, .phaseStep = kPiOver8};
    m_waves[kAnalWave] = {.waveNumber = kPiOver2, .amplitude = 0.009f, .phaseStep = kPiOver6};
    m_waves[kTailWave] = {.waveNumber = kPiOver2, .amplitude = 0.009f, .phaseStep = kPiOver24};
    StartWanderCounter();
}
