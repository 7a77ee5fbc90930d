#include "models/fish/Fish09.h"

#include "models/fish/Fish07.h"
#include "models/fish/FishClassKit.h"

namespace {

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

namespace skin = skinlayout::fish9;

using fishkit::Tex;
using mesh::MeshTable;

// Shape data: each curve or profile as a list of points, several to a line. The snout is at -x, the
// back at +z; paired parts are authored on the -y side. Fins whose first row ripples send their free
// edge first; the second dorsal, which ripples on its second row, sends its root first.
// clang-format off
std::vector<MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<MeshTable> parts;

    // 1. Body: round and long behind a broad, flat-topped head, the belly flat; twelve rings of four
    // bands a side.
    mesh::PartBuilder body("body");
    body.Mirrored().Expect({.drawnVertices = 192, .strips = 4, .rings = 12});
    const auto bodyShape = body.Loft({
        .rings = 12, .strips = 4, .x0 = -0.5, .x1 = 0.2,
        .top = {{-0.5, 0.0}, {-0.44, 0.045}, {-0.34, 0.082}, {-0.2, 0.098}, {-0.05, 0.09}, {0.1, 0.066},
            {0.2, 0.05}},
        .bottom = {{-0.5, -0.035}, {-0.44, -0.068}, {-0.32, -0.088}, {-0.15, -0.09}, {0.0, -0.076},
            {0.1, -0.06}, {0.2, -0.048}},
        .halfWidth = {{-0.5, 0.028}, {-0.44, 0.062}, {-0.34, 0.08}, {-0.2, 0.07}, {0.0, 0.05},
            {0.2, 0.022}},
        .widest = {{-0.5, 0.45}, {0.2, 0.45}},
        .roundness = 2.2, .tex = Tex(skin::kBody),
    });
    parts.push_back(body.Build());

    // 2. Upper jaw: the wide upper lip.
    // 3. Lower jaw: the heavy chin.
    fishkit::AddJawPair(parts, {
        .rings = 6, .x0 = -0.53, .x1 = -0.46,
        .top = {{-0.53, -0.026}, {-0.46, 0.035}},
        .bottom = {{-0.53, -0.026}, {-0.46, -0.07}},
        .halfWidth = {{-0.53, 0.022}, {-0.46, 0.058}},
        .roundness = 2.2,
    }, skin::kUpperJaw, skin::kLowerJaw);

