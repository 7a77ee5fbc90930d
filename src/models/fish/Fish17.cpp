#include "models/fish/Fish17.h"

#include "models/fish/Fish23.h"
#include "models/fish/FishClassKit.h"
#include "models/fish/FishHulls.h"

namespace {

// Kind 23's pace set: the same blocks take the same values.
constexpr FishClassData kData{.segments = CFish17::kSegments,
                              .pace = CFish23::kPaceSet,
                              .paceDraws = true,
                              .hull = kTrimFishHullWithSides};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish17": models/fish/SkinLayouts.h, which the asset
// generator paints from too (texture space, t before the tables' + 1).
namespace skin = skinlayout::fish17;

using fishkit::PositionRow;
using fishkit::Tex;

using Point = std::array<float, 3>;

// The body's first ring, where the head front and the lower jaw meet it, from the back midline down to
// the belly midline; its last ring, flat where the body closes into the tail.
constexpr Point kRing0[6] = {{-0.449f, 0, 0.0253f},          {-0.4545f, -0.0375f, 0.0221f},
                             {-0.4573f, -0.0479f, -0.0001f}, {-0.457f, -0.0452f, -0.0342f},
                             {-0.4486f, -0.035f, -0.057f},   {-0.449f, 0, -0.0616f}};
constexpr Point kRing15[6] = {{0.351f, 0, 0.026f},  {0.356f, 0, 0.0172f},  {0.3627f, 0, 0.001f},
                              {0.358f, 0, -0.023f}, {0.354f, 0, -0.0345f}, {0.351f, 0, -0.038f}};

void Pin(mesh::MeshTable& t, int strip, int ring, int side, const Point& pos) {
    t.vertices[static_cast<std::size_t>(t.Index(strip, ring, side))].pos = pos;
}

// A ring of the body from its six points: band k joins points k and k + 1.
void PinRing(mesh::MeshTable& t, int ring, const Point (&points)[6]) {
    for (int k = 0; k < 6; ++k) {
        if (k < 5) Pin(t, k, ring, 0, points[k]);
        if (k > 0) Pin(t, k - 1, ring, 1, points[k]);
    }
}

// Shape data: each curve or profile as a list of points, several to a line.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<mesh::MeshTable> parts;

    // 1. Body: long and round, deepest before the dorsal, tapering to a flat tail root; five bands from
    // the back midline down to the belly.
    mesh::PartBuilder body("body");
    body.Extents({{-0.4573, -0.0749, -0.1001}, {0.3627, 0, 0.0837}}).Mirrored();
    body.Expect({.vertices = 160, .drawnVertices = 320, .strips = 5, .rings = 16});
    body.Loft({
        .rings = 16, .strips = 5, .fromBack = true, .x0 = -0.4573, .x1 = 0.3627,
        .top = {{-0.4573, 0.0253}, {-0.4, 0.052}, {-0.3, 0.074}, {-0.15, 0.0837}, {0.0, 0.078},
            {0.15, 0.06}, {0.3, 0.035}, {0.3627, 0.026}},
        .bottom = {{-0.4573, -0.0616}, {-0.4, -0.08}, {-0.3, -0.094}, {-0.15, -0.1001}, {0.0, -0.095},
            {0.15, -0.076}, {0.3, -0.05}, {0.3627, -0.038}},
        .halfWidth = {{-0.4573, 0.048}, {-0.38, 0.066}, {-0.25, 0.0749}, {-0.1, 0.072}, {0.1, 0.055},
            {0.25, 0.03}, {0.3627, 0.004}},
        .widest = {{-0.4573, 0.45}, {0.3627, 0.4}},
        .roundness = 2.0, .tex = Tex(skin::kBody),
    });
    mesh::MeshTable bodyTable = body.Build();
    PinRing(bodyTable, 0, kRing0);
    PinRing(bodyTable, 15, kRing15);
    parts.push_back(std::move(bodyTable));

