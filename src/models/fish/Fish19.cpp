#include "models/fish/Fish19.h"

#include "models/fish/Fish04.h"
#include "models/fish/FishClassKit.h"
#include "models/fish/FishHulls.h"
#include "platform/Random.h"

namespace {

// SetPace only stores the toggle and draws its one number: no wave of this fish changes with pace.
constexpr FishClassData kData{
    .segments = CFish19::kSegments, .pace = {}, .paceDraws = true, .hull = kTrimFishHullStartOnly};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

namespace skin = skinlayout::fish19;

using fishkit::Tex;
using mesh::MeshTable;

// Head, trunk and tail root are one outline cut in three; each reads the body's paint at its stretch.
constexpr double kSnoutX = -0.48, kNapeX = -0.3, kTrunkEndX = 0.22, kRootEndX = 0.33;

mesh::LoftData BodyStretch(int rings, int strips, double x0, double x1) {
    const auto& b = skin::kBody;
    const auto s = [&](double x) { return b.s0 + (x - kSnoutX) / (kRootEndX - kSnoutX) * (b.s1 - b.s0); };
    // clang-format off
    return {
        .rings = rings, .strips = strips, .x0 = x0, .x1 = x1,
        .top = {{-0.48, -0.004}, {-0.43, 0.05}, {-0.34, 0.1}, {-0.22, 0.128}, {-0.08, 0.134},
            {0.06, 0.112}, {0.16, 0.072}, {0.24, 0.04}, {0.33, 0.03}},
        .bottom = {{-0.48, -0.02}, {-0.43, -0.062}, {-0.32, -0.098}, {-0.14, -0.114}, {0.02, -0.104},
            {0.14, -0.07}, {0.24, -0.036}, {0.33, -0.028}},
        .halfWidth = {{-0.48, 0.004}, {-0.42, 0.032}, {-0.3, 0.056}, {-0.12, 0.058}, {0.06, 0.046},
            {0.2, 0.024}, {0.33, 0.01}},
        .widest = {{-0.48, 0.5}, {0.33, 0.5}},
        .roundness = 2.2, .tex = {s(x0), s(x1), b.t0, b.t1},
    };
    // clang-format on
}

// clang-format off
std::vector<MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<MeshTable> parts;

    // 1. Trunk: deep and rounded, nine rows round each side.
    mesh::PartBuilder trunk("body");
    trunk.Mirrored().Expect({.drawnVertices = 512, .strips = 8, .rings = 16});
    const auto trunkShape = trunk.Loft(BodyStretch(16, 8, kNapeX, kTrunkEndX));
    parts.push_back(trunk.Build());

    // 2. Head: a short, blunt snout with the big eye painted on it.
    mesh::PartBuilder head("head");
    head.Mirrored().Expect({.drawnVertices = 168, .strips = 7, .rings = 6});
    head.Loft(BodyStretch(6, 7, kSnoutX, kNapeX));
    parts.push_back(head.Build());

    // 3. Tail root: the slender stalk the tail sits on.
    mesh::PartBuilder root("tail root");
    root.Mirrored().Expect({.drawnVertices = 144, .strips = 6, .rings = 6});
    root.Loft(BodyStretch(6, 6, kTrunkEndX, kRootEndX));
    parts.push_back(root.Build());

    // 4. Spiny dorsal: tall stiff spines over the front half of the back, the membrane notched
    // between their tips.
    mesh::PartBuilder spiny("spiny dorsal");
    spiny.Expect({.vertices = 28, .strips = 2, .rings = 7});
    spiny.Sheet({
        .rings = 7, .strips = 2, .on = trunkShape, .firstOnBody = {{-0.24, 1}, {-0.02, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.22, 0, 0.2}, {-0.16, 0, 0.235}, {-0.08, 0, 0.215}, {-0.02, 0, 0.16}},
        .tex = Tex(skin::kDorsal),
    });
    parts.push_back(mesh::Moved(spiny.Build(), "spiny dorsal", [](std::array<float, 3> p, int strip, int ring,
                                                                   int side) {
        if (strip == 1 && side == 1 && ring % 2 == 1) p[2] -= 0.04f;
        return p;
    }));

