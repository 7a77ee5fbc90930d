#pragma once
// The road a driver's features set the frame on: which passes draw the shadowed scene, how large the
// shadow map may be, how picking finds what lies under the pointer. The renderer reads the driver's
// road at start-up and gives it to the scene state, unless the state was given a road when it was
// made: a test takes each road so, whatever the driver it runs on.

// How picking finds what lies under the pointer: by clipping the proxies against the pick window
// (the default), or with OpenGL selection renders, the reference it is checked against.
enum class PickMethod { kClipping, kSelection };

struct DriverRoad {
    // The shadow test dims what it fails (GL_ARB_shadow_ambient): the lit pass alone shades.
    bool shadowAmbient = false;
    // Without that extension the scenery is lit and dimmed in one colour pass through three texture
    // units; a driver without them draws a dimmed pass under the lit one instead.
    bool shadeInOnePass = false;
    // Textures of any size; without them the shadow map's sides are powers of two.
    bool npotTextures = false;
    // The largest side the shadow map may have on this driver; 0 while unknown (no limit).
    int maxShadowMapSize = 0;
    PickMethod pickMethod = PickMethod::kClipping;
    // Where every fragment a creature draws has an alpha of one, the creatures are drawn without
    // blending and alpha test. Off only in tests: then they are always blended and alpha tested.
    bool creatureAlphaShortcut = true;
    // The floor is drawn straight from its own picture: the framebuffer for the kept floor picture
    // failed on this driver.
    bool floorPictureBroken = false;

    bool operator==(const DriverRoad&) const = default;
};
