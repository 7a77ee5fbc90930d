#include "models/fish/Fish11.h"

#include <algorithm>
#include <array>

#include "models/fish/Fish00.h"
#include "models/fish/Fish04.h"
#include "models/fish/FishClassKit.h"
#include "models/fish/FishHulls.h"

namespace {

// The trim hull with its two side points, as kind 87 has it; no pace: it never wanders.
constexpr FishClassData kData{
    .segments = CFish11::kSegments, .pace = {}, .paceDraws = false, .hull = kTrimFishHullWithSides};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish11": models/fish/SkinLayouts.h.
namespace skin = skinlayout::fish11;

using fishkit::Tex;
using F = CFish11;

// The body and both mouth pieces read one side view of the fish: s along x and t up z, as the body's
// rectangle spans the body; the mouth pieces read on ahead of it.
constexpr double kBodyX0 = -0.4531, kBodyX1 = 0.4260, kBodyZ0 = -0.0653, kBodyZ1 = 0.0713;
constexpr double SideS(double x) {
    return skin::kBody.s0 + (x - kBodyX0) * (skin::kBody.s1 - skin::kBody.s0) / (kBodyX1 - kBodyX0);
}
constexpr double SideT(double z) {
    return skin::kBody.t0 + (z - kBodyZ0) * (skin::kBody.t1 - skin::kBody.t0) / (kBodyZ1 - kBodyZ0);
}
constexpr mesh::TexRect SideView(double x0, double x1, double z0, double z1) {
    return {SideS(x0), SideS(x1), SideT(z0), SideT(z1)};
}

// The tail is painted as seen from the side: s along x over its length, t up z over its height.
constexpr mesh::Box kTailBox{{0.387, -0.0016, -0.024}, {0.5, -0.0003, 0.0589}};
// The first column, rim and root, is the model's own.
mesh::MeshTable TailSeenFromTheSide(mesh::MeshTable t, std::array<mesh::MeshVertex, 2> firstColumn) {
    const auto& r = skin::kTail;
    const mesh::Box& b = kTailBox;
    for (mesh::MeshVertex& v : t.vertices) {
        v.tex[0] = static_cast<float>(r.s0 + (v.pos[0] - b.min.x) * (r.s1 - r.s0) / (b.max.x - b.min.x));
        v.tex[1] = static_cast<float>(1 + r.t0 + (v.pos[2] - b.min.z) * (r.t1 - r.t0) / (b.max.z - b.min.z));
    }
    t.vertices[0] = firstColumn[0];
    t.vertices[1] = firstColumn[1];
    return t;
}

// The table's texture coordinates stretched to fill `r` exactly (an eye of five points reaches the
// rectangle's edges only at its corners otherwise).
mesh::MeshTable FillTexture(mesh::MeshTable t, const skinlayout::Rect& r) {
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const mesh::MeshVertex& v : t.vertices)
        for (int a = 0; a < 2; ++a) {
            lo[a] = std::min(lo[a], v.tex[static_cast<std::size_t>(a)]);
            hi[a] = std::max(hi[a], v.tex[static_cast<std::size_t>(a)]);
        }
    const double to0[2] = {r.s0, 1 + r.t0}, to1[2] = {r.s1, 1 + r.t1};
    for (mesh::MeshVertex& v : t.vertices)
        for (int a = 0; a < 2; ++a) {
            float& c = v.tex[static_cast<std::size_t>(a)];
            c = static_cast<float>(to0[a] + (c - lo[a]) * (to1[a] - to0[a]) / (hi[a] - lo[a]));
        }
    return t;
}

// Root points shared in pairs: rings 2j and 2j + 1 take root point j (the dorsal's five roots).
int PairedRoot(int ring) {
    return ring - ring % 2;
}
// The pelvic fan hangs from two root points: the front half of its rim from the first, the rest
// from the last.
int PelvicRoot(int ring) {
    return ring < 7 ? 0 : 12;
}
// The tail's two middle rays meet at one root point in the fork.
int TailRoot(int ring) {
    return ring == 13 ? 12 : ring;
}