    // 2. Head front: the face from the lips up to the forehead, rung 0 on the midline at the tip and
    // rung 6 on the body's first ring (points 4 up to 0).
    {
        const float tipZ[5] = {-0.016f, -0.0099f, -0.004f, 0.002f, 0.008f};
        const float tipX[5] = {-0.496f, -0.4981f, -0.4978f, -0.497f, -0.4955f};
        const auto shape = [](mesh::PartBuilder& b) {
            b.Extents({{-0.4975, -0.045, -0.052}, {-0.452, 0, 0.022}}).Mirrored();
            b.Expect({.vertices = 56, .drawnVertices = 112, .strips = 4, .rings = 7});
            b.Loft({
                .rings = 7, .strips = 4, .from = 0.2, .to = 1, .x0 = -0.4981, .x1 = -0.4486,
                .top = {{-0.4981, 0.006}, {-0.47, 0.016}, {-0.4486, 0.0253}},
                .bottom = {{-0.4981, -0.03}, {-0.47, -0.06}, {-0.4486, -0.07}},
                .halfWidth = {{-0.4981, 0.004}, {-0.47, 0.03}, {-0.4486, 0.0479}},
                .tex = Tex(skin::kUpperJaw),
            });
        };
        parts.push_back(fishkit::BuildMoved("head front", shape, [&](const mesh::MeshTable& probe) {
            std::vector<PositionRow> rows;
            for (int k = 0; k < 4; ++k)
                for (int side = 0; side < 2; ++side) {
                    const int p = k + side;
                    rows.push_back({probe.Index(k, 0, side), {tipX[p], 0, tipZ[p]}});
                    rows.push_back({probe.Index(k, 6, side), kRing0[4 - p]});
                }
            return rows;
        }));
    }

    // 3. Lower jaw: the chin from the lip down to the throat midline, jutting a little at the front.
    {
        const auto shape = [](mesh::PartBuilder& b) {
            b.Extents({{-0.5, -0.0369, -0.058}, {-0.452, 0, -0.02}}).Mirrored();
            b.Expect({.vertices = 14, .drawnVertices = 28, .strips = 1, .rings = 7});
            b.Loft({
                .rings = 7, .strips = 1, .from = 0, .to = 0.3, .x0 = -0.5, .x1 = -0.4486,
                .top = {{-0.5, -0.02}, {-0.47, -0.04}, {-0.4486, -0.05}},
                .bottom = {{-0.5, -0.024}, {-0.47, -0.05}, {-0.4486, -0.0616}},
                .halfWidth = {{-0.5, 0.006}, {-0.47, 0.03}, {-0.4486, 0.04}},
                .tex = Tex(skin::kLowerJaw),
            });
        };
        parts.push_back(fishkit::BuildMoved("lower jaw", shape, [](const mesh::MeshTable& probe) {
            return std::vector<PositionRow>{{probe.Index(0, 0, 0), {-0.4961f, 0, -0.0172f}},
                                            {probe.Index(0, 0, 1), {-0.4985f, 0, -0.0174f}},
                                            {probe.Index(0, 6, 0), kRing0[5]},
                                            {probe.Index(0, 6, 1), kRing0[4]}};
        }));
    }

    // 4. Upper fin: a tall pointed sail over the middle of the back, flat.
    mesh::PartBuilder top("upper fin");
    top.Extents({{-0.0837, -0.00025, 0.0766}, {0.0249, -0.00025, 0.181}});
    top.Expect({.vertices = 12, .strips = 1, .rings = 6});
    top.Sheet({
        .rings = 6,
        .first = Curve{{-0.0837, -0.00025, 0.0827}, {-0.03, -0.00025, 0.0815}, {0.0249, -0.00025, 0.0766}},
        .second = Curve{{-0.0723, -0.00025, 0.1334}, {-0.052, -0.00025, 0.181}, {-0.03, -0.00025, 0.15},
            {0.0, -0.00025, 0.115}, {0.0249, -0.00025, 0.09}},
        .tex = Tex(skin::kDorsal),
    });
    mesh::MeshTable topTable = top.Build();
    Pin(topTable, 0, 0, 0, {-0.0837f, -0.00025f, 0.0827f});
    Pin(topTable, 0, 0, 1, {-0.0723f, -0.00025f, 0.1334f});
    parts.push_back(std::move(topTable));

    // 5. Side fins: long wings set high behind the gill, swept up and back; the edge first.
    mesh::PartBuilder side("side fin");
    side.Extents({{-0.2756, -0.1117, -0.0261}, {-0.1342, -0.0633, 0.081}}).Mirrored();
    side.Expect({.vertices = 24, .drawnVertices = 48, .strips = 1, .rings = 12});
    side.Sheet({
        .rings = 12,
        .first = Curve{{-0.2756, -0.0633, 0.0111}, {-0.245, -0.066, 0.0}, {-0.21, -0.068, -0.012}},
        .second = Curve{{-0.2072, -0.0867, 0.0556}, {-0.178, -0.1, 0.081}, {-0.148, -0.1117, 0.062},
            {-0.1342, -0.106, 0.025}, {-0.15, -0.09, -0.0261}, {-0.19, -0.074, -0.015}},
        .secondFirst = true, .facing = {0, 0, 1}, .tex = Tex(skin::kPectoral),
    });
    mesh::MeshTable sideTable = side.Build();
    Pin(sideTable, 0, 0, 0, {-0.2072f, -0.0867f, 0.0556f});
    Pin(sideTable, 0, 0, 1, {-0.2756f, -0.0633f, 0.0111f});
    parts.push_back(std::move(sideTable));

