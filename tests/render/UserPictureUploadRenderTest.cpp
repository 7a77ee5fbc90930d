// A user's picture becomes a texture of the current context and leaves the texture the caller had
// bound as it was: a picture that arrives between two draws must not change what the next samples.
// The picture loader keeps every texture it makes in its owner's list and frees only those.
#include <epoxy/gl.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "RenderFixture.h"
#include "render/UserPictureTextures.h"

namespace {

void Append(std::vector<std::uint8_t>& b, std::initializer_list<int> bytes) {
    for (int v : bytes) b.push_back(static_cast<std::uint8_t>(v));
}

}  // namespace

TEST(UserPictureUpload, TheCallersTextureStaysBound) {
    rendertest::OffscreenGl gl;
    ASSERT_TRUE(gl.Create());
    UserPicturePixels picture;
    picture.width = 4;
    picture.height = 2;
    picture.channels = 3;
    picture.pixels.assign(4 * 2 * 3, 200);
    GLuint callers = 0;
    glGenTextures(1, &callers);
    for (const bool dxt : {false, true}) {
        if (dxt && !epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc")) continue;
        glBindTexture(GL_TEXTURE_2D, callers);
        const unsigned texture = UploadUserPicture(PrepareUserPictureUpload(picture, {2048, dxt}));
        EXPECT_NE(texture, 0u) << dxt;
        EXPECT_NE(texture, callers);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), callers) << dxt;
        // The picture's texture holds the picture all the same.
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 4);
        glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &callers);
    gl.Destroy();
}

// The loader's textures are its owner's: each one it makes is listed there, and Free deletes only a
// listed one.
TEST(UserPictureUpload, TheLoadersTexturesAreItsOwners) {
    rendertest::OffscreenGl gl;
    ASSERT_TRUE(gl.Create());
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quelvane-owned-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = rendertest::SolidPicture(dir, "red.png", Qt::red);
    std::vector<unsigned> owned;
    CGlPictureLoader loader(owned);
    const unsigned first = loader.Load(path), second = loader.Load(path);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(owned, (std::vector<unsigned>{first, second}));

    GLuint foreign = 0;
    glGenTextures(1, &foreign);
    glBindTexture(GL_TEXTURE_2D, foreign);
    loader.Free(foreign);
    EXPECT_TRUE(glIsTexture(foreign)) << "not the owner's";

    loader.Free(first);
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_EQ(owned, std::vector<unsigned>{second});

    // Once the owner has let go of its list (its release deleted what the list held), a name it held
    // is no longer the loader's to delete.
    owned.clear();
    loader.Free(second);
    EXPECT_TRUE(glIsTexture(second));
    glDeleteTextures(1, &second);
    glDeleteTextures(1, &foreign);
    std::filesystem::remove_all(dir);
    gl.Destroy();
}

// The levels as the texture library's upload makes them: flipped, video-safe colours, powers of two,
// one level per halving; compressed in 4 x 4 blocks of 8 (DXT1) or 16 bytes (DXT5).
TEST(UserPictureUpload, TextureLevelsAreFlippedVideoSafeAndPowersOfTwo) {
    UserPicturePixels p;
    p.width = 3;
    p.height = 5;
    p.channels = 3;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) Append(p.pixels, {y == 0 ? 255 : 0, 0, y == 0 ? 0 : 255});

    const UserPictureUpload plain = PrepareUserPictureUpload(p, {2048, false});
    ASSERT_EQ(plain.levels.size(), 4u);
    const int sizes[][2] = {{4, 8}, {2, 4}, {1, 2}, {1, 1}};
    for (std::size_t i = 0; i < plain.levels.size(); ++i) {
        EXPECT_EQ(plain.levels[i].width, sizes[i][0]) << i;
        EXPECT_EQ(plain.levels[i].height, sizes[i][1]) << i;
        EXPECT_EQ(plain.levels[i].bytes.size(), static_cast<std::size_t>(sizes[i][0] * sizes[i][1] * 3)) << i;
    }
    const std::vector<std::uint8_t>& base = plain.levels[0].bytes;
    // The library's video-safe table maps 0 to 15 and 255 to 235.
    EXPECT_EQ(*std::min_element(base.begin(), base.end()), 15);
    EXPECT_EQ(*std::max_element(base.begin(), base.end()), 235);
    // The picture's top row (red) is the texture's last row; its first row is blue.
    const std::size_t last = 7 * 4 * 3;
    EXPECT_EQ(base[last], 235);
    EXPECT_EQ(base[last + 2], 15);
    EXPECT_EQ(base[0], 15);
    EXPECT_EQ(base[2], 235);

    const UserPictureUpload small = PrepareUserPictureUpload(p, {4, false});
    ASSERT_FALSE(small.levels.empty());
    EXPECT_EQ(small.levels[0].width, 4);
    EXPECT_EQ(small.levels[0].height, 4) << "halved to the largest texture";

    const UserPictureUpload dxt1 = PrepareUserPictureUpload(p, {2048, true});
    ASSERT_EQ(dxt1.levels.size(), 4u);
    EXPECT_TRUE(dxt1.compressed);
    EXPECT_EQ(dxt1.levels[0].bytes.size(), 2u * 8u) << "two 4 x 4 blocks";
    EXPECT_EQ(dxt1.levels[3].bytes.size(), 8u);
    p.channels = 4;
    p.pixels.clear();
    for (int i = 0; i < 15; ++i) Append(p.pixels, {10, 20, 30, 128});
    const UserPictureUpload dxt5 = PrepareUserPictureUpload(p, {2048, true});
    ASSERT_FALSE(dxt5.levels.empty());
    EXPECT_EQ(dxt5.levels[0].bytes.size(), 2u * 16u);

    UserPicturePixels refused;
    refused.error = "cannot be decoded";
    const UserPictureUpload none = PrepareUserPictureUpload(refused, {2048, true});
    EXPECT_TRUE(none.levels.empty());
    EXPECT_EQ(none.error, "cannot be decoded");
}

// A picture that does not become a texture is said once, by the dialog's message: the loader adds
// no line of its own.
TEST(UserPictureUpload, ARefusedPictureAddsNoLineOfItsOwn) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quelvane-refused-" + std::to_string(getpid()) + ".png");
    std::ofstream(file, std::ios::binary) << "not a picture";
    std::vector<unsigned> owned;
    CGlPictureLoader loader(owned, [] { return false; });
    testing::internal::CaptureStderr();
    EXPECT_EQ(loader.Load(file.string()), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::filesystem::remove(file);
}
