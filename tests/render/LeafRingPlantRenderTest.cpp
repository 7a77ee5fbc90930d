// The leaf-ring plant's texture: read by the renderer from "KikuM0.mp_0.bmp" in the working directory
// through the checked bitmap reader. Good files go up at power-of-two sizes; a missing, cut or malformed file
// leaves the texture without an image, and nothing is read past a file's end (run under the
// address sanitiser too).
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "BmpFiles.h"
#include "TestEnv.h"
#include "models/scenery/LeafRingPlant.h"
#include "render/TextureLoader.h"

namespace {

using testbmp::BmpSpec;
using testbmp::SizedBmp;

// Each test puts a bitmap under the plant's file name in a scratch directory, lets the renderer
// load it, and checks what the driver then holds. The working directory belongs to the whole
// process, so the fixture enters the scratch directory before a test and returns afterwards; these
// tests must not overlap inside one process. One offscreen context serves the suite and is made
// current again for each test. Load gathers size, channel depths, texels and GL errors into a
// plain record, so the checks need no live texture.
class LeafRingTexture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_ready = s_gl.Create(); }
    static void TearDownTestSuite() { s_gl.Destroy(); }

    void SetUp() override {
        ASSERT_TRUE(s_ready) << "no offscreen OpenGL context";
        ASSERT_TRUE(s_gl.MakeCurrent());
        previous = std::filesystem::current_path();
        dir = testenv::MakeScratchDir("leafring");
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        // The old working directory comes back before the scratch one is deleted, so the process
        // is not left standing in a removed directory.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }

    static void WriteFile(const std::vector<std::uint8_t>& bytes) {
        // Opening for output truncates whatever the previous case wrote, and the temporary stream
        // closes at the end of the statement, so the whole file is on disk before the loader opens
        // it. An empty vector gives a file of zero bytes.
        std::ofstream("KikuM0.mp_0.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // What the renderer's load of the plant's file left in its texture.
    struct Loaded {
        unsigned texture = 0;
        // Sizes start at -1 so that a query which wrote nothing cannot pass for the 0 that an
        // undefined level reports.
        GLint width = -1, height = -1, red = 0, alpha = 0;
        std::vector<std::uint8_t> rgba;  // level 0, bottom row first
        GLenum error = GL_NO_ERROR;
    };
    static Loaded Load() {
        // glGetError hands back one recorded flag at a time, so the loop drains them all;
        // otherwise an error from an earlier case would be blamed on this load.
        while (glGetError() != GL_NO_ERROR) {
        }
        Loaded l;
        LoadTexture(CLeafRingPlant::kTextureFile, &l.texture);
        glBindTexture(GL_TEXTURE_2D, l.texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &l.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &l.height);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &l.red);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &l.alpha);
        // An undefined level 0 has size 0, so rgba then stays empty, which the tests use as their
        // sign that no image arrived.
        if (l.width > 0 && l.height > 0) {
            l.rgba.resize(static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height) * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
        }
        // Read after the queries and the readback, so an error in any of them counts as well as
        // one from the load.
        l.error = glGetError();
        // Deleting frees the GL object but leaves the number in l.texture; callers may compare it
        // with 0 but not bind it.
        glDeleteTextures(1, &l.texture);
        return l;
    }

    static inline rendertest::OffscreenGl s_gl;
    static inline bool s_ready = false;
    std::filesystem::path previous;
    std::string dir;
};

}  // namespace

