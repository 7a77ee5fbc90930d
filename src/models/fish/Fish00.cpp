#include "models/fish/Fish00.h"

#include "platform/Random.h"

namespace {

// Only the extent factors; the first pass sets the boxes and points before anything reads them.
constexpr FishHullSet kHull{.extent = {1, 0.728646f, 0.695804f}, .outerBoxFields = 0};

// Written at every decision of Wander; blocks 1 and 10 keep their start values.
constexpr PaceEntry kPace[] = {
    {0, PaceFixed(0.19634953f), PaceKeep(), PaceScaled(0.52359873f)},
    {3, PaceFixed(0.7853981f), PaceKeep(), PaceScaled(0.7853981f)},
    {4, PaceFixed(0.19634953f), PaceScaled(0.01f), PaceScaled(0.52359873f)},
    {6, PaceFixed(0.19634953f), PaceKeep(), PaceScaled(0.52359873f)},
    {8, PaceFixed(1.5707963f), PaceScaled(0.01f), PaceScaled(0.52359873f)},
};

constexpr FishClassData kData{
    .segments = CFish00::kSegments, .pace = kPace, .paceDraws = true, .hull = kHull};

}  // namespace

CFish00::CFish00() : CFishBase(kData) {
    StartPitchTarget();
    m_waves[0] = {0, 0, 0.19634953f, 0, 0.52359873f};
    m_waves[1].calls = platform::Rand() % 15;
    m_waves[1].amplitude = 0.01f;
    m_waves[2].calls = platform::Rand() % 15;  // kept, never read
    m_waves[3] = {0, 0, 0.7853981f, 0, 0.52359873f};
    m_waves[4] = {0, 0, 0.13089968f, 0.05f, 0.39269906f};
    m_waves[6] = {0, 0, 0.15707962f, 0, 0.39269906f};
    m_waves[8] = {0, 0, 0.15707962f, 0.001f, 0.39269906f};
    m_waves[10] = {0, 0, 0.7853981f, 0.05f, 0.52359873f};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
