#include "models/fish/Fish24.h"

#include <cmath>

#include "models/fish/FishClassKit.h"
#include "models/fish/FishHulls.h"
#include "platform/Random.h"

namespace {

// The predator never wanders, so it has no pace set.
constexpr FishClassData kData{
    .segments = CFish24::kSegments, .pace = {}, .paceDraws = true, .hull = kSlenderFishHull};

// ---------------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------------

// Where each part finds its paint in the skin "fish24": models/fish/SkinLayouts.h, which the asset
// generator paints from too (texture space, t before the tables' + 1).
namespace skin = skinlayout::fish24;

using fishkit::Tex;

// Shape data: each curve or profile as a list of points, several to a line.
// clang-format off
std::vector<mesh::MeshTable> BuildMeshes() {
    using mesh::Box;
    using mesh::Curve;
    using mesh::Profile;
    std::vector<mesh::MeshTable> parts;

    // 1. Body: a deep, heavy-shouldered body, highest over the pectorals, tapering to a narrow tail
    // root; its front ring is a small mouth end inside the jaws.
    mesh::PartBuilder body("body");
    body.Extents({{-0.422436, -0.0696751, -0.149057}, {0.415583, 0, 0.120834}}).Mirrored();
    const auto bodyShape = body.Loft({
        .rings = 12, .strips = 4, .x0 = -0.422436, .x1 = 0.415583,
        .spacing = {{0, 0}, {1.0 / 11, 0.075}, {1, 1}},  // the second ring close behind the mouth
        .top = {{-0.4224, -0.024}, {-0.36, 0.045}, {-0.3, 0.075}, {-0.2, 0.106}, {-0.129, 0.1195},
            {-0.045, 0.1208}, {0.0385, 0.107}, {0.1106, 0.083}, {0.181, 0.062}, {0.2413, 0.043},
            {0.315, 0.027}, {0.4156, 0.02}},
        .bottom = {{-0.4224, -0.0805}, {-0.36, -0.102}, {-0.3, -0.123}, {-0.2, -0.143}, {-0.129, -0.149},
            {-0.045, -0.147}, {0.022, -0.142}, {0.06, -0.135}, {0.1, -0.117}, {0.1642, -0.08}, {0.29, -0.057},
            {0.4156, -0.04}},
        .halfWidth = {{-0.4224, 0.026}, {-0.36, 0.046}, {-0.297, 0.058}, {-0.171, 0.0697}, {-0.045, 0.066},
            {0.0804, 0.053}, {0.2061, 0.036}, {0.3318, 0.02}, {0.4156, 0.013}},
        .roundness = 2.2, .tex = Tex(skin::kBody),
    });
    body.Fix({{0, {{-0.422436f, 0, -0.080516f}, {-0.512118f, 0, -0.858915f}, {0.0895817f, 1.50175f}}},
        {1, {{-0.413201f, -0.0179905f, -0.0831258f}, {-0.469225f, -0.407925f, -0.783214f},
        {0.0995503f, 1.49893f}}}});
    parts.push_back(body.Build());

    // 2. Upper jaw: a hood from the lip up to the top of the snout, longest and widest in front of the
    // eyes; its front lifts when the jaws open.
    mesh::PartBuilder upper("upper jaw");
    upper.Extents({{-0.5, -0.046723, -0.0797335}, {-0.388005, 0, 0.0278987}}).Mirrored();
    const auto upperShape = upper.Loft({
        .rings = 10, .strips = 2, .from = 0.5, .to = 1, .x0 = -0.5, .x1 = -0.388005,
        .top = {{-0.5, -0.034}, {-0.47, -0.008}, {-0.43, 0.014}, {-0.388, 0.0279}},
        .bottom = {{-0.5, -0.058}, {-0.45, -0.068}, {-0.388, -0.0797}},
        .halfWidth = {{-0.5, 0.009}, {-0.475, 0.03}, {-0.44, 0.0467}, {-0.388, 0.044}},
        .widest = {{-0.5, 0.0}},  // the lip is the widest line: the section is the hood's upper half
        .tex = Tex(skin::kUpperJaw),
    });
    parts.push_back(upper.Build());

    // 3. Lower jaw: a trough from the chin up to the lip, inside the hood; its front drops open.
    mesh::PartBuilder lower("lower jaw");
    lower.Extents({{-0.495149, -0.0395235, -0.0831258}, {-0.393869, 0, -0.0079184}}).Mirrored();
    lower.Loft({
        .rings = 7, .strips = 2, .from = 0, .to = 0.5, .x0 = -0.495149, .x1 = -0.393869,
        .top = {{-0.495, -0.056}, {-0.45, -0.058}, {-0.42, -0.045}, {-0.3939, -0.008}},
        .bottom = {{-0.495, -0.066}, {-0.45, -0.077}, {-0.3939, -0.0831}},
        .halfWidth = {{-0.495, 0.008}, {-0.465, 0.028}, {-0.43, 0.0395}, {-0.3939, 0.03}},
        .widest = {{-0.5, 1.0}},
        .tex = Tex(skin::kLowerJaw),
    });
    parts.push_back(lower.Build());

    // 4. Dorsal fin: spiny, tallest at the front, on the hump of the back.
    mesh::PartBuilder dorsal("dorsal fin");
    dorsal.Extents({{-0.0261798, -0.00260378, 0.0819715}, {0.11119, -0.00025069, 0.196829}});
    dorsal.Sheet({
        .rings = 4, .on = bodyShape,
        .firstOnBody = {{-0.0262, 1}, {0.1112, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.004, -0.0026, 0.1968}, {0.038, -0.0026, 0.181}, {0.077, -0.0026, 0.147},
            {0.108, -0.0026, 0.104}},
        .tex = Tex(skin::kDorsal),
    });
    parts.push_back(dorsal.Build());

    // 5. Rear dorsal fin: a small soft fin over the tail root.
    mesh::PartBuilder rearDorsal("rear dorsal fin");
    rearDorsal.Extents({{0.24107, -0.0013873, 0.026316}, {0.316151, -0.00025069, 0.0514124}});
    rearDorsal.Sheet({
        .rings = 5, .on = bodyShape,
        .firstOnBody = {{0.2411, 1}, {0.3162, 1}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.252, -0.0014, 0.0514}, {0.272, -0.0014, 0.0505}, {0.293, -0.0014, 0.045},
            {0.316, -0.0014, 0.033}},
        .tex = Tex(skin::kRearDorsal),
    });
    parts.push_back(rearDorsal.Build());

