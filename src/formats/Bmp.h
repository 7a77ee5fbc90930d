#pragma once
// Reading Windows bitmap files and preparing their pixels for OpenGL, without touching GL.
//
// Only the plain forms are accepted: a 40-byte information header, no compression, rows stored
// bottom-up and padded to 4 bytes. Everything a file claims about itself is checked against its
// real size first, so a damaged or hostile file is refused instead of read past its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Values of GL_BGR_EXT and GL_BGRA_EXT, so this file needs no GL header.
inline constexpr int kFormatBgr = 0x80E0;
inline constexpr int kFormatBgra = 0x80E1;

// Largest width or height accepted; keeps every size the GL side computes well inside an int.
inline constexpr int kMaxBmpDimension = 16384;

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpInfoHeaderSize = 40;

// The 40-byte information header, decoded from its little-endian form.
struct BmpInfoHeader {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative for rows stored top-down
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t coloursImportant = 0;
};

BmpInfoHeader ParseBmpInfoHeader(const std::uint8_t* bytes);

// Bytes in one stored row: ((bits * width + 31) / 32) * 4.
std::int64_t BmpRowBytes(int bits, int width);

// A whole bitmap file in memory. `palette` and `pixels` point into `fileData`, which owns them, so
// the image may be moved but not copied.
struct BmpImage {
    std::vector<std::uint8_t> fileData;     // the file without its 14-byte file header
    const std::uint8_t* palette = nullptr;  // 4-byte entries (blue, green, red, 0); 8-bit images only
    const std::uint8_t* pixels = nullptr;   // the bottom row first
    BmpInfoHeader info;
    int paletteEntries = 0;

    BmpImage() = default;
    BmpImage(BmpImage&&) = default;
    BmpImage& operator=(BmpImage&&) = default;
    BmpImage(const BmpImage&) = delete;
    BmpImage& operator=(const BmpImage&) = delete;
};

// Reads an 8-, 24- or 32-bit bitmap. False, and `image` left empty, for anything else or for a file
// too short for what its header claims.
bool ReadBmpFile(const std::string& path, BmpImage& image);

// Reads a 24-bit bitmap through its pixel-data offset and returns its rows as stored (bottom-up,
// padded to 4 bytes) with red and blue swapped into red-green-blue order. Empty on failure. `info`
// receives the information header.
std::vector<std::uint8_t> ReadBmp24(const std::string& path, BmpInfoHeader& info);

// The 24-bit image as tightly packed RGBA rows (bottom-up), alpha 0 for pure black and 255 for
// every other colour. Empty on failure.
std::vector<std::uint8_t> MakeColourKeyedRgba(const std::string& path, BmpInfoHeader& info);

// What a single-level texture upload of an image needs: the format, the number of components, the
// size, and the pixels scaled up to powers of two. `pixels` stays empty when the image's own rows
// go up as they are; its rows are padded to 4 bytes, like OpenGL's default unpack alignment.
struct TextureUpload {
    int format = kFormatBgr;
    int components = 3;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The smallest power of two not below min(size, limit), and at least 2.
int TextureTargetSize(int size, int limit);

// Decides the upload of an image read by ReadBmpFile. `maxTextureSize` is the driver's
// GL_MAX_TEXTURE_SIZE; the limit used is that, but no more than 512. 8-bit images are expanded
// through their palette to blue-green-red; 32-bit images keep their alpha.
TextureUpload PrepareTextureUpload(const BmpImage& image, int maxTextureSize);

// Scales an image of `components` bytes per pixel with a box filter, wrapping at the edges.
// Source and destination rows are padded to 4 bytes.
std::vector<std::uint8_t> ScaleImage(int components, int widthIn, int heightIn, const std::uint8_t* in,
                                     int widthOut, int heightOut);

// One level of a mipmapped RGBA image: tightly packed rows, the bottom row first.
struct RgbaLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Whether a side of `size` pixels is a power of two.
bool IsPowerOfTwo(int size);

// The levels below an RGBA image whose sides are powers of two, down to 1 x 1, each halved from the
// one before as the GL utility library halves unsigned bytes: the rounded mean of 2 x 2 texels, or
// the truncated mean of 2 once a side is down to one texel. Empty for any other size.
std::vector<RgbaLevel> HalveRgbaLevels(const std::uint8_t* rgba, int width, int height);