    // 6. Lower fins: a fan under the belly before the middle, trailing back; the edge first.
    mesh::PartBuilder lower("lower fin");
    lower.Extents({{-0.1829, -0.0835, -0.181}, {-0.0765, -0.0208, -0.0891}}).Mirrored();
    lower.Expect({.vertices = 24, .drawnVertices = 48, .strips = 1, .rings = 12});
    lower.Sheet({
        .rings = 12,
        .first = Curve{{-0.1643, -0.0208, -0.0893}, {-0.15, -0.021, -0.0888}, {-0.13, -0.022, -0.0885}},
        .second = Curve{{-0.1187, -0.0268, -0.0982}, {-0.0765, -0.05, -0.15}, {-0.1, -0.0835, -0.181},
            {-0.14, -0.07, -0.16}, {-0.1829, -0.04, -0.12}},
        .secondFirst = true, .tex = Tex(skin::kPelvic),
    });
    mesh::MeshTable lowerTable = lower.Build();
    Pin(lowerTable, 0, 0, 0, {-0.1187f, -0.0268f, -0.0982f});
    Pin(lowerTable, 0, 0, 1, {-0.1643f, -0.0208f, -0.0893f});
    parts.push_back(std::move(lowerTable));

    // 7. Lower rear fin: a short keel under the rear of the belly, on the +y side.
    mesh::PartBuilder rear("lower rear fin");
    rear.Extents({{0.0898, 0.00025, -0.1689}, {0.2267, 0.0018, -0.0502}});
    rear.Expect({.vertices = 16, .strips = 1, .rings = 8});
    rear.Sheet({
        .rings = 8,
        .first = Curve{{0.0898, 0.0003, -0.0821}, {0.16, 0.001, -0.068}, {0.2267, 0.0018, -0.0502}},
        .second = Curve{{0.125, 0.0003, -0.1319}, {0.15, 0.001, -0.1689}, {0.19, 0.0015, -0.12},
            {0.2267, 0.0018, -0.07}},
        .facing = {0, 1, 0}, .tex = Tex(skin::kAnal),
    });
    mesh::MeshTable rearTable = rear.Build();
    Pin(rearTable, 0, 0, 0, {0.0898f, 0.0003f, -0.0821f});
    Pin(rearTable, 0, 0, 1, {0.125f, 0.0003f, -0.1319f});
    parts.push_back(std::move(rearTable));

    // 8. Tail fin: deeply forked with long pointed lobes; the outer edge first in each rung.
    mesh::PartBuilder tail("tail fin");
    tail.Extents({{0.3042, -0.0028, -0.1179}, {0.4995, -0.00025, 0.1073}});
    tail.Expect({.vertices = 40, .strips = 1, .rings = 20});
    tail.Sheet({
        .rings = 20,
        .first = Curve{{0.3044, -0.0003, 0.0282}, {0.3042, -0.0003, 0.0}, {0.3044, -0.0003, -0.03}},
        .second = Curve{{0.3428, -0.0003, 0.0412}, {0.42, -0.0012, 0.085}, {0.4995, -0.0028, 0.1073},
            {0.455, -0.002, 0.05}, {0.425, -0.0012, 0.0}, {0.455, -0.002, -0.055}, {0.4995, -0.0028, -0.1179},
            {0.42, -0.0012, -0.088}, {0.3428, -0.0003, -0.045}},
        .secondFirst = true, .tex = Tex(skin::kTail),
    });
    mesh::MeshTable tailTable = tail.Build();
    Pin(tailTable, 0, 0, 0, {0.3428f, -0.0003f, 0.0412f});
    Pin(tailTable, 0, 0, 1, {0.3044f, -0.0003f, 0.0282f});
    parts.push_back(std::move(tailTable));