    // 6. Pectoral fins: broad horizontal wings from the lower flank, swept back.
    mesh::PartBuilder pectoral("pectoral fin");
    pectoral.Extents({{-0.261077, -0.171616, -0.120681}, {-0.173504, -0.0482892, -0.104354}}).Mirrored();
    pectoral.Sheet({
        .rings = 5, .on = bodyShape,
        .firstOnBody = {{-0.2611, 0.25}, {-0.196, 0.25}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{-0.258, -0.11, -0.112}, {-0.236, -0.157, -0.118}, {-0.208, -0.1716, -0.1207},
            {-0.186, -0.145, -0.116}, {-0.1735, -0.095, -0.11}},
        .secondFirst = true,
        .facing = {0, 0, -1},
        .tex = Tex(skin::kPectoral),
    });
    parts.push_back(pectoral.Build());

    // 7. Pelvic fins: short paddles under the belly.
    mesh::PartBuilder pelvic("pelvic fin");
    pelvic.Extents({{-0.00185237, -0.0887319, -0.196829}, {0.0707405, -0.0255273, -0.131839}}).Mirrored();
    pelvic.Sheet({
        .rings = 3, .on = bodyShape,
        .firstOnBody = {{-0.0019, 0.13}, {0.045, 0.13}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.028, -0.052, -0.1968}, {0.056, -0.075, -0.19}, {0.0707, -0.0887, -0.168}},
        .secondFirst = true, .tex = Tex(skin::kPelvic),
    });
    parts.push_back(pelvic.Build());

    // 8. Anal fin: a deep fin under the rear of the belly.
    mesh::PartBuilder anal("anal fin");
    anal.Extents({{0.163297, 0.00025069, -0.180248}, {0.292933, 0.00223486, -0.0563225}});
    anal.Sheet({
        .rings = 5, .on = bodyShape,
        .firstOnBody = {{0.1633, 0}, {0.2929, 0}},
        .attach = mesh::Attach::kRoot,
        .second = Curve{{0.19, 0.0022, -0.1802}, {0.222, 0.0022, -0.166}, {0.252, 0.0022, -0.138},
            {0.277, 0.0022, -0.102}, {0.2929, 0.0022, -0.07}},
        .tex = Tex(skin::kAnal),
    });
    parts.push_back(anal.Build());

    // 9. Tail fin: forked, the rays fanning from the tail root to the edge, upper lobe first.
    mesh::PartBuilder tail("tail fin");
    tail.Extents({{0.34106, -0.00422742, -0.150199}, {0.5, 0.001191, 0.105973}});
    tail.Sheet({
        .rings = 11,
        .first = Curve{{0.356, 0, 0.024}, {0.341, 0, -0.008}, {0.356, 0, -0.046}},
        .second = Curve{{0.4696, 0.0003, 0.1022}, {0.492, 0.0012, 0.106}, {0.478, 0.0004, 0.06},
            {0.452, -0.001, 0.0}, {0.448, -0.0015, -0.03}, {0.474, -0.0025, -0.09}, {0.5, -0.0042, -0.1502},
            {0.474, -0.0035, -0.145}},
        .secondFirst = true, .tex = Tex(skin::kTail),
    });
    tail.Fix(0, {{0.469601f, 0.00025069f, 0.102218f}, {0, 1, 0}, {0.946301f, 1.40639f}});
    parts.push_back(tail.Build());

    // 10. Eyes: a cap on each side of the head, where the body meets the upper jaw.
    mesh::PartBuilder eyes("head pairs");
    eyes.Extents({{-0.408697, -0.0496718, -0.0486904}, {-0.374394, -0.0341329, -0.0125905}}).Mirrored();
    eyes.Dome({
        .rings = 5,
        .centre = {-0.391546, -0.0341329, -0.03064},
        .radiusX = 0.01715, .radiusZ = 0.01805, .bulge = 0.0155389, .on = bodyShape,
        .alsoOn = {upperShape},
        .tex = Tex(skin::kEye),
    });
    parts.push_back(eyes.Build());
    return parts;
}
// clang-format on

}  // namespace

