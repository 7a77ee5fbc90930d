// The fish skins as data for the one painter (SkinPainter.h): one look for each creature kind below
// kCreatureKindCount.
#include "Paint.h"
#include "SkinPainter.h"

namespace assetgen {

namespace {

using skinlayout::Part;

// --- Kind 3: a silver angelfish with black vertical bars -----------------------------------------------

SkinLook Angelfish() {
    const Rgb black = Hex(0x17171C);
    // Fins: smoky silver at the root, clearer toward a pale margin behind a faint dark line, fine rays.
    const FinLook fin{.root = Hex(0xA8AEB0),
                      .base = Hex(0xD6DCDE),
                      .grade = {0.0, 0.8},
                      .tip = Hex(0xF2F4F2),
                      .tipStrength = 0.8,
                      .tipGrade = {0.90, 0.985},
                      .rays = 12,
                      .rayStrength = 0.16,
                      .rayWobble = 0.15,
                      .barColour = black,
                      .barTipColour = Mix(black, Hex(0x3A3C44), 0.5),
                      .bands = {{Rgb{}, 0.86, 0.015, 0.02, 0.18}}};
    // The body's bars run on into the fins: the dorsal's root runs from x -0.176 to 0.125 (the main and
    // rear bars), the anal's from x -0.093 to 0.117 (the main bar's end and the rear bar).
    FinLook dorsal = fin, anal = fin, tail = fin, pectoral = fin;
    dorsal.rays = 22;
    dorsal.bars = {{0.25, 0.05, 0.9}, {0.73, 0.045, 0.9}, {0.01, 0.012, 0.6}};
    anal.bars = {{0.0, 0.05, 0.9}, {0.66, 0.06, 0.9}};
    // The tail (u from the upper corner to the lower): dark outer rays, the tail-root bar at its base
    // and two faint bands across the fan.
    tail.rays = 14;
    tail.bars = {{0.0, 0.03, 0.55}, {1.0, 0.03, 0.55}};
    tail.bands.push_back({black, 0.0, 0.04, 0.10, 0.6});
    tail.bands.push_back({Rgb{}, 0.42, 0.02, 0.03, 0.22});
    tail.bands.push_back({Rgb{}, 0.68, 0.02, 0.03, 0.22});
    // Nearly clear: the silver of the flank behind it.
    pectoral.rays = 9;
    pectoral.translucency = 0.4;
    pectoral.seen = Hex(0xCDD3D4);
    // The sail's trailing tip: pale, one ray along it. The pelvic thread: dark at its base, then white.
    const FinLook streamer{.root = Hex(0xD6DCDE),
                           .base = Hex(0xF0F2F2),
                           .grade = {0.0, 0.6},
                           .tip = Hex(0xC8CCCC),
                           .tipStrength = 1.0,
                           .rays = 1,
                           .rayWobble = 0.0};
    const FinLook thread{.root = Hex(0x2A2A30),
                         .base = Hex(0xF0F0EA),
                         .grade = {0.08, 0.26},
                         .tip = Hex(0xE8E4C8),
                         .tipStrength = 0.4,
                         .tipGrade = {0.4, 0.9},
                         .rays = 1,
                         .rayStrength = 0.10,
                         .rayWobble = 0.0};
    const Stripe lip{.colour = Hex(0x5A5A56),
                     .strength = 0.55,
                     .half = 0.025,
                     .soft = 0.02,
                     .u = {.out0 = 0.03, .out1 = 0.08}};
    Stripe upperLip = lip, lowerLip = lip;
    upperLip.at = 0.62;
    lowerLip.at = 0.42;
    return {
        .seed = 3100,
        .ground = Hex(0xC4C8C8),
        // Silver: a near-white belly, a cool silver flank and an olive-grey back with a warm nape.
        .body = {.belly = Hex(0xEEF0EC),
                 .stops = {{Hex(0xD3D8D8), 0.0, 0.45}, {Hex(0x8C9086), 0.64, 1.0}},
                 .markings =
                     {
                         Wash{.colour = Hex(0x9C9070),
                              .strength = 0.3,
                              .u = {.out0 = 0.08, .out1 = 0.40},
                              .v = {0.7, 1.0}},
                         Sheen{.light = {0.06, 0.06, 0.06}, .v = 0.62, .width = 0.12},
                         Sheen{.light = {-0.02, 0.0, 0.03}, .v = 0.35, .width = 0.12},
                         // Texels run about twice as far round the body as along it.
                         Scales{.strength = 0.08, .size = 5.0, .stretchY = 1.9},
                         Gill{.colour = Rgb{}, .strength = 0.16, .at = 0.215},
                         upperLip,
                         lowerLip,
                         // Through the eye, the broad main bar from the front of the sail to the front of
                         // the anal fin, the rear bar over both fins' rear halves, a faint one at the tail
                         // root and two faint thin ones between; lightly curved, ragged, weaker below.
                         Bars{.colour = black,
                              .bars = {{0.130, 0.028, 0.92},
                                       {0.467, 0.036, 0.95},
                                       {0.780, 0.030, 0.92},
                                       {0.950, 0.012, 0.55},
                                       {0.300, 0.010, 0.22},
                                       {0.625, 0.010, 0.20}},
                              .soft = 0.010,
                              .lean = 0.012,
                              .ragged = 0.006,
                              .raggedSize = 18,
                              .bellyFade = 0.25},
                     },
                 .tailShade = 0.06,
                 .grainSize = 7},
        .fin = fin,
        .fins = {{Part::kDorsal, dorsal},
                 {Part::kAnal, anal},
                 {Part::kTail, tail},
                 {Part::kPectoral, pectoral},
                 {Part::kStreamer, streamer},
                 {Part::kPelvic, thread}},
        // A silver-gold iris flushed red above, crossed by the head bar.
        .eye = {.surround = black,
                .ring = black,
                .irisCentre = Hex(0xC8B47A),
                .irisRim = Hex(0xC8B47A),
                .irisTop = Hex(0xD0321C),
                .topStrength = 1.0,
                .topGrade = {-0.1, 0.7},
                .streaks = 13,
                .irisRadius = 0.78,
                .barColour = black,
                .barStrength = 0.55,
                .pupil = Hex(0x060608),
                .pupilRadius = 0.43,
                .highlightU = 0.38},
    };
}

// --- Kind 0: a red-and-white fantail --------------------------------------------------------------------

SkinLook Fantail() {
    namespace atlas = skinlayout::fish0;
    const Rgb red = Hex(0xD8400E), deep = Hex(0xA8260A), white = Hex(0xF6F1E6);
    // Fins: orange-red at the root, fading into a white, nearly clear veil with fine rays.
    const FinLook fin{.root = Hex(0xE05818),
                      .base = Hex(0xF4C8A0),
                      .grade = {0.0, 0.75},
                      .tip = Hex(0xFBF4EC),
                      .tipStrength = 0.7,
                      .tipGrade = {0.8, 1.0},
                      .rays = 14,
                      .rayStrength = 0.22,
                      .rayWobble = 0.12,
                      .translucency = 0.3,
                      .seen = Hex(0xF2E4D8)};
    FinLook dorsal = fin, tail = fin, pectoral = fin, pelvic = fin, anal = fin;
    // The dorsal and the tail red far out; the tail's halves with a white blaze across their middle.
    dorsal.grade = {0.0, 0.95};
    dorsal.rays = 18;
    dorsal.base = Hex(0xEC8040);
    tail.rays = 24;
    tail.grade = {0.1, 0.9};
    tail.base = Hex(0xF0A070);
    tail.bands = {{white, 0.45, 0.1, 0.12, 0.55}};
    pectoral.root = Hex(0xF08848);
    pectoral.base = Hex(0xF8E2CC);
    pectoral.rays = 9;
    pectoral.translucency = 0.45;
    pelvic.rays = 7;
    anal.rays = 6;
    return {
        .seed = 1700,
        .ground = Hex(0xE86A28),
        // Red-orange above, white below, with white saddles breaking through over the flank.
        .body = {.belly = white,
                 .stops = {{Hex(0xF4D2B4), 0.14, 0.30, 0.03, 9.0, 0.0, 0.03},
                           {red, 0.32, 0.52, 0.05, 6.0, 1.2, 0.05},
                           {deep, 0.82, 1.0}},
                 .markings =
                     {
                         Mottle{.colour = white,
                                .strength = 0.95,
                                .size = 34,
                                .lo = 0.30,
                                .hi = 0.42,
                                .u = {0.15, 0.25, 0.9, 1.0},
                                .v = {0.2, 0.35, 0.8, 0.9}},
                         Wash{.colour = Hex(0xF0A050), .strength = 0.35, .u = {.out0 = 0.0, .out1 = 0.12}},
                         Sheen{.light = {0.10, 0.07, 0.03}, .v = 0.62, .width = 0.12},
                         // Big, plain scales with a golden edge.
                         Scales{.strength = 0.12,
                                .size = 9.0,
                                .stretchY = 1.6,
                                .edge = Hex(0xF8C050),
                                .edgeStrength = 0.25,
                                .v = {0.15, 0.3}},
                         Gill{.colour = deep, .strength = 0.35, .at = 0.2, .bulge = 0.04},
                     },
                 .roundness = 0.25,
                 .tailShade = 0.05},
        .fin = fin,
        .fins = {{Part::kDorsal, dorsal},
                 {Part::kTail, tail},
                 {Part::kPectoral, pectoral},
                 {Part::kPelvic, pelvic},
                 {Part::kAnal, anal}},
        // A big dark eye with a golden rim.
        .eye = {.surround = red,
                .ring = Hex(0x2A1408),
                .irisCentre = Hex(0xE8B040),
                .irisRim = Hex(0x9A5A18),
                .irisGrade = {0.5, 0.85},
                .streaks = 9,
                .irisRadius = 0.86,
                .pupil = Hex(0x08060A),
                .pupilRadius = 0.55,
                .highlightR = 0.13},
        .jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw),
    };
}

// --- Kind 2: a fancy livebearer male with a painted fan tail ---------------------------------------------

SkinLook Livebearer() {
    namespace atlas = skinlayout::fish2;
    const Rgb ink = Hex(0x14161C), blue = Hex(0x2C8CE0), orange = Hex(0xF06A1C);
    // The fins are the show: a tail and dorsal mottled in sky blue and black over orange-red, with a red
    // margin; the small fins are clear.
    const FinLook clear{.root = Hex(0xB8B49C),
                        .base = Hex(0xDCDCD0),
                        .grade = {0.0, 0.6},
                        .tip = Hex(0xE8E8E0),
                        .tipStrength = 0.5,
                        .rays = 6,
                        .rayStrength = 0.12,
                        .translucency = 0.5,
                        .seen = Hex(0xC8CCC4)};
    FinLook tail{
        .root = Hex(0xE86420),
        .base = Hex(0x3A8CD8),
        .grade = {0.0, 0.55},
        .tip = Hex(0xE02818),
        .tipStrength = 0.95,
        .tipGrade = {0.86, 0.97},
        .rays = 22,
        .rayStrength = 0.18,
        .rayWobble = 0.2,
        .bands = {
            {ink, 0.32, 0.03, 0.04, 0.7}, {ink, 0.56, 0.025, 0.035, 0.6}, {ink, 0.76, 0.02, 0.03, 0.5}}};
    FinLook dorsal = tail;
    dorsal.root = Hex(0x7AA0B8);
    dorsal.base = Hex(0x40A8D8);
    dorsal.rays = 12;
    dorsal.bands = {{ink, 0.4, 0.03, 0.05, 0.55}, {ink, 0.7, 0.025, 0.04, 0.45}};
    FinLook anal = clear;
    anal.root = Hex(0x8C9098);
    anal.tip = blue;
    return {
        .seed = 2200,
        .ground = Hex(0x8A9484),
        // Olive-grey above, silver below; patches of blue sheen and orange on the flank, black spots
        // toward the tail.
        .body = {.belly = Hex(0xE8E8E0),
                 .stops = {{Hex(0xB4BAB0), 0.10, 0.40},
                           {Hex(0x7C8470), 0.62, 0.86},
                           {Hex(0x5A6250), 0.9, 1.0}},
                 .markings =
                     {
                         Patch{.colour = blue,
                               .strength = 0.75,
                               .u = 0.42,
                               .v = 0.55,
                               .ru = 0.1,
                               .rv = 0.16,
                               .soft = 0.5},
                         Patch{.colour = orange,
                               .strength = 0.85,
                               .u = 0.62,
                               .v = 0.42,
                               .ru = 0.07,
                               .rv = 0.12,
                               .soft = 0.45},
                         Patch{.colour = Hex(0x40C8B0),
                               .strength = 0.6,
                               .u = 0.82,
                               .v = 0.6,
                               .ru = 0.08,
                               .rv = 0.14,
                               .soft = 0.5},
                         Patch{.colour = ink,
                               .strength = 0.9,
                               .u = 0.72,
                               .v = 0.56,
                               .ru = 0.03,
                               .rv = 0.07,
                               .soft = 0.3},
                         Spots{.colour = ink,
                               .strength = 0.7,
                               .size = 8,
                               .density = 0.3,
                               .radius = 0.2,
                               .soft = 0.1,
                               .u = {0.55, 0.7},
                               .v = {0.3, 0.45, 0.85, 0.95}},
                         Sheen{.light = {0.05, 0.08, 0.10}, .v = 0.6, .width = 0.1},
                         Scales{.strength = 0.1, .size = 5.0, .stretchY = 1.5},
                         Gill{.colour = Rgb{}, .strength = 0.2, .at = 0.16},
                     },
                 .tailShade = 0.06},
        .fin = clear,
        .fins = {{Part::kTail, tail}, {Part::kDorsal, dorsal}, {Part::kAnal, anal}},
        .eye = {.surround = Hex(0x9CA294),
                .ring = Hex(0x181818),
                .irisCentre = Hex(0xD8D8C0),
                .irisRim = Hex(0x8A8060),
                .streaks = 8,
                .irisRadius = 0.82,
                .pupil = Hex(0x060608),
                .pupilRadius = 0.5},
        .jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw),
    };
}

