#pragma once
// Where each part of a fish finds its paint in the kind's texture "fish<k>".
//
// Every fish texture is an atlas in texture space (s, t), both 0..1 here; the meshes add 1 to t
// (t runs 1..2 in their tables) and rely on repeat wrapping, which lands on the same texels.
// Inside a Body region u = (s - s0) / (s1 - s0) runs from the snout (u = 0) to the root of the
// tail (u = 1) and v = (t - t0) / (t1 - t0) from the belly (v = 0) to the back (v = 1), like a
// side view of the fish with its head to the left. A Head region lies over the front of the body
// paint and shows the snout. Fin regions hold fin membrane with rays running along t. An Eye
// region holds one eye that fills it, iris centred.
//
// The rectangles follow the texture ranges the fish models are specified with where those are
// given; for the kinds whose ranges are left open they follow one common plan (kDefault below). The
// kinds built with the mesh builder (3 and 24) take theirs from models/fish/SkinLayouts.h, the same
// description their classes lay the meshes' coordinates into; their bodies wrap around (v from the
// belly midline to the back midline) and their jaws read the snout end of the body.
#include <array>
#include <cstddef>

#include "models/fish/SkinLayouts.h"

namespace fishskin {

enum class Role { Body, Head, Dorsal, Anal, Pectoral, Pelvic, Tail, Fin, Eye };

struct Region {
    Role role;
    float s0, s1, t0, t1;
};

struct Layout {
    const Region* regions;
    std::size_t count;
};

namespace detail {

template <std::size_t N>
constexpr Layout Make(const Region (&r)[N]) {
    return {r, N};
}

// The common plan.
inline constexpr Region kDefault[] = {
    {Role::Body, 0.05f, 0.99f, 0.39f, 0.72f},     {Role::Head, 0.006f, 0.093f, 0.43f, 0.60f},
    {Role::Dorsal, 0.006f, 0.53f, 0.73f, 0.99f},  {Role::Anal, 0.54f, 0.99f, 0.73f, 0.99f},
    {Role::Fin, 0.48f, 0.69f, 0.07f, 0.15f},      {Role::Pectoral, 0.32f, 0.68f, 0.16f, 0.38f},
    {Role::Pelvic, 0.006f, 0.31f, 0.006f, 0.38f}, {Role::Tail, 0.70f, 0.99f, 0.006f, 0.38f},
    {Role::Eye, 0.32f, 0.46f, 0.006f, 0.15f},
};

// Kind 0: the eyes' pupil quad samples (0.8948, 0.1203), so the eye sits there.
inline constexpr Region kKind0[] = {
    {Role::Body, 0.05f, 0.99f, 0.39f, 0.72f},     {Role::Head, 0.006f, 0.093f, 0.43f, 0.60f},
    {Role::Dorsal, 0.006f, 0.53f, 0.73f, 0.99f},  {Role::Anal, 0.54f, 0.99f, 0.73f, 0.99f},
    {Role::Fin, 0.84f, 0.99f, 0.23f, 0.38f},      {Role::Pectoral, 0.32f, 0.55f, 0.16f, 0.38f},
    {Role::Pelvic, 0.006f, 0.31f, 0.006f, 0.38f}, {Role::Tail, 0.56f, 0.83f, 0.006f, 0.38f},
    {Role::Eye, 0.84f, 0.95f, 0.03f, 0.21f},
};

inline constexpr Region kKind1[] = {
    {Role::Body, 0.022f, 0.994f, 0.014f, 0.490f},     {Role::Head, 0.006f, 0.064f, 0.202f, 0.263f},
    {Role::Dorsal, 0.020f, 0.282f, 0.507f, 0.606f},   {Role::Dorsal, 0.542f, 0.994f, 0.766f, 0.995f},
    {Role::Pectoral, 0.006f, 0.378f, 0.773f, 0.908f}, {Role::Pelvic, 0.006f, 0.204f, 0.614f, 0.764f},
    {Role::Anal, 0.006f, 0.371f, 0.917f, 0.997f},     {Role::Anal, 0.547f, 0.985f, 0.504f, 0.759f},
    {Role::Tail, 0.295f, 0.538f, 0.503f, 0.683f},     {Role::Eye, 0.217f, 0.358f, 0.690f, 0.764f},
};

// Kind 4: body rows from (0.068, 0.325) to (0.969, 0.189), tail at (0.794, 0.807), side blade at
// (0.424, 0.667).
inline constexpr Region kKind4[] = {
    {Role::Body, 0.006f, 0.994f, 0.006f, 0.58f}, {Role::Head, 0.006f, 0.06f, 0.10f, 0.45f},
    {Role::Dorsal, 0.006f, 0.40f, 0.60f, 0.99f}, {Role::Pectoral, 0.40f, 0.62f, 0.60f, 0.80f},
    {Role::Pelvic, 0.50f, 0.62f, 0.80f, 0.99f},  {Role::Anal, 0.62f, 0.76f, 0.60f, 0.99f},
    {Role::Tail, 0.76f, 0.994f, 0.60f, 0.99f},   {Role::Eye, 0.40f, 0.50f, 0.83f, 0.97f},
};

inline constexpr Region kKind11[] = {
    {Role::Body, 0.056f, 0.994f, 0.346f, 0.588f},   {Role::Head, 0.006f, 0.075f, 0.409f, 0.541f},
    {Role::Dorsal, 0.006f, 0.321f, 0.603f, 0.795f}, {Role::Pectoral, 0.006f, 0.422f, 0.006f, 0.335f},
    {Role::Pelvic, 0.846f, 0.994f, 0.600f, 0.795f}, {Role::Anal, 0.006f, 0.994f, 0.810f, 0.994f},
    {Role::Tail, 0.549f, 0.994f, 0.006f, 0.333f},   {Role::Fin, 0.552f, 0.682f, 0.734f, 0.794f},
    {Role::Fin, 0.463f, 0.529f, 0.162f, 0.304f},    {Role::Eye, 0.334f, 0.529f, 0.600f, 0.789f},
};

inline constexpr Region kKind12[] = {
    {Role::Body, 0.0541f, 0.9929f, 0.3418f, 0.7012f},   {Role::Head, 0.0059f, 0.0672f, 0.4423f, 0.5947f},
    {Role::Dorsal, 0.0059f, 0.3245f, 0.7144f, 0.9926f}, {Role::Pectoral, 0.3418f, 0.7247f, 0.7129f, 0.9914f},
    {Role::Pelvic, 0.7363f, 0.9932f, 0.7129f, 0.9554f}, {Role::Anal, 0.6198f, 0.9941f, 0.0080f, 0.3283f},
    {Role::Tail, 0.3145f, 0.6078f, 0.0068f, 0.3295f},   {Role::Eye, 0.0091f, 0.3004f, 0.0075f, 0.2882f},
};

// Kind 13: body ring 0 at (0.113, 0.631), ring 19 at (0.967, 0.867), eye centre (0.273, 0.421).
inline constexpr Region kKind13[] = {
    {Role::Body, 0.006f, 0.992f, 0.60f, 0.92f},   {Role::Head, 0.006f, 0.10f, 0.62f, 0.85f},
    {Role::Dorsal, 0.006f, 0.45f, 0.006f, 0.30f}, {Role::Pectoral, 0.45f, 0.75f, 0.006f, 0.30f},
    {Role::Tail, 0.75f, 0.992f, 0.006f, 0.58f},   {Role::Pelvic, 0.006f, 0.20f, 0.32f, 0.58f},
    {Role::Anal, 0.34f, 0.75f, 0.32f, 0.58f},     {Role::Fin, 0.20f, 0.34f, 0.49f, 0.58f},
    {Role::Eye, 0.21f, 0.335f, 0.36f, 0.48f},
};

// Kind 14 has no eye mesh: its eye is painted on the body. Body ring 0 at (0.129, 0.310), snout
// tip (0.006, 0.234), tail edge at (0.281, 0.986).
inline constexpr Region kKind14[] = {
    {Role::Body, 0.006f, 0.993f, 0.007f, 0.40f},   {Role::Head, 0.006f, 0.16f, 0.15f, 0.38f},
    {Role::Pectoral, 0.006f, 0.55f, 0.42f, 0.76f}, {Role::Tail, 0.006f, 0.55f, 0.78f, 0.994f},
    {Role::Fin, 0.55f, 0.993f, 0.42f, 0.994f},
};

// Kind 15: body t 0.003..0.221 (ring 0 at s 0.13..0.19), snout tip (0.006, 0.113), tail edge
// (0.626, 0.833) and (0.046, 0.918).
inline constexpr Region kKind15[] = {
    {Role::Body, 0.10f, 0.994f, 0.003f, 0.225f},     {Role::Head, 0.006f, 0.10f, 0.05f, 0.16f},
    {Role::Dorsal, 0.006f, 0.994f, 0.503f, 0.765f},  {Role::Pelvic, 0.006f, 0.50f, 0.247f, 0.497f},
    {Role::Anal, 0.50f, 0.994f, 0.228f, 0.497f},     {Role::Tail, 0.006f, 0.66f, 0.771f, 0.997f},
    {Role::Pectoral, 0.70f, 0.994f, 0.889f, 0.997f}, {Role::Eye, 0.70f, 0.84f, 0.775f, 0.879f},
};

inline constexpr Region kKind16[] = {
    {Role::Body, 0.042f, 0.888f, 0.006f, 0.632f},   {Role::Head, 0.006f, 0.155f, 0.239f, 0.427f},
    {Role::Fin, 0.007f, 0.125f, 0.214f, 0.313f},    {Role::Pectoral, 0.271f, 0.653f, 0.764f, 0.994f},
    {Role::Pelvic, 0.006f, 0.259f, 0.766f, 0.994f}, {Role::Fin, 0.006f, 0.306f, 0.643f, 0.752f},
    {Role::Tail, 0.729f, 0.994f, 0.645f, 0.994f},   {Role::Eye, 0.318f, 0.422f, 0.643f, 0.746f},
};

inline constexpr Region kKind18[] = {
    {Role::Body, 0.056f, 0.994f, 0.354f, 0.728f},   {Role::Head, 0.006f, 0.072f, 0.522f, 0.669f},
    {Role::Dorsal, 0.287f, 0.633f, 0.006f, 0.257f}, {Role::Pectoral, 0.655f, 0.994f, 0.740f, 0.994f},
    {Role::Pelvic, 0.006f, 0.272f, 0.006f, 0.206f}, {Role::Anal, 0.006f, 0.642f, 0.742f, 0.991f},
    {Role::Tail, 0.644f, 0.993f, 0.006f, 0.343f},   {Role::Eye, 0.009f, 0.129f, 0.221f, 0.339f},
};

constexpr Role RoleOf(skinlayout::Part part) {
    switch (part) {
        case skinlayout::Part::kBody:
            return Role::Body;
        case skinlayout::Part::kDorsal:
            return Role::Dorsal;
        case skinlayout::Part::kPectoral:
            return Role::Pectoral;
        case skinlayout::Part::kPelvic:
            return Role::Pelvic;
        case skinlayout::Part::kAnal:
            return Role::Anal;
        case skinlayout::Part::kTail:
            return Role::Tail;
        case skinlayout::Part::kEye:
            return Role::Eye;
        case skinlayout::Part::kRearDorsal:
        case skinlayout::Part::kStreamer:
            break;
    }
    return Role::Fin;
}

// A built class's atlas in this file's terms.
template <std::size_t N>
constexpr std::array<Region, N> FromClass(const skinlayout::Region (&r)[N]) {
    std::array<Region, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = {RoleOf(r[i].part), static_cast<float>(r[i].rect.s0), static_cast<float>(r[i].rect.s1),
                  static_cast<float>(r[i].rect.t0), static_cast<float>(r[i].rect.t1)};
    return out;
}

inline constexpr auto kKind3 = FromClass(skinlayout::fish3::kRegions);
inline constexpr auto kKind24 = FromClass(skinlayout::fish24::kRegions);

template <std::size_t N>
constexpr Layout Make(const std::array<Region, N>& r) {
    return {r.data(), N};
}

}  // namespace detail

// The atlas plan of creature kind 0..24 (any other kind gets the common plan).
constexpr Layout LayoutOf(int kind) {
    switch (kind) {
        case 0:
            return detail::Make(detail::kKind0);
        case 1:
            return detail::Make(detail::kKind1);
        case 3:
            return detail::Make(detail::kKind3);
        case 4:
            return detail::Make(detail::kKind4);
        case 11:
            return detail::Make(detail::kKind11);
        case 12:
            return detail::Make(detail::kKind12);
        case 13:
            return detail::Make(detail::kKind13);
        case 14:
            return detail::Make(detail::kKind14);
        case 15:
            return detail::Make(detail::kKind15);
        case 16:
            return detail::Make(detail::kKind16);
        case 18:
            return detail::Make(detail::kKind18);
        case 24:
            return detail::Make(detail::kKind24);
        default:
            return detail::Make(detail::kDefault);
    }
}

}  // namespace fishskin
