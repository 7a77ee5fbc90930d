#pragma once
// The GL objects the frame's passes share: every texture, display list, framebuffer and
// renderbuffer the renderer makes is named here, but for the backdrop patch's own list. The view
// makes them once its context is current and deletes them all (ReleaseGlObjects) while that context
// is still current, before it goes; a pass reaches them through the view, never through a global,
// so two views (as tests make them) never see each other's names.
#include <vector>

#include "models/scenery/PlantPictures.h"
#include "render/WireShapes.h"
#include "settings/Settings.h"

// The sea floor's (render/SeaFloorDrawing.h): the caustic quad's picture and two more kept for the
// look they were made for (neither is bound), its list and the list of its quads in view.
struct SeaFloorGlObjects {
    unsigned causticTex = 0, waterTex = 0, rayTex = 0;
    unsigned list = 0, clippedList = 0;
};

// The bubbles' (render/BubblesDrawing.h): the pictures of the bubbles with an odd and an even
// number, and the light rays'.
struct BubblesGlObjects {
    unsigned particle1Tex = 0, particle2Tex = 0, raysTex = 0;
};

struct SceneGlObjects {
    // The help font's display lists: list fontListBase + c draws character c.
    static constexpr int kFontLists = 256;

    unsigned shadowTexture = 0;      // the depth texture that holds the shadow map
    unsigned shadowFramebuffer = 0;  // built at start-up to test its completeness
    unsigned shadowDepthBuffer = 0;  // its depth attachment
    // The shadow lookup matrix row by row: the eye planes of S, T, R and Q.
    float shadowTextureMatrix[16] = {};
    // The first of the font's kFontLists display lists.
    unsigned fontListBase = 0;
    // The white picture the one-pass shading binds in place of a plant's own.
    unsigned whiteTex = 0;
    // The ripple tool's copy of the screen.
    unsigned rippleTex = 0;
    // The pick bars' proxies and the one pellet list every food drop calls.
    unsigned verticalBarList = 0, horizontalBarList = 0;
    unsigned pelletList = 0;
    // The built-in pictures: the floor themes, the creature skins and the plant pictures. Each name
    // is made at start-up and given its image when it is first drawn.
    unsigned backgroundTex[4] = {};
    unsigned fishTex[kCreatureKindCount] = {};
    unsigned plantTex[kPlantPictureCount] = {};
    // Whether each theme picture is opaque all over, every texel's alpha full; unknown counts as not.
    bool backgroundOpaque[4] = {};
    // Whether each kind's skin, once uploaded, keeps an alpha channel (the built-in ones do not).
    bool skinHasAlpha[kCreatureKindCount] = {};
    // The floor's filtered picture as the camera sees it, its framebuffer and depth.
    unsigned floorPictureTex = 0, floorPictureFbo = 0, floorPictureDepth = 0;
    SeaFloorGlObjects floor;
    BubblesGlObjects bubbles;
    // The leaf-ring plant's picture, read from its file (models/scenery/LeafRingPlant.h).
    unsigned leafRingTex = 0;
    // The user's pictures as textures, made and freed by the renderer's picture loader
    // (render/UserPictureTextures.h).
    std::vector<unsigned> userPictureTex;
    // The display lists made through the drawing sink (the scenery's, the pellets'): the sink keeps
    // them here while the renderer has handed these objects over to it (render/GlDrawSink.h).
    std::vector<unsigned> sinkLists;
    // The wire shapes' lists.
    CWireShapeCache wireShapes;
};

// With the context that made them current: deletes every object `gl` names and sets every name to 0.
void ReleaseGlObjects(SceneGlObjects& gl);
