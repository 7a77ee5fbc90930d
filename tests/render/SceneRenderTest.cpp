#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "models/scenery/Scenery.h"
#include "platform/Random.h"
#include "settings/Settings.h"

using rendertest::Rgb;
using rendertest::ShownAquarium;

namespace {

// A point high on the backdrop, above everything that stands on the floor.
constexpr double kTopX = 0.5, kTopY = 0.95;

class SceneRender : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        saved = g_settings;
        // Only the backdrop mode under test is on.
        g_settings.backFixed = g_settings.backGradient = g_settings.backAuto = 0;
    }
    void TearDown() override {
        g_settings = saved;
        ShownAquarium::TearDown();
    }
    AquariumSettings saved;
};

}  // namespace

TEST(ViewConstruction, SceneryTakesItsRandomNumbersInDeclarationOrder) {
    platform::RandReset();
    CAquariumWnd view{g_settings};
    EXPECT_EQ(platform::RandDrawCount(), 709u);
}

TEST_F(SceneRender, SolidBackdropShowsItsColour) {
    g_settings.backFixed = 1;
    g_settings.backColor = 0x0000FF;  // red
    Render();
    const Rgb red = At(kTopX, kTopY);
    g_settings.backColor = 0xFF0000;  // blue
    Render();
    const Rgb blue = At(kTopX, kTopY);
    EXPECT_GT(red.r, 60);
    EXPECT_GT(red.r, 3 * std::max(red.g, red.b));
    EXPECT_GT(blue.b, 60);
    EXPECT_GT(blue.b, 3 * std::max(blue.r, blue.g));
}

// Where the window is wider than 16:10, or taller than wide, the camera sees past the tank's own
// wall at the zoom's farthest: the wall reaches the window's edges rather than leave black there.
TEST_F(SceneRender, TheBackdropReachesTheEdgesOfAWideOrTallWindow) {
    g_settings.backFixed = 1;
    g_settings.backColor = 0x0000FF;  // red
    QuietTank();
    const int shownW = view().Scene().Sizes().WindowWidth(), shownH = view().Scene().Sizes().WindowHeight();
    struct Shape {
        int w, h;
        double fx[2], fy;
    };
    const Shape shapes[] = {
        {1280, 720, {0.002, 0.998}, 0.97},  // 16:9
        {1280, 540, {0.002, 0.998}, 0.97},  // 21:9
        {450, 800, {0.02, 0.98}, 0.998},    // upright, 9:16
    };
    for (const Shape& shape : shapes) {
        view().Renderer().Resize(shape.w, shape.h);
        Render();
        for (double fx : shape.fx) {
            const Rgb c = At(fx, shape.fy);
            EXPECT_TRUE(c.r > 60 && c.r > 3 * std::max(c.g, c.b))
                << shape.w << "x" << shape.h << " at (" << fx << ", " << shape.fy << "): " << int(c.r) << ","
                << int(c.g) << "," << int(c.b);
        }
    }
    view().Renderer().Resize(shownW, shownH);
}

// A tall window sees nearer than the sea floor's grid reaches: no backdrop shows in that strip, so
// the floor does not float in water; the top still shows the backdrop.
TEST_F(SceneRender, NoBackdropShowsBelowTheSeaFloorOfATallWindow) {
    g_settings.backFixed = 1;
    g_settings.backColor = 0x0000FF;  // red
    QuietTank();
    const int shownW = view().Scene().Sizes().WindowWidth(), shownH = view().Scene().Sizes().WindowHeight();
    for (const auto& [w, h] : {std::pair{450, 800}, std::pair{360, 800}}) {
        view().Renderer().Resize(w, h);
        Render();
        // The front edge (y -22, z -52) seen from the camera at z -5 lies 22 / 47 below the axis, of
        // the 0.4 x h / w the window sees each way at unit distance: 17 % up a 9:16 window.
        const double edge = 0.5 - (22.0 / 47.0) / (2 * 0.4 * h / w);
        const auto red = [](const Rgb& c) { return c.r > 60 && c.r > 3 * std::max(c.g, c.b); };
        int redBelow = 0;
        for (int y = 0; y < static_cast<int>((edge - 0.01) * h); ++y)
            for (int x = 0; x < w; ++x) redBelow += red(At((x + 0.5) / w, (y + 0.5) / h));
        EXPECT_EQ(redBelow, 0) << w << "x" << h << ": pixels of the backdrop below the floor's front edge";
        EXPECT_TRUE(red(At(0.5, 0.99))) << w << "x" << h << ": the backdrop at the top";
    }
    view().Renderer().Resize(shownW, shownH);
}

TEST_F(SceneRender, GradientRunsFromTheLowerToTheUpperColour) {
    g_settings.backGradient = 1;
    g_settings.backColor1 = 0x0000FF;  // upper: red
    g_settings.backColor2 = 0x00FF00;  // lower: green
    // Both samples lie clear of the bubbles' column in the middle; with the swimming fish and the
    // net put away, only the backdrop is there.
    QuietTank();
    Render();
    const Rgb top = At(0.4, 0.98), low = At(0.4, 0.4);
    EXPECT_GT(top.r - top.g, low.r - low.g) << top.r << "," << top.g << " vs " << low.r << "," << low.g;
    EXPECT_GT(low.g, low.r);
}

