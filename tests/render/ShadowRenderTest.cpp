// The light's depth pass casts shadows on the sea floor, and only while "Show Water" is on.
#include <epoxy/gl.h>

#include <gtest/gtest.h>
#include <QOpenGLContext>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "RenderFixture.h"
#include "settings/Settings.h"
#include "geometry/ViewGeometry.h"

using rendertest::Rgb;
using rendertest::ShownAquarium;

namespace {

// A flat slab hanging above the floor: it casts a shadow and moves nowhere.
class CSlabFish : public CFishBase {
public:
    static constexpr FishClassData kData{.segments = 1, .pace = {}, .paceDraws = true, .hull = {}};
    CSlabFish() : CFishBase(kData) {}
    void Draw() {
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glNormal3f(0, 1, 0);
        glVertex3f(-6, 0, -3);
        glVertex3f(-6, 0, 3);
        glVertex3f(6, 0, 3);
        glVertex3f(6, 0, -3);
        glEnd();
        glEnable(GL_TEXTURE_2D);
    }
};

class Shadows : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        saved = g_settings;
        // No creature of the start scene and no bubble may pass through the pixel looked at.
        g_settings.bubbleSetting = 200;
        QuietTank();
        slabOps = std::make_unique<ScopedFishClassOps>("CFish01", kFishOps<CSlabFish>);
    }
    void TearDown() override {
        view().Scene().SetFishCount(1, 0);
        slabOps.reset();
        g_settings = saved;
        ShownAquarium::TearDown();
    }
    // The slab over the floor, under the light.
    void HangSlab() {
        g_settings.fishCount[1] = 1;
        view().Scene().SetFishCount(1, 1);
        view().Scene().Tank().Creature(1, 0)->m_pos = {0, -15, -60};
    }
    // Brightness of the floor straight below the slab, along the light's direction.
    int FloorBrightness() {
        Render();
        Render();  // the frame's lit passes use the depth pass of the frame before
        const Rgb p = At(0.5, 0.105);
        return p.r + p.g + p.b;
    }
    AquariumSettings saved;
    std::unique_ptr<ScopedFishClassOps> slabOps;
};

}  // namespace

TEST_F(Shadows, ASlabDarkensTheFloorUnderItOnlyWhileShowWaterIsOn) {
    g_settings.showShadow = 1;
    const int open = FloorBrightness();

    HangSlab();
    const int shaded = FloorBrightness();

    g_settings.showShadow = 0;
    // With the depth pass off the map keeps its last picture, and the lookup matrix loses the
    // light's view: the slab's shadow is gone from under it.
    const int waterOff = FloorBrightness();

    EXPECT_LT(shaded * 10, open * 8) << "open " << open << " shaded " << shaded;
    EXPECT_GT(waterOff * 10, open * 9) << "open " << open << " water off " << waterOff;
}

// The depth pass leaves the light's projection and view in place, read back here against the
// rules, and the lookup matrix the lit passes use is made from them; with "Show Water" off the
// view is the identity.
TEST_F(Shadows, TheDepthPassLooksFromTheLightThroughTheWindowsFrustum) {
    const auto near = [](double got, double want) {
        return std::abs(got - want) <= 1e-5 * std::max(1.0, std::abs(want));
    };
    for (const bool water : {true, false}) {
        g_settings.showShadow = water ? 1 : 0;
        view().Renderer().RenderShadowMap();
        ASSERT_NE(QOpenGLContext::currentContext(), nullptr);
        double projection[16], modelview[16], wantP[16],
            wantV[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        FrustumMatrix(
            ViewFrustum(view().Scene().Sizes().WindowWidth(), view().Scene().Sizes().WindowHeight()), wantP);
        if (water) LookAtMatrix(LightLook(), wantV);
        float pf[16], vf[16], wantLookup[16];
        for (int i = 0; i < 16; ++i) {
            EXPECT_PRED2(near, projection[i], wantP[i]) << "projection " << i;
            EXPECT_PRED2(near, modelview[i], wantV[i]) << "view " << i << (water ? "" : " (water off)");
            pf[i] = static_cast<float>(wantP[i]);
            vf[i] = static_cast<float>(wantV[i]);
        }
        ShadowLookupMatrix(pf, vf, wantLookup);
        for (int i = 0; i < 16; ++i)
            EXPECT_PRED2(near, view().Renderer().GlObjects().shadowTextureMatrix[i], wantLookup[i]) << "lookup " << i;
    }
}

// Without the shadow-ambient extension the lit and the shadowed floor come out of one colour pass;
// they must look as the dimmed pass under the lit one drew them, spot by spot and channel by channel.
TEST_F(Shadows, OneColourPassShadesTheFloorAsTheDimmedPassUnderTheLitOneDid) {
    if (view().Scene().Road().shadowAmbient) GTEST_SKIP() << "this driver dims shadows in the depth test";
    ASSERT_TRUE(view().Scene().Road().shadeInOnePass);
    g_settings.showShadow = 1;
    HangSlab();

    struct Spot {
        const char* what;
        double x, y;
    };
    const Spot spots[] = {
        {"in the slab's shadow", 0.5, 0.105},
        {"lit, beside the shadow", 0.3, 0.105},
        {"lit, further back", 0.7, 0.2},
        {"lit, near the front", 0.5, 0.02},
    };
    auto shoot = [&](bool onePass) {
        ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = onePass; });
        Render();
        Render();
        std::vector<Rgb> seen;
        for (const Spot& s : spots) seen.push_back(At(s.x, s.y));
        return seen;
    };
    const std::vector<Rgb> twoPasses = shoot(false);
    const std::vector<Rgb> onePass = shoot(true);
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        const Rgb& a = twoPasses[i];
        const Rgb& b = onePass[i];
        const int off = std::max({std::abs(b.r - a.r), std::abs(b.g - a.g), std::abs(b.b - a.b)});
        EXPECT_LE(off, 4) << spots[i].what << ": two passes " << a.r << ' ' << a.g << ' ' << a.b
                          << ", one pass " << b.r << ' ' << b.g << ' ' << b.b;
    }
    // The shadow is the dim shade, neither dropped to black nor lit.
    const Rgb shade = onePass[0], lit = onePass[1];
    EXPECT_GT((shade.r + shade.g + shade.b) * 5, lit.r + lit.g + lit.b);
    EXPECT_LT((shade.r + shade.g + shade.b) * 10, (lit.r + lit.g + lit.b) * 6);
}

