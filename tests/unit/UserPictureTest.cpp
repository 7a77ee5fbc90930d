// The user's pictures are read once, decoded by Qt's readers only, refused whole when damaged, and
// made into texture levels without GL.
#include "formats/PictureDecoder.h"

#include "PngChunks.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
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
        // Why it gave up is `why` alone: no reader says it on standard error.
        testing::internal::CaptureStderr();
        const bool ok = CheckUserPicture(c.bytes, &why);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(ok, c.ok) << c.name << ": " << why;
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

namespace {

// A picture whose top half and bottom half differ, so a flipped or turned decode shows.
QImage TwoTone(QSize size, QColor top, QColor bottom, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(bottom);
    for (int y = 0; y < size.height() / 2; ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixelColor(x, y, top);
    return image;
}

std::vector<std::uint8_t> Write(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void Append(std::vector<std::uint8_t>& b, std::initializer_list<int> bytes) {
    for (int v : bytes) b.push_back(static_cast<std::uint8_t>(v));
}
void AppendBe32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Append(b, {int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
}
void AppendLe(std::vector<std::uint8_t>& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool Has(const std::vector<std::uint8_t>& b, std::initializer_list<int> seq) {
    const std::vector<std::uint8_t> s(seq.begin(), seq.end());
    return std::search(b.begin(), b.end(), s.begin(), s.end()) != b.end();
}

// An 8 x 8 four-channel (CMYK, as print programs write it) baseline JPEG: one block per channel,
// every coefficient 0, so each channel holds 128.
std::vector<std::uint8_t> CmykJpeg() {
    std::vector<std::uint8_t> b;
    Append(b, {0xFF, 0xD8});
    // The print programs' tag: CMYK stored inverted, no colour transform.
    Append(b, {0xFF, 0xEE, 0, 14, 'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, 0});
    Append(b, {0xFF, 0xDB, 0, 67, 0});
    for (int i = 0; i < 64; ++i) b.push_back(1);
    Append(b, {0xFF, 0xC0, 0, 20, 8, 0, 8, 0, 8, 4});
    for (int c = 1; c <= 4; ++c) Append(b, {c, 0x11, 0});
    // DC and AC tables of one one-bit code each: "difference 0" and "end of block".
    for (int table : {0x00, 0x10}) {
        Append(b, {0xFF, 0xC4, 0, 20, table, 1});
        for (int i = 1; i < 16; ++i) b.push_back(0);
        b.push_back(0);
    }
    Append(b, {0xFF, 0xDA, 0, 14, 4});
    for (int c = 1; c <= 4; ++c) Append(b, {c, 0x00});
    Append(b, {0, 63, 0});
    Append(b, {0x00});  // four blocks of two zero bits
    Append(b, {0xFF, 0xD9});
    return b;
}

// The same picture as an interlaced PNG: seven passes of rows, each row unfiltered.
std::vector<std::uint8_t> InterlacedPng(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width(), h = image.height();
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray raw;
    for (const auto& p : passes)
        for (int y = p[1]; y < h; y += p[3]) {
            if (p[0] >= w) break;
            raw.append('\0');
            for (int x = p[0]; x < w; x += p[2])
                raw.append(reinterpret_cast<const char*>(image.constScanLine(y) + 3 * x), 3);
        }
    const QByteArray zlib = qCompress(raw).mid(4);  // without Qt's length prefix
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    AppendBe32(ihdr, w);
    AppendBe32(ihdr, h);
    Append(ihdr, {8, 2, 0, 0, 1});
    testpng::AppendChunk(b, "IHDR", ihdr);
    testpng::AppendChunk(b, "IDAT", std::vector<std::uint8_t>(zlib.begin(), zlib.end()));
    testpng::AppendChunk(b, "IEND", {});
    return b;
}

// An eight-bit run-length encoded BMP of red (0) and blue (1) pixels, its codes given.
std::vector<std::uint8_t> RleBmp(std::uint32_t w, std::uint32_t h, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> b = {'B', 'M'};
    AppendLe(b, 62 + static_cast<std::uint32_t>(data.size()), 4);
    AppendLe(b, 0, 4);
    AppendLe(b, 62, 4);
    for (std::uint32_t v : {40u, w, h}) AppendLe(b, v, 4);
    AppendLe(b, 1, 2);
    AppendLe(b, 8, 2);
    AppendLe(b, 1, 4);  // 8-bit runs
    AppendLe(b, static_cast<std::uint32_t>(data.size()), 4);
    for (std::uint32_t v : {2835u, 2835u, 2u, 0u}) AppendLe(b, v, 4);
    Append(b, {0, 0, 255, 0, 255, 0, 0, 0});  // red, blue
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// A 16 x 16 one: bottom rows blue, top rows red.
std::vector<std::uint8_t> RleBmp() {
    std::vector<std::uint8_t> data;
    for (int row = 0; row < 16; ++row) Append(data, {16, row < 8 ? 1 : 0, 0, 0});
    Append(data, {0, 1});
    return RleBmp(16, 16, data);
}

// Qt's 24-bit BMP turned into a top-down one: negative height, rows stored top first.
std::vector<std::uint8_t> TopDownBmp(const QImage& image) {
    std::vector<std::uint8_t> b = Write(image.convertToFormat(QImage::Format_RGB888), "BMP");
    const std::uint32_t offset = b[10] | (b[11] << 8);
    const int h = image.height();
    const std::size_t row = (b.size() - offset) / h;
    std::vector<std::uint8_t> flipped(b.begin(), b.begin() + offset);
    for (int y = h - 1; y >= 0; --y)
        flipped.insert(flipped.end(), b.begin() + offset + row * y, b.begin() + offset + row * (y + 1));
    Put32(flipped, 22, static_cast<std::uint32_t>(-h));
    return flipped;
}

QColor PixelAt(const UserPicturePixels& p, int x, int y) {
    const std::uint8_t* px = p.pixels.data() + (static_cast<std::size_t>(y) * p.width + x) * p.channels;
    return QColor(px[0], px[1], px[2]);
}

bool Near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string Name(QColor c) {
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

}  // namespace

// The kinds of picture a photo viewer shows, made here as cameras, scanners and paint programs make
// them: each decodes whole and upright, top half red, bottom half blue.
TEST(UserPictureDecode, PhotoViewerFormatsDecodeUpright) {
    const QColor red(220, 30, 30), blue(30, 30, 220), black(0, 0, 0), white(255, 255, 255);
    const QImage picture = TwoTone(QSize(40, 24), red, blue);
    const std::vector<std::uint8_t> progressive = Write(picture, "JPEG", true);
    ASSERT_TRUE(Has(progressive, {0xFF, 0xC2})) << "a progressive frame";
    QImage deep = TwoTone(QSize(40, 24), red, blue, QImage::Format_RGBX64);
    const std::vector<std::uint8_t> png16 = Write(deep, "PNG");
    ASSERT_EQ(png16[24], 16) << "16 bits a channel";
    const QImage mono = TwoTone(QSize(40, 24), black, white).convertToFormat(QImage::Format_Mono);
    const std::vector<std::uint8_t> png1 = Write(mono, "PNG"), bmp1 = Write(mono, "BMP");
    ASSERT_EQ(png1[24], 1) << "1 bit a pixel";
    ASSERT_EQ(bmp1[28], 1) << "1 bit a pixel";
    QImage translucent = TwoTone(QSize(40, 24), red, blue, QImage::Format_ARGB32);
    translucent.setPixelColor(0, 0, QColor(220, 30, 30, 128));

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        QColor top, bottom;
        int channels;
    } cases[] = {
        {"baseline JPEG", Write(picture, "JPEG"), red, blue, 3},
        {"progressive JPEG", progressive, red, blue, 3},
        {"PNG", Write(picture, "PNG"), red, blue, 3},
        {"16-bit PNG", png16, red, blue, 3},
        {"interlaced PNG", InterlacedPng(picture), red, blue, 3},
        {"PNG with alpha", Write(translucent, "PNG"), red, blue, 4},
        {"1-bit PNG", png1, black, white, 3},
        {"1-bit BMP", bmp1, black, white, 3},
        {"24-bit BMP", Write(picture, "BMP"), red, blue, 3},
        {"top-down BMP", TopDownBmp(picture), red, blue, 3},
        {"run-length BMP", RleBmp(), QColor(255, 0, 0), QColor(0, 0, 255), 3},
    };
    for (const auto& c : cases) {
        const UserPicturePixels p = DecodeUserPicture(c.bytes);
        ASSERT_TRUE(p.Ok()) << c.name << ": " << p.error;
        EXPECT_EQ(p.channels, c.channels) << c.name;
        EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width) * p.height * p.channels) << c.name;
        const QColor top = PixelAt(p, p.width / 2, 1), bottom = PixelAt(p, p.width / 2, p.height - 2);
        EXPECT_TRUE(Near(top, c.top)) << c.name << " top " << Name(top);
        EXPECT_TRUE(Near(bottom, c.bottom)) << c.name << " bottom " << Name(bottom);
    }

    // Print programs' CMYK: four channels of 128 show as one even grey.
    const UserPicturePixels cmyk = DecodeUserPicture(CmykJpeg());
    ASSERT_TRUE(cmyk.Ok()) << cmyk.error;
    EXPECT_EQ(cmyk.width, 8);
    const QColor grey = PixelAt(cmyk, 3, 3);
    EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue() && grey.red() > 0 &&
                grey.red() < 255)
        << Name(grey);
}

// Damaged files are refused whole, with a reason, however lenient the reader would be with them.
TEST(UserPictureDecode, DamagedPicturesAreRefused) {
    const QImage picture = TwoTone(QSize(64, 48), QColor(220, 30, 30), QColor(30, 30, 220));
    const std::vector<std::uint8_t> jpeg = Write(picture, "JPEG"), progressive = Write(picture, "JPEG", true),
                                    png = Write(picture, "PNG"), bmp = Write(picture, "BMP"), rle = RleBmp();
    auto cut = [](const std::vector<std::uint8_t>& b, std::size_t keep) {
        return std::vector<std::uint8_t>(b.begin(), b.begin() + std::min(keep, b.size()));
    };
    std::vector<std::uint8_t> offsetOut = bmp, offsetAtEnd = bmp;
    Put32(offsetOut, 10, 0x7FFF0000);
    Put32(offsetAtEnd, 10, static_cast<std::uint32_t>(bmp.size()));
    // The frame ends, and instead of the end marker a segment starts that the file does not hold.
    std::vector<std::uint8_t> segmentAtEnd = cut(jpeg, jpeg.size() - 2);
    Append(segmentAtEnd, {0xFF, 0xE1, 0x00, 0x40});
    std::vector<std::uint8_t> segmentTooLong = jpeg;
    segmentTooLong[4] = 0xFF;  // the first segment's length
    // A header claiming more pixels than any camera makes (the sides alone would pass).
    std::vector<std::uint8_t> huge = jpeg;
    const std::uint8_t sofMarker[] = {0xFF, 0xC0};
    const auto sof = std::search(huge.begin(), huge.end(), std::begin(sofMarker), std::end(sofMarker));
    ASSERT_NE(sof, huge.end());
    const std::size_t at = sof - huge.begin();
    huge[at + 5] = huge[at + 7] = 0x75;  // 30000 x 30000
    huge[at + 6] = huge[at + 8] = 0x30;

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"BMP pixel offset outside the file", offsetOut},
        {"BMP pixel offset at the end", offsetAtEnd},
        {"BMP cut in half", cut(bmp, bmp.size() / 2)},
        {"run-length BMP without its end code", cut(rle, rle.size() - 2)},
        {"JPEG with a segment at its very end", segmentAtEnd},
        {"JPEG segment longer than the file", segmentTooLong},
        {"JPEG without its end marker", cut(jpeg, jpeg.size() - 2)},
        {"JPEG cut in half", cut(jpeg, jpeg.size() / 2)},
        {"progressive JPEG cut in half", cut(progressive, progressive.size() / 2)},
        {"JPEG of 30000 x 30000", huge},
        {"PNG cut in half", cut(png, png.size() / 2)},
        {"PNG without its end chunk", cut(png, png.size() - 12)},
        {"GIF, not one of the three",
         {'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0,   0,
          0,   0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1,    0,    0x3B}},
    };
    for (const auto& c : cases) {
        // Refused in the program's own words: no reader says anything on standard error.
        testing::internal::CaptureStderr();
        const UserPicturePixels p = DecodeUserPicture(c.bytes);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_FALSE(p.Ok()) << c.name;
        EXPECT_FALSE(p.error.empty()) << c.name;
    }
    // Refused on its header, before any decoder allocates for it.
    EXPECT_EQ(DecodeUserPicture(huge).error, "dimensions out of range");
    // Bytes after the end marker are not damage: cameras leave them.
    std::vector<std::uint8_t> trailing = jpeg;
    Append(trailing, {0xFF, 0xE1, 0x00, 0x40, 1, 2, 3});
    EXPECT_TRUE(DecodeUserPicture(trailing).Ok());
}

TEST(UserPictureDecode, BigPicturesAreReducedToTheFitWhileDecoded) {
    const QImage picture = TwoTone(QSize(1200, 900), QColor(220, 30, 30), QColor(30, 30, 220));
    for (const char* format : {"JPEG", "PNG", "BMP"}) {
        const std::vector<std::uint8_t> bytes = Write(picture, format);
        const UserPicturePixels fitted = DecodeUserPicture(bytes, 320, 200);
        ASSERT_TRUE(fitted.Ok()) << format << ": " << fitted.error;
        EXPECT_EQ(fitted.width, 320) << format;
        EXPECT_EQ(fitted.height, 200) << format;
        EXPECT_TRUE(Near(PixelAt(fitted, 10, 10), QColor(220, 30, 30))) << format;
        // A fit larger than the picture, or along one side only, leaves the rest as it is.
        const UserPicturePixels whole = DecodeUserPicture(bytes, 4000, 0);
        EXPECT_EQ(whole.width, 1200) << format;
        EXPECT_EQ(whole.height, 900) << format;
        const UserPicturePixels narrow = DecodeUserPicture(bytes, 0, 450);
        EXPECT_EQ(narrow.width, 1200) << format;
        EXPECT_EQ(narrow.height, 450) << format;
    }
}

// A camera held upright tags its photo as turned: it shows as the camera saw it, and the fit holds
// for the picture as shown.
TEST(UserPictureDecode, OrientationTagTurnsThePicture) {
    std::vector<std::uint8_t> jpeg =
        Write(TwoTone(QSize(120, 90), QColor(220, 30, 30), QColor(30, 30, 220)), "JPEG");
    // An Exif segment right after the start marker: one tag, orientation 6 (turn a quarter clockwise).
    const std::vector<std::uint8_t> exif = {0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0,    'M', 'M',
                                            0,    0x2A, 0, 0,  0,   8,   0,   1,   1, 0x12, 0,   3,
                                            0,    0,    0, 1,  0,   6,   0,   0,   0, 0,    0,   0};
    jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    for (const QSize fit : {QSize(0, 0), QSize(60, 100)}) {
        const UserPicturePixels p = DecodeUserPicture(jpeg, fit.width(), fit.height());
        ASSERT_TRUE(p.Ok()) << p.error;
        EXPECT_EQ(p.width, fit.isEmpty() ? 90 : 60);
        EXPECT_EQ(p.height, 100 + (fit.isEmpty() ? 20 : 0));
        // Turned a quarter clockwise: the top half is now the right half.
        EXPECT_TRUE(Near(PixelAt(p, p.width - 3, p.height / 2), QColor(220, 30, 30)))
            << Name(PixelAt(p, p.width - 3, p.height / 2));
        EXPECT_TRUE(Near(PixelAt(p, 2, p.height / 2), QColor(30, 30, 220)));
    }
}

namespace {

// A PNG of the given header whose image data is one tiny stream, padded to the least the rows can be
// deflated to: enough for the chunk walk and the reckoning, which read no pixels.
std::vector<std::uint8_t> PngHeaderOnly(
    std::uint32_t w, std::uint32_t h, int depth, int colourType, bool interlaced = false,
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>>& extra = {}) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    AppendBe32(ihdr, w);
    AppendBe32(ihdr, h);
    Append(ihdr, {depth, colourType, 0, 0, interlaced ? 1 : 0});
    testpng::AppendChunk(b, "IHDR", ihdr);
    for (const auto& [type, data] : extra) testpng::AppendChunk(b, type, data);
    std::vector<std::uint8_t> data = {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const std::int64_t bits = std::int64_t{w} * h * depth * channels;
    data.resize(
        std::max<std::size_t>(data.size(), static_cast<std::size_t>((bits + 8 * 1032 - 1) / (8 * 1032))));
    testpng::AppendChunk(b, "IDAT", data);
    testpng::AppendChunk(b, "IEND", {});
    return b;
}

std::vector<std::uint8_t> Text(std::size_t size, bool packed = false) {
    std::vector<std::uint8_t> t = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    if (packed) Append(t, {0});  // zTXt's method
    t.resize(std::max(size, t.size()), 'x');
    return t;
}

constexpr std::int64_t kBudget = static_cast<std::int64_t>(kUserPictureAllocationMb) << 20;

}  // namespace

// A chunk that runs past the end, or text or a colour profile beyond sane size, refuses the PNG
// before the reader sees it: the reader would allocate for what the chunk claims.
TEST(UserPictureDecode, PngChunksAreWalkedBeforeTheReaderSeesThem) {
    // 56 bytes whose text chunk claims two gigabytes.
    std::vector<std::uint8_t> claiming = PngHeaderOnly(1, 1, 8, 2);
    claiming.resize(33);
    AppendBe32(claiming, 0x7FFFFFF0u);
    claiming.insert(claiming.end(), {'t', 'E', 'X', 't'});
    claiming.resize(56, 'x');
    std::vector<std::uint8_t> headerSecond = PngHeaderOnly(1, 1, 8, 2);
    std::rotate(headerSecond.begin() + 8, headerSecond.begin() + 33, headerSecond.begin() + 33 + 20);
    const std::vector<std::uint8_t> whole = Write(TwoTone(QSize(8, 8), Qt::red, Qt::blue), "PNG");
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* why;  // empty: passes
    } cases[] = {
        {"text claiming 2 GB", claiming, "a chunk runs past the end of the file"},
        {"text beyond sane size", PngHeaderOnly(1, 1, 8, 2, false, {{"tEXt", Text(kMaxPngTextBytes + 1)}}),
         "text beyond sane size"},
        {"text beyond sane size in all",
         PngHeaderOnly(1, 1, 8, 2, false,
                       {{"tEXt", Text(kMaxPngTextBytes / 2 + 1)}, {"iTXt", Text(kMaxPngTextBytes / 2 + 1)}}),
         "text beyond sane size"},
        {"compressed text beyond sane size",
         PngHeaderOnly(1, 1, 8, 2, false, {{"zTXt", Text(kMaxPngCompressedTextBytes + 1, true)}}),
         "text beyond sane size"},
        {"profile beyond sane size",
         PngHeaderOnly(1, 1, 8, 2, false, {{"iCCP", Text(kMaxPngProfileBytes + 1, true)}}),
         "a colour profile beyond sane size"},
        {"header not first", headerSecond, "no header first"},
        {"depth no PNG has", PngHeaderOnly(1, 1, 3, 2), "a header no picture has"},
        {"without its end chunk", std::vector<std::uint8_t>(whole.begin(), whole.end() - 12),
         "a chunk runs past the end of the file"},
        {"whole", whole, ""},
        {"whole with some text",
         PngHeaderOnly(1, 1, 8, 2, false, {{"tEXt", Text(1000)}, {"zTXt", Text(100, true)}}), ""},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(WalkPngChunks(c.bytes, nullptr, &why), !*c.why) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        if (*c.why) {
            EXPECT_EQ(DecodeUserPicture(c.bytes).error, c.why) << c.name;
        }
    }
    EXPECT_TRUE(DecodeUserPicture(whole).Ok());
}

// The most a decode holds at once is reckoned from the header, and a picture that cannot be decoded
// within the budget is refused before anything is allocated for it. A PNG is read row by row into
// its fit, so what it holds follows the fit, whatever size it claims (the sums of the whole fit for an
// interlaced one); a progressive JPEG keeps all its coefficients, whatever it is reduced to.
TEST(UserPictureDecode, TheDecodeIsReckonedAgainstItsBudgetBeforeItStarts) {
    constexpr std::int64_t kFitRgb = 1920 * 1200 * 3, kFitRgba = 1920 * 1200 * 4;
    const std::vector<std::uint8_t> jpeg = Write(TwoTone(QSize(64, 48), Qt::red, Qt::blue), "JPEG");
    const std::vector<std::uint8_t> progressive =
        Write(TwoTone(QSize(64, 48), Qt::red, Qt::blue), "JPEG", true);
    // The frame header said to be 10000 x 12000, its components sampled as given, and each scan of
    // DC coefficients as long as a bit for each of that many blocks (5.7 million at most).
    auto frame = [](std::vector<std::uint8_t> b, bool fullColour) {
        std::size_t at = 2;
        while (!(b[at] == 0xFF && (b[at + 1] == 0xC0 || b[at + 1] == 0xC2))) ++at;
        b[at + 5] = 12000 >> 8, b[at + 6] = 12000 & 0xFF, b[at + 7] = 10000 >> 8, b[at + 8] = 10000 & 0xFF;
        for (int c = 0; c < b[at + 9]; ++c)
            if (fullColour) b[at + 11 + 3 * c] = 0x11;
        for (; at + 5 < b.size(); ++at)
            if (b[at] == 0xFF && b[at + 1] == 0xDA && b[at + 5 + 2 * b[at + 4]] == 0)
                b.insert(b.begin() + at + 2 + (b[at + 2] << 8) + b[at + 3], 720'000, 0x00);
        return b;
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::int64_t least, most;  // bytes, screen fit
    } cases[] = {
        // At least the pixels made, and for an interlaced PNG the sums of the fit (16 bits each).
        {"8-bit RGB, 120 MP", PngHeaderOnly(10000, 12000, 8, 2), kFitRgb, 12'000'000},
        {"8-bit RGB interlaced, 120 MP", PngHeaderOnly(10000, 12000, 8, 2, true), 3 * kFitRgb, 24'000'000},
        {"16-bit grey, 120 MP", PngHeaderOnly(10000, 12000, 16, 0), kFitRgb, 12'000'000},
        {"palette, 120 MP", PngHeaderOnly(10000, 12000, 8, 3, false, {{"PLTE", {0, 0, 0}}}), kFitRgb,
         12'000'000},
        {"16-bit RGB, 56 MP", PngHeaderOnly(7000, 8000, 16, 2), kFitRgb, 12'000'000},
        {"16-bit RGBA interlaced, 120 MP", PngHeaderOnly(10000, 12000, 16, 6, true), 3 * kFitRgba,
         32'000'000},
        {"grey with transparency, 120 MP", PngHeaderOnly(10000, 12000, 8, 0, false, {{"tRNS", {0, 0}}}),
         kFitRgba, 16'000'000},
        {"baseline JPEG, 120 MP", frame(jpeg, true), 0, 60'000'000},
        {"progressive JPEG, 120 MP, colour at a quarter", frame(progressive, false), 360'000'000, kBudget},
        {"progressive JPEG, 120 MP, full colour", frame(progressive, true), 720'000'000, 800'000'000},
    };
    for (const auto& c : cases) {
        const std::int64_t peak = UserPictureDecodePeak(c.bytes, 1920, 1200);
        EXPECT_GE(peak, c.least) << c.name;
        EXPECT_LE(peak, c.most) << c.name;
        if (peak > kBudget) {
            EXPECT_EQ(DecodeUserPicture(c.bytes, 1920, 1200).error,
                      "too big to decode within the memory budget")
                << c.name;
        }
    }
    // Kept whole, the pixels made count.
    EXPECT_GE(UserPictureDecodePeak(PngHeaderOnly(10000, 12000, 8, 6)), 480'000'000);
}

// The reader fills a JPEG whose data ends early with grey and calls it a picture: a 536-byte
// file declaring 32000 x 3700 showed as a grey wall. Refused, and nothing on stderr: a claim its
// data cannot hold before the reader starts, one it could hold by the reader's warning.
TEST(UserPictureDecode, AJpegWhoseDataEndsEarlyIsRefused) {
    const std::vector<std::uint8_t> jpeg = Write(TwoTone(QSize(16, 16), Qt::red, Qt::blue), "JPEG");
    for (const QSize claim : {QSize(32000, 3700), QSize(32, 32)}) {
        std::vector<std::uint8_t> claiming = jpeg;
        std::size_t at = 2;
        while (!(claiming[at] == 0xFF && claiming[at + 1] == 0xC0)) ++at;
        claiming[at + 5] = claim.height() >> 8, claiming[at + 6] = claim.height() & 0xFF;
        claiming[at + 7] = claim.width() >> 8, claiming[at + 8] = claim.width() & 0xFF;
        testing::internal::CaptureStderr();
        const UserPicturePixels p = DecodeUserPicture(claiming, 1920, 1080);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(p.Ok()) << claim.width();
        EXPECT_EQ(p.error, "its data ends early") << claim.width();
        EXPECT_EQ(err, "") << claim.width();
    }
    EXPECT_TRUE(DecodeUserPicture(jpeg, 1920, 1080).Ok());
}

// Reduced, a see-through pixel lends none of its colour to the opaque one beside it.
TEST(UserPictureDecode, ReducedPicturesAverageTheirColoursByCoverage) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(255, 0, 0, 255));
    image.setPixelColor(1, 0, QColor(0, 255, 0, 0));
    const UserPicturePixels p = DecodeUserPicture(Write(image, "PNG"), 1, 1);
    ASSERT_TRUE(p.Ok()) << p.error;
    ASSERT_EQ(p.channels, 4);
    EXPECT_EQ((std::vector<int>{p.pixels[0], p.pixels[1], p.pixels[2]}), (std::vector<int>{255, 0, 0}));
    EXPECT_NEAR(p.pixels[3], 128, 1);
}

