#include <epoxy/gl.h>

#include <QOpenGLContext>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "RenderFixture.h"
#include "platform/Random.h"
#include "render/BubblesDrawing.h"
#include "render/SeaFloorDrawing.h"

using rendertest::Rgb;
using rendertest::ShownAquarium;

namespace {

// Draws into the view's back buffer with everything of the scene's GL state switched off, under an
// orthographic camera, and puts the state back afterwards.
class EffectRender : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        Render();  // leaves the view's context current
        ASSERT_NE(QOpenGLContext::currentContext(), nullptr);
    }

    void Begin(double left, double right, double bottom, double top) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(left, right, bottom, top, -10.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
            glActiveTexture(unit);
            glDisable(GL_TEXTURE_2D);
            for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
                glDisable(gen);
        }
        for (GLenum cap :
             {GL_LIGHTING, GL_FOG, GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_CULL_FACE, GL_POLYGON_SMOOTH})
            glDisable(cap);
        glViewport(0, 0, view().Scene().Sizes().WindowWidth(), view().Scene().Sizes().WindowHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void End() {
        glFinish();
        pixels = view().Renderer().ReadLastFrame(width, height);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }

    void TearDown() override {
        // What the tests made in the view's context goes with the rest of its objects.
        view().MakeContextCurrent();
        ReleaseGlObjects(gl);
        ShownAquarium::TearDown();
    }

    // The floor seen from straight above: x across the window, the back of the tank at the top.
    void DrawFloorFromAbove(float r, float g, float b) {
        Begin(-80, 80, -5, 55);
        glRotatef(90, 1, 0, 0);
        glColor3f(r, g, b);
        glPushMatrix();
        drawing.Draw();
        glPopMatrix();
        End();
    }

    // A floor and its drawing, with GL objects of the tests' own in the view's context.
    SceneGlObjects gl;
    CSeaFloor floor;
    CSeaFloorDrawing drawing{gl.floor};

    int LitPixels() const {
        int lit = 0;
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            if (pixels[i] > 20 || pixels[i + 1] > 20 || pixels[i + 2] > 20) ++lit;
        return lit;
    }
};

bool Near(const Rgb& c, int r, int g, int b) {
    return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
}

}  // namespace

TEST_F(EffectRender, TheFloorShowsTheColourOfEachTheme) {
    drawing.Init(floor, 100, 50, 1);
    struct Case {
        int theme, r, g, b;
    };
    // Theme 0 only after a change away from it: the start floor already counts as theme 0.
    const Case cases[] = {{1, 0, 0, 255}, {2, 255, 0, 255}, {3, 0, 255, 255}, {0, 0, 0, 102}};
    for (const Case& c : cases) {
        drawing.SetTheme(floor, c.theme);
        DrawFloorFromAbove(0.5f, 0.5f, 0.5f);
        for (double fx : {0.2, 0.5, 0.8}) {
            const Rgb px = At(fx, 0.5);
            EXPECT_TRUE(Near(px, c.r, c.g, c.b))
                << "theme " << c.theme << " at " << fx << ": " << px.r << "," << px.g << "," << px.b;
        }
        // In front of the floor's nearest line nothing is drawn.
        const Rgb front = At(0.5, 0.02);
        EXPECT_TRUE(Near(front, 0, 0, 0)) << front.r << "," << front.g << "," << front.b;
    }
}

TEST_F(EffectRender, AThemeWithoutAColourKeepsTheCurrentOneAndTheListEndsOnWhite) {
    drawing.Init(floor, 100, 50, 1);
    drawing.SetTheme(floor, 7);
    DrawFloorFromAbove(1.0f, 0.5f, 0.0f);
    const Rgb px = At(0.5, 0.5);
    EXPECT_TRUE(Near(px, 255, 128, 0)) << px.r << "," << px.g << "," << px.b;

    glColor3f(0.2f, 0.3f, 0.4f);
    drawing.Draw();
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
}

TEST_F(EffectRender, WhatIsDrawnAfterTheFloorKeepsTheTextureCoordinatesItHadBefore) {
    // The scenery after the floor sends no coordinates for unit 1: it must see the ones from before
    // the floor, not the floor's last corner.
    drawing.Init(floor, 100, 50, 1);
    drawing.SetTheme(floor, 2);
    glActiveTexture(GL_TEXTURE1);
    glMultiTexCoord2f(GL_TEXTURE1, 0.25f, 0.75f);
    glTexCoord2f(0.125f, 0.5f);
    drawing.Draw();
    for (const auto& [unit, s, t] :
         {std::tuple{GL_TEXTURE1, 0.25f, 0.75f}, std::tuple{GL_TEXTURE0, 0.125f, 0.5f}}) {
        glActiveTexture(unit);
        GLfloat coords[4];
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coords);
        EXPECT_EQ(coords[0], s) << unit;
        EXPECT_EQ(coords[1], t) << unit;
    }
    glActiveTexture(GL_TEXTURE0);
}

TEST_F(EffectRender, ThemeChangesRecompileOneListWithoutMakingNewOnes) {
    drawing.Init(floor, 100, 50, 1);
    const unsigned list = drawing.List();
    ASSERT_TRUE(glIsList(list));
    // List names are handed out in rising order, so a list made in between would show as a gap.
    const GLuint probeBefore = glGenLists(1);
    for (int round = 0; round < 5; ++round)
        for (int theme : {1, 2, 3, 0, 5}) drawing.SetTheme(floor, theme);
    const GLuint probeAfter = glGenLists(1);
    glDeleteLists(probeBefore, 1);
    glDeleteLists(probeAfter, 1);
    EXPECT_EQ(drawing.List(), list);
    EXPECT_EQ(gl.floor.list, list);
    EXPECT_TRUE(glIsList(list));
    EXPECT_EQ(probeAfter, probeBefore + 1);
}

