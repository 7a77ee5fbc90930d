#pragma once
// The skin atlases of the fish classes built with the mesh builder: which rectangle of the texture
// "fish<k>" each part of the model reads. The one description both sides use: the classes lay their
// meshes' texture coordinates into these rectangles, and the asset generator paints them.
//
// Texture space (s, t), both 0..1, t upward as GL samples a bitmap stored bottom row first; the mesh
// tables hold t + 1 and rely on repeat wrapping. Inside a rectangle u = (s - s0) / (s1 - s0) and
// v = (t - t0) / (t1 - t0). How each kind of part reads its rectangle:
//   kWrap   the body, a loft around its axis: u from the snout (s0) to the tail root (s1); v around the
//           section by arc length, from the belly midline (v 0) over the widest point of the flank (0.5)
//           to the back midline (v 1). Both sides read the same paint, so from below the fish shows
//           v near 0..0.25, from the side 0.1..0.9 and from above 0.75..1.
//   kFin    a membrane: u along the root from its front end, v from the root (0) to the free edge (1);
//           the rays run along t.
//   kRibbon a streamer or a thread, rays along its length: s across it, t from its base (0) to its tip.
//   kEye    a cap seen flat: s from the front of the eye to its back, t upward; the eye fills the
//           rectangle, its rim on the rectangle's edge.
// The jaws have no paint of their own: they read a strip at the snout end of the body rectangle, in
// the body's orientation (the lower jaw from the belly midline up to the lip, the upper jaw from the lip
// to the back midline).
//
// Pure data: no Qt, no GL, nothing of the mesh builder.
#include <cstddef>

namespace skinlayout {

struct Rect {
    double s0, s1, t0, t1;
};

enum class Mapping { kWrap, kFin, kRibbon, kEye };

// The parts that can have paint of their own.
enum class Part { kBody, kDorsal, kRearDorsal, kStreamer, kPectoral, kPelvic, kAnal, kTail, kEye };

// A rectangle with paint of its own.
struct Region {
    Part part;
    const char* role;  // the model sheet's and the tests' word: "body", "dorsal", ..., "fin", "eye"
    Mapping mapping;
    Rect rect;
};

// Kind 3: a deep, thin fish with a tall dorsal sail and a deep anal fin, long pelvic threads and a fan
// tail. Its body ring 0 reads t 0.3086 (the back midline) at the snout.
namespace fish3 {
inline constexpr Rect kBody{0.02, 0.70, 0.006, 0.3086};
inline constexpr Rect kUpperJaw{0.02, 0.05, 0.188, 0.3086};  // body u 0..0.044, v 0.60..1
inline constexpr Rect kLowerJaw{0.02, 0.05, 0.006, 0.14};    // body u 0..0.044, v 0..0.44
inline constexpr Rect kDorsal{0.006, 0.69, 0.52, 0.75};
inline constexpr Rect kStreamer{0.72, 0.99, 0.006, 0.28};  // the dorsal sail's trailing tip
inline constexpr Rect kPectoral{0.72, 0.99, 0.52, 0.75};
inline constexpr Rect kPelvic{0.006, 0.34, 0.76, 0.99};  // one thread
inline constexpr Rect kAnal{0.35, 0.69, 0.76, 0.99};
inline constexpr Rect kTail{0.70, 0.99, 0.76, 0.99};  // u from the upper corner to the lower
inline constexpr Rect kEye{0.76, 0.92, 0.30, 0.46};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kStreamer, "fin", Mapping::kRibbon, kStreamer},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kRibbon, kPelvic},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish3

// Kind 24, the predator: a heavy body that the game shows climbing and diving, so from above and below
// as much as from the side. Several fin rectangles share an edge (t 0.20, s 0.40, s 0.58), and the tail
// touches the body's tail-root end at s 0.86: a coordinate on such an edge reads both sides.
namespace fish24 {
inline constexpr Rect kBody{0.05, 0.86, 0.4985, 0.994};
inline constexpr Rect kUpperJaw{0.05, 0.09, 0.72, 0.994};   // body u 0..0.049, v 0.45..1
inline constexpr Rect kLowerJaw{0.05, 0.09, 0.4985, 0.70};  // body u 0..0.049, v 0..0.41
inline constexpr Rect kDorsal{0.006, 0.40, 0.006, 0.20};
inline constexpr Rect kPectoral{0.006, 0.40, 0.20, 0.375};
inline constexpr Rect kPelvic{0.40, 0.58, 0.006, 0.20};
inline constexpr Rect kAnal{0.40, 0.58, 0.20, 0.375};
inline constexpr Rect kRearDorsal{0.58, 0.72, 0.006, 0.20};
inline constexpr Rect kEye{0.60, 0.72, 0.22, 0.37};
inline constexpr Rect kTail{0.86, 0.994, 0.10, 0.70};  // u from the upper lobe to the lower

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kRearDorsal, "fin", Mapping::kFin, kRearDorsal},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish24

// A class's regions as a range.
struct Atlas {
    const Region* regions;
    std::size_t count;
    const Region* begin() const { return regions; }
    const Region* end() const { return regions + count; }
};

template <std::size_t N>
constexpr Atlas AtlasOf(const Region (&r)[N]) {
    return {r, N};
}

// The atlas of a built class's kind; empty for a kind without one.
constexpr Atlas AtlasOfKind(int kind) {
    if (kind == 3) return AtlasOf(fish3::kRegions);
    if (kind == 24) return AtlasOf(fish24::kRegions);
    return {nullptr, 0};
}

}  // namespace skinlayout