// Shape data: each curve or profile as a list of points, several to a line. The snout is at -x, the
// back at +z; paired parts are authored on the -y side.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    using mesh::MeshVertex;
    std::vector<mesh::MeshTable> parts(11);

    // 1. Body: long and slim, broad across the flat head, deepest over the pectorals and thin at the
    // high tail root, where the shell closes in the midplane. Six rows from the back midline down the
    // flank to the belly midline, seventeen columns from behind the mouth to the tail root.
    mesh::PartBuilder body("body");
    body.Extents({{kBodyX0, -0.0729, kBodyZ0}, {kBodyX1, 0, kBodyZ1}}).Mirrored();
    const auto bodyShape = body.Loft({
        .rings = 17, .strips = 5, .fromBack = true, .x0 = kBodyX0, .x1 = kBodyX1,
        .firstX = {{0, -0.444}, {0.35, -0.4531}, {0.75, -0.447}, {1, -0.435}},
        .lastX = {{0, 0.412}, {0.5, 0.426}, {1, 0.4197}},
        .top = {{-0.4531, 0.04}, {-0.435, 0.045}, {-0.38, 0.058}, {-0.3, 0.067}, {-0.2, 0.0713},
            {-0.1, 0.0705}, {0.05, 0.064}, {0.2, 0.054}, {0.32, 0.046}, {0.426, 0.0396}},
        .bottom = {{-0.4531, -0.022}, {-0.42, -0.032}, {-0.35, -0.05}, {-0.25, -0.062}, {-0.15, -0.0653},
            {-0.05, -0.062}, {0.1, -0.048}, {0.25, -0.028}, {0.35, -0.01}, {0.426, 0.004}},
        .halfWidth = {{-0.4531, 0.036}, {-0.42, 0.043}, {-0.38, 0.055}, {-0.32, 0.066}, {-0.27, 0.0729},
            {-0.18, 0.068}, {-0.05, 0.057}, {0.1, 0.044}, {0.25, 0.029}, {0.35, 0.014}, {0.405, 0.0}},
        .roundness = 2.2, .tex = SideView(kBodyX0, kBodyX1, kBodyZ0, kBodyZ1), .sideZ = {kBodyZ0, kBodyZ1},
    });
    const MeshVertex bodyRow1{{-0.438843f, -0.028198f, 0.033505f}, {-0.2677f, -0.5018f, 0.8225f}, {0.0711f, 1.5114f}};
    body.Fix({{body.IndexOf(0, 0, 0), {{-0.435059f, 0, 0.04498f}, {-0.2160f, 0, 0.9764f}, {0.0752f, 1.5409f}}},
        {body.IndexOf(0, 0, 1), bodyRow1}, {body.IndexOf(1, 0, 0), bodyRow1},
        {body.IndexOf(0, 16, 0), {{0.419678f, 0, 0.039609f}, {0, 1, 0}, {0.9872f, 1.5314f}}}});
    body.Expect({.vertices = 170, .drawnVertices = 340, .strips = 5, .rings = 17});
    parts[F::kBodyM] = body.Build();

    // 2. Upper mouth piece: the flat top of the snout, from over the body's first ring forward to the
    // upper lip; the lip end lifts furthest as the mouth opens. It reads the side view nearly as the
    // body would there, inside the head's rectangle.
    mesh::PartBuilder upper("upper mouth piece");
    upper.Extents({{-0.4854, -0.0471, -0.0017}, {-0.4351, 0, 0.045}}).Mirrored();
    upper.Loft({
        .rings = 6, .strips = 2, .from = 0.5, .to = 1, .fromBack = true, .x0 = -0.4351, .x1 = -0.4854,
        .top = {{-0.4854, 0.012}, {-0.46, 0.033}, {-0.4351, 0.045}},
        .bottom = {{-0.4854, -0.0017}, {-0.4351, -0.0017}},
        .halfWidth = {{-0.4854, 0.026}, {-0.46, 0.04}, {-0.4351, 0.0471}},
        .widest = {{-0.5, 0.0}},
        .roundness = 2.4, .tex = {0.075, 0.022, 0.461, 0.541}, .sideZ = {-0.0017, 0.045},
    });
    upper.Expect({.vertices = 24, .drawnVertices = 48, .strips = 2, .rings = 6});
    parts[F::kUpperMouthM] = upper.Build();

    // 3. Lower mouth piece: the broad lower lip and chin, the front tip of the head, from the lip back
    // under the upper piece; four rows from the lip's midline round to the throat.
    mesh::PartBuilder lower("lower mouth piece");
    lower.Extents({{-0.5, -0.0480, -0.0297}, {-0.4348, 0, 0.0201}}).Mirrored();
    lower.Loft({
        .rings = 6, .strips = 3, .from = 0, .to = 1, .fromBack = true, .x0 = -0.4878, .x1 = -0.4348,
        .firstX = {{0, -0.492}, {0.5, -0.5}, {1, -0.4878}},
        .top = {{-0.5, 0.012}, {-0.4878, 0.0193}, {-0.4348, 0.0201}},
        .bottom = {{-0.5, -0.006}, {-0.48, -0.02}, {-0.4348, -0.0297}},
        .halfWidth = {{-0.5, 0.012}, {-0.48, 0.032}, {-0.4348, 0.048}},
        .roundness = 2.4, .tex = SideView(-0.5, -0.4348, -0.0297, 0.0201), .sideZ = {-0.0297, 0.0201},
    });
    lower.Fix({{lower.IndexOf(0, 0, 0), {{-0.487793f, 0, 0.019345f}, {0.9741f, 0, 0.2262f}, {0.0189f, 1.4955f}}}});
    lower.Expect({.vertices = 36, .drawnVertices = 72, .strips = 3, .rings = 6});
    parts[F::kLowerMouthM] = lower.Build();

    // 4. Dorsal fin: small, high and pointed, a stiff leading ray ahead of mid-length; its rim fans
    // from five root points, the rim first in each column.
    parts[F::kDorsalM] = fishkit::BuildShared("dorsal fin", [&](mesh::PartBuilder& b) {
        b.Extents({{-0.2040, -0.0009, 0.0672}, {-0.1307, -0.0003, 0.1117}});
        b.Sheet({
            .rings = 9, .on = bodyShape, .firstOnBody = {{-0.2, 1}, {-0.17, 1}, {-0.136, 1}},
            .attach = mesh::Attach::kRoot,
            .second = Curve{{-0.2035, -0.0009, 0.078}, {-0.193, -0.0009, 0.1}, {-0.178, -0.0008, 0.1117},
                {-0.166, -0.0007, 0.1}, {-0.151, -0.0006, 0.085}, {-0.1307, -0.0005, 0.0672}},
            .secondFirst = true, .tex = Tex(skin::kDorsal),
        });
        b.Expect({.vertices = 18, .strips = 1, .rings = 9});
    }, {{.strip = 0, .side = 1, .source = PairedRoot}});

    // 5. Pectoral fin: a stiff spine and its membrane, spread out and down from low behind the head;
    // the outer edge first in each column.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Extents({{-0.2942, -0.1574, -0.0434}, {-0.2006, -0.0627, 0.0419}}).Mirrored();
    pectoral.Sheet({
        .rings = 12,
        .first = Curve{{-0.2942, -0.0627, 0.0419}, {-0.282, -0.0627, 0.02}, {-0.27, -0.0627, 0.0}},
        .second = Curve{{-0.288, -0.078, 0.036}, {-0.262, -0.118, 0.004}, {-0.2006, -0.1574, -0.0434},
            {-0.216, -0.128, -0.036}, {-0.244, -0.088, -0.016}, {-0.265, -0.066, -0.003}},
        .secondFirst = true, .facing = {0, 0.3, 1}, .cup = 0.004, .tex = Tex(skin::kPectoral),
    });
    pectoral.Expect({.vertices = 24, .drawnVertices = 48, .strips = 1, .rings = 12});
    parts[F::kPectoralM] = pectoral.Build();

    // 6. Pelvic fin: a small rounded fan under the belly from two root points, rim first.
    parts[F::kPelvicM] = fishkit::BuildShared("pelvic fin", [](mesh::PartBuilder& b) {
        b.Extents({{-0.1688, -0.0679, -0.1117}, {-0.1084, -0.0164, -0.0506}}).Mirrored();
        b.Sheet({
            .rings = 13,
            .first = Curve{{-0.166, -0.0164, -0.0506}, {-0.136, -0.02, -0.0506}},
            .second = Curve{{-0.1688, -0.03, -0.072}, {-0.163, -0.045, -0.1}, {-0.148, -0.058, -0.1117},
                {-0.128, -0.066, -0.105}, {-0.1084, -0.0679, -0.088}},
            .secondFirst = true, .facing = {0, -1, -0.4}, .tex = Tex(skin::kPelvic),
        });
        b.Expect({.vertices = 26, .drawnVertices = 52, .strips = 1, .rings = 13});
    }, {{.strip = 0, .side = 1, .source = PelvicRoot}});

    // 7. Anal fin: the long keel under the rear half, deepest at its front and running out at the
    // tail root; the root first in each column.
    mesh::PartBuilder anal("anal fin");
    anal.Extents({{-0.1203, 0.0003, -0.0989}, {0.4333, 0.0018, 0.0042}});
    anal.Sheet({
        .rings = 19,
        .first = Curve{{-0.1203, 0.0003, -0.062}, {0.0, 0.0004, -0.058}, {0.15, 0.0005, -0.04},
            {0.3, 0.0006, -0.018}, {0.4333, 0.0007, 0.0042}},
        .second = Curve{{-0.114, 0.0018, -0.08}, {-0.085, 0.0018, -0.0989}, {0.05, 0.0016, -0.092},
            {0.2, 0.0013, -0.072}, {0.33, 0.001, -0.045}, {0.426, 0.0008, -0.012}},
        .facing = {0, 1, 0}, .tex = Tex(skin::kAnal),
    });
    anal.Expect({.vertices = 38, .strips = 1, .rings = 19});
    parts[F::kAnalM] = anal.Build();

    // 8. Tail: small and forked, the upper lobe the longer; its rim runs from the top of the root
    // round both lobes, the rim first in each column, the two middle rays sharing a root.
    const MeshVertex rim0{{0.418213f, -0.00025f, 0.045224f}, {0, -1, 0}, {0.6717f, 1.2789f}};
    const MeshVertex root0{{0.390381f, -0.00025f, 0.037167f}, {0, -1, 0}, {0.5620f, 1.2471f}};
    parts[F::kTailM] = TailSeenFromTheSide(fishkit::BuildShared("tail fin", [](mesh::PartBuilder& b) {
        b.Extents(kTailBox);
        b.Sheet({
            .rings = 25,
            .first = Curve{{0.3904, -0.0003, 0.0372}, {0.387, -0.0003, 0.018}, {0.39, -0.0003, -0.002}},
            .second = Curve{{0.4182, -0.0008, 0.0452}, {0.47, -0.0013, 0.055}, {0.5, -0.0016, 0.0589},
                {0.468, -0.0012, 0.035}, {0.445, -0.001, 0.017}, {0.47, -0.0012, -0.005}, {0.5, -0.0016, -0.024},
                {0.455, -0.0011, -0.016}, {0.415, -0.0007, -0.006}},
            .secondFirst = true, .tex = Tex(skin::kTail),
        });
        b.Expect({.vertices = 50, .strips = 1, .rings = 25});
    }, {{.strip = 0, .side = 1, .source = TailRoot}}), {rim0, root0});

    // 9. Eye: a small bead high on the side of the flat head: an outer and an inner loop of five
    // points, each closed by a repeat, and the centre.
    mesh::PartBuilder eye("eye");
    eye.Extents({{-0.4314, -0.0557, 0.0027}, {-0.4085, -0.0390, 0.0256}}).Mirrored();
    eye.RingCap({
        .points = 6, .radii = {1, 0.5, 0}, .bulge = 0.0167,
        .centre = {-0.41995, -0.039, 0.01415}, .facing = {0, -1, 0}, .radiusUp = 0.01145,
        .radiusAcross = 0.01145, .tex = Tex(skin::kEye),
    });
    eye.Expect({.vertices = 24, .drawnVertices = 48, .strips = 2, .rings = 6});
    parts[F::kEyeM] = FillTexture(eye.Build(), skin::kEye);

    // 10. Barbel: a long thread from the corner of the mouth, sweeping back, out and down, tapering
    // to its tip.
    mesh::PartBuilder barbel("barbel");
    barbel.Extents({{-0.4545, -0.1489, -0.0499}, {-0.3635, -0.0406, 0.0150}}).Mirrored();
    barbel.Sheet({
        .rings = 4,
        .first = Curve{{-0.4545, -0.0406, 0.015}, {-0.428, -0.088, -0.002}, {-0.397, -0.126, -0.026},
            {-0.3635, -0.1489, -0.0499}},
        .second = Curve{{-0.4495, -0.0416, 0.0095}, {-0.4245, -0.0875, -0.005}, {-0.395, -0.1255, -0.0275},
            {-0.3628, -0.1487, -0.0495}},
        .facing = {0, 0, 1}, .tex = Tex(skin::kBarbel),
    });
    barbel.Expect({.vertices = 8, .drawnVertices = 16, .strips = 1, .rings = 4});
    parts[F::kBarbelM] = barbel.Build();

    // 11. Chin barbel: a short thread hanging from under the front of the head.
    mesh::PartBuilder chin("chin barbel");
    chin.Extents({{-0.4754, -0.0341, -0.0580}, {-0.4570, -0.0241, -0.0185}}).Mirrored();
    chin.Sheet({
        .rings = 4,
        .first = Curve{{-0.4754, -0.0241, -0.0185}, {-0.471, -0.0285, -0.032}, {-0.465, -0.0325, -0.046},
            {-0.459, -0.0341, -0.058}},
        .second = Curve{{-0.4704, -0.0245, -0.0185}, {-0.468, -0.0287, -0.031}, {-0.4625, -0.0326, -0.045},
            {-0.457, -0.0341, -0.0575}},
        .transposed = true, .tex = Tex(skin::kChinBarbel),
    });
    chin.Expect({.vertices = 8, .drawnVertices = 16, .strips = 1, .rings = 4});
    parts[F::kChinBarbelM] = chin.Build();
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish11::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish11::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

