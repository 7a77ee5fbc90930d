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
};
