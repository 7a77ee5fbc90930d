// The frame's pass list on each driver's road, the shadow map's size rule and the sizes it follows,
// and which road the scene takes: the driver's, or one given when the state was made.
#include <gtest/gtest.h>

#include <vector>

#include "scene/Commands.h"
#include "scene/SceneState.h"

namespace {

using P = FramePass;

DriverRoad Road(bool ambient, bool onePass) {
    DriverRoad road;
    road.shadowAmbient = ambient;
    road.shadeInOnePass = onePass;
    return road;
}

}  // namespace

TEST(ScenePasses, EachRoadAndToolGiveTheirPassesInOrder) {
    struct Case {
        const char* name;
        DriverRoad road;
        int tool;
        std::vector<FramePass> passes;
    };
    const Case cases[] = {
        {"shadow ambient",
         Road(true, false),
         ID_TOOL_NET,
         {P::kHelpText, P::kLitScene, P::kPlantLayer, P::kShadowMap}},
        {"one colour pass",
         Road(false, true),
         ID_TOOL_NET,
         {P::kHelpText, P::kDimStep, P::kLitScene, P::kPlantLayer, P::kShadowMap}},
        {"dim pass under the lit one",
         Road(false, false),
         ID_TOOL_CAMERA,
         {P::kHelpText, P::kDimScene, P::kLitScene, P::kPlantLayer, P::kShadowMap}},
        {"ripple tool",
         Road(true, false),
         ID_TOOL_RIPPLE,
         {P::kHelpText, P::kLitScene, P::kPlantLayer, P::kRippleOverlay, P::kShadowMap}},
        {"ripple tool, one colour pass",
         Road(false, true),
         ID_TOOL_RIPPLE,
         {P::kHelpText, P::kDimStep, P::kLitScene, P::kPlantLayer, P::kRippleOverlay, P::kShadowMap}},
        {"zoom tool",
         Road(false, false),
         ID_TOOL_ZOOM_IN,
         {P::kHelpText, P::kDimScene, P::kLitScene, P::kPlantLayer, P::kShadowMap}},
    };
    AquariumSettings settings;
    for (const Case& c : cases) {
        EXPECT_EQ(FramePasses(c.road, c.tool), c.passes) << c.name;
        // The state's list is the one of its road and its tool.
        CSceneState state(settings, c.road);
        state.Input().SetTool(c.tool);
        EXPECT_EQ(state.FramePasses(), c.passes) << c.name;
    }
}

TEST(ScenePasses, TheShadowMapIsAPowerOfTwoWhereTheDriverNeedsItAndNoLargerThanItAllows) {
    struct Case {
        bool npot;
        int max;
        int w, h;
        int wantW, wantH;
    };
    const Case cases[] = {
        {false, 0, 1280, 800, 1024, 512},  {true, 0, 1280, 800, 1280, 800},  {true, 512, 1280, 800, 512, 512},
        {false, 512, 1280, 300, 512, 256}, {true, 2048, 3000, 99, 2048, 99}, {false, 2048, 1, 1, 1, 1},
        {false, 0, 1024, 1023, 1024, 512},
    };
    for (const Case& c : cases) {
        DriverRoad road;
        road.npotTextures = c.npot;
        road.maxShadowMapSize = c.max;
        int w = c.w, h = c.h;
        ShadowMapSizeFor(road, w, h);
        EXPECT_EQ(w, c.wantW) << c.w << " x " << c.h << " npot " << c.npot << " max " << c.max;
        EXPECT_EQ(h, c.wantH) << c.w << " x " << c.h << " npot " << c.npot << " max " << c.max;
    }
}

TEST(ScenePasses, TheMapFollowsTheWindowButAMinimisedWindowKeepsIt) {
    DriverRoad road;
    road.npotTextures = false;
    road.maxShadowMapSize = 2048;
    CViewSizes sizes;
    // The start size, until the window is first sized.
    EXPECT_EQ(sizes.ShadowMapWidth(), 1024);
    EXPECT_EQ(sizes.ShadowMapHeight(), 768);
    sizes.SetWindowSize(1280, 800);
    EXPECT_TRUE(sizes.FitShadowMap(road));
    EXPECT_EQ(sizes.ShadowMapWidth(), 1024);
    EXPECT_EQ(sizes.ShadowMapHeight(), 512);
    // The same map for another window of the same powers: nothing to draw again.
    sizes.SetWindowSize(1100, 700);
    EXPECT_FALSE(sizes.FitShadowMap(road));
    // No width: the map stays as it was; no height counts as one row.
    sizes.SetWindowSize(0, 0);
    EXPECT_EQ(sizes.WindowHeight(), 1);
    EXPECT_FALSE(sizes.FitShadowMap(road));
    EXPECT_EQ(sizes.ShadowMapWidth(), 1024);
    EXPECT_EQ(sizes.ShadowMapHeight(), 512);
    sizes.SetWindowSize(300, 0);
    EXPECT_TRUE(sizes.FitShadowMap(road));
    EXPECT_EQ(sizes.ShadowMapWidth(), 256);
    EXPECT_EQ(sizes.ShadowMapHeight(), 1);
}

TEST(ScenePasses, TheSceneTakesTheDriversRoadUnlessItWasGivenOne) {
    AquariumSettings settings;
    DriverRoad driver = Road(false, true);
    driver.npotTextures = true;
    driver.maxShadowMapSize = 2048;
    DriverRoad given = Road(true, false);
    given.pickMethod = PickMethod::kSelection;

    CSceneState plain(settings);
    EXPECT_EQ(plain.Road(), DriverRoad{});
    plain.TakeDriverRoad(driver);
    EXPECT_EQ(plain.Road(), driver);

    CSceneState told(settings, given);
    EXPECT_EQ(told.Road(), given);
    told.TakeDriverRoad(driver);
    EXPECT_EQ(told.Road(), given);
    // A road taken later stands from then on, given or not.
    told.TakeRoad(driver);
    EXPECT_EQ(told.Road(), driver);
    int w = 1280, h = 800;
    told.ShadowMapSizeFor(w, h);
    EXPECT_EQ(w, 1280);
}
