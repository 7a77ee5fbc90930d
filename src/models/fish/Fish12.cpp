#include "models/fish/Fish12.h"

#include <array>
#include <cstddef>

#include "models/fish/Fish04.h"
#include "models/fish/Fish10.h"
#include "models/fish/FishClassKit.h"

namespace {

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish12": models/fish/SkinLayouts.h.
namespace skin = skinlayout::fish12;

using fishkit::PositionRow;
using fishkit::Tex;
using F = CFish12;

// The body and the head pieces read one side view of the fish: s along x, t up z.
constexpr double kBodyX0 = -0.4593, kBodyX1 = 0.3333, kBodyZ0 = -0.0772, kBodyZ1 = 0.1234;
constexpr double kSPerX = (skin::kBody.s1 - skin::kBody.s0) / (kBodyX1 - kBodyX0);
constexpr double kTPerZ = (skin::kBody.t1 - skin::kBody.t0) / (kBodyZ1 - kBodyZ0);
constexpr mesh::TexRect SideView(double x0, double x1, double z0, double z1) {
    const auto s = [](double x) { return skin::kBody.s0 + (x - kBodyX0) * kSPerX; };
    const auto t = [](double z) { return skin::kBody.t0 + (z - kBodyZ0) * kTPerZ; };
    return {s(x0), s(x1), t(z0), t(z1)};
}

// The body's lines, from the back midline down to the belly midline; strip k joins lines k and k + 1.
constexpr int kBodyStrips = 5, kBodyRings = 18;

// Shape data: each curve or profile as a list of points, several to a line. The snout is at -x, the
// back at +z; paired parts are authored on the -y side.
// clang-format off
mesh::LoftData BodyLoft() {
    return {
        .rings = kBodyRings, .strips = kBodyStrips, .fromBack = true, .x0 = kBodyX0, .x1 = kBodyX1,
        // The face slopes back from the chin; the tail root stands upright.
        .firstX = {{0, -0.452}, {0.45, kBodyX0}, {1, -0.4482}},
        .lastX = {{0, 0.3218}, {0.5, kBodyX1}, {1, 0.3218}},
        // Rings closer together over the head, where the body is widest.
        .spacing = {{0, 0}, {0.353, 0.307}, {1, 1}},
        .top = {{-0.4482, 0.0639}, {-0.40, 0.085}, {-0.30, 0.108}, {-0.20, 0.121}, {-0.12, 0.1234},
            {-0.02, 0.118}, {0.07, 0.0985}, {0.18, 0.085}, {0.26, 0.079}, {0.3218, 0.0769}},
        .bottom = {{-0.4593, -0.012}, {-0.42, -0.035}, {-0.34, -0.06}, {-0.22, -0.074}, {-0.12, -0.0772},
            {0.0, -0.07}, {0.1, -0.052}, {0.2, -0.025}, {0.28, -0.006}, {0.3218, 0.0036}},
        .halfWidth = {{-0.4593, 0.03}, {-0.40, 0.05}, {-0.30, 0.066}, {-0.2159, 0.0705}, {-0.1, 0.066},
            {0.0, 0.056}, {0.1, 0.042}, {0.2, 0.025}, {0.28, 0.01}, {0.3218, 0.0}},
        .widest = {{-0.46, 0.35}, {0.33, 0.45}},
        .roundness = 2.2, .tex = Tex(skin::kBody), .sideZ = {kBodyZ0, kBodyZ1},
    };
}

std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<mesh::MeshTable> parts(9);