namespace {

// The same JPEG with another size in its frame header; its data stays as it was.
std::vector<std::uint8_t> ClaimingSize(std::vector<std::uint8_t> jpeg, int width, int height) {
    std::size_t at = 2;
    while (!(jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2 || jpeg[at + 1] == 0xC9)))
        ++at;
    jpeg[at + 5] = height >> 8, jpeg[at + 6] = height & 0xFF, jpeg[at + 7] = width >> 8,
              jpeg[at + 8] = width & 0xFF;
    return jpeg;
}

void AppendSegment(std::vector<std::uint8_t>& b, int marker, const std::vector<std::uint8_t>& body) {
    Append(b, {0xFF, marker, static_cast<int>((body.size() + 2) >> 8),
               static_cast<int>((body.size() + 2) & 0xFF)});
    b.insert(b.end(), body.begin(), body.end());
}

// A grey 256 x 256 progressive JPEG of one flat colour, coded as tightly as Huffman codes go: a scan
// of the DC coefficients at one bit a block (1024 blocks in `dcBytes` = 128 bytes), then `acScans`
// scans of the rest, each a single code for "the next 1024 blocks are empty".
std::vector<std::uint8_t> FlatProgressiveJpeg(int acScans, int dcBytes = 128) {
    std::vector<std::uint8_t> b = {0xFF, 0xD8};
    std::vector<std::uint8_t> quant(65, 1);
    quant[0] = 0;
    AppendSegment(b, 0xDB, quant);
    AppendSegment(b, 0xC2, {8, 1, 0, 1, 0, 1, 1, 0x11, 0});
    // One code each, a single 0 bit: "DC difference 0", and "2^10 empty blocks" (ten more bits).
    std::vector<std::uint8_t> dc(17, 0), ac(17, 0);
    dc[1] = ac[1] = 1;
    ac[0] = 0x10;
    dc.push_back(0x00);
    ac.push_back(0xA0);
    AppendSegment(b, 0xC4, dc);
    AppendSegment(b, 0xC4, ac);
    if (dcBytes > 0) {
        AppendSegment(b, 0xDA, {1, 1, 0x00, 0, 0, 0});
        b.insert(b.end(), static_cast<std::size_t>(dcBytes), 0x00);
    }
    for (int i = 0; i < acScans; ++i) {
        AppendSegment(b, 0xDA, {1, 1, 0x00, 1, 63, 0});
        Append(b, {0x00, 0x1F});  // the code and its ten bits, padded with ones
    }
    Append(b, {0xFF, 0xD9});
    return b;
}

