#pragma once
// The skin atlases of the fish: which rectangle of the texture "fish<k>" each part of the model reads.
// The one description both sides use: the classes lay their meshes' texture coordinates into these
// rectangles, and the asset generator (assets/gen/SkinPainter.h) paints them.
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
//   kSide   a side view of a body that does not wrap: u from the snout to the tail root, v from the
//           belly (0) to the back (1). A head region shows the body's paint at its own texels, as if
//           the body ran on under it.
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

enum class Mapping { kWrap, kSide, kFin, kRibbon, kEye };

// The parts that can have paint of their own. kHead lies over a kSide body's snout end; kFin is any
// further fin, blade or keel.
enum class Part {
    kBody,
    kHead,
    kDorsal,
    kRearDorsal,
    kStreamer,
    kPectoral,
    kPelvic,
    kAnal,
    kTail,
    kFin,
    kEye
};

// A rectangle with paint of its own.
struct Region {
    Part part;
    const char* role;  // the model sheet's and the tests' word: "body", "dorsal", ..., "fin", "eye"
    Mapping mapping;
    Rect rect;
};

// Kind 0: a round-bodied fantail with a twin tail, paired anal fins and long pelvic fins. The eyes'
// pupil quad samples (0.8948, 0.1203), the middle of the eye's rectangle.
namespace fish0 {
inline constexpr Rect kBody{0.02, 0.80, 0.45, 0.994};
inline constexpr Rect kUpperJaw{0.02, 0.05, 0.722, 0.994};  // body u 0..0.038, v 0.50..1
inline constexpr Rect kLowerJaw{0.02, 0.05, 0.45, 0.70};    // body u 0..0.038, v 0..0.46
inline constexpr Rect kDorsal{0.006, 0.40, 0.006, 0.21};
inline constexpr Rect kPectoral{0.006, 0.20, 0.22, 0.43};
inline constexpr Rect kPelvic{0.20, 0.40, 0.22, 0.43};
inline constexpr Rect kTail{0.40, 0.82, 0.006, 0.43};  // u from the upper lobe to the lower
inline constexpr Rect kAnal{0.82, 0.994, 0.23, 0.43};
inline constexpr Rect kEye{0.84, 0.95, 0.03, 0.21};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish0

// Kind 2: a slender livebearer with a long dorsal set far back and a broad fan tail.
namespace fish2 {
inline constexpr Rect kBody{0.02, 0.60, 0.50, 0.994};
inline constexpr Rect kUpperJaw{0.02, 0.045, 0.747, 0.994};  // body u 0..0.043, v 0.50..1
inline constexpr Rect kLowerJaw{0.02, 0.045, 0.50, 0.727};   // body u 0..0.043, v 0..0.46
inline constexpr Rect kTail{0.006, 0.50, 0.006, 0.48};       // u from the upper corner to the lower
inline constexpr Rect kDorsal{0.62, 0.994, 0.50, 0.75};
inline constexpr Rect kAnal{0.62, 0.80, 0.76, 0.994};
inline constexpr Rect kPectoral{0.80, 0.994, 0.76, 0.994};
inline constexpr Rect kPelvic{0.52, 0.75, 0.006, 0.24};
inline constexpr Rect kEye{0.52, 0.68, 0.26, 0.46};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish2

// Kind 7: a small armoured catfish; its barbels read a ribbon of their own.
namespace fish7 {
inline constexpr Rect kBody{0.02, 0.62, 0.50, 0.994};
inline constexpr Rect kUpperJaw{0.02, 0.06, 0.747, 0.994};  // body u 0..0.067, v 0.50..1
inline constexpr Rect kLowerJaw{0.02, 0.06, 0.50, 0.727};   // body u 0..0.067, v 0..0.46
inline constexpr Rect kTail{0.006, 0.50, 0.006, 0.48};      // u from the upper lobe to the lower
inline constexpr Rect kDorsal{0.64, 0.994, 0.50, 0.75};
inline constexpr Rect kAnal{0.64, 0.80, 0.76, 0.994};
inline constexpr Rect kPectoral{0.81, 0.994, 0.76, 0.994};
inline constexpr Rect kPelvic{0.52, 0.75, 0.006, 0.24};
inline constexpr Rect kEye{0.52, 0.68, 0.26, 0.46};
inline constexpr Rect kBarbel{0.78, 0.99, 0.006, 0.24};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kStreamer, "fin", Mapping::kRibbon, kBarbel},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish7

// Kind 8: a deep, banded characin with a small fatty fin before the tail and long pelvic fins.
namespace fish8 {
inline constexpr Rect kBody{0.02, 0.62, 0.50, 0.994};
inline constexpr Rect kUpperJaw{0.02, 0.06, 0.747, 0.994};  // body u 0..0.067, v 0.50..1
inline constexpr Rect kLowerJaw{0.02, 0.06, 0.50, 0.727};   // body u 0..0.067, v 0..0.46
inline constexpr Rect kTail{0.006, 0.50, 0.006, 0.48};      // u from the upper lobe to the lower
inline constexpr Rect kDorsal{0.64, 0.994, 0.50, 0.75};
inline constexpr Rect kAnal{0.64, 0.80, 0.76, 0.994};
inline constexpr Rect kPectoral{0.81, 0.994, 0.76, 0.994};  // u across, v from the root to the tip
inline constexpr Rect kPelvic{0.52, 0.75, 0.006, 0.24};     // u across, v from the root to the tip
inline constexpr Rect kEye{0.52, 0.68, 0.26, 0.46};
inline constexpr Rect kAdipose{0.78, 0.99, 0.006, 0.24};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kRearDorsal, "fin", Mapping::kFin, kAdipose},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kPectoral, "pectoral", Mapping::kRibbon, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kRibbon, kPelvic},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish8

// Kind 9: a mottled bottom-dwelling sleeper with two dorsal fins, broad fan-like pectorals and a
// rounded tail. The body's flank also serves as the stone of the scenery that borrows this skin, whose
// meshes read s 0.6934..0.7651, t 0.1816..0.7653: that window lies inside the body.
namespace fish9 {
inline constexpr Rect kBody{0.30, 0.994, 0.10, 0.994};
inline constexpr Rect kUpperJaw{0.30, 0.34, 0.547, 0.994};  // body u 0..0.058, v 0.50..1
inline constexpr Rect kLowerJaw{0.30, 0.34, 0.10, 0.511};   // body u 0..0.058, v 0..0.46
inline constexpr Rect kTail{0.006, 0.28, 0.006, 0.40};      // u from the upper edge to the lower
inline constexpr Rect kDorsal{0.006, 0.28, 0.42, 0.60};
inline constexpr Rect kRearDorsal{0.006, 0.28, 0.62, 0.78};
inline constexpr Rect kAnal{0.006, 0.14, 0.80, 0.994};
inline constexpr Rect kPectoral{0.15, 0.28, 0.80, 0.994};
inline constexpr Rect kPelvic{0.30, 0.50, 0.006, 0.085};
inline constexpr Rect kEye{0.52, 0.60, 0.006, 0.085};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kRearDorsal, "dorsal", Mapping::kFin, kRearDorsal},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish9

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

// Kind 1: a round, thin fish. Its body and mouth read one side view (kSide): s along the body from the
// face, t up it from the lowest point of the belly; both flanks show the same picture. Each fin reads
// its own rectangle from the root (v 0) to the free edge.
namespace fish1 {
inline constexpr Rect kBody{0.022, 0.994, 0.014, 0.490};
inline constexpr Rect kMouth{0.006, 0.064, 0.202, 0.263};  // the body's picture, ahead of the face
inline constexpr Rect kTopFront{0.020, 0.282, 0.507, 0.606};
inline constexpr Rect kTopRear{0.542, 0.994, 0.766, 0.995};
inline constexpr Rect kSideFin{0.006, 0.378, 0.773, 0.908};
inline constexpr Rect kLowerFin{0.006, 0.204, 0.614, 0.764};
inline constexpr Rect kBottomFront{0.006, 0.371, 0.917, 0.997};
inline constexpr Rect kBottomRear{0.547, 0.985, 0.504, 0.759};
inline constexpr Rect kTail{0.295, 0.538, 0.503, 0.683};
inline constexpr Rect kEye{0.217, 0.358, 0.690, 0.764};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},
    {Part::kHead, "head", Mapping::kSide, kMouth},
    {Part::kDorsal, "dorsal", Mapping::kFin, kTopFront},
    {Part::kRearDorsal, "dorsal", Mapping::kFin, kTopRear},
    {Part::kPectoral, "pectoral", Mapping::kFin, kSideFin},
    {Part::kPelvic, "pelvic", Mapping::kFin, kLowerFin},
    {Part::kAnal, "anal", Mapping::kFin, kBottomFront},
    {Part::kFin, "anal", Mapping::kFin, kBottomRear},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish1

// Kind 4: a long fish with a low back fin, wide side blades and hanging belly fins. Its body and mouth
// read one side view (kSide) as kind 1's do; the fins read their own rectangles.
namespace fish4 {
inline constexpr Rect kBody{0.0682382, 0.99408, 0.00597, 0.58004};
inline constexpr Rect kMouth{0.006, 0.0682382, 0.059, 0.3247};  // the body's picture, ahead of the snout
inline constexpr Rect kBackBlade{0.006, 0.41, 0.60, 0.80};
inline constexpr Rect kSideBlade{0.423828, 0.78, 0.66747, 0.80};
inline constexpr Rect kBellyBlade{0.006, 0.20, 0.81, 0.994};
inline constexpr Rect kUnderBlade{0.21, 0.42, 0.81, 0.994};
inline constexpr Rect kTail{0.793918, 0.994, 0.80703, 0.994};
inline constexpr Rect kDisc{0.44, 0.56, 0.82, 0.97};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},
    {Part::kHead, "head", Mapping::kSide, kMouth},
    {Part::kDorsal, "dorsal", Mapping::kFin, kBackBlade},
    {Part::kPectoral, "pectoral", Mapping::kFin, kSideBlade},
    {Part::kPelvic, "pelvic", Mapping::kFin, kBellyBlade},
    {Part::kAnal, "anal", Mapping::kFin, kUnderBlade},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kDisc},
};
}  // namespace fish4

