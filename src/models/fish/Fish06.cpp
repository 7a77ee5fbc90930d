#include "models/fish/Fish06.h"

#include "models/fish/FishClassKit.h"
#include "models/fish/FishHulls.h"

namespace {

// Written at every decision of Wander. The body and side-fin amplitudes come back from their fills at
// the next pass, so only their wave numbers and steps last.
constexpr PaceEntry kPace[] = {
    {CFish06::kBodyWave, PaceFixed(kPiOver12To6Places), PaceScaled(0.1f), PaceScaled(kPiOver4To6Places)},
    {CFish06::kTopFin, PaceFixed(kPiOver5To6Places), PaceScaled(0.015f), PaceScaled(kPiOver8To6Places)},
    {CFish06::kSideFin, PaceFixed(kPiOver32To7Places), PaceScaled(0.02f), PaceScaled(kPiOver8To6Places)},
};

constexpr FishClassData kData{
    .segments = CFish06::kSegments, .pace = kPace, .paceDraws = true, .hull = kSlenderFishHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish6": models/fish/SkinLayouts.h, which the asset
// generator paints from too (texture space, t before the tables' + 1).
namespace skin = skinlayout::fish6;

using fishkit::Tex;

// Sets a built vertex's position to a row the shape hangs on, keeping its normal and texture.
void Pin(mesh::MeshTable& t, int strip, int ring, int side, std::array<float, 3> pos) {
    t.vertices[static_cast<std::size_t>(t.Index(strip, ring, side))].pos = pos;
}

// A ring of the body: five profile points from the back midline down to the belly midline; band k joins
// points k and k + 1, so the inner points are shared by two bands. The stations keep their x.
void PinRing(mesh::MeshTable& t, int ring, const std::array<std::array<float, 2>, 5>& yz) {
    for (int k = 0; k < 5; ++k) {
        if (k < 4) {
            const float x = t.At(k, ring, 0).pos[0];
            Pin(t, k, ring, 0, {x, yz[k][0], yz[k][1]});
        }
        if (k > 0) {
            const float x = t.At(k - 1, ring, 1).pos[0];
            Pin(t, k - 1, ring, 1, {x, yz[k][0], yz[k][1]});
        }
    }
}

// Shape data: each curve or profile as a list of points, several to a line.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<mesh::MeshTable> parts;

    // 1. Body: slender, with a high back behind the head that falls away to a narrow tail root; four
    // bands from the back midline down to the belly.
    mesh::PartBuilder body("body");
    body.Extents({{-0.3434, -0.0544, -0.0941}, {0.359, 0, 0.1448}}).Mirrored();
    body.Expect({.vertices = 72, .drawnVertices = 144, .strips = 4, .rings = 9});
    const auto bodyShape = body.Loft({
        .rings = 9, .strips = 4, .fromBack = true, .x0 = -0.3434, .x1 = 0.359,
        .top = {{-0.3434, 0.1092}, {-0.25, 0.135}, {-0.12, 0.1448}, {0.02, 0.141}, {0.18, 0.133},
            {0.28, 0.095}, {0.359, 0.0563}},
        .bottom = {{-0.3434, -0.0504}, {-0.25, -0.078}, {-0.1, -0.0941}, {0.05, -0.086}, {0.2, -0.055},
            {0.359, -0.0219}},
        .halfWidth = {{-0.3434, 0.051}, {-0.2, 0.0544}, {-0.05, 0.05}, {0.1, 0.038}, {0.25, 0.02},
            {0.359, 0.0073}},
        .widest = {{-0.3434, 0.45}, {0.359, 0.4}},
        .roundness = 2.2, .tex = Tex(skin::kBody),
    });
    mesh::MeshTable bodyTable = body.Build();
    PinRing(bodyTable, 0, {{{0, 0.1092f}, {-0.0446f, 0.079f}, {-0.051f, 0.0161f}, {-0.0336f, -0.0403f}, {0, -0.0504f}}});
    PinRing(bodyTable, 8, {{{0, 0.0563f}, {-0.0061f, 0.0377f}, {-0.0073f, 0.0166f}, {-0.0063f, -0.0078f}, {0, -0.0219f}}});
    parts.push_back(std::move(bodyTable));

    // 2. Upper mouth: a hood from the snout back to the body's first ring, its front lifting when the
    // mouth opens.
    mesh::PartBuilder upper("upper mouth");
    upper.Extents({{-0.4538, -0.051, -0.0074}, {-0.3408, 0, 0.1092}}).Mirrored();
    upper.Expect({.vertices = 20, .drawnVertices = 40, .strips = 2, .rings = 5});
    upper.Loft({
        .rings = 5, .strips = 2, .from = 0.5, .to = 1, .fromBack = true, .x0 = -0.4538, .x1 = -0.3408,
        .top = {{-0.4538, 0.0831}, {-0.4, 0.098}, {-0.3408, 0.1092}},
        .bottom = {{-0.4538, 0.062}, {-0.4, 0.03}, {-0.3408, -0.0074}},
        .halfWidth = {{-0.4538, 0.011}, {-0.4, 0.036}, {-0.3408, 0.051}},
        .widest = {{-0.5, 0.0}},
        .tex = Tex(skin::kUpperJaw),
    });
    mesh::MeshTable upperTable = upper.Build();
    // The hood's front rung at the snout, its back rung on the body's first ring.
    Pin(upperTable, 0, 0, 0, {-0.4538f, 0, 0.0831f});
    Pin(upperTable, 0, 0, 1, {-0.4527f, -0.0108f, 0.081f});
    Pin(upperTable, 0, 4, 0, {-0.3434f, 0, 0.1092f});
    Pin(upperTable, 0, 4, 1, {-0.3419f, -0.0446f, 0.079f});
    parts.push_back(std::move(upperTable));

    // 3. Lower mouth: the trough under the hood, jutting a little before it.
    mesh::PartBuilder lower("lower mouth");
    lower.Extents({{-0.4593, -0.051, -0.0504}, {-0.3408, 0, 0.0822}}).Mirrored();
    lower.Expect({.vertices = 20, .drawnVertices = 40, .strips = 2, .rings = 5});
    lower.Loft({
        .rings = 5, .strips = 2, .from = 0, .to = 0.5, .fromBack = true, .x0 = -0.4593, .x1 = -0.3408,
        .top = {{-0.4593, 0.0822}, {-0.4, 0.05}, {-0.3408, 0.0161}},
        .bottom = {{-0.4593, 0.06}, {-0.4, -0.02}, {-0.3408, -0.0504}},
        .halfWidth = {{-0.4593, 0.01}, {-0.4, 0.034}, {-0.3408, 0.051}},
        .widest = {{-0.5, 1.0}},
        .tex = Tex(skin::kLowerJaw),
    });
    mesh::MeshTable lowerTable = lower.Build();
    Pin(lowerTable, 0, 0, 0, {-0.4459f, -0.0207f, 0.0776f});
    Pin(lowerTable, 0, 0, 1, {-0.4575f, -0.0097f, 0.0803f});
    // The lip curls up highest just behind the tip.
    {
        const auto& v = lowerTable.At(0, 1, 0).pos;
        Pin(lowerTable, 0, 1, 0, {v[0], v[1], 0.0822f});
    }
    parts.push_back(std::move(lowerTable));

    // 4. Upper rear fin: a swept sail on the back over the tail root, its tip trailing past it.
    mesh::PartBuilder top("upper rear fin");
    top.Extents({{0.1817, -0.002, 0.0577}, {0.3811, -0.0002, 0.1636}});
    top.Expect({.vertices = 18, .strips = 1, .rings = 9});
    top.Sheet({
        .rings = 9, .on = bodyShape,
        .firstOnBody = {{0.1817, 1}, {0.26, 1}, {0.33, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.2294, -0.0018, 0.1577}, {0.27, -0.0019, 0.1636}, {0.31, -0.002, 0.155},
            {0.345, -0.002, 0.132}, {0.37, -0.002, 0.1}, {0.3811, -0.002, 0.07}, {0.36, -0.002, 0.0577}},
        .tex = Tex(skin::kDorsal),
    });
    mesh::MeshTable topTable = top.Build();
    Pin(topTable, 0, 0, 0, {0.1817f, -0.0002f, 0.1335f});
    Pin(topTable, 0, 0, 1, {0.2294f, -0.0002f, 0.1577f});
    parts.push_back(std::move(topTable));

    // 5. Side fins: long wings swept back and down from below the gill, ending in a point.
    mesh::PartBuilder side("side fin");
    side.Extents({{-0.2579, -0.1988, -0.1245}, {-0.0973, -0.0362, -0.0348}}).Mirrored();
    side.Expect({.vertices = 12, .drawnVertices = 24, .strips = 1, .rings = 6});
    side.Sheet({
        .rings = 6,
        .first = Curve{{-0.2579, -0.0362, -0.0348}, {-0.2, -0.09, -0.06}, {-0.14, -0.15, -0.095},
            {-0.0973, -0.1988, -0.1245}},
        .second = Curve{{-0.1498, -0.0468, -0.0459}, {-0.125, -0.1, -0.075}, {-0.105, -0.16, -0.105},
            {-0.0973, -0.1988, -0.1245}},
        .facing = {0, 0, -1}, .tex = Tex(skin::kPectoral),
    });
    side.Degenerate({10, 11});
    parts.push_back(side.Build());

    // 6. Lower fins: small paddles hanging from the belly.
    mesh::PartBuilder lowerFin("lower fin");
    lowerFin.Extents({{-0.0502, -0.0267, -0.1641}, {0.0138, -0.0087, -0.0719}}).Mirrored();
    lowerFin.Expect({.vertices = 10, .drawnVertices = 20, .strips = 1, .rings = 5});
    lowerFin.Sheet({
        .rings = 5,
        .first = Curve{{-0.0223, -0.0165, -0.0719}, {-0.005, -0.017, -0.0735}, {0.0138, -0.018, -0.075}},
        .second = Curve{{-0.0502, -0.0087, -0.0752}, {-0.04, -0.02, -0.13}, {-0.02, -0.0267, -0.1641},
            {0.0, -0.024, -0.14}, {0.0138, -0.02, -0.09}},
        .tex = Tex(skin::kPelvic),
    });
    mesh::MeshTable lowerFinTable = lowerFin.Build();
    Pin(lowerFinTable, 0, 0, 0, {-0.0223f, -0.0165f, -0.0719f});
    Pin(lowerFinTable, 0, 0, 1, {-0.0502f, -0.0087f, -0.0752f});
    parts.push_back(std::move(lowerFinTable));

    // 7. Lower rear fin: a long keel under the rear of the belly, deepest at its front.
    mesh::PartBuilder keel("lower rear fin");
    keel.Extents({{0.0959, 0.0002, -0.1623}, {0.3516, 0.0025, -0.0155}});
    keel.Expect({.vertices = 14, .strips = 1, .rings = 7});
    keel.Sheet({
        .rings = 7, .on = bodyShape,
        .firstOnBody = {{0.0959, 0}, {0.22, 0}, {0.3516, 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.1215, 0.0025, -0.1227}, {0.16, 0.0025, -0.1623}, {0.22, 0.0025, -0.14},
            {0.28, 0.0025, -0.095}, {0.33, 0.0025, -0.05}, {0.3516, 0.0025, -0.03}},
        .facing = {0, 1, 0}, .tex = Tex(skin::kAnal),
    });
    mesh::MeshTable keelTable = keel.Build();
    Pin(keelTable, 0, 0, 0, {0.0959f, 0.0002f, -0.0826f});
    Pin(keelTable, 0, 0, 1, {0.1215f, 0.0002f, -0.1227f});
    parts.push_back(std::move(keelTable));

    // 8. Tail fin: a rounded fan, the outer edge first in each ray, upper corner first.
    mesh::PartBuilder tail("tail fin");
    tail.Extents({{0.3183, -0.0027, -0.0655}, {0.4989, -0.0002, 0.0888}});
    tail.Expect({.vertices = 18, .strips = 1, .rings = 9});
    tail.Sheet({
        .rings = 9,
        .first = Curve{{0.3201, -0.0002, 0.0487}, {0.3183, -0.0005, 0.01}, {0.33, -0.0008, -0.03}},
        .second = Curve{{0.4365, -0.0002, 0.0888}, {0.48, -0.001, 0.06}, {0.4989, -0.0015, 0.01},
            {0.49, -0.002, -0.035}, {0.44, -0.0027, -0.0655}},
        .secondFirst = true, .tex = Tex(skin::kTail),
    });
    mesh::MeshTable tailTable = tail.Build();
    Pin(tailTable, 0, 0, 0, {0.4365f, -0.0002f, 0.0888f});
    Pin(tailTable, 0, 0, 1, {0.3201f, -0.0002f, 0.0487f});
    parts.push_back(std::move(tailTable));

    // 9. Head pair: two bulging eyes on top of the head, each a closed band of two rings.
    mesh::PartBuilder eyes("head pair");
    eyes.Extents({{-0.3978, -0.0599, 0.0386}, {-0.3558, -0.032, 0.0814}}).Mirrored();
    eyes.Expect({.vertices = 20, .drawnVertices = 40, .strips = 2, .rings = 5});
    eyes.RingCap({
        .points = 5, .closed = true, .radii = {1.0, 0.6, 0.2}, .bulge = 0.014, .startDegrees = 180,
        .centre = {-0.3768, -0.045, 0.06}, .facing = {0, -0.6, 0.8},
        .radiusUp = 0.021, .radiusAcross = 0.021, .tex = Tex(skin::kEye),
    });
    mesh::MeshTable eyeTable = eyes.Build();
    // Each band starts at the bottom of the eye and closes on itself; the middle row is shared.
    for (int ring : {0, 4}) {
        Pin(eyeTable, 0, ring, 0, {-0.3768f, -0.0412f, 0.0386f});
        Pin(eyeTable, 0, ring, 1, {-0.3806f, -0.059f, 0.0533f});
        Pin(eyeTable, 1, ring, 0, {-0.3806f, -0.059f, 0.0533f});
    }
    // The eye bulges furthest just above its lower edge.
    {
        const auto& v = eyeTable.At(0, 1, 1).pos;
        const std::array<float, 3> out{v[0], -0.0599f, v[2]};
        Pin(eyeTable, 0, 1, 1, out);
        Pin(eyeTable, 1, 1, 0, out);
    }
    parts.push_back(std::move(eyeTable));

    // 10. Front pair: two short feelers over the mouth, each from a point at the snout.
    mesh::PartBuilder feelers("front pair");
    feelers.Extents({{-0.5, -0.0223, 0.063}, {-0.44, -0.0128, 0.0666}}).Mirrored();
    feelers.Expect({.vertices = 8, .drawnVertices = 16, .strips = 1, .rings = 4});
    feelers.Sheet({
        .rings = 4,
        .first = Curve{{-0.5, -0.0128, 0.0666}, {-0.47, -0.015, 0.065}, {-0.44, -0.017, 0.063}},
        .second = Curve{{-0.5, -0.0128, 0.0666}, {-0.47, -0.02, 0.0662}, {-0.44, -0.0223, 0.066}},
        .facing = {0, 0, 1}, .tex = Tex(skin::kFin),
    });
    feelers.Degenerate({0, 1});
    parts.push_back(feelers.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish06::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish06::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish06;

// The mouth ramps leave their last two entries at 0, so the rungs next to the body hold still.
constexpr RampForm kMouthRamp = FallingRamp().TimesLevel().LeaveLast(2);

constexpr FishFill kFills[] = {
    // The lower mouth's rhythm: a threshold of 15 to 24 drawn afresh on every pass.
    RampFill(1, F::kLowerMouthT, 5, F::kLowerMouth, kMouthRamp)
        .ThenCount(F::kLowerMouth, FlipAfterRandom(15, 10)),
    RampFill(2, F::kUpperMouthT, 5, F::kUpperMouth, kMouthRamp),
    TurnFill(F::kSegmentsT, 9),
    SineFill(3, F::kBodyT, 9, F::kBodyWave, TailWave(3, 3, 0.014285714f).TimesLevel()),
    SineFill(4, F::kTopFinT, 9, F::kTopFin, SineWave(5).TimesLevel()),
    SineFill(5, F::kSideFinT, 6, F::kSideFin, RisingSineWave(5, 0.01f).TimesLevel()),
    SineFill(6, F::kLowerFinT, 5, F::kLowerFin, RisingSineWave(5, 0.004f).TimesLevel()),
    SineFill(7, F::kLowerRearFinT, 7, F::kLowerRearFin, SineWave(5).TimesLevel()),
    SineFill(8, F::kTailFinT, 9, F::kTailFin, SineWave(5).TimesLevel()),
};

// The rear fins' rungs between the body's segments: each bends and sways with the segment (or the mean
// of the two) it stands on.
constexpr FishStation kTopFinAt[] = {At(5),         Between(5, 6), At(6), At(6), Between(6, 7),
                                     Between(6, 7), Between(6, 7), At(7), At(7)};
constexpr FishStation kKeelAt[] = {At(4), At(5), At(5), At(6), Between(6, 7), At(7), At(7)};
constexpr FishStation kTailAt[] = {At(7), Between(7, 8), At(8),         At(8), At(8),
                                   At(8), At(8),         Between(7, 8), At(7)};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);
// The wave tables hold the size level already; all but the body open with an empty quad pair.
constexpr FishPart Rim(int mesh) {
    return Part(mesh).Scaled(FishScaling::kAfter).EmptyQuadsFirst();
}

constexpr FishPart kParts[] = {
    Part(0)
        .Scaled(FishScaling::kAfter)
        .Strips(4)
        .Mirror(FishMirror::kEachStrip)
        .Bend(Row(F::kSegmentsT))
        .Offset(kY, Row(F::kBodyT)),
    Rim(1).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0).Offset(kZ, Row(F::kUpperMouthT)),
    Rim(2).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0).Offset(-kZ, Row(F::kLowerMouthT)),
    Rim(3)
        .Bend(Stations(F::kSegmentsT, kTopFinAt))
        .Offset(kY, Stations(F::kBodyT, kTopFinAt))
        .Offset(kY, Row(F::kTopFinT), 1),
    // The side fins: the mirror's root rung takes no offset (the table's entry 0 is 0 anyway).
    Rim(4).Bend(Entry(F::kSegmentsT, 1)).Offset(kZ, Row(F::kSideFinT)),
    Part(4)
        .Scaled(FishScaling::kAfter)
        .Mirror(FishMirror::kOnly)
        .Bend(Entry(F::kSegmentsT, 1))
        .Offset(kZ, Row(F::kSideFinT))
        .OnRings(1, 127),
    // The lower fins' free edges swing outward on both sides.
    Rim(5)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Entry(F::kSegmentsT, 3))
        .Offset(-kY.Mirrored(), Row(F::kLowerFinT), 1),
    Rim(6)
        .Bend(Stations(F::kSegmentsT, kKeelAt))
        .Offset(kY, Stations(F::kBodyT, kKeelAt))
        .Offset(kY, Row(F::kLowerRearFinT), 1),
    Rim(7)
        .Bend(Stations(F::kSegmentsT, kTailAt))
        .Offset(kY, Stations(F::kBodyT, kTailAt))
        .Offset(kY, Row(F::kTailFinT), 0),
    Rim(8).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0),
    Rim(9).Mirror(FishMirror::kAfterAll).Bend(kSeg0),
};

}  // namespace