// The scenery the colour pass shades with the shadow test, blended plants and untextured decoration
// among it, looks the same drawn in one pass as under the dimmed pass. Compared as 32 x 32 cell
// means: the soft rims of shadows and blended leaf edges may shift a little, and the plants sway
// between the frames.
TEST_F(Shadows, OneColourPassLeavesTheWholeSceneryAsTheTwoPassesDrewIt) {
    if (view().Scene().Road().shadowAmbient) GTEST_SKIP() << "this driver dims shadows in the depth test";
    ASSERT_TRUE(view().Scene().Road().shadeInOnePass);
    g_settings.showShadow = 1;
    // The help hides itself after a number of frames counted across the process, which could fall
    // between the two shots of a scene.
    view().Scene().Help().Show(0);
    HangSlab();
    struct Scene {
        const char* what;
        int theme;   // the floor's colour and picture
        int plants;  // of each kind drawn with the floor
    };
    const Scene scenes[] = {
        {"the floor alone", 0, 0},          {"the floor and its plants", 0, 1},
        {"the second theme's floor", 1, 1}, {"the third theme's floor", 2, 1},
        {"the fourth theme's floor", 3, 1},
    };
    constexpr int kCell = 32;
    for (const Scene& scene : scenes) {
        g_settings.background = scene.theme;
        for (int k = 14; k <= 16; ++k) g_settings.plantCount[k] = scene.plants;
        auto shoot = [&](bool onePass) {
            ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = onePass; });
            Render();
            Render();
            return pixels;
        };
        const std::vector<std::uint8_t> twoPasses = shoot(false);
        const std::vector<std::uint8_t> onePass = shoot(true);
        ASSERT_EQ(onePass.size(), twoPasses.size());
        double worst = 0, total = 0;
        int cells = 0;
        for (int cy = 0; cy + kCell <= height; cy += kCell)
            for (int cx = 0; cx + kCell <= width; cx += kCell, ++cells) {
                double cell = 0;
                for (int ch = 0; ch < 3; ++ch) {
                    long sum = 0;
                    for (int y = cy; y < cy + kCell; ++y)
                        for (int x = cx; x < cx + kCell; ++x) {
                            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4 + ch;
                            sum += onePass[i] - twoPasses[i];
                        }
                    cell = std::max(cell, std::abs(static_cast<double>(sum)) / (kCell * kCell));
                }
                worst = std::max(worst, cell);
                total += cell;
            }
        EXPECT_LT(worst, 8.0) << scene.what << ": a cell moved by " << worst << " levels";
        EXPECT_LT(total / cells, 0.5) << scene.what << ": the picture as a whole moved";
    }
}

TEST_F(Shadows, TheMapIsDrawnIntoItsTextureAndTheStartUpDepthBufferKeepsNoStorage) {
    g_settings.showShadow = 1;
    view().RenderFrame();
    ASSERT_NE(QOpenGLContext::currentContext(), nullptr);

    GLint attached = 0, type = 0;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, view().Renderer().GlObjects().shadowFramebuffer);
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT, &type);
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT, &attached);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    EXPECT_EQ(type, GL_TEXTURE);
    EXPECT_EQ(static_cast<unsigned>(attached), view().Renderer().GlObjects().shadowTexture);

    // A depth buffer of the largest map size would hold megabytes for nothing.
    GLint width = -1, height = -1;
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, view().Renderer().GlObjects().shadowDepthBuffer);
    glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_WIDTH_EXT, &width);
    glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_HEIGHT_EXT, &height);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}
