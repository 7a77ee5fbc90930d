#include "models/fish/Fish13.h"

#include "models/fish/Fish15.h"
#include "models/fish/Fish23.h"
#include "models/fish/FishClassKit.h"
#include "models/fish/FishHulls.h"

// The family's hull: the trim extents, with start values of the box and the two points only.
constexpr FishClassData CFish13::kFamilyData{.segments = CFish13::kSegments,
                                             .pace = CFish13::kPaceSet,
                                             .paceDraws = true,
                                             .hull = kTrimFishHullStartOnly};

namespace {

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish13": models/fish/SkinLayouts.h.
namespace skin = skinlayout::fish13;

using fishkit::Tex;
using F = CFish13;

constexpr double kBodyZ0 = -0.1746, kBodyZ1 = 0.1028;
constexpr double kFaceZ0 = -0.1221, kFaceZ1 = 0.0359;

// Breast fins fan from two roots, the front one serving the first twelve rays.
int BreastRoot(int ring) {
    return ring < 12 ? 6 : 17;
}
// The lower fins' three roots: rays 0..3, ray 4, rays 5..8.
int LowerFinRoot(int ring) {
    return ring < 4 ? 1 : ring == 4 ? 4 : 6;
}
// The keel's roots each serve a pair of rays.
int KeelRoot(int ring) {
    return ring | 1;
}
// The tail's 31 rays stand on 25 roots: three pairs share a root near each corner.
int TailRoot(int ring) {
    switch (ring) {
        case 2:
        case 4:
        case 6:
        case 25:
        case 27:
        case 29:
            return ring - 1;
        default:
            return ring;
    }
}

// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    using mesh::FixedVertex;
    std::vector<mesh::MeshTable> parts;

    // 1. Body: deep in the belly behind the head, its back arching to the sail, tapering to a narrow
    // tail root; five bands from the belly midline up the flank to the back midline.
    mesh::PartBuilder body("body");
    body.Extents({{-0.4138, -0.0809, kBodyZ0}, {0.3588, 0, kBodyZ1}}).Mirrored();
    body.Expect({.vertices = 200, .drawnVertices = 400, .strips = 5, .rings = 20});
    const auto bodyShape = body.Loft({
        .rings = 20, .strips = 5, .x0 = -0.4138, .x1 = 0.3588,
        .top = {{-0.4138, 0.034}, {-0.33, 0.062}, {-0.22, 0.09}, {-0.1, 0.1028}, {0.02, 0.094},
            {0.14, 0.07}, {0.25, 0.042}, {0.3588, 0.026}},
        .bottom = {{-0.4138, -0.118}, {-0.33, -0.148}, {-0.2, -0.1746}, {-0.08, -0.17}, {0.05, -0.14},
            {0.17, -0.095}, {0.27, -0.058}, {0.3588, -0.042}},
        .halfWidth = {{-0.4138, 0.044}, {-0.34, 0.066}, {-0.24, 0.0809}, {-0.1, 0.075}, {0.05, 0.056},
            {0.2, 0.032}, {0.3588, 0.012}},
        .widest = {{-0.4138, 0.45}, {0.3588, 0.5}},
        .roundness = 2.2, .tex = Tex(skin::kBody), .sideZ = {kBodyZ0, kBodyZ1},
    });
    body.Fix({
        FixedVertex{body.IndexOf(0, 0, 0),
            {{-0.406268f, 0, -0.122152f}, {-0.397971f, 0, -0.917398f}, {0.112869f, 1.63101f}}},
        FixedVertex{body.IndexOf(4, 19, 1),
            {{0.341578f, 0, 0.0240407f}, {0.0845986f, 0.949389f, 0.302496f}, {0.966645f, 1.86695f}}},
    });
    parts.push_back(fishkit::OnMidline(body.Build(), {{0, 0}, {4, 1}}));

    // 2. Upper snout: from the tip, where the lips meet on the midline, back over the forehead; three
    // bands from the lip line up to the back midline.
    mesh::PartBuilder upper("upper snout");
    upper.Extents({{-0.499, -0.0595, -0.0724}, {-0.4072, 0, 0.0359}}).Mirrored();
    upper.Expect({.vertices = 42, .drawnVertices = 84, .strips = 3, .rings = 7});
    upper.Loft({
        .rings = 7, .strips = 3, .from = 0.5, .to = 1, .x0 = -0.499, .x1 = -0.4072,
        .top = {{-0.499, -0.045}, {-0.46, -0.005}, {-0.4072, 0.0359}},
        .bottom = {{-0.499, -0.06}, {-0.46, -0.08}, {-0.4072, -0.1}},
        .halfWidth = {{-0.499, 0.004}, {-0.46, 0.035}, {-0.4072, 0.0595}},
        .widest = {{-0.499, 0.3}, {-0.4072, 0.3}},
        .tex = Tex(skin::kHead), .sideZ = {kFaceZ0, kFaceZ1},
    });
    parts.push_back(mesh::Moved(fishkit::OnMidline(upper.Build(), {{2, 1}}), "upper snout",
                                [](std::array<float, 3> p, int, int ring, int) {
        if (ring == 0) p[1] = 0;  // the tip lies on the midline
        return p;
    }));

