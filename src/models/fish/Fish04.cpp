#include "models/fish/Fish04.h"

#include "platform/Random.h"

namespace {

// Start values of the boxes and points; the first pass replaces them before anything reads them. Only
// the first field of the outer box is written.
constexpr FishHullSet kHull{
    .extent = {1.0f, 0.59327f, 0.441172f},
    .box = {0.5f, -0.5f, 0.220586f, -0.220586f, 0.296635f, -0.296635f},
    .outerBox = {-0.296635f, 0, 0, 0, 0, 0},
    .outerBoxFields = 1,
    .head = {0.5f, -0.0002507f, 0.0262413f},
    .tail = {-0.5f, 0, -0.0152966f},
    .sidePoints = {{{-0.0856485f, 0.220586f, 0.0774834f}, {-0.0856485f, -0.220586f, 0.0774834f}}},
};

// Written at every decision of Wander; the body wave's step is not scaled.
constexpr PaceEntry kPace[] = {
    {0, PaceFixed(0.19634953f), PaceKeep(), PaceFixed(0.52359873f)},
    {3, PaceFixed(0.19634953f), PaceScaled(0.03f), PaceScaled(0.52359873f)},
    {4, PaceFixed(0.13089968f), PaceScaled(0.05f), PaceScaled(0.39269906f)},
    {6, PaceFixed(0.15707962f), PaceKeep(), PaceScaled(0.39269906f)},
    {8, PaceFixed(0.19634953f), PaceScaled(0.03f), PaceScaled(0.52359873f)},
    {9, PaceFixed(0.39269906f), PaceScaled(0.03f), PaceScaled(0.52359873f)},
};

// Its SetPace draws no number.
constexpr FishClassData kData{
    .segments = CFish04::kSegments, .pace = kPace, .paceDraws = false, .hull = kHull};

}  // namespace

CFish04::CFish04() : CFishBase(kData) {
    StartPitchTarget();
    m_waves[0] = {0, 0, 0.19634953f, 0.01f, 0.52359873f};
    m_waves[1] = {0, platform::Rand() % 15, 0, 0.01f, 0};
    m_waves[2] = {0, platform::Rand() % 15, 0, 0.005f, 0};  // the counter is never read
    m_waves[3] = {0, 0, 0.19634953f, 0.03f, 0.52359873f};
    m_waves[4] = {0, 0, 0.13089968f, 0.05f, 0.39269906f};
    m_waves[6] = {0, 0, 0.15707962f, 0.01f, 0.39269906f};
    m_waves[7] = {0, 0, 0, 0, 0.52359873f};
    m_waves[8] = {0, 0, 0.19634953f, 0.03f, 0.52359873f};
    m_waves[9] = {0, 0, 0.39269906f, 0.03f, 0.52359873f};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