// --- Kind 7: a small armoured catfish, peppered bronze ----------------------------------------------

SkinLook PepperedCatfish() {
    namespace atlas = skinlayout::fish7;
    const Rgb ink = Hex(0x1E1A16), bronze = Hex(0x8C7A5A);
    // Clear, grey-washed fins peppered in rows of dark dots; the dorsal spine's front is black.
    FinLook fin{
        .root = Hex(0x9C9078),
        .base = Hex(0xC8C0AC),
        .grade = {0.0, 0.5},
        .tip = Hex(0xDCD8CC),
        .tipStrength = 0.5,
        .rays = 8,
        .rayStrength = 0.2,
        .bands = {{ink, 0.3, 0.03, 0.03, 0.55}, {ink, 0.55, 0.03, 0.03, 0.5}, {ink, 0.8, 0.025, 0.03, 0.4}},
        .translucency = 0.45,
        .seen = Hex(0xB8B4A4)};
    FinLook tail = fin;
    tail.rays = 16;
    tail.bands = {{ink, 0.25, 0.025, 0.03, 0.6},
                  {ink, 0.45, 0.025, 0.03, 0.6},
                  {ink, 0.65, 0.025, 0.03, 0.55},
                  {ink, 0.85, 0.02, 0.03, 0.45}};
    FinLook dorsal = fin;
    dorsal.root = Hex(0x3A3228);
    dorsal.base = Hex(0x8C8470);
    dorsal.grade = {0.0, 0.7};
    FinLook barbel{
        .root = Hex(0xC8B89A), .base = Hex(0xE0D4BC), .grade = {0.0, 1.0}, .rays = 2, .rayStrength = 0.05};
    return {
        .seed = 7700,
        .ground = Hex(0x7C7460),
        // Bronze-grey above with a green sheen, cream below, peppered all over with dark spots that
        // gather into a blotch under the dorsal fin.
        .body = {.belly = Hex(0xE4D8C0),
                 .stops = {{Hex(0xC8B898), 0.10, 0.35}, {bronze, 0.5, 0.75}, {Hex(0x5E5440), 0.9, 1.0}},
                 .markings =
                     {
                         Spots{.colour = ink,
                               .strength = 0.85,
                               .size = 6,
                               .density = 0.55,
                               .radius = 0.28,
                               .soft = 0.12,
                               .u = {0.05, 0.15},
                               .v = {0.3, 0.45}},
                         Patch{.colour = ink,
                               .strength = 0.7,
                               .u = 0.5,
                               .v = 0.85,
                               .ru = 0.12,
                               .rv = 0.12,
                               .soft = 0.5},
                         Sheen{.light = {0.02, 0.08, 0.06}, .v = 0.6, .width = 0.12},
                         Scales{.strength = 0.14, .size = 7.0, .stretchY = 2.2},
                         Gill{.colour = Rgb{}, .strength = 0.25, .at = 0.2},
                     },
                 .roundness = 0.25,
                 .tailShade = 0.08},
        .fin = fin,
        .fins = {{Part::kTail, tail}, {Part::kDorsal, dorsal}, {Part::kStreamer, barbel}},
        .eye = {.surround = bronze,
                .ring = Hex(0x2A2418),
                .irisCentre = Hex(0xD0C8A0),
                .irisRim = Hex(0x6A6048),
                .streaks = 6,
                .irisRadius = 0.84,
                .pupil = Hex(0x060608),
                .pupilRadius = 0.5},
        .jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw),
    };
}

// --- Kind 8: a deep, banded characin, golden with black bars and red fins ---------------------------

SkinLook BandedCharacin() {
    namespace atlas = skinlayout::fish8;
    const Rgb ink = Hex(0x16120E), red = Hex(0xD0301A);
    // Red fins, deepest at the margin, with a clearer middle; the dorsal's base carries a bar.
    FinLook fin{.root = Hex(0xD86A2A),
                .base = Hex(0xE0803A),
                .grade = {0.0, 0.4},
                .tip = red,
                .tipStrength = 0.9,
                .tipGrade = {0.45, 0.9},
                .rays = 12,
                .rayStrength = 0.14,
                .rayWobble = 0.1,
                .translucency = 0.25,
                .seen = Hex(0xC89060)};
    FinLook dorsal = fin, tail = fin, paired = fin, adipose = fin;
    dorsal.rays = 14;
    dorsal.bars = {{0.45, 0.12, 0.85}};
    dorsal.barColour = ink;
    dorsal.barTipColour = Mix(ink, red, 0.6);
    // The tail: red lobes, a dark bar across its root.
    tail.rays = 20;
    tail.bands = {{ink, 0.0, 0.05, 0.08, 0.85}};
    paired.rays = 4;
    paired.grade = {0.0, 0.8};
    paired.tipGrade = {0.3, 0.8};
    adipose.rays = 2;
    adipose.tipStrength = 0.5;
    return {
        .seed = 8800,
        .ground = Hex(0x9A7420),
        // Gold over a cream belly, six black bars from the eye to the tail root, a red snout.
        .body = {.belly = Hex(0xF2E2B0),
                 .stops = {{Hex(0xE8C466), 0.12, 0.4}, {Hex(0xD8A840), 0.55, 0.8}, {Hex(0x8A6420), 0.9, 1.0}},
                 .markings =
                     {
                         Bars{.colour = ink,
                              .bars = {{0.09, 0.028, 0.95},
                                       {0.25, 0.04, 0.92},
                                       {0.42, 0.045, 0.92},
                                       {0.6, 0.045, 0.92},
                                       {0.78, 0.04, 0.9},
                                       {0.96, 0.03, 0.9}},
                              .soft = 0.012,
                              .lean = 0.04,
                              .ragged = 0.012,
                              .raggedSize = 40,
                              .bellyFade = 0.5},
                         Wash{.colour = red,
                              .strength = 0.65,
                              .u = {.out0 = 0.0, .out1 = 0.07},
                              .v = {0.35, 0.6}},
                         Sheen{.light = {0.08, 0.06, 0.0}, .v = 0.55, .width = 0.12},
                         Scales{.strength = 0.16, .size = 6.0, .stretchY = 2.0},
                         Gill{.colour = Rgb{}, .strength = 0.2, .at = 0.16},
                     },
                 .roundness = 0.22,
                 .tailShade = 0.06},
        .fin = fin,
        .fins = {{Part::kDorsal, dorsal},
                 {Part::kTail, tail},
                 {Part::kPectoral, paired},
                 {Part::kPelvic, paired},
                 {Part::kRearDorsal, adipose}},
        .eye = {.surround = Hex(0xC8A040),
                .ring = Hex(0x2A1C10),
                .irisCentre = Hex(0xF0D070),
                .irisRim = Hex(0xC83A18),
                .streaks = 8,
                .irisRadius = 0.84,
                .barColour = ink,
                .barStrength = 0.8,
                .barHalf = 0.3,
                .pupil = Hex(0x060608),
                .pupilRadius = 0.48},
        .jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw),
    };
}

// --- Kind 9: a mottled sleeper, stony brown (its flank also serves as a stone) ---------------------

SkinLook MottledSleeper() {
    namespace atlas = skinlayout::fish9;
    const Rgb dark = Hex(0x2E251C), umber = Hex(0x6A5842), sand = Hex(0xA89882);
    // Brownish, half-clear fins with rows of dark dots across the rays and a pale margin.
    FinLook fin{.root = Hex(0x6E604E),
                .base = Hex(0x8A7C68),
                .grade = {0.0, 0.6},
                .tip = Hex(0xC8BCA4),
                .tipStrength = 0.6,
                .tipGrade = {0.85, 1.0},
                .rays = 10,
                .rayStrength = 0.22,
                .rayWobble = 0.12,
                .bands = {{dark, 0.25, 0.03, 0.03, 0.6},
                          {dark, 0.5, 0.03, 0.03, 0.55},
                          {dark, 0.72, 0.025, 0.03, 0.5}},
                .translucency = 0.35,
                .seen = Hex(0x8A7C68)};
    FinLook tail = fin, pectoral = fin, pelvic = fin;
    tail.rays = 16;
    tail.bands = {{dark, 0.2, 0.025, 0.03, 0.6},
                  {dark, 0.38, 0.025, 0.03, 0.6},
                  {dark, 0.56, 0.025, 0.03, 0.55},
                  {dark, 0.74, 0.02, 0.03, 0.5}};
    pectoral.rays = 14;
    pectoral.bands = {{dark, 0.0, 0.08, 0.1, 0.7}};
    pelvic.bands = {};
    pelvic.root = sand;
    pelvic.base = Hex(0xC0B4A0);
    return {
        .seed = 9900,
        .ground = Hex(0x7A6A58),
        // Stony brown marbled with darker clouds and saddles over the back, pale flecks on the flank and
        // a sandy belly.
        .body = {.belly = Hex(0xC8BCA4),
                 .stops = {{sand, 0.08, 0.3}, {Hex(0x7A6A58), 0.4, 0.7}, {Hex(0x54463A), 0.85, 1.0}},
                 .markings =
                     {
                         Mottle{.colour = Hex(0x3A3028), .strength = 0.8, .size = 22, .lo = 0.05, .hi = 0.35},
                         Bars{.colour = dark,
                              .bars = {{0.3, 0.05, 0.55}, {0.55, 0.05, 0.55}, {0.8, 0.045, 0.5}},
                              .soft = 0.04,
                              .ragged = 0.03,
                              .raggedSize = 30,
                              .v = {0.55, 0.75}},
                         Spots{.colour = Hex(0xCABAA2),
                               .strength = 0.7,
                               .size = 9,
                               .density = 0.2,
                               .radius = 0.12,
                               .soft = 0.18},
                         Mottle{.colour = Hex(0x6E7A50), .strength = 0.25, .size = 60, .lo = 0.2, .hi = 0.6},
                         Stripe{.colour = dark,
                                .strength = 0.6,
                                .at = 0.6,
                                .from = 0.0,
                                .slope = -0.6,
                                .half = 0.012,
                                .soft = 0.015,
                                .u = {-1, -1, 0.12, 0.16}},
                         Scales{.strength = 0.1, .size = 5.0, .stretchY = 1.6},
                         Gill{.colour = Rgb{}, .strength = 0.25, .at = 0.2},
                     },
                 .roundness = 0.22,
                 .tailShade = 0.05},
        .fin = fin,
        .fins = {{Part::kTail, tail}, {Part::kPectoral, pectoral}, {Part::kPelvic, pelvic}},
        .eye = {.surround = umber,
                .ring = Hex(0x1E1812),
                .irisCentre = Hex(0xD8A030),
                .irisRim = Hex(0x7A5420),
                .streaks = 9,
                .irisRadius = 0.84,
                .pupil = Hex(0x060608),
                .pupilRadius = 0.5},
        .jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw),
    };
}

