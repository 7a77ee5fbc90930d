#pragma once
// The classes of kinds 30, 34/49, 37/42/56/57, 86/99 and 87. Nothing in the game fills these kinds; the
// classes give their arrays an element type and the per-kind code its operations. CFish37's variant
// field is the common m_variant, which nothing reads.
#include "models/fish/DrawlessFish.h"
#include "models/fish/FishHulls.h"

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

// Kinds 86/99 and 87 keep the trim hull with its side points and eleven wave blocks that nothing reads.
// CFish87 starts at size level 15 with its pitch target at 90 (no number drawn for it) and ignores
// every pitch change; CFish86 starts as the others do.
inline constexpr DrawlessWave kFish87Waves[] = {{3, {0, 0, 0.15707962f, 0.01f, 0.52359873f}},
                                                {5, {0, 0, 0.19634953f, 0.01f, 0.52359873f}},
                                                {7, {0, 0, 0.19634953f, 0.03f, 0.52359873f}},
                                                {9, {0, 0, 0.19634953f, 0.01f, 0.52359873f}},
                                                {10, {0, 0, 0.31415924f, 0.02f, 0.78539813f}}};
inline constexpr DrawlessWave kFish86Waves[] = {
    {3, {0, 0, 0.78539813f, 0.01f, 0.52359873f}}, {5, {0, 0, 0.19634953f, 0.01f, 0.52359873f}},
    {7, {0, 0, 0.19634953f, 0.03f, 0.52359873f}}, {8, {0, 0, 0.31415924f, 0.03f, 0.52359873f}},
    {9, {0, 0, 0.19634953f, 0.01f, 0.52359873f}}, {10, {0, 0, 0.31415924f, 0.02f, 0.78539813f}}};

inline constexpr DrawlessFishData kFish86Data{
    .cls = {.segments = 32, .pace = {}, .paceDraws = true, .hull = kTrimFishHullWithSides},
    .bodyWave = {0, 0, 0.19634953f, 0.01f, 0.78539813f},
    .sway = {0.008f, 0, 0.002f},
    .waves = kFish86Waves};
inline constexpr DrawlessFishData kFish87Data{
    .cls = {.segments = 22, .pace = {}, .paceDraws = true, .hull = kTrimFishHullWithSides},
    .bodyWave = {0, 0, 0.19634953f, 0.01f, 0.78539813f},
    .sway = {0.008f, 0, 0.002f},
    .waves = kFish87Waves,
    .sizeLevel = 15,
    .drawsPitchTarget = false,
    .pitchTarget = 90,
    .keepsPitch = true};

using CFish86 = CDrawlessFish<kFish86Data>;
using CFish87 = CDrawlessFish<kFish87Data>;
