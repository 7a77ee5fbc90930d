// The PNG reader: a PNG read by libpng row by row and brought down to its fit as the rows (or an
// interlaced picture's passes) arrive. Whatever the bytes, a fit of any shape gives the same answer
// (read, or refused with a reason); reduced, each pixel is the average of the whole picture's over its
// cell. What a user sees: a PNG Qt's reader shows, we show, and in every fit its pixels are Qt's
// reduced the same way. The mutator keeps a PNG a PNG (PngMutator.h), so most inputs reach the rows.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "FuzzFile.h"
#include "PngMutator.h"
#include "formats/PictureDecoder.h"
#include "formats/PictureReduce.h"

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
                for (int x = static_cast<int>(
                         (static_cast<std::int64_t>(cx) * whole.width + reduced.width - 1) / reduced.width);
                     x < whole.width && static_cast<std::int64_t>(x) * reduced.width / whole.width == cx;
                     ++x) {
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

// Qt's picture (8-bit RGBA) brought down to the fit as our reader brings its rows down, in the
// channels ours made.
UserPicturePixels ReducedLikeOurs(const QImage& rgba, int fitWidth, int fitHeight, int channels) {
    const QImage rows = channels == 4 ? rgba : rgba.convertToFormat(QImage::Format_RGB888);
    CPictureReducer reducer(rows.width(), rows.height(), fitWidth, fitHeight, channels, false);
    for (int y = 0; y < rows.height(); ++y) reducer.Add(y, rows.constScanLine(y), 0, 1, rows.width());
    UserPicturePixels out;
    reducer.Finish(out);
    return out;
}

// Whether the file is one of the few that Qt's reader, on the same libpng, shows its own way:
// - a grey or RGB picture below 16 bits whose transparent colour (the first valid tRNS chunk before
//   the image data) has a sample beyond the depth: libpng takes the sample's low bits, as PNG says;
//   Qt's reader takes the whole sample, which then matches no pixel;
// - an RGB picture with a palette after its tRNS chunk: libpng then calls the transparent colour off
//   and reads the picture opaque; Qt's reader asks libpng only whether the chunk was there, and lays
//   the RGB rows out as RGBA, a mess no user could want;
// - a 1-bit palette picture whose palette holds one entry: Qt's reader shows index 1 in a colour of
//   its own; ours shows entry 0, as Qt's reader does at the other depths.
bool QtShowsItItsOwnWay(const std::uint8_t* data, std::size_t size, const PngLayout& layout) {
    std::vector<fuzz::png::Chunk> chunks;
    if (!fuzz::png::Split(data, size, chunks)) return false;
    bool transparency = false;
    for (const fuzz::png::Chunk& c : chunks) {
        if (fuzz::png::Is(c, "IDAT")) break;
        const bool colourKey = layout.colourType == 0 || layout.colourType == 2;
        if (fuzz::png::Is(c, "tRNS") && colourKey && !transparency &&
            c.data.size() == (layout.colourType == 0 ? 2u : 6u)) {
            transparency = true;
            for (std::size_t k = 0; k < c.data.size() && layout.bitDepth < 16; k += 2)
                if (((c.data[k] << 8) | c.data[k + 1]) >= (1 << layout.bitDepth)) return true;
        }
        if (fuzz::png::Is(c, "PLTE") && layout.colourType == 2 && transparency) return true;
        if (fuzz::png::Is(c, "PLTE") && layout.colourType == 3 && layout.bitDepth == 1)
            return c.data.size() < 6;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Qt's reader would print libpng's warnings for nearly every input.
    QLoggingCategory::setFilterRules("qt.gui.imageio=false");
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    return fuzz::MutatePng(data, size, maxSize, seed);
}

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
    UserPicturePixels reduced[std::size(fits)];
    for (std::size_t f = 0; f < std::size(fits); ++f) {
        const UserPicturePixels& p = reduced[f] = DecodeUserPicture(bytes, fits[f][0], fits[f][1]);
        // The same bytes read the same way, whatever the fit.
        FUZZ_CHECK(p.Ok() == whole.Ok());
        FUZZ_CHECK(p.error == whole.error);
        if (!p.Ok()) continue;
        FUZZ_CHECK(p.width == fits[f][0] && p.height == fits[f][1]);
        FUZZ_CHECK(p.channels == whole.channels);
        FUZZ_CHECK(p.pixels.size() == static_cast<std::size_t>(p.width) * p.height * p.channels);
        FUZZ_CHECK(UserPictureDecodePeak(bytes, fits[f][0], fits[f][1]) > 0);
        FUZZ_CHECK(Distance(whole, p) <= 1.5);
    }
    if (whole.Ok()) FUZZ_CHECK(whole.channels == 3 || whole.channels == 4);

    // What a user sees, where Qt's reader reads the bytes at all. Only where every checksum is right:
    // this build's reader reads past one, Qt's does not.
    if (!fuzz::png::ChecksumsRight(data, size)) return 0;
    const QImage qt = QtDecode(data, size);
    if (qt.isNull() || qt.width() != layout.width || qt.height() != layout.height) return 0;
    // A PNG Qt's reader shows, we show, unless it is wider or taller than any we take.
    if (layout.width > kMaxUserPictureSide || layout.height > kMaxUserPictureSide) return 0;
    FUZZ_CHECK(whole.Ok());
    // Qt's reader takes no transparent colour from a 16-bit grey or RGB picture; ours does, as PNG
    // says.
    if (layout.bitDepth == 16 && !(layout.colourType & 4) && whole.channels == 4) return 0;
    if (QtShowsItItsOwnWay(data, size, layout)) return 0;
    // An opaque picture is three channels, one with any see-through pixel four.
    bool opaque = true;
    for (int y = 0; y < qt.height() && opaque; ++y)
        for (int x = 0; x < qt.width() && opaque; ++x) opaque = qt.constScanLine(y)[4 * x + 3] == 255;
    if (!opaque) FUZZ_CHECK(whole.channels == 4);
    // Every fit the same pixels as Qt's reduced the same way: the same 8-bit samples averaged by the
    // same sums. Qt rounds 16-bit samples to 8 bits its own way, so those may lie a step apart.
    const int slack = layout.bitDepth == 16 ? 1 : 0;
    for (std::size_t f = 0; f < std::size(fits); ++f) {
        const UserPicturePixels& ours = reduced[f];
        const UserPicturePixels theirs = ReducedLikeOurs(qt, ours.width, ours.height, ours.channels);
        for (int y = 0; y < ours.height; ++y)
            for (int x = 0; x < ours.width; ++x) {
                const std::uint8_t* o = PixelOf(ours, x, y);
                const std::uint8_t* t = PixelOf(theirs, x, y);
                const int alpha = ours.channels == 4 ? o[3] : 255;
                const int theirAlpha = ours.channels == 4 ? t[3] : 255;
                FUZZ_CHECK(std::abs(alpha - theirAlpha) <= slack);
                // A fully see-through pixel shows no colour.
                if (alpha == 0 && theirAlpha == 0) continue;
                for (int k = 0; k < 3; ++k) FUZZ_CHECK(std::abs(o[k] - t[k]) <= slack);
            }
    }
    return 0;
}