// --- Kind 1: a red-and-turquoise disc fish ------------------------------------------------------------

// Its body reads a side view: u from the mouth to the tail root, v from the lowest point of the belly to
// the top of the back; the eye sits at about (0.15, 0.59).
SkinLook DiscFish() {
    const Rgb turquoise = Hex(0x36B4BE), red = Hex(0xC8461E), dark = Hex(0x2A120C);
    // Fins: the body's red-orange with turquoise lines along them and a bright margin.
    const FinLook fin{.root = Hex(0xB44A22),
                      .base = Hex(0xC8602A),
                      .grade = {0.0, 0.7},
                      .tip = Hex(0xF06A30),
                      .tipStrength = 0.85,
                      .tipGrade = {0.82, 0.97},
                      .rays = 16,
                      .rayStrength = 0.12,
                      .rayWobble = 0.12,
                      .bands = {{turquoise, 0.3, 0.03, 0.03, 0.7},
                                {turquoise, 0.5, 0.025, 0.03, 0.6},
                                {turquoise, 0.68, 0.02, 0.03, 0.5},
                                {dark, 0.93, 0.02, 0.02, 0.5}}};
    FinLook pectoral = fin, pelvic = fin, tail = fin;
    // Nearly clear side fins over the red flank.
    pectoral.bands = {};
    pectoral.root = Hex(0xD08050);
    pectoral.base = Hex(0xE0A070);
    pectoral.translucency = 0.55;
    pectoral.seen = Hex(0xC8643A);
    // Long red pelvic fins with a pale leading edge.
    pelvic.rays = 3;
    pelvic.root = red;
    pelvic.base = Hex(0xB8301A);
    pelvic.bands = {{Hex(0xE8F0F0), 0.05, 0.06, 0.05, 0.8}};
    // A smoky tail, clearer toward its edge.
    tail.bands = {{dark, 0.05, 0.05, 0.06, 0.45}};
    tail.root = Hex(0x9A4828);
    tail.base = Hex(0xC88858);
    tail.translucency = 0.3;
    tail.seen = Hex(0xB07A58);
    return {
        .seed = 1100,
        .ground = Hex(0xB45A30),
        .body = {.belly = Hex(0xE8A468),
                 .stops = {{Hex(0xD8662E), 0.0, 0.35}, {Hex(0x9A3C1E), 0.78, 1.0}},
                 .markings =
                     {
                         Sheen{.light = {0.08, 0.05, 0.02}, .v = 0.55, .width = 0.18},
                         // Wavy turquoise lines along the whole flank, broken near the face.
                         Stripe{.colour = turquoise,
                                .strength = 0.9,
                                .at = 0.06,
                                .wave = 0.018,
                                .waveFreq = 22,
                                .half = 0.014,
                                .soft = 0.012,
                                .ragged = 0.008,
                                .raggedSize = 20,
                                .repeat = 8,
                                .u = {0.2, 0.26, 0.97, 1.0}},
                         // Turquoise streaks on the cheek below the eye.
                         Stripe{.colour = turquoise,
                                .strength = 0.8,
                                .at = 0.45,
                                .slope = -0.5,
                                .half = 0.012,
                                .soft = 0.01,
                                .repeat = 10,
                                .u = {0.04, 0.08, 0.18, 0.22},
                                .v = {0.28, 0.33, 0.52, 0.56}},
                         // Nine faint upright bars, the first through the eye, the last at the tail root.
                         Bars{.colour = dark,
                              .bars = {{0.150, 0.022, 0.75},
                                       {0.26, 0.02, 0.22},
                                       {0.36, 0.02, 0.22},
                                       {0.46, 0.02, 0.22},
                                       {0.56, 0.02, 0.22},
                                       {0.66, 0.02, 0.22},
                                       {0.76, 0.02, 0.22},
                                       {0.86, 0.02, 0.22},
                                       {0.965, 0.02, 0.6}},
                              .soft = 0.012,
                              .ragged = 0.006,
                              .raggedSize = 16},
                         Gill{.colour = Rgb{}, .strength = 0.15, .at = 0.22, .v = {0.2, 0.3, 0.72, 0.8}},
                         Scales{.strength = 0.05, .size = 5.0},
                     },
                 .roundness = 0.25,
                 .tailShade = 0.1,
                 .grainSize = 7},
        .fin = fin,
        .fins = {{Part::kPectoral, pectoral}, {Part::kPelvic, pelvic}, {Part::kTail, tail}},
        // A fiery red eye.
        .eye = {.surround = dark,
                .ring = Hex(0x1A0806),
                .irisCentre = Hex(0xF04A1A),
                .irisRim = Hex(0xA01808),
                .irisGrade = {0.3, 0.85},
                .streaks = 12,
                .streakStrength = 0.2,
                .irisRadius = 0.82,
                .barColour = dark,
                .barStrength = 0.35,
                .pupil = Hex(0x060404),
                .pupilRadius = 0.38},
    };
}

// --- Kind 4: a blue gourami with two dark spots -----------------------------------------------------

// Its body reads a side view: u from the snout to the tail root, v from the belly up; mid-flank is about
// v 0.5.
SkinLook BlueGourami() {
    const Rgb navy = Hex(0x1C2A44), blue = Hex(0x6A8CC0), pale = Hex(0xDCE8F4);
    const FinLook fin{.root = Hex(0x5A76A4),
                      .base = Hex(0x8CA6CC),
                      .grade = {0.0, 0.8},
                      .tip = Hex(0xE8900C),
                      .tipStrength = 0.0,
                      .rays = 14,
                      .rayStrength = 0.14,
                      .rayWobble = 0.15,
                      .bands = {{pale, 0.35, 0.02, 0.03, 0.35}, {pale, 0.65, 0.02, 0.03, 0.3}},
                      .translucency = 0.2,
                      .seen = Hex(0xA8B8D0)};
    FinLook dorsal = fin, anal = fin, pelvic = fin, pectoral = fin, tail = fin;
    // The back and under fins carry an orange margin, the belly fins are long pale threads.
    dorsal.tipStrength = 0.6;
    anal.tipStrength = 0.9;
    anal.tipGrade = {0.7, 0.95};
    pelvic.root = Hex(0xE8ECF0);
    pelvic.base = Hex(0xF2C070);
    pelvic.rays = 2;
    pelvic.bands = {};
    pelvic.translucency = 0.0;
    pectoral.translucency = 0.6;
    pectoral.bands = {};
    pectoral.seen = Hex(0x7C96C0);
    tail.bands.push_back({navy, 0.04, 0.05, 0.05, 0.35});
    return {
        .seed = 1400,
        .ground = Hex(0x6C86B0),
        .body = {.belly = pale,
                 .stops = {{blue, 0.08, 0.45}, {Hex(0x3E5A88), 0.7, 1.0}},
                 .markings =
                     {
                         // Marbled darker bands slanting over the flank.
                         BarRun{.colour = Hex(0x34507E),
                                .strength = 0.45,
                                .count = 9,
                                .slant = 0.08,
                                .half = 0.18,
                                .soft = 0.12,
                                .ragged = 0.05,
                                .u = {0.2, 0.3, 0.95, 1.0},
                                .v = {0.15, 0.35, 0.85, 0.95}},
                         Mottle{.colour = navy, .strength = 0.25, .size = 24, .lo = 0.2, .hi = 0.45},
                         Sheen{.light = {0.06, 0.08, 0.1}, .v = 0.55, .width = 0.14},
                         // The two spots: mid-flank and at the tail root.
                         Patch{.colour = navy,
                               .strength = 0.95,
                               .u = 0.54,
                               .v = 0.5,
                               .ru = 0.035,
                               .rv = 0.09,
                               .soft = 0.35},
                         Patch{.colour = navy,
                               .strength = 0.95,
                               .u = 0.95,
                               .v = 0.47,
                               .ru = 0.032,
                               .rv = 0.08,
                               .soft = 0.35},
                         Gill{.colour = Rgb{}, .strength = 0.2, .at = 0.17, .v = {0.15, 0.25, 0.75, 0.85}},
                         Scales{.strength = 0.09, .size = 5.0},
                     },
                 .roundness = 0.25,
                 .tailShade = 0.06,
                 .grainSize = 8},
        .fin = fin,
        .fins = {{Part::kDorsal, dorsal},
                 {Part::kAnal, anal},
                 {Part::kPelvic, pelvic},
                 {Part::kPectoral, pectoral},
                 {Part::kTail, tail}},
        // An orange-red iris.
        .eye = {.surround = Hex(0x2E4266),
                .ring = Hex(0x0E121C),
                .irisCentre = Hex(0xF07A2A),
                .irisRim = Hex(0xB0401A),
                .streaks = 11,
                .streakStrength = 0.2,
                .pupil = Hex(0x06080C),
                .pupilRadius = 0.42},
    };
}

// --- Kind 5: a deep-bodied cichlid with a fiery throat ------------------------------------------------

SkinLook FiremouthCichlid() {
    const Rgb fire = Hex(0xD8401C), ink = Hex(0x1A1C1E), blue = Hex(0x58C8D8);
    // Fins: smoky olive with a red glow toward the rear, a bright blue-white margin and rows of blue
    // dots along the soft rays.
    const FinLook fin{.root = Hex(0x6A6A52),
                      .base = Hex(0x8A7A5C),
                      .grade = {0.0, 0.6},
                      .tip = Hex(0xA8E4EC),
                      .tipStrength = 0.85,
                      .tipGrade = {0.86, 0.97},
                      .rays = 14,
                      .rayStrength = 0.18,
                      .bands = {{blue, 0.45, 0.02, 0.03, 0.5}, {blue, 0.65, 0.02, 0.03, 0.45}}};
    FinLook dorsal = fin, anal = fin, tail = fin, pelvic = fin, pectoral = fin;
    dorsal.rays = 22;
    dorsal.bands.push_back({fire, 0.25, 0.1, 0.1, 0.35});
    anal.rays = 16;
    anal.root = Hex(0x9A3A22);
    anal.base = Hex(0x7A5444);
    // The dark spot at the base of the gill cover runs down over the pelvic fins' roots.
    pelvic.rays = 4;
    pelvic.root = fire;
    pelvic.base = Hex(0xC04A28);
    pelvic.bands = {{Hex(0xB8ECF4), 0.1, 0.08, 0.05, 0.8}};
    pectoral.translucency = 0.6;
    pectoral.seen = Hex(0x6E7466);
    pectoral.bands = {};
    tail.rays = 16;
    tail.bands.push_back({ink, 0.02, 0.05, 0.06, 0.35});
    return {
        .seed = 500,
        .ground = Hex(0x6A6A58),
        .body = {.belly = fire,
                 .stops = {{Hex(0xC85A2C), 0.12, 0.3},
                           {Hex(0x8A8A78), 0.42, 0.6, 0.02, 7.0, 0.0, 0.02},
                           {Hex(0x6E7266), 0.7, 0.9},
                           {Hex(0x4C5248), 0.9, 1.0}},
                 .markings =
                     {
                         Sheen{.light = {0.06, 0.08, 0.08}, .v = 0.62, .width = 0.14},
                         // The fiery throat runs up under the eye and along the lower jaw.
                         Wash{.colour = fire,
                              .strength = 0.8,
                              .u = {-1, -1, 0.3, 0.45},
                              .v = {-1, -1, 0.3, 0.45}},
                         // Six faint dark bars, a black blotch mid-flank and one at the tail root.
                         Bars{.colour = Hex(0x2E3430),
                              .bars = {{0.28, 0.03, 0.3},
                                       {0.4, 0.03, 0.3},
                                       {0.52, 0.03, 0.3},
                                       {0.64, 0.03, 0.3},
                                       {0.76, 0.03, 0.3},
                                       {0.88, 0.03, 0.3}},
                              .soft = 0.02,
                              .ragged = 0.01,
                              .v = {0.3, 0.45}},
                         Patch{.colour = ink,
                               .strength = 0.9,
                               .u = 0.5,
                               .v = 0.52,
                               .ru = 0.04,
                               .rv = 0.07,
                               .soft = 0.35},
                         Patch{.colour = ink,
                               .strength = 0.85,
                               .u = 0.95,
                               .v = 0.6,
                               .ru = 0.035,
                               .rv = 0.09,
                               .soft = 0.35},
                         // A black spot with a pale ring on the gill cover.
                         Patch{.colour = ink,
                               .strength = 0.95,
                               .u = 0.2,
                               .v = 0.4,
                               .ru = 0.025,
                               .rv = 0.05,
                               .soft = 0.25,
                               .ring = Hex(0xE8D8A0),
                               .ringWidth = 0.3},
                         // Blue-green spangles on the cheek and along the flank.
                         Spots{.colour = blue,
                               .strength = 0.55,
                               .size = 9,
                               .density = 0.5,
                               .radius = 0.18,
                               .u = {0.1, 0.16, 0.9, 0.96},
                               .v = {0.35, 0.42, 0.9, 0.96}},
                         Gill{.colour = Rgb{}, .strength = 0.25, .at = 0.18, .v = {0.15, 0.25, 0.8, 0.9}},
                         Scales{.strength = 0.12, .size = 5.0},
                     },
                 .roundness = 0.2,
                 .tailShade = 0.06},
        .fin = fin,
        .fins = {{Part::kDorsal, dorsal},
                 {Part::kAnal, anal},
                 {Part::kTail, tail},
                 {Part::kPelvic, pelvic},
                 {Part::kPectoral, pectoral}},
        // A golden eye with a red upper rim.
        .eye = {.surround = Hex(0x6E7266),
                .ring = Hex(0x2A2018),
                .irisCentre = Hex(0xE8C050),
                .irisRim = Hex(0xA06818),
                .irisTop = fire,
                .topStrength = 0.6,
                .pupil = Hex(0x050506),
                .pupilRadius = 0.42},
    };
}

