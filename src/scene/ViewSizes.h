#pragma once
// The sizes the scene is drawn at, in device pixels: the screen's, the window's, and the shadow
// map's, which follows the window's by the driver's rules.
#include "scene/DriverRoad.h"

// The shadow map's size for a window of w x h device pixels on `road`: powers of two where the
// driver needs them, no larger than it allows.
void ShadowMapSizeFor(const DriverRoad& road, int& w, int& h);

class CViewSizes {
public:
    // The screen's size, and the window's as it is when the renderer starts (before the window is
    // first sized).
    void SetScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight);
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    // 0 until known.
    int StartWindowWidth() const { return m_startWindowWidth; }
    int StartWindowHeight() const { return m_startWindowHeight; }

    // The window's size as the size handler last set it; a height of 0 counts as 1.
    int WindowWidth() const { return m_windowWidth; }
    int WindowHeight() const { return m_windowHeight; }
    void SetWindowSize(int cx, int cy);

    // The shadow map's size: the start size until the window is first sized, then the window's on
    // the road (FitShadowMap).
    int ShadowMapWidth() const { return m_shadowMapWidth; }
    int ShadowMapHeight() const { return m_shadowMapHeight; }
    // The map takes the window's size on `road`; true when that changed its size. A window of no
    // width (minimised) keeps the map as it is: there is no power of two at or below 0.
    bool FitShadowMap(const DriverRoad& road);

private:
    int m_screenWidth = 1680, m_screenHeight = 1050;
    int m_startWindowWidth = 0, m_startWindowHeight = 0;
    int m_windowWidth = 1024, m_windowHeight = 768;
    int m_shadowMapWidth = 1024, m_shadowMapHeight = 768;
};