TEST_F(EffectRender, CausticsMoveOnlyWhenBothFlagsAreSet) {
    drawing.Init(floor, 100, 50, 1);
    const auto draws0 = platform::RandDrawCount();
    drawing.ShowCaustics(floor, 0, 0, 0);
    EXPECT_EQ(platform::RandDrawCount(), draws0);
    drawing.ShowCaustics(floor, 1, 1, 0);
    EXPECT_EQ(platform::RandDrawCount(), draws0 + 1);
    EXPECT_FLOAT_EQ(floor.CausticScroll(), -0.003f);
    EXPECT_GE(floor.CausticJitter(), 0.0f);
    EXPECT_LE(floor.CausticJitter(), 0.0018f + 1e-7f);
}

TEST_F(EffectRender, BubblesRiseAsLitSquaresAndNoneIsDrawnForACountOfZero) {
    CBubbleParticles bubbles;
    CBubblesDrawing bubblesDrawing(gl.bubbles);
    ASSERT_TRUE(bubbles.Init(200));
    bubblesDrawing.LoadTextures();
    EXPECT_TRUE(glIsTexture(gl.bubbles.particle1Tex));
    EXPECT_TRUE(glIsTexture(gl.bubbles.particle2Tex));
    bubbles.SetHidden(false);

    // The turn pass's state: additive blending, no depth test, unit 0 textured, colour replaced.
    auto drawBubbles = [&](int count) {
        Begin(-40, 40, -30, 145);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glEnable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        if (bubbles.Advance(count, false, 1)) bubblesDrawing.DrawAdvanced(bubbles, false);
        End();
    };
    for (int i = 0; i < 200; ++i) drawBubbles(200);
    const int lit = LitPixels();
    EXPECT_GT(lit, 500);
    // The column stands where the bubbles are: around x = 0 and nowhere near the sides.
    EXPECT_EQ(At(0.02, 0.5).r + At(0.02, 0.5).g + At(0.02, 0.5).b, 0);
    EXPECT_EQ(At(0.98, 0.5).r + At(0.98, 0.5).g + At(0.98, 0.5).b, 0);

    drawBubbles(0);
    EXPECT_EQ(LitPixels(), 0);
}

namespace {

// The whole tank on screen with nothing in front of the floor but the floor itself.
class FloorRender : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        saved = g_settings;
        QuietTank();
        view().Scene().Help().Show(0);
        std::fill(std::begin(g_settings.plantCount), std::end(g_settings.plantCount), 0);
        g_settings.bubbleSetting = 200;  // no bubbles
        g_settings.fogSetting = 0;
    }
    void TearDown() override {
        g_settings = saved;
        ShownAquarium::TearDown();
    }

    // Texture detail over the middle of the floor, in front of everything standing on it: the mean
    // over 8 x 8 pixel patches of each patch's variance of the theme's brightest channel. Lighting and
    // fog change slowly across the floor, so a floor without a picture scores next to nothing.
    double FloorDetail(int channel) const {
        const int x0 = width * 3 / 10, x1 = width * 7 / 10, y0 = height * 2 / 100, y1 = height * 15 / 100;
        double sum = 0;
        int patches = 0;
        for (int py = y0; py + 8 <= y1; py += 8)
            for (int px = x0; px + 8 <= x1; px += 8) {
                double s = 0, s2 = 0;
                for (int y = py; y < py + 8; ++y)
                    for (int x = px; x < px + 8; ++x) {
                        const double v = pixels[(static_cast<std::size_t>(y) * width + x) * 4 + channel];
                        s += v;
                        s2 += v * v;
                    }
                sum += s2 / 64 - (s / 64) * (s / 64);
                ++patches;
            }
        return patches ? sum / patches : 0;
    }

    AquariumSettings saved;
};

}  // namespace

TEST_F(FloorRender, EachThemeShowsItsPictureOnTheFloorUnderItsColour) {
    struct Case {
        int theme;
        int channel;  // the channel the theme's colour lets through most
    };
    for (const Case c : {Case{1, 2}, Case{2, 0}, Case{3, 1}, Case{0, 2}}) {
        SCOPED_TRACE(c.theme);
        g_settings.background = c.theme;
        Render();
        Render();
        const double detail = FloorDetail(c.channel);
        // The floor keeps its theme's hue: the channels the colour blocks stay dark.
        const Rgb mid = At(0.5, 0.08);
        if (c.theme == 1 || c.theme == 0) {
            EXPECT_LT(mid.r + mid.g, mid.b / 2);
        }
        if (c.theme == 2) {
            EXPECT_LT(mid.g, std::min(mid.r, mid.b) / 2);
        }
        if (c.theme == 3) {
            EXPECT_LT(mid.r, std::min(mid.g, mid.b) / 2);
        }

        // Without its picture the same floor is nearly flat: the detail was the picture's.
        const unsigned picture = view().Renderer().GlObjects().backgroundTex[c.theme];
        view().Renderer().TestGlObjects().backgroundTex[c.theme] = 0;
        Render();
        const double bare = FloorDetail(c.channel);
        view().Renderer().TestGlObjects().backgroundTex[c.theme] = picture;
        EXPECT_GT(detail, 20.0) << "bare " << bare;
        EXPECT_GT(detail, 8 * bare + 5);
    }
}
