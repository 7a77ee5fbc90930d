#include "models/fish/Fish20.h"

#include <cmath>

#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

// Start values of the box and the points; the box lies off the middle in x, longer behind.
constexpr FishHullSet kHull{
    .extent = {0.975276f, 1.998394f, 1.95248f},
    .box = {0.487638f, -0.992631f, 0.97624f, -0.97624f, 0.999197f, -0.997773f},
    .outerBoxFields = 0,
    .head = {0.487638f, 0.0000017f, -0.0427788f},
    .tail = {-0.992631f, -0.10103f, 0.0669036f},
};

// Both waves take one amplitude and one step from the factor; SetPace draws nothing.
constexpr PaceEntry kPace[] = {
    {CFish20::kPart1Wave, PaceFixed(kPiOver4), PaceScaled(0.01f), PaceScaled(kPiOver6)},
    {CFish20::kPart2Wave, PaceFixed(kPiOver10), PaceScaled(0.01f), PaceScaled(kPiOver6)},
};

constexpr FishClassData kData{
    .segments = CFish20::kSegments, .pace = kPace, .paceDraws = false, .hull = kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

namespace skin = skinlayout::fish20;

using fishkit::Tex;
using mesh::MeshTable;

// Head and trunk are one outline cut in two; each reads the body's paint at its stretch.
constexpr double kSnoutX = -0.46, kNapeX = -0.2, kRootX = 0.22;

mesh::LoftData BodyStretch(int rings, int strips, double x0, double x1) {
    const auto& b = skin::kBody;
    const auto s = [&](double x) { return b.s0 + (x - kSnoutX) / (kRootX - kSnoutX) * (b.s1 - b.s0); };
    // clang-format off
    return {
        .rings = rings, .strips = strips, .x0 = x0, .x1 = x1,
        .top = {{-0.46, -0.014}, {-0.41, 0.07}, {-0.3, 0.17}, {-0.16, 0.215}, {-0.02, 0.205}, {0.1, 0.15},
            {0.17, 0.09}, {0.22, 0.05}},
        .bottom = {{-0.46, -0.03}, {-0.41, -0.095}, {-0.28, -0.175}, {-0.1, -0.2}, {0.04, -0.16},
            {0.14, -0.09}, {0.22, -0.048}},
        .halfWidth = {{-0.46, 0.004}, {-0.39, 0.044}, {-0.24, 0.074}, {-0.04, 0.07}, {0.12, 0.04},
            {0.22, 0.014}},
        .widest = {{-0.46, 0.5}, {0.22, 0.5}},
        .roundness = 2.2, .tex = {s(x0), s(x1), b.t0, b.t1},
    };
    // clang-format on
}

// clang-format off
std::vector<MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<MeshTable> parts;

    // Where the eye sits: on the head's surface, high and forward.
    mesh::PartBuilder outline("outline");
    const auto headShape = outline.Loft(BodyStretch(9, 7, kSnoutX, kNapeX));
    const mesh::Vec3 c = headShape->At(-0.38, 0.7);
    const double r = 0.03, y = c.y - 0.005;

    // 1. The eye's strip, then the trunk: deep and short, eight rows round each side.
    mesh::PartBuilder body("body");
    body.Mirrored().Expect({.drawnVertices = 376, .ringsPerStrip = {3, 13, 13, 13, 13, 13, 13, 13}});
    body.Sheet({
        .rings = 3,
        .first = Curve{{c.x - r, y, c.z - 0.006}, {c.x, y, c.z - r}, {c.x + r, y, c.z - 0.006}},
        .second = Curve{{c.x - r, y, c.z + 0.006}, {c.x, y, c.z + r}, {c.x + r, y, c.z + 0.006}},
        .cup = 0.006, .tex = Tex(skin::kEye),
    });
    const auto trunkShape = body.Loft(BodyStretch(13, 7, kNapeX, kRootX));
    parts.push_back(body.Build());

    // 2. Tail: the slender root and a broad, forked fan, ten columns from the root back, five rows from
    // the upper edge to the lower; the fork is cut into the last columns.
    mesh::PartBuilder tail("tail fin");
    tail.Expect({.vertices = 80, .strips = 4, .rings = 10});
    tail.Sheet({
        .rings = 10, .strips = 4,
        .first = Curve{{0.17, 0, 0.07}, {0.25, 0, 0.045}, {0.34, 0, 0.12}, {0.46, 0, 0.22}},
        .second = Curve{{0.17, 0, -0.07}, {0.25, 0, -0.045}, {0.34, 0, -0.12}, {0.46, 0, -0.22}},
        .transposed = true, .tex = Tex(skin::kTail),
    });
    parts.push_back(mesh::Moved(tail.Build(), "tail fin", [](std::array<float, 3> p, int strip, int ring, int side) {
        const int row = strip + side;  // 0 the upper edge .. 4 the lower
        if (ring >= 6) p[0] -= static_cast<float>(0.03 * (ring - 5) * (1.0 - std::abs(row - 2) / 2.0));
        return p;
    }));

    // 3. Dorsal fin: long and low, from the nape to over the tail root.
    mesh::PartBuilder dorsal("dorsal fin");
    dorsal.Expect({.vertices = 16, .strips = 2, .rings = 4});
    dorsal.Sheet({
        .rings = 4, .strips = 2, .on = trunkShape, .firstOnBody = {{-0.18, 1}, {0.0, 1}, {0.18, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.15, 0, 0.3}, {0.0, 0, 0.32}, {0.14, 0, 0.28}, {0.27, 0, 0.14}},
        .tex = Tex(skin::kDorsal),
    });
    parts.push_back(dorsal.Build());

    // 4. Head: blunt, with a small mouth at the front.
    mesh::PartBuilder head("head");
    head.Expect({.vertices = 126, .strips = 7, .rings = 9});
    head.Loft(BodyStretch(9, 7, kSnoutX, kNapeX));
    parts.push_back(head.Build());

    // 5. Pelvic fin: a pointed fin under the throat.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Expect({.vertices = 20, .strips = 2, .rings = 5});
    pelvic.Sheet({
        .rings = 5, .strips = 2, .on = trunkShape, .firstOnBody = {{-0.18, 0.1}, {-0.1, 0.08}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.16, -0.05, -0.3}, {-0.1, -0.055, -0.3}, {-0.05, -0.045, -0.22}},
        .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish20::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish20::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish20;

constexpr FishFill kFills[] = {
    OwnFill(1, F::kPart1T, 4),
    OwnFill(2, F::kPart2T, 10),
    TurnFill(F::kSegmentsT, 10),
};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);
// The bump over trunk columns 3 to 9, highest at column 6.
constexpr FishStation kBumpAt[] = {At(0), At(0), At(0), At(0), At(1), At(2), At(3), At(2), At(1), At(0)};

// Trunk strips of the first mesh (strip 0 is the eye), each followed by its mirror image.
constexpr FishPart Trunk(int first, int count) {
    return Part(F::kBodyM).Strips(count, first + 1).Mirror(FishMirror::kEachStrip).Bend(kSeg0);
}
constexpr FishPart Bumped(FishPart p, int side = -1) {
    return p.Offset(kZ, Stations(F::kPart1T, kBumpAt), side).OnRings(3, 9);
}
constexpr FishPart Eye() {
    return Part(F::kBodyM).EmptyQuadsFirst().Strips(1, 0).Mirror(FishMirror::kEachStrip).Bend(kSeg0);
}
constexpr FishPart Tail(FishAxes waveAxis = kY) {
    return Part(F::kTailM).Strips(4).Bend(Row(F::kSegmentsT)).Offset(waveAxis, Row(F::kPart2T));
}
constexpr FishPart Dorsal() {
    return Part(F::kDorsalM).Strips(2).Bend(kSeg0);
}

// Rows 4 and 5 of the trunk carry the bump: the second row of strip 3, both of strip 4, the first of 5.
constexpr FishPart kWhole[] = {
    Eye(),
    Trunk(0, 3),
    Bumped(Trunk(3, 1), 1),
    Bumped(Trunk(4, 1)),
    Bumped(Trunk(5, 1), 0),
    Trunk(6, 1),
    Tail(),
    Dorsal(),
    Part(F::kHeadM).Strips(7).Bend(kSeg0),
    Part(F::kHeadM).Strips(7).Mirror(FishMirror::kOnly).Bend(kSeg0),
    Part(F::kPelvicM).Strips(2).Bend(kSeg0).Offset(kX | kZ, SwayValue()),
    Part(F::kPelvicM).Strips(2).Mirror(FishMirror::kOnly).Bend(kSeg0).Offset(kX | kZ, SwayValue()),
};

// Variant 3: the eye's strips begun and ended empty, the trunk without the bump and with its first
// column's back row drawn forward in the last strip, the tail's first four columns.
constexpr FishPart kFront[] = {
    Eye().Rings(0, 0),
    Trunk(0, 6),
    Trunk(6, 1).Offset(kX, Constant(-0.15f), 0).OnRings(0, 0),
    Tail().Rings(0, 4),
};

// Variant 4: stretched long and deep and squashed thin: the lower half of the trunk and the tail's
// first five columns.
constexpr FishPart kStretched[] = {
    PushStep(),  ScaleStep(2, 0.5f, 2),  Eye().Rings(0, 0),
    Trunk(0, 3), Bumped(Trunk(3, 1), 1), Tail().Rings(0, 5),
    PopStep(),
};

// Variant 5: the tail waving up and down, and the dorsal fin.
constexpr FishPart kTailAndDorsal[] = {
    PushStep(),
    Tail(kZ),
    Dorsal(),
    PopStep(),
};

}  // namespace

