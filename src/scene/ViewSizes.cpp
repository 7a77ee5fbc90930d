/*
 * Keeps the screen, window and shadow map sizes; FitShadowMap derives the map's from the window's,
 * so SetWindowSize must come first.
 */
#include "scene/ViewSizes.h"

#include <algorithm>

namespace {

int LargestPowerOfTwoAtMost(int v) {
    // For 1050, p reaches 1024 because 512 <= 525, then stops. Comparing with v / 2 keeps p from
    // overflowing; any v below 2 gives 1.
    int p = 1;
    while (p <= v / 2) p *= 2;
    return p;
}

}  // namespace

void ShadowMapSizeFor(const DriverRoad& road, int& w, int& h) {
    if (!road.npotTextures) {
        w = LargestPowerOfTwoAtMost(w);
        h = LargestPowerOfTwoAtMost(h);
    }
    // A limit of 0 or less counts as none.
    if (road.maxShadowMapSize > 0) {
        w = std::min(w, road.maxShadowMapSize);
        h = std::min(h, road.maxShadowMapSize);
    }
}

void CViewSizes::SetScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    m_screenWidth = screenWidth;
    m_screenHeight = screenHeight;
    m_startWindowWidth = windowWidth;
    m_startWindowHeight = windowHeight;
}

void CViewSizes::SetWindowSize(int cx, int cy) {
    m_windowWidth = cx;
    m_windowHeight = cy == 0 ? 1 : cy;
}

bool CViewSizes::FitShadowMap(const DriverRoad& road) {
    if (m_windowWidth < 1) return false;
    int w = m_windowWidth, h = m_windowHeight;
    ShadowMapSizeFor(road, w, h);
    const bool changed = w != m_shadowMapWidth || h != m_shadowMapHeight;
    m_shadowMapWidth = w;
    m_shadowMapHeight = h;
    return changed;
}