// --- Kind 17: a silver shark-like fish with yellow fins edged in black ---------------------------------

SkinLook SilverShark() {
    namespace atlas = skinlayout::fish17;
    const Rgb ink = Hex(0x101214), yellow = Hex(0xE8D8A0);
    const double jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw);
    // Pale yellow fins with a broad black margin.
    const FinLook fin{.root = Hex(0xC8C8B8),
                      .base = yellow,
                      .grade = {0.0, 0.5},
                      .tip = ink,
                      .tipStrength = 1.0,
                      .tipGrade = {0.66, 0.8},
                      .rays = 12,
                      .rayStrength = 0.15,
                      .translucency = 0.25,
                      .seen = Hex(0xA8B0A0)};
    FinLook wing = fin, tail = fin;
    // The wings: clear, with only a faint dusky edge.
    wing.tip = Hex(0x707468);
    wing.tipStrength = 0.5;
    wing.tipGrade = {0.85, 0.98};
    wing.translucency = 0.6;
    // The tail's black edge runs along both lobes' outer rays and round the fork.
    tail.rays = 20;
    tail.bars = {{0.0, 0.1, 0.9}, {1.0, 0.1, 0.9}};
    tail.barColour = ink;
    tail.barTipColour = ink;
    return {
        .seed = 1700,
        .ground = Hex(0xA0A8A4),
        .body = {.belly = Hex(0xF4F6F2),
                 .stops = {{Hex(0xE0E4DC), 0.15, 0.4}, {Hex(0xAEB6AE), 0.5, 0.7}, {Hex(0x6A7876), 0.78, 1.0}},
                 .markings =
                     {
                         Sheen{.light = {0.12, 0.12, 0.12}, .v = 0.55, .width = 0.14},
                         // A faint lateral line and the gill cover's edge.
                         Stripe{.colour = Hex(0x707C7C),
                                .strength = 0.35,
                                .at = 0.58,
                                .from = 0.15,
                                .slope = -0.05,
                                .half = 0.006,
                                .soft = 0.006,
                                .u = {0.12, 0.18, 0.95, 1.0}},
                         Gill{.colour = Rgb{}, .strength = 0.2, .at = 0.14, .v = {0.15, 0.25, 0.8, 0.9}},
                         // A warm gold cast along the upper flank.
                         Wash{.colour = Hex(0xD8C890), .strength = 0.25, .v = {0.45, 0.6, 0.8, 0.9}},
                         Scales{.strength = 0.16, .size = 4.0, .stretchY = 0.8},
                     },
                 .roundness = 0.25,
                 .tailShade = 0.04},
        .fin = fin,
        .fins = {{Part::kPectoral, wing}, {Part::kTail, tail}},
        // A large eye: silver iris, black pupil.
        .eye = {.surround = Hex(0xC8CCC8),
                .ring = Hex(0x303430),
                .irisCentre = Hex(0xF0F0E8),
                .irisRim = Hex(0x9CA098),
                .pupil = Hex(0x050506),
                .pupilRadius = 0.5},
        .jawEnd = jawEnd,
    };
}

// --- Kind 11: a shark catfish, slate above and silver below, with dark stripes along the flank -----

SkinLook SharkCatfish() {
    const Rgb ink = Hex(0x1A2028), slate = Hex(0x34404C);
    // Dusky grey fins, darker toward the margin, the membrane letting some light through.
    const FinLook fin{.root = Hex(0x4C565E),
                      .base = Hex(0x6C767E),
                      .grade = {0.0, 0.6},
                      .tip = Hex(0x262C32),
                      .tipStrength = 0.6,
                      .tipGrade = {0.7, 1.0},
                      .rays = 10,
                      .rayStrength = 0.18,
                      .translucency = 0.35,
                      .seen = Hex(0xB4C0C8)};
    FinLook dorsal = fin;
    dorsal.root = slate;
    dorsal.base = Hex(0x3E4852);
    dorsal.tip = Hex(0x15191E);
    dorsal.tipStrength = 0.8;
    // The long keel under the tail: pale at the root, a dark band along its edge.
    FinLook anal = fin;
    anal.root = Hex(0x9AA4AC);
    anal.grade = {0.0, 0.8};
    anal.rays = 40;
    anal.bands = {{ink, 0.78, 0.1, 0.06, 0.6}};
    // The tail is painted as seen from the side (u along the fish, v up): its lobes darken toward
    // their tips and along the upper and lower edges.
    FinLook tail = fin;
    tail.rays = 0;
    tail.bars = {{1.0, 0.45, 0.75}};
    tail.barColour = ink;
    tail.barTipColour = ink;
    tail.barTipFade = 0.0;
    tail.bands = {{ink, 1.0, 0.12, 0.08, 0.5}, {ink, 0.0, 0.12, 0.08, 0.5}};
    tail.tipStrength = 0.0;
    // The barbels: pale grey threads.
    const FinLook barbel{.root = Hex(0x8C9090),
                         .base = Hex(0xB4B4AC),
                         .grade = {0.0, 1.0},
                         .tip = Hex(0x5C6064),
                         .tipStrength = 0.3,
                         .rays = 0};
    return {
        .seed = 1100,
        .ground = Hex(0x6A747C),
        // The side view: v 0 at the belly, 1 along the back; the tail root's back lies near v 0.77.
        .body = {.belly = Hex(0xEEF0F0),
                 .stops = {{Hex(0xC0C8D0), 0.2, 0.42},
                           {Hex(0x7A8898), 0.46, 0.6},
                           {slate, 0.64, 0.76},
                           {Hex(0x1E262E), 0.8, 0.92}},
                 .markings =
                     {
                         // The broad dark stripe along the middle of the flank and a thinner one below
                         // it over the front half, with a violet sheen between.
                         Stripe{.colour = ink,
                                .strength = 0.95,
                                .at = 0.58,
                                .from = 0.0,
                                .slope = 0.06,
                                .half = 0.034,
                                .soft = 0.025,
                                .ragged = 0.004,
                                .u = {0.12, 0.22, 0.92, 1.0}},
                         Stripe{.colour = ink,
                                .strength = 0.85,
                                .at = 0.43,
                                .from = 0.15,
                                .slope = 0.14,
                                .half = 0.02,
                                .soft = 0.02,
                                .u = {0.14, 0.26, 0.7, 0.88}},
                         Sheen{.light = {0.06, 0.07, 0.1}, .v = 0.52, .width = 0.1},
                         Gill{.colour = Rgb{},
                              .strength = 0.3,
                              .at = 0.13,
                              .bulge = 0.02,
                              .v = {0.2, 0.3, 0.8, 0.9}},
                         Mottle{.colour = Hex(0x26303A),
                                .strength = 0.25,
                                .size = 20,
                                .lo = 0.2,
                                .hi = 0.5,
                                .v = {0.68, 0.8}},
                     },
                 .roundness = 0.15,
                 .tailShade = 0.06,
                 .grain = 0.03},
        .fin = fin,
        .fins = {{Part::kDorsal, dorsal},
                 {Part::kAnal, anal},
                 {Part::kTail, tail},
                 {Part::kStreamer, barbel},
                 {Part::kFin, barbel}},
        // A small silver eye.
        .eye = {.surround = Hex(0x5C6874),
                .ring = Hex(0x202428),
                .irisCentre = Hex(0xE8ECEA),
                .irisRim = Hex(0x8A949A),
                .pupil = Hex(0x050608),
                .pupilRadius = 0.48},
    };
}

// --- Kind 23: a silver schooling fish with a black band along its flank ---------------------------------

SkinLook BlackBandTetra() {
    const Rgb ink = Hex(0x121418), red = Hex(0xD83A26), silver = Hex(0xC8D0CC);
    // Clear, faintly amber fins over the water.
    const FinLook fin{.root = Hex(0xB8B49A),
                      .base = Hex(0xD2D4C6),
                      .grade = {0.0, 0.6},
                      .tip = Hex(0xF0F2EA),
                      .tipStrength = 0.5,
                      .tipGrade = {0.85, 0.98},
                      .rays = 10,
                      .rayStrength = 0.14,
                      .translucency = 0.45,
                      .seen = Hex(0x8EA6A8)};
    FinLook dorsal = fin, anal = fin, tail = fin, pelvic = fin, rear = fin;
    // The dorsal flag: black at its base, red in the middle, a white tip.
    dorsal.rays = 14;
    dorsal.translucency = 0.2;
    dorsal.root = ink;
    dorsal.base = red;
    dorsal.grade = {0.1, 0.45};
    dorsal.tip = Hex(0xF8F8F4);
    dorsal.tipStrength = 1.0;
    dorsal.tipGrade = {0.78, 0.9};
    // A white leading edge on the pelvic and anal fins.
    pelvic.rays = 6;
    pelvic.bands = {{Hex(0xF4F4EE), 0.08, 0.08, 0.05, 0.85}};
    anal.rays = 16;
    anal.bands = {{Hex(0xF4F4EE), 0.05, 0.06, 0.05, 0.8}, {red, 0.55, 0.12, 0.1, 0.5}};
    // The tail: the flank's band ends in a black wedge at its root; red lobes, clear in the fork.
    tail.rays = 18;
    tail.bands = {{ink, 0.0, 0.12, 0.1, 0.9}};
    tail.bars = {{0.0, 0.12, 0.7}, {1.0, 0.12, 0.7}};
    tail.barColour = red;
    tail.barTipColour = Mix(red, Hex(0xF0E8E0), 0.5);
    rear.rays = 3;
    rear.root = Hex(0xB07040);
    rear.base = Hex(0xD89050);
    rear.translucency = 0.1;
    return {
        .seed = 2300,
        .ground = Hex(0x9AA8A0),
        .body = {.belly = Hex(0xF0F2EC),
                 .stops = {{silver, 0.18, 0.4}, {Hex(0x9AA494), 0.72, 0.92}, {Hex(0x5E6A5C), 0.92, 1.0}},
                 .markings =
                     {
                         Sheen{.light = {0.10, 0.10, 0.10}, .v = 0.6, .width = 0.12},
                         // The black band from behind the gill to the tail root, widening toward it.
                         Stripe{.colour = ink,
                                .strength = 0.95,
                                .at = 0.5,
                                .from = 0.22,
                                .slope = -0.04,
                                .half = 0.06,
                                .soft = 0.03,
                                .ragged = 0.01,
                                .u = {0.2, 0.28}},
                         Stripe{.colour = ink,
                                .strength = 0.9,
                                .at = 0.49,
                                .from = 0.6,
                                .half = 0.11,
                                .soft = 0.04,
                                .u = {0.6, 0.85}},
                         // A gold line over the band.
                         Stripe{.colour = Hex(0xE8C870),
                                .strength = 0.7,
                                .at = 0.59,
                                .from = 0.22,
                                .slope = 0.04,
                                .half = 0.012,
                                .soft = 0.012,
                                .u = {0.2, 0.3, 0.85, 0.95}},
                         // A dark shoulder spot behind the gill.
                         Patch{.colour = ink,
                               .strength = 0.7,
                               .u = 0.25,
                               .v = 0.62,
                               .ru = 0.02,
                               .rv = 0.08,
                               .soft = 0.3},
                         Gill{.colour = Rgb{}, .strength = 0.2, .at = 0.14, .v = {0.2, 0.3, 0.75, 0.85}},
                         Scales{.strength = 0.12, .size = 4.0, .stretchY = 0.6},
                     },
                 .roundness = 0.15,
                 .tailShade = 0.05},
        .fin = fin,
        .fins = {{Part::kDorsal, dorsal},
                 {Part::kAnal, anal},
                 {Part::kTail, tail},
                 {Part::kPelvic, pelvic},
                 {Part::kRearDorsal, rear}},
        // A golden eye with a red upper iris.
        .eye = {.surround = silver,
                .ring = Hex(0x2A2C2A),
                .irisCentre = Hex(0xE8C860),
                .irisRim = Hex(0x8A6A20),
                .irisTop = red,
                .topStrength = 0.8,
                .pupil = Hex(0x050506),
                .pupilRadius = 0.45},
    };
}

