#include <epoxy/gl.h>

#include <QOpenGLContext>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>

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
        // In front of the grid's nearest line the floor runs on in the same colour.
        const Rgb front = At(0.5, 0.02);
        EXPECT_TRUE(Near(front, c.r, c.g, c.b)) << front.r << "," << front.g << "," << front.b;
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

    // The share of the pixels x0..x1 - 1 of row y in a blue floor's colour (blue the only channel, and
    // not dark), and their mean blue.
    double FloorShare(int y, int x0, int x1, double& meanBlue) const {
        int floor = 0;
        double blue = 0;
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            floor += p[2] >= 16 && p[2] > 3 * std::max(p[0], p[1]);
            blue += p[2];
        }
        meanBlue = blue / (x1 - x0);
        return static_cast<double>(floor) / (x1 - x0);
    }

    // A blue floor under red water, drawn at each window size w x h, from the farthest the zoom goes
    // in, through the start, to the farthest out, kept as the camera sees it and drawn straight: each
    // drawing is handed to `check`. The window and the zoom are then as they were.
    void ForEachFloorView(std::initializer_list<std::pair<int, int>> sizes,
                          const std::function<void(int w, int h, float zoom)>& check) {
        g_settings.backFixed = 1;
        g_settings.backGradient = g_settings.backAuto = 0;
        g_settings.backColor = 0x0000FF;  // red water
        g_settings.background = 1;        // a blue floor
        const int shownW = view().Scene().Sizes().WindowWidth(),
                  shownH = view().Scene().Sizes().WindowHeight();
        const float savedZoom = view().Scene().Input().Zoom();
        for (const auto& [w, h] : sizes) {
            view().Renderer().Resize(w, h);
            for (const float zoom : {-20.1f, -5.0f, 0.1f}) {
                view().Scene().Input().SetZoom(zoom);
                for (const bool kept : {true, false}) {
                    ChangeRoad([&](DriverRoad& road) { road.floorPictureBroken = !kept; });
                    Render();
                    Render();
                    SCOPED_TRACE(testing::Message()
                                 << w << "x" << h << " zoom " << zoom << (kept ? " kept" : " straight"));
                    check(w, h, zoom);
                }
            }
        }
        ChangeRoad([&](DriverRoad& road) { road.floorPictureBroken = false; });
        view().Scene().Input().SetZoom(savedZoom);
        view().Renderer().Resize(shownW, shownH);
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

// A window taller than wide sees nearer than the grid's front edge (y -22, z -52): the floor runs on
// to the window's bottom edge at every zoom, kept as the camera sees it or drawn straight, in its
// picture, colour and light, never the backdrop's water or black.
TEST_F(FloorRender, TheFloorReachesTheBottomEdgeOfATallWindow) {
    ForEachFloorView({{450, 800}, {500, 800}, {160, 800}}, [&](int w, int h, float zoom) {
        // The front edge lies 22 / (52 + zoom) below the axis, of the 0.4 h / w the window sees
        // each way at unit distance.
        const int edge = static_cast<int>((0.5 - (22.0 / (52.0 + zoom)) / (0.8 * h / w)) * h);
        // The floor just behind the edge (or the window's foot, where the edge lies below it).
        double behind = 0;
        const int refRow = std::max(edge, 0) + h / 50;
        ASSERT_GT(FloorShare(refRow, w / 5, w - w / 5, behind), 0.9) << "row " << refRow;
        // The bottom row, and the rows up to the edge: the same floor, in the same light.
        for (int y = 0; y < std::max(edge, 1); y += std::max(edge / 4, 1)) {
            double blue = 0;
            const double share = FloorShare(y, 0, w, blue);
            EXPECT_TRUE(share > 0.9 && blue > 0.5 * behind && blue < 2.0 * behind)
                << "row " << y << " below the edge's " << edge << ": " << share * 100
                << " % in the floor's colour, mean blue " << blue << " against " << behind;
        }
    });
}

// A window wider than 16:9 sees past the grid's sides, most at its back line (z -100, heights -22 +-
// 2): the floor runs on to the side edges at every zoom, kept or drawn straight, so its top edge is
// level across the window; below that edge's lowest point the outer columns show the floor in its
// colour and light, never the water. From 21:9 on, to ten to one.
TEST_F(FloorRender, TheFloorReachesTheSideEdgesOfAWideWindow) {
    // 2560 x 1080, 3440 x 1440, 32:9 and 10:1 in the test screen's width.
    ForEachFloorView({{1280, 540}, {1280, 536}, {1280, 360}, {1280, 128}}, [&](int w, int h, float zoom) {
        // The back line's lowest point lies 24 / (100 + zoom) below the axis, of the 0.4 the
        // window sees each way at unit distance.
        const int top = static_cast<int>((0.5 - (24.0 / (100.0 + zoom)) / 0.8) * h) - 1;
        ASSERT_GT(top, 4);
        const int side = w / 10;
        for (int y = 0; y < top; y += std::max(top / 6, 1)) {
            SCOPED_TRACE(testing::Message() << "row " << y << " below the edge's " << top);
            double middle = 0, left = 0, right = 0;
            ASSERT_GT(FloorShare(y, w / 2 - side, w / 2 + side, middle), 0.9);
            const double leftShare = FloorShare(y, 0, side, left);
            const double rightShare = FloorShare(y, w - side, w, right);
            EXPECT_TRUE(leftShare > 0.9 && left > 0.5 * middle && left < 2.0 * middle)
                << "left: " << leftShare * 100 << " % floor, mean blue " << left << " against " << middle;
            EXPECT_TRUE(rightShare > 0.9 && right > 0.5 * middle && right < 2.0 * middle)
                << "right: " << rightShare * 100 << " % floor, mean blue " << right << " against " << middle;
        }
    });
}