// Kind 6: a slender fish with wing-like side fins; the head pair are its eyes, on top of the head, and
// the front pair short feelers over the mouth.
namespace fish6 {
inline constexpr Rect kBody{0.05, 0.86, 0.4985, 0.994};
inline constexpr Rect kUpperJaw{0.05, 0.09, 0.72, 0.994};   // body u 0..0.049, v 0.45..1
inline constexpr Rect kLowerJaw{0.05, 0.09, 0.4985, 0.70};  // body u 0..0.049, v 0..0.41
inline constexpr Rect kDorsal{0.006, 0.40, 0.006, 0.20};    // the upper rear fin
inline constexpr Rect kPectoral{0.006, 0.40, 0.20, 0.375};  // the side fins
inline constexpr Rect kPelvic{0.40, 0.58, 0.006, 0.20};     // the lower fins
inline constexpr Rect kAnal{0.40, 0.58, 0.20, 0.375};       // the lower rear fin
inline constexpr Rect kFin{0.58, 0.72, 0.006, 0.20};        // the feelers
inline constexpr Rect kEye{0.60, 0.72, 0.22, 0.37};
inline constexpr Rect kTail{0.86, 0.994, 0.10, 0.70};  // u from the upper corner to the lower

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kFin, "fin", Mapping::kFin, kFin},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish6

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