    // 1. Body: slim and compressed, deepest over the pectorals, tapering to a tall tail root. The
    // model gives the back line's first point, the widest point and the tail root's two ends.
    std::shared_ptr<const mesh::LoftShape> bodyShape;
    const auto bodyPart = [&](mesh::PartBuilder& b) {
        b.Extents({{kBodyX0, -0.0705, kBodyZ0}, {kBodyX1, 0, kBodyZ1}}).Mirrored();
        bodyShape = b.Loft(BodyLoft());
        b.Fix({{b.IndexOf(0, 0, 0),
                {{-0.4482f, 0, 0.0639f}, {-0.412f, 0, 0.911f}, {0.0672f, 1.5947f}}}});
        b.Expect({.vertices = 180, .drawnVertices = 360, .strips = kBodyStrips, .rings = kBodyRings});
    };
    parts[F::kBodyM] = fishkit::BuildMoved("body", bodyPart, [](const mesh::MeshTable& drawn) {
        std::vector<PositionRow> rows;
        // The widest point lies on the fourth line (strips 2 and 3 share it).
        for (const auto& [strip, side] : {std::array{2, 1}, std::array{3, 0}})
            rows.push_back({drawn.Index(strip, 6, side), {-0.2159f, -0.0705f, -0.0083f}});
        // Every line ends on the midline at the tail root, the back line and the belly line exactly.
        for (int strip = 0; strip < kBodyStrips; ++strip)
            for (int side : {0, 1}) {
                const int i = drawn.Index(strip, kBodyRings - 1, side);
                auto pos = drawn.vertices[static_cast<std::size_t>(i)].pos;
                pos[1] = 0;
                if (strip == 0 && side == 0) pos = {0.3218f, 0, 0.0769f};
                if (strip == kBodyStrips - 1 && side == 1) pos = {0.3218f, 0, 0.0036f};
                rows.push_back({i, pos});
            }
        return rows;
    });

    // 2. Upper head piece: the snout over the mouth, from the lip up to the top midline, its stations
    // from the snout back to the body's first ring. The second line passes the snout tip.
    const auto upperHead = [](mesh::PartBuilder& b) {
        b.Extents({{-0.5, -0.0333, -0.006}, {-0.4482, 0, 0.0639}}).Mirrored();
        b.Loft({
            .rings = 6, .strips = 3, .from = 0.5, .to = 1, .x0 = -0.5, .x1 = -0.4482,
            .top = {{-0.5, 0.022}, {-0.48, 0.045}, {-0.4482, 0.0639}},
            .bottom = {{-0.5, 0.012}, {-0.47, -0.002}, {-0.4482, -0.006}},
            .halfWidth = {{-0.5, 0.008}, {-0.475, 0.024}, {-0.4482, 0.0333}},
            .widest = {{-0.5, 0.0}},
            .tex = Tex(skin::kUpperHead), .sideZ = {-0.006, 0.0639},
        });
        b.Expect({.vertices = 36, .drawnVertices = 72, .strips = 3, .rings = 6});
    };
    parts[F::kUpperHeadM] = fishkit::BuildMoved("head, upper piece", upperHead, [](const mesh::MeshTable& d) {
        return std::vector<PositionRow>{{d.Index(0, 1, 1), {-0.5f, 0, 0.0186f}}, {d.Index(1, 1, 0), {-0.5f, 0, 0.0186f}}};
    });

    // 3. Lower head piece: the chin, from the lip down to the bottom midline, its stations from the
    // front to the hinge; the mouth opens by lowering the front four.
    mesh::PartBuilder lowerHead("head, lower piece");
    lowerHead.Extents({{-0.4952, -0.0333, -0.0211}, {-0.4576, 0, 0.0089}}).Mirrored();
    lowerHead.Loft({
        .rings = 6, .strips = 2, .from = 0, .to = 0.5, .fromBack = true, .x0 = -0.4952, .x1 = -0.4576,
        .top = {{-0.4952, 0.006}, {-0.4576, 0.0089}},
        .bottom = {{-0.4952, -0.008}, {-0.475, -0.017}, {-0.4576, -0.0211}},
        .halfWidth = {{-0.4952, 0.012}, {-0.475, 0.026}, {-0.4576, 0.0333}},
        .widest = {{-0.5, 1.0}},
        .tex = SideView(-0.4952, -0.4576, -0.0211, 0.0089), .sideZ = {-0.0211, 0.0089},
    });
    lowerHead.Expect({.vertices = 24, .drawnVertices = 48, .strips = 2, .rings = 6});
    parts[F::kLowerHeadM] = lowerHead.Build();