    // 3. Lower snout: the chin under it, two bands from the belly midline to the lip line.
    mesh::PartBuilder lower("lower snout");
    lower.Extents({{-0.5, -0.0595, kFaceZ0}, {-0.4062, 0, -0.0269}}).Mirrored();
    lower.Expect({.vertices = 28, .drawnVertices = 56, .strips = 2, .rings = 7});
    lower.Loft({
        .rings = 7, .strips = 2, .from = 0, .to = 0.5, .x0 = -0.5, .x1 = -0.4062,
        .top = {{-0.5, -0.03}, {-0.4062, -0.02}},
        .bottom = {{-0.5, -0.06}, {-0.46, -0.09}, {-0.4062, -0.1221}},
        .halfWidth = {{-0.5, 0.006}, {-0.46, 0.036}, {-0.4062, 0.0595}},
        .widest = {{-0.5, 0.7}, {-0.4062, 0.7}},
        .tex = Tex(skin::kHead), .sideZ = {kFaceZ0, kFaceZ1},
    });
    parts.push_back(fishkit::OnMidline(lower.Build(), {{0, 0}}));

    // 4. Sail: a tall triangular blade on the back before the middle, its leading edge the longest.
    mesh::PartBuilder sail("sail");
    sail.Extents({{-0.0929, -0.0021, 0.0791}, {0.0432, -0.0002, 0.2354}});
    sail.Expect({.vertices = 8, .strips = 1, .rings = 4});
    sail.Sheet({
        .rings = 4,
        .first = Curve{{-0.0929, -0.0002, 0.1}, {-0.02, -0.0002, 0.094}, {0.0432, -0.0002, 0.0791}},
        .second = Curve{{-0.07, -0.0021, 0.2354}, {-0.01, -0.0015, 0.19}, {0.03, -0.0008, 0.13},
            {0.0432, -0.0004, 0.088}},
        .tex = Tex(skin::kSail),
    });
    parts.push_back(sail.Build());

    // 5. Small blade: a low rounded fin on the upper rear of the body.
    mesh::PartBuilder blade("small blade");
    blade.Extents({{0.1766, -0.0005, 0.0221}, {0.2413, -0.0002, 0.0548}});
    blade.Expect({.vertices = 20, .strips = 1, .rings = 10});
    blade.Sheet({
        .rings = 10,
        .first = Curve{{0.1766, -0.0002, 0.03}, {0.21, -0.0002, 0.026}, {0.2413, -0.0002, 0.0221}},
        .second = Curve{{0.185, -0.0004, 0.046}, {0.205, -0.0005, 0.0548}, {0.228, -0.0004, 0.05},
            {0.2413, -0.0003, 0.034}},
        .tex = Tex(skin::kSmallBlade),
    });
    parts.push_back(blade.Build());

    // 6. Breast fins: broad fans low behind the head, spread out sideways, rays from two roots.
    parts.push_back(fishkit::BuildShared("breast fin", [](mesh::PartBuilder& b) {
        b.Extents({{-0.3074, -0.2243, -0.1489}, {-0.186, -0.0525, -0.095}}).Mirrored();
        b.Sheet({
            .rings = 23,
            .first = Curve{{-0.3, -0.0525, -0.1}, {-0.285, -0.0525, -0.106}, {-0.27, -0.0525, -0.112}},
            .second = Curve{{-0.3074, -0.12, -0.095}, {-0.29, -0.19, -0.105}, {-0.255, -0.2243, -0.12},
                {-0.215, -0.21, -0.138}, {-0.186, -0.15, -0.1489}, {-0.205, -0.09, -0.14}},
            .facing = {0, 0, -1}, .tex = Tex(skin::kSideFin),
        });
        b.Expect({.vertices = 46, .drawnVertices = 92, .strips = 1, .rings = 23});
    }, {{.strip = 0, .side = 0, .source = BreastRoot}}));

