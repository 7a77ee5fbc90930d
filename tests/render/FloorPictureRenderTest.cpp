// The sea floor's filtered picture is kept as the camera sees it and read back texel for pixel: the
// floor must look as it does drawn straight from its picture, through every theme and zoom.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "RenderFixture.h"
#include "formats/PicturePreload.h"
#include "settings/Settings.h"

using rendertest::ShownAquarium;

namespace {

class FloorPicture : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        saved = g_settings;
        savedZoom = view().Scene().Input().Zoom();
        // Nothing but the floor and the scenery may change from one frame to the next.
        g_settings.bubbleSetting = 200;
        g_settings.backLocked = 1;
        g_settings.frontLocked = 1;
        // The plants sway from frame to frame.
        std::fill(std::begin(g_settings.plantCount), std::end(g_settings.plantCount), 0);
        QuietTank();
        // The help hides itself after a number of frames, which could fall between two shots.
        view().Scene().Help().Show(0);
    }
    void TearDown() override {
        view().Scene().Input().SetZoom(savedZoom);
        ChangeRoad([&](DriverRoad& road) { road.floorPictureBroken = false; });
        g_settings = saved;
        ShownAquarium::TearDown();
    }
    std::vector<std::uint8_t> Shoot(bool kept) {
        ChangeRoad([&](DriverRoad& road) { road.floorPictureBroken = !kept; });
        Render();
        Render();  // the frame's lit passes use the depth pass of the frame before
        return pixels;
    }
    AquariumSettings saved;
    float savedZoom = 0;
};

}  // namespace

TEST_F(FloorPicture, TheKeptPictureShowsTheFloorAsItsOwnFilteringDrewIt) {
    struct Case {
        int theme;
        float zoom;
        bool shadeInOnePass;
    };
    // In this order, so a picture kept from the case before would show if it were not drawn again.
    const Case cases[] = {{0, -5.0f, true},  {1, -5.0f, true},  {2, -5.0f, true}, {3, -5.0f, true},
                          {3, -12.0f, true}, {0, -12.0f, true}, {0, -5.0f, false}};
    const bool onePass = view().Scene().Road().shadeInOnePass;
    for (const Case& c : cases) {
        g_settings.background = c.theme;
        view().Scene().Input().SetZoom(c.zoom);
        ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = onePass && c.shadeInOnePass; });
        const std::vector<std::uint8_t> straight = Shoot(false);
        const std::vector<std::uint8_t> kept = Shoot(true);
        ASSERT_EQ(kept.size(), straight.size());
        int worst = 0;
        long off = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (i % 4 == 3) continue;
            const int d = std::abs(kept[i] - straight[i]);
            worst = std::max(worst, d);
            if (d > 2) ++off;
        }
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << " zoom " << c.zoom << " one pass "
                                        << view().Scene().Road().shadeInOnePass);
        // The kept texel holds 8 bits where the filter's own result may hold more, which the lit
        // shade's scale can show as a few levels on a handful of pixels.
        EXPECT_LE(worst, 8);
        EXPECT_LT(off, 200) << "channels off by more than 2 levels";
    }
    ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = onePass; });
}

TEST_F(FloorPicture, TheKeptPictureHoldsNoDepthBufferBetweenFrames) {
    Render();
    ASSERT_NE(view().Renderer().GlObjects().floorPictureTex, 0u);
    GLint w = -1, h = -1;
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, view().Renderer().GlObjects().floorPictureDepth);
    glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_WIDTH_EXT, &w);
    glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_HEIGHT_EXT, &h);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    EXPECT_EQ(w * h, 0);
}

// At the start's camera the floor fills the lower quarter of the window: the kept picture holds that
// much, the whole width and no more rows than the floor reaches.
TEST_F(FloorPicture, TheKeptPictureHoldsOnlyTheRowsTheFloorReaches) {
    for (float zoom : {-5.0f, -12.0f}) {
        view().Scene().Input().SetZoom(zoom);
        Render();
        ASSERT_NE(view().Renderer().GlObjects().floorPictureTex, 0u);
        glBindTexture(GL_TEXTURE_2D, view().Renderer().GlObjects().floorPictureTex);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, width) << "zoom " << zoom;
        EXPECT_GT(h, height / 10) << "zoom " << zoom;
        EXPECT_LT(h, height / 2) << "zoom " << zoom;
    }
}