    // 4. Upper blade: the tall sail of the dorsal, peaking a third of the way back. Root first.
    const auto dorsal = [&](mesh::PartBuilder& b) {
        b.Extents({{-0.1193, -0.0018, 0.0977}, {0.0687, -0.0003, 0.2619}});
        b.Sheet({
            .rings = 10, .on = bodyShape, .firstOnBody = {{-0.1193, 1}, {0.0687, 1}},
            .attach = mesh::Attach::kRoot,
            .second = Curve{{-0.112, -0.0018, 0.175}, {-0.092, -0.0018, 0.236}, {-0.0637, -0.0018, 0.2619},
                {-0.03, -0.0018, 0.25}, {0.01, -0.0018, 0.205}, {0.045, -0.0018, 0.15}, {0.0687, -0.0018, 0.105}},
            .tex = Tex(skin::kDorsal),
        });
        b.Expect({.vertices = 20, .strips = 1, .rings = 10});
    };
    parts[F::kUpperBladeM] = fishkit::BuildMoved("upper blade", dorsal, [](const mesh::MeshTable& d) {
        return std::vector<PositionRow>{{d.Index(0, 3, 1), {-0.0637f, -0.0003f, 0.2619f}}};
    });

    // 5. Side pair: pointed pectorals spread from high on the flank behind the gill, swept back.
    // Outer edge first.
    mesh::PartBuilder pectoral("side pair");
    pectoral.Extents({{-0.3156, -0.1747, -0.0666}, {-0.16, -0.0421, 0.0267}}).Mirrored();
    pectoral.Sheet({
        .rings = 20, .on = bodyShape, .firstOnBody = {{-0.31, 0.5}, {-0.275, 0.42}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.3156, -0.07, 0.0267}, {-0.275, -0.12, 0.02}, {-0.21, -0.168, 0.0},
            {-0.16, -0.1747, -0.03}, {-0.2, -0.13, -0.0666}, {-0.25, -0.08, -0.05}},
        .secondFirst = true, .facing = {0, -0.3, 1}, .cup = 0.006, .tex = Tex(skin::kPectoral),
    });
    pectoral.Expect({.vertices = 40, .drawnVertices = 80, .strips = 1, .rings = 20});
    parts[F::kSidePairM] = pectoral.Build();

    // 6. Lower pair: small pelvics hanging back under the belly. Outer edge first.
    mesh::PartBuilder pelvic("lower pair");
    pelvic.Extents({{-0.0992, -0.1068, -0.1612}, {0.032, -0.0228, -0.0593}}).Mirrored();
    pelvic.Sheet({
        .rings = 17, .on = bodyShape, .firstOnBody = {{-0.0992, 0.14}, {-0.055, 0.12}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.09, -0.045, -0.105}, {-0.04, -0.08, -0.145}, {0.032, -0.1068, -0.1612},
            {0.0, -0.075, -0.125}, {-0.045, -0.04, -0.085}},
        .secondFirst = true, .facing = {0, -1, -0.4}, .tex = Tex(skin::kPelvic),
    });
    pelvic.Expect({.vertices = 34, .drawnVertices = 68, .strips = 1, .rings = 17});
    parts[F::kLowerPairM] = pelvic.Build();

    // 7. Lower blade: the long anal fin under the rear half, deepest behind its middle. Root first.
    mesh::PartBuilder anal("lower blade");
    anal.Extents({{0.0253, -0.0026, -0.261}, {0.3194, -0.0003, -0.0095}});
    anal.Sheet({
        .rings = 45, .on = bodyShape, .firstOnBody = {{0.0253, 0}, {0.16, 0}, {0.3194, 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.035, -0.0026, -0.12}, {0.07, -0.0026, -0.19}, {0.12, -0.0026, -0.235},
            {0.18, -0.0026, -0.261}, {0.24, -0.0026, -0.245}, {0.29, -0.0026, -0.18}, {0.3194, -0.0026, -0.07}},
        .tex = Tex(skin::kAnal),
    });
    anal.Expect({.vertices = 90, .strips = 1, .rings = 45});
    parts[F::kLowerBladeM] = anal.Build();

    // 8. Tail blade: forked, the upper lobe the taller; its edge runs from the upper root over the
    // upper tip, into the fork and out to the lower tip. Trailing edge first.
    const auto tailBlade = [](mesh::PartBuilder& b) {
        b.Extents({{0.2693, -0.0035, -0.0805}, {0.5, -0.0003, 0.1733}});
        b.Sheet({
            .rings = 31,
            .first = Curve{{0.2693, -0.0003, 0.078}, {0.29, -0.0003, 0.04}, {0.2693, -0.0003, 0.003}},
            .second = Curve{{0.36, -0.002, 0.12}, {0.4868, -0.0003, 0.1733}, {0.45, -0.0035, 0.095},
                {0.415, -0.0035, 0.04}, {0.455, -0.003, -0.02}, {0.5, -0.002, -0.062}, {0.43, -0.001, -0.0805},
                {0.34, -0.001, -0.02}},
            .secondFirst = true, .tex = Tex(skin::kTail),
        });
        b.Expect({.vertices = 62, .strips = 1, .rings = 31});
    };
    parts[F::kTailBladeM] = fishkit::BuildMoved("tail blade", tailBlade, [](const mesh::MeshTable& d) {
        auto lowerTip = d.vertices[static_cast<std::size_t>(d.Index(0, 24, 0))].pos;
        lowerTip[0] = 0.5f;
        return std::vector<PositionRow>{{d.Index(0, 4, 0), {0.4868f, -0.0003f, 0.1733f}},
                                        {d.Index(0, 24, 0), lowerTip}};
    });

    // 9. Head pair: the large eyes high on the head, each an outer and an inner ring of eight points
    // (the ninth closing the ring) round a centre point.
    mesh::PartBuilder eyes("head pair");
    eyes.Extents({{-0.4429, -0.0498, 0.014}, {-0.3967, -0.0276, 0.0588}}).Mirrored();
    eyes.RingCap({
        .points = 9, .radii = {1, 0.5, 0}, .bulge = 0.012,
        .radiusUp = 0.0224, .radiusAcross = 0.0231, .seated = true, .seat = {-0.4198, 0.68},
        .on = bodyShape, .tex = Tex(skin::kEye),
    });
    eyes.Expect({.vertices = 36, .drawnVertices = 72, .strips = 2, .rings = 9});
    parts[F::kHeadPairM] = eyes.Build();
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish12::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish12::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