    // 7. Lower fins: a small pair under the belly before the middle, the edge first in each ring.
    parts.push_back(fishkit::BuildShared("lower fin", [](mesh::PartBuilder& b) {
        b.Extents({{-0.0942, -0.0504, -0.2321}, {-0.0141, -0.0133, -0.1585}}).Mirrored();
        b.Sheet({
            .rings = 9,
            .first = Curve{{-0.085, -0.0133, -0.1585}, {-0.06, -0.0133, -0.1585}, {-0.03, -0.0133, -0.1585}},
            .second = Curve{{-0.0942, -0.02, -0.175}, {-0.06, -0.04, -0.2321}, {-0.035, -0.0504, -0.225},
                {-0.0141, -0.045, -0.19}},
            .secondFirst = true, .tex = Tex(skin::kLowerFin),
        });
        b.Expect({.vertices = 18, .drawnVertices = 36, .strips = 1, .rings = 9});
    }, {{.strip = 0, .side = 1, .source = LowerFinRoot}}));

    // 8. Keel: a long, deep blade under the rear half, on the +y side; a root for each pair of rays.
    parts.push_back(fishkit::BuildShared("keel", [](mesh::PartBuilder& b) {
        b.Extents({{0.0022, 0.0003, -0.2354}, {0.2341, 0.0029, -0.064}});
        b.Sheet({
            .rings = 12,
            .first = Curve{{0.012, 0.0003, -0.15}, {0.1, 0.0003, -0.12}, {0.2341, 0.0003, -0.064}},
            .second = Curve{{0.0022, 0.0029, -0.2}, {0.03, 0.0027, -0.2354}, {0.1, 0.0022, -0.225}, {0.18, 0.0012, -0.17},
                {0.2341, 0.0005, -0.075}},
            .facing = {0, 1, 0}, .tex = Tex(skin::kKeel),
        });
        b.Expect({.vertices = 24, .strips = 1, .rings = 12});
    }, {{.strip = 0, .side = 0, .source = KeelRoot}}));

    // 9. Tail: a broad blade with pointed corners and a straight trailing edge; the edge first in each
    // ring, from the upper corner round to the lower.
    parts.push_back(fishkit::BuildShared("tail", [](mesh::PartBuilder& b) {
        b.Extents({{0.2743, -0.0032, -0.1809}, {0.499, -0.0002, 0.1389}});
        b.Sheet({
            .rings = 31,
            .first = Curve{{0.3, -0.0002, 0.032}, {0.2743, -0.0002, -0.02}, {0.3, -0.0002, -0.07}},
            .second = Curve{{0.33, -0.001, 0.07}, {0.43, -0.0025, 0.1389}, {0.47, -0.003, 0.1},
                {0.485, -0.0032, 0.02}, {0.487, -0.0032, -0.04}, {0.499, -0.003, -0.13},
                {0.45, -0.0025, -0.1809}, {0.33, -0.001, -0.11}},
            .secondFirst = true, .tex = Tex(skin::kTail),
        });
        b.Expect({.vertices = 62, .strips = 1, .rings = 31});
    }, {{.strip = 0, .side = 1, .source = TailRoot}}));