// A grey 1920 x 1080 JPEG of one flat colour in arithmetic coding, as libjpeg writes it: all its
// 32400 blocks are empty, which the coder packs into three bytes.
std::vector<std::uint8_t> FlatArithmeticJpeg() {
    std::vector<std::uint8_t> b = {0xFF, 0xD8};
    std::vector<std::uint8_t> quant(65, 1);
    quant[0] = 0;
    AppendSegment(b, 0xDB, quant);
    AppendSegment(b, 0xC9, {8, 1080 >> 8, 1080 & 0xFF, 1920 >> 8, 1920 & 0xFF, 1, 1, 0x11, 0});
    AppendSegment(b, 0xDA, {1, 1, 0x00, 0, 63, 0});
    Append(b, {0x1E, 0xB7, 0x80, 0xFF, 0xD9});
    return b;
}

// An eight-bit grey (colour type 0) or palette (3) PNG of the given size whose image data holds only
// `rows` rows of zeros, deflated as far as zlib goes.
std::vector<std::uint8_t> ZeroRowsPng(std::uint32_t w, std::uint32_t h, std::uint32_t rows, int colourType) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    AppendBe32(ihdr, w);
    AppendBe32(ihdr, h);
    Append(ihdr, {8, colourType, 0, 0, 0});
    testpng::AppendChunk(b, "IHDR", ihdr);
    if (colourType == 3) testpng::AppendChunk(b, "PLTE", {20, 140, 200});
    const QByteArray zlib = qCompress(QByteArray(static_cast<qsizetype>(rows) * (w + 1), '\0'), 9).mid(4);
    testpng::AppendChunk(b, "IDAT", std::vector<std::uint8_t>(zlib.begin(), zlib.end()));
    testpng::AppendChunk(b, "IEND", {});
    return b;
}