namespace fish13 {
// The body reads a side view from the belly to the back; the snout halves read the head's rectangle.
inline constexpr Rect kBody{0.11, 0.992, 0.60, 0.92};
inline constexpr Rect kHead{0.006, 0.105, 0.62, 0.85};
inline constexpr Rect kSail{0.006, 0.45, 0.006, 0.30};
inline constexpr Rect kSideFin{0.45, 0.75, 0.006, 0.30};
inline constexpr Rect kTail{0.75, 0.992, 0.006, 0.58};  // u from the upper corner to the lower
inline constexpr Rect kLowerFin{0.006, 0.20, 0.32, 0.58};
inline constexpr Rect kKeel{0.34, 0.75, 0.32, 0.58};
inline constexpr Rect kSmallBlade{0.20, 0.34, 0.49, 0.58};
inline constexpr Rect kEye{0.21, 0.335, 0.36, 0.48};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},    {Part::kHead, "head", Mapping::kSide, kHead},
    {Part::kDorsal, "dorsal", Mapping::kFin, kSail}, {Part::kPectoral, "pectoral", Mapping::kFin, kSideFin},
    {Part::kTail, "tail", Mapping::kFin, kTail},     {Part::kPelvic, "pelvic", Mapping::kFin, kLowerFin},
    {Part::kAnal, "anal", Mapping::kFin, kKeel},     {Part::kRearDorsal, "fin", Mapping::kFin, kSmallBlade},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish13