// --- Kind 24: the predator -----------------------------------------------------------------------------

SkinLook Butterfly() {
    namespace atlas = skinlayout::fish6;
    const Rgb ink = Hex(0x16161A), yellow = Hex(0xF0C420);
    const double jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw);
    // Yellow fins with a thin dark margin; the wings paler toward their tips.
    const FinLook fin{.root = Hex(0xE0B018),
                      .base = yellow,
                      .grade = {0.0, 0.4},
                      .tip = Hex(0x3A2A10),
                      .tipStrength = 0.8,
                      .tipGrade = {0.86, 0.97},
                      .rays = 8,
                      .rayStrength = 0.18,
                      .grain = 0.04};
    FinLook top = fin, wing = fin, tail = fin, feeler = fin;
    // A dark eye-spot ringed white at the top fin's rear.
    top.bands = {{Hex(0xF8F8F0), 0.93, 0.03, 0.02, 0.8}};
    wing.root = Hex(0xF4EEDC);
    wing.base = Hex(0xF6E070);
    wing.rays = 11;
    tail.rays = 10;
    tail.bands = {{ink, 0.55, 0.05, 0.03, 0.7}, {Hex(0xF8F8F0), 0.66, 0.04, 0.03, 0.6}};
    feeler.base = Hex(0x302010);
    feeler.root = Hex(0x302010);
    feeler.rays = 2;
    return {
        .seed = 600,
        .ground = Hex(0xC8B060),
        // A white flank under a yellow back, the yellow running down over the rear half.
        .body = {.belly = Hex(0xFAF8F0),
                 .stops = {{Hex(0xF4F0E2), 0.10, 0.55},
                           {Hex(0xF2D860), 0.62, 0.75, 0.03, 9.0, 0.5, 0.04},
                           {Hex(0xE8C418), 0.80, 1.0}},
                 .markings =
                     {
                         // The rear half yellow all round; a black band through the eyes.
                         Wash{.colour = yellow, .strength = 0.85, .u = {0.45, 0.62}},
                         // The band runs over the head, where the eyes sit, and down the cheek.
                         Wash{.colour = ink,
                              .strength = 0.95,
                              .u = {-1, -1, 0.06, 0.075},
                              .v = {0.30, 0.36},
                              .area = Area::kAll},
                         // Thin dark chevrons along the flank.
                         BarRun{.colour = Hex(0x8C7A50),
                                .strength = 0.35,
                                .count = 9,
                                .slant = 0.7,
                                .half = 0.05,
                                .soft = 0.04,
                                .u = {0.2, 0.26, 0.85, 0.92},
                                .v = {0.15, 0.25}},
                         // A dark spot ringed white on the upper flank by the top fin.
                         Patch{.colour = Hex(0x14141A),
                               .u = 0.80,
                               .v = 0.82,
                               .ru = 0.045,
                               .rv = 0.10,
                               .soft = 0.25,
                               .ring = Hex(0xF8F8F0),
                               .ringWidth = 0.35},
                         Scales{.strength = 0.10, .size = 4.0, .stretchX = 0.7},
                     },
                 .tailShade = 0.06,
                 .grain = 0.04},
        .fin = fin,
        .fins = {{Part::kDorsal, top}, {Part::kPectoral, wing}, {Part::kTail, tail}, {Part::kFin, feeler}},
        // A dark eye on the band: the head pair reads the black band.
        .eye = {.surround = ink,
                .ring = ink,
                .irisCentre = Hex(0x503820),
                .irisRim = Hex(0x201408),
                .pupil = Hex(0x050506),
                .pupilRadius = 0.5,
                .highlight = 0.8},
        .jawEnd = jawEnd,
        .tailColumnFromT = 0.40,
    };
}

// --- Kind 21: a green-gold barb with four black bars and orange fins --------------------------------

SkinLook BarredBarb() {
    namespace atlas = skinlayout::fish21;
    const Rgb ink = Hex(0x101410), orange = Hex(0xF06A1C), gold = Hex(0xD8B848);
    const double jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw);
    // Orange fins with a red margin, clear toward the root.
    const FinLook fin{.root = Hex(0xD8B070),
                      .base = orange,
                      .grade = {0.0, 0.55},
                      .tip = Hex(0xC8201A),
                      .tipStrength = 0.8,
                      .tipGrade = {0.75, 0.95},
                      .rays = 9,
                      .rayStrength = 0.15,
                      .translucency = 0.25,
                      .seen = Hex(0xE8D8B0)};
    FinLook dorsal = fin, tail = fin, ridge = fin;
    // The back fin black, edged in red.
    dorsal.root = Hex(0x2A2C22);
    dorsal.base = ink;
    dorsal.grade = {0.0, 0.5};
    dorsal.tipStrength = 1.0;
    dorsal.tipGrade = {0.6, 0.82};
    dorsal.translucency = 0.0;
    // The tail pale with red lobes' edges.
    tail.root = Hex(0xE0C890);
    tail.base = Hex(0xEAB070);
    tail.tipStrength = 0.6;
    tail.translucency = 0.4;
    tail.rays = 14;
    ridge.root = gold;
    ridge.base = Hex(0xC8A040);
    ridge.tipStrength = 0.3;
    return {
        .seed = 2100,
        .ground = Hex(0xB09040),
        .body = {.belly = Hex(0xF2E6C0),
                 .stops = {{Hex(0xE4C870), 0.12, 0.5},
                           {Hex(0x8C9438), 0.72, 0.95},
                           {Hex(0x4A5420), 0.95, 1.0}},
                 .markings =
                     {
                         // Four black bars: through the eye, before the back fin, behind it and on the
                         // tail root.
                         Bars{.colour = ink,
                              .bars = {{0.075, 0.035}, {0.33, 0.05}, {0.6, 0.045}, {0.93, 0.04}},
                              .soft = 0.012,
                              .lean = 0.02,
                              .ragged = 0.01,
                              .bellyFade = 0.6},
                         // A green sheen over the upper flank and a red snout.
                         Sheen{.light = {0.02, 0.08, 0.03}, .v = 0.7, .width = 0.12},
                         Wash{.colour = Hex(0xD04020), .strength = 0.6, .u = {-1, -1, 0.03, 0.06}},
                         Scales{.strength = 0.12, .size = 5.0, .edge = Hex(0x404818), .edgeStrength = 0.25},
                         Gill{.colour = Rgb{}, .strength = 0.18, .at = 0.16, .v = {0.15, 0.25, 0.75, 0.85}},
                     },
                 .roundness = 0.25,
                 .tailShade = 0.05,
                 .grain = 0.04},
        .fin = fin,
        .fins = {{Part::kDorsal, dorsal}, {Part::kTail, tail}, {Part::kRearDorsal, ridge}},
        // A golden-red eye on the black bar.
        .eye = {.surround = ink,
                .ring = ink,
                .irisCentre = Hex(0xE8A030),
                .irisRim = Hex(0xA03010),
                .streakStrength = 0.2,
                .pupil = Hex(0x050506),
                .pupilRadius = 0.45},
        .jawEnd = jawEnd,
        .tailColumnFromT = 0.40,
    };
}

// --- Kind 22: a royal-blue reef fish with a black palette mark and a yellow tail ------------------------

SkinLook PaletteBlue() {
    namespace atlas = skinlayout::fish22;
    const Rgb ink = Hex(0x0A0C16), royal = Hex(0x2452D0), yellow = Hex(0xF6CC14);
    const double jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw);
    // Blue fins with a black margin.
    const FinLook fin{.root = Hex(0x2046B4),
                      .base = Hex(0x2C58D4),
                      .grade = {0.0, 0.6},
                      .tip = ink,
                      .tipStrength = 0.9,
                      .tipGrade = {0.78, 0.92},
                      .rays = 16,
                      .rayStrength = 0.12,
                      .rayWobble = 0.1,
                      .translucency = 0.1,
                      .seen = Hex(0x4070D8)};
    FinLook tail = fin, pectoral = fin, pelvic = fin;
    // The tail yellow, its upper and lower edges black.
    tail.root = Hex(0xE8B810);
    tail.base = yellow;
    tail.tipStrength = 0.0;
    tail.bars = {{0.03, 0.07}, {0.97, 0.07}};
    tail.barColour = ink;
    tail.barTipColour = ink;
    tail.barTipFade = 0.0;
    tail.rays = 12;
    // The side fins blue at the root, yellow toward their edge.
    pectoral.tip = yellow;
    pectoral.tipStrength = 0.9;
    pectoral.tipGrade = {0.55, 0.85};
    pectoral.translucency = 0.3;
    pelvic.base = Hex(0x1A2C70);
    return {
        .seed = 2200,
        .ground = Hex(0x2446B0),
        .body = {.belly = Hex(0x3A6AE0),
                 .stops = {{royal, 0.08, 0.45}, {Hex(0x1C3EB0), 0.75, 1.0}},
                 .markings =
                     {
                         // The palette: a broad black band from the eye back under the back fin and
                         // down to the tail root, with a blue oval left open inside its bow.
                         Stripe{.colour = ink,
                                .at = 0.70,
                                .from = 0.08,
                                .slope = -0.2,
                                .arch = 0.12,
                                .half = 0.14,
                                .soft = 0.02,
                                .ragged = 0.01,
                                .u = {0.06, 0.1, 0.93, 0.99}},
                         Stripe{.colour = ink,
                                .at = 0.42,
                                .from = 0.26,
                                .slope = 0.5,
                                .half = 0.05,
                                .soft = 0.02,
                                .u = {0.25, 0.3, 0.62, 0.7}},
                         Patch{.colour = royal, .u = 0.52, .v = 0.72, .ru = 0.16, .rv = 0.06, .soft = 0.25},
                         // The yellow wedge at the tail root.
                         Wash{.colour = yellow, .u = {0.9, 0.97}, .v = {0.25, 0.4, 0.6, 0.75}},
                         Sheen{.light = {0.05, 0.07, 0.12}, .v = 0.5, .width = 0.12},
                         Scales{.strength = 0.05, .size = 3.0},
                     },
                 .roundness = 0.25,
                 .tailShade = 0.04,
                 .grain = 0.03},
        .fin = fin,
        .fins = {{Part::kTail, tail}, {Part::kPectoral, pectoral}, {Part::kPelvic, pelvic}},
        // A dark eye inside the black band.
        .eye = {.surround = ink,
                .ring = ink,
                .irisCentre = Hex(0x3A3020),
                .irisRim = Hex(0x141008),
                .pupil = Hex(0x040406),
                .pupilRadius = 0.5,
                .highlight = 0.8},
        .jawEnd = jawEnd,
        .tailColumnFromT = 0.40,
    };
}

