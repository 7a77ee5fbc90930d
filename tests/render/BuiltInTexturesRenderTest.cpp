// The textures start-up unpacks from the program's own resources are really there, and the road
// leaves nothing behind.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "scene/Settings.h"

using rendertest::ShownAquarium;

namespace {

int TextureWidth(unsigned name) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

}  // namespace

TEST_F(ShownAquarium, EveryBuiltInTextureIsLoadedButTheTwoAbsentPlants) {
    for (unsigned t : view().m_backgroundTex) EXPECT_GT(TextureWidth(t), 0);
    for (int k = 0; k < 25; ++k) EXPECT_GT(TextureWidth(view().m_fishTex[k]), 0) << "fish" << k;
    for (int i = 0; i < 18; ++i) {
        if (i == 1 || i == 7)
            EXPECT_EQ(TextureWidth(view().m_plantTex[i]), 0) << "cao" << i;
        else
            EXPECT_GT(TextureWidth(view().m_plantTex[i]), 0) << "cao" << i;
    }
}

TEST_F(ShownAquarium, StartUpLeavesNoTemporaryFiles) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GetTempDir()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Quelvane.ini"});
}

TEST_F(ShownAquarium, ASkinDrawnOnTheScreenShowsItsOwnTexels) {
    const unsigned tex = view().m_fishTex[3];
    const int w = TextureWidth(tex);
    GLint h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    ASSERT_GT(w, 0);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());

    // One quad over the whole window, texture replacing colour, nothing else on.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(0, 0, g_windowWidth, g_windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
        glActiveTexture(unit);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glDisable(GL_TEXTURE_GEN_Q);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glFinish();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    int width = 0, height = 0;
    const std::vector<std::uint8_t> screen = view().ReadLastFrame(width, height);
    glPopAttrib();
    int matched = 0, sampled = 0;
    for (double f : {0.21, 0.37, 0.52, 0.68, 0.83}) {
        for (double g : {0.25, 0.5, 0.75}) {
            const int sx = static_cast<int>(f * width), sy = static_cast<int>(g * height);
            const int tx = static_cast<int>((sx + 0.5) / width * w),
                      ty = static_cast<int>((sy + 0.5) / height * h);
            const std::uint8_t* s = &screen[(static_cast<std::size_t>(sy) * width + sx) * 4];
            const std::uint8_t* t = &texels[(static_cast<std::size_t>(ty) * w + tx) * 4];
            ++sampled;
            if (std::abs(s[0] - t[0]) <= 2 && std::abs(s[1] - t[1]) <= 2 && std::abs(s[2] - t[2]) <= 2)
                ++matched;
        }
    }
    EXPECT_GE(matched, sampled - 1);
}
