#pragma once
// The frame as its list of passes: which passes a frame draws, in order, on a driver's road and with
// the tool in use.
#include <vector>

#include "scene/DriverRoad.h"

// Where the frame's passes draw, in the order the frame draws them. A scene pass ends with the game's
// step: the tank moves once per scene pass, shown or not.
enum class FramePass {
    kHelpText,       // the 3D help, when shown
    kDimStep,        // one-pass shading: the backdrop's colours step on and the tank steps, unseen
    kDimScene,       // two-pass shading: the shadowed scene, dim, then the tank steps, unseen
    kLitScene,       // the lit scene (floor, floor plants, backdrop), then the tank steps, shown
    kPlantLayer,     // the plants in front of the creatures
    kRippleOverlay,  // the ripple tool's copy of the frame
    kShadowMap,      // the depth pass from the light for the next frame, then the tank steps
};

// One pass of a drawn frame, and whether the tank stepped in it.
struct FramePassRecord {
    FramePass pass;
    bool tankStepped;
    bool operator==(const FramePassRecord&) const = default;
};

// The passes a frame draws on `road` with tool `tool` in use.
std::vector<FramePass> FramePasses(const DriverRoad& road, int tool);
