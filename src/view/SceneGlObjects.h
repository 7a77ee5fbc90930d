#pragma once
// The GL objects the frame's passes share. The view makes them once its context is current and
// keeps them for the life of the window; a pass reaches them through the view, never through a
// global, so two views (as tests make them) never see each other's names.

struct SceneGlObjects {
    unsigned shadowTexture = 0;      // the depth texture that holds the shadow map
    unsigned shadowFramebuffer = 0;  // built at start-up to test its completeness
    unsigned shadowDepthBuffer = 0;  // its depth attachment
    // The shadow lookup matrix row by row: the eye planes of S, T, R and Q.
    float shadowTextureMatrix[16] = {};
    // The first of the font's 256 display lists: list fontListBase + c draws character c.
    unsigned fontListBase = 0;
    // The white picture the one-pass shading binds in place of a plant's own.
    unsigned whiteTex = 0;
    // The ripple tool's copy of the screen.
    unsigned rippleTex = 0;
    // The pick bars' proxies and the one pellet list every food drop calls.
    unsigned verticalBarList = 0, horizontalBarList = 0;
    unsigned pelletList = 0;
};