// Run-length codes painting a w x h picture red in runs of 255, each row ended; the last row
// `missing` pixels short.
std::vector<std::uint8_t> RunsOf255(int w, int h, int missing = 0) {
    std::vector<std::uint8_t> codes;
    for (int y = 0; y < h; ++y) {
        const int row = y == h - 1 ? w - missing : w;
        for (int x = 0; x < row; x += 255) Append(codes, {std::min(255, row - x), 0});
        Append(codes, {0, 0});
    }
    Append(codes, {0, 1});
    return codes;
}

}  // namespace

// A picture's cost follows the bytes it gives, not the size it claims: a header promising more than
// its data can hold is refused on its bytes, before the reader allocates or walks anything for the
// size (nothing is reckoned for it), and says so. A progressive JPEG of a few hundred bytes
// claiming 8216 x 10504 had the reader fill 260 MB of coefficients for seconds before it gave up.
TEST(UserPictureDecode, APicturesCostFollowsTheBytesItGives) {
    const std::vector<std::uint8_t> progressive =
        Write(TwoTone(QSize(24, 8), QColor(220, 30, 30), QColor(30, 30, 220)), "JPEG", true);
    const std::vector<std::uint8_t> baseline =
        Write(TwoTone(QSize(24, 8), QColor(220, 30, 30), QColor(30, 30, 220)), "JPEG");
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* why;
    } refused[] = {
        {"progressive JPEG claiming 8216 x 10504", ClaimingSize(progressive, 8216, 10504),
         "its data ends early"},
        {"baseline JPEG claiming 8216 x 10504", ClaimingSize(baseline, 8216, 10504), "its data ends early"},
        // Huffman codes spend at least a bit on every block a DC scan codes.
        {"progressive JPEG whose DC scan is a byte short", FlatProgressiveJpeg(9, 127),
         "its data ends early"},
        {"progressive JPEG with no DC scan", FlatProgressiveJpeg(9, 0), "its data ends early"},
        {"progressive JPEG walking its blocks 65 times", FlatProgressiveJpeg(64), "too many scans"},
        // Arithmetic coding packs empty blocks into next to nothing; it is held to a bit a block too.
        {"arithmetic-coded JPEG of 1920 x 1080 in 99 bytes", FlatArithmeticJpeg(), "its data ends early"},
        // The reader leaves pixels no code paints as whatever its memory held.
        {"run-length BMP claiming 32768 x 3662", RleBmp(32768, 3662, {0, 1}), "its data ends early"},
        {"run-length BMP leaving a pixel unpainted", RleBmp(16, 16, RunsOf255(16, 16, 1)),
         "its data ends early"},
        {"PNG claiming 32768 x 3662", ZeroRowsPng(32768, 3662, 1, 3), "its data ends early"},
        {"PNG whose data holds half its rows", ZeroRowsPng(4096, 4096, 2048, 0), "its data ends early"},
    };
    for (const auto& c : refused) {
        testing::internal::CaptureStderr();
        const UserPicturePixels p = DecodeUserPicture(c.bytes, 1920, 1080);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(p.error, c.why) << c.name << " (" << c.bytes.size() << " bytes)";
        EXPECT_EQ(UserPictureDecodePeak(c.bytes, 1920, 1080), -1) << c.name;
    }

    // What a real encoder writes at its tightest still decodes, up to each bound, in its one colour.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        QColor colour;
    } decoded[] = {
        {"progressive JPEG at one bit a block, its blocks walked 64 times", FlatProgressiveJpeg(63),
         QColor(128, 128, 128)},
        {"run-length BMP of 2100 x 2100 in runs of 255", RleBmp(2100, 2100, RunsOf255(2100, 2100)),
         QColor(255, 0, 0)},
        {"PNG of 4096 x 1024 deflated as far as zlib goes", ZeroRowsPng(4096, 1024, 1024, 0),
         QColor(0, 0, 0)},
    };
    for (const auto& c : decoded) {
        const UserPicturePixels p = DecodeUserPicture(c.bytes, 320, 200);
        ASSERT_TRUE(p.Ok()) << c.name << ": " << p.error;
        int off = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) off += !Near(PixelAt(p, x, y), c.colour, 2);
        EXPECT_EQ(off, 0) << c.name << ", at the centre " << Name(PixelAt(p, p.width / 2, p.height / 2));
    }
}