// The fills in pass order. Both mouth ramps read one slope and the second one's counter flips the
// toggle; each runs a second time over the first four entries at the end, so the flap counter steps
// twice a pass. The anal fin's fill is kind 0's Wave5, run on this fish's own block.
constexpr FishFill kFills[] = {
    RampFill(1, F::kLowerMouthT, 6, F::kMouthFlap, RisingRamp()),
    RampFill(2, F::kUpperMouthT, 6, F::kMouthFlap, RisingRamp()).ThenCount(F::kMouthFlap, FlipAfter(50)),
    TurnFill(F::kSegmentsT, 17),
    SineFill(3, F::kBodyT, 17, F::kBodyWave, TailWave(3, 5, 0.01f)),
    SineFill(4, F::kPectoralT, 12, F::kPectoralWave, CFish04::kSeventhCallSine),
    SineFill(5, F::kPelvicT, 13, F::kPelvicWave, CFish04::kSeventhCallSine),
    SineFill(0, F::kAnalT, 19, F::kAnalWave, CFish00::kWave5Sine),
    SineFill(7, F::kTailT, 25, F::kTailWave, CFish04::kSeventhCallSine),
    SineFill(8, F::kBarbelT, 6, F::kBarbelWave, CFish04::kSeventhCallSine),
    RampFill(1, F::kLowerMouthT, 4, F::kMouthFlap, RisingRamp()),
    RampFill(2, F::kUpperMouthT, 4, F::kMouthFlap, RisingRamp()).ThenCount(F::kMouthFlap, FlipAfter(50)),
};

