#pragma once
// The one fish-skin painter: a kind's skin is data (a SkinLook) painted onto the kind's atlas
// (models/fish/SkinLayouts.h).
//
// Adding a kind's skin:
//   1. its layout entry: a namespace fish<k> in models/fish/SkinLayouts.h with the rectangles its
//      meshes read, listed in AtlasOfKind();
//   2. its painter entry: a function in FishSkins.cpp returning its SkinLook, listed in LookOfKind().
// Nothing else changes. A look says, in body coordinates (u from the snout to the tail root, v from
// the belly midline to the back midline): the body's palette, an ordered list of markings over it, the
// fins (a common look and one per part that differs), the eye, and a few finishing touches. Colours
// are linear 0..1; soft edges are Windows.
//
// The turn pass draws the skins unlit, so a skin carries its own shading: a darker back, a pale belly,
// the flank rounding away at the midlines. The painter also writes each texel's opacity into the
// canvas's alpha: 1 on the body and eyes, less where a fin's membrane is translucent. The colour of a
// translucent membrane is already composed over what shows through it (the look's `seen`), so the
// 24-bit skin the program loads looks right without blending.
#include <variant>
#include <vector>

#include "Canvas.h"
#include "models/fish/SkinLayouts.h"

namespace assetgen {

// A soft step up and down along one coordinate: 0 below in0, rising to 1 at in1, 1 up to out0, falling
// to 0 at out1. The defaults let everything through; an edge pair given the other way round (in0 >
// in1) is a step down.
struct Window {
    double in0 = -9, in1 = -9, out0 = 9, out1 = 9;
};

// Where on the body a marking shows, relative to the strip at the snout end that the jaws read.
enum class Area { kAll, kJaws, kBehindJaws };

// One bar across the body or a fin: its place (u), half width and strength.
struct Bar {
    double centre, half, strength = 1.0;
};

// --- Markings: each one changes the colour laid so far -----------------------------------------------

// A colour laid over a soft rectangle (a nape, a cheek, a tinted rear half).
struct Wash {
    Rgb colour{};
    double strength = 1.0;
    Window u{}, v{};
    Area area = Area::kAll;
};

// Light added along the flank, strongest at v and fading over `width` either side.
struct Sheen {
    Rgb light{};
    double v = 0.6, width = 0.1;
    Window u{};
};

// Bars across the body at given places; ragged by noise, leaning forward above the flank by `lean`,
// weaker on the belly midline by `bellyFade`, with an optional rim of another colour.
struct Bars {
    Rgb colour{};
    std::vector<Bar> bars{};
    double soft = 0.01, lean = 0.0, ragged = 0.0, raggedSize = 18, bellyFade = 0.0;
    Rgb rim{};
    double rimWidth = 0.0;
    Window u{}, v{};
};

// A run of `count` evenly spaced bars along the body, slanting (u per unit of v), their half width
// growing over the window `taper` of v; the same shape makes oblique stripes.
struct BarRun {
    Rgb colour{};
    double strength = 1.0, count = 6, slant = 0.0, phase = 0.0, half = 0.15, soft = 0.05;
    Window taper{};
    double ragged = 0.0, raggedSize = 24;
    Window u{}, v{};
};

// A line along the body: at v `at` where u is `from`, climbing `slope` per unit of u, bowed by `arch`
// at mid-body, waving by `wave`, ragged by noise. `repeat` > 0 repeats it that many times per unit of
// v; `dash` > 0 breaks it into dashes (per texel). A lateral line, a lip, a mask, a gape, stripes.
struct Stripe {
    Rgb colour{};
    double strength = 1.0, at = 0.5, from = 0.0, slope = 0.0, arch = 0.0;
    double wave = 0.0, waveFreq = 0.0, wavePhase = 0.0;
    double half = 0.02, soft = 0.02, ragged = 0.0, raggedSize = 24;
    double repeat = 0.0, dash = 0.0;
    Window u{}, v{};
    Area area = Area::kAll;
};

// Round spots on a jittered grid `size` texels apart: a share `density` of the cells holds one of
// radius `radius` (in cells), optionally ringed in `ring`.
struct Spots {
    Rgb colour{};
    double strength = 1.0, size = 10, density = 1.0, radius = 0.25, soft = 0.06;
    Rgb ring{};
    double ringWidth = 0.0;
    Window u{}, v{};
};

// One soft ellipse at (u, v), optionally ringed (an eye-spot, a blotch, a pale spine).
struct Patch {
    Rgb colour{};
    double strength = 1.0, u = 0.5, v = 0.5, ru = 0.05, rv = 0.1, soft = 0.3;
    Rgb ring{};
    double ringWidth = 0.0;
};

// Cloudy blotches where the noise (about -1..1, feature size `size` texels) passes `lo`..`hi`.
struct Mottle {
    Rgb colour{};
    double strength = 1.0, size = 30, lo = 0.1, hi = 0.3;
    Window u{}, v{};
};

// Overlapping scales, rounded edges toward the tail; texels are stretched by `stretchX`, `stretchY`
// first (a body whose texels run farther round than along wants its scales squashed to match).
struct Scales {
    double strength = 0.1, size = 6.0, stretchX = 1.0, stretchY = 1.0;
    Rgb edge{};  // a tint on the scales' edges, at `edgeStrength`
    double edgeStrength = 0.0;
    Window v{};
};

// The gill cover's edge: an arc across the flank at u `at` (bulging back by `bulge` at mid flank),
// with a lit rim `highlight` just behind it.
struct Gill {
    Rgb colour{};
    double strength = 0.2, at = 0.17, bulge = 0.03, half = 0.004, soft = 0.006;
    Window v{0.1, 0.25, 0.8, 0.92};
    double highlight = 0.0;
};

// Teeth along both lips of the jaws' strip: pale points `length` long standing off the lips at v
// `upperLip` and `lowerLip`, one per `period` of u.
struct Teeth {
    Rgb colour{};
    double strength = 0.9, period = 0.0122, upperLip = 0.45, lowerLip = 0.41, length = 0.05;
    Window u{};
};

// The kind's eye painted onto the body (a kind whose model has no eye of its own): centred at (u, v),
// radii in u and v.
struct PaintedEye {
    double u = 0.085, v = 0.62, ru = 0.022, rv = 0.07;
};

using Marking =
    std::variant<Wash, Sheen, Bars, BarRun, Stripe, Spots, Patch, Mottle, Scales, Gill, Teeth, PaintedEye>;

// --- The parts --------------------------------------------------------------------------------------

// Countershading: the belly's colour, then each stop laid over it from v `from` to `to`, the edge
// waving and ragged along u.
struct PaletteStop {
    Rgb colour{};
    double from{}, to{};
    double wave = 0.0, waveFreq = 0.0, wavePhase = 0.0, ragged = 0.0;
};

struct BodyLook {
    Rgb belly{};
    std::vector<PaletteStop> stops{};
    std::vector<Marking> markings{};
    double roundness = 0.2;   // how much darker the midlines turn than the flank
    double tailShade = 0.08;  // darkening toward the tail root
    double grain = 0.04;      // fine noise
    double grainSize = 8;
};

// A cross band on a fin at v (root 0, free edge 1).
struct FinBand {
    Rgb colour{};
    double v, half, soft, strength = 1.0;
};

struct FinLook {
    Rgb root{}, base{};  // membrane colour from root to base over the window `grade` of v
    Window grade{0.0, 0.5};
    Rgb tip{};  // the margin, at `tipStrength` over `tipGrade`
    double tipStrength = 0.0;
    Window tipGrade{0.8, 1.0};
    double rays = 10, rayStrength = 0.15, rayWobble = 0.1;
    std::vector<Bar> bars{};  // the body's bars running on into the fin, in fin u
    Rgb barColour{}, barTipColour{};
    double barTipFade = 0.3;  // bars weaker toward the free edge
    std::vector<FinBand> bands{};
    // How much of what lies behind shows through the membrane between the rays, and what that is.
    double translucency = 0.0;
    Rgb seen{};
    double grain = 0.04;
};

struct PartFin {
    skinlayout::Part part{};
    FinLook look{};
};

struct EyeLook {
    Rgb surround{}, ring{};       // outside the eye and its dark rim
    Rgb irisCentre{}, irisRim{};  // graded along the radius over `irisGrade`
    Window irisGrade{0.35, 0.8};
    Rgb irisTop{};  // a flush or a brow's shadow over the upper iris
    double topStrength = 0.0;
    Window topGrade{0.25, 0.85};
    double streaks = 11, streakStrength = 0.2;
    double irisRadius = 0.8;
    Rgb barColour{};  // a head bar crossing the eye
    double barStrength = 0.0, barHalf = 0.28;
    Rgb pupil{};
    double pupilRadius = 0.41;
    double slit = 0.0;  // > 0: a vertical slit this wide (of the radius) inside the round pupil
    double highlightU = 0.37, highlightV = 0.64, highlightR = 0.12, highlight = 0.9;
};

struct SkinLook {
    std::uint32_t seed{};
    Rgb ground{};  // texels no part reads
    BodyLook body{};
    FinLook fin{};                // every fin not listed in `fins`
    std::vector<PartFin> fins{};  // the fins that differ
    EyeLook eye{};
    double jawEnd = 0.0;  // body u where the jaws' strip ends (skinlayout::JawEnd); 0: no jaws
    // The body's last ring also reads the tail's first texel column: above this t that column carries
    // the body's tail root (0: it does not).
    double tailColumnFromT = 0.0;
};

// The skin, 256 x 256: every texel within a region takes that region's paint, and texels up to two
// beyond one take the paint of its nearest edge (linear filtering reads them); the rest is ground.
Canvas PaintSkin(skinlayout::Atlas atlas, const SkinLook& look);

// The look of the skin of a creature kind below kCreatureKindCount; an empty look for any other kind.
SkinLook LookOfKind(int kind);

}  // namespace assetgen