std::span<const FishFill> CFish06::Fills() {
    return kFills;
}

std::span<const FishPart> CFish06::Parts(int /*variant*/) {
    return kParts;
}

CFish06::CFish06() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {
        .waveNumber = kPiOver12To6Places, .amplitude = 0.1f, .phaseStep = kPiOver4To6Places};
    fishkit::StartJawFlaps(m_waves, kLowerMouth, kUpperMouth);  // the upper one kept, never read
    m_waves[kTopFin] = {.waveNumber = kPiOver5To6Places, .amplitude = 0.005f, .phaseStep = kPiOver8To6Places};
    m_waves[kSideFin] = {
        .waveNumber = kPiOver32To7Places, .amplitude = 0.005f, .phaseStep = kPiOver8To6Places};
    m_waves[kLowerFin] = {
        .waveNumber = kPiOver24To4Places, .amplitude = 0.03f, .phaseStep = kPiOver8To6Places};
    m_waves[kLowerRearFin] = {
        .waveNumber = kPiOver2To4Places, .amplitude = 0.02f, .phaseStep = kPiOver6To6Places};
    m_waves[kTailFin] = {.waveNumber = kPiOver4To6Places, .amplitude = 0.01f, .phaseStep = kPiOver6To6Places};
    m_waves[kSpare] = {.waveNumber = kPiOver10To6Places, .amplitude = 0.02f, .phaseStep = kPiOver4To6Places};
    StartWanderCounter();
}