    // 10. Eyes: a large dome on each side of the head, rim first, the seventh point closing each ring.
    mesh::PartBuilder eye("eye");
    eye.Extents({{-0.4559, -0.0655, -0.0723}, {-0.3693, -0.0232, 0.0159}}).Mirrored();
    eye.Expect({.vertices = 28, .drawnVertices = 56, .strips = 2, .rings = 7});
    eye.RingCap({
        .points = 7, .closed = true, .radii = {1, 0.5, 0}, .bulge = 0.03,
        .centre = {-0.4126, -0.0232, -0.0282}, .facing = {0, -1, 0},
        .radiusUp = 0.0441, .radiusAcross = 0.0433, .tex = Tex(skin::kEye),
    });
    const mesh::MeshVertex centre{{-0.417515f, -0.0655441f, -0.0264288f}, {-0.194072f, -0.980987f, 0},
                                  {0.272533f, 1.42097f}};
    for (int r = 0; r < 7; ++r) eye.Fix({FixedVertex{eye.IndexOf(1, r, 1), centre, true}});
    parts.push_back(eye.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish13::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish13::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

// Both snout ramps read the one snout block; the breast and lower fins take kind 15's waves and the
// keel kind 23's, each on this class's own block.
constexpr FishFill kFills[] = {
    RampFill(1, F::kLowerSnoutT, 6, F::kSnout, F::kSnoutRamp),
    RampFill(2, F::kUpperSnoutT, 7, F::kSnout, F::kSnoutRamp).ThenCount(F::kSnout, F::kSnoutRhythm),
    TurnFill(F::kSegmentsT, 20),
    SineFill(3, F::kBodyT, 20, F::kBodyWave, F::kBodyForm),
    SineFill(0, F::kSideFinT, 23, F::kSideFin, CFish15::kFinWave),
    SineFill(0, F::kLowerFinT, 9, F::kLowerFin, CFish15::kFinWave),
    SineFill(0, F::kLowerBladeT, 12, F::kLowerBlade, CFish23::kFinWave),
    SineFill(7, F::kTailBladeT, 31, F::kTailBlade, F::kTailBladeForm),
};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);
constexpr FishPick kSeg4 = Entry(F::kSegmentsT, 4);
// The keel's pairs k stand on segment 10 + k / 2.
constexpr auto kKeelAt = StationsAlong<12>([](int k) { return At(10 + k / 2); });
// The notch: edge point j of the tail moves toward the head by 0.004 j, and by 0.004 (31 - j) from
// the middle on.
constexpr float kNotch[31] = {0,      0.004f, 0.008f, 0.012f, 0.016f, 0.02f,  0.024f, 0.028f,
                              0.032f, 0.036f, 0.04f,  0.044f, 0.048f, 0.052f, 0.056f, 0.064f,
                              0.06f,  0.056f, 0.052f, 0.048f, 0.044f, 0.04f,  0.036f, 0.032f,
                              0.028f, 0.024f, 0.02f,  0.016f, 0.012f, 0.008f, 0.004f};

// The tail's edge follows the last body wave entry and its own wave, its roots the one before.
constexpr FishPart kTail = Part(F::kTailM)
                               .Bend(Entry(F::kSegmentsT, 18))
                               .Offset(kY, Entry(F::kBodyT, 19), 0)
                               .Offset(kY, Row(F::kTailBladeT), 0)
                               .Offset(kY, Entry(F::kBodyT, 18), 1);

constexpr FishPart kParts[] = {
    // Body: the bands, then their mirrors; the body wave moves both sides the same way.
    fishkit::SwayingBody<F>(),
    // The snout opens: the upper half's front six rings rise, the lower half's front four drop.
    Part(F::kUpperSnoutM)
        .Strips(3)
        .Mirror(FishMirror::kAfterAll)
        .Bend(kSeg0)
        .Offset(kZ, RowUntil(F::kUpperSnoutT, 0, 6)),
    Part(F::kLowerSnoutM)
        .Strips(2)
        .Mirror(FishMirror::kAfterAll)
        .Bend(kSeg0)
        .Offset(-kZ, RowUntil(F::kLowerSnoutT, 0, 4)),
    Part(F::kSailM).Bend(Row(F::kSegmentsT, 8)),
    Part(F::kSmallBladeM).Bend(Entry(F::kSegmentsT, 15)).Offset(kY, Entry(F::kBodyT, 15)),
    // The breast fins' edges swing on all three axes, the sideways swing mirrored.
    Part(F::kSideFinM)
        .Mirror(FishMirror::kAfterAll)
        .Bend(kSeg4)
        .Offset(kX | kZ, Row(F::kSideFinT), 1)
        .Offset(kY.Mirrored(), Row(F::kSideFinT), 1),
    Part(F::kLowerFinM)
        .Mirror(FishMirror::kAfterAll)
        .Bend(kSeg4)
        .Offset(kY.Mirrored(), Row(F::kLowerFinT), 0),
    Part(F::kKeelM)
        .Bend(Stations(F::kSegmentsT, kKeelAt))
        .Offset(kY, Stations(F::kBodyT, kKeelAt))
        .Offset(kY, Row(F::kLowerBladeT), 1),
    kTail,
    Part(F::kEyeM).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0),
};

// The notched tail: the plain list with the tail's edge cut back.
constexpr auto kNotched = WithPartAt(kParts, 8, kTail.Offset(-kX, Values(kNotch), 0));

}  // namespace

std::span<const FishFill> CFish13::Fills() {
    return kFills;
}

std::span<const FishPart> CFish13::Parts(int variant) {
    if (variant == kNotchedTail) return kNotched;
    return kParts;
}

CFish13::CFish13() : CFishClass(kFamilyData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver32, .amplitude = 0.01f, .phaseStep = kPiOver8};
    fishkit::StartJawFlaps(m_waves, kSnout, 2);  // nothing reads block 2
    m_waves[3] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kSideFin] = {.waveNumber = kPiOver24, .amplitude = 0.01f, .phaseStep = kPiOver8};
    m_waves[kLowerFin] = {.waveNumber = kPiOver20, .amplitude = 0.03f, .phaseStep = kPiOver8};
    m_waves[kLowerBlade] = {.waveNumber = kPiOver4, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kTailBlade] = {.waveNumber = kPiOver4, .amplitude = 0.02f, .phaseStep = kPiOver8};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