SkinLook Predator() {
    namespace atlas = skinlayout::fish24;
    const Rgb ink = Hex(0x0C1015), mask = Hex(0x141920);
    const double jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw);
    // Fins: a dark root, smoky slate membrane between darker rays and a near-black margin. Where one
    // fin's free edge meets the next fin's root in the atlas both are dark, so a coordinate on the
    // shared edge reads no stray colour. The fins under the belly are paler.
    const FinLook fin{.root = Hex(0x222A33),
                      .base = Hex(0x566270),
                      .grade = {0.0, 0.35},
                      .tip = ink,
                      .tipStrength = 1.0,
                      .tipGrade = {0.74, 0.92},
                      .rays = 7,
                      .rayStrength = 0.315,
                      .grain = 0.05};
    FinLook rear = fin, pectoral = fin, tail = fin, pelvic = fin;
    rear.rays = 5;
    pectoral.rays = 9;
    tail.rays = 11;
    pelvic.root = Hex(0x2A323C);
    pelvic.base = Hex(0x8C969E);
    pelvic.rays = 4;
    FinLook anal = pelvic;
    anal.rays = 6;
    // The head: a dark mask from the snout through the eye to the gill cover. The eye sits on the rear
    // end of the upper jaw (its v 0.68 there) and on the body's flank (v 0.5), so the mask runs higher
    // on the jaws' strip than on the body behind it; likewise the gape (the lips' line behind the jaws).
    const Stripe maskOnJaws{.colour = mask,
                            .strength = 0.85,
                            .at = 0.66,
                            .half = 0.09,
                            .soft = 0.03,
                            .u = {.out0 = 0.11, .out1 = 0.16},
                            .area = Area::kJaws};
    Stripe maskBehind = maskOnJaws;
    maskBehind.at = 0.50;
    maskBehind.from = jawEnd;
    maskBehind.slope = 0.8;
    maskBehind.half = 0.065;
    maskBehind.area = Area::kBehindJaws;
    return {
        .seed = 2400,
        .ground = Hex(0x3A4450),
        // Countershading: a bone-white belly, a silver lower flank, a slate upper flank and a near-black
        // back midline, divided by a ragged line low on the flank.
        .body = {.belly = Hex(0xE6E4DA),
                 .stops = {{Hex(0xAEB6BC), 0.10, 0.38},
                           {Hex(0x4A5664), 0.395, 0.465, 0.025, 17.0, 1.0, 0.05},
                           {Hex(0x36414E), 0.62, 0.85},
                           {Hex(0x1C232C), 0.88, 1.0}},
                 .markings =
                     {
                         // Dark bars slanting back toward the top, pointed low on the flank; over the
                         // back they stay as darker cross-bands, seen from above.
                         BarRun{.colour = ink,
                                .strength = 0.72,
                                .count = 10,
                                .slant = -0.9,
                                .half = 0.17,
                                .soft = 0.05,
                                .taper = {0.30, 0.62},
                                .ragged = 0.25,
                                .raggedSize = 24,
                                .u = {0.17, 0.24, 0.93, 0.99},
                                .v = {0.30, 0.42}},
                         // The lateral line: pale dashes along the flank.
                         Stripe{.colour = Hex(0xC6CED4),
                                .strength = 0.55,
                                .at = 0.53,
                                .slope = -0.05,
                                .arch = 0.03,
                                .half = 0.004,
                                .soft = 0.006,
                                .dash = 1.4,
                                .u = {0.17, 0.22}},
                         maskOnJaws,
                         maskBehind,
                         // A silver cheek under the mask, the gill cover's hard edge.
                         Wash{.colour = Hex(0xC4CCD0),
                              .strength = 0.35,
                              .u = {0.015, 0.045, 0.135, 0.165},
                              .v = {0.16, 0.24, 0.48, 0.56}},
                         Gill{.colour = ink,
                              .strength = 0.75,
                              .at = 0.15,
                              .half = 0.003,
                              .soft = 0.004,
                              .v = {0.08, 0.18, 0.82, 0.92},
                              .highlight = 0.05},
                         Stripe{.colour = Hex(0x200C0E),
                                .strength = 0.9,
                                .at = 0.21,
                                .from = jawEnd,
                                .slope = 0.3,
                                .half = 0.012,
                                .soft = 0.008,
                                .u = {.out0 = 0.07, .out1 = 0.11},
                                .area = Area::kBehindJaws},
                         // Teeth along both lips, from just behind the tip.
                         Teeth{.colour = Hex(0xF2EEE0), .u = {0.006, 0.01}},
                         // A faint sheen on the upper flank; scales squashed along the body.
                         Sheen{.light = {0.04, 0.045, 0.05}, .v = 0.58, .width = 0.08, .u = {0.15, 0.3}},
                         Scales{.strength = 0.08, .size = 4.0, .stretchX = 0.6},
                     },
                 .tailShade = 0.10,
                 .grain = 0.05},
        .fin = fin,
        .fins = {{Part::kRearDorsal, rear},
                 {Part::kPectoral, pectoral},
                 {Part::kPelvic, pelvic},
                 {Part::kAnal, anal},
                 {Part::kTail, tail}},
        // A cold yellow eye with a slit pupil under a dark brow, in the dark of the mask.
        .eye = {.surround = mask,
                .ring = ink,
                .irisCentre = Hex(0xF2DC30),
                .irisRim = Hex(0xC06A10),
                .irisTop = Rgb{},
                .topStrength = 0.65,
                .pupil = Hex(0x050608),
                .pupilRadius = 0.78,
                .slit = 0.13,
                .highlightU = 0.36,
                .highlightV = 0.58,
                .highlightR = 0.09,
                .highlight = 0.8},
        .jawEnd = jawEnd,
        // The body's last ring reads s 0.86, the tail's first texel column; the tail's own mesh reads that
        // column only near its root (t below 0.35).
        .tailColumnFromT = 0.40,
    };
}

// --- Kind 12: a rainbowfish -------------------------------------------------------------------------

SkinLook Rainbowfish() {
    const Rgb steel = Hex(0x3A5A9C), violet = Hex(0x4A4884), orange = Hex(0xF08A24), pale = Hex(0xE8EEF4);
    // Fins: orange-red membranes with a dark margin; the sail and the anal fin banded with a pale line.
    FinLook fin{.root = Hex(0xE0782A),
                .base = Hex(0xF0A040),
                .grade = {0.0, 0.7},
                .tip = Hex(0x2A1C20),
                .tipStrength = 0.55,
                .tipGrade = {0.82, 1.0},
                .rays = 14,
                .rayStrength = 0.16,
                .rayWobble = 0.12,
                .translucency = 0.3,
                .seen = Hex(0xD89060)};
    FinLook sail = fin, anal = fin, pectoral = fin, tail = fin;
    sail.root = Hex(0x6A6CA0);
    sail.base = Hex(0xE88A3A);
    sail.bands = {{Hex(0xF4E8C8), 0.55, 0.02, 0.03, 0.4}};
    anal.rays = 30;
    anal.bands = {{Hex(0xF4E8C8), 0.6, 0.02, 0.03, 0.35}};
    pectoral.root = Hex(0xD8E0EC);
    pectoral.base = Hex(0xE8ECF2);
    pectoral.tipStrength = 0.0;
    pectoral.translucency = 0.7;
    pectoral.seen = Hex(0xB8C4D4);
    tail.rays = 20;
    tail.tipStrength = 0.35;
    return {
        .seed = 1212,
        .ground = Hex(0x8A7A8C),
        // Steel blue over the head and front, glowing orange over the rear half; a darker back, a pale
        // belly, a row of dark marks along the middle of the flank and the scales' edges shining.
        .body = {.belly = pale,
                 .stops = {{Hex(0xA8B8D8), 0.1, 0.35}, {steel, 0.4, 0.6}, {violet, 0.8, 1.0}},
                 .markings =
                     {
                         Wash{
                             .colour = orange, .strength = 0.85, .u = {0.38, 0.62}, .v = {-9, -9, 0.9, 1.05}},
                         Wash{.colour = Hex(0xE85A1C),
                              .strength = 0.5,
                              .u = {0.62, 0.9},
                              .v = {0.05, 0.25, 0.6, 0.8}},
                         Stripe{.colour = Hex(0x1E2440),
                                .strength = 0.5,
                                .at = 0.5,
                                .slope = -0.04,
                                .half = 0.03,
                                .soft = 0.04,
                                .ragged = 0.15,
                                .u = {0.15, 0.3, 0.88, 0.98}},
                         // Fine red-orange lines between the rows of scales over the rear half.
                         Stripe{.colour = Hex(0xC83818),
                                .strength = 0.45,
                                .at = 0.2,
                                .half = 0.012,
                                .soft = 0.012,
                                .repeat = 7,
                                .u = {0.45, 0.65, 0.95, 1.0},
                                .v = {0.1, 0.2, 0.8, 0.9}},
                         Sheen{.light = {0.1, 0.1, 0.12}, .v = 0.62, .width = 0.1},
                         Scales{.strength = 0.12, .size = 5.0, .edge = Hex(0xC8D8F0), .edgeStrength = 0.2},
                         Gill{.colour = Rgb{}, .strength = 0.25, .at = 0.12, .highlight = 0.15},
                     },
                 .roundness = 0.22,
                 .tailShade = 0.05},
        .fin = fin,
        .fins = {{Part::kDorsal, sail},
                 {Part::kAnal, anal},
                 {Part::kPectoral, pectoral},
                 {Part::kTail, tail}},
        // A big silver eye with a dark pupil.
        .eye = {.surround = Hex(0x4A5C8C),
                .ring = Hex(0x12141C),
                .irisCentre = Hex(0xE8ECF0),
                .irisRim = Hex(0x8A96A8),
                .streaks = 8,
                .streakStrength = 0.15,
                .pupil = Hex(0x06070A),
                .pupilRadius = 0.5},
    };
}

// --- Kind 10: a mackerel ----------------------------------------------------------------------------

SkinLook Mackerel() {
    namespace atlas = skinlayout::fish10;
    const Rgb ink = Hex(0x0A1C24), back = Hex(0x1C6272);
    // Thin grey fins; the finlets and the tail darker, the finlets edged pale yellow.
    FinLook fin{.root = Hex(0x6E8690),
                .base = Hex(0x9AAEB6),
                .grade = {0.0, 0.6},
                .tip = Hex(0xC8D4D8),
                .tipStrength = 0.4,
                .rays = 9,
                .rayStrength = 0.18,
                .translucency = 0.35,
                .seen = Hex(0xC0CCD2)};
    FinLook finlets = fin;
    finlets.root = Hex(0x2E4C56);
    finlets.base = Hex(0x5E7A80);
    finlets.tip = Hex(0xD8D070);
    finlets.tipStrength = 0.6;
    finlets.rays = 14;
    FinLook tail = fin;
    tail.root = Hex(0x2A4650);
    tail.base = Hex(0x48626C);
    tail.tip = Hex(0x202C32);
    tail.tipStrength = 0.5;
    tail.rays = 22;
    tail.translucency = 0.15;
    return {
        .seed = 1010,
        .ground = Hex(0x4A6A78),
        // Silver below and along the flank, blue-green above the lateral line with black wavy bars
        // slanting back, a metallic sheen between.
        .body = {.belly = Hex(0xECF0F2),
                 .stops = {{Hex(0xB4C6CE), 0.12, 0.45},
                           {back, 0.6, 0.66, 0.02, 20, 0, 0.02},
                           {Hex(0x134452), 0.85, 1.0}},
                 .markings =
                     {
                         BarRun{.colour = ink,
                                .strength = 0.9,
                                .count = 16,
                                .slant = 0.25,
                                .half = 0.16,
                                .soft = 0.08,
                                .ragged = 0.3,
                                .raggedSize = 30,
                                .u = {0.12, 0.18, 0.98, 1.05},
                                .v = {0.6, 0.68}},
                         Sheen{.light = {0.05, 0.1, 0.12}, .v = 0.52, .width = 0.08},
                         Scales{.strength = 0.05, .size = 5.0, .stretchY = 2.0},
                         Gill{.colour = Rgb{}, .strength = 0.3, .at = 0.15, .highlight = 0.2},
                     },
                 .roundness = 0.22,
                 .tailShade = 0.1},
        .fin = fin,
        .fins = {{Part::kDorsal, finlets}, {Part::kAnal, finlets}, {Part::kTail, tail}},
        .eye = {.surround = Hex(0x8AA0A8),
                .ring = Hex(0x1A2226),
                .irisCentre = Hex(0xC8D0D0),
                .irisRim = Hex(0x4A5A60),
                .streaks = 6,
                .irisRadius = 0.8,
                .pupil = Hex(0x05070A),
                .pupilRadius = 0.5},
        .jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kUpperJaw),
    };
}

// --- Kind 19: a red soldierfish ---------------------------------------------------------------------