namespace {

// An 8 x 8 PNG from its rows as they are filtered and deflated (a filter byte, then 3 bytes a pixel
// for colour type 2, 1 for 3), with `before` chunks ahead of the image data. `damage` changes the
// file once its chunks are whole.
std::vector<std::uint8_t> SmallPng(
    int colourType, const QByteArray& rows,
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>>& before = {},
    const std::function<void(std::vector<std::uint8_t>&)>& damage = nullptr) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    AppendBe32(ihdr, 8);
    AppendBe32(ihdr, 8);
    Append(ihdr, {8, colourType, 0, 0, 0});
    testpng::AppendChunk(b, "IHDR", ihdr);
    for (const auto& [type, data] : before) testpng::AppendChunk(b, type, data);
    const QByteArray zlib = qCompress(rows).mid(4);  // without Qt's length prefix
    testpng::AppendChunk(b, "IDAT", std::vector<std::uint8_t>(zlib.begin(), zlib.end()));
    testpng::AppendChunk(b, "IEND", {});
    if (damage) damage(b);
    return b;
}

QByteArray Rows(int bytesARow, char filter = 0) {
    QByteArray rows;
    for (int y = 0; y < 8; ++y) rows.append(filter).append(QByteArray(bytesARow, static_cast<char>(y * 30)));
    return rows;
}

