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
inline constexpr DrawlessWave kFish87Waves[] = {
    {3, {.waveNumber = kPiOver20, .amplitude = 0.01f, .phaseStep = kPiOver6}},
    {5, {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6}},
    {7, {.waveNumber = kPiOver16, .amplitude = 0.03f, .phaseStep = kPiOver6}},
    {9, {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6}},
    {10, {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver4}}};
inline constexpr DrawlessWave kFish86Waves[] = {
    {3, {.waveNumber = kPiOver4, .amplitude = 0.01f, .phaseStep = kPiOver6}},
    {5, {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6}},
    {7, {.waveNumber = kPiOver16, .amplitude = 0.03f, .phaseStep = kPiOver6}},
    {8, {.waveNumber = kPiOver10, .amplitude = 0.03f, .phaseStep = kPiOver6}},
    {9, {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver6}},
    {10, {.waveNumber = kPiOver10, .amplitude = 0.02f, .phaseStep = kPiOver4}}};

inline constexpr DrawlessFishData kFish86Data{
    .cls = {.segments = 32, .pace = {}, .paceDraws = true, .hull = kTrimFishHullWithSides},
    .bodyWave = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver4},
    .sway = {0.008f, 0, 0.002f},
    .waves = kFish86Waves};
inline constexpr DrawlessFishData kFish87Data{
    .cls = {.segments = 22, .pace = {}, .paceDraws = true, .hull = kTrimFishHullWithSides},
    .bodyWave = {.waveNumber = kPiOver16, .amplitude = 0.01f, .phaseStep = kPiOver4},
    .sway = {0.008f, 0, 0.002f},
    .waves = kFish87Waves,
    .sizeLevel = 15,
    .drawsPitchTarget = false,
    .pitchTarget = 90,
    .keepsPitch = true};

using CFish86 = CDrawlessFish<kFish86Data>;
using CFish87 = CDrawlessFish<kFish87Data>;
