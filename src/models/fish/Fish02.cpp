#include "models/fish/Fish02.h"

#include "platform/Random.h"

namespace {

// Start values of the box and the points; the first pass replaces them before anything reads them.
constexpr FishHullSet kHull{
    .extent = {1, 0.610842f, 0.23883f},
    .box = {0.5f, -0.5f, 0.119415f, -0.119415f, 0.305421f, -0.305421f},
    .outerBoxFields = 0,
    .head = {0.5f, -0.0002507f, 0.0411381f},
    .tail = {-0.5f, 0, 0.049936f},
};

// Written at every decision of Wander; the body wave and the two flaps keep their start values.
constexpr PaceEntry kPace[] = {
    {CFish02::kPart2Wave, PaceFixed(0.7853981f), PaceScaled(0.02f), PaceScaled(0.52359873f)},
    {CFish02::kPart6Wave, PaceFixed(0.13089968f), PaceScaled(0.02f), PaceScaled(0.39269906f)},
    {CFish02::kPart8Wave, PaceFixed(0.15707962f), PaceScaled(0.01f), PaceScaled(0.39269906f)},
    {CFish02::kPart10Wave, PaceFixed(0.31415924f), PaceScaled(0.03f), PaceScaled(0.52359873f)},
};

// Its SetPace draws no number.
constexpr FishClassData kData{
    .segments = CFish02::kSegments, .pace = kPace, .paceDraws = false, .hull = kHull};

}  // namespace

CFish02::CFish02() : CFishBase(kData) {
    StartPitchTarget();
    m_waves[kBodyWave] = {0, 0, 0.19634953f, 0.01f, 0.52359873f};
    m_waves[kPart5Flap].calls = platform::Rand() % 15;
    m_waves[kPart5Flap].amplitude = 0;
    m_waves[kPart4Flap].calls = platform::Rand() % 15;  // kept, never read
    m_waves[kPart4Flap].amplitude = 0.005f;
    m_waves[kPart2Wave] = {0, 0, 0.7853981f, 0.02f, 0.52359873f};
    m_waves[kPart6Wave] = {0, 0, 0.13089968f, 0.02f, 0.39269906f};
    m_waves[kPart8Wave] = {0, 0, 0.15707962f, 0.005f, 0.39269906f};
    m_waves[kPart10Wave] = {0, 0, 0.15707962f, 0.03f, 0.26179937f};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
