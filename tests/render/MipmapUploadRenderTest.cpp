// The floor pictures' mipmap levels, halved ahead of the GL context, are byte for byte the levels
// the GL utility library builds from the same picture, read back from the driver level by level.
#include <epoxy/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BmpFiles.h"
#include "OffscreenGl.h"
#include "TestEnv.h"
#include "formats/Bmp.h"
#include "formats/PicturePreload.h"
#include "formats/RcadResource.h"
#include "render/TextureLoader.h"

namespace {

// Builds a picture's mipmaps along two paths, through gluBuild2DMipmaps and through the loader's
// own read and upload, then reads both textures back and demands equal level counts, sizes and
// bytes. Both paths end in the same readback, so driver storage affects them alike. The readback
// needs the fixture's context to be current. Inputs are extracted floor pictures, generated
// bitmaps of awkward shapes, and a path with no file.
struct Level {
    GLint width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Every level the bound texture holds, as the driver gives it back.
std::vector<Level> ReadLevels(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<Level> levels;
    // Stops at the first level without a size: an 8 x 8 picture gives 8, 4, 2 and 1, then level 4
    // reads 0. A level number beyond the driver's limit is an error that leaves the fresh zeros in
    // place, which ends the loop too.
    for (GLint i = 0; i < 32; ++i) {
        Level l;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_WIDTH, &l.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_HEIGHT, &l.height);
        if (l.width == 0 || l.height == 0) break;
        l.rgba.resize(static_cast<std::size_t>(l.width) * l.height * 4);
        glGetTexImage(GL_TEXTURE_2D, i, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
        levels.push_back(std::move(l));
    }
    return levels;
}

// The same picture through the utility library, as the loader once made it.
std::vector<Level> LevelsFromUtilityLibrary(const std::string& path) {
    BmpInfoHeader info;
    // Fills info as well, whose width and height the build below depends on.
    const std::vector<std::uint8_t> rgba = MakeColourKeyedRgba(path, info);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // An unreadable picture skips the build and yields no levels, so callers check that the list
    // is not empty before comparing.
    if (!rgba.empty())
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, info.width, info.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<Level> levels = ReadLevels(texture);
    glDeleteTextures(1, &texture);
    return levels;
}

std::vector<Level> LevelsFromLoader(const std::string& path) {
    GLuint texture = 0;
    // Reading and halving come first and the upload takes the finished levels; only the upload
    // needs the context.
    UploadMipmappedPicture(ReadMipmappedPicture(path), &texture);
    std::vector<Level> levels = ReadLevels(texture);
    glDeleteTextures(1, &texture);
    return levels;
}

void ExpectSameLevels(const std::vector<Level>& got, const std::vector<Level>& want,
                      const std::string& what) {
    // Fatal because the loop indexes want by got's length. It leaves only this function, so the
    // calling test goes on to its next picture.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].width, want[i].width) << what << " level " << i;
        EXPECT_EQ(got[i].height, want[i].height) << what << " level " << i;
        // Comparing inside EXPECT_TRUE reports the level that differs without printing its bytes.
        EXPECT_TRUE(got[i].rgba == want[i].rgba) << what << " level " << i << " differs";
    }
}

class MipmapUpload : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_ready = s_gl.Create(); }
    static void TearDownTestSuite() { s_gl.Destroy(); }
    void SetUp() override {
        ASSERT_TRUE(s_ready) << "no offscreen OpenGL context";
        ASSERT_TRUE(s_gl.MakeCurrent());
        // The trailing slash matters: the tests build paths by plain concatenation.
        dir = testenv::MakeScratchDir("mipmaps") + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
    static inline rendertest::OffscreenGl s_gl;
    static inline bool s_ready = false;
};

}  // namespace

TEST_F(MipmapUpload, TheBuiltInFloorPicturesGetTheUtilityLibrarysLevels) {
    for (const auto& [id, name] : {std::pair{154, "BackGround0"}, std::pair{155, "BackGround1"},
                                   std::pair{261, "BackGround2"}, std::pair{263, "BackGround3"}}) {
        ASSERT_EQ(ExtractRcadResource(id, dir, name), 1) << name;
        const std::string path = dir + name + ".bmp";
        const std::vector<Level> want = LevelsFromUtilityLibrary(path);
        // More than one level is required, so two empty lists, or a picture that was never halved,
        // cannot pass as a match.
        ASSERT_GT(want.size(), 1u) << name;
        ExpectSameLevels(LevelsFromLoader(path), want, name);
    }
}

TEST_F(MipmapUpload, PicturesOfEveryShapeGetTheUtilityLibrarysLevels) {
    // Squares, wide and tall ones, single rows and columns, odd sizes (the library scales those
    // itself), all with rounding-prone texel values and some see-through black.
    const std::pair<int, int> sizes[] = {{1, 1},  {2, 2},  {8, 8},     {64, 4},  {4, 64},
                                         {16, 1}, {1, 16}, {256, 128}, {12, 10}, {3, 1}};
    for (const auto& [w, h] : sizes) {
        auto picture = testbmp::SizedBmp(24, w, h);
        picture.pixel = [](int x, int y, std::uint8_t* out) {
            // Unsigned multiplication wraps by definition and scatters neighbouring pixels across
            // the whole range. Pixel (0, 0) gives 0; pixel (1, 0) gives 906844735, whose low bytes
            // are 63, 90 and 13.
            const unsigned v = static_cast<unsigned>(x * 7919 + y * 104729) * 2654435761u;
            // True when the top three bits are zero, about one pixel in eight. Pixel (0, 0) is
            // therefore black in each size, and the 1 x 1 picture is nothing else.
            const bool black = (v >> 29) == 0;
            for (int k = 0; k < 3; ++k) out[k] = black ? 0 : static_cast<std::uint8_t>(v >> (8 * k));
        };
        const std::string path = dir + "picture.bmp";
        const std::vector<std::uint8_t> bytes = testbmp::MakeBmp(picture);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const std::string what = std::to_string(w) + "x" + std::to_string(h);
        const std::vector<Level> want = LevelsFromUtilityLibrary(path);
        // Without this, a picture neither path could read would compare equal as two empty lists.
        ASSERT_FALSE(want.empty()) << what;
        ExpectSameLevels(LevelsFromLoader(path), want, what);
    }
}

TEST_F(MipmapUpload, AnUnreadablePictureLeavesTheTextureEmpty) {
    GLuint texture = 0;
    UploadMipmappedPicture(ReadMipmappedPicture(dir + "missing.bmp"), &texture);
    // The upload still creates a texture name, which the test must delete, though no level is
    // defined in it.
    EXPECT_NE(texture, 0u);
    EXPECT_TRUE(ReadLevels(texture).empty());
    glDeleteTextures(1, &texture);
}
