#include "models/fish/Fish16.h"

#include "models/fish/Fish04.h"
#include "models/fish/FishClassKit.h"
#include "platform/Random.h"

namespace {

using F = CFish16;

// Its hull rule writes the extent factors and nothing else: the boxes and points stay as the last pass
// left them.
constexpr FishHullSet kHull{.extent = {1.0f, 0.34605f, 0.2778f}, .outerBoxFields = 0, .extentOnly = true};

// Written at every decision of Wander: the body's tail wave and the side fins' wave.
constexpr PaceEntry kPace[] = {
    {F::kBodyWave, PaceFixed(kPiOver12), PaceKeep(), PaceScaled(kPiOver4)},
    {F::kPectoralWave, PaceFixed(kPiOver5), PaceScaled(0.015f), PaceScaled(kPiOver8)},
};

constexpr FishClassData kData{.segments = F::kSegments, .pace = kPace, .paceDraws = true, .hull = kHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish16": models/fish/SkinLayouts.h.
namespace skin = skinlayout::fish16;

using fishkit::Tex;

// The body's side view: s along x, t up z, over the body's whole extent.
constexpr double kBodyX0 = -0.4677, kBodyX1 = 0.2857, kBodyZ0 = -0.1746, kBodyZ1 = 0.2975;
constexpr int kBodyRings = 23;

// A fin's rectangle with its rim (the sheet's first curve) at the free edge of the paint.
constexpr mesh::TexRect RimOutward(const skinlayout::Rect& r) {
    return {r.s0, r.s1, r.t1, r.t0};
}

// The root points the fans share. The side fin fans from two points, the belly fin from eight, the fin
// along the tail root from five (one per two rays), and the tail from nineteen: its first two rays and
// its last on roots of their own, the others by twos.
int SideFinRoot(int ring) {
    return ring < 12 ? 0 : 12;
}
int BellyFinRoot(int ring) {
    const int group = ring * 8 / 19;
    return (group * 19 + 7) / 8;
}
int RootOfTwo(int ring) {
    return ring - ring % 2;
}
int TailRoot(int ring) {
    return (ring <= 1 || ring == 34) ? ring : ring - ring % 2;
}

// Each ring's root (its second vertex) taken bit for bit from the ring `source` names: a fan from few
// roots to many rim points. The copies are marked as meant to coincide.
mesh::MeshTable ShareRoots(mesh::MeshTable t, int (*source)(int ring)) {
    t.degenerate.resize(t.vertices.size(), false);
    for (int r = 0; r < t.strips[0].rings; ++r) {
        const int from = source(r);
        if (from == r) continue;
        const auto to = static_cast<std::size_t>(t.Index(0, r, 1));
        t.vertices[to] = t.vertices[static_cast<std::size_t>(t.Index(0, from, 1))];
        t.degenerate[to] = true;
    }
    return t;
}

// Shape data: each curve or profile as a list of points, several to a line. The face is at -x, the
// back at +z; paired parts are authored on the -y side.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Curve;
    std::vector<mesh::MeshTable> parts;

    // 1. Body: short, broad and egg-shaped, the back arched high behind the hood and no dorsal fin;
    // six rows from the back midline over the flank to the belly midline. Its front ring is a sloping
    // face under the hood; its rear ring slopes down and forward and closes on the midline, where the
    // tail takes over.
    mesh::PartBuilder body("body");
    body.Extents({{kBodyX0, -0.1493, kBodyZ0}, {kBodyX1, 0, kBodyZ1}}).Mirrored();
    body.Loft({
        .rings = kBodyRings, .strips = 5, .fromBack = true, .x0 = kBodyX0, .x1 = kBodyX1,
        .firstX = {{0, -0.458}, {0.3, kBodyX0}, {0.7, -0.462}, {1, -0.459722}},
        .lastX = {{0, 0.17}, {0.5, 0.23}, {1, kBodyX1}},
        .top = {{kBodyX0, 0.136}, {-0.44, 0.178}, {-0.38, 0.232}, {-0.29, 0.274}, {-0.17, kBodyZ1},
            {-0.04, 0.288}, {0.07, 0.255}, {0.16, 0.2}, {0.23, 0.145}, {kBodyX1, 0.107564}},
        .bottom = {{kBodyX0, -0.012}, {-0.43, -0.07}, {-0.36, -0.125}, {-0.26, -0.163}, {-0.13, kBodyZ0},
            {-0.01, -0.162}, {0.08, -0.128}, {0.15, -0.082}, {0.2, -0.05}, {kBodyX1, -0.01}},
        .halfWidth = {{kBodyX0, 0.082}, {-0.41, 0.098}, {-0.34, 0.122}, {-0.24, 0.1493}, {-0.12, 0.145},
            {0.0, 0.122}, {0.1, 0.086}, {0.18, 0.05}, {0.24, 0.024}, {kBodyX1, 0.01}},
        .widest = {{kBodyX0, 0.45}, {kBodyX1, 0.5}},
        .roundness = 2.1, .tex = Tex(skin::kBody), .sideZ = {kBodyZ0, kBodyZ1},
    });
    const mesh::MeshVertex bodyTop0{{-0.459722f, 0, 0.14279f}, {-0.910672f, 0, 0.41313f}, {0.0510695f, 1.4266f}};
    const mesh::MeshVertex bodyRow1{{-0.453733f, -0.0304809f, 0.143452f}, {-0.797098f, -0.44111f, 0.412379f},
        {0.0794658f, 1.41896f}};
    const mesh::MeshVertex bodyTop22{{0.285656f, 0, 0.107564f}, {0.814927f, 0, -0.579563f}, {0.887726f, 1.3799f}};
    body.Fix({{body.IndexOf(0, 0, 0), bodyTop0}, {body.IndexOf(0, 0, 1), bodyRow1},
        {body.IndexOf(1, 0, 0), bodyRow1}, {body.IndexOf(0, 22, 0), bodyTop22}});
    body.Expect({.vertices = 230, .drawnVertices = 460, .strips = 5, .rings = kBodyRings});
    mesh::MeshTable bodyTable = body.Build();
    // The rear ring closes on the midline; its third row's entries read the atlas's corner.
    bodyTable = fishkit::OnMidline(bodyTable, {{0, 0}, {4, 1}});
    for (int strip = 0; strip < 5; ++strip)
        for (int side = 0; side < 2; ++side)
            bodyTable.vertices[static_cast<std::size_t>(bodyTable.Index(strip, kBodyRings - 1, side))].pos[1] = 0;
    for (const auto& [strip, side] : {std::array<int, 2>{1, 1}, std::array<int, 2>{2, 0}})
        bodyTable.vertices[static_cast<std::size_t>(bodyTable.Index(strip, kBodyRings - 1, side))].tex = {0, 0};
    parts.push_back(std::move(bodyTable));

    // 2. Face: the blunt front of the hood, from the tip over the mouth (ring 0) back over the body's
    // front ring; four rows from the back midline to the chin.
    mesh::PartBuilder face("face");
    face.Extents({{-0.5, -0.1125, -0.0139}, {-0.4283, 0, 0.1435}}).Mirrored();
    face.Loft({
        .rings = 7, .strips = 3, .fromBack = true, .x0 = -0.5, .x1 = -0.4283,
        .top = {{-0.5, 0.045}, {-0.485, 0.095}, {-0.46, 0.128}, {-0.4283, 0.1435}},
        .bottom = {{-0.5, 0.018}, {-0.485, 0.0}, {-0.46, -0.01}, {-0.4283, -0.0139}},
        .halfWidth = {{-0.5, 0.012}, {-0.49, 0.055}, {-0.47, 0.09}, {-0.45, 0.107}, {-0.4283, 0.1125}},
        .widest = {{-0.5, 0.4}, {-0.4283, 0.55}},
        .roundness = 2.2, .tex = Tex(skin::kFace), .sideZ = {-0.0139, 0.1435},
    });
    face.Expect({.vertices = 42, .drawnVertices = 84, .strips = 3, .rings = 7});
    parts.push_back(face.Build());

    // 3. Mouth: a thick lower lip at the front of the face, from the chin's midline round to the corner
    // of the mouth; its rim first, then where it meets the face.
    mesh::PartBuilder mouth("mouth");
    mouth.Extents({{-0.4994, -0.0801, -0.0173}, {-0.4432, 0, 0.0569}}).Mirrored();
    mouth.Sheet({
        .rings = 6,
        .first = Curve{{-0.4994, 0, 0.012}, {-0.492, -0.035, 0.016}, {-0.474, -0.062, 0.03}, {-0.4432, -0.0801, 0.0569}},
        .second = Curve{{-0.487, 0, -0.0173}, {-0.481, -0.03, -0.014}, {-0.466, -0.052, 0.004}, {-0.446, -0.066, 0.034}},
        .facing = {-1, -0.4, -0.3}, .cup = 0.004, .tex = Tex(skin::kMouth),
    });
    mouth.Expect({.vertices = 12, .drawnVertices = 24, .strips = 1, .rings = 6});
    parts.push_back(mouth.Build());

    // 4. Side fin: a rounded paddle standing out from the lower front flank; its rim first in each ring,
    // fanning from two root points.
    const mesh::MeshVertex sideRoot{{-0.19848f, -0.093209f, -0.0407857f}, {-0.829362f, -0.285746f, -0.480111f},
        {0.271484f, 1.92778f}};
    mesh::PartBuilder side("side fin");
    side.Extents({{-0.1985, -0.2695, -0.1409}, {-0.0781, -0.0932, -0.0332}}).Mirrored();
    side.Sheet({
            .rings = 23,
            .first = Curve{{-0.188, -0.118, -0.0332}, {-0.17, -0.2, -0.045}, {-0.14, -0.2695, -0.075},
                {-0.1, -0.258, -0.112}, {-0.0781, -0.2, -0.1409}, {-0.1, -0.14, -0.135}},
            .second = Curve{{-0.19848, -0.093209, -0.0407857}, {-0.165, -0.0935, -0.09}},
            .facing = {0, -0.3, 1}, .cup = 0.006, .tex = RimOutward(skin::kPectoral),
        });
    side.Fix(side.IndexOf(0, 0, 1), sideRoot);
    side.Expect({.vertices = 46, .drawnVertices = 92, .strips = 1, .rings = 23});
    parts.push_back(ShareRoots(side.Build(), SideFinRoot));

    // 5. Belly fin: one of the pair hanging below the belly at mid-length, rounded at its foot.
    mesh::PartBuilder belly("belly fin");
    belly.Extents({{-0.071, -0.0962, -0.2967}, {0.0876, -0.0245, -0.1533}}).Mirrored();
    belly.Sheet({
            .rings = 19,
            .first = Curve{{-0.071, -0.035, -0.168}, {-0.045, -0.062, -0.25}, {0.0, -0.088, -0.2967},
                {0.05, -0.0962, -0.285}, {0.0876, -0.085, -0.215}, {0.078, -0.062, -0.172}},
            .second = Curve{{-0.058, -0.0245, -0.1533}, {0.01, -0.03, -0.156}, {0.068, -0.036, -0.158}},
            .facing = {0, -1, 0}, .cup = 0.004, .tex = RimOutward(skin::kPelvic),
        });
    belly.Expect({.vertices = 38, .drawnVertices = 76, .strips = 1, .rings = 19});
    parts.push_back(ShareRoots(belly.Build(), BellyFinRoot));

    // 6. Rear fin: a small fin on the flank over the tail root, reaching back past the body's end.
    mesh::PartBuilder rear("rear fin");
    rear.Extents({{0.1454, -0.0512, -0.0321}, {0.3003, -0.0058, 0.0268}}).Mirrored();
    rear.Sheet({
            .rings = 10,
            .first = Curve{{0.165, -0.049, 0.0268}, {0.24, -0.03, 0.022}, {0.3003, -0.0058, 0.0},
                {0.258, -0.02, -0.0321}, {0.185, -0.043, -0.024}},
            .second = Curve{{0.1454, -0.0512, 0.008}, {0.2, -0.041, 0.002}},
            .tex = RimOutward(skin::kRearFin),
        });
    rear.Expect({.vertices = 20, .drawnVertices = 40, .strips = 1, .rings = 10});
    parts.push_back(ShareRoots(rear.Build(), RootOfTwo));

    // 7. Tail: one half of the twin tail, from its top on the midline over the upper lobe's tip, out
    // and down to the wide-spread lower lobe and forward under the tail root; its roots run down the
    // body's sloping rear ring.
    const mesh::MeshVertex tailRim0{{0.318979f, -0.0000143f, 0.123182f}, {-0.376386f, 0.0191366f, 0.926265f},
        {0.855233f, 1.96375f}};
    const mesh::MeshVertex tailRoot0{{0.269832f, 0.00000559f, 0.100266f}, {-0.424223f, 0.111069f, 0.898721f},
        {0.817739f, 1.942f}};
    mesh::PartBuilder tail("tail");
    tail.Extents({{0.1535, -0.2308, -0.1931}, {0.5, 0.0000056, 0.1509}}).Mirrored();
    tail.Sheet({
            .rings = 35,
            .first = Curve{{0.318979, -0.0000143, 0.123182}, {0.4, -0.012, 0.1509}, {0.5, -0.0387992, 0.107701},
                {0.45, -0.085, 0.035}, {0.43, -0.15, -0.03}, {0.47, -0.2308, -0.11}, {0.36, -0.2, -0.1931},
                {0.24, -0.12, -0.17}, {0.1535, -0.04, -0.115}},
            .second = Curve{{0.269832, 0.00000559, 0.100266}, {0.25, -0.008, 0.05}, {0.225, -0.012, 0.0},
                {0.195, -0.012, -0.045}, {0.17, -0.008, -0.08}},
            .facing = {0, -1, 0.2}, .cup = 0.01, .tex = RimOutward(skin::kTail),
        });
    tail.Fix({{tail.IndexOf(0, 0, 0), tailRim0}, {tail.IndexOf(0, 0, 1), tailRoot0}});
    tail.Expect({.vertices = 70, .drawnVertices = 140, .strips = 1, .rings = 35});
    mesh::MeshTable tailTable = tail.Build();
    // The upper lobe's tip, where the model puts it.
    tailTable.vertices[static_cast<std::size_t>(tailTable.Index(0, 7, 0))].pos = {0.5f, -0.0387992f, 0.107701f};
    parts.push_back(ShareRoots(tailTable, TailRoot));

    // 8. Eye: a small cap on the upper front flank under the hood: an outer and an inner ring of seven
    // points (the last repeating the first) and the centre.
    mesh::PartBuilder eye("eye");
    eye.Extents({{-0.4045, -0.1214, 0.0537}, {-0.3361, -0.0868, 0.1210}}).Mirrored();
    eye.RingCap({
        .points = 7, .closed = true, .radii = {1, 0.55, 0}, .bulge = 0.014,
        .centre = {-0.3703, -0.1, 0.0874}, .facing = {-0.45, -1, 0.1}, .up = {0, 0, 1},
        .radiusUp = 0.034, .radiusAcross = 0.034, .tex = Tex(skin::kEye),
    });
    eye.Expect({.vertices = 28, .drawnVertices = 56, .strips = 2, .rings = 7});
    parts.push_back(eye.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish16::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish16::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

constexpr FishFill kFills[] = {
    TurnFill(F::kTurnT, F::kSegments),
    // Its own tail wave: the last four rings of the body only, the phase moving on every fifth pass.
    SineFill(1, F::kBodyT, F::kSegments, F::kBodyWave, TailWave(3, 19, 0.005f).KeepAmplitude()),
    // The side fins', the belly fins' and the rear fin's waves take kind 4's plain sine form, as the
    // classes that hold them do.
    SineFill(0, F::kPectoralT, 23, F::kPectoralWave, CFish04::kSeventhCallSine),
    SineFill(0, F::kBellyFinT, 19, F::kBellyFinWave, CFish04::kSeventhCallSine),
    SineFill(0, F::kRearFinT, 10, F::kRearFinWave, CFish04::kSeventhCallSine),
    SineFill(5, F::kTailT, 35, F::kTailWave, SineWave(5)),
};

// Every mesh is turned by the first segment's yaw: the whole fish turns as one.
constexpr FishPick kWholeFish = Entry(F::kTurnT, 0);

constexpr FishPart Shell(int mesh, int strips) {
    return Part(mesh).Strips(strips).Mirror(FishMirror::kAfterAll).Bend(kWholeFish);
}
// A fan: its rim (each ring's first vertex) waves across the body, the mirror image the other way.
constexpr FishPart Fan(int mesh, int table) {
    return Shell(mesh, 1).Offset(kY.Mirrored(), Row(table), 0);
}

// The body's wave moves both sides the same way: the tail end sways as a whole.
constexpr FishPart kBody = Shell(F::kBodyM, 5).Offset(kY, Row(F::kBodyT));

constexpr FishPart kParts[] = {
    kBody,
    Shell(F::kFaceM, 3),
    Shell(F::kMouthM, 1),
    Fan(F::kPectoralM, F::kPectoralT),
    Fan(F::kBellyFinM, F::kBellyFinT),
    Fan(F::kRearFinM, F::kRearFinT),
    Fan(F::kTailM, F::kTailT),
    Shell(F::kEyeM, 2),
};

// Variant 1: the tail's rim stretched along the body; its roots stay.
constexpr auto kLongTail =
    WithPartAt(kParts, 6, Fan(F::kTailM, F::kTailT).Stretch(kX, F::kLongTailStretch, 0));

}  // namespace

std::span<const FishFill> CFish16::Fills() {
    return kFills;
}

std::span<const FishPart> CFish16::Parts(int variant) {
    if (variant == 1) return kLongTail;
    return kParts;
}

CFish16::CFish16() : CFishClass(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {.waveNumber = kPiOver12, .amplitude = 0, .phaseStep = kPiOver4};
    m_waves[kSpareWave1].calls = platform::Rand() % 15;
    m_waves[kSpareWave2].calls = platform::Rand() % 15;
    m_waves[kPectoralWave] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver6};
    m_waves[kBellyFinWave] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver6};
    m_waves[kRearFinWave] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver6};
    m_waves[kTailWave] = {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver4};
    m_sway = {0.008f, 0, 0.002f};  // kept, though this class never sways
    StartWanderCounter();
}