    // 4. First dorsal fin: short and rounded, mid-back.
    mesh::PartBuilder dorsal("dorsal fin");
    dorsal.Expect({.vertices = 16, .strips = 1, .rings = 8});
    dorsal.Sheet({
        .rings = 8, .on = bodyShape, .firstOnBody = {{-0.2, 1}, {-0.08, 1}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.19, -0.002, 0.18}, {-0.15, -0.002, 0.2}, {-0.11, -0.002, 0.175},
            {-0.085, -0.002, 0.12}},
        .secondFirst = true, .tex = Tex(skin::kDorsal),
    });
    parts.push_back(dorsal.Build());

    // 5. Second dorsal fin: longer and lower, behind the first; its root comes first.
    mesh::PartBuilder rear("second dorsal fin");
    rear.Expect({.vertices = 10, .strips = 1, .rings = 5});
    rear.Sheet({
        .rings = 5, .on = bodyShape, .firstOnBody = {{-0.04, 1}, {0.12, 1}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.03, -0.002, 0.155}, {0.04, -0.002, 0.155}, {0.1, -0.002, 0.125},
            {0.128, -0.002, 0.08}},
        .tex = Tex(skin::kRearDorsal),
    });
    parts.push_back(rear.Build());

    // 6. Pectoral fin: a broad rounded fan held out from the flank behind the head.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Expect({.vertices = 12, .strips = 1, .rings = 6});
    pectoral.Sheet({
        .rings = 6,
        .first = Curve{{-0.345, -0.074, 0.01}, {-0.35, -0.08, -0.03}, {-0.345, -0.074, -0.068}},
        .second = Curve{{-0.3, -0.11, 0.025}, {-0.22, -0.14, -0.015}, {-0.2, -0.14, -0.06},
            {-0.245, -0.11, -0.1}},
        .secondFirst = true, .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 7. Pelvic fin: each half of the cup under the chest.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Expect({.vertices = 18, .strips = 1, .rings = 9});
    pelvic.Sheet({
        .rings = 9, .on = bodyShape, .firstOnBody = {{-0.31, 0.08}, {-0.2, 0.08}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.305, -0.03, -0.14}, {-0.25, -0.045, -0.165}, {-0.2, -0.035, -0.155},
            {-0.18, -0.02, -0.11}},
        .secondFirst = true, .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 8. Anal fin: under the second dorsal, and like it.
    mesh::PartBuilder anal("anal fin");
    anal.Expect({.vertices = 18, .strips = 1, .rings = 9});
    anal.Sheet({
        .rings = 9, .on = bodyShape, .firstOnBody = {{-0.02, 0}, {0.11, 0}}, .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.01, -0.002, -0.15}, {0.05, -0.002, -0.145}, {0.1, -0.002, -0.115},
            {0.118, -0.002, -0.08}},
        .secondFirst = true, .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 9. Tail: a rounded fan, fourteen columns from its upper edge round to its lower.
    mesh::PartBuilder tail("tail fin");
    tail.Expect({.vertices = 28, .strips = 1, .rings = 14});
    tail.Sheet({
        .rings = 14,
        .first = Curve{{0.185, -0.002, 0.046}, {0.205, -0.002, 0.0}, {0.185, -0.002, -0.046}},
        .second = Curve{{0.29, -0.002, 0.1}, {0.39, -0.002, 0.105}, {0.46, -0.002, 0.045},
            {0.475, -0.002, -0.01}, {0.445, -0.002, -0.07}, {0.37, -0.002, -0.1}, {0.29, -0.002, -0.09}},
        .secondFirst = true, .tex = Tex(skin::kTail),
    });
    parts.push_back(tail.Build());

    // 10. Eye: set high on the head, three rings of five points (the last repeats the first).
    mesh::PartBuilder eye("eye");
    eye.Expect({.vertices = 20, .strips = 2, .rings = 5});
    eye.RingCap({
        .points = 5, .radii = {0.4, 0.8, 1.0}, .bulge = 0.014, .startDegrees = 0, .radiusUp = 0.028,
        .radiusAcross = 0.028, .seated = true, .seat = {-0.4, 0.82}, .on = bodyShape,
        .tex = Tex(skin::kEye),
    });
    parts.push_back(eye.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish09::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish09::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish09;

// Every fill grows with the size level, so the parts add their offsets after the level.
constexpr FishFill kFills[] = {
    // The lower jaw keeps the mouth's rhythm.
    fishkit::LowerJawFill<F>(6),
    fishkit::UpperJawFill<F>(6),
    TurnFill(F::kSegmentsT, 12),
    SineFill(3, F::kBodyT, 12, F::kBodyWave, TailWave(5, 6, 0.01f).TimesLevel().KeepAmplitude()),
    SineFill(4, F::kDorsalT, 8, F::kDorsalWave, SineWave(3).TimesLevel()),
    SineFill(5, F::kRearDorsalT, 5, F::kRearDorsalWave, SineWave(5).TimesLevel()),
    SineFill(6, F::kPectoralT, 6, F::kPectoralWave, SineWave(5).TimesLevel()),
    SineFill(7, F::kPelvicT, 9, F::kPelvicWave, SineWave(5).TimesLevel().FirstZero()),
    SineFill(8, F::kAnalT, 10, F::kAnalWave, SineWave(5).TimesLevel()),
    SineFill(9, F::kTailT, 14, F::kTailWave, SineWave(5).TimesLevel()),
};

// Where the fins ride on the body, column by column: the first dorsal on columns 5 to 7, the second on
// 8 and 9, the anal fin on 7 and 8 and the tail on 10 and 11.
constexpr FishStation kDorsalAt[] = {At(5),         Between(5, 6), Between(5, 6), At(6),
                                     Between(6, 7), Between(6, 7), At(7),         At(7)};
constexpr FishStation kRearDorsalAt[] = {At(8), At(8), At(8), Between(8, 9), At(9)};
constexpr FishStation kAnalAt[] = {At(7), At(7), Between(7, 8), Between(7, 8), Between(7, 8),
                                   At(8), At(8), At(8),         At(8)};
constexpr FishStation kTailAt[] = {At(10), At(10), At(11), At(11), At(11), At(11), At(11),
                                   At(11), At(11), At(11), At(11), At(11), At(10), At(10)};

using fishkit::SplitPart;
using fishkit::Wave;

// A fin hung on the body: it turns and swings with its columns and ripples along one row.
template <std::size_t N>
constexpr FishPart Hung(int mesh, const FishStation (&at)[N], int table, int row = 0) {
    const FishPart p = SplitPart(mesh).Bend(Stations(F::kSegmentsT, at));
    return Wave(Wave(p, kY, Stations(F::kBodyT, at)), kY, Row(table), row);
}

constexpr FishPart kParts[] = {
    // The body, each band followed by its mirror image, which keeps the sideways wave.
    Wave(SplitPart(F::kBodyM).Strips(4).Mirror(FishMirror::kEachStrip).Bend(Row(F::kSegmentsT)), kY,
         Row(F::kBodyT)),
    fishkit::UpperJawPart<F>(),
    fishkit::LowerJawPart<F>(),
    Hung(F::kDorsalM, kDorsalAt, F::kDorsalT),
    Hung(F::kRearDorsalM, kRearDorsalAt, F::kRearDorsalT, 1),
    // Both pectoral fans beat up and down together.
    Wave(SplitPart(F::kPectoralM).Mirror(FishMirror::kEachStrip).Bend(Entry(F::kSegmentsT, 3)), kZ,
         Row(F::kPectoralT), 0),
    // The pelvic cup's halves wave sideways as mirror images.
    Wave(SplitPart(F::kPelvicM).Mirror(FishMirror::kEachStrip).Bend(Entry(F::kSegmentsT, 5)), kY.Mirrored(),
         Row(F::kPelvicT), 0),
    Hung(F::kAnalM, kAnalAt, F::kAnalT),
    Hung(F::kTailM, kTailAt, F::kTailT),
    fishkit::EyePart<F>(),
};

}  // namespace

std::span<const FishFill> CFish09::Fills() {
    return kFills;
}

// Its Draw has no variant.
std::span<const FishPart> CFish09::Parts(int /*variant*/) {
    return kParts;
}

CFish09::CFish09() : CFishClass(CFish07::SwimData()) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver12, .amplitude = 0.1f, .phaseStep = kPiOver4};
    fishkit::StartJawFlaps(m_waves, kLowerJawFlap, kUpperJawFlap);
    m_waves[kDorsalWave] = {.waveNumber = kPiOver5, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kRearDorsalWave] = {.waveNumber = kPiOver5, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kPectoralWave] = {.waveNumber = kPiOver24, .amplitude = 0.05f, .phaseStep = kPiOver8};
    m_waves[kPelvicWave] = {.waveNumber = kPiOver4, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kAnalWave] = {.waveNumber = kPiOver4, .amplitude = 0.05f, .phaseStep = kPiOver6};
    m_waves[kTailWave] = {.waveNumber = kPiOver4, .amplitude = 0.03f, .phaseStep = kPiOver24};
    StartWanderCounter();
}
