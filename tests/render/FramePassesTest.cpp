// The frame as its list of passes: which passes each driver's road draws, in which order, and in
// which of them the tank takes its step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"

using rendertest::SettingsRestoringAquarium;

namespace {

std::string Describe(const std::vector<FramePassRecord>& passes) {
    static const char* const kNames[] = {"help", "dim step", "dim scene", "lit scene",
                                         "plant layer", "ripple", "shadow map"};
    std::string text;
    for (const FramePassRecord& p : passes)
        text += std::string(kNames[static_cast<int>(p.pass)]) + (p.tankStepped ? "+step " : " ");
    return text;
}

using FramePassesTest = SettingsRestoringAquarium;

TEST_F(FramePassesTest, EachRoadDrawsItsPassesInOrderAndTheTankStepsOncePerScenePass) {
    using P = FramePass;
    struct Road {
        const char* name;
        bool shadowAmbient, onePass;
        int tool;
        int showShadow;
        std::vector<FramePassRecord> expected;
    };
    const Road roads[] = {
        {"shadow ambient", true, false, ID_TOOL_CAMERA, 1,
         {{P::kHelpText, false}, {P::kLitScene, true}, {P::kPlantLayer, false}, {P::kShadowMap, true}}},
        {"one colour pass", false, true, ID_TOOL_CAMERA, 1,
         {{P::kHelpText, false},
          {P::kDimStep, true},
          {P::kLitScene, true},
          {P::kPlantLayer, false},
          {P::kShadowMap, true}}},
        {"dim pass under the lit one", false, false, ID_TOOL_CAMERA, 1,
         {{P::kHelpText, false},
          {P::kDimScene, true},
          {P::kLitScene, true},
          {P::kPlantLayer, false},
          {P::kShadowMap, true}}},
        // Without "Show Water" the map is cleared but no scene is drawn from the light.
        {"ripple tool, no shadow", true, false, ID_TOOL_RIPPLE, 0,
         {{P::kHelpText, false},
          {P::kLitScene, true},
          {P::kPlantLayer, false},
          {P::kRippleOverlay, false},
          {P::kShadowMap, false}}},
    };
    CSceneState& scene = view().Scene();
    for (const Road& road : roads) {
        ChangeRoad([&](DriverRoad& r) {
            r.shadowAmbient = road.shadowAmbient;
            r.shadeInOnePass = road.onePass;
        });
        view().SelectTool(road.tool);
        g_settings.showShadow = road.showShadow;
        std::vector<FramePass> planned;
        for (const FramePassRecord& p : road.expected) planned.push_back(p.pass);
        EXPECT_EQ(scene.FramePasses(), planned) << road.name;
        const std::uint64_t before = scene.Stats().FishPassCount();
        view().RenderFrame();
        EXPECT_EQ(Describe(view().Renderer().LastFramePasses()), Describe(road.expected)) << road.name;
        std::uint64_t steps = 0;
        for (const FramePassRecord& p : road.expected) steps += p.tankStepped;
        EXPECT_EQ(scene.Stats().FishPassCount() - before, steps) << road.name;
    }
}

}  // namespace