namespace fish14 {
// No eye mesh: the eye is painted on the head. The head reads the snout end of a side view.
inline constexpr Rect kBody{0.129, 0.993, 0.007, 0.40};
inline constexpr Rect kHead{0.006, 0.129, 0.15, 0.38};
inline constexpr Rect kFlipper{0.006, 0.55, 0.42, 0.76};
inline constexpr Rect kFlukes{0.006, 0.55, 0.78, 0.994};  // u from one tip across the rear edge to the other

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},
    {Part::kHead, "head", Mapping::kSide, kHead},
    {Part::kPectoral, "pectoral", Mapping::kFin, kFlipper},
    {Part::kTail, "tail", Mapping::kFin, kFlukes},
};
}  // namespace fish14

// Kind 5: a deep-bodied cichlid. Its body and jaws read one side view (kSide) as kind 23's do; the
// body's top seam meets the snout at (0.0724, 0.2297) and the tail's lower tip is its corner
// (0.9888, 0.6992).
namespace fish5 {
inline constexpr Rect kBody{0.0724, 0.70, 0.006, 0.3188};
inline constexpr Rect kHead{0.006, 0.0724, 0.05, 0.30};
inline constexpr Rect kDorsal{0.006, 0.70, 0.34, 0.52};
inline constexpr Rect kAnal{0.006, 0.50, 0.53, 0.70};
inline constexpr Rect kPectoral{0.52, 0.70, 0.53, 0.70};
inline constexpr Rect kTail{0.72, 0.9888, 0.36, 0.6992};  // u from the upper corner to the lower
inline constexpr Rect kPelvic{0.76, 0.99, 0.72, 0.99};
inline constexpr Rect kEye{0.52, 0.68, 0.72, 0.88};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},
    {Part::kHead, "head", Mapping::kSide, kHead},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish5

// Kind 17: a long, round-bodied shark-like fish; its body wraps (kWrap) and the mouth pieces read the
// body's snout end.
namespace fish17 {
inline constexpr Rect kBody{0.02, 0.80, 0.45, 0.994};
inline constexpr Rect kUpperJaw{0.02, 0.05, 0.56, 0.994};  // body u 0..0.038, v 0.20..1
inline constexpr Rect kLowerJaw{0.02, 0.05, 0.45, 0.56};   // body u 0..0.038, v 0..0.20
inline constexpr Rect kDorsal{0.006, 0.40, 0.006, 0.21};
inline constexpr Rect kPectoral{0.006, 0.20, 0.22, 0.43};
inline constexpr Rect kPelvic{0.20, 0.40, 0.22, 0.43};
inline constexpr Rect kTail{0.40, 0.82, 0.006, 0.43};  // u from the upper lobe to the lower
inline constexpr Rect kAnal{0.82, 0.994, 0.23, 0.43};
inline constexpr Rect kEye{0.84, 0.95, 0.03, 0.21};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish17

// Kind 23: a slim schooling fish with a tall dorsal flag and a small fleshy fin before the tail. Its
// body, snout and jaw read one side view (kSide): s along the body from the snout, t up it; the head
// rectangle lies before the body's snout end and carries the body's paint on.
namespace fish15 {
inline constexpr Rect kBody{0.10, 0.994, 0.003, 0.221};
inline constexpr Rect kHead{0.006, 0.10, 0.05, 0.16};
inline constexpr Rect kDorsal{0.006, 0.994, 0.503, 0.765};
inline constexpr Rect kPelvic{0.006, 0.50, 0.247, 0.497};  // s across the thread, t from its root
inline constexpr Rect kAnal{0.50, 0.994, 0.228, 0.497};
inline constexpr Rect kTail{0.006, 0.66, 0.771, 0.997};  // u from the upper lobe to the lower
inline constexpr Rect kPectoral{0.70, 0.994, 0.889, 0.997};
inline constexpr Rect kEye{0.70, 0.84, 0.775, 0.879};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},
    {Part::kHead, "head", Mapping::kSide, kHead},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kPelvic, "pelvic", Mapping::kRibbon, kPelvic},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish15

