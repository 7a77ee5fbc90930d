#include "models/fish/Fish23.h"

#include "models/fish/FishClassKit.h"
#include "models/fish/FishHulls.h"
#include "platform/Random.h"

namespace {

constexpr FishClassData kData{
    .segments = CFish23::kSegments, .pace = CFish23::kPaceSet, .paceDraws = true, .hull = kTrimFishHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish23": models/fish/SkinLayouts.h, which the asset
// generator paints from too (texture space, t before the tables' + 1).
namespace skin = skinlayout::fish23;

using fishkit::Tex;

// The body reads a side view from its lowest to its highest point; the snout and the jaw read the
// head's rectangle the same way over the height of the face.
constexpr double kBodyZ0 = -0.0877, kBodyZ1 = 0.0976;
constexpr double kFaceZ0 = -0.0649, kFaceZ1 = 0.0338;

// Shape data: each curve or profile as a list of points, several to a line.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<mesh::MeshTable> parts;

    // 1. Body: slim and streamlined, deepest just behind the head, tapering to a slender tail root;
    // eight bands from the back midline down to the belly.
    mesh::PartBuilder body("body");
    body.Extents({{-0.4579, -0.0677, kBodyZ0}, {0.3678, 0, kBodyZ1}}).Mirrored();
    body.Expect({.vertices = 224, .drawnVertices = 448, .strips = 8, .rings = 14});
    const auto bodyShape = body.Loft({
        .rings = 14, .strips = 8, .fromBack = true, .x0 = -0.4579, .x1 = 0.3678,
        .spacing = {{0, 0}, {0.5, 0.47}, {1, 1}},
        .top = {{-0.4579, 0.0329}, {-0.41, 0.056}, {-0.33, 0.079}, {-0.22, 0.0935}, {-0.12, 0.0976},
            {-0.02, 0.093}, {0.08, 0.079}, {0.18, 0.058}, {0.28, 0.038}, {0.3678, 0.031}},
        .bottom = {{-0.4579, -0.022}, {-0.41, -0.05}, {-0.33, -0.072}, {-0.2, -0.0855}, {-0.08, -0.0877},
            {0.04, -0.08}, {0.14, -0.062}, {0.24, -0.04}, {0.3678, -0.026}},
        .halfWidth = {{-0.4579, 0.026}, {-0.4, 0.046}, {-0.3, 0.062}, {-0.2, 0.0677}, {-0.05, 0.063},
            {0.1, 0.048}, {0.24, 0.026}, {0.3678, 0.011}},
        .widest = {{-0.4579, 0.45}, {0.3678, 0.5}},
        .roundness = 2.1, .tex = Tex(skin::kBody), .sideZ = {kBodyZ0, kBodyZ1},
    });
    body.Fix({{body.IndexOf(0, 0, 0),
        {{-0.4579f, 0, 0.0329f}, {-0.4758f, 0, 0.8796f}, {0.0533f, 1.6037f}}}});
    parts.push_back(body.Build());

    // 2. Upper snout: the face from the mouth line over the forehead, pair 0 at its back and pair 3 at
    // the tip, so the tip lifts furthest when the mouth opens.
    mesh::PartBuilder snout("upper snout");
    snout.Extents({{-0.5, -0.0456, -0.0541}, {-0.4297, 0, 0.0338}}).Mirrored();
    snout.Loft({
        .rings = 4, .strips = 6, .fromBack = true, .x0 = -0.5, .x1 = -0.4297,
        .top = {{-0.5, 0.0}, {-0.47, 0.019}, {-0.4297, 0.0338}},
        .bottom = {{-0.5, -0.004}, {-0.47, -0.028}, {-0.4297, -0.0541}},
        .halfWidth = {{-0.5, 0.009}, {-0.47, 0.031}, {-0.4297, 0.0456}},
        .widest = {{-0.5, 0.4}, {-0.4297, 0.45}},
        .tex = Tex(skin::kHead), .sideZ = {kFaceZ0, kFaceZ1},
    });
    mesh::MeshTable snoutTable = mesh::ReverseRings(snout.Build());
    // The tip of the mouth line, where the lips meet.
    snoutTable.vertices[static_cast<std::size_t>(snoutTable.Index(5, 3, 1))].pos = {-0.5f, 0, -0.003f};
    parts.push_back(std::move(snoutTable));

    // 3. Lower jaw: a short trough under the snout. Its third band closes on the model origin: the
    // outer vertex of every pair there is the zero vertex, hidden inside the head.
    mesh::PartBuilder jaw("lower jaw");
    jaw.Extents({{-0.4987, -0.0358, kFaceZ0}, {-0.432, 0, -0.006}}).Mirrored();
    jaw.Loft({
        .rings = 4, .strips = 3, .from = 0, .to = 0.75, .x0 = -0.4987, .x1 = -0.432,
        .top = {{-0.4987, -0.006}, {-0.46, -0.016}, {-0.432, -0.03}},
        .bottom = {{-0.4987, -0.012}, {-0.46, -0.042}, {-0.432, kFaceZ0}},
        .halfWidth = {{-0.4987, 0.008}, {-0.46, 0.027}, {-0.432, 0.0358}},
        .tex = Tex(skin::kHead), .sideZ = {kFaceZ0, kFaceZ1},
    });
    for (int r = 0; r < 4; ++r)
        jaw.Fix({{jaw.IndexOf(2, r, 1), {{0, 0, 0}, {0, 0, 0}, {0, 0}}, true}});
    jaw.Expect({.vertices = 24, .drawnVertices = 48, .strips = 3, .rings = 4});
    parts.push_back(mesh::ReverseRings(jaw.Build()));

    // 4. Dorsal fin: a tall flag over the middle of the back, its front rays the longest.
    mesh::PartBuilder dorsal("dorsal fin");
    dorsal.Extents({{-0.1083, -0.0037, 0.0801}, {0.0961, -0.0003, 0.1834}});
    dorsal.Expect({.vertices = 28, .strips = 1, .rings = 14});
    dorsal.Sheet({
        .rings = 14, .on = bodyShape,
        .firstOnBody = {{-0.1083, 1}, {-0.02, 1}, {0.05, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.092, -0.0037, 0.15}, {-0.07, -0.0035, 0.178}, {-0.045, -0.003, 0.1834},
            {-0.01, -0.0025, 0.172}, {0.03, -0.002, 0.148}, {0.07, -0.0012, 0.118}, {0.0961, -0.0006, 0.094}},
        .tex = Tex(skin::kDorsal),
    });
    parts.push_back(dorsal.Build());

    // 5. Rear dorsal fin: the small fleshy fin on the back before the tail.
    mesh::PartBuilder rear("rear dorsal fin");
    rear.Extents({{0.1775, -0.0017, 0.05}, {0.2604, -0.0003, 0.0827}});
    rear.Expect({.vertices = 18, .strips = 1, .rings = 9});
    rear.Sheet({
        .rings = 9, .on = bodyShape,
        .firstOnBody = {{0.1775, 1}, {0.235, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.19, -0.0017, 0.068}, {0.215, -0.0014, 0.08}, {0.24, -0.001, 0.0827},
            {0.2604, -0.0006, 0.07}},
        .tex = Tex(skin::kRearDorsal),
    });
    parts.push_back(rear.Build());

    // 6. Pectoral fin: a narrow paddle low behind the gill, swept back and out.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Extents({{-0.3268, -0.1642, -0.0927}, {-0.2057, -0.0196, -0.0214}}).Mirrored();
    pectoral.Expect({.vertices = 12, .drawnVertices = 24, .strips = 1, .rings = 6});
    pectoral.Sheet({
        .rings = 6,
        .first = Curve{{-0.3268, -0.034, -0.0214}, {-0.315, -0.026, -0.034}, {-0.3, -0.0196, -0.048}},
        .second = Curve{{-0.29, -0.085, -0.045}, {-0.255, -0.125, -0.062}, {-0.225, -0.152, -0.08},
            {-0.2057, -0.1642, -0.0927}},
        .facing = {0, 0, -1}, .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 7. Pelvic fin: long and pointed, hanging from the belly below the dorsal.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Extents({{-0.0439, -0.0611, -0.1834}, {0.0481, -0.0188, -0.0714}}).Mirrored();
    pelvic.Expect({.vertices = 16, .drawnVertices = 32, .strips = 1, .rings = 8});
    pelvic.Sheet({
        .rings = 8,
        .first = Curve{{-0.0439, -0.0188, -0.0714}, {-0.01, -0.021, -0.074}, {0.02, -0.024, -0.078}},
        .second = Curve{{-0.035, -0.03, -0.12}, {-0.01, -0.045, -0.16}, {0.02, -0.058, -0.1834},
            {0.0481, -0.0611, -0.17}, {0.035, -0.045, -0.12}},
        .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 8. Anal fin: a long keel under the rear of the belly, deepest at its front, on the +y side.
    mesh::PartBuilder anal("anal fin");
    anal.Extents({{0.1151, 0.0003, -0.1139}, {0.2586, 0.0027, -0.0297}});
    anal.Expect({.vertices = 28, .strips = 1, .rings = 14});
    anal.Sheet({
        .rings = 14, .on = bodyShape,
        .firstOnBody = {{0.1151, 0}, {0.19, 0}, {0.2586, 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.125, 0.0027, -0.095}, {0.145, 0.0025, -0.1139}, {0.18, 0.002, -0.1},
            {0.22, 0.0012, -0.072}, {0.2586, 0.0005, -0.042}},
        .facing = {0, 1, 0}, .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 9. Tail fin: deeply forked, the outer edge from the upper lobe round the fork to the lower.
    mesh::PartBuilder tail("tail fin");
    tail.Extents({{0.3038, -0.0039, -0.1114}, {0.5, -0.0003, 0.1357}});
    tail.Expect({.vertices = 40, .strips = 1, .rings = 20});
    tail.Sheet({
        .rings = 20,
        .first = Curve{{0.315, -0.0003, 0.03}, {0.3038, -0.0003, 0.0}, {0.315, -0.0003, -0.028}},
        .second = Curve{{0.38, -0.0008, 0.06}, {0.44, -0.0015, 0.115}, {0.478, -0.002, 0.1357},
            {0.462, -0.0025, 0.09}, {0.425, -0.003, 0.032}, {0.41, -0.0032, 0.0}, {0.43, -0.0035, -0.035},
            {0.475, -0.0036, -0.075}, {0.5, -0.0035, -0.0914}, {0.47, -0.0039, -0.1114},
            {0.38, -0.0015, -0.055}},
        .tex = Tex(skin::kTail),
    });
    mesh::MeshTable tailTable = tail.Build();
    // The lower lobe's tip: the edge vertex nearest to it lies on it.
    {
        int tip = 0;
        float best = 1e9f;
        for (int r = 0; r < 20; ++r) {
            const auto& p = tailTable.At(0, r, 1).pos;
            const float d = (p[0] - 0.5f) * (p[0] - 0.5f) + (p[2] + 0.0914f) * (p[2] + 0.0914f);
            if (d < best) best = d, tip = r;
        }
        tailTable.vertices[static_cast<std::size_t>(tailTable.Index(0, tip, 1))].pos = {0.5f, -0.0003f, -0.0914f};
    }
    parts.push_back(std::move(tailTable));

    // 10. Eye: a large round eye, centre row first, closing on itself.
    mesh::PartBuilder eye("eye");
    eye.Extents({{-0.4481, -0.0513, -0.0253}, {-0.4006, -0.0244, 0.0235}}).Mirrored();
    eye.Expect({.vertices = 36, .drawnVertices = 72, .strips = 2, .rings = 9});
    eye.RingCap({
        .points = 9, .closed = true, .radii = {0, 0.55, 1}, .bulge = 0.012,
        .centre = {-0.42435, -0.045, -0.0009}, .facing = {0, -1, 0},
        .radiusUp = 0.0244, .radiusAcross = 0.02375, .on = bodyShape, .tex = Tex(skin::kEye),
    });
    mesh::MeshTable eyeTable = eye.Build();
    // The +y eye keeps its own normals, facing its own side.
    mesh::MeshTable otherEye = eyeTable;
    otherEye.name = "eye, +y side";
    for (mesh::MeshVertex& v : otherEye.vertices) v.normal[1] = -v.normal[1];
    parts.push_back(std::move(eyeTable));
    parts.push_back(std::move(otherEye));
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish23::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish23::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish23;

// Both mouth tables read the one mouth block: its amplitude is the slope, its counter the rhythm.
// They are filled first for the counting and again last for the meshes.
constexpr FishFill kFills[] = {
    RampFill(1, F::kLowerMouthT, 4, F::kMouth, F::kMouthRamp),
    RampFill(2, F::kUpperMouthT, 4, F::kMouth, F::kMouthRamp).ThenCount(F::kMouth, F::kMouthRhythm),
    TurnFill(F::kSegmentsT, 15),
    SineFill(3, F::kBodyT, 15, F::kBodyWave, F::BodyWave(5)),
    SineFill(4, F::kTailFinT, 20, F::kTailFin, F::kFinWave),
    SineFill(5, F::kDorsalT, 14, F::kDorsal, F::kFinWave),
    SineFill(6, F::kAnalT, 14, F::kAnal, F::kFinWave),
    SineFill(7, F::kPelvicT, 8, F::kPelvic, F::kFinWave),
    SineFill(8, F::kPectoralT, 6, F::kPectoral, F::kFinWave),
    RampFill(1, F::kLowerMouthT, 4, F::kMouth, F::kMouthRamp),
    RampFill(1, F::kUpperMouthT, 4, F::kMouth, F::kMouthRamp),
};

// The dorsal fin's root follows the body from wave entry 6 to 8 and its bend leads segment 8 by the
// share of that difference; the anal fin runs from segment 9 to 10; the rear dorsal over segments 9 to
// 12; the tail fin's root pairs stand on segment 12 at the lobes and 13 in the fork.
constexpr auto kDorsalRoot = StationsAlong<14>([](int k) {
    const float w = static_cast<float>(k) / 14.0f;
    return Blend(6, 1.0f - w, 8, w);
});
constexpr auto kDorsalLead =
    StationsAlong<14>([](int k) { return ScaledDifference(8, 6, static_cast<float>(k) / 14.0f); });
constexpr FishPick kDorsalLeadPick = Stations(F::kBodyT, kDorsalLead);
constexpr auto kRearDorsalAt = StationsAlong<9>([](int k) {
    return BlendPairs(9, 10, static_cast<float>(9 - k) / 18.0f, 11, 12, static_cast<float>(k) / 18.0f);
});
constexpr auto kAnalAt = StationsAlong<14>([](int k) {
    const float w = static_cast<float>(k) / 14.0f;
    return Blend(9, 1.0f - w, 10, w);
});
constexpr auto kTailRootAt = StationsAlong<20>([](int k) { return At(k < 5 || k > 14 ? 12 : 13); });

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);
constexpr FishPart kPectoral = Part(5)
                                   .Bend(Entry(F::kSegmentsT, 2))
                                   .Offset(kY, Entry(F::kBodyT, 2))
                                   .Offset(kX, Row(F::kPectoralT), 1)
                                   .Times(4)
                                   .Offset(kY, Row(F::kPectoralT), 1)
                                   .Offset(kZ, Row(F::kPectoralT), 1)
                                   .Times(2);

constexpr FishPart kParts[] = {
    // Body: each band and its mirror; the body wave moves both sides the same way.
    Part(0)
        .Strips(8)
        .EmptyQuadsFirst()
        .Mirror(FishMirror::kEachStrip)
        .Bend(Row(F::kSegmentsT))
        .Offset(kY, Row(F::kBodyT)),
    Part(1).Strips(6).Mirror(FishMirror::kEachStrip).Bend(kSeg0).Offset(kZ, Row(F::kUpperMouthT)),
    Part(2).Strips(3).Mirror(FishMirror::kEachStrip).Bend(kSeg0).Offset(-kZ, Row(F::kLowerMouthT)),
    Part(3)
        .Bend(Plus(Entry(F::kSegmentsT, 8), kDorsalLeadPick))
        .Offset(kY, Stations(F::kBodyT, kDorsalRoot), 0)
        .Offset(kY, Row(F::kDorsalT), 1),
    Part(4).Bend(Stations(F::kSegmentsT, kRearDorsalAt)).Offset(kY, Stations(F::kBodyT, kRearDorsalAt)),
    // The pectoral fins' edges swing back, sideways and down, the same way on both sides.
    kPectoral,
    kPectoral.Mirror(FishMirror::kOnly),
    // The pelvic fins' edges open and close together.
    Part(6)
        .Bend(Entry(F::kSegmentsT, 7))
        .Offset(kY, Entry(F::kBodyT, 7))
        .Offset(kY.Mirrored(), Row(F::kPelvicT), 1),
    Part(6)
        .Mirror(FishMirror::kOnly)
        .Bend(Entry(F::kSegmentsT, 7))
        .Offset(kY, Entry(F::kBodyT, 7))
        .Offset(kY.Mirrored(), Row(F::kPelvicT), 1),
    Part(7)
        .Bend(Stations(F::kSegmentsT, kAnalAt))
        .Offset(kY, Stations(F::kBodyT, kAnalAt))
        .Offset(kY, Row(F::kAnalT), 1),
    // The tail fin's edge follows the last segment; its sideways wave is not scaled by the level.
    Part(8)
        .Scaled(FishScaling::kSplit)
        .Bend(Stations(F::kSegmentsT, kTailRootAt))
        .OuterBend(Entry(F::kSegmentsT, 14))
        .Offset(kY, Stations(F::kBodyT, kTailRootAt), 0)
        .Offset(kY, Entry(F::kBodyT, 14), 1)
        .Offset(kY, Row(F::kTailFinT), 1, true)
        .Offset(kZ, Row(F::kTailFinT), 1),
    // The eyes tremble with the sway.
    Part(9).Strips(2).Bend(kSeg0).Offset(kY, Entry(F::kBodyT, 0)).Offset(kX | kZ, SwayValue()),
    Part(9)
        .Strips(2)
        .Mirror(FishMirror::kOnly, 10)
        .Bend(kSeg0)
        .Offset(kY, Entry(F::kBodyT, 0))
        .Offset(kX | kZ, SwayValue()),
};

}  // namespace

std::span<const FishFill> CFish23::Fills() {
    return kFills;
}

std::span<const FishPart> CFish23::Parts(int /*variant*/) {
    return kParts;
}

CFish23::CFish23() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver12To7Places, .amplitude = 0.1f, .phaseStep = kPiOver4};
    m_waves[kMouth].calls = platform::Rand() % 15;
    m_waves[kMouth].amplitude = 0.003f;
    m_waves[2].calls = platform::Rand() % 15;  // nothing reads it
    m_waves[kDorsal] = {.waveNumber = kPiOver16To7Places, .amplitude = 0.01f, .phaseStep = kPiOver6To7Places};
    m_waves[kPectoral] = {
        .waveNumber = kPiOver16To7Places, .amplitude = 0.01f, .phaseStep = kPiOver6To7Places};
    m_waves[kPelvic] = {.waveNumber = kPiOver16To7Places, .amplitude = 0.03f, .phaseStep = kPiOver6To7Places};
    m_waves[kAnal] = {.waveNumber = kPiOver16To7Places, .amplitude = 0.01f, .phaseStep = kPiOver6To7Places};
    m_waves[kTailFin] = {.waveNumber = kPiOver10To7Places, .amplitude = 0.02f, .phaseStep = kPiOver4};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
    m_attracted = false;
}
