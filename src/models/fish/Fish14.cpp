#include "models/fish/Fish14.h"

#include "models/fish/Fish13.h"
#include "models/fish/Fish23.h"
#include "models/fish/FishClassKit.h"

namespace {

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish14": models/fish/SkinLayouts.h.
namespace skin = skinlayout::fish14;

using fishkit::Tex;
using F = CFish14;

constexpr double kBodyZ0 = -0.0807, kBodyZ1 = 0.1646;

// The flukes' eight roots: root m serves edge points 3m .. 3m + 2, the last one 21 and 22.
int FlukeRoot(int ring) {
    return ring < 21 ? 3 * (ring / 3) + 1 : 21;
}

// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    using mesh::FixedVertex;
    std::vector<mesh::MeshTable> parts;

    // 1. Body: a smooth spindle, highest over the flippers, its back running down to a slim tail
    // stock that ends on the midline; five bands from the back midline down to the belly.
    mesh::PartBuilder body("body");
    body.Extents({{-0.3847, -0.1033, kBodyZ0}, {0.4234, 0, kBodyZ1}}).Mirrored();
    body.Expect({.vertices = 200, .drawnVertices = 400, .strips = 5, .rings = 20});
    body.Loft({
        .rings = 20, .strips = 5, .fromBack = true, .x0 = -0.3847, .x1 = 0.4234,
        .top = {{-0.3847, 0.111}, {-0.32, 0.152}, {-0.22, 0.1646}, {-0.05, 0.1646}, {0.1, 0.15},
            {0.25, 0.115}, {0.36, 0.08}, {0.4234, 0.066}},
        .bottom = {{-0.3847, 0.004}, {-0.3, -0.055}, {-0.18, -0.0807}, {0.0, -0.0807}, {0.12, -0.055},
            {0.26, 0.01}, {0.36, 0.048}, {0.4234, 0.058}},
        .halfWidth = {{-0.3847, 0.062}, {-0.28, 0.09}, {-0.17, 0.1033}, {-0.02, 0.095}, {0.13, 0.062},
            {0.28, 0.026}, {0.38, 0.01}, {0.4234, 0.0}},
        .widest = {{-0.3847, 0.5}, {0.4234, 0.5}},
        .roundness = 2.0, .tex = Tex(skin::kBody), .sideZ = {kBodyZ0, kBodyZ1},
    });
    body.Fix({FixedVertex{body.IndexOf(0, 0, 0),
        {{-0.384729f, 0, 0.111082f}, {-0.158547f, 0, 0.987351f}, {0.129094f, 1.31001f}}}});
    parts.push_back(mesh::Moved(fishkit::OnMidline(body.Build(), {{0, 0}, {4, 1}}), "body", [](std::array<float, 3> p, int, int ring, int) {
        if (ring == 19) p[1] = 0;  // the tail stock ends in the midline
        return p;
    }));

    // 2. Head: the beak and melon in front of the body, five bands from the belly midline up to the
    // back; each strip runs over its rings on the -y side and then again on the +y side.
    mesh::PartBuilder head("head");
    head.Extents({{-0.5, -0.0659, 0.0108}, {-0.3847, 0, 0.1111}});
    head.Loft({
        .rings = 5, .strips = 5, .x0 = -0.5, .x1 = -0.3847,
        .top = {{-0.5, 0.072}, {-0.46, 0.075}, {-0.43, 0.092}, {-0.3847, 0.1111}},
        .bottom = {{-0.5, 0.055}, {-0.46, 0.045}, {-0.43, 0.03}, {-0.3847, 0.0108}},
        .halfWidth = {{-0.5, 0.006}, {-0.46, 0.02}, {-0.43, 0.04}, {-0.3847, 0.0659}},
        .widest = {{-0.5, 0.4}, {-0.3847, 0.45}},
        .tex = Tex(skin::kHead), .sideZ = {0.0108, 0.1111},
    });
    const mesh::MeshTable oneSide = fishkit::OnMidline(head.Build(), {{0, 0}, {4, 1}});
    mesh::MeshTable both = oneSide;
    both.vertices.clear();
    both.strips.clear();
    for (int j = 0; j < 5; ++j) {
        both.strips.push_back({static_cast<int>(both.vertices.size()), 10});
        for (float side : {1.0f, -1.0f})
            for (int r = 0; r < 5; ++r)
                for (int v = 0; v < 2; ++v) {
                    mesh::MeshVertex m = oneSide.At(j, r, v);
                    m.pos[1] *= side;
                    both.vertices.push_back(m);
                }
    }
    both.degenerate.clear();
    // The tip, point 3 of ring 0, where the beak's lines meet on the midline: in strips 2 and 3, on
    // both sides.
    const mesh::MeshVertex tip{{-0.5f, 0, 0.0629831f}, {-0.950728f, 0, -0.310028f}, {0.00585928f, 1.23395f}};
    for (const auto& [strip, v] : {std::array<int, 2>{2, 1}, std::array<int, 2>{3, 0}})
        for (int ring : {0, 5}) both.vertices[static_cast<std::size_t>(both.Index(strip, ring, v))] = tip;
    parts.push_back(std::move(both));

