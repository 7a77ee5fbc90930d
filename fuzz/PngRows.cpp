// The PNG reader: a PNG read by libpng row by row and brought down to its fit as the rows (or an
// interlaced picture's passes) arrive. Whatever the bytes, a fit of any shape gives the same answer
// (read, or refused with a reason); read whole, the pixels are those Qt's reader decodes from the same
// bytes; reduced, each pixel is the average of the whole picture's over its cell.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "FuzzFile.h"
#include "formats/PictureDecoder.h"

namespace {

// What Qt's reader decodes from the bytes, as 8-bit RGBA (null when it cannot).
QImage QtDecode(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGBA8888);
}

const std::uint8_t* PixelOf(const UserPicturePixels& p, int x, int y) {
    return p.pixels.data() + (static_cast<std::size_t>(y) * p.width + x) * p.channels;
}

// The most any channel of `reduced` lies from the whole picture averaged over each cell, colours
// weighed by their alpha (compared premultiplied).
double Distance(const UserPicturePixels& whole, const UserPicturePixels& reduced) {
    double worst = 0;
    for (int cy = 0; cy < reduced.height; ++cy)
        for (int cx = 0; cx < reduced.width; ++cx) {
            double sums[4] = {0, 0, 0, 0}, n = 0;
            for (int y = static_cast<int>(
                     (static_cast<std::int64_t>(cy) * whole.height + reduced.height - 1) / reduced.height);
                 y < whole.height && static_cast<std::int64_t>(y) * reduced.height / whole.height == cy; ++y)
                for (int x = 0; x < whole.width; ++x) {
                    if (static_cast<std::int64_t>(x) * reduced.width / whole.width != cx) continue;
                    const std::uint8_t* px = PixelOf(whole, x, y);
                    const double a = whole.channels == 4 ? px[3] : 255;
                    for (int k = 0; k < 3; ++k) sums[k] += px[k] * a / 255;
                    sums[3] += a;
                    ++n;
                }
            const std::uint8_t* o = PixelOf(reduced, cx, cy);
            const double alpha = reduced.channels == 4 ? o[3] : 255;
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(o[k] * alpha / 255 - sums[k] / n));
            worst = std::max(worst, std::abs(alpha - sums[3] / n));
        }
    return worst;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    PngLayout layout;
    // The walk before the reader has its own target.
    if (!WalkPngChunks(bytes, &layout)) return 0;
    // Whole and reduced alike only for pictures small enough to compare pixel by pixel.
    const bool small = static_cast<std::int64_t>(layout.width) * layout.height <= (1 << 16);
    const int fits[][2] = {{layout.width, layout.height},
                           {std::max(1, layout.width / 3), std::max(1, layout.height / 2)},
                           {std::max(1, layout.width - 1), layout.height},
                           {1, 1}};
    const UserPicturePixels whole = DecodeUserPicture(bytes, small ? 0 : 64, small ? 0 : 64);
    FUZZ_CHECK(whole.Ok() || !whole.error.empty());
    if (!small) {
        if (whole.Ok()) FUZZ_CHECK(whole.width <= 64 && whole.height <= 64);
        return 0;
    }
    for (const auto& fit : fits) {
        const UserPicturePixels p = DecodeUserPicture(bytes, fit[0], fit[1]);
        // The same bytes read the same way, whatever the fit.
        FUZZ_CHECK(p.Ok() == whole.Ok());
        FUZZ_CHECK(p.error == whole.error);
        if (!p.Ok()) continue;
        FUZZ_CHECK(p.width == fit[0] && p.height == fit[1]);
        FUZZ_CHECK(p.channels == whole.channels);
        FUZZ_CHECK(p.pixels.size() == static_cast<std::size_t>(p.width) * p.height * p.channels);
        FUZZ_CHECK(UserPictureDecodePeak(bytes, fit[0], fit[1]) > 0);
        FUZZ_CHECK(Distance(whole, p) <= 1.5);
    }
    if (!whole.Ok()) return 0;
    FUZZ_CHECK(whole.channels == 3 || whole.channels == 4);
    // Read whole, the pixels are those Qt's reader decodes (its 16-bit samples rounded its own way to
    // 8 bits), where it decodes the bytes at all. Its reader takes no transparent colour from a 16-bit
    // grey or RGB picture; ours does, as PNG says.
    if (layout.bitDepth == 16 && layout.transparency) return 0;
    const QImage qt = QtDecode(data, size);
    if (qt.isNull() || qt.width() != whole.width || qt.height() != whole.height) return 0;
    const int slack = layout.bitDepth == 16 ? 1 : 0;
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x) {
            const std::uint8_t* ours = PixelOf(whole, x, y);
            const std::uint8_t* theirs = qt.constScanLine(y) + 4 * x;
            const int alpha = whole.channels == 4 ? ours[3] : 255;
            FUZZ_CHECK(std::abs(alpha - theirs[3]) <= slack);
            // A fully see-through pixel shows no colour.
            if (alpha == 0 && theirs[3] == 0) continue;
            for (int k = 0; k < 3; ++k) FUZZ_CHECK(std::abs(ours[k] - theirs[k]) <= slack);
        }
    return 0;
}
