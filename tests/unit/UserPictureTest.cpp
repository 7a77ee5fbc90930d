// The user's pictures are read once and checked whole before anything decodes them into a texture.
#include "ui/UserPicture.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Encode(const char* format, QSize size = QSize(32, 24)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(20, 140, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// JPEG comes through a plugin, which this binary (no application object) does not load; the dialog
// tests add a JPEG picture through the same check.
TEST(UserPictureTest, OnlyWholeBmpAndPngPicturesOfSaneSizePass) {
    const std::vector<std::uint8_t> png = Encode("PNG"), bmp = Encode("BMP");
    std::vector<std::uint8_t> truncatedPng(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> hugeBmp = bmp;
    Put32(hugeBmp, 18, 100000);  // width
    Put32(hugeBmp, 22, 100000);  // height
    std::vector<std::uint8_t> zeroWideBmp = bmp;
    Put32(zeroWideBmp, 18, 0);
    const std::string text = "just some words, not a picture";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"png", png, true},
        {"bmp", bmp, true},
        {"png truncated", truncatedPng, false},
        {"bmp claiming 100000 x 100000", hugeBmp, false},
        {"bmp zero wide", zeroWideBmp, false},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end()), false},
        {"empty", {}, false},
        {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8), false},
        {"largest side allowed", Encode("PNG", QSize(kMaxUserPictureSide, 1)), true},
        {"one pixel too wide", Encode("PNG", QSize(kMaxUserPictureSide + 1, 1)), false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(CheckUserPicture(c.bytes, &why), c.ok) << c.name << ": " << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.name;
        }
    }
}

TEST(UserPictureTest, OnlyRegularFilesAreReadAndNothingBlocks) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quelvane-pictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> png = Encode("PNG");
    {
        std::ofstream(dir / "ok.PNG", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), png.size());
        std::ofstream(dir / "empty.png");
    }
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    const struct {
        std::string path;
        bool ok;
    } cases[] = {
        {(dir / "ok.PNG").string(), true},       {(dir / "empty.png").string(), false},
        {(dir / "fifo.png").string(), false},    {dir.string(), false},
        {(dir / "missing.png").string(), false}, {"", false},
        {std::string("ok\0.png", 7), false},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(ReadUserPictureFile(c.path, bytes), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(bytes, png);
        } else {
            EXPECT_TRUE(bytes.empty()) << c.path;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