const std::vector<mesh::MeshTable>& CFish24::MeshTables() {
    return fishkit::MeshTablesOf<BuildMeshes>();
}

std::span<const mesh::SkinRegion> CFish24::SkinLayout() {
    return fishkit::kSkinLayout<skin::kRegions>;
}

// ---------------------------------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------------------------------

namespace {

using F = CFish24;

constexpr FishFill kFills[] = {
    // A counter of its own after the lower jaw; it changes nothing else.
    RampFill(1, F::kLowerJawT, 7, F::kLowerJaw, FallingRamp().TimesLevel())
        .ThenCount(F::kLowerJaw, CountAfterRandom(15, 10)),
    RampFill(2, F::kUpperJawT, 10, F::kUpperJaw, FallingRamp().TimesLevel()),
    TurnFill(F::kSegmentsT, 12),
    SineFill(3, F::kBodyT, 12, F::kBodyWave, TailWave(3, 7, 0.01f).TimesLevel()),
    // One block for both dorsal fins.
    SineFill(4, F::kDorsalT, 4, F::kDorsal, SineWave(5).TimesLevel()),
    SineFill(4, F::kRearDorsalT, 5, F::kDorsal, SineWave(5).TimesLevel()),
    SineFill(5, F::kPectoralT, 5, F::kPectoral, SineWave(5).TimesLevel()),
    SineFill(6, F::kPelvicT, 3, F::kPelvic, SineWave(2).TimesLevel()),
    SineFill(7, F::kAnalT, 5, F::kAnal, SineWave(5).TimesLevel()),
    SineFill(8, F::kTailFinT, 11, F::kTailFin, SineWave(5).TimesLevel()),
};

// The rear fins sit between two segments: their first ray on the front one, the next two halfway, the
// rest on the back one. The tail's leading rays of both lobes bend with the tail root, the rest with
// the last segment.
constexpr FishStation kRearDorsalAt[] = {At(8), Between(8, 9), Between(8, 9), At(9)};
constexpr FishStation kAnalAt[] = {At(7), Between(7, 8), Between(7, 8), At(8)};
constexpr FishStation kTailAt[] = {At(10), At(10), At(11), At(11), At(11),
                                   At(11), At(11), At(11), At(11), At(10)};

constexpr FishPick kSeg0 = Entry(F::kSegmentsT, 0);
// Every part takes the wave tables as they are (they hold the size level); all but the body open with
// an empty quad pair.
constexpr FishPart Rim(int mesh) {
    return Part(mesh).Scaled(FishScaling::kAfter).EmptyQuadsFirst();
}

constexpr FishPart kParts[] = {
    // Body: each strip and its mirror; the body wave moves both sides the same way.
    Part(0)
        .Scaled(FishScaling::kAfter)
        .Strips(4)
        .Mirror(FishMirror::kEachStrip)
        .Bend(Row(F::kSegmentsT))
        .Offset(kY, Row(F::kBodyT)),
    Rim(1).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0).Offset(kZ, Row(F::kUpperJawT)),
    Rim(2).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0).Offset(-kZ, Row(F::kLowerJawT)),
    Rim(3).Bend(Entry(F::kSegmentsT, 6)).Offset(kX | kY, Row(F::kDorsalT), 1),
    Rim(4)
        .Bend(Stations(F::kSegmentsT, kRearDorsalAt))
        .Offset(kY, Entry(F::kBodyT, 7))
        .Offset(kY, Row(F::kRearDorsalT), 1),
    Rim(5)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Entry(F::kSegmentsT, 4))
        .Offset(kY.Mirrored() | kZ, Row(F::kPectoralT), 0),
    Rim(6)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Entry(F::kSegmentsT, 5))
        .Offset(kY.Mirrored(), Row(F::kPelvicT), 0),
    Rim(7)
        .Bend(Stations(F::kSegmentsT, kAnalAt))
        .Offset(kY, Stations(F::kBodyT, kAnalAt))
        .Offset(kY, Row(F::kAnalT), 1),
    Rim(8)
        .Bend(Stations(F::kSegmentsT, kTailAt))
        .Offset(kY, Stations(F::kBodyT, kTailAt))
        .Offset(kY, Row(F::kTailFinT), 0),
    Rim(9).Strips(2).Mirror(FishMirror::kAfterAll).Bend(kSeg0),
};

}  // namespace

