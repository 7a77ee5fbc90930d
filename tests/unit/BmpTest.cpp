/*
 * Checks the bitmap readers, the colour-keyed conversion and the texture scaling on small files
 * made for the purpose. MakeBmp turns a BmpSpec into bytes, the fixture writes them to disk, and
 * the function under test reads them back by path. PrepareTextureUpload works on the image that
 * ReadBmpFile filled in, so those tests stop if the read fails. ReadBmp24 and MakeColourKeyedRgba
 * take the path directly and signal refusal with an empty vector.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "BmpFiles.h"
#include "TestEnv.h"
#include "formats/Bmp.h"

namespace {

using testbmp::BmpSpec;
using testbmp::MakeBmp;
using testbmp::SizedBmp;

// The scratch directory lasts from SetUp to TearDown and goes with all its contents, so no test
// can pass on a file left behind by an earlier one.
class BmpTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testenv::MakeScratchDir("bmp"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary destroyed at the end of its statement, which flushes and closes
    // the file before the path is returned. Writing under the default name replaces the previous
    // image, so a path is good only until the next such Write.
    std::string Write(const std::vector<std::uint8_t>& bytes, const std::string& name = "image.bmp") {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::string Write(const BmpSpec& recipe) { return Write(MakeBmp(recipe)); }

    std::string dir;
};

}  // namespace

// A row takes width times bits, rounded up to whole 32-bit words: 3 pixels of 24 bits are 72 bits,
// hence 3 words or 12 bytes, and 33 pixels of 1 bit need 2 words or 8 bytes.
TEST(BmpRowBytesTest, RowsArePaddedToFourBytes) {
    struct Case {
        int bits, width;
        std::int64_t bytes;
    };
    // The last case needs the 64-bit result, since 0x7FFFFFFF pixels of 4 bytes exceed what 32
    // bits can hold. The one before it pins kMaxBmpDimension to 65536 / 4 = 16384.
    for (const Case& c :
         {Case{24, 1, 4}, Case{24, 2, 8}, Case{24, 3, 12}, Case{24, 4, 12}, Case{24, 5, 16},
          Case{24, 300, 900}, Case{8, 1, 4}, Case{8, 5, 8}, Case{8, 64, 64}, Case{32, 3, 12}, Case{1, 33, 8},
          Case{4, 9, 8}, Case{32, kMaxBmpDimension, 65536}, Case{32, 0x7FFFFFFF, 8589934588}}) {
        EXPECT_EQ(BmpRowBytes(c.bits, c.width), c.bytes) << c.bits << " bits x " << c.width;
    }
}

// fileData leaves out the 14-byte file header, so it starts with the 40-byte info header, then 4
// bytes per palette entry, then the rows. With 16 colours the pixels begin at 40 + 64 = 104, which
// is byte 118 of the file.
TEST_F(BmpTest, ReadBmpFilePointsAtPaletteAndPixels) {
    struct Case {
        std::uint16_t bits;
        std::uint32_t coloursUsed;
        int paletteEntries;
    };
    // A colour count of 0 stands for the full 256 entries at 8 bits, but for no palette at 24 or
    // 32 bits.
    for (const Case& c : {Case{8, 0, 256}, Case{8, 16, 16}, Case{24, 0, 0}, Case{32, 0, 0}}) {
        BmpSpec recipe = SizedBmp(c.bits, 5, 3);
        recipe.coloursUsed = c.coloursUsed;
        const std::vector<std::uint8_t> bytes = MakeBmp(recipe);
        BmpImage image;
        ASSERT_TRUE(ReadBmpFile(Write(bytes), image)) << c.bits;
        EXPECT_EQ(image.fileData.size(), bytes.size() - 14);
        EXPECT_EQ(image.info.width, 5);
        EXPECT_EQ(image.info.height, 3);
        EXPECT_EQ(image.paletteEntries, c.paletteEntries);
        if (c.bits == 8) {
            // Palette and pixels are addresses inside fileData, so they can be used only as long
            // as the image keeps that buffer.
            EXPECT_EQ(image.palette, image.fileData.data() + 40);
        } else {
            EXPECT_EQ(image.palette, nullptr);
        }
        EXPECT_EQ(image.pixels, image.fileData.data() + 40 + c.paletteEntries * 4);
        EXPECT_EQ(image.pixels[0], bytes[14 + 40 + c.paletteEntries * 4]);
    }
}

// Every malformed file is refused, and the image is left empty. Reads past the data would show
// under the address sanitizer.
TEST_F(BmpTest, ReadBmpFileRefusesMalformedFiles) {
    struct Case {
        const char* what;
        std::function<void(BmpSpec&)> change;
    };
    // The extreme values aim at arithmetic that wraps: 0x40000001 palette entries of 4 bytes are
    // 0x100000004 bytes, which cut to 32 bits would pass for 4, and a width of 0x7FFFFFFF
    // overflows an int as soon as it is multiplied by 3 or 4 bytes per pixel.
    const Case cases[] = {
        {"not BM", [](BmpSpec& s) { s.magic = "MB"; }},
        {"core header", [](BmpSpec& s) { s.headerSize = 12; }},
        {"version 5 header", [](BmpSpec& s) { s.headerSize = 124; }},
        {"zero width", [](BmpSpec& s) { s.width = 0; }},
        {"zero height", [](BmpSpec& s) { s.height = 0; }},
        {"negative width", [](BmpSpec& s) { s.width = -4; }},
        {"top-down rows", [](BmpSpec& s) { s.height = -4; }},
        {"huge width", [](BmpSpec& s) { s.width = 0x7FFFFFFF, s.rowsWritten = 0; }},
        {"huge height", [](BmpSpec& s) { s.height = 0x40000000, s.rowsWritten = 1; }},
        {"just over the dimension limit", [](BmpSpec& s) { s.width = kMaxBmpDimension + 1, s.height = 1; }},
        {"1 bit", [](BmpSpec& s) { s.bits = 1; }},
        {"4 bits", [](BmpSpec& s) { s.bits = 4; }},
        {"16 bits", [](BmpSpec& s) { s.bits = 16; }},
        {"0 bits", [](BmpSpec& s) { s.bits = 0; }},
        {"run-length compressed", [](BmpSpec& s) { s.bits = 8, s.compression = 1; }},
        {"bit fields", [](BmpSpec& s) { s.bits = 32, s.compression = 3; }},
        {"palette too long", [](BmpSpec& s) { s.bits = 8, s.coloursUsed = 257; }},
        {"palette huge", [](BmpSpec& s) { s.bits = 8, s.coloursUsed = 0x40000001, s.paletteWritten = 300; }},
        {"palette cut short", [](BmpSpec& s) { s.bits = 8, s.rowsWritten = 0, s.cut = 2; }},
        {"last row one byte short", [](BmpSpec& s) { s.cut = 1; }},
        {"8-bit rows one byte short", [](BmpSpec& s) { s.bits = 8, s.coloursUsed = 4, s.cut = 1; }},
        {"32-bit rows missing", [](BmpSpec& s) { s.bits = 32, s.rowsWritten = 3; }},
        {"headers only", [](BmpSpec& s) { s.rowsWritten = 0; }},
    };
    for (const Case& c : cases) {
        BmpSpec recipe;
        c.change(recipe);
        BmpImage image;
        EXPECT_FALSE(ReadBmpFile(Write(recipe), image)) << c.what;
        EXPECT_TRUE(image.fileData.empty()) << c.what;
        EXPECT_EQ(image.pixels, nullptr) << c.what;
    }

    BmpImage image;
    const std::vector<std::uint8_t> whole = MakeBmp(BmpSpec{});
    // Prefixes of a valid file: nothing, the magic, the file header alone, one byte more, and 53
    // bytes, one short of the 14 + 40 that both headers take.
    for (std::size_t size :
         {std::size_t{0}, std::size_t{2}, std::size_t{14}, std::size_t{15}, std::size_t{53}}) {
        EXPECT_FALSE(ReadBmpFile(Write({whole.begin(), whole.begin() + size}), image)) << size << " bytes";
    }
    EXPECT_FALSE(ReadBmpFile(dir + "/missing.bmp", image));
    // Some platforms let a directory be opened like a file and fail only on reading, so this
    // differs from a missing path.
    EXPECT_FALSE(ReadBmpFile(dir, image)) << "a directory";
}

TEST_F(BmpTest, ReadBmp24SwapsToRgbInsidePaddedRows) {
    // 3 pixels of 3 bytes leave 3 bytes of padding per row; the padding stays as stored.
    BmpSpec recipe = SizedBmp(24, 3, 2);
    // The channels lie 100 apart, so a misplaced byte cannot match by chance: pixel (2, 1) is
    // stored as 21, 121, 221 and has to come back as 221, 121, 21.
    recipe.pixel = [](int x, int y, std::uint8_t* px) {
        px[0] = static_cast<std::uint8_t>(10 * x + y);        // blue
        px[1] = static_cast<std::uint8_t>(100 + 10 * x + y);  // green
        px[2] = static_cast<std::uint8_t>(200 + 10 * x + y);  // red
    };
    BmpInfoHeader info;
    const std::vector<std::uint8_t> rows = ReadBmp24(Write(recipe), info);
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.bitCount, 24);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const std::uint8_t* px = rows.data() + y * 12 + x * 3;
            EXPECT_EQ(px[0], 200 + 10 * x + y);
            EXPECT_EQ(px[1], 100 + 10 * x + y);
            EXPECT_EQ(px[2], 10 * x + y);
        }
        for (int k = 9; k < 12; ++k) EXPECT_EQ(rows[y * 12 + k], 0xCD);
    }
}

// The rows have to be found through the pixel offset in the file header, not assumed to follow a
// 40-byte info header. The 124-byte header is therefore accepted here, although ReadBmpFile
// refuses it.
TEST_F(BmpTest, ReadBmp24FollowsThePixelOffset) {
    struct Case {
        const char* what;
        std::function<void(BmpSpec&)> change;
    };
    const Case cases[] = {
        {"image size field 0", [](BmpSpec& s) { s.imageSize = 0; }},
        {"image size field larger than the rows", [](BmpSpec& s) { s.imageSize = 1000; }},
        {"gap before the pixels", [](BmpSpec& s) { s.gap = 16; }},
        {"version 5 header", [](BmpSpec& s) { s.headerSize = 124; }},
    };
    for (const Case& c : cases) {
        BmpSpec recipe = SizedBmp(24, 2, 2);
        c.change(recipe);
        recipe.pixel = [](int x, int y, std::uint8_t* px) {
            px[0] = 1, px[1] = 2, px[2] = static_cast<std::uint8_t>(x + 2 * y);
        };
        BmpInfoHeader info;
        const std::vector<std::uint8_t> rows = ReadBmp24(Write(recipe), info);
        ASSERT_EQ(rows.size(), 16u) << c.what;
        // Pixels are stored as 1, 2, x + 2y, so after the swap each begins with its own number.
        // Row 1 starts at byte 8, after 6 colour bytes and 2 of padding, and its pixels begin with
        // 2 and 3.
        EXPECT_EQ((std::vector<std::uint8_t>(rows.begin(), rows.begin() + 6)),
                  (std::vector<std::uint8_t>{0, 2, 1, 1, 2, 1}))
            << c.what;
        EXPECT_EQ(rows[8], 2) << c.what;
        EXPECT_EQ(rows[11], 3) << c.what;
    }
}

TEST_F(BmpTest, ReadBmp24RefusesMalformedFiles) {
    struct Case {
        const char* what;
        std::function<void(BmpSpec&)> change;
    };
    // An offset of 0xFFFFFFF0 plus 16 wraps to 0 in 32 bits, and 65536 x 65536 pixels of 3 bytes
    // are 3 * 2^32 bytes, also 0 when cut to 32 bits. An offset of 55 is one past the 54 bytes of
    // headers, so the rows would end one byte beyond the file.
    const Case cases[] = {
        {"not BM", [](BmpSpec& s) { s.magic = "BA"; }},
        {"8 bits", [](BmpSpec& s) { s.bits = 8; }},
        {"32 bits", [](BmpSpec& s) { s.bits = 32; }},
        {"core header", [](BmpSpec& s) { s.headerSize = 12; }},
        {"compressed", [](BmpSpec& s) { s.compression = 1; }},
        {"image size field too small", [](BmpSpec& s) { s.imageSize = 47; }},
        {"image size field 0 and rows cut", [](BmpSpec& s) { s.imageSize = 0, s.cut = 1; }},
        {"pixel offset past the end", [](BmpSpec& s) { s.pixelOffset = 1000; }},
        {"pixel offset far past the end", [](BmpSpec& s) { s.pixelOffset = 0xFFFFFFF0; }},
        {"pixel offset one byte late", [](BmpSpec& s) { s.pixelOffset = 55; }},
        {"pixel offset inside the header", [](BmpSpec& s) { s.pixelOffset = 20; }},
        {"last row one byte short", [](BmpSpec& s) { s.cut = 1; }},
        {"top-down rows", [](BmpSpec& s) { s.height = -4; }},
        {"zero width", [](BmpSpec& s) { s.width = 0; }},
        {"huge dimensions", [](BmpSpec& s) { s.width = 0x10000, s.height = 0x10000, s.rowsWritten = 1; }},
        {"huge width with a lying image size",
         [](BmpSpec& s) { s.width = 0x7FFFFFFF, s.imageSize = 12, s.rowsWritten = 0; }},
    };
    for (const Case& c : cases) {
        BmpSpec recipe;
        c.change(recipe);
        BmpInfoHeader info;
        EXPECT_TRUE(ReadBmp24(Write(recipe), info).empty()) << c.what;
        EXPECT_TRUE(MakeColourKeyedRgba(Write(recipe), info).empty()) << c.what;
    }
    const std::vector<std::uint8_t> whole = MakeBmp(BmpSpec{});
    BmpInfoHeader info;
    EXPECT_TRUE(ReadBmp24(Write({whole.begin(), whole.begin() + 53}), info).empty());
    EXPECT_TRUE(ReadBmp24(dir + "/missing.bmp", info).empty());
}

TEST_F(BmpTest, OnlyPureBlackBecomesTransparent) {
    // Stored blue-green-red; a 3-pixel row is padded, so the packed RGBA rows must skip the padding.
    const std::uint8_t stored[2][3][3] = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                          {{0, 1, 0}, {255, 255, 255}, {0, 0, 0}}};
    BmpSpec recipe = SizedBmp(24, 3, 2);
    recipe.pixel = [&](int x, int y, std::uint8_t* px) { std::copy(stored[y][x], stored[y][x] + 3, px); };
    BmpInfoHeader info;
    const std::vector<std::uint8_t> rgba = MakeColourKeyedRgba(Write(recipe), info);
    // Black gets alpha 0 and everything else 255, even a colour one step away from black. Stored
    // 1, 0, 0 is blue 1 and so comes out as 0, 0, 1, 255.
    const std::vector<std::uint8_t> expected = {
        0, 0, 0, 0,   0,   0,   1,   255, 1, 0, 0, 255,  // bottom row: black, (0,0,1), (1,0,0)
        0, 1, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0,
    };
    EXPECT_EQ(rgba, expected);
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 2);
}

// The targets fit a rule of rounding each side up to a power of two, at least 2 and at most 512 or
// the given limit, whichever is smaller: 300 x 200 becomes 512 x 256, 1 x 1 becomes 2 x 2, and 600
// is held at 512.
TEST_F(BmpTest, UploadSizesAndFormats) {
    struct Case {
        std::uint16_t bits;
        int width, height, maxTextureSize;
        int format, components, targetWidth, targetHeight;
        // True when the upload needs pixels of its own because size or format changes. An 8-bit
        // image is copied even at a fitting 64 x 64, since its indices have to become colours.
        bool copied;
    };
    const Case cases[] = {
        {24, 256, 256, 16384, kFormatBgr, 3, 256, 256, false},
        {24, 300, 200, 16384, kFormatBgr, 3, 512, 256, true},
        {24, 1024, 1024, 16384, kFormatBgr, 3, 512, 512, true},
        {24, 1, 1, 16384, kFormatBgr, 3, 2, 2, true},
        {24, 300, 300, 256, kFormatBgr, 3, 256, 256, true},
        {24, 256, 256, 256, kFormatBgr, 3, 256, 256, false},
        {24, 512, 64, 256, kFormatBgr, 3, 256, 64, true},
        {8, 64, 64, 16384, kFormatBgr, 3, 64, 64, true},
        {8, 5, 3, 16384, kFormatBgr, 3, 8, 4, true},
        {32, 64, 64, 16384, kFormatBgra, 4, 64, 64, false},
        {32, 3, 3, 16384, kFormatBgra, 4, 4, 4, true},
        {32, 2, 600, 16384, kFormatBgra, 4, 2, 512, true},
    };
    for (const Case& c : cases) {
        BmpImage image;
        ASSERT_TRUE(ReadBmpFile(Write(SizedBmp(c.bits, c.width, c.height)), image));
        const TextureUpload up = PrepareTextureUpload(image, c.maxTextureSize);
        const std::string what = std::to_string(c.bits) + " bits " + std::to_string(c.width) + "x" +
                                 std::to_string(c.height) + " limit " + std::to_string(c.maxTextureSize);
        EXPECT_EQ(up.format, c.format) << what;
        EXPECT_EQ(up.components, c.components) << what;
        EXPECT_EQ(up.width, c.targetWidth) << what;
        EXPECT_EQ(up.height, c.targetHeight) << what;
        EXPECT_EQ(!up.pixels.empty(), c.copied) << what;
        if (c.copied) {
            // Copied rows are padded like bitmap rows: a 2 x 2 target with 3 components takes 8
            // bytes per row, 16 in all.
            EXPECT_EQ(static_cast<std::int64_t>(up.pixels.size()),
                      BmpRowBytes(8 * c.components, c.targetWidth) * c.targetHeight)
                << what;
        }
    }
}

TEST_F(BmpTest, EightBitImagesAreExpandedThroughThePalette) {
    // 2 x 2 stays 2 x 2; source rows are 4 bytes, the blue-green-red rows 6 bytes padded to 8. Index
    // 5 lies past a 4-entry palette and reads as black.
    BmpSpec recipe = SizedBmp(8, 2, 2);
    recipe.coloursUsed = 4;
    const std::uint8_t index[2][2] = {{0, 3}, {2, 5}};
    recipe.pixel = [&](int x, int y, std::uint8_t* px) { *px = index[y][x]; };
    BmpImage image;
    ASSERT_TRUE(ReadBmpFile(Write(recipe), image));
    const TextureUpload up = PrepareTextureUpload(image, 16384);
    ASSERT_EQ(up.pixels.size(), 16u);
    // The palette entry i is (blue i, green 255 - i, red 7i).
    const std::vector<std::uint8_t> expected = {0, 255, 0, 3, 252, 21, 0, 0, 2, 253, 14, 0, 0, 0, 0, 0};
    // Only the 6 colour bytes of a row are compared; what the 2 padding bytes hold is left open.
    for (int y = 0; y < 2; ++y)
        for (int k = 0; k < 6; ++k) EXPECT_EQ(up.pixels[y * 8 + k], expected[y * 8 + k]) << y << " " << k;
}

TEST_F(BmpTest, ScalingKeepsUniformColoursAndAlpha) {
    struct Case {
        std::uint16_t bits;
        int width, height;
    };
    // Filter weights that add up to one leave a uniform image unchanged, so a wrong pixel points
    // to bad weights or to padding mixed into the average. The sizes cover enlarging (300 x 200),
    // reducing (1024 x 1024) and both at once (5 x 700 to 8 x 512).
    for (const Case& c :
         {Case{32, 3, 3}, Case{24, 300, 200}, Case{24, 1, 1}, Case{24, 1024, 1024}, Case{32, 5, 700}}) {
        BmpSpec recipe = SizedBmp(c.bits, c.width, c.height);
        recipe.pixel = [](int, int, std::uint8_t* px) { px[0] = 10, px[1] = 20, px[2] = 30; };
        // Only a 32-bit pixel has a fourth byte; at 24 bits px[3] would already be the next pixel
        // or the padding.
        if (c.bits == 32)
            recipe.pixel = [](int, int, std::uint8_t* px) { px[0] = 10, px[1] = 20, px[2] = 30, px[3] = 77; };
        BmpImage image;
        ASSERT_TRUE(ReadBmpFile(Write(recipe), image));
        const TextureUpload up = PrepareTextureUpload(image, 16384);
        ASSERT_FALSE(up.pixels.empty());
        const std::size_t stride = static_cast<std::size_t>(BmpRowBytes(8 * up.components, up.width));
        // Counting gives one message per image instead of up to 512 * 512 of them.
        int wrong = 0;
        for (int y = 0; y < up.height; ++y) {
            for (int x = 0; x < up.width; ++x) {
                const std::uint8_t* px = up.pixels.data() + y * stride + x * up.components;
                wrong += px[0] != 10 || px[1] != 20 || px[2] != 30 || (up.components == 4 && px[3] != 77);
            }
        }
        EXPECT_EQ(wrong, 0) << c.bits << " bits " << c.width << "x" << c.height;
    }
}

TEST(ScaleImageTest, HalvingAveragesBlocksAndEnlargingInterpolates) {
    // 4 x 2 of one component: halving averages 2 x 2 blocks, rounding halves up.
    const std::uint8_t in[] = {0, 255, 10, 20, 255, 0, 30, 41};
    // The first block sums to 0 + 255 + 255 + 0 = 510, and 127.5 becomes 128; the second sums to
    // 101, and 25.25 becomes 25. The two zeros pad the row to 4 bytes.
    EXPECT_EQ(ScaleImage(1, 4, 2, in, 2, 1), (std::vector<std::uint8_t>{128, 25, 0, 0}));

    // One row of two pixels to four: each output samples a one-pixel box around its centre, which
    // wraps around the edges like a repeating texture.
    const std::uint8_t row[] = {0, 200, 0, 0};
    // In source pixels the first output is centred on 0.25, so its box runs from -0.25 to 0.75: a
    // quarter wraps round to the 200 and the rest covers the 0, giving 50. The third box runs from
    // 0.75 to 1.75, three quarters of it on the 200, giving 150.
    EXPECT_EQ(ScaleImage(1, 2, 1, row, 4, 1), (std::vector<std::uint8_t>{50, 50, 150, 150}));
}