namespace fish18 {
inline constexpr Rect kBody{0.056, 0.994, 0.354, 0.728};
inline constexpr Rect kHead{0.006, 0.072, 0.522, 0.669};
inline constexpr Rect kDorsal{0.287, 0.633, 0.006, 0.257};
inline constexpr Rect kPectoral{0.655, 0.994, 0.740, 0.994};
inline constexpr Rect kPelvic{0.006, 0.272, 0.006, 0.206};
inline constexpr Rect kAnal{0.006, 0.642, 0.742, 0.991};
inline constexpr Rect kTail{0.644, 0.993, 0.006, 0.343};  // u from the upper lobe to the lower
inline constexpr Rect kEye{0.009, 0.129, 0.221, 0.339};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},
    {Part::kHead, "head", Mapping::kSide, kHead},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish18

namespace fish23 {
inline constexpr Rect kBody{0.05, 0.99, 0.39, 0.72};
inline constexpr Rect kHead{0.006, 0.093, 0.43, 0.60};
inline constexpr Rect kDorsal{0.006, 0.53, 0.73, 0.99};
inline constexpr Rect kAnal{0.54, 0.99, 0.73, 0.99};
inline constexpr Rect kRearDorsal{0.48, 0.69, 0.07, 0.15};
inline constexpr Rect kPectoral{0.32, 0.68, 0.16, 0.38};
inline constexpr Rect kPelvic{0.006, 0.31, 0.006, 0.38};
inline constexpr Rect kTail{0.70, 0.99, 0.006, 0.38};  // u from the upper lobe to the lower
inline constexpr Rect kEye{0.32, 0.46, 0.006, 0.15};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},
    {Part::kHead, "head", Mapping::kSide, kHead},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kRearDorsal, "fin", Mapping::kFin, kRearDorsal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish23

// Kind 10: a mackerel. The gill covers read the body's paint at their own place on it.
namespace fish10 {
inline constexpr Rect kBody{0.02, 0.62, 0.50, 0.994};
inline constexpr Rect kUpperJaw{0.02, 0.06, 0.747, 0.994};  // body u 0..0.067, v 0.50..1
inline constexpr Rect kLowerJaw{0.02, 0.06, 0.50, 0.727};   // body u 0..0.067, v 0..0.46
inline constexpr Rect kDorsal{0.64, 0.994, 0.50, 0.75};     // the finlets along the back
inline constexpr Rect kAnal{0.64, 0.80, 0.76, 0.994};       // the finlets under the tail root
inline constexpr Rect kPectoral{0.81, 0.994, 0.76, 0.994};
inline constexpr Rect kPelvic{0.52, 0.75, 0.006, 0.24};
inline constexpr Rect kTail{0.006, 0.50, 0.006, 0.48};  // u from the upper lobe to the lower
inline constexpr Rect kEye{0.52, 0.68, 0.26, 0.46};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish10

// Kind 11: a shark catfish. The body and both mouth pieces read one side view of the fish (u from
// the snout to the tail root, v from the belly up to the back); the mouth pieces read the head's
// rectangle ahead of the body's. The tail reads a side view too: u along x, v up z.
namespace fish11 {
inline constexpr Rect kBody{0.056, 0.994, 0.346, 0.588};
inline constexpr Rect kHead{0.006, 0.056, 0.409, 0.541};
inline constexpr Rect kDorsal{0.006, 0.321, 0.603, 0.795};
inline constexpr Rect kPectoral{0.006, 0.422, 0.006, 0.335};
inline constexpr Rect kPelvic{0.846, 0.994, 0.600, 0.795};
inline constexpr Rect kAnal{0.006, 0.994, 0.810, 0.994};
inline constexpr Rect kTail{0.549, 0.994, 0.006, 0.333};
inline constexpr Rect kBarbel{0.552, 0.682, 0.734, 0.794};      // u along it, v across
inline constexpr Rect kChinBarbel{0.463, 0.529, 0.162, 0.304};  // s across it, t along
inline constexpr Rect kEye{0.334, 0.529, 0.600, 0.789};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},
    {Part::kHead, "head", Mapping::kSide, kHead},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kTail, "tail", Mapping::kSide, kTail},
    {Part::kStreamer, "fin", Mapping::kFin, kBarbel},
    {Part::kFin, "fin", Mapping::kRibbon, kChinBarbel},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish11