// Its head reads the body's paint from u 0 to 0.22; the big eye is painted there.
SkinLook Soldierfish() {
    const Rgb red = Hex(0xD83A40), deep = Hex(0x8E1422), white = Hex(0xF8EEE8);
    // Red fins with white margins; the spiny dorsal carries a white patch between its spine tips.
    FinLook fin{.root = Hex(0xC42E38),
                .base = Hex(0xE0565A),
                .grade = {0.0, 0.6},
                .tip = white,
                .tipStrength = 0.7,
                .tipGrade = {0.85, 1.0},
                .rays = 10,
                .rayStrength = 0.2,
                .translucency = 0.2,
                .seen = Hex(0xF0C8C4)};
    FinLook spiny = fin;
    spiny.rays = 7;
    spiny.rayStrength = 0.35;
    spiny.bands = {{white, 0.75, 0.08, 0.06, 0.6}};
    FinLook tail = fin;
    tail.rays = 18;
    tail.tipStrength = 0.5;
    return {
        .seed = 1919,
        .ground = Hex(0xB02A34),
        // Deep red above, red flanks with rows of pale gold scale lines, pink below.
        .body =
            {.belly = Hex(0xF4B8B0),
             .stops = {{red, 0.12, 0.42}, {deep, 0.7, 1.0}},
             .markings =
                 {
                     Stripe{.colour = Hex(0xF8D8A8),
                            .strength = 0.4,
                            .slope = 0.08,
                            .half = 0.012,
                            .soft = 0.01,
                            .repeat = 8,
                            .u = {0.22, 0.3},
                            .v = {.out0 = 0.25, .out1 = 0.75}},
                     Scales{
                         .strength = 0.3, .size = 8.0, .stretchY = 1.8, .edge = white, .edgeStrength = 0.15},
                     Gill{.colour = Hex(0x400810),
                          .strength = 0.5,
                          .at = 0.22,
                          .bulge = 0.04,
                          .highlight = 0.4},
                     Sheen{.light = {0.08, 0.05, 0.04}, .v = 0.55, .width = 0.1},
                     PaintedEye{.u = 0.1, .v = 0.68, .ru = 0.045, .rv = 0.13},
                 },
             .roundness = 0.25,
             .tailShade = 0.06},
        .fin = fin,
        .fins = {{Part::kDorsal, spiny}, {Part::kTail, tail}},
        .eye = {.surround = red,
                .ring = Hex(0x2A0A0C),
                .irisCentre = Hex(0xF0C830),
                .irisRim = Hex(0xB06010),
                .irisRadius = 0.86,
                .pupil = Hex(0x050304),
                .pupilRadius = 0.55,
                .highlight = 0.8},
    };
}

// --- Kind 20: a blue damselfish ---------------------------------------------------------------------

// Its head reads the body's paint from u 0 to 0.38.
SkinLook BlueDamsel() {
    const Rgb blue = Hex(0x1E5AE6), yellow = Hex(0xF8D020);
    // Blue fins edged darker; the tail and the pelvic fins bright yellow.
    FinLook fin{.root = Hex(0x1C4CD0),
                .base = Hex(0x2A64E8),
                .grade = {0.0, 0.6},
                .tip = Hex(0x0C2470),
                .tipStrength = 0.5,
                .rays = 14,
                .rayStrength = 0.14,
                .translucency = 0.15,
                .seen = Hex(0x9AB8F0)};
    FinLook gold{.root = Hex(0xE8B818),
                 .base = yellow,
                 .grade = {0.0, 0.5},
                 .tip = Hex(0xFCE890),
                 .tipStrength = 0.4,
                 .rays = 16,
                 .rayStrength = 0.12,
                 .translucency = 0.15,
                 .seen = Hex(0xF8F0C0)};
    return {
        .seed = 2020,
        .ground = Hex(0x2A60E0),
        // Electric blue, deeper on the back, with pale blue speckles over the head and a yellow wash
        // under the rear of the belly, running on into the tail.
        .body = {.belly = Hex(0x6AA8F4),
                 .stops = {{blue, 0.08, 0.45}, {Hex(0x0E32A0), 0.7, 1.0}},
                 .markings =
                     {
                         Spots{.colour = Hex(0xA8DCFF),
                               .strength = 0.85,
                               .size = 7,
                               .density = 0.5,
                               .radius = 0.12,
                               .soft = 0.12,
                               .u = {.out0 = 0.3, .out1 = 0.45},
                               .v = {0.3, 0.45}},
                         Wash{.colour = yellow,
                              .strength = 0.9,
                              .u = {0.72, 0.9},
                              .v = {.out0 = 0.3, .out1 = 0.5}},
                         Wash{.colour = yellow, .strength = 0.8, .u = {0.88, 0.98}},
                         Sheen{.light = {0.04, 0.08, 0.16}, .v = 0.55, .width = 0.12},
                         Scales{.strength = 0.18, .size = 7.0, .stretchY = 1.6},
                         Gill{.colour = Hex(0x081850), .strength = 0.3, .at = 0.3, .bulge = 0.04},
                     },
                 .roundness = 0.25,
                 .tailShade = 0.0},
        .fin = fin,
        .fins = {{Part::kTail, gold}, {Part::kPelvic, gold}},
        .eye = {.surround = blue,
                .ring = Hex(0x061040),
                .irisCentre = Hex(0x3A4A70),
                .irisRim = Hex(0x101830),
                .irisRadius = 0.85,
                .pupil = Hex(0x020206),
                .pupilRadius = 0.55},
    };
}

// --- Kind 16: a calico lionhead with a red hood --------------------------------------------------------

// Its body and face read one side view: u from the face to the tail root, v from the lowest point of the
// belly to the top of the back. The face reads the body's paint at u 0, v 0.37..0.67; the eye sits at
// about (0.13, 0.56).
SkinLook CalicoLionhead() {
    const Rgb pearl = Hex(0xE8ECF2), blueGrey = Hex(0x8C9CB8), orange = Hex(0xF07A22), ink = Hex(0x18161C);
    const Rgb hood = Hex(0xD8321C);
    // Soft, nearly clear fins with orange and black streaks along the rays.
    const FinLook fin{.root = Hex(0xE8C0A0),
                      .base = Hex(0xF0E8E4),
                      .grade = {0.0, 0.6},
                      .tip = Hex(0xFAF8F6),
                      .tipStrength = 0.6,
                      .tipGrade = {0.75, 1.0},
                      .rays = 14,
                      .rayStrength = 0.3,
                      .rayWobble = 0.14,
                      .bars = {{0.3, 0.06, 0.7}, {0.62, 0.05, 0.6}},
                      .barColour = orange,
                      .barTipColour = ink,
                      .barTipFade = 0.5,
                      .translucency = 0.35,
                      .seen = Hex(0xDCE0EA)};
    FinLook tail = fin, pectoral = fin, pelvic = fin, rear = fin;
    // The twin tail: orange at its root, black streaks through the veil, a white margin.
    tail.rays = 22;
    tail.root = orange;
    tail.grade = {0.0, 0.45};
    tail.bars = {{0.2, 0.05, 0.8}, {0.5, 0.04, 0.7}, {0.8, 0.05, 0.8}};
    tail.barColour = ink;
    tail.barTipColour = Hex(0x50505C);
    tail.bands = {{orange, 0.35, 0.08, 0.1, 0.5}};
    pectoral.rays = 9;
    pectoral.bars = {{0.5, 0.1, 0.6}};
    pelvic.rays = 8;
    pelvic.root = orange;
    rear.rays = 6;
    rear.bars = {};
    return {
        .seed = 1616,
        .ground = Hex(0xC8CCD8),
        // Pearly white over a blue-grey ground, with orange patches and black speckles everywhere, and a
        // bumpy red hood over the head down to the eyes.
        .body =
            {.belly = Hex(0xF4F2EE),
             .stops = {{pearl, 0.1, 0.35}, {Hex(0xB4C0D4), 0.6, 0.9}, {blueGrey, 0.88, 1.0}},
             .markings =
                 {
                     Mottle{.colour = orange,
                            .strength = 0.95,
                            .size = 26,
                            .lo = 0.12,
                            .hi = 0.26,
                            .u = {0.18, 0.26, 0.95, 1.0},
                            .v = {0.15, 0.3}},
                     Mottle{.colour = Hex(0x5A6E9A), .strength = 0.6, .size = 18, .lo = 0.3, .hi = 0.45},
                     // Black in ragged patches and a sprinkle of small flecks, as calico scales are.
                     Mottle{
                         .colour = ink, .strength = 0.9, .size = 18, .lo = 0.33, .hi = 0.43, .u = {0.2, 0.3}},
                     Spots{.colour = ink,
                           .strength = 0.75,
                           .size = 8,
                           .density = 0.12,
                           .radius = 0.16,
                           .soft = 0.3,
                           .u = {0.18, 0.26}},
                     // The hood: red over the crown and cheeks, in wrinkled bumps.
                     Wash{.colour = hood,
                          .strength = 0.95,
                          .u = {.out0 = 0.14, .out1 = 0.24},
                          .v = {0.3, 0.42}},
                     Spots{.colour = Hex(0xF06040),
                           .strength = 0.7,
                           .size = 5,
                           .density = 0.8,
                           .radius = 0.3,
                           .soft = 0.35,
                           .u = {.out0 = 0.16, .out1 = 0.24},
                           .v = {0.34, 0.44}},
                     Sheen{.light = {0.08, 0.08, 0.1}, .v = 0.6, .width = 0.14},
                     Scales{.strength = 0.12,
                            .size = 7.0,
                            .stretchY = 1.3,
                            .edge = Hex(0xFFFFFF),
                            .edgeStrength = 0.2,
                            .v = {0.1, 0.25}},
                 },
             .roundness = 0.22,
             .tailShade = 0.04},
        .fin = fin,
        .fins = {{Part::kTail, tail},
                 {Part::kPectoral, pectoral},
                 {Part::kPelvic, pelvic},
                 {Part::kFin, rear}},
        // A dark eye with a silver-gold iris.
        .eye = {.surround = hood,
                .ring = Hex(0x201010),
                .irisCentre = Hex(0xE8D8A0),
                .irisRim = Hex(0x8A7040),
                .irisGrade = {0.4, 0.85},
                .streaks = 9,
                .irisRadius = 0.84,
                .pupil = Hex(0x060406),
                .pupilRadius = 0.5},
    };
}

// --- Kind 18: a marbled hatchetfish: silver, dark marbling over the keel, a thin flank line ---------

SkinLook MarbledHatchet() {
    namespace atlas = skinlayout::fish18;
    const Rgb ink = Hex(0x1A1C22), silver = Hex(0xD4DAD8), olive = Hex(0x6E7460);
    const double jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kHead);
    // Glassy fins; the wings carry a dusky streak along their front rays.
    const FinLook fin{.root = Hex(0xA8B2AE),
                      .base = Hex(0xB8C6C6),
                      .grade = {0.0, 0.5},
                      .tip = Hex(0xF0F2EC),
                      .tipStrength = 0.4,
                      .tipGrade = {0.85, 0.98},
                      .rays = 10,
                      .rayStrength = 0.14,
                      .translucency = 0.65,
                      .seen = Hex(0x587880)};
    FinLook wing = fin, dorsal = fin, tail = fin, anal = fin;
    wing.rays = 14;
    wing.bars = {{0.0, 0.14, 0.7}};
    wing.barColour = Hex(0x3A3E44);
    wing.barTipColour = Hex(0x6A7076);
    dorsal.root = ink;
    dorsal.grade = {0.0, 0.35};
    dorsal.tip = ink;
    dorsal.tipStrength = 0.6;
    dorsal.tipGrade = {0.7, 0.95};
    dorsal.translucency = 0.35;
    anal.rays = 18;
    anal.bands = {{Hex(0x4A4E50), 0.1, 0.1, 0.08, 0.5}};
    tail.rays = 16;
    tail.bands = {{Hex(0x3A3C40), 0.0, 0.1, 0.08, 0.6}};
    return {
        .seed = 1800,
        .ground = Hex(0x98A6A4),
        .body = {.belly = Hex(0xF6F8F4),
                 .stops = {{silver, 0.15, 0.45}, {Hex(0xA4AEA8), 0.7, 0.86}, {olive, 0.9, 1.0}},
                 .markings =
                     {
                         Sheen{.light = {0.14, 0.14, 0.15}, .v = 0.45, .width = 0.18},
                         // The marbling: ragged oblique bars over the keel and the lower flank.
                         BarRun{.colour = ink,
                                .strength = 0.75,
                                .count = 11,
                                .slant = 0.6,
                                .phase = 0.1,
                                .half = 0.12,
                                .soft = 0.06,
                                .ragged = 0.12,
                                .u = {0.18, 0.26, 0.8, 0.92},
                                .v = {0.0, 0.06, 0.46, 0.56}},
                         // A thin dark line from behind the eye to the tail root, and a silver one
                         // over it.
                         Stripe{.colour = ink,
                                .strength = 0.85,
                                .at = 0.6,
                                .from = 0.15,
                                .slope = -0.08,
                                .half = 0.014,
                                .soft = 0.012,
                                .u = {0.14, 0.2, 0.97, 1.0}},
                         Stripe{.colour = Hex(0xF4F6F4),
                                .strength = 0.6,
                                .at = 0.66,
                                .from = 0.15,
                                .slope = -0.08,
                                .half = 0.012,
                                .soft = 0.012,
                                .u = {0.14, 0.2, 0.9, 0.98}},
                         Gill{.colour = Rgb{}, .strength = 0.25, .at = 0.14, .v = {0.2, 0.3, 0.8, 0.9}},
                         Scales{.strength = 0.1, .size = 4.0, .stretchY = 0.7},
                     },
                 .roundness = 0.2,
                 .tailShade = 0.05},
        .fin = fin,
        .fins = {{Part::kPectoral, wing}, {Part::kDorsal, dorsal}, {Part::kAnal, anal}, {Part::kTail, tail}},
        // A large silver eye with a black pupil.
        .eye = {.surround = silver,
                .ring = Hex(0x2A2C2E),
                .irisCentre = Hex(0xF0F0EC),
                .irisRim = Hex(0x9A9E9C),
                .pupil = Hex(0x050506),
                .pupilRadius = 0.5},
        .jawEnd = jawEnd,
    };
}