std::span<const FishFill> CFish24::Fills() {
    return kFills;
}

std::span<const FishPart> CFish24::Parts(int /*variant*/) {
    return kParts;
}

// ---------------------------------------------------------------------------------------------------
// Construction and the game's operations
// ---------------------------------------------------------------------------------------------------

CFish24::CFish24() : CFishClass(kData) {
    m_sizeLevel = 7;
    m_flap = true;
    m_speed = 0.2f;
    m_course = 90;
    m_waves[kBodyWave] = {
        .waveNumber = kPiOver12To6Places, .amplitude = 0.1f, .phaseStep = kPiOver4To6Places};
    m_waves[kLowerJaw].calls = platform::Rand() % 15;
    m_waves[kLowerJaw].amplitude = 0.01f;
    m_waves[kUpperJaw].calls = platform::Rand() % 15;  // kept, never read
    m_waves[kUpperJaw].amplitude = 0.01f;
    m_waves[kDorsal] = {
        .waveNumber = kPiOver16To5Places, .amplitude = 0.005f, .phaseStep = kPiOver6To6Places};
    m_waves[kPectoral] = {
        .waveNumber = kPiOver16To5Places, .amplitude = 0.05f, .phaseStep = kPiOver6To6Places};
    m_waves[kPelvic] = {.waveNumber = kPiOver16To5Places, .amplitude = 0.03f, .phaseStep = kPiOver6To6Places};
    m_waves[kAnal] = {.waveNumber = kPiOver16To5Places, .amplitude = 0.01f, .phaseStep = kPiOver6To6Places};
    m_waves[kTailFin] = {
        .waveNumber = kPiOver10To6Places, .amplitude = 0.02f, .phaseStep = kPiOver4To6Places};
    StartWanderCounter();
}

