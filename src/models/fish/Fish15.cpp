#include "models/fish/Fish15.h"

#include "models/fish/Fish18.h"
#include "models/fish/FishClassKit.h"

namespace {

// The family's pace set and hull, held by kind 18.
constexpr FishClassData kData{
    .segments = CFish15::kSegments, .pace = CFish18::kPaceSet, .paceDraws = true, .hull = CFish18::kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

namespace skin = skinlayout::fish15;

using fishkit::Tex;
using mesh::MeshTable;
using mesh::MeshVertex;

constexpr double kBodyZ0 = -0.022, kBodyZ1 = 0.159;
constexpr double kFaceZ0 = 0.0015, kFaceZ1 = 0.107;

// The body's front ring as the model states it, back ridge to belly ridge.
const MeshVertex kFrontRing[6] = {
    {{-0.428362f, 0, 0.107149f}, {-0.36783f, 0, 0.929893f}, {0.127114f, 1.15897f}},
    {{-0.427957f, -0.0218852f, 0.100161f}, {-0.249545f, -0.50356f, 0.827136f}, {0.159788f, 1.14308f}},
    {{-0.427188f, -0.0319018f, 0.0780246f}, {-0.286724f, -0.923775f, 0.253828f}, {0.175567f, 1.12052f}},
    {{-0.426664f, -0.0390942f, 0.0378079f}, {-0.248353f, -0.913943f, -0.320981f}, {0.186795f, 1.0881f}},
    {{-0.426727f, -0.0214679f, 0.0116206f}, {-0.351972f, -0.632742f, -0.689749f}, {0.161084f, 1.05675f}},
    {{-0.426724f, 0, 0.00152381f}, {-0.294356f, 0, -0.955696f}, {0.129887f, 1.03151f}},
};

// The body point's vertex index (point 0 the back ridge .. 5 the belly ridge) at a ring.
int BodyPoint(const MeshTable& body, int point, int ring) {
    return point < 5 ? body.Index(point, ring, 0) : body.Index(4, ring, 1);
}

template <class Set>
void ForBodyVertex(MeshTable& body, int point, int ring, Set set) {
    if (point < 5) set(body.vertices[static_cast<std::size_t>(body.Index(point, ring, 0))]);
    if (point > 0) set(body.vertices[static_cast<std::size_t>(body.Index(point - 1, ring, 1))]);
}

// Side `side` of every ring in [first, last) at one position (a fin fanning from one root point).
void PinSide(MeshTable& t, int side, int first, int last, std::array<float, 3> pos) {
    for (int r = first; r < last; ++r) {
        const std::size_t at = static_cast<std::size_t>(t.Index(0, r, side));
        t.vertices[at].pos = pos;
        if (t.degenerate.size() < t.vertices.size()) t.degenerate.resize(t.vertices.size());
        if (r > first) t.degenerate[at] = true;
    }
}

// clang-format off
std::vector<MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<MeshTable> parts;

    // 1. Body: slim and long-headed, deepening toward the tail root under the sail.
    mesh::PartBuilder body("body");
    body.Mirrored().Expect({.vertices = 150, .drawnVertices = 300, .strips = 5, .rings = 15});
    const auto bodyShape = body.Loft({
        .rings = 15, .strips = 5, .fromBack = true, .x0 = -0.4284, .x1 = 0.079,
        .top = {{-0.4284, 0.1071}, {-0.36, 0.125}, {-0.25, 0.143}, {-0.12, 0.155}, {-0.02, 0.159},
            {0.079, 0.15}},
        .bottom = {{-0.4284, 0.0015}, {-0.34, -0.012}, {-0.22, -0.021}, {-0.12, -0.022}, {0.0, -0.012},
            {0.079, -0.002}},
        .halfWidth = {{-0.4284, 0.041}, {-0.33, 0.0478}, {-0.22, 0.0494}, {-0.1, 0.0442}, {0.0, 0.0326},
            {0.079, 0.021}},
        .widest = {{-0.4284, 0.4}, {0.079, 0.5}},
        .roundness = 2.1, .tex = Tex(skin::kBody), .sideZ = {kBodyZ0, kBodyZ1},
    });
    MeshTable bodyTable = body.Build();
    // The ridges lie in the mirror plane, so both flanks share them.
    for (int ring = 1; ring < 15; ++ring)
        for (int p : {0, 5}) ForBodyVertex(bodyTable, p, ring, [](MeshVertex& v) { v.pos[1] = 0; });
    for (int p = 0; p < 6; ++p)
        ForBodyVertex(bodyTable, p, 0, [&](MeshVertex& v) { v.pos = kFrontRing[p].pos; v.normal = kFrontRing[p].normal;
            v.tex = kFrontRing[p].tex; });
    parts.push_back(std::move(bodyTable));
    const MeshTable bodyBuilt = parts[0];  // a copy: the pushes below may move the parts

    // 2. Upper front cap: the forehead, closing on the front ring's points 3, 2, 1 and 0.
    mesh::PartBuilder upper("upper cap");
    upper.Extents({{-0.486, -0.039, 0.038}, {-0.4284, 0, 0.107}}).Mirrored();
    upper.Expect({.vertices = 42, .drawnVertices = 84, .strips = 3, .rings = 7});
    upper.Loft({
        .rings = 7, .strips = 3, .from = 0.42, .to = 1, .x0 = -0.486, .x1 = -0.435,
        .top = {{-0.486, 0.075}, {-0.46, 0.092}, {-0.435, 0.104}},
        .bottom = {{-0.486, 0.06}, {-0.46, 0.045}, {-0.435, 0.038}},
        .halfWidth = {{-0.486, 0.008}, {-0.46, 0.026}, {-0.435, 0.037}},
        .tex = Tex(skin::kHead), .sideZ = {kFaceZ0, kFaceZ1},
    });
    for (int s = 0; s < 3; ++s) {
        upper.Weld(upper.IndexOf(s, 6, 0), bodyBuilt, BodyPoint(bodyBuilt, 3 - s, 0), mesh::WeldTakes::kAll);
        upper.Weld(upper.IndexOf(s, 6, 1), bodyBuilt, BodyPoint(bodyBuilt, 2 - s, 0), mesh::WeldTakes::kAll);
    }
    parts.push_back(upper.Build());

    // 3. Lower front cap with the snout: the mouth and chin, closing on points 5, 4, 3 and 2.
    mesh::PartBuilder lower("lower cap");
    lower.Extents({{-0.5, -0.039, 0.0015}, {-0.4284, 0, 0.078}}).Mirrored();
    lower.Expect({.vertices = 48, .drawnVertices = 96, .strips = 3, .rings = 8});
    lower.Loft({
        .rings = 8, .strips = 3, .from = 0, .to = 0.6, .x0 = -0.5, .x1 = -0.435,
        .top = {{-0.5, 0.072}, {-0.47, 0.076}, {-0.435, 0.078}},
        .bottom = {{-0.5, 0.062}, {-0.47, 0.03}, {-0.435, 0.004}},
        .halfWidth = {{-0.5, 0.006}, {-0.47, 0.024}, {-0.435, 0.037}},
        .tex = Tex(skin::kHead), .sideZ = {kFaceZ0, kFaceZ1},
    });
    lower.Fix({{lower.IndexOf(0, 2, 0),
        {{-0.5f, 0, 0.0690759f}, {-0.994391f, 0, -0.105762f}, {0.0058593f, 1.11302f}}}});
    for (int s = 0; s < 3; ++s) {
        lower.Weld(lower.IndexOf(s, 7, 0), bodyBuilt, BodyPoint(bodyBuilt, 5 - s, 0), mesh::WeldTakes::kAll);
        lower.Weld(lower.IndexOf(s, 7, 1), bodyBuilt, BodyPoint(bodyBuilt, 4 - s, 0), mesh::WeldTakes::kAll);
    }
    parts.push_back(lower.Build());

    // 4. Dorsal sail: the outline (sent first) from its front over a high rounded crest to its back,
    // fanning from two root points on the back.
    mesh::PartBuilder dorsal("upper blade");
    dorsal.Extents({{-0.163, -0.0076, 0.135}, {0.275, -0.0003, 0.367}});
    dorsal.Expect({.vertices = 46, .strips = 1, .rings = 23});
    dorsal.Sheet({
        .rings = 23,
        .first = Curve{{-0.12, -0.0003, 0.15}, {0.06, -0.0003, 0.148}},
        .second = Curve{{-0.163, -0.001, 0.17}, {-0.1, -0.003, 0.26}, {0.0, -0.005, 0.33}, {0.12, -0.0068, 0.367},
            {0.23, -0.0076, 0.35}, {0.275, -0.007, 0.28}, {0.24, -0.005, 0.2}, {0.16, -0.003, 0.135}},
        .secondFirst = true, .tex = Tex(skin::kDorsal),
    });
    MeshTable dorsalTable = dorsal.Build();
    PinSide(dorsalTable, 1, 0, 12, {-0.09f, -0.0003f, 0.15f});
    PinSide(dorsalTable, 1, 12, 23, {0.04f, -0.0003f, 0.148f});
    parts.push_back(std::move(dorsalTable));

    // 5. Pectoral pair: small rounded fans behind the gill, the outline sent first, each root point
    // twice.
    mesh::PartBuilder pectoral("side pair");
    pectoral.Extents({{-0.329, -0.109, 0.004}, {-0.230, -0.036, 0.078}}).Mirrored();
    pectoral.Expect({.vertices = 40, .drawnVertices = 80, .strips = 1, .rings = 20});
    pectoral.Sheet({
        .rings = 20,
        .first = Curve{{-0.329, -0.036, 0.06}, {-0.325, -0.037, 0.035}, {-0.32, -0.038, 0.012}},
        .second = Curve{{-0.3, -0.06, 0.078}, {-0.26, -0.09, 0.065}, {-0.23, -0.109, 0.04}, {-0.24, -0.1, 0.015},
            {-0.28, -0.07, 0.004}},
        .secondFirst = true, .facing = {0.3, -1, 0}, .tex = Tex(skin::kPectoral),
    });
    parts.push_back(mesh::ShareSide(pectoral.Build(), 0, 1, 2));

    // 6. Pelvic threads: long and thin, hanging from under the throat, root (ring 0) to tip.
    mesh::PartBuilder pelvic("lower pair");
    pelvic.Extents({{-0.340, -0.047, -0.329}, {-0.184, -0.008, -0.004}}).Mirrored();
    pelvic.Expect({.vertices = 20, .drawnVertices = 40, .strips = 1, .rings = 10});
    pelvic.Sheet({
        .rings = 10,
        .first = Curve{{-0.340, -0.008, -0.004}, {-0.3, -0.03, -0.12}, {-0.24, -0.044, -0.25}, {-0.19, -0.047, -0.329}},
        .second = Curve{{-0.305, -0.012, -0.006}, {-0.275, -0.032, -0.11}, {-0.225, -0.045, -0.24}, {-0.184, -0.047, -0.327}},
        .transposed = true, .facing = {0, -1, 0}, .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 7. Anal veil: a deep fin from under the throat to the tail root, on the +y face, in four bands
    // from the root (point 0) to the edge.
    mesh::PartBuilder anal("lower blade");
    anal.Extents({{-0.281, 0.0003, -0.367}, {0.239, 0.0066, 0.013}});
    anal.Expect({.vertices = 80, .strips = 4, .rings = 10});
    anal.Sheet({
        .rings = 10, .strips = 4,
        .first = Curve{{-0.25, 0.0003, -0.01}, {-0.1, 0.0003, -0.005}, {0.05, 0.0003, 0.005}, {0.239, 0.0003, 0.013}},
        .second = Curve{{-0.281, 0.002, -0.08}, {-0.17, 0.004, -0.25}, {-0.02, 0.006, -0.34}, {0.12, 0.0066, -0.367},
            {0.22, 0.005, -0.3}, {0.239, 0.004, -0.18}},
        .facing = {0, 1, 0}, .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 8. Tail: a great rounded fan, the outline (sent first) from the upper lobe round the trailing
    // edge to the lower, each root point twice.
    mesh::PartBuilder tail("tail blade");
    tail.Extents({{0.042, -0.0067, -0.130}, {0.5, -0.0003, 0.205}});
    tail.Expect({.vertices = 50, .strips = 1, .rings = 25});
    tail.Sheet({
        .rings = 25,
        .first = Curve{{0.055, -0.0003, 0.12}, {0.075, -0.0003, 0.05}, {0.05, -0.0003, -0.02}},
        .second = Curve{{0.042, -0.002, 0.17}, {0.2, -0.004, 0.205}, {0.38, -0.006, 0.17}, {0.48, -0.0067, 0.07},
            {0.5, -0.0067, -0.02}, {0.46, -0.0062, -0.09}, {0.33, -0.005, -0.13}, {0.18, -0.003, -0.115},
            {0.07, -0.001, -0.06}},
        .secondFirst = true, .tex = Tex(skin::kTail),
    });
    MeshTable tailTable = mesh::ShareSide(tail.Build(), 0, 1, 2);
    tailTable.vertices[static_cast<std::size_t>(tailTable.Index(0, 8, 0))] =
        {{0.5f, -0.00025057f, -0.0376449f}, {0.00857126f, -0.999963f, 0.00037899f}, {0.626188f, 1.83294f}};
    tailTable.vertices[static_cast<std::size_t>(tailTable.Index(0, 8, 1))] =
        {{0.0715903f, -0.00579458f, 0.0878853f}, {-0.0172676f, -0.996802f, 0.0780279f}, {0.0459371f, 1.91795f}};
    parts.push_back(std::move(tailTable));

    // 9. Eyes: small domes high on the head, rim first, the apex last.
    mesh::PartBuilder eye("eye");
    eye.Extents({{-0.456, -0.042, 0.053}, {-0.415, -0.019, 0.093}}).Mirrored();
    eye.Expect({.vertices = 28, .drawnVertices = 56, .strips = 2, .rings = 7});
    eye.RingCap({
        .points = 7, .closed = true, .radii = {1, 0.55, 0}, .bulge = 0.01,
        .centre = {-0.4355, -0.03, 0.073}, .facing = {0, -1, 0},
        .radiusUp = 0.02, .radiusAcross = 0.0205, .on = bodyShape, .tex = Tex(skin::kEye),
    });
    parts.push_back(eye.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish15::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish15::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish15;

constexpr FishFill kFills[] = {
    TurnFill(F::kSegmentsT, 15),
    SineFill(2, F::kBodyT, 15, F::kBodyWave, F::kBodyWaveForm),
    SineFill(3, F::kUpperBladeT, 23, F::kUpperBlade, F::kFinWave),
    SineFill(4, F::kSidePairT, 20, F::kSidePair, F::kFinWave),
    SineFill(5, F::kLowerPairT, 10, F::kLowerPair, F::kFinWave),
    SineFill(6, F::kLowerBladeT, 10, F::kLowerBlade, F::kFinWave),
    SineFill(7, F::kTailBladeT, 25, F::kTailBlade, F::kFinWave),
};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0), kSeg3 = Entry(F::kSegmentsT, 3);

// Both flanks sway the same way.
constexpr FishPart kBody = fishkit::SwayingBody<F>();
constexpr FishPart kUpperCap = Part(F::kUpperCapM).Strips(3).Mirror(FishMirror::kAfterAll).Bend(kSeg0);
constexpr FishPart kLowerCap = Part(F::kLowerCapM).Strips(3).Mirror(FishMirror::kAfterAll).Bend(kSeg0);
// The sail's outline is reached by the size level twice, so a bigger fish's sail leans further out.
constexpr FishPart kSail = Part(F::kUpperBladeM)
                               .Bend(Entry(F::kSegmentsT, 6))
                               .StretchByLevel(kY, 0)
                               .Offset(kY, Row(F::kUpperBladeT), 0)
                               .Offset(kY, Entry(F::kBodyT, 8));
// The pectorals' and the pelvic threads' edges move apart and together.
constexpr FishPart kPectoral = Part(F::kSidePairM)
                                   .Mirror(FishMirror::kAfterAll)
                                   .Bend(kSeg3)
                                   .Offset(kX, Row(F::kSidePairT), 0)
                                   .Offset(kY.Mirrored(), Row(F::kSidePairT), 0);
constexpr FishPart kPelvic =
    Part(F::kLowerPairM).Mirror(FishMirror::kAfterAll).Bend(kSeg3).Offset(kY.Mirrored(), Row(F::kLowerPairT));
// The veil follows the body from segment 3 on; its outer three points ripple, its root sits a little
// lower than stored.
constexpr FishPart kVeil = Part(F::kLowerBladeM)
                               .Strips(4)
                               .Bend(Row(F::kSegmentsT, 3))
                               .Offset(kY, Row(F::kBodyT, 4))
                               .Offset(kY, Row(F::kLowerBladeT))
                               .OnStrips(2, 3)
                               .Offset(kY, Row(F::kLowerBladeT), 1)
                               .OnStrips(1, 1)
                               .Offset(kZ, Constant(0.02f), 0)
                               .OnStrips(0, 0);
// The tail's rim follows the last segment's sway and its own ripple, its root the one before.
constexpr FishPart kTail = Part(F::kTailM)
                               .Bend(Entry(F::kSegmentsT, 14))
                               .Offset(kY, Entry(F::kBodyT, 14), 0)
                               .Offset(kY, Row(F::kTailBladeT), 0)
                               .Offset(kY, Entry(F::kBodyT, 13), 1);
constexpr FishPart kEyes = Part(F::kEyeM).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0);

// Variants 1 and 2: the sail's front sixteen rays only, swept back and lowered at the root.
constexpr FishPart kShortSail =
    kSail.Rings(0, 16).Offset(kX, Constant(-0.05f), 0).Stretch(kX, 1.5f, 1).Offset(kZ, Constant(-0.1f), 1);

constexpr FishPart kPlain[] = {kBody, kUpperCap, kLowerCap, kSail, kPectoral, kPelvic, kVeil, kTail, kEyes};
// Variant 1: the tail's lower lobe as two half fans, raised, the second turned over.
constexpr FishPart kVariant1[] = {
    kBody,
    kUpperCap,
    kLowerCap,
    kShortSail,
    kPectoral,
    kPelvic,
    kVeil,
    kTail.Rings(12, 13).Offset(kZ, Constant(0.065f), 0),
    kTail.Rings(12, 13).Stretch(kZ, -1).Offset(kZ, Constant(0.065f)),
    kEyes,
};
// Variant 2: the sail's and the veil's rays traced in lines, the tail turned over and narrowed, then
// its rim traced as a loop.
constexpr FishPart kVariant2[] = {
    kBody,
    kUpperCap,
    kLowerCap,
    kShortSail,
    kShortSail.ThenStretch(kZ, 1.2f).Mode(kFishLines),
    kPectoral,
    kPelvic,
    kVeil,
    kVeil.Stretch(kZ, 1.2f).Mode(kFishLines),
    PushStep(),
    kTail.Stretch(kX, 0.9f).ThenStretch(kZ, -1).Offset(kZ, Constant(0.08f)),
    PopStep(),
    PushStep(),
    kTail.Stretch(kZ, -1).Offset(kZ, Constant(0.08f)).Mode(kFishLineLoop),
    PopStep(),
    kEyes,
};
// Any other variant: no tail.
constexpr FishPart kTailless[] = {kBody, kUpperCap, kLowerCap, kSail, kPectoral, kPelvic, kVeil, kEyes};

}  // namespace

std::span<const FishFill> CFish15::Fills() {
    return kFills;
}

std::span<const FishPart> CFish15::Parts(int variant) {
    switch (variant) {
        case 0:
            return kPlain;
        case 1:
            return kVariant1;
        case 2:
            return kVariant2;
        default:
            return kTailless;
    }
}

CFish15::CFish15() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver16, .amplitude = 0.03f, .phaseStep = kPiOver6};
    fishkit::StartJawFlaps(m_waves, 1, 2);  // nothing of this kind reads 1 and 2
    m_waves[kUpperBlade] = {.waveNumber = kPiOver10, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kSidePair] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver6};
    m_waves[kPaceOnly] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver6};
    m_waves[kLowerPair] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver6};
    m_waves[7] = {.waveNumber = kPiOver10, .amplitude = 0.005f, .phaseStep = kPiOver6};
    m_waves[kLowerBlade] = {.waveNumber = kPiOver16, .amplitude = 0.03f, .phaseStep = kPiOver6};
    m_waves[kTailBlade] = {.waveNumber = kPiOver10, .amplitude = 0.03f, .phaseStep = kPiOver6};
    m_waves[10] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver6};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