constexpr FishFill kFills[] = {
    // The head ramps of kind 10, on the flap block both kinds keep in one place.
    CFish10::Wave1Fill(F::kLowerHeadT, 6),
    CFish10::Wave2Fill(F::kUpperHeadT, 6),
    TurnFill(F::kSegmentsT, 18),
    SineFill(3, F::kBodyT, 18, F::kBodyWave, F::kBodyWaveForm),
    SineFill(4, F::kUpperBladeT, 10, F::kUpperBladeWave, F::kSeventhCallSine),
    CFish10::Wave5Fill(F::kSidePairT, 20),
    F::Wave6Fill(F::kLowerPairT, 17),
    // Kind 4's Wave7 and Wave8.
    SineFill(7, F::kLowerBladeT, 45, F::kLowerBladeWave, CFish04::kSeventhCallSine),
    SineFill(8, F::kTailBladeT, 31, F::kTailBladeWave, CFish04::kSeventhCallSine),
};
static_assert(int{CFish10::kFlapRamp} == int{F::kFlapRamp} &&
                  int{CFish10::kPart5Wave} == int{F::kSidePairWave},
              "kind 10's fills run on the blocks of kind 12's places");

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0), kSeg4 = Entry(F::kSegmentsT, 4);

// The lower blade rides four segments, eleven or twelve stations each, from the front back: 14 under
// its first stations, then 13, 12 and 11 toward the tail.
constexpr auto kLowerBladeAtArray = StationsAlong<45>([](int j) { return At(14 - (j < 33 ? j / 11 : 3)); });
constexpr FishPick kLowerBladeBend = Stations(F::kSegmentsT, kLowerBladeAtArray);
constexpr FishPick kLowerBladeSwing = Stations(F::kBodyT, kLowerBladeAtArray);

