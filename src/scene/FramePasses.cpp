#include "scene/FramePasses.h"

#include "scene/Tools.h"

std::vector<FramePass> FramePasses(const DriverRoad& road, int tool) {
    std::vector<FramePass> passes{FramePass::kHelpText};
    // Drivers without the shadow-ambient extension draw the shadowed scene first: in the lit pass's
    // own texture units (only the game's step is left to do), or as a dim pass of its own.
    if (road.shadeInOnePass)
        passes.push_back(FramePass::kDimStep);
    else if (!road.shadowAmbient)
        passes.push_back(FramePass::kDimScene);
    passes.push_back(FramePass::kLitScene);
    passes.push_back(FramePass::kPlantLayer);
    if (ToolTraitsOf(tool).rippleOverlay) passes.push_back(FramePass::kRippleOverlay);
    passes.push_back(FramePass::kShadowMap);
    return passes;
}
