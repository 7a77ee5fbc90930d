#pragma once
// Bitmap files written byte by byte for the tests of the bitmap reader and of what loads through it:
// well-formed by default, and every field a test may want to break can be set.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/Bmp.h"

namespace testbmp {

// Describes a bitmap file to write; the defaults make a well-formed 4 x 4 24-bit image.
struct BmpSpec {
    std::string magic = "BM";
    std::int32_t width = 4;
    std::int32_t height = 4;
    std::uint16_t bits = 24;
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0;
    std::int64_t imageSize = -1;       // -1: the size the rows take
    std::uint32_t coloursUsed = 0;     // 8-bit: entries written, 256 when 0
    std::int64_t paletteWritten = -1;  // -1: the entries the header claims
    std::int64_t pixelOffset = -1;     // -1: right after the headers and the palette
    std::size_t gap = 0;               // junk bytes between the palette and the pixels
    std::int64_t rowsWritten = -1;     // -1: every row of the image
    std::int64_t cut = 0;              // bytes dropped from the end of the file
    // Stored bytes of pixel (x, y), y counted from the bottom; the default is a varied pattern.
    std::function<void(int x, int y, std::uint8_t* out)> pixel;
};

// A default file of this depth and size.
inline BmpSpec SizedBmp(std::uint16_t bits, int width, int height) {
    BmpSpec s;
    s.bits = bits;
    s.width = width;
    s.height = height;
    return s;
}

inline void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
inline void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

inline std::vector<std::uint8_t> MakeBmp(const BmpSpec& s) {
    const int bytesPerPixel = s.bits / 8;
    const std::int64_t stride = BmpRowBytes(s.bits, s.width > 0 ? s.width : 0);
    const std::int64_t rows = s.rowsWritten >= 0 ? s.rowsWritten : (s.height > 0 ? s.height : 0);
    const std::uint32_t entries = s.paletteWritten >= 0 ? static_cast<std::uint32_t>(s.paletteWritten)
                                  : s.bits == 8         ? (s.coloursUsed ? s.coloursUsed : 256)
                                                        : 0;
    const std::uint32_t afterHeaders = 14 + s.headerSize + entries * 4 + static_cast<std::uint32_t>(s.gap);
    const std::uint32_t offset =
        s.pixelOffset >= 0 ? static_cast<std::uint32_t>(s.pixelOffset) : afterHeaders;

    std::vector<std::uint8_t> v(s.magic.begin(), s.magic.end());
    v.resize(2);
    Put32(v, 0);  // file size, unused
    Put32(v, 0);
    Put32(v, offset);
    Put32(v, s.headerSize);
    Put32(v, static_cast<std::uint32_t>(s.width));
    Put32(v, static_cast<std::uint32_t>(s.height));
    Put16(v, 1);
    Put16(v, s.bits);
    Put32(v, s.compression);
    Put32(v, static_cast<std::uint32_t>(s.imageSize >= 0 ? s.imageSize : stride * rows));
    Put32(v, 2835);
    Put32(v, 2835);
    Put32(v, s.coloursUsed);
    Put32(v, 0);
    v.resize(14 + s.headerSize, 0xEE);  // a longer header's remaining fields
    for (std::uint32_t i = 0; i < entries; ++i) {
        v.push_back(static_cast<std::uint8_t>(i));        // blue
        v.push_back(static_cast<std::uint8_t>(255 - i));  // green
        v.push_back(static_cast<std::uint8_t>(i * 7));    // red
        v.push_back(0);
    }
    v.resize(v.size() + s.gap, 0xAB);
    for (std::int64_t y = 0; y < rows; ++y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0xCD);  // padding stands out
        for (int x = 0; x < s.width && bytesPerPixel > 0; ++x) {
            std::uint8_t* px = row.data() + x * bytesPerPixel;
            if (s.pixel) {
                s.pixel(x, static_cast<int>(y), px);
            } else {
                for (int k = 0; k < bytesPerPixel; ++k)
                    px[k] = static_cast<std::uint8_t>(x * 31 + y * 17 + k * 5 + 1);
            }
        }
        v.insert(v.end(), row.begin(), row.end());
    }
    v.resize(v.size() -
             static_cast<std::size_t>(std::min<std::int64_t>(s.cut, static_cast<std::int64_t>(v.size()))));
    return v;
}

}  // namespace testbmp