void CFish24::SteerVertical(float /*angle*/, bool up, int mode) {
    switch (mode) {
        case kSteerStrike:
            if (up) {
                m_course = 90;
                m_speed = 0.2f;
            } else {
                m_course = -90;
                m_speed = 0.2f;
                m_sinkStep = 10;
                m_flap = true;
            }
            break;
        case kSteerTurn:
            if (up) {
                m_course = 90;
                m_speed = 0;
            } else {
                m_course = -90;
                m_speed = 0.2f;
                m_sinkStep = 5;
            }
            m_flap = true;
            break;
        case kSteerTouch:
            m_course = -90;
            m_speed = 0.56f;
            m_sinkStep = 20;
            m_flap = true;
            break;
        default:
            break;
    }
}

int CFish24::TurnHeading(float /*angle*/, bool /*up*/, int mode) {
    if (mode == kHeadingFlip) {
        if (m_heading == 0)
            m_heading = 180;
        else if (m_heading == 180)
            m_heading = 0;
    }
    if (m_heading < 0) m_heading = 0;
    if (m_heading > 180) m_heading = 180;
    return m_heading;
}

void CFish24::EasePitch() {
    if (static_cast<float>(m_course) > m_pitch) m_pitch += 45;
    if (static_cast<float>(m_course) < m_pitch) m_pitch -= static_cast<float>(m_sinkStep);
}

void CFish24::EaseSpeed() {
    if (m_course == 90) {
        // A climb slows by a little more than 0.001 per pass, past 0 unless something stops it.
        const float b = m_speed - 0.001f;
        m_speed = b - 0.001f * (0.2f - b);
    } else if (m_course == -90) {
        // A dive tends to 0.2999 from either side.
        const float b = m_speed + 0.0001f;
        m_speed = b + 0.001f * (0.2f - b);
    }
}

void CFish24::Move() {
    if (!m_trapped) {
        SwimStep();
        return;
    }
    // Held by the net: it drops back to the floor at a new x after 50 passes.
    ++m_trapPasses;
    if (m_trapPasses > kTrapPasses) {
        m_trapped = false;
        m_trapPasses = 0;
        m_pos[1] = kReleaseY;
        m_pos[0] = static_cast<float>(platform::Rand() % 100 - 50);
    }
}

void CFish24::KeepInBox() {
    // The common walls, turning its course at the top and the floor.
    CFishClass::KeepInBox();
    const FishSwimBox& b = m_swimBox;
    const float y = m_pos[1];
    // Out of speed inside the box: a climb turns into a dive (and the other way round).
    const bool inside = y > b.yBottom && y < b.yTop;
    if (m_speed <= 0 && inside && m_course == 90) SteerVertical(0, false, kSteerTurn);
    if (m_speed <= 0 && inside && m_course == -90) SteerVertical(0, true, kSteerTurn);
}
