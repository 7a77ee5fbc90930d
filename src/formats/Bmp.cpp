/*
 * Reads uncompressed, bottom-up BMP pictures and turns them into pixels that a texture upload can
 * take. One reader keeps the file's bytes and points into them; its image goes on to the upload
 * preparation, which expands palettes and scales to powers of two. The other reader returns 24-bit
 * rows as red-green-blue and feeds the maker of colour-keyed RGBA. Both compare the sizes in the
 * header with the real file length before they use the pixels, and report failure as false or an
 * empty vector. A separate helper halves RGBA images down to 1x1.
 */
#include "formats/Bmp.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Nothing we accept can be larger: the biggest image plus its headers and a full palette.
constexpr std::uint64_t kMaxBmpFileSize = kBmpFileHeaderSize + kBmpInfoHeaderSize + 256 * 4 +
                                          std::uint64_t{kMaxBmpDimension} * kMaxBmpDimension * 4;

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Little-endian: the bytes 36 04 00 00 (hex) give 54 + 4 * 256 = 1078. The top byte is made
// unsigned before the shift, because a value of 128 or more shifted by 24 does not fit a signed
// int.
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// An open regular file and its real size; closes itself. Opening never blocks: a FIFO or a device
// in the picture's place would otherwise hold up the start-up for ever, and only a regular file is
// read.
class InputFile {
public:
    explicit InputFile(const std::string& path) {
        m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        struct stat st {};
        // The check is made on the open descriptor, not on the path, so the file that was checked
        // is the one that is read even if the path is replaced meanwhile.
        if (m_fd >= 0 && (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) Close();
        if (m_fd >= 0) m_size = static_cast<std::uint64_t>(st.st_size);
    }
    ~InputFile() { Close(); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    std::uint64_t Size() const { return m_size; }

    // Reads exactly `size` bytes or fails.
    bool ReadExact(std::uint8_t* out, std::size_t size) {
        // read() may return fewer bytes than asked for, so the loop goes on until all have come. A
        // return of 0 is the end of the file and counts as failure, which also covers a file that
        // shrank after its size was taken.
        while (size > 0) {
            const ssize_t got = read(m_fd, out, size);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            out += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }

    bool Seek(std::uint64_t offset) { return lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) >= 0; }

private:
    // Resetting the descriptor lets the destructor call this again after the constructor has
    // already closed a file it refused.
    void Close() {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

bool ValidDimensions(const BmpInfoHeader& info) {
    // Rows stored top-down (a negative height) are not taken: every user treats the first row as
    // the bottom one.
    return info.width > 0 && info.width <= kMaxBmpDimension && info.height > 0 &&
           info.height <= kMaxBmpDimension;
}

// Call this only after ValidDimensions: a negative height would turn into a huge unsigned number
// here.
std::uint64_t PixelDataSize(const BmpInfoHeader& info) {
    return static_cast<std::uint64_t>(BmpRowBytes(info.bitCount, info.width)) *
           static_cast<std::uint64_t>(info.height);
}

// The % operator keeps the sign of the value, so -1 % 4 is -1; adding n gives 3, the last index.
// The scaler relies on this to wrap around at the edges.
int Mod(long long value, int n) {
    const long long m = value % n;
    return static_cast<int>(m < 0 ? m + n : m);
}

}  // namespace

// Needs 40 readable bytes at `b`. It checks nothing itself; the callers judge the fields.
BmpInfoHeader ParseBmpInfoHeader(const std::uint8_t* b) {
    BmpInfoHeader info;
    info.headerSize = U32(b);
    info.width = static_cast<std::int32_t>(U32(b + 4));
    info.height = static_cast<std::int32_t>(U32(b + 8));
    info.planes = U16(b + 12);
    info.bitCount = U16(b + 14);
    info.compression = U32(b + 16);
    info.imageSize = U32(b + 20);
    info.xPixelsPerMetre = static_cast<std::int32_t>(U32(b + 24));
    info.yPixelsPerMetre = static_cast<std::int32_t>(U32(b + 28));
    info.coloursUsed = U32(b + 32);
    info.coloursImportant = U32(b + 36);
    return info;
}

// Rows are padded to a multiple of 4 bytes. Three pixels of 24 bits are 72 bits: (72 + 31) / 32 =
// 3 words, so 12 bytes, of which 9 hold pixels. The product is taken in 64 bits so that wide rows
// do not overflow.
std::int64_t BmpRowBytes(int bits, int width) {
    return (static_cast<std::int64_t>(bits) * width + 31) / 32 * 4;
}

bool ReadBmpFile(const std::string& path, BmpImage& image) {
    // Cleared first, so that after a failure the caller holds an empty image and not the previous
    // one.
    image = BmpImage();
    InputFile file(path);
    if (!file.IsOpen()) return false;
    const std::uint64_t size = file.Size();
    if (size < kBmpFileHeaderSize + kBmpInfoHeaderSize || size > kMaxBmpFileSize) return false;
    std::uint8_t fileHeader[kBmpFileHeaderSize];
    if (!file.ReadExact(fileHeader, sizeof fileHeader) || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return false;

    BmpImage loaded;
    try {
        // The file header is left out, so offsets into fileData count from the info header. The
        // minimum size tested above ensures that the whole info header is there to parse.
        loaded.fileData.resize(static_cast<std::size_t>(size - kBmpFileHeaderSize));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!file.ReadExact(loaded.fileData.data(), loaded.fileData.size())) return false;

    // The pixels are found right after the header (and the palette), so only the header size whose
    // layout that assumes is taken.
    const BmpInfoHeader info = ParseBmpInfoHeader(loaded.fileData.data());
    if (info.headerSize != kBmpInfoHeaderSize || !ValidDimensions(info) || info.compression != 0)
        return false;
    if (info.bitCount != 8 && info.bitCount != 24 && info.bitCount != 32) return false;

    std::uint64_t offset = kBmpInfoHeaderSize;
    if (info.bitCount == 8) {
        // A count of 0 stands for the full 256 colours. The count is limited before its size is
        // trusted, and a shorter palette moves the pixels forward: 16 entries take 64 bytes, so
        // the pixels start at 40 + 64 = 104.
        const std::uint32_t entries = info.coloursUsed == 0 ? 256 : info.coloursUsed;
        if (entries > 256 || offset + entries * 4 > loaded.fileData.size()) return false;
        loaded.palette = loaded.fileData.data() + offset;
        loaded.paletteEntries = static_cast<int>(entries);
        offset += entries * 4;
    }
    // The needed size comes from width, height and depth; the header's own image size is not
    // consulted here.
    if (offset + PixelDataSize(info) > loaded.fileData.size()) return false;
    loaded.pixels = loaded.fileData.data() + offset;
    loaded.info = info;
    // The palette and pixels pointers lead into fileData, so the image is handed over by move,
    // which passes on the buffer they point into. It comes last, after every check has passed.
    image = std::move(loaded);
    return true;
}

std::vector<std::uint8_t> ReadBmp24(const std::string& path, BmpInfoHeader& info) {
    // From the parsing below onward, `info` keeps the header even when the picture is then
    // refused, so success must be judged by the returned rows and not by `info`.
    info = BmpInfoHeader();
    InputFile file(path);
    if (!file.IsOpen()) return {};
    const std::uint64_t size = file.Size();
    if (size < kBmpFileHeaderSize + kBmpInfoHeaderSize || size > kMaxBmpFileSize) return {};
    std::uint8_t headers[kBmpFileHeaderSize + kBmpInfoHeaderSize];
    if (!file.ReadExact(headers, sizeof headers) || headers[0] != 'B' || headers[1] != 'M') return {};
    info = ParseBmpInfoHeader(headers + kBmpFileHeaderSize);

    // The pixel-data offset is honoured, so a longer header of a later version is fine as long as
    // it begins with the 40-byte one. The image-size field may be 0 for uncompressed files; the
    // rows that width and height imply are what is read.
    const std::uint32_t pixelOffset = U32(headers + 10);
    if (info.headerSize < kBmpInfoHeaderSize || !ValidDimensions(info) || info.bitCount != 24 ||
        info.compression != 0)
        return {};
    const std::uint64_t dataSize = PixelDataSize(info);
    if (info.imageSize != 0 && info.imageSize < dataSize) return {};
    // The pixels may not begin inside the headers and must end within the file. dataSize is 64
    // bits wide, so adding the 32-bit offset to it cannot wrap round.
    if (pixelOffset < kBmpFileHeaderSize + info.headerSize || pixelOffset + dataSize > size) return {};

    std::vector<std::uint8_t> rows;
    try {
        rows.resize(static_cast<std::size_t>(dataSize));
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (!file.Seek(pixelOffset) || !file.ReadExact(rows.data(), rows.size())) return {};

    // Blue-green-red into red-green-blue, pixel by pixel inside each row, leaving the padding alone.
    const std::size_t stride = static_cast<std::size_t>(BmpRowBytes(24, info.width));
    for (int y = 0; y < info.height; ++y) {
        std::uint8_t* p = rows.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < info.width; ++x, p += 3) std::swap(p[0], p[2]);
    }
    return rows;
}

std::vector<std::uint8_t> MakeColourKeyedRgba(const std::string& path, BmpInfoHeader& info) {
    const std::vector<std::uint8_t> rgb = ReadBmp24(path, info);
    if (rgb.empty()) return {};
    std::vector<std::uint8_t> rgba;
    try {
        rgba.resize(static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4);
    } catch (const std::bad_alloc&) {
        return {};
    }
    // Input rows are padded and output rows are not: at width 3 the input advances 12 bytes a row
    // for 9 bytes of colour, while the output writes 12 bytes of RGBA with no gap. The row order
    // stays bottom first.
    const std::size_t stride = static_cast<std::size_t>(BmpRowBytes(24, info.width));
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < info.height; ++y) {
        const std::uint8_t* in = rgb.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < info.width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = (in[0] | in[1] | in[2]) == 0 ? 0 : 255;  // only pure black is see-through
        }
    }
    return rgba;
}

// Gives the smallest power of two, at least 2, that holds the size after it is cut to the limit.
// With a limit of 512, 300 gives 512, 600 gives 512 and 1 gives 2. The limit should itself be a
// power of two: a limit of 300 would let 512 through. The loop stops at 1 << 30 because another
// doubling would overflow int.
int TextureTargetSize(int size, int limit) {
    const int wanted = std::min(size, limit);
    int target = 2;
    while (target < wanted && target < (1 << 30)) target <<= 1;
    return target;
}

// Takes and returns rows padded to 4 bytes, with at most 4 components, the size of `totals`. Sizes
// must be positive, since they are divisors.
std::vector<std::uint8_t> ScaleImage(int components, int widthIn, int heightIn, const std::uint8_t* in,
                                     int widthOut, int heightOut) {
    const std::size_t strideIn = static_cast<std::size_t>(BmpRowBytes(8 * components, widthIn));
    const std::size_t strideOut = static_cast<std::size_t>(BmpRowBytes(8 * components, widthOut));
    std::vector<std::uint8_t> out(strideOut * static_cast<std::size_t>(heightOut), 0);
    // Copied row by row without the input's padding bytes, so the padding in the result stays 0.
    if (widthIn == widthOut && heightIn == heightOut) {
        for (int y = 0; y < heightOut; ++y)
            std::memcpy(out.data() + y * strideOut, in + y * strideIn,
                        static_cast<std::size_t>(widthIn) * components);
        return out;
    }

    // Each output pixel averages the input area it covers, weighted by overlap. When enlarging, the
    // area is one input pixel wide, which interpolates between neighbours; indices wrap around.
    const double convY = static_cast<double>(heightIn) / heightOut;
    const double convX = static_cast<double>(widthIn) / widthOut;
    // Shrinking 4 pixels to 2 gives a half width of 1: output 0 has its centre at 1 and averages
    // inputs 0 and 1. Enlarging 2 to 4 gives 0.5: output 0 has its centre at 0.25 and covers -0.25
    // to 0.75, which is a quarter of input -1, wrapped to 1, and three quarters of input 0.
    const double halfY = heightIn > heightOut ? convY / 2 : 0.5;
    const double halfX = widthIn > widthOut ? convX / 2 : 0.5;
    double totals[4];
    for (int i = 0; i < heightOut; ++i) {
        const double centreY = convY * (i + 0.5);
        const double lowY = centreY - halfY, highY = centreY + halfY;
        std::uint8_t* row = out.data() + static_cast<std::size_t>(i) * strideOut;
        for (int j = 0; j < widthOut; ++j) {
            const double centreX = convX * (j + 0.5);
            const double lowX = centreX - halfX, highX = centreX + halfX;
            std::fill(totals, totals + 4, 0.0);
            double area = 0;
            double y = lowY;
            // `y` starts at the fractional lower edge and then steps along whole numbers, so the
            // first and last input rows count only for the part covered. floor is needed for
            // negative edges: a plain cast would turn -0.25 into 0 and pick the wrong row. The
            // loop over x works the same way.
            for (long long yInt = static_cast<long long>(std::floor(lowY)); y < highY;
                 y = static_cast<double>(++yInt)) {
                const double yPart = std::min(highY, static_cast<double>(yInt + 1)) - y;
                const std::uint8_t* src = in + static_cast<std::size_t>(Mod(yInt, heightIn)) * strideIn;
                double x = lowX;
                for (long long xInt = static_cast<long long>(std::floor(lowX)); x < highX;
                     x = static_cast<double>(++xInt)) {
                    const double weight = (std::min(highX, static_cast<double>(xInt + 1)) - x) * yPart;
                    const std::uint8_t* pixel =
                        src + static_cast<std::size_t>(Mod(xInt, widthIn)) * components;
                    for (int k = 0; k < components; ++k) totals[k] += pixel[k] * weight;
                    area += weight;
                }
            }
            for (int k = 0; k < components; ++k) {
                // Dividing by the summed weights makes this an average; the 0.5 rounds to nearest,
                // as the cast cuts off the fraction.
                const double value = area > 0 ? totals[k] / area + 0.5 : 0;
                row[j * components + k] = static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
            }
        }
    }
    return out;
}

// Leaves `pixels` unfilled in two cases: when the image has none, and when its own pixels can be
// uploaded as they are. The caller has to tell these apart by image.pixels. Width and height are
// fitted separately, so proportions may change: 640x480 becomes 512x512 when the maximum allows
// it.
TextureUpload PrepareTextureUpload(const BmpImage& image, int maxTextureSize) {
    const BmpInfoHeader& info = image.info;
    const int limit = std::min(maxTextureSize, 512);
    TextureUpload upload;
    upload.width = TextureTargetSize(info.width, limit);
    upload.height = TextureTargetSize(info.height, limit);
    upload.components = info.bitCount == 32 ? 4 : 3;
    upload.format = upload.components == 4 ? kFormatBgra : kFormatBgr;
    if (!image.pixels) return upload;

    // An 8-bit image goes on even at a fitting size, because its pixels are palette indices and
    // the upload format is blue-green-red.
    if (upload.width == info.width && upload.height == info.height && info.bitCount != 8) return upload;

    const std::uint8_t* source = image.pixels;
    std::vector<std::uint8_t> expanded;
    if (info.bitCount == 8) {
        // Through the palette into blue-green-red rows; an index past the palette reads as black.
        const std::size_t strideIn = static_cast<std::size_t>(BmpRowBytes(8, info.width));
        const std::size_t strideOut = static_cast<std::size_t>(BmpRowBytes(24, info.width));
        expanded.assign(strideOut * static_cast<std::size_t>(info.height), 0);
        for (int y = 0; y < info.height; ++y) {
            const std::uint8_t* in = image.pixels + static_cast<std::size_t>(y) * strideIn;
            std::uint8_t* out = expanded.data() + static_cast<std::size_t>(y) * strideOut;
            for (int x = 0; x < info.width; ++x, out += 3) {
                if (in[x] >= image.paletteEntries) continue;
                // Palette entries are 4 bytes, blue, green, red and a reserved one; only the first
                // three are taken.
                std::memcpy(out, image.palette + in[x] * 4, 3);
            }
        }
        source = expanded.data();
    }
    upload.pixels =
        ScaleImage(upload.components, info.width, info.height, source, upload.width, upload.height);
    return upload;
}

// A power of two has a single bit set: 8 & 7 is 0, but 6 & 5 is 4. Zero would pass the bit test,
// hence the first condition.
bool IsPowerOfTwo(int size) {
    return size > 0 && (size & (size - 1)) == 0;
}

// Returns only the smaller levels, not the input itself: 8x2 gives 4x1, 2x1 and 1x1. Rows must be
// tightly packed, without padding. An empty result means either refused input or an image that is
// already 1x1.
std::vector<RgbaLevel> HalveRgbaLevels(const std::uint8_t* rgba, int width, int height) {
    std::vector<RgbaLevel> levels;
    if (!rgba || !IsPowerOfTwo(width) || !IsPowerOfTwo(height)) return levels;
    const std::uint8_t* in = rgba;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        RgbaLevel level;
        level.width = std::max(w / 2, 1);
        level.height = std::max(h / 2, 1);
        level.pixels.resize(static_cast<std::size_t>(level.width) * level.height * 4);
        std::uint8_t* out = level.pixels.data();
        const std::size_t stride = static_cast<std::size_t>(w) * 4;
        if (w > 1 && h > 1) {
            for (int y = 0; y < level.height; ++y) {
                // `a` and `b` are two neighbouring rows, and each output pixel averages a 2x2
                // block of them. Adding 2 before dividing by 4 rounds to nearest: 1, 2, 2, 2 gives
                // 9 / 4 = 2. The one-line case below rounds down instead, so 1 and 2 give 1.
                const std::uint8_t* a = in + static_cast<std::size_t>(2 * y) * stride;
                const std::uint8_t* b = a + stride;
                for (int x = 0; x < level.width; ++x, a += 8, b += 8, out += 4)
                    for (int k = 0; k < 4; ++k)
                        out[k] = static_cast<std::uint8_t>((a[k] + a[k + 4] + b[k] + b[k + 4] + 2) / 4);
            }
        } else {
            // One row or one column: neighbours along it are 4 bytes apart either way.
            const int n = std::max(level.width, level.height);
            for (int i = 0; i < n; ++i, in += 8, out += 4)
                for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((in[k] + in[k + 4]) / 2);
        }
        // The next pass reads from the stored level, so `in` is taken after the push, when the
        // pixels have left the local `level`. It is not used again after the following push until
        // it is set anew, so growth of the vector does no harm.
        levels.push_back(std::move(level));
        in = levels.back().pixels.data();
        w = levels.back().width;
        h = levels.back().height;
    }
    return levels;
}
