// Values of the frame's rules that no picture test tells apart from a near miss, each checked
// where the program decides it: the backdrop's corners, the sea floor's depth, the shadow map's
// largest side and the value the shadow test gives what it fails.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "geometry/Seabed.h"
#include "sim/DrawSink.h"

using rendertest::SettingsRestoringAquarium;

namespace {

using FrameRules = SettingsRestoringAquarium;

}  // namespace

// The backdrop is a quad in the plane z = -150 from x -100 to 100 and y -66 to 90 (twice the tank's
// width, three times its height, three times its depth behind the glass) wherever that covers the
// window, as it does on this 16:10 screen.
TEST_F(FrameRules, TheBackdropQuadStandsAtItsCornersWhereItCoversTheWindow) {
    ASSERT_EQ(view().width() * 10, view().height() * 16) << "a 16:10 window";
    g_settings.backFixed = 1;
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        Render();
    }
    std::set<std::pair<float, float>> corners;
    for (const auto& v : rec.vertices)
        if (v.plain && v.pos[2] == -150.0f) corners.insert({v.pos[0], v.pos[1]});
    const std::set<std::pair<float, float>> expected = {
        {-100.0f, -66.0f}, {100.0f, -66.0f}, {100.0f, 90.0f}, {-100.0f, 90.0f}};
    EXPECT_EQ(corners, expected);
}

// The sea floor reaches from the glass back to z = -50: its grid is 50 deep and its back row lies
// there.
TEST_F(FrameRules, TheSeaFloorReachesBackToFifty) {
    EXPECT_EQ(view().Scene().SeaFloor().Depth(), 50);
    EXPECT_EQ(g_seabedGrid[0][0].z, -50.0f);
    EXPECT_EQ(g_seabedGrid[10][0].z, -50.0f);
}

// The shadow map's side is at most 2048, or less where the driver's textures or renderbuffers are
// smaller.
TEST_F(FrameRules, TheShadowMapsSideIsAtMostTwoThousandAndFortyEight) {
    ASSERT_TRUE(view().MakeContextCurrent());
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &maxRenderbuffer);
    ASSERT_GT(std::min(maxTexture, maxRenderbuffer), 2048) << "a driver whose own limit does not decide";
    EXPECT_EQ(view().Scene().Road().maxShadowMapSize, 2048);
}

namespace {

std::vector<std::pair<GLenum, GLfloat>> g_textureParameters;
PFNGLTEXPARAMETERFPROC g_realTexParameterf = nullptr;

void GLAPIENTRY RecordTexParameterf(GLenum target, GLenum pname, GLfloat value) {
    g_textureParameters.push_back({pname, value});
    g_realTexParameterf(target, pname, value);
}

}  // namespace

// Where the shadow test dims what it fails (shadow ambient), the shadow map gives a failed fragment
// half the light: the compare's fail value is 0.5. The start-up's texture parameters are recorded
// as the program hands them to GL (the driver here may not know the parameter).
TEST(FrameRulesAtStart, TheShadowCompareGivesWhatItFailsHalfTheLight) {
    const AquariumSettings saved = g_settings;
    DriverRoad road;
    {
        // A first view: GL's functions are found, and its road is the driver's.
        auto first = std::make_unique<CMainFrame>(g_settings);
        ASSERT_EQ(first->OnCreate(), 0);
        road = first->m_wndView.Scene().Road();
        ASSERT_TRUE(first->m_wndView.MakeContextCurrent());
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glDeleteTextures(1, &texture);
    }
    road.shadowAmbient = true;
    road.shadeInOnePass = false;
    g_textureParameters.clear();
    g_realTexParameterf = epoxy_glTexParameterf;
    epoxy_glTexParameterf = RecordTexParameterf;
    {
        auto frame = std::make_unique<CMainFrame>(g_settings, road);
        EXPECT_EQ(frame->OnCreate(), 0);
    }
    epoxy_glTexParameterf = g_realTexParameterf;
    g_settings = saved;
    const auto fail = std::find_if(g_textureParameters.begin(), g_textureParameters.end(), [](const auto& p) {
        return p.first == GL_TEXTURE_COMPARE_FAIL_VALUE_ARB;
    });
    ASSERT_NE(fail, g_textureParameters.end());
    EXPECT_FLOAT_EQ(fail->second, 0.5f);
}