constexpr FishPick kHead = Entry(F::kSegmentsT, 0);
// The anal fin rides two columns a segment from segment 7 to the tail.
constexpr auto kAnalAt = StationsAlong<19>([](int ring) { return At(7 + ring / 2); });

constexpr FishPart kParts[] = {
    // Body: the tail sway moves each column sideways as a whole, both sides the same way.
    fishkit::SwayingBody<F>(),
    // The mouth: the upper piece lifts and the lower drops while the toggle is clear.
    Part(F::kUpperMouthM)
        .Strips(2)
        .Mirror(FishMirror::kAfterAll)
        .Bend(kHead)
        .Offset(kZ, Row(F::kUpperMouthT)),
    Part(F::kLowerMouthM)
        .Strips(3)
        .Mirror(FishMirror::kAfterAll)
        .Bend(kHead)
        .Offset(-kZ, Row(F::kLowerMouthT))
        .OnRings(0, 3),
    Part(F::kDorsalM).Bend(Entry(F::kSegmentsT, 5)),
    Part(F::kPectoralM)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Entry(F::kSegmentsT, 3))
        .Offset(kX | kY, Row(F::kPectoralT), 0),
    // The pelvic fans beat as mirror images.
    Part(F::kPelvicM)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Entry(F::kSegmentsT, 6))
        .Offset(kY.Mirrored(), Row(F::kPelvicT), 0)
        .Times(2),
    Part(F::kAnalM)
        .Bend(Stations(F::kSegmentsT, kAnalAt))
        .Offset(kY, Stations(F::kBodyT, kAnalAt))
        .Offset(kY, Row(F::kAnalT), 1),
    // The tail's rim follows the body's last sway and ripples on top; its root the tail root's.
    Part(F::kTailM)
        .Bend(Entry(F::kSegmentsT, 16))
        .Offset(kY, Entry(F::kBodyT, 15), 0)
        .Offset(kY, Row(F::kTailT), 0)
        .Offset(kY, Entry(F::kBodyT, 16), 1),
    Part(F::kEyeM).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kHead),
    Part(F::kBarbelM).Mirror(FishMirror::kAfterAll).Bend(kHead).Offset(kY.Mirrored() | kZ, Row(F::kBarbelT)),
    Part(F::kChinBarbelM).Mirror(FishMirror::kAfterAll).Bend(kHead),
};

}  // namespace

std::span<const FishFill> CFish11::Fills() {
    return kFills;
}

std::span<const FishPart> CFish11::Parts(int /*variant*/) {
    return kParts;
}

// ---------------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------------

CFish11::CFish11() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver12, .amplitude = 0.1f, .phaseStep = kPiOver4};
    fishkit::StartJawFlaps(m_waves, kMouthFlap, kSpareFlap);  // the spare one kept, never read
    m_waves[3] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};  // kept, never read
    // The pectoral and anal fins ripple with waves of their own, in the measure of the other fins.
    m_waves[kPectoralWave] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[5] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};  // kept, never read
    m_waves[kPelvicWave] = {.waveNumber = kPiOver16, .amplitude = 0.03f, .phaseStep = kPiOver6};
    m_waves[kAnalWave] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[kTailWave] = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6};
    m_waves[10] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver4};  // kept, never read
    m_waves[kBarbelWave] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver4};
    m_sway = {0.008f, 0, 0.002f};  // kept, never read: it does not sway
    StartWanderCounter();
}