// Where a chunk of the type starts (its length field).
std::size_t ChunkAt(const std::vector<std::uint8_t>& b, const char* type) {
    const auto at = std::search(b.begin(), b.end(), type, type + 4);
    return static_cast<std::size_t>(at - b.begin()) - 4;
}

// The chunk's data changed and its check value made right again, so only the data is wrong.
void RewriteChunk(std::vector<std::uint8_t>& b, const char* type,
                  const std::function<void(std::vector<std::uint8_t>&)>& change) {
    const std::size_t at = ChunkAt(b, type);
    const std::uint32_t length = (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
    std::vector<std::uint8_t> data(b.begin() + at + 8, b.begin() + at + 8 + length);
    change(data);
    std::vector<std::uint8_t> rebuilt(b.begin(), b.begin() + at);
    testpng::AppendChunk(rebuilt, type, data);
    rebuilt.insert(rebuilt.end(), b.begin() + at + 12 + length, b.end());
    b = rebuilt;
}

}  // namespace

// A PNG that passes the walk over its chunks but that the PNG library cannot read whole is refused
// and said only by the program's own message: not a line of the library's on standard error, neither
// of an error that stops it nor of a warning it reads past.
TEST(UserPictureDecode, ADamagedPngAddsNoLineOfTheLibrarys) {
    const auto flipCrc = [](const char* type) {
        return [type](std::vector<std::uint8_t>& b) {
            const std::size_t at = ChunkAt(b, type);
            const std::uint32_t length = (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
            b[at + 8 + length] ^= 0x01;
        };
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"whole", SmallPng(2, Rows(24)), true},
        {"image data whose check value is wrong", SmallPng(2, Rows(24), {}, flipCrc("IDAT")), false},
        {"header whose check value is wrong", SmallPng(2, Rows(24), {}, flipCrc("IHDR")), false},
        {"deflated data damaged",
         SmallPng(2, Rows(24), {},
                  [](std::vector<std::uint8_t>& b) {
                      RewriteChunk(b, "IDAT",
                                   [](std::vector<std::uint8_t>& d) { d[4] ^= 0xFF, d[5] ^= 0x55; });
                  }),
         false},
        {"image data ending early", SmallPng(2, Rows(24).left(100)), false},
        {"a row filter no PNG has", SmallPng(2, Rows(24, 7)), false},
        {"palette picture without its palette", SmallPng(3, Rows(8)), false},
        {"an unknown chunk the picture cannot do without", SmallPng(2, Rows(24), {{"QZXY", {1, 2, 3}}}),
         false},
        // Read past, with a warning the library would print.
        {"text whose check value is wrong", SmallPng(2, Rows(24), {{"tEXt", {'a', 0, 'b'}}}, flipCrc("tEXt")),
         true},
        {"a gamma of zero", SmallPng(2, Rows(24), {{"gAMA", {0, 0, 0, 0}}}), true},
    };
    for (const auto& c : cases) {
        std::string walked;
        ASSERT_TRUE(WalkPngChunks(c.bytes, nullptr, &walked)) << c.name << ": " << walked;
        testing::internal::CaptureStderr();
        const UserPicturePixels p = DecodeUserPicture(c.bytes);
        const std::int64_t peak = UserPictureDecodePeak(c.bytes);
        const UserPicturePixels fitted = DecodeUserPicture(c.bytes, 4, 4);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(p.Ok(), c.ok) << c.name << ": " << p.error;
        EXPECT_EQ(fitted.Ok(), c.ok) << c.name << ": " << fitted.error;
        if (!c.ok) {
            EXPECT_EQ(p.error, "damaged or cut short") << c.name;
        } else {
            EXPECT_GT(peak, 0) << c.name;
            EXPECT_EQ(p.width, 8) << c.name;
        }
    }
}