    // 3. Flippers: broad paddles low on the flanks behind the head, swept back and out.
    mesh::PartBuilder flipper("flipper");
    flipper.Extents({{-0.1788, -0.2950, -0.1466}, {0.0043, -0.0732, 0.0658}}).Mirrored();
    flipper.Expect({.vertices = 26, .drawnVertices = 52, .strips = 1, .rings = 13});
    flipper.Sheet({
        .rings = 13,
        .first = Curve{{-0.1788, -0.0732, 0.0658}, {-0.13, -0.0732, 0.03}, {-0.08, -0.0732, 0.0}},
        .second = Curve{{-0.16, -0.13, -0.02}, {-0.11, -0.21, -0.08}, {-0.04, -0.2950, -0.1466},
            {0.0043, -0.26, -0.12}, {-0.02, -0.15, -0.05}},
        .secondFirst = true, .facing = {0, -0.3, -1}, .tex = Tex(skin::kFlipper),
    });
    parts.push_back(flipper.Build());

    // 4. Flukes: flat across the tail, swept back to two tips with a notch in the middle of the rear
    // edge; the edge first in each ring, from the +y tip along the rear edge to the -y tip.
    mesh::PartBuilder flukes("flukes");
    flukes.Extents({{0.3115, -0.1792, 0.0565}, {0.5, 0.1819, 0.073}});
    flukes.Sheet({
        .rings = 23,
        .first = Curve{{0.3115, 0.012, 0.07}, {0.3115, -0.012, 0.07}},
        .second = Curve{{0.37, 0.06, 0.07}, {0.43, 0.14, 0.07}, {0.46, 0.1819, 0.069}, {0.5, 0.1758, 0.066},
            {0.47, 0.08, 0.06}, {0.45, 0.0, 0.062}, {0.47, -0.08, 0.06}, {0.5, -0.17, 0.0565},
            {0.46, -0.1792, 0.066}, {0.37, -0.06, 0.07}},
        .secondFirst = true, .facing = {0, 0, -1}, .tex = Tex(skin::kFlukes),
    });
    flukes.Fix({FixedVertex{flukes.IndexOf(0, 5, 0),
        {{0.5f, 0.175821f, 0.0730154f}, {0.0757696f, -0.0107555f, -0.997067f}, {0.281306f, 1.9856f}}}});
    flukes.Expect({.vertices = 46, .strips = 1, .rings = 23});
    parts.push_back(fishkit::ShareRoots(flukes.Build(), {.strip = 0, .side = 1, .source = FlukeRoot}));
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish14::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish14::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

// The flukes take kind 23's fin wave on this class's own block.
constexpr FishFill kFills[] = {
    TurnFill(F::kSegmentsT, 20),
    SineFill(1, F::kBodyT, 20, F::kBodyWave, F::kBodyForm),
    SineFill(2, F::kFlipperT, 13, F::kFlipper, F::kFlipperForm),
    SineFill(0, F::kFlukesT, 23, F::kFlukes, CFish23::kFinWave),
};

constexpr FishPart kParts[] = {
    // Body: the bands, then their mirrors; the body wave moves both sides the same way.
    fishkit::SwayingBody<F>(),
    Part(F::kHeadM).Strips(5).Bend(Entry(F::kSegmentsT, 0)),
    // The flippers' edges move outward and upward together.
    Part(F::kFlipperM)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Entry(F::kSegmentsT, 5))
        .Offset(kY.Mirrored(), Row(F::kFlipperT), 0)
        .Offset(kZ, Row(F::kFlipperT), 0),
    // The flukes beat up and down and swing with the tail stock.
    Part(F::kFlukesM)
        .Bend(Entry(F::kSegmentsT, 19))
        .Offset(kY, Entry(F::kBodyT, 19), 0)
        .Offset(kZ, Row(F::kFlukesT), 0)
        .Offset(kY, Entry(F::kBodyT, 18), 1),
};

}  // namespace

std::span<const FishFill> CFish14::Fills() {
    return kFills;
}

std::span<const FishPart> CFish14::Parts(int /*variant*/) {
    return kParts;
}

CFish14::CFish14() : CFishClass(CFish13::kFamilyData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver12, .amplitude = 0.1f, .phaseStep = kPiOver4};
    fishkit::StartJawFlaps(m_waves, 1, 2);  // nothing reads either
    m_waves[kFlipper] = {.waveNumber = kPiOver32, .amplitude = 0.05f, .phaseStep = kPiOver6};
    m_waves[5] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[7] = {.waveNumber = kPiOver16, .amplitude = 0.03f, .phaseStep = kPiOver6};
    m_waves[kFlukes] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[10] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver4};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