TEST_F(SceneRender, SolidColourUnderAGradientIsHidden) {
    g_settings.backFixed = 1;
    g_settings.backColor = 0xFF0000;
    g_settings.backGradient = 1;
    g_settings.backColor1 = g_settings.backColor2 = 0x0000FF;
    Render();
    const Rgb p = At(kTopX, kTopY);
    EXPECT_GT(p.r, 3 * p.b);
}

TEST_F(SceneRender, CyclingBackdropChangesBetweenFrames) {
    g_settings.backAuto = 1;
    g_settings.backLocked = 0;
    Render();
    const Rgb first = At(kTopX, kTopY);
    for (int i = 0; i < 60; ++i) view().RenderFrame();
    Render();
    const Rgb later = At(kTopX, kTopY);
    EXPECT_GT(std::abs(first.r - later.r) + std::abs(first.g - later.g) + std::abs(first.b - later.b), 10);
}

TEST_F(SceneRender, FogDensityFollowsTheSetting) {
    g_settings.backFixed = 1;
    g_settings.backColor = 0xFFFFFF;
    g_settings.fogSetting = 0;
    Render();
    Render();  // fog state is set by the passes of the frame before
    const Rgb clear = At(kTopX, kTopY);
    g_settings.fogSetting = 100;
    Render();
    Render();
    const Rgb foggy = At(kTopX, kTopY);
    EXPECT_GT(clear.r + clear.g + clear.b, 200);
    EXPECT_LT(foggy.r + foggy.g + foggy.b, 15);
}

TEST_F(SceneRender, TurnPassesPerFrameFollowTheShadowSettings) {
    struct Case {
        bool ambient;
        bool onePass;  // without the extension: dim and lit shading in one colour pass
        int showShadow;
        bool allEaten;
        std::uint64_t passes;
    };
    const Case cases[] = {
        {true, false, 1, false, 2},  {true, false, 0, false, 1}, {false, true, 1, false, 3},
        {false, true, 0, false, 2},  {true, false, 1, true, 1},  {false, true, 0, true, 0},
        {false, false, 1, false, 3}, {false, false, 0, true, 0},
    };
    const DriverRoad driver = view().Scene().Road();
    for (const Case& c : cases) {
        if (c.onePass && !driver.shadeInOnePass) continue;  // this driver lacks the texture units for it
        ChangeRoad([&](DriverRoad& road) {
            road.shadowAmbient = c.ambient;
            road.shadeInOnePass = c.onePass;
        });
        g_settings.showShadow = c.showShadow;
        EatEveryFish(c.allEaten);
        const auto before = view().Scene().Stats().TurnCount();
        view().RenderFrame();
        EXPECT_EQ(view().Scene().Stats().TurnCount() - before, c.passes)
            << "ambient " << c.ambient << " one pass " << c.onePass << " water " << c.showShadow << " eaten "
            << c.allEaten;
    }
    view().Scene().TakeRoad(driver);
    EatEveryFish(false);
}

// The changing backdrop moves on once per scene pass, the dimmed pass's too, whether that pass
// draws the scenery or only steps the game.
TEST_F(SceneRender, ChangingBackdropStepsOncePerScenePass) {
    g_settings.backAuto = 1;
    g_settings.backLocked = 0;
    g_settings.showShadow = 1;
    const DriverRoad driver = view().Scene().Road();
    ChangeRoad([&](DriverRoad& road) { road.shadowAmbient = false; });
    view().RenderFrame();  // the first drawing takes the saved phase
    const ColourPhases& phases = view().Scene().Colours().Shown();
    for (const bool shadeInOnePass : {false, true}) {
        if (shadeInOnePass && !driver.shadeInOnePass) continue;
        ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = shadeInOnePass; });
        const float before = phases.backdrop;
        view().RenderFrame();
        // The depth pass, the dimmed pass and the lit pass.
        EXPECT_NEAR(phases.backdrop - before, 0.3f, 1e-3f) << "one pass " << shadeInOnePass;
    }
    view().Scene().TakeRoad(driver);
}

TEST_F(SceneRender, BladePlantScalesAreTheListedValuesDividedBySix) {
    // The listed scales; a product with the reciprocal of 6 differs from the quotient in the last
    // bit for 8 of these 30 values.
    const float listed[10][3] = {{4.6f, 3, 0.05f},     {5.08f, 3, 0.05f},    {4.66f, 3.4f, 0.05f},
                                 {4.96f, 3.3f, 0.05f}, {4.72f, 3.1f, 0.05f}, {5.08f, 3.2f, 0.05f},
                                 {4.84f, 3, 0.05f},    {4.78f, 3.1f, 0.05f}, {5.08f, 3.3f, 0.05f},
                                 {5.14f, 3.1f, 0.05f}};
    for (int i = 0; i < 10; ++i) {
        const auto& scale = view().Scene().Plants().Object<CBladePlant>(i).m_size;
        EXPECT_EQ(scale.x, listed[i][0] / 6.0f) << i;
        EXPECT_EQ(scale.y, listed[i][1] / 6.0f) << i;
        EXPECT_EQ(scale.z, listed[i][2] / 6.0f) << i;
    }
}
