#include "models/fish/Fish01.h"

#include "platform/Random.h"

namespace {

constexpr FishHullSet kHull{
    .extent = {0.843674f, 1.0f, 0.453688f},
    .box = {0.421837f, -0.421837f, 0.226844f, -0.226844f, 0.5f, -0.5f},
    .outerBox = {0.421837f, -0.421837f, 0.226844f, -0.226844f, 0.5f, -0.5f},
    .outerBoxFields = 6,
    .head = {0.421837f, -0.000210825f, 0.0032344f},
    .tail = {-0.421837f, 0, -0.0483993f},
    .sidePoints = {{{-0.0547885f, 0.226844f, 0.0125299f}, {-0.0547885f, -0.226844f, 0.0125299f}}},
};

// Nothing paces it: it has no Wander.
constexpr FishClassData kData{.segments = CFish01::kSegments, .pace = {}, .paceDraws = false, .hull = kHull};

}  // namespace

CFish01::CFish01() : CFishBase(kData) {
    StartPitchTarget();
    m_waves[0] = {0, 0, 0.19634953f, 0.01f, 0.52359873f};
    m_waves[1].calls = platform::Rand() % 15;
    m_waves[1].amplitude = 0.005f;
    m_waves[2].calls = platform::Rand() % 15;  // kept, never read
    m_waves[2].amplitude = 0.005f;
    m_waves[3] = {0, 0, 1.5707963f, 0.01f, 0.52359873f};
    m_waves[4] = {0, 0, 1.5707963f, 0.01f, 0.52359873f};
    m_waves[5] = {0, 0, 0.13089968f, 0.05f, 0.39269906f};
    m_waves[6] = {0, 0, 0.13089968f, 0.05f, 0.39269906f};
    m_waves[7] = {0, 0, 0.15707962f, 0.01f, 0.39269906f};
    m_waves[8] = {0, 0, 1.5707963f, 0.01f, 0.52359873f};
    m_waves[9] = {0, 0, 1.5707963f, 0.01f, 0.52359873f};
    m_waves[10] = {0, 0, 0.39269906f, 0.03f, 0.52359873f};
    m_sway = {0.008f, 0, 0.002f};
    StartWanderCounter();
}
