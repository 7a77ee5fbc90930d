// The textures start-up unpacks from the program's own resources are really there, and the road
// leaves nothing behind.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "settings/Settings.h"
#include "render/TextureLoader.h"

using rendertest::ShownAquarium;

namespace {

// Level `level` of texture `name` as RGBA bytes (empty when it has no such level).
std::vector<std::uint8_t> LevelTexels(unsigned name, int level) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(w) * h * 4);
    if (texels.empty()) return texels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

int TextureWidth(unsigned name) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

}  // namespace

// The start's tank draws floor theme 0, kinds 0..4 and the predator, and plant kinds 3 and 5 (plant
// pictures 16 and 8): only their pictures hold an image; every other name is made but empty.
TEST_F(ShownAquarium, StartUpUploadsOnlyThePicturesTheStartDraws) {
    std::set<unsigned> names;
    for (std::size_t i = 0; i < CSceneRenderer::kBuiltInPictures; ++i) names.insert(view().Renderer().BuiltInTexture(i));
    EXPECT_EQ(names.size(), CSceneRenderer::kBuiltInPictures);
    EXPECT_EQ(names.count(0u), 0u);
    for (int theme = 0; theme < 4; ++theme)
        EXPECT_EQ(TextureWidth(view().Renderer().GlObjects().backgroundTex[theme]) > 0, theme == 0) << "theme " << theme;
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(TextureWidth(view().Renderer().GlObjects().fishTex[k]) > 0, k <= 4 || k == 24) << "fish" << k;
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(TextureWidth(view().Renderer().GlObjects().plantTex[i]) > 0, i == 8 || i == 16) << "cao" << i;
}

// Every theme, kind and plant drawn once: each picture drawn has its image then, the image the
// resource road gives.
TEST_F(ShownAquarium, EveryBuiltInPictureIsUploadedWhenFirstDrawn) {
    AquariumSettings& s = g_settings;
    for (int& count : s.fishCount) count = 1;
    for (int& count : s.plantCount) count = 1;
    for (int theme : {1, 2, 3}) {
        s.background = theme;
        view().RenderFrame();
    }
    for (unsigned t : view().Renderer().GlObjects().backgroundTex) EXPECT_GT(TextureWidth(t), 0);
    for (int k = 0; k < 25; ++k) EXPECT_GT(TextureWidth(view().Renderer().GlObjects().fishTex[k]), 0) << "fish" << k;
    // Plant pictures 2, 6, 10, 11 and 14 are bound by no draw of any plant; asked for, they load too.
    const std::set<int> undrawn = {2, 6, 10, 11, 14};
    for (int i = 0; i < 18; ++i) {
        if (i == 1 || i == 7 || undrawn.count(i))
            EXPECT_EQ(TextureWidth(view().Renderer().GlObjects().plantTex[i]), 0) << "cao" << i;
        else
            EXPECT_GT(TextureWidth(view().Renderer().GlObjects().plantTex[i]), 0) << "cao" << i;
    }
    for (int i : undrawn) EXPECT_GT(TextureWidth(view().Renderer().PlantTexture(i, 1)), 0) << "cao" << i;
    EXPECT_EQ(TextureWidth(view().Renderer().PlantTexture(7, 1)), 0);

    // A floor theme's levels and a skin against the same pictures loaded straight from the road.
    struct Case {
        unsigned lazy;
        int id;
        const char* name;
        void (*loader)(const std::string&, unsigned int*);
        int levels;
    };
    for (const Case& c :
         {Case{view().Renderer().GlObjects().backgroundTex[2], 261, "BackGround2", LoadMipmappedTexture, 11},
          Case{view().Renderer().GlObjects().fishTex[13], 10013, "fish13", LoadTexture, 1},
          Case{view().Renderer().GlObjects().plantTex[9], 2009, "cao9", LoadTexture, 1}}) {
        unsigned direct = 0;
        LoadRcadTexture(c.id, GetTempDir(), c.name, c.loader, &direct);
        for (int level = 0; level < c.levels; ++level) {
            EXPECT_EQ(LevelTexels(c.lazy, level), LevelTexels(direct, level)) << c.name << " level " << level;
            EXPECT_FALSE(LevelTexels(c.lazy, level).empty()) << c.name << " level " << level;
        }
        glDeleteTextures(1, &direct);
    }
}

// A picture uploaded in the middle of a pass leaves the unit's binding as it found it.
TEST_F(ShownAquarium, AnUploadOnFirstDrawKeepsTheBoundTexture) {
    const unsigned other = view().Renderer().GlObjects().fishTex[0];
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, other);
    }
    glActiveTexture(GL_TEXTURE1);
    const unsigned floor = view().Renderer().FloorTexture(3);
    const unsigned skin = view().Renderer().SkinTexture(20, 1);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), other);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), other);
    EXPECT_GT(TextureWidth(floor), 0);
    EXPECT_GT(TextureWidth(skin), 0);
    // Asked for with nothing drawn, a picture stays without an image.
    EXPECT_EQ(TextureWidth(view().Renderer().SkinTexture(21, 0)), 0);
    EXPECT_EQ(TextureWidth(view().Renderer().PlantTexture(10, 0)), 0);
}

TEST_F(ShownAquarium, StartUpAndLaterUploadsLeaveNoTemporaryFiles) {
    // A kind and a theme the start did not draw take the road now.
    g_settings.fishCount[7] = 1;
    g_settings.background = 1;
    view().RenderFrame();
    ASSERT_GT(TextureWidth(view().Renderer().GlObjects().fishTex[7]), 0);
    ASSERT_GT(TextureWidth(view().Renderer().GlObjects().backgroundTex[1]), 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GetTempDir()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Quelvane.ini"});
}

TEST_F(ShownAquarium, ASkinDrawnOnTheScreenShowsItsOwnTexels) {
    const unsigned tex = view().Renderer().GlObjects().fishTex[3];
    const int w = TextureWidth(tex);
    GLint h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    ASSERT_GT(w, 0);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());

    // One quad over the whole window, texture replacing colour, nothing else on.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(0, 0, view().Scene().Sizes().WindowWidth(), view().Scene().Sizes().WindowHeight());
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
    const std::vector<std::uint8_t> screen = view().Renderer().ReadLastFrame(width, height);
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
