// The light's depth pass casts shadows on the sea floor, and only while "Show Water" is on.
#include <epoxy/gl.h>

#include <gtest/gtest.h>
#include <QOpenGLContext>

#include "RenderFixture.h"
#include "scene/Settings.h"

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
        view().SetFishCount(1, 0);
        slabOps.reset();
        g_settings = saved;
        ShownAquarium::TearDown();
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

    g_settings.fishCount[1] = 1;
    view().SetFishCount(1, 1);
    view().m_fishArrays[1][0]->m_pos = {0, -15, -60};
    const int shaded = FloorBrightness();

    g_settings.showShadow = 0;
    // With the depth pass off the map keeps its last picture, and the lookup matrix loses the
    // light's view: the slab's shadow is gone from under it.
    const int waterOff = FloorBrightness();

    EXPECT_LT(shaded * 10, open * 8) << "open " << open << " shaded " << shaded;
    EXPECT_GT(waterOff * 10, open * 9) << "open " << open << " water off " << waterOff;
}

TEST_F(Shadows, TheMapIsDrawnIntoItsTextureAndTheStartUpDepthBufferKeepsNoStorage) {
    g_settings.showShadow = 1;
    view().RenderFrame();
    ASSERT_NE(QOpenGLContext::currentContext(), nullptr);

    GLint attached = 0, type = 0;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, g_shadowFramebuffer);
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT, &type);
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT, &attached);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    EXPECT_EQ(type, GL_TEXTURE);
    EXPECT_EQ(static_cast<unsigned>(attached), g_shadowTexture);

    // A depth buffer of the largest map size would hold megabytes for nothing.
    GLint width = -1, height = -1;
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, g_shadowDepthBuffer);
    glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_WIDTH_EXT, &width);
    glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_HEIGHT_EXT, &height);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}