    // 5. Soft dorsal: rounded, behind the spines.
    mesh::PartBuilder soft("soft dorsal");
    soft.Expect({.vertices = 28, .strips = 2, .rings = 7});
    soft.Sheet({
        .rings = 7, .strips = 2, .on = trunkShape, .firstOnBody = {{0.0, 1}, {0.2, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.02, 0, 0.2}, {0.1, 0, 0.2}, {0.18, 0, 0.15}, {0.22, 0, 0.075}},
        .tex = Tex(skin::kRearDorsal),
    });
    parts.push_back(soft.Build());

    // 6. Anal fin: its free edge ripples.
    mesh::PartBuilder anal("anal fin");
    anal.Expect({.vertices = 18, .strips = 1, .rings = 9});
    anal.Sheet({
        .rings = 9, .on = trunkShape, .firstOnBody = {{0.03, 0}, {0.2, 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.06, 0, -0.19}, {0.12, 0, -0.18}, {0.2, 0, -0.12}, {0.23, 0, -0.05}},
        .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 7. Pectoral fin: a rounded paddle low behind the gill cover.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Mirrored().Expect({.drawnVertices = 56, .strips = 2, .rings = 7});
    pectoral.Sheet({
        .rings = 7, .strips = 2, .on = trunkShape, .firstOnBody = {{-0.27, 0.42}, {-0.22, 0.32}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.22, -0.1, -0.0}, {-0.13, -0.115, -0.035}, {-0.1, -0.1, -0.07}},
        .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 8. Tail: deeply forked; the two faces of the fin lie a hair apart.
    mesh::PartBuilder tail("tail fin");
    tail.Mirrored().Expect({.drawnVertices = 48, .strips = 1, .rings = 12});
    tail.Sheet({
        .rings = 12,
        .first = Curve{{0.32, -0.002, 0.03}, {0.34, -0.002, 0.0}, {0.32, -0.002, -0.03}},
        .second = Curve{{0.52, -0.002, 0.17}, {0.46, -0.002, 0.06}, {0.43, -0.002, 0.0},
            {0.46, -0.002, -0.06}, {0.52, -0.002, -0.17}},
        .tex = Tex(skin::kTail),
    });
    parts.push_back(tail.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish19::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish19::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish19;

// The anal fin's ripple is filled in the pass itself, after the turn.
constexpr FishFill kFills[] = {
    TurnFill(F::kSegmentsT, 15),
    SineFill(0, F::kPart6T, 9, F::kPart6Wave, CFish04::kSeventhCallSine),
};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);

constexpr FishPart Rigid(int mesh, int strips, FishMirror mirror = FishMirror::kNone) {
    return Part(mesh).EmptyQuadsFirst().Strips(strips).Mirror(mirror).Bend(kSeg0);
}

constexpr FishPart kParts[] = {
    Rigid(F::kBodyM, 8, FishMirror::kAfterAll),
    Rigid(F::kHeadM, 7, FishMirror::kAfterAll),
    Rigid(F::kTailRootM, 6, FishMirror::kAfterAll),
    Rigid(F::kSpinyDorsalM, 2),
    Rigid(F::kSoftDorsalM, 2),
    Rigid(F::kAnalM, 1).Offset(kY, Row(F::kPart6T), 1),
    Rigid(F::kPectoralM, 2, FishMirror::kAfterAll),
    // The tail follows the fifth segment, which trails a turn.
    Rigid(F::kTailM, 1, FishMirror::kAfterAll).Bend(Entry(F::kSegmentsT, 4)),
};

}  // namespace

std::span<const FishFill> CFish19::Fills() {
    return kFills;
}

// Every variant draws the same fish.
std::span<const FishPart> CFish19::Parts(int /*variant*/) {
    return kParts;
}

CFish19::CFish19() : CFishClass(kData) {
    StartPitchTarget();
    static_cast<void>(platform::Rand() % 15);  // two counters this class does not keep
    static_cast<void>(platform::Rand() % 15);
    m_waves[kPart6Wave] = {.waveNumber = kPiOver8, .amplitude = 0.03f, .phaseStep = kPiOver6};
    StartWanderCounter();
}