std::span<const FishFill> CFish20::Fills() {
    return kFills;
}

std::span<const FishPart> CFish20::Parts(int variant) {
    switch (variant) {
        case 0:
            return kWhole;
        case 3:
            return kFront;
        case 4:
            return kStretched;
        case 5:
            return kTailAndDorsal;
        default:
            return {};
    }
}

void CFish20::FillOwn(int wave, float* table, int n) {
    const auto sine = [](float a) { return std::sin(static_cast<double>(a)); };
    if (wave == 1) {
        // The bump grows toward its back: entry i is (i + 1) x amplitude x sin(i k + phase).
        FishWave& w = m_waves[kPart1Wave];
        AdvancePhase(w, 5);
        for (int i = 0; i < n; ++i)
            table[i] = static_cast<float>(static_cast<float>(i + 1) * w.amplitude *
                                          sine(static_cast<float>(i) * w.waveNumber + w.phase));
        return;
    }
    // The tail: m x amplitude x sin(s x i x k + phase), m and s by the variant; its root column stays
    // still and the next swings by half.
    FishWave& w = m_waves[kPart2Wave];
    AdvancePhase(w, 5);
    float m = 0, s = 0;
    switch (m_variant) {
        case 0:
        case 4:
            m = 3, s = 1;
            break;
        case 3:
            m = 2, s = 1;
            break;
        case 5:
            m = 4, s = 3;
            break;
        default:
            break;
    }
    if (m != 0)
        for (int i = 0; i < n; ++i)
            table[i] = static_cast<float>(m * w.amplitude *
                                          sine(s * static_cast<float>(i) * w.waveNumber + w.phase));
    if (n > 0) table[0] = 0;
    if (n > 1) table[1] *= 0.5f;
}

CFish20::CFish20() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kPart1Wave] = {.waveNumber = kPiOver4, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kPart2Wave] = {.waveNumber = kPiOver10, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
