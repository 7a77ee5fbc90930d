// The frame as its list of passes: which passes each driver's road draws, in which order, and in
// which of them the tank takes its step.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"

using rendertest::SettingsRestoringAquarium;

namespace {

std::string Describe(const std::vector<FramePassRecord>& passes) {
    std::string text;
    for (const FramePassRecord& p : passes)
        text += std::string(rendertest::PassName(p.pass)) + (p.tankStepped ? "+step " : " ");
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
        TakeShape(road.shadowAmbient, road.onePass, road.tool, road.showShadow);
        std::vector<FramePass> planned;
        for (const FramePassRecord& p : road.expected) planned.push_back(p.pass);
        EXPECT_EQ(scene.FramePasses(), planned) << road.name;
        const std::uint64_t before = scene.Stats().TurnCount();
        view().RenderFrame();
        EXPECT_EQ(Describe(view().Renderer().LastFramePasses()), Describe(road.expected)) << road.name;
        std::uint64_t steps = 0;
        for (const FramePassRecord& p : road.expected) steps += p.tankStepped;
        EXPECT_EQ(scene.Stats().TurnCount() - before, steps) << road.name;
    }
}

// A road given to the frame as it is made is the one it takes from start-up on, whatever the driver
// reads: here a driver that needs maps of powers of two no larger than 256 and dims the shadowed
// scene in a pass of its own (the test's driver has textures of any size and the one-pass shading).
TEST(GivenRoad, TheFrameTakesTheRoadItWasMadeWithFromStartUpOn) {
    const AquariumSettings saved = g_settings;
    DriverRoad road;
    road.npotTextures = false;
    road.maxShadowMapSize = 256;
    auto frame = std::make_unique<CMainFrame>(g_settings, road);
    ASSERT_EQ(frame->OnCreate(), 0);
    CAquariumWnd& view = frame->m_wndView;
    EXPECT_EQ(view.Scene().Road(), road);
    // The start-up map's storage was made at the size the window will want on this road, and no
    // picture of the one-pass shading was made.
    ASSERT_TRUE(view.MakeContextCurrent());
    GLint storedW = 0, storedH = 0;
    glBindTexture(GL_TEXTURE_2D, view.Renderer().GlObjects().shadowTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &storedW);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &storedH);
    EXPECT_EQ(storedW, 256);
    EXPECT_EQ(storedH, 256);
    EXPECT_EQ(view.Renderer().GlObjects().whiteTex, 0u);
    frame->ShowCoveringScreen();
    ASSERT_TRUE(rendertest::WaitFor([&] { return view.Scene().Stats().FrameCount() > 0; }));
    EXPECT_EQ(view.Scene().Sizes().ShadowMapWidth(), 256);
    EXPECT_EQ(view.Scene().Sizes().ShadowMapHeight(), 256);
    EXPECT_EQ(view.Scene().FramePasses()[1], FramePass::kDimScene);
    EXPECT_EQ(view.Renderer().LastFramePasses()[1].pass, FramePass::kDimScene);
    frame.reset();
    g_settings = saved;
}

}  // namespace