    // 9. Head pair: the eyes, each two closed bands from the rim in to the centre.
    {
        const auto shape = [](mesh::PartBuilder& b) {
            b.Extents({{-0.4554, -0.0659, -0.0366}, {-0.4128, -0.0486, 0.0126}}).Mirrored();
            b.Expect({.vertices = 24, .drawnVertices = 48, .strips = 2, .rings = 6});
            b.RingCap({
                .points = 6, .closed = true, .radii = {1, 0.5, 0}, .bulge = 0.014, .startDegrees = 180,
                .centre = {-0.4341, -0.0486, -0.012}, .facing = {0, -1, 0},
                .radiusUp = 0.0246, .radiusAcross = 0.0213, .tex = Tex(skin::kEye),
            });
        };
        parts.push_back(fishkit::BuildMoved("head pair", shape, [](const mesh::MeshTable& probe) {
            std::vector<PositionRow> rows;
            for (int ring : {0, 5}) {
                rows.push_back({probe.Index(0, ring, 0), {-0.4338f, -0.0486f, -0.0366f}});
                rows.push_back({probe.Index(0, ring, 1), {-0.4384f, -0.0606f, -0.0253f}});
                rows.push_back({probe.Index(1, ring, 0), {-0.4384f, -0.0606f, -0.0253f}});
            }
            return rows;
        }));
    }
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish17::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish17::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish17;
using K23 = CFish23;

// Kind 23's forms: the mouth's two ramps of one block and its rhythm, the tail wave (from ring 8 here),
// the fins' sines.
constexpr FishFill kFills[] = {
    RampFill(1, F::kLowerMouthT, 7, F::kMouth, K23::kMouthRamp),
    RampFill(2, F::kUpperMouthT, 7, F::kMouth, K23::kMouthRamp).ThenCount(F::kMouth, K23::kMouthRhythm),
    TurnFill(F::kSegmentsT, 16),
    SineFill(3, F::kBodyT, 16, F::kBodyWave, K23::BodyWave(8)),
    SineFill(4, F::kSideFinT, 12, F::kSideFin, K23::kFinWave),
    SineFill(5, F::kLowerFinT, 12, F::kLowerFin, K23::kFinWave),
};

// The upper fin's rungs stand two to a segment; the lower rear fin's on segments 10 to 13.
constexpr FishStation kUpperFinAt[] = {At(7), At(7), At(8), At(8), At(9), At(9)};
constexpr FishStation kRearFinAt[] = {Between(10, 11), At(11), At(11),          Between(11, 12),
                                      At(12),          At(12), Between(12, 13), Between(12, 13)};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0), kSeg4 = Entry(F::kSegmentsT, 4);
// Every part opens with an empty pair.
constexpr FishPart Piece(int mesh) {
    return Part(mesh).EmptyQuadsFirst();
}
constexpr FishPart kUpperFin = Piece(3).Bend(Stations(F::kSegmentsT, kUpperFinAt));

constexpr FishPart kParts[] = {
    Piece(0)
        .Strips(5)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Row(F::kSegmentsT))
        .Offset(kY.Mirrored(), Row(F::kBodyT)),
    // The head front lifts but for its last rung; in its top band only the lower edge moves.
    Piece(1)
        .Strips(4)
        .Mirror(FishMirror::kAfterAll)
        .Bend(kSeg0)
        .Offset(kZ, RowUntil(F::kUpperMouthT, 0, 6))
        .OnStrips(0, 2)
        .Offset(kZ, RowUntil(F::kUpperMouthT, 0, 6), 0)
        .OnStrips(3, 3),
    Piece(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0).Offset(-kZ, RowUntil(F::kLowerMouthT, 0, 4)),
    // The upper fin twice, the same both times.
    kUpperFin,
    kUpperFin,
    Piece(4).Mirror(FishMirror::kAfterAll).Bend(kSeg4).Offset(kY.Mirrored() | kZ, Row(F::kSideFinT), 0),
    Piece(5).Mirror(FishMirror::kAfterAll).Bend(kSeg4).Offset(kY.Mirrored() | kZ, Row(F::kLowerFinT), 0),
    Piece(6).Bend(Stations(F::kSegmentsT, kRearFinAt)).Offset(kY, Stations(F::kBodyT, kRearFinAt)),
    Piece(7).Bend(Entry(F::kSegmentsT, 15)).Offset(kY, Entry(F::kBodyT, 15)),
    Piece(8).Strips(2).Mirror(FishMirror::kAfterAll).Bend(Mean(F::kSegmentsT, 1, 2)),
};

}  // namespace

std::span<const FishFill> CFish17::Fills() {
    return kFills;
}

std::span<const FishPart> CFish17::Parts(int /*variant*/) {
    return kParts;
}

CFish17::CFish17() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {
        .waveNumber = kPiOver16To5Places, .amplitude = 0.01f, .phaseStep = kPiOver4To6Places};
    fishkit::StartJawFlaps(m_waves, kMouth, 2);  // nothing reads block 2
    m_waves[3] = {.waveNumber = kPiOver16To5Places, .amplitude = 0.01f, .phaseStep = kPiOver6To6Places};
    m_waves[kSideFin] = {
        .waveNumber = kPiOver24To4Places, .amplitude = 0.02f, .phaseStep = kPiOver8To6Places};
    m_waves[kLowerFin] = {
        .waveNumber = kPiOver20To5Places, .amplitude = 0.02f, .phaseStep = kPiOver8To6Places};
    m_waves[9] = {.waveNumber = kPiOver16To5Places, .amplitude = 0.01f, .phaseStep = kPiOver6To6Places};
    m_waves[10] = {.waveNumber = kPiOver10To6Places, .amplitude = 0.02f, .phaseStep = kPiOver4To6Places};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