// --- Kind 15: a crimson veiltail fighting fish: dark red with blue-green iridescent scales ------------

SkinLook CrimsonVeiltail() {
    namespace atlas = skinlayout::fish15;
    const Rgb crimson = Hex(0xB01828), wine = Hex(0x5A0A18), blue = Hex(0x3A6CC8), teal = Hex(0x30A0A0);
    const double jawEnd = skinlayout::JawEnd(atlas::kBody, atlas::kHead);
    // Deep red veils with blue rays and a pale edge.
    const FinLook fin{.root = wine,
                      .base = crimson,
                      .grade = {0.0, 0.35},
                      .tip = Hex(0xE86070),
                      .tipStrength = 0.6,
                      .tipGrade = {0.86, 0.99},
                      .rays = 22,
                      .rayStrength = 0.35,
                      .rayWobble = 0.2,
                      .bands = {{blue, 0.55, 0.18, 0.12, 0.35}},
                      .translucency = 0.2,
                      .seen = Hex(0x702838)};
    FinLook tail = fin, dorsal = fin, pectoral = fin, pelvic = fin;
    tail.rays = 30;
    tail.bands = {{blue, 0.5, 0.2, 0.12, 0.4}, {Hex(0x201018), 0.82, 0.04, 0.04, 0.5}};
    dorsal.rays = 18;
    pectoral.base = Hex(0xD04858);
    pectoral.rays = 8;
    pectoral.translucency = 0.55;
    pectoral.bands = {};
    pelvic.root = crimson;
    pelvic.base = Hex(0xC02030);
    pelvic.tip = Hex(0xF0F0F4);
    pelvic.tipStrength = 0.9;
    pelvic.tipGrade = {0.8, 0.95};
    pelvic.rays = 2;
    pelvic.bands = {};
    return {
        .seed = 1500,
        .ground = Hex(0x6A2030),
        .body =
            {.belly = Hex(0xC84050),
             .stops = {{crimson, 0.2, 0.45}, {Hex(0x8A1020), 0.7, 0.85}, {wine, 0.9, 1.0}},
             .markings =
                 {
                     // Blue-green scales glinting over the flank, densest behind the gill.
                     Scales{
                         .strength = 0.3, .size = 5.0, .stretchY = 0.8, .edge = teal, .edgeStrength = 0.45},
                     Wash{.colour = blue,
                          .strength = 0.35,
                          .u = {0.15, 0.3, 0.85, 1.0},
                          .v = {0.2, 0.35, 0.75, 0.9}},
                     Sheen{.light = {0.06, 0.1, 0.16}, .v = 0.55, .width = 0.15},
                     Gill{.colour = wine, .strength = 0.5, .at = 0.12, .v = {0.15, 0.25, 0.8, 0.9}},
                 },
             .roundness = 0.25,
             .tailShade = 0.1},
        .fin = fin,
        .fins = {{Part::kTail, tail},
                 {Part::kDorsal, dorsal},
                 {Part::kPectoral, pectoral},
                 {Part::kPelvic, pelvic}},
        // A dark eye with a thin red-gold ring.
        .eye = {.surround = wine,
                .ring = Hex(0x200808),
                .irisCentre = Hex(0xD09040),
                .irisRim = Hex(0x602010),
                .pupil = Hex(0x040404),
                .pupilRadius = 0.6},
        .jawEnd = jawEnd,
    };
}

// --- Kind 13: a turquoise reef fish with pink-edged scales and a golden sail --------------------------

SkinLook TurquoiseReefFish() {
    const Rgb teal = Hex(0x2AA8A4), deep = Hex(0x12606E), pink = Hex(0xE87AA0), gold = Hex(0xF0C040);
    const FinLook fin{.root = Hex(0x3A9A98),
                      .base = Hex(0x7CC8C0),
                      .grade = {0.0, 0.7},
                      .tip = pink,
                      .tipStrength = 0.7,
                      .tipGrade = {0.8, 0.97},
                      .rays = 12,
                      .rayStrength = 0.18,
                      .translucency = 0.3,
                      .seen = Hex(0x6A9AA4)};
    FinLook sail = fin, keel = fin, tail = fin, breast = fin, small = fin;
    // The sail: gold with a dark blue leading band and a pink edge.
    sail.root = Hex(0xC89A30);
    sail.base = gold;
    sail.translucency = 0.1;
    sail.rays = 8;
    sail.bars = {{0.0, 0.12, 0.9}};
    sail.barColour = Hex(0x1C3A7A);
    sail.barTipColour = Hex(0x2A4A90);
    // The keel: teal with a blue band along its middle and a pink margin.
    keel.rays = 16;
    keel.bands = {{Hex(0x2A5AB0), 0.5, 0.1, 0.08, 0.8}};
    // The tail: pink rays fanning from a dark root, gold corners.
    tail.rays = 20;
    tail.root = deep;
    tail.base = Hex(0xD06C94);
    tail.grade = {0.1, 0.6};
    tail.bars = {{0.0, 0.1, 0.9}, {1.0, 0.1, 0.9}};
    tail.barColour = gold;
    tail.barTipColour = gold;
    breast.rays = 14;
    breast.translucency = 0.55;
    breast.root = Hex(0xE0A0B8);
    breast.base = Hex(0x9CDCCC);
    small.rays = 3;
    small.root = gold;
    small.base = gold;
    return {
        .seed = 1300,
        .ground = Hex(0x4A8A8A),
        .body =
            {.belly = Hex(0xDCF0EC),
             .stops = {{Hex(0x7ED0C4), 0.12, 0.35}, {teal, 0.35, 0.7}, {deep, 0.8, 1.0}},
             .markings =
                 {
                     Scales{
                         .strength = 0.22, .size = 5.0, .stretchY = 0.7, .edge = pink, .edgeStrength = 0.55},
                     // Pink lines across the face and a blue band over the eye.
                     Stripe{.colour = pink,
                            .strength = 0.8,
                            .at = 0.55,
                            .from = 0.0,
                            .slope = -0.6,
                            .half = 0.015,
                            .soft = 0.01,
                            .repeat = 4.0,
                            .u = {-1, -1, 0.12, 0.18}},
                     Wash{.colour = gold, .strength = 0.45, .u = {0.75, 0.9}, .v = {0.2, 0.4, 0.7, 0.85}},
                     Sheen{.light = {0.08, 0.10, 0.10}, .v = 0.55, .width = 0.12},
                     Gill{.colour = Hex(0x0A3040), .strength = 0.35, .at = 0.1},
                 },
             .roundness = 0.18,
             .tailShade = 0.06},
        .fin = fin,
        .fins = {{Part::kDorsal, sail},
                 {Part::kAnal, keel},
                 {Part::kTail, tail},
                 {Part::kPectoral, breast},
                 {Part::kRearDorsal, small}},
        .eye = {.surround = teal,
                .ring = Hex(0x10303A),
                .irisCentre = Hex(0xF0D060),
                .irisRim = Hex(0xC05070),
                .pupil = Hex(0x050506),
                .pupilRadius = 0.42},
    };
}

// --- Kind 14: a small grey dolphin, darker above and pale below, the eye painted on ----------------

SkinLook GreyDolphin() {
    const Rgb slate = Hex(0x74828E), dark = Hex(0x46525C), pale = Hex(0xE4E8EA);
    // Smooth flippers and flukes: no rays, dark above fading to slate.
    const FinLook fin{.root = slate,
                      .base = dark,
                      .grade = {0.0, 0.8},
                      .tip = Hex(0x222A32),
                      .tipStrength = 0.5,
                      .tipGrade = {0.85, 1.0},
                      .rays = 0,
                      .rayStrength = 0,
                      .grain = 0.02};
    return {
        .seed = 1400,
        .ground = slate,
        .body = {.belly = pale,
                 .stops = {{Hex(0xB4BCC2), 0.30, 0.42, 0.02, 6.0},
                           {slate, 0.48, 0.62, 0.03, 4.0},
                           {dark, 0.80, 1.0}},
                 .markings =
                     {
                         // A pale blaze sweeping up the flank behind the flippers.
                         Stripe{.colour = Hex(0xA8B2BA),
                                .strength = 0.6,
                                .at = 0.38,
                                .from = 0.2,
                                .slope = 0.5,
                                .arch = -0.1,
                                .half = 0.05,
                                .soft = 0.05,
                                .u = {0.18, 0.3, 0.5, 0.7}},
                         // A dark line from the beak to the eye, and the eye itself.
                         Stripe{.colour = dark,
                                .strength = 0.7,
                                .at = 0.55,
                                .from = -0.15,
                                .slope = 0.6,
                                .half = 0.012,
                                .soft = 0.012,
                                .u = {-1, -1, 0.02, 0.06}},
                         PaintedEye{.u = 0.045, .v = 0.6, .ru = 0.014, .rv = 0.05},
                         Sheen{.light = {0.10, 0.11, 0.12}, .v = 0.7, .width = 0.08},
                     },
                 .roundness = 0.25,
                 .tailShade = 0.04,
                 .grain = 0.015},
        .fin = fin,
        .eye = {.surround = slate,
                .ring = Hex(0x101418),
                .irisCentre = Hex(0x3A2A20),
                .irisRim = Hex(0x1A1410),
                .pupil = Hex(0x050506)},
    };
}

}  // namespace

SkinLook LookOfKind(int kind) {
    if (kind == 0) return Fantail();
    if (kind == 1) return DiscFish();
    if (kind == 2) return Livebearer();
    if (kind == 3) return Angelfish();
    if (kind == 4) return BlueGourami();
    if (kind == 5) return FiremouthCichlid();
    if (kind == 6) return Butterfly();
    if (kind == 7) return PepperedCatfish();
    if (kind == 8) return BandedCharacin();
    if (kind == 9) return MottledSleeper();
    if (kind == 10) return Mackerel();
    if (kind == 11) return SharkCatfish();
    if (kind == 12) return Rainbowfish();
    if (kind == 13) return TurquoiseReefFish();
    if (kind == 14) return GreyDolphin();
    if (kind == 15) return CrimsonVeiltail();
    if (kind == 16) return CalicoLionhead();
    if (kind == 17) return SilverShark();
    if (kind == 18) return MarbledHatchet();
    if (kind == 19) return Soldierfish();
    if (kind == 20) return BlueDamsel();
    if (kind == 21) return BarredBarb();
    if (kind == 22) return PaletteBlue();
    if (kind == 23) return BlackBandTetra();
    if (kind == 24) return Predator();
    return {};  // no other kind has a skin
}

Canvas PaintFishSkin(int kind) {
    return PaintSkin(skinlayout::AtlasOfKind(kind), LookOfKind(kind));
}

}  // namespace assetgen