TEST_F(LeafRingTexture, GoodFilesGoUpAtPowerOfTwoSizes) {
    struct Case {
        const char* name;
        BmpSpec file;
        int width, height;
        // Whether the stored format must have alpha bits. The texel cannot tell: a format without
        // alpha also reads back as 255.
        bool alpha;
        std::array<std::uint8_t, 4> firstTexel;  // red, green, blue, alpha of the bottom-left texel
    };
    // The default rows hold blue 1, green 6, red 11 at the bottom-left pixel; palette entry i is
    // (blue i, green 255 - i, red 7i).
    BmpSpec eightBit = SizedBmp(8, 4, 4);
    // The first pixel's index is 1, so palette entry 1 gives red 7, green 254, blue 1.
    eightBit.coloursUsed = 16;
    BmpSpec flat = SizedBmp(24, 100, 60);
    // The bytes are in file order, blue, green, red, so the expected texel is 60, 140, 30. One
    // colour throughout keeps that value the same however the picture is scaled.
    flat.pixel = [](int, int, std::uint8_t* p) { p[0] = 30, p[1] = 140, p[2] = 60; };
    BmpSpec big = SizedBmp(24, 1000, 1000);
    big.pixel = flat.pixel;
    BmpSpec one = SizedBmp(24, 1, 1);
    one.pixel = flat.pixel;
    const Case cases[] = {
        {"24-bit 64 x 32 as it is", SizedBmp(24, 64, 32), 64, 32, false, {11, 6, 1, 255}},
        {"24-bit 100 x 60 scaled", flat, 128, 64, false, {60, 140, 30, 255}},
        {"1 x 1 scaled to 2 x 2", one, 2, 2, false, {60, 140, 30, 255}},
        {"1000 x 1000 to the 512 limit", big, 512, 512, false, {60, 140, 30, 255}},
        {"8 bits through a palette of 16", eightBit, 4, 4, false, {7, 254, 1, 255}},
        {"32-bit keeps its alpha", SizedBmp(32, 16, 16), 16, 16, true, {11, 6, 1, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(testbmp::MakeBmp(c.file));
        const Loaded l = Load();
        EXPECT_NE(l.texture, 0u);
        EXPECT_EQ(l.width, c.width);
        EXPECT_EQ(l.height, c.height);
        EXPECT_GT(l.red, 0);
        EXPECT_EQ(l.alpha > 0, c.alpha);
        // Fatal, because the loop below indexes the first four bytes.
        ASSERT_FALSE(l.rgba.empty());
        // One step of slack allows for rounding in scaling or in the driver's storage.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(l.rgba[static_cast<std::size_t>(k)], c.firstTexel[k], 1) << k;
        EXPECT_EQ(l.error, static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(LeafRingTexture, AMissingCutOrMalformedFileLeavesTheTextureEmpty) {
    struct Case {
        const char* name;
        std::function<void()> make;  // writes what lies at "KikuM0.mp_0.bmp", or nothing
    };
    // Starts from a valid 24-bit 8 x 8 picture and applies the edit when the case runs, so only
    // the named fields are wrong. The edit is captured by value, since the returned closure
    // outlives this call.
    const auto file = [](std::function<void(BmpSpec&)> edit) {
        return [edit] {
            BmpSpec s = SizedBmp(24, 8, 8);
            edit(s);
            WriteFile(testbmp::MakeBmp(s));
        };
    };
    const auto bytes = [](std::vector<std::uint8_t> b) { return [b] { WriteFile(b); }; };
    // The huge sizes aim at overflow in size sums: 0x40000000 rows of 24 bytes come to exactly 0
    // in 32 bits, which a narrow length check would accept.
    const Case cases[] = {
        {"missing", [] {}},
        {"empty", bytes({})},
        {"the file header alone", bytes({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0})},
        {"cut inside the information header",
         [] {
             std::vector<std::uint8_t> b = testbmp::MakeBmp(SizedBmp(24, 8, 8));
             // The file header takes 14 bytes, so 30 leaves just 16 bytes of the information
             // header.
             b.resize(30);
             WriteFile(b);
         }},
        {"not BM", file([](BmpSpec& s) { s.magic = "MB"; })},
        {"last row one byte short", file([](BmpSpec& s) { s.cut = 1; })},
        {"rows missing", file([](BmpSpec& s) { s.rowsWritten = 2; })},
        {"palette cut short", file([](BmpSpec& s) { s.bits = 8, s.rowsWritten = 0, s.cut = 2; })},
        {"palette longer than 8 bits allow", file([](BmpSpec& s) { s.bits = 8, s.coloursUsed = 257; })},
        {"8-bit rows one byte short", file([](BmpSpec& s) { s.bits = 8, s.coloursUsed = 4, s.cut = 1; })},
        {"top-down rows", file([](BmpSpec& s) { s.height = -8; })},
        {"zero width", file([](BmpSpec& s) { s.width = 0; })},
        {"huge width", file([](BmpSpec& s) { s.width = 0x7FFFFFFF, s.rowsWritten = 0; })},
        {"huge height", file([](BmpSpec& s) { s.height = 0x40000000, s.rowsWritten = 1; })},
        {"16 bits", file([](BmpSpec& s) { s.bits = 16; })},
        {"run-length compressed", file([](BmpSpec& s) { s.bits = 8, s.compression = 1; })},
        {"core header", file([](BmpSpec& s) { s.headerSize = 12; })},
        {"a directory of that name", [] { std::filesystem::create_directory("KikuM0.mp_0.bmp"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the name for each case: "missing" needs nothing there, and create_directory fails
        // where a file stands.
        std::filesystem::remove_all("KikuM0.mp_0.bmp");
        c.make();
        const Loaded l = Load();
        // Even a failed load must hand out a texture name; only its image is absent.
        EXPECT_NE(l.texture, 0u);
        EXPECT_EQ(l.width, 0);
        EXPECT_EQ(l.height, 0);
        EXPECT_EQ(l.error, static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(LeafRingTexture, TheGeneratedBitmapBesideTheProgramLoads) {
    const std::filesystem::path built = std::filesystem::path(QUELVANE_EXE).parent_path() / "KikuM0.mp_0.bmp";
    ASSERT_TRUE(std::filesystem::exists(built)) << built;
    // The loader looks in the working directory, now the scratch one, so the built file is copied
    // there.
    std::filesystem::copy_file(built, "KikuM0.mp_0.bmp");
    const Loaded l = Load();
    EXPECT_GE(l.width, 64);
    EXPECT_EQ(l.width, l.height);
    ASSERT_FALSE(l.rgba.empty());
    // A green leaf in the middle, darker water at the corners.
    const std::size_t mid = (static_cast<std::size_t>(l.height / 2) * l.width + l.width / 2) * 4;
    // Bytes run red, green, blue, alpha. For a 64 x 64 picture mid is (32 * 64 + 32) * 4 = 8320,
    // and green must exceed both its neighbours there.
    EXPECT_GT(l.rgba[mid + 1], l.rgba[mid]);
    EXPECT_GT(l.rgba[mid + 1], l.rgba[mid + 2]);
    // Index 1 is the green of the bottom-left texel, the one corner compared.
    EXPECT_GT(l.rgba[mid + 1], l.rgba[1]);
}