// Called off while it decodes (the program ending, or the list changing), a picture gives up in the
// program's own words alone, whenever the call comes: the PNG library said "Read Error" on standard
// error when the call came while Qt's reader had it read a big PNG.
TEST(UserPictureDecode, APictureCalledOffWhileDecodedSaysNothing) {
    QImage gradient(3000, 2400, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"PNG", Write(gradient, "PNG")},
        {"interlaced PNG", InterlacedPng(gradient)},
        {"JPEG", Write(gradient, "JPEG")},
    };
    for (const auto& c : cases) {
        // The calls come at eighths of the time a whole decode takes here, so some come while the
        // rows are being read whatever the machine's speed.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(DecodeUserPicture(c.bytes, 1280, 800).Ok()) << c.name;
        const auto whole = std::chrono::steady_clock::now() - start;
        for (int eighth = 0; eighth < 8; ++eighth) {
            std::atomic<bool> cancel{false};
            UserPicturePixels p;
            testing::internal::CaptureStderr();
            std::thread decoding([&] { p = DecodeUserPicture(c.bytes, 1280, 800, &cancel); });
            std::this_thread::sleep_for(whole * eighth / 8);
            cancel = true;
            decoding.join();
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name << ", at " << eighth << "/8";
            EXPECT_TRUE(p.Ok() || p.error == "called off")
                << c.name << ", at " << eighth << "/8: " << p.error;
        }
    }
}