TEST_F(FloorPicture, AnOpaqueFloorLooksAsItDidBlendedAndAlphaTested) {
    // The theme pictures shipped are opaque, which is what lets the floor skip both.
    const bool onePass = view().Scene().Road().shadeInOnePass;
    for (int theme = 0; theme < 4; ++theme) {
        // A theme's picture is read when the floor first wears it.
        ASSERT_NE(view().Renderer().FloorTexture(theme), 0u);
        EXPECT_TRUE(view().Renderer().GlObjects().backgroundOpaque[theme]) << "theme " << theme;
    }
    for (const bool shadeInOnePass : {true, false}) {
        ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = onePass && shadeInOnePass; });
        for (int theme = 0; theme < 4; ++theme) {
            for (const float zoom : {-5.0f, -12.0f}) {
                g_settings.background = theme;
                view().Scene().Input().SetZoom(zoom);
                view().Renderer().TestGlObjects().backgroundOpaque[theme] = false;
                const std::vector<std::uint8_t> tested = Shoot(true);
                view().Renderer().TestGlObjects().backgroundOpaque[theme] = true;
                const std::vector<std::uint8_t> skipped = Shoot(true);
                ASSERT_EQ(tested.size(), skipped.size());
                EXPECT_EQ(rendertest::DifferingElements(tested, skipped), 0u)
                    << "theme " << theme << " zoom " << zoom << " one pass "
                    << view().Scene().Road().shadeInOnePass;
            }
        }
    }
    ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = onePass; });
}

TEST(PictureOpacity, OnlyAPictureReadWithFullAlphaEverywhereIsOpaque) {
    auto picture = [](bool read, std::vector<std::uint8_t> alphas) {
        PreparedPicture p;
        p.mipmapped = true;
        p.read = read;
        if (!alphas.empty()) {
            RgbaLevel level;
            level.width = static_cast<int>(alphas.size());
            level.height = 1;
            for (std::uint8_t a : alphas) level.pixels.insert(level.pixels.end(), {10, 20, 30, a});
            p.levels.push_back(level);
            // A smaller level's alpha never counts: it is made from the first.
            p.levels.push_back(RgbaLevel{1, 1, {0, 0, 0, 0}});
        }
        return p;
    };
    struct Case {
        const char* what;
        PreparedPicture picture;
        bool opaque;
    };
    const Case cases[] = {
        {"all full", picture(true, {255, 255, 255, 255}), true},
        {"one texel", picture(true, {255}), true},
        {"first see-through", picture(true, {0, 255, 255, 255}), false},
        {"last nearly full", picture(true, {255, 255, 255, 254}), false},
        {"a keyed black one inside", picture(true, {255, 255, 0, 255}), false},
        {"not read", picture(false, {255, 255}), false},
        {"no levels", picture(true, {}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PictureOpaque(c.picture), c.opaque) << c.what;
}

TEST_F(FloorPicture, TheBackdropLeftOutUnderTheFloorChangesNoPixel) {
    const bool onePass = view().Scene().Road().shadeInOnePass;
    for (const bool shadeInOnePass : {true, false}) {
        ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = onePass && shadeInOnePass; });
        for (int theme = 0; theme < 4; ++theme) {
            for (const float zoom : {-5.0f, -12.0f}) {
                g_settings.background = theme;
                view().Scene().Input().SetZoom(zoom);
                const std::vector<std::uint8_t> scissored = Shoot(true);
                const int covered = view().Renderer().FloorCoveredRows();
                SCOPED_TRACE(testing::Message()
                             << "theme " << theme << " zoom " << zoom << " one pass "
                             << view().Scene().Road().shadeInOnePass << " rows " << covered);
                // The floor fills the window's foot in every theme: otherwise nothing is tested.
                EXPECT_GT(covered, 50);
                EXPECT_LT(covered, view().height());
                // The same view keeps its picture and its count until told otherwise.
                view().Renderer().SetFloorCoveredRows(0);
                const std::vector<std::uint8_t> whole = Shoot(true);
                view().Renderer().SetFloorCoveredRows(covered);
                ASSERT_EQ(whole.size(), scissored.size());
                EXPECT_EQ(rendertest::DifferingElements(whole, scissored), 0u);
            }
        }
    }
    ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = onePass; });
}
