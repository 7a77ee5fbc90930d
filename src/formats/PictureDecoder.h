#pragma once
// The user's own pictures (JPEG, BMP, PNG) read from outside: a file is read once and decoded once,
// by one reader (Qt's for JPEG and BMP, libpng's row by row for PNG), with limits on its size and on
// what decoding may allocate. No GL and no widgets, so the decoding can run off the interface thread
// and the fuzz targets link it alone.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::size_t kMaxUserPictureBytes = 64u << 20;
// Each side, and in all: a camera's largest photos pass, a header claiming more is refused before
// any decoder allocates for it.
inline constexpr int kMaxUserPictureSide = 32768;
inline constexpr std::int64_t kMaxUserPicturePixels = 120'000'000;
// What decoding one picture may hold at once (MB): its bytes, the reader's image and every
// conversion to the fitted pixels. A JPEG is reduced while it is decoded (the reader's DCT scaling), a
// PNG row by row as its rows arrive, a BMP is decoded whole first and reduced row by row.
inline constexpr int kUserPictureAllocationMb = 512;
// Each scan of a JPEG walks every block of its components, however few bytes it holds. Encoders
// walk a block a handful of times (ten scans make a usual progressive file); more is refused.
inline constexpr int kMaxJpegScansABlock = 64;
// A PNG's text (all its text chunks' data) and colour profile chunk beyond these are refused: no
// photo carries that much (the reader passes over them unread).
inline constexpr std::int64_t kMaxPngTextBytes = 1 << 20;
inline constexpr std::int64_t kMaxPngCompressedTextBytes = 64 << 10;
inline constexpr std::int64_t kMaxPngProfileBytes = 4 << 20;

// Whether the file at `path` is a regular file of at most kMaxUserPictureBytes; its bytes in `out`.
bool ReadUserPictureFile(const std::string& path, std::vector<std::uint8_t>& out);

// A decoded picture: rows top first, tightly packed, 3 (RGB) or 4 (RGBA) bytes a pixel.
struct UserPicturePixels {
    int width = 0, height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;
    std::string error;  // why there are no pixels
    bool Ok() const { return !pixels.empty(); }
};

// What a PNG's chunks say about its picture.
struct PngLayout {
    int width = 0, height = 0, bitDepth = 0, colourType = 0;
    bool interlaced = false;
    bool transparency = false;      // a tRNS chunk: four channels, if libpng takes it as valid
    std::int64_t textBytes = 0;     // the most its text chunks can hold once inflated
    std::int64_t profileBytes = 0;  // the most its colour profile can hold once inflated
};
// Walks a PNG's chunks, before any reader sees the file: the signature, a valid header first, every
// chunk inside the file up to the end chunk, some image data, text and profile chunks of sane size.
// `why` says what is wrong otherwise.
bool WalkPngChunks(std::span<const std::uint8_t> bytes, PngLayout* layout = nullptr,
                   std::string* why = nullptr);

// The most memory decoding the bytes into the fit would hold at once (the bytes, the reader's
// image, its conversions and the pixels made), reckoned from the header alone; -1 when the bytes are
// not a picture that could be decoded.
std::int64_t UserPictureDecodePeak(std::span<const std::uint8_t> bytes, int fitWidth = 0, int fitHeight = 0);

// Decodes the bytes of a whole JPEG, BMP or PNG picture (the format from the content), turned as
// its orientation tag says. With a fit, each side is reduced to at most that many pixels (a
// stretched picture keeps the detail its quad can show). No GL, no shared state: safe on any thread
// and on any bytes.
// A picture's cost follows the bytes it gives, not the size it claims: a header promising more
// pixels than its data can hold at the densest its coding goes is refused before any reader sees
// it. A JPEG spends at least a bit on each block of 8 x 8 pixels (Huffman coding spends no less; an
// arithmetic-coded one is held to the same), a PNG's rows deflate at most 1032-fold, and a
// run-length BMP's codes paint every pixel (two bytes for at most 255).
// A PNG is read by libpng alone, with the program's own error handler, so a damaged one is refused in
// `error` alone, the library printing nothing, also when it is called off. What a PNG's decoding holds
// follows the fit, not the size it claims (see PngRows.h). A set `cancel` makes the decoding give up
// early.
UserPicturePixels DecodeUserPicture(std::span<const std::uint8_t> bytes, int fitWidth = 0, int fitHeight = 0,
                                    const std::atomic<bool>* cancel = nullptr);
UserPicturePixels DecodeUserPictureFile(const std::string& path, int fitWidth = 0, int fitHeight = 0,
                                        const std::atomic<bool>* cancel = nullptr);

// Whether the bytes are a whole JPEG, BMP or PNG picture that decodes. `why` says what is wrong
// otherwise.
bool CheckUserPicture(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);
