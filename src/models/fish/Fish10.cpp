#include "models/fish/Fish10.h"

#include "models/fish/Fish04.h"
#include "models/fish/Fish12.h"
#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

namespace skin = skinlayout::fish10;

using fishkit::Tex;
using mesh::MeshTable;

// The body's stations: eighteen rings from behind the jaws to the tail root.
constexpr double kBodyX0 = -0.42, kBodyX1 = 0.30;
constexpr double BodyColumnX(double column) {
    return kBodyX0 + (kBodyX1 - kBodyX0) * column / 17.0;
}

// The body's rectangle of the skin over the stretch x0..x1 and around..around of it, so that a shell
// laid over the body shows the body's own paint.
mesh::TexRect BodyPaintOver(double x0, double x1, double from, double to) {
    const auto& b = skin::kBody;
    const auto s = [&](double x) { return b.s0 + (x - kBodyX0) / (kBodyX1 - kBodyX0) * (b.s1 - b.s0); };
    return {s(x0), s(x1), b.t0 + from * (b.t1 - b.t0), b.t0 + to * (b.t1 - b.t0)};
}

// Shape data: each curve or profile as a list of points, several to a line. The snout is at -x, the
// back at +z; paired parts are authored on the -y side.
// clang-format off
std::vector<MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<MeshTable> parts;

    // 1. Body: long and spindle-shaped, deepest behind the head, tapering to a slender tail root.
    mesh::PartBuilder body("body");
    body.Mirrored().Expect({.drawnVertices = 360, .strips = 5, .rings = 18});
    const auto bodyShape = body.Loft({
        .rings = 18, .strips = 5, .x0 = kBodyX0, .x1 = kBodyX1,
        .top = {{-0.42, 0.05}, {-0.34, 0.09}, {-0.22, 0.114}, {-0.08, 0.116}, {0.06, 0.095},
            {0.18, 0.056}, {0.3, 0.02}},
        .bottom = {{-0.42, -0.041}, {-0.34, -0.08}, {-0.2, -0.103}, {-0.06, -0.1}, {0.08, -0.073},
            {0.2, -0.041}, {0.3, -0.018}},
        .halfWidth = {{-0.42, 0.028}, {-0.32, 0.05}, {-0.18, 0.056}, {0.0, 0.048}, {0.16, 0.026},
            {0.3, 0.009}},
        .widest = {{-0.42, 0.5}, {0.3, 0.5}},
        .roundness = 2.1, .tex = Tex(skin::kBody),
    });
    parts.push_back(body.Build());

    // 2. Upper jaw: the pointed snout, its rings running from the hinge to the tip so that the tip
    // lifts most as the mouth opens.
    const fishkit::JawProfile jaw{
        .rings = 5, .x0 = -0.5, .x1 = -0.42,
        .top = {{-0.5, 0.001}, {-0.42, 0.05}},
        .bottom = {{-0.5, -0.005}, {-0.42, -0.041}},
        .halfWidth = {{-0.5, 0.002}, {-0.42, 0.028}},
        .roundness = 2.1,
    };
    mesh::PartBuilder upper("upper jaw");
    upper.Mirrored().Expect({.drawnVertices = 60, .strips = 3, .rings = 5});
    upper.Loft(fishkit::JawLoft(jaw, 3, 0.5, 1, skin::kUpperJaw));
    parts.push_back(mesh::ReverseRings(upper.Build()));

    // 3. Lower jaw: the chin, whose throat drops behind the tip as the mouth gapes.
    mesh::PartBuilder lower("lower jaw");
    lower.Mirrored().Expect({.drawnVertices = 40, .strips = 2, .rings = 5});
    lower.Loft(fishkit::JawLoft(jaw, 2, 0, 0.5, skin::kLowerJaw));
    parts.push_back(lower.Build());

    // 4. The second dorsal and the finlets behind it, along the back over columns 8 to 14.
    mesh::PartBuilder finlets("finlets");
    finlets.Expect({.vertices = 28, .strips = 1, .rings = 14});
    finlets.Sheet({
        .rings = 14, .on = bodyShape, .firstOnBody = {{BodyColumnX(8), 1}, {BodyColumnX(14.6), 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.07, -0.001, 0.185}, {-0.035, -0.001, 0.165}, {0.03, -0.001, 0.128},
            {0.18, -0.001, 0.08}},
        .tex = Tex(skin::kDorsal),
    });
    parts.push_back(finlets.Build());

    // 5. Pectoral fin: short and pointed, high on the flank behind the gill cover.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Mirrored().Expect({.drawnVertices = 64, .strips = 1, .rings = 16});
    pectoral.Sheet({
        .rings = 16, .on = bodyShape, .firstOnBody = {{-0.3, 0.6}, {-0.26, 0.52}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.28, -0.075, 0.012}, {-0.2, -0.09, -0.004}, {-0.15, -0.078, -0.012}},
        .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 6. Pelvic fin: small, under the belly.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Mirrored().Expect({.drawnVertices = 52, .strips = 1, .rings = 13});
    pelvic.Sheet({
        .rings = 13, .on = bodyShape, .firstOnBody = {{-0.1, 0.12}, {-0.05, 0.1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.08, -0.04, -0.138}, {-0.04, -0.045, -0.145}, {-0.02, -0.035, -0.127}},
        .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 7. The anal finlets under the tail root, over columns 13 to 15.
    mesh::PartBuilder anal("anal finlets");
    anal.Expect({.vertices = 18, .strips = 1, .rings = 9});
    anal.Sheet({
        .rings = 9, .on = bodyShape, .firstOnBody = {{BodyColumnX(12.6), 0}, {BodyColumnX(15.6), 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.12, -0.001, -0.102}, {0.17, -0.001, -0.082}, {0.24, -0.001, -0.042}},
        .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 8. Tail: deeply forked and stiff, twenty-three columns from the upper lobe's tip round the fork
    // to the lower; the first row is the trailing edge, the second the root.
    mesh::PartBuilder tail("tail fin");
    tail.Expect({.vertices = 46, .strips = 1, .rings = 23});
    tail.Sheet({
        .rings = 23,
        .first = Curve{{0.54, -0.001, 0.2}, {0.47, -0.001, 0.095}, {0.4, -0.001, 0.0},
            {0.47, -0.001, -0.095}, {0.54, -0.001, -0.2}},
        .second = Curve{{0.285, -0.001, 0.028}, {0.305, -0.001, 0.0}, {0.285, -0.001, -0.028}},
        .tex = {skin::kTail.s0, skin::kTail.s1, skin::kTail.t1, skin::kTail.t0},
    });
    parts.push_back(tail.Build());

    // 9. Gill cover: a shell just proud of the head, reading the body's paint where it lies.
    mesh::PartBuilder gill("gill cover");
    gill.Mirrored().Expect({.drawnVertices = 56, .strips = 2, .rings = 7});
    gill.Loft({
        .rings = 7, .strips = 2, .from = 0.15, .to = 0.85, .x0 = -0.39, .x1 = -0.31,
        .top = {{-0.39, 0.074}, {-0.31, 0.102}},
        .bottom = {{-0.39, -0.07}, {-0.31, -0.094}},
        .halfWidth = {{-0.39, 0.043}, {-0.31, 0.055}},
        .roundness = 2.1, .tex = BodyPaintOver(-0.39, -0.31, 0.15, 0.85),
    });
    parts.push_back(gill.Build());

    // 10. Eye: a small lens on the head, three columns from its front to its back.
    const mesh::Vec3 c = bodyShape->At(-0.375, 0.7);
    const double r = 0.017, y = c.y - 0.004;
    mesh::PartBuilder eye("eye");
    eye.Mirrored().Expect({.drawnVertices = 12, .strips = 1, .rings = 3});
    eye.Sheet({
        .rings = 3,
        .first = Curve{{c.x - r, y, c.z - 0.004}, {c.x, y, c.z - r}, {c.x + r, y, c.z - 0.004}},
        .second = Curve{{c.x - r, y, c.z + 0.004}, {c.x, y, c.z + r}, {c.x + r, y, c.z + 0.004}},
        .cup = 0.004, .tex = Tex(skin::kEye),
    });
    parts.push_back(eye.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish10::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish10::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish10;

constexpr FishFill kFills[] = {
    // Both jaws open from one slope; the second fill's counter flips the toggle every 52nd pass.
    F::Wave1Fill(F::kPart3RampT, 5),
    F::Wave2Fill(F::kPart2RampT, 5),
    TurnFill(F::kSegmentsT, 18),
    SineFill(3, F::kBodyT, 18, F::kBodyWave, TailWave(3, 10, 0.01f).KeepAmplitude()),
    SineFill(4, F::kPart4T, 14, F::kPart4Wave, CFish04::kSeventhCallSine),
    F::Wave5Fill(F::kPart5T, 16),
    SineFill(6, F::kPart6T, 13, F::kPart6Wave, CFish04::kSeventhCallSine),
    SineFill(7, F::kPart8T, 23, F::kPart8Wave, CFish04::kSeventhCallSine),
};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);
// The finlets ride two stations a column from column 8, the anal finlets three from column 13.
constexpr FishStation kFinletsAt[] = {At(8),  At(8),  At(9),  At(9),  At(10), At(10), At(11),
                                      At(11), At(12), At(12), At(13), At(13), At(14), At(14)};
constexpr FishStation kAnalAt[] = {At(13), At(13), At(13), At(14), At(14), At(14), At(15), At(15), At(15)};

// The zigzag of the finlets' edge: 0.005 per station forward, every odd one 0.03 back down.
constexpr std::array<float, 14> Zigzag() {
    std::array<float, 14> z{};
    for (int i = 0; i < 14; ++i)
        z[static_cast<std::size_t>(i)] = 0.005f * static_cast<float>(i) - 0.03f * (i % 2);
    return z;
}
constexpr std::array<float, 14> kZigzagArray = Zigzag();
constexpr float kZigzag[14] = {kZigzagArray[0],  kZigzagArray[1], kZigzagArray[2],  kZigzagArray[3],
                               kZigzagArray[4],  kZigzagArray[5], kZigzagArray[6],  kZigzagArray[7],
                               kZigzagArray[8],  kZigzagArray[9], kZigzagArray[10], kZigzagArray[11],
                               kZigzagArray[12], kZigzagArray[13]};

constexpr FishPart Base(int mesh) {
    return Part(mesh).EmptyQuadsFirst();
}

constexpr FishPart Finlets() {
    return Base(F::kFinletsM)
        .Bend(Stations(F::kSegmentsT, kFinletsAt))
        .Offset(kY, Stations(F::kBodyT, kFinletsAt))
        .Offset(kY, Row(F::kPart4T), 1);
}

constexpr FishPart kWhole[] = {
    Base(F::kBodyM)
        .Strips(5)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Row(F::kSegmentsT))
        .Offset(kY, Row(F::kBodyT)),
    Base(F::kUpperJawM).Strips(3).Mirror(FishMirror::kAfterAll).Bend(kSeg0).Offset(kZ, Row(F::kPart2RampT)),
    Base(F::kLowerJawM)
        .Strips(2)
        .Mirror(FishMirror::kAfterAll)
        .Bend(kSeg0)
        .Offset(-kZ, Row(F::kPart3RampT))
        .OnRings(0, 3),
    Finlets(),
    Base(F::kPectoralM)
        .Mirror(FishMirror::kEachStrip)
        .Bend(Entry(F::kSegmentsT, 4))
        .Offset(kY | kZ, Row(F::kPart5T), 1),
    Base(F::kPelvicM)
        .Mirror(FishMirror::kEachStrip)
        .Bend(Entry(F::kSegmentsT, 10))
        .Offset(kY.Mirrored(), Row(F::kPart6T), 1)
        .Offset(kZ, Row(F::kPart6T), 1),
    Base(F::kAnalM).Bend(Stations(F::kSegmentsT, kAnalAt)).Offset(kY, Stations(F::kBodyT, kAnalAt)),
    Base(F::kTailM)
        .Bend(Entry(F::kSegmentsT, 17))
        .Offset(kY, Entry(F::kBodyT, 16), 0)
        .Offset(kY, Row(F::kPart8T), 0)
        .Offset(kY, Entry(F::kBodyT, 17), 1),
    Base(F::kGillM).Strips(2).Mirror(FishMirror::kAfterAll).Bend(Mean(F::kSegmentsT, 1, 2)),
    Base(F::kEyeM).Mirror(FishMirror::kEachStrip).Bend(kSeg0),
};

// Variant 2: the finlets' edge in a zigzag.
constexpr auto kZigzagFinlets = WithPartAt(kWhole, 3, Finlets().Offset(kZ, Values(kZigzag), 1));

}  // namespace

std::span<const FishFill> CFish10::Fills() {
    return kFills;
}

std::span<const FishPart> CFish10::Parts(int variant) {
    if (variant == 2) return kZigzagFinlets;
    return kWhole;
}

CFish10::CFish10() : CFishClass(CFish12::kClassData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver16, .amplitude = 0, .phaseStep = kPiOver4};
    m_waves[kFlapRamp].calls = platform::Rand() % 15;
    m_waves[kFlapRamp].amplitude = 0.003f;
    m_waves[kSecondCounter].calls = platform::Rand() % 15;
    m_waves[kPart4Wave] = {.waveNumber = kPiOver5, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kPart5Wave] = {.waveNumber = kPiOver20, .amplitude = 0.02f, .phaseStep = kPiOver8};
    m_waves[kPart6Wave] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kPart8Wave] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    StartWanderCounter();
}