// Variant 1: the odd stations of a fin's edge pushed out by a fixed amount.
template <std::size_t N>
struct OddPush {
    float v[N]{};
    constexpr explicit OddPush(float push) {
        for (std::size_t i = 1; i < N; i += 2) v[i] = push;
    }
};
constexpr OddPush<10> kUpperBladePush(0.03f);
constexpr OddPush<20> kSidePairPush(0.03f);
constexpr OddPush<17> kLowerPairPush(0.02f);
constexpr OddPush<31> kTailBladePush(0.1f);

constexpr std::array<FishPart, 9> PartsOf(bool pushed) {
    FishPart upperBlade =
        Part(F::kUpperBladeM).Bend(Row(F::kSegmentsT, 8)).Offset(kY, Row(F::kUpperBladeT), 1);
    FishPart sidePair = Part(F::kSidePairM)
                            .Mirror(FishMirror::kEachStrip)
                            .Bend(kSeg4)
                            .Offset(kX | kY.Mirrored(), Row(F::kSidePairT), 0);
    FishPart lowerPair = Part(F::kLowerPairM)
                             .Mirror(FishMirror::kEachStrip)
                             .Bend(kSeg4)
                             .Offset(kY.Mirrored(), Row(F::kLowerPairT), 0);
    FishPart tailBlade = Part(F::kTailBladeM)
                             .Bend(Entry(F::kSegmentsT, 16))
                             .Offset(kY, Entry(F::kBodyT, 16), 1)
                             .Offset(kY, Entry(F::kBodyT, 17), 0)
                             .Offset(kY, Row(F::kTailBladeT), 0);
    if (pushed) {
        upperBlade = upperBlade.Offset(kZ, Values(kUpperBladePush.v), 1);
        sidePair = sidePair.Offset(kX, Values(kSidePairPush.v), 0);
        lowerPair = lowerPair.Offset(kX, Values(kLowerPairPush.v), 0);
        tailBlade = tailBlade.Offset(kX, Values(kTailBladePush.v), 0);
    }
    return {
        // Body: the rear stations swing with the body wave, both sides the same way.
        Part(F::kBodyM)
            .Strips(kBodyStrips)
            .Mirror(FishMirror::kAfterAll)
            .Bend(Row(F::kSegmentsT))
            .Offset(kY, Row(F::kBodyT)),
        Part(F::kUpperHeadM)
            .Strips(3)
            .Mirror(FishMirror::kAfterAll)
            .Bend(kSeg0)
            .Offset(kZ, Row(F::kUpperHeadT)),
        Part(F::kLowerHeadM)
            .Strips(2)
            .Mirror(FishMirror::kAfterAll)
            .Bend(kSeg0)
            .Offset(-kZ, Row(F::kLowerHeadT))
            .OnRings(0, 3),
        upperBlade,
        sidePair,
        lowerPair,
        Part(F::kLowerBladeM)
            .Bend(kLowerBladeBend)
            .Offset(kY, kLowerBladeSwing)
            .Offset(kY, Row(F::kLowerBladeT), 1),
        tailBlade,
        Part(F::kHeadPairM).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0),
    };
}

constexpr std::array<FishPart, 9> kWhole = PartsOf(false);
constexpr std::array<FishPart, 9> kPushedEdges = PartsOf(true);

}  // namespace

std::span<const FishFill> CFish12::Fills() {
    return kFills;
}

std::span<const FishPart> CFish12::Parts(int variant) {
    if (variant == 1) return kPushedEdges;
    return kWhole;
}

CFish12::CFish12() : CFishClass(kClassData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver4, .amplitude = 0.1f, .phaseStep = kPiOver8};
    fishkit::StartJawFlaps(m_waves, kFlapRamp, kSecondCounter);
    m_waves[kUpperBladeWave] = {.waveNumber = kPiOver5, .amplitude = 0.02f, .phaseStep = kPiOver8};
    m_waves[kSidePairWave] = {.waveNumber = kPiOver24, .amplitude = 0.02f, .phaseStep = kPiOver8};
    m_waves[kPaceOnlyWave] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kLowerPairWave] = {.waveNumber = kPiOver20, .amplitude = 0.02f, .phaseStep = kPiOver6};
    m_waves[kLowerBladeWave] = {.waveNumber = kPiOver2, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kTailBladeWave] = {.waveNumber = kPiOver4, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kSpareWave] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver8};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
