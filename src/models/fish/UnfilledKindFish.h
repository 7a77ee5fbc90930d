#pragma once
// The classes of kinds 30, 34/49 and 37/42/56/57. Nothing in the game fills these kinds; the classes
// give their arrays an element type and the per-kind code its operations. CFish37's variant field is
// the common m_variant, which nothing reads.
#include "models/fish/DrawlessFish.h"

inline constexpr DrawlessFishData kFish30Data{
    .cls = {.segments = 15, .pace = {}, .paceDraws = true, .hull = {.extent = {1, 0.34605f, 0.2778f}}},
    .sway = {0.008f, 0, 0.002f}};
inline constexpr DrawlessFishData kFish34Data{
    .cls = {.segments = 15, .pace = {}, .paceDraws = true, .hull = {.extent = {1, 0.36675f, 0.331898f}}}};
inline constexpr DrawlessFishData kFish37Data{
    .cls = {.segments = 15, .pace = {}, .paceDraws = true, .hull = {.extent = {1, 0.36675f, 0.331898f}}}};

using CFish30 = CDrawlessFish<kFish30Data>;
using CFish34 = CDrawlessFish<kFish34Data>;
using CFish37 = CDrawlessFish<kFish37Data>;