// Kind 19: a red soldierfish. Its head, trunk and tail root are three shells that read one body
// rectangle, each at its own stretch of it; the big eye is painted on the head.
namespace fish19 {
inline constexpr Rect kBody{0.02, 0.70, 0.45, 0.994};
inline constexpr Rect kDorsal{0.72, 0.994, 0.45, 0.70};       // the spiny dorsal
inline constexpr Rect kRearDorsal{0.72, 0.994, 0.72, 0.994};  // the soft dorsal
inline constexpr Rect kAnal{0.52, 0.75, 0.006, 0.22};
inline constexpr Rect kPectoral{0.52, 0.75, 0.24, 0.43};
inline constexpr Rect kTail{0.006, 0.50, 0.006, 0.43};  // u from the upper lobe to the lower

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kRearDorsal, "dorsal", Mapping::kFin, kRearDorsal},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kTail, "tail", Mapping::kFin, kTail},
};
}  // namespace fish19

// Kind 20: a blue damselfish. Head and trunk read one body rectangle, each at its own stretch of it.
namespace fish20 {
inline constexpr Rect kBody{0.02, 0.70, 0.45, 0.994};
inline constexpr Rect kDorsal{0.72, 0.994, 0.45, 0.70};
inline constexpr Rect kPelvic{0.72, 0.994, 0.72, 0.994};
inline constexpr Rect kTail{0.006, 0.50, 0.006, 0.43};  // u from the tail root to the trailing edge
inline constexpr Rect kEye{0.52, 0.68, 0.26, 0.43};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},      {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic}, {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish20

// Kind 21: a deep-bodied barb. The body wraps; its mouth pieces read the snout end of the body. The
// keel under the belly and the spine on the back have rectangles of their own.
namespace fish21 {
inline constexpr Rect kBody{0.05, 0.86, 0.4985, 0.994};
inline constexpr Rect kUpperJaw{0.05, 0.09, 0.72, 0.994};   // body u 0..0.049, v 0.45..1
inline constexpr Rect kLowerJaw{0.05, 0.09, 0.4985, 0.70};  // body u 0..0.049, v 0..0.41
inline constexpr Rect kDorsal{0.006, 0.40, 0.006, 0.20};
inline constexpr Rect kPectoral{0.006, 0.40, 0.20, 0.375};
inline constexpr Rect kPelvic{0.40, 0.58, 0.006, 0.20};
inline constexpr Rect kAnal{0.40, 0.58, 0.20, 0.375};
inline constexpr Rect kRearDorsal{0.58, 0.72, 0.006, 0.20};  // the low ridge along the back
inline constexpr Rect kKeel{0.72, 0.86, 0.006, 0.20};
inline constexpr Rect kSpine{0.72, 0.86, 0.22, 0.37};
inline constexpr Rect kEye{0.60, 0.72, 0.22, 0.37};
inline constexpr Rect kTail{0.86, 0.994, 0.10, 0.70};  // u from the upper lobe to the lower

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kWrap, kBody},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kRearDorsal, "fin", Mapping::kFin, kRearDorsal},
    {Part::kFin, "fin", Mapping::kFin, kKeel},
    {Part::kFin, "fin", Mapping::kFin, kSpine},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish21

// Kind 22: an oval reef fish. The body wraps; its mouth pieces read the snout end of the body and the
// slim tail root reads the body's tail end. Fin rectangles share edges as kind 24's do.
namespace fish22 {
inline constexpr Rect kBody{0.05, 0.86, 0.4985, 0.994};
inline constexpr Rect kUpperJaw{0.05, 0.09, 0.72, 0.994};    // body u 0..0.049, v 0.45..1
inline constexpr Rect kLowerJaw{0.05, 0.09, 0.4985, 0.70};   // body u 0..0.049, v 0..0.41
inline constexpr Rect kTailRoot{0.82, 0.86, 0.4985, 0.994};  // body u 0.95..1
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
}  // namespace fish22

// Kind 16: a lionhead. The body and the face read one side view (s along x, t up z); the mouth reads
// the face's paint below it. The small fin along the tail root has a rectangle of its own.
namespace fish16 {
inline constexpr Rect kBody{0.042, 0.888, 0.006, 0.632};
inline constexpr Rect kHead{0.006, 0.155, 0.214, 0.427};  // the face and, low on it, the mouth
inline constexpr Rect kFace{0.006, 0.155, 0.239, 0.427};
inline constexpr Rect kMouth{0.007, 0.125, 0.214, 0.313};
inline constexpr Rect kPectoral{0.271, 0.653, 0.764, 0.994};
inline constexpr Rect kPelvic{0.006, 0.259, 0.766, 0.994};
inline constexpr Rect kRearFin{0.006, 0.306, 0.643, 0.752};
inline constexpr Rect kTail{0.729, 0.994, 0.645, 0.994};
inline constexpr Rect kEye{0.318, 0.422, 0.643, 0.746};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},
    {Part::kHead, "head", Mapping::kSide, kHead},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kFin, "fin", Mapping::kFin, kRearFin},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish16

// Kind 12: a rainbowfish. Body and head read one side view of the fish (u from the snout to the
// tail root, v from the belly to the back); the head pieces lie over its snout end.
namespace fish12 {
inline constexpr Rect kBody{0.0541, 0.9929, 0.3418, 0.7012};
inline constexpr Rect kHead{0.0059, 0.0672, 0.4423, 0.5947};
inline constexpr Rect kUpperHead{0.0059, 0.0672, 0.4794, 0.5947};
inline constexpr Rect kLowerHead{0.0116, 0.0561, 0.4423, 0.4968};
inline constexpr Rect kDorsal{0.0059, 0.3245, 0.7144, 0.9926};    // the upper blade
inline constexpr Rect kPectoral{0.3418, 0.7247, 0.7129, 0.9914};  // the side pair
inline constexpr Rect kPelvic{0.7363, 0.9932, 0.7129, 0.9554};    // the lower pair
inline constexpr Rect kAnal{0.6198, 0.9941, 0.0080, 0.3283};      // the lower blade
inline constexpr Rect kTail{0.3145, 0.6078, 0.0068, 0.3295};      // u from the upper tip to the lower
inline constexpr Rect kEye{0.0091, 0.3004, 0.0075, 0.2882};

inline constexpr Region kRegions[] = {
    {Part::kBody, "body", Mapping::kSide, kBody},
    {Part::kHead, "head", Mapping::kSide, kHead},
    {Part::kDorsal, "dorsal", Mapping::kFin, kDorsal},
    {Part::kPectoral, "pectoral", Mapping::kFin, kPectoral},
    {Part::kPelvic, "pelvic", Mapping::kFin, kPelvic},
    {Part::kAnal, "anal", Mapping::kFin, kAnal},
    {Part::kTail, "tail", Mapping::kFin, kTail},
    {Part::kEye, "eye", Mapping::kEye, kEye},
};
}  // namespace fish12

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

// The atlas the texture "fish<kind>" is painted on, for a creature kind below kCreatureKindCount; empty
// for any other kind.
constexpr Atlas AtlasOfKind(int kind) {
    if (kind == 0) return AtlasOf(fish0::kRegions);
    if (kind == 1) return AtlasOf(fish1::kRegions);
    if (kind == 2) return AtlasOf(fish2::kRegions);
    if (kind == 3) return AtlasOf(fish3::kRegions);
    if (kind == 4) return AtlasOf(fish4::kRegions);
    if (kind == 5) return AtlasOf(fish5::kRegions);
    if (kind == 6) return AtlasOf(fish6::kRegions);
    if (kind == 7) return AtlasOf(fish7::kRegions);
    if (kind == 8) return AtlasOf(fish8::kRegions);
    if (kind == 9) return AtlasOf(fish9::kRegions);
    if (kind == 10) return AtlasOf(fish10::kRegions);
    if (kind == 11) return AtlasOf(fish11::kRegions);
    if (kind == 12) return AtlasOf(fish12::kRegions);
    if (kind == 13) return AtlasOf(fish13::kRegions);
    if (kind == 14) return AtlasOf(fish14::kRegions);
    if (kind == 15) return AtlasOf(fish15::kRegions);
    if (kind == 16) return AtlasOf(fish16::kRegions);
    if (kind == 17) return AtlasOf(fish17::kRegions);
    if (kind == 18) return AtlasOf(fish18::kRegions);
    if (kind == 19) return AtlasOf(fish19::kRegions);
    if (kind == 20) return AtlasOf(fish20::kRegions);
    if (kind == 21) return AtlasOf(fish21::kRegions);
    if (kind == 22) return AtlasOf(fish22::kRegions);
    if (kind == 23) return AtlasOf(fish23::kRegions);
    if (kind == 24) return AtlasOf(fish24::kRegions);
    return {nullptr, 0};
}

// Where the jaws' strip ends along the body, as a body u: the jaws read the body's paint up to there.
constexpr double JawEnd(const Rect& body, const Rect& jaw) {
    return (jaw.s1 - body.s0) / (body.s1 - body.s0);
}

}  // namespace skinlayout
