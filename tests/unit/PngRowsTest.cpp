// A PNG is read by one reader, row by row, into the size it is shown at: every kind of PNG shows as a
// full decode by Qt's reader brought down by averaging would, interlaced or not, and the reading ends
// with its last row.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PngChunks.h"
#include "formats/PictureDecoder.h"
#include "formats/PngRows.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using testpng::AppendBe32;

void Chunk(Bytes& b, const char* type, const Bytes& data) {
    testpng::AppendChunk(b, type, data);
}

std::uint32_t Hash(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    return v ^ (v >> 16);
}

struct Kind {
    const char* name;
    int depth, colourType;
    bool transparency;  // a tRNS chunk
};

// The pixels made of colour 0, for a transparent colour to find.
bool Keyed(int x, int y) {
    return Hash(static_cast<std::uint32_t>(y * 977 + x)) % 4 == 0;
}

int SamplesOf(int colourType) {
    return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
}

// The rows of a w x h picture of the kind whose samples are all different and deterministic: alpha
// fully clear, fully opaque and in between; for a transparent colour, the colour 0 (grey, RGB) or
// every third palette entry made see-through. Each row unfiltered; interlaced in the seven passes
// when asked.
Bytes RawRows(int w, int h, const Kind& kind, bool interlaced) {
    const int samples = SamplesOf(kind.colourType), most = (1 << kind.depth) - 1;
    auto sample = [&](int x, int y, int k) -> int {
        const std::uint32_t r = Hash(static_cast<std::uint32_t>((y * 977 + x) * 5 + k));
        const bool alpha = (kind.colourType == 4 && k == 1) || (kind.colourType == 6 && k == 3);
        if (alpha) return r % 3 == 0 ? most : r % 3 == 1 ? 0 : static_cast<int>((r >> 8) % (most + 1));
        if (kind.transparency && Keyed(x, y)) return 0;
        return static_cast<int>((r >> 4) % (most + 1));
    };
    Bytes raw;
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (int p = 0; p < (interlaced ? 7 : 1); ++p) {
        const int x0 = interlaced ? passes[p][0] : 0, y0 = interlaced ? passes[p][1] : 0;
        const int dx = interlaced ? passes[p][2] : 1, dy = interlaced ? passes[p][3] : 1;
        if (x0 >= w) continue;
        for (int y = y0; y < h; y += dy) {
            raw.push_back(0);
            int bits = 0, filled = 0;
            for (int x = x0; x < w; x += dx)
                for (int k = 0; k < samples; ++k) {
                    const int v = sample(x, y, k);
                    if (kind.depth == 16) {
                        raw.push_back(static_cast<std::uint8_t>(v >> 8));
                        raw.push_back(static_cast<std::uint8_t>(v & 0xFF));
                    } else if (kind.depth == 8) {
                        raw.push_back(static_cast<std::uint8_t>(v));
                    } else {
                        bits = (bits << kind.depth) | v;
                        filled += kind.depth;
                        if (filled == 8) raw.push_back(static_cast<std::uint8_t>(bits)), bits = filled = 0;
                    }
                }
            if (filled > 0) raw.push_back(static_cast<std::uint8_t>(bits << (8 - filled)));
        }
    }
    return raw;
}

// The PNG's signature and chunks before its image data: the header, and the palette and the
// transparency its kind has.
Bytes Head(int w, int h, const Kind& kind, bool interlaced) {
    const int most = (1 << kind.depth) - 1;
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    AppendBe32(ihdr, w);
    AppendBe32(ihdr, h);
    ihdr.insert(ihdr.end(),
                {static_cast<std::uint8_t>(kind.depth), static_cast<std::uint8_t>(kind.colourType), 0, 0,
                 static_cast<std::uint8_t>(interlaced)});
    Chunk(b, "IHDR", ihdr);
    if (kind.colourType == 3) {
        Bytes palette, alpha;
        for (int i = 0; i <= most; ++i) {
            for (int k = 0; k < 3; ++k) palette.push_back(static_cast<std::uint8_t>(Hash(1000 + 3 * i + k)));
            alpha.push_back(i % 3 == 0 ? static_cast<std::uint8_t>(Hash(2000 + i) % 200) : 255);
        }
        Chunk(b, "PLTE", palette);
        if (kind.transparency) Chunk(b, "tRNS", alpha);
    } else if (kind.transparency) {
        Chunk(b, "tRNS", Bytes(kind.colourType == 2 ? 6 : 2, 0));  // colour 0 is see-through
    }
    return b;
}

// A w x h PNG of the kind (RawRows), its rows deflated into one image data chunk.
Bytes MakePng(int w, int h, const Kind& kind, bool interlaced) {
    const Bytes raw = RawRows(w, h, kind, interlaced);
    Bytes b = Head(w, h, kind, interlaced);
    const QByteArray zlib =
        qCompress(QByteArray(reinterpret_cast<const char*>(raw.data()), static_cast<qsizetype>(raw.size())))
            .mid(4);  // without Qt's length prefix
    Chunk(b, "IDAT", Bytes(zlib.begin(), zlib.end()));
    Chunk(b, "IEND", {});
    return b;
}

// The picture as Qt's reader decodes it whole, in 8-bit RGBA, not premultiplied.
QImage FullDecode(const Bytes& png) {
    QByteArray data(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // Qt's reader remarks on the chunks its libpng passes over (an invalid tRNS, an index past the
    // palette), which some cases hold on purpose: the reference's remarks are not the test's output.
    testing::internal::CaptureStderr();
    QImage full = reader.read();
    testing::internal::GetCapturedStderr();
    return full.convertToFormat(QImage::Format_RGBA8888);
}

// The most any channel of the reduced picture lies from the full decode averaged over each cell of
// the fit (pixel x of w falls into cell x * fw / w), colours weighed by their alpha: compared
// premultiplied, as what shows of a colour is its share of the cover.
double Distance(const QImage& full, const UserPicturePixels& p) {
    const int w = full.width(), h = full.height();
    double worst = 0;
    for (int cy = 0; cy < p.height; ++cy)
        for (int cx = 0; cx < p.width; ++cx) {
            double sums[4] = {0, 0, 0, 0}, n = 0;
            for (int y = 0; y < h; ++y) {
                if (static_cast<std::int64_t>(y) * p.height / h != cy) continue;
                for (int x = 0; x < w; ++x) {
                    if (static_cast<std::int64_t>(x) * p.width / w != cx) continue;
                    const std::uint8_t* px = full.constScanLine(y) + 4 * x;
                    for (int k = 0; k < 3; ++k) sums[k] += px[k] * px[3] / 255.0;
                    sums[3] += px[3];
                    ++n;
                }
            }
            const std::uint8_t* o =
                p.pixels.data() + (static_cast<std::size_t>(cy) * p.width + cx) * p.channels;
            const double alpha = p.channels == 4 ? o[3] : 255;
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(o[k] * alpha / 255 - sums[k] / n));
            worst = std::max(worst, std::abs(alpha - sums[3] / n));
        }
    return worst;
}

}  // namespace

TEST(PngRows, EveryKindOfPngShowsAsAFullDecodeAveragedIntoItsFit) {
    const Kind kinds[] = {
        {"8-bit RGB", 8, 2, false},
        {"8-bit RGBA", 8, 6, false},
        {"16-bit RGBA", 16, 6, false},
        {"16-bit RGB", 16, 2, false},
        {"RGB, a colour see-through", 8, 2, true},
        {"1-bit grey", 1, 0, false},
        {"2-bit grey", 2, 0, false},
        {"4-bit grey", 4, 0, false},
        {"8-bit grey", 8, 0, false},
        {"16-bit grey", 16, 0, false},
        {"grey, a colour see-through", 8, 0, true},
        {"8-bit grey and alpha", 8, 4, false},
        {"16-bit grey and alpha", 16, 4, false},
        {"1-bit palette", 1, 3, false},
        {"2-bit palette, see-through entries", 2, 3, true},
        {"4-bit palette", 4, 3, false},
        {"8-bit palette, see-through entries", 8, 3, true},
    };
    // Sizes where passes are missing or end early, and fits of every shape: whole, smaller by odd
    // ratios, along one side only, down to one pixel.
    const struct {
        int w, h;
        std::vector<std::pair<int, int>> fits;
    } sizes[] = {
        {1, 1, {{1, 1}}},
        {3, 2, {{3, 2}, {1, 1}}},
        {5, 9, {{5, 9}, {2, 4}}},
        {61, 37, {{61, 37}, {20, 13}, {7, 37}, {61, 5}, {60, 36}, {1, 1}}},
    };
    for (const Kind& kind : kinds)
        for (const bool interlaced : {false, true})
            for (const auto& size : sizes) {
                const Bytes png = MakePng(size.w, size.h, kind, interlaced);
                const QImage full = FullDecode(png);
                ASSERT_FALSE(full.isNull()) << kind.name;
                const bool alpha = kind.colourType == 4 || kind.colourType == 6 || kind.transparency;
                for (const auto& [fw, fh] : size.fits) {
                    const std::string what = std::string(kind.name) + (interlaced ? ", interlaced, " : ", ") +
                                             std::to_string(size.w) + "x" + std::to_string(size.h) +
                                             " into " + std::to_string(fw) + "x" + std::to_string(fh);
                    const UserPicturePixels p = DecodeUserPicture(png, fw, fh);
                    ASSERT_TRUE(p.Ok()) << what << ": " << p.error;
                    EXPECT_EQ(p.width, fw) << what;
                    EXPECT_EQ(p.height, fh) << what;
                    EXPECT_EQ(p.channels, alpha ? 4 : 3) << what;
                    // Whole, the pixels are the reader's own; reduced, an opaque picture's are the
                    // cells' averages rounded to the nearest level, one with alpha's within the
                    // rounding of averaging premultiplied in 8 bits.
                    EXPECT_LE(Distance(full, p), (fw == size.w && fh == size.h) || !alpha ? 0.5 : 1.5)
                        << what;
                }
            }
}

namespace {

// The PNG with a chunk of `type` put in before the first chunk of type `before`.
Bytes WithChunkBefore(const Bytes& png, const char* before, const char* type, const Bytes& data) {
    std::size_t at = 8;
    while (at + 8 <= png.size() && !std::equal(before, before + 4, png.begin() + at + 4))
        at += 12 + ((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
    Bytes out(png.begin(), png.begin() + at);
    Chunk(out, type, data);
    out.insert(out.end(), png.begin() + at, png.end());
    return out;
}

// `count` transparency entries, every third see-through.
Bytes SeeThroughEntries(int count) {
    Bytes alpha;
    for (int i = 0; i < count; ++i) alpha.push_back(i % 3 == 0 ? 0 : 255);
    return alpha;
}

}  // namespace

// A transparency chunk the PNG library finds invalid and passes over is passed over here too: the
// picture shows opaque, as Qt's reader shows it, in three channels, whole and reduced. Encoders write
// such files (a full 256-entry table on a 16-colour palette); they were once refused as damaged.
TEST(PngRows, ATransparencyChunkTheLibraryIgnoresIsIgnored) {
    const Bytes palette16 = MakePng(23, 11, {"4-bit palette", 4, 3, false}, false);
    const Bytes palette256 = MakePng(23, 11, {"8-bit palette", 8, 3, false}, true);
    const Bytes rgb = MakePng(23, 11, {"8-bit RGB", 8, 2, false}, false);
    const struct {
        const char* name;
        Bytes png;
    } cases[] = {
        {"256 entries on a 16-colour palette",
         WithChunkBefore(palette16, "IDAT", "tRNS", SeeThroughEntries(256))},
        {"300 entries on a 256-colour palette",
         WithChunkBefore(palette256, "IDAT", "tRNS", SeeThroughEntries(300))},
        {"no entries", WithChunkBefore(palette16, "IDAT", "tRNS", {})},
        {"after the image data", WithChunkBefore(rgb, "IEND", "tRNS", Bytes(6, 0))},
        {"2 bytes on RGB", WithChunkBefore(rgb, "IDAT", "tRNS", {0, 0})},
    };
    for (const auto& c : cases) {
        const QImage qt = FullDecode(c.png);
        ASSERT_FALSE(qt.isNull()) << c.name;
        for (const auto& [fw, fh] : {std::pair{23, 11}, std::pair{7, 4}}) {
            const UserPicturePixels p = DecodeUserPicture(c.png, fw, fh);
            EXPECT_TRUE(p.Ok()) << c.name << ": " << p.error;
            if (!p.Ok()) continue;
            EXPECT_EQ(p.channels, 3) << c.name;
            EXPECT_LE(Distance(qt, p), fw == 23 ? 0.0 : 0.5) << c.name << " into " << fw << "x" << fh;
        }
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x) EXPECT_EQ(qt.constScanLine(y)[4 * x + 3], 255) << c.name;
    }
}

namespace {

// The PNG with the data of its first chunk of `type` cut to `keep` bytes, its check value made right.
Bytes WithChunkCut(const Bytes& png, const char* type, std::size_t keep) {
    std::size_t at = 8;
    while (at + 8 <= png.size() && !std::equal(type, type + 4, png.begin() + at + 4))
        at += 12 + ((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
    const std::size_t length = (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    Bytes out(png.begin(), png.begin() + at);
    Chunk(out, type, Bytes(png.begin() + at + 8, png.begin() + at + 8 + std::min(keep, length)));
    out.insert(out.end(), png.begin() + at + 12 + length, png.end());
    return out;
}

}  // namespace

// A palette index past the palette's end (a damaged file, but one encoders write) shows the
// palette's first entry, its alpha too, as Qt's reader shows it; libpng alone would make it black.
TEST(PngRows, AnIndexPastThePalettesEndShowsTheFirstEntry) {
    for (const int depth : {2, 8})
        for (const bool seeThrough : {false, true}) {
            const int entries = depth == 2 ? 3 : 16;
            Bytes png =
                WithChunkCut(MakePng(23, 11, {"palette", depth, 3, seeThrough}, false), "PLTE", 3 * entries);
            if (seeThrough) png = WithChunkCut(png, "tRNS", entries);
            const std::string what = std::to_string(entries) + " entries at " + std::to_string(depth) +
                                     " bits" + (seeThrough ? ", see-through entries" : "");
            const QImage qt = FullDecode(png);
            ASSERT_FALSE(qt.isNull()) << what;
            for (const auto& [fw, fh] : {std::pair{23, 11}, std::pair{7, 4}}) {
                const UserPicturePixels p = DecodeUserPicture(png, fw, fh);
                ASSERT_TRUE(p.Ok()) << what << ": " << p.error;
                EXPECT_EQ(p.channels, seeThrough ? 4 : 3) << what;
                EXPECT_LE(Distance(qt, p), fw == 23     ? 0.0
                                           : seeThrough ? 1.5
                                                        : 0.5)
                    << what << " into " << fw << "x" << fh;
            }
        }
}

namespace {

// A w x h PNG of one colour, its samples `pixel` (8 bits each), interlaced when asked.
Bytes FlatPng(int w, int h, int colourType, const Bytes& pixel, bool interlaced) {
    QByteArray raw;
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray row;
    for (int p = 0; p < (interlaced ? 7 : 1); ++p) {
        const int x0 = interlaced ? passes[p][0] : 0, y0 = interlaced ? passes[p][1] : 0;
        const int dx = interlaced ? passes[p][2] : 1, dy = interlaced ? passes[p][3] : 1;
        if (x0 >= w) continue;
        row = QByteArray(1, '\0');
        for (int x = x0; x < w; x += dx)
            row.append(reinterpret_cast<const char*>(pixel.data()), pixel.size());
        for (int y = y0; y < h; y += dy) raw.append(row);
    }
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    AppendBe32(ihdr, w);
    AppendBe32(ihdr, h);
    ihdr.insert(ihdr.end(),
                {8, static_cast<std::uint8_t>(colourType), 0, 0, static_cast<std::uint8_t>(interlaced)});
    Chunk(b, "IHDR", ihdr);
    const QByteArray zlib = qCompress(raw, 1).mid(4);
    Chunk(b, "IDAT", Bytes(zlib.begin(), zlib.end()));
    Chunk(b, "IEND", {});
    return b;
}

}  // namespace

// A cell of the fit that gathers more than 32-bit sums can count (17 million bright pixels, a big
// picture shown tiny) keeps its colour exactly.
TEST(PngRows, APictureBroughtDownToAFewPixelsKeepsItsColour) {
    for (const bool interlaced : {false, true}) {
        const struct {
            const char* name;
            int colourType;
            Bytes pixel, shown;
        } cases[] = {
            {"grey", 0, {250}, {250, 250, 250}},
            {"grey and alpha", 4, {250, 255}, {250, 250, 250, 255}},
        };
        for (const auto& c : cases) {
            const Bytes png = FlatPng(4200, 4100, c.colourType, c.pixel, interlaced);
            const UserPicturePixels p = DecodeUserPicture(png, 1, 1);
            ASSERT_TRUE(p.Ok()) << c.name << ": " << p.error;
            EXPECT_EQ(p.pixels, c.shown) << c.name << (interlaced ? ", interlaced" : "");
        }
    }
}

// A 16-bit grey or RGB picture's transparent colour is see-through, as at 8 bits (Qt's reader took no
// transparent colour at 16 bits).
TEST(PngRows, ASixteenBitPicturesTransparentColourIsSeeThrough) {
    for (const int colourType : {0, 2}) {
        const Kind kind = {"16-bit, a colour see-through", 16, colourType, true};
        const Bytes png = MakePng(61, 37, kind, false);
        const UserPicturePixels p = DecodeUserPicture(png);
        ASSERT_TRUE(p.Ok()) << p.error;
        ASSERT_EQ(p.channels, 4);
        int clear = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                EXPECT_EQ(p.pixels[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3],
                          Keyed(x, y) ? 0 : 255)
                    << colourType << " at " << x << "," << y;
                clear += Keyed(x, y);
            }
        EXPECT_GT(clear, 0);
    }
}

namespace {

// `in` deflated through `z` onto `out`, flushed as `flush` says.
void Deflate(z_stream& z, const Bytes& in, int flush, Bytes& out) {
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    Bytes piece(1 << 16);
    do {
        z.next_out = piece.data();
        z.avail_out = static_cast<uInt>(piece.size());
        deflate(&z, flush);
        out.insert(out.end(), piece.begin(), piece.end() - z.avail_out);
    } while (z.avail_out == 0);
}

constexpr std::size_t kZeroRun = 1 << 20;

// A megabyte of zeros deflated on its own and flushed (about 1 KB): the same bytes go on any stream
// at a byte boundary, as often as asked.
const Bytes& ZeroRun() {
    static const Bytes run = [] {
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);  // no zlib header
        Bytes out;
        Deflate(z, Bytes(kZeroRun, 0), Z_FULL_FLUSH, out);
        deflateEnd(&z);
        return out;
    }();
    return run;
}

// The rows as a zlib stream that goes on after the last row: the rows flushed to a byte boundary
// (their data ends at `rowsEnd`), then `zerosMb` megabytes of zeros no row asks for. Ended as a whole
// stream (an empty last block, the check value of all it holds), or cut off before its end.
Bytes StreamGoingOn(const Bytes& raw, int zerosMb, bool ended, std::size_t& rowsEnd) {
    z_stream z{};
    deflateInit(&z, 9);
    Bytes stream;
    Deflate(z, raw, Z_FULL_FLUSH, stream);
    deflateEnd(&z);
    rowsEnd = stream.size();
    uLong check = adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size()));
    static const uLong runCheck = [] {
        const Bytes zeros(kZeroRun, 0);
        return adler32(adler32(0, nullptr, 0), zeros.data(), static_cast<uInt>(zeros.size()));
    }();
    for (int i = 0; i < zerosMb; ++i) {
        stream.insert(stream.end(), ZeroRun().begin(), ZeroRun().end());
        check = adler32_combine(check, runCheck, static_cast<z_off_t>(kZeroRun));
    }
    if (ended) {
        stream.insert(stream.end(), {0x03, 0x00});
        AppendBe32(stream, static_cast<std::uint32_t>(check));
    }
    return stream;
}

}  // namespace

// A PNG's reading ends with its last row: what its zlib stream holds after the picture is neither
// inflated nor looked at, so a few bytes claiming gigabytes of data no row asks for cost nothing,
// and the picture shows as it shows without them. Only the image data chunk the last row ends in
// is checked whole, as every chunk the picture's rows come from is. libpng takes the image data a
// piece at a time, so at most a piece past the rows' data is ever handed to it.
TEST(PngRows, TheReadingEndsWithTheLastRow) {
    const struct {
        Kind kind;
        bool interlaced;
        int w, h;
    } pictures[] = {
        {{"8-bit RGB", 8, 2, false}, false, 61, 37},
        {{"8-bit palette, see-through entries", 8, 3, true}, true, 61, 37},
        {{"16-bit grey and alpha", 16, 4, false}, true, 5, 1},  // its last pass is the sixth
        {{"1-bit grey", 1, 0, false}, false, 9, 1},
    };
    enum Chunks { kOne, kInPiecesOf64Kb, kRowsAlone };
    const struct {
        const char* name;
        int zerosMb;  // after the last row
        bool ended;
        Chunks chunks;
        int damaged;  // the image data chunk whose check value is wrong, or -1
        bool shown;
    } cases[] = {
        {"the stream going on for a quarter gigabyte of zeros", 256, true, kOne, -1, true},
        {"the same in image data chunks of 64 KB", 256, true, kInPiecesOf64Kb, -1, true},
        // libpng would inflate to the next chunk, find the stream unended and give up.
        {"the stream going on without its end", 64, false, kOne, -1, true},
        {"a damaged image data chunk after the picture's", 64, true, kRowsAlone, 1, true},
        {"the chunk the last row ends in, its check value wrong", 64, true, kOne, 0, false},
        {"the same, the rows alone in their chunk", 64, true, kRowsAlone, 0, false},
    };
    for (const auto& picture : pictures) {
        const Bytes plain = MakePng(picture.w, picture.h, picture.kind, picture.interlaced);
        const QImage full = FullDecode(plain);
        ASSERT_FALSE(full.isNull()) << picture.kind.name;
        const bool alpha = picture.kind.colourType >= 4 || picture.kind.transparency;
        for (const auto& c : cases) {
            std::size_t rowsEnd = 0;
            const Bytes stream = StreamGoingOn(
                RawRows(picture.w, picture.h, picture.kind, picture.interlaced), c.zerosMb, c.ended, rowsEnd);
            Bytes png = Head(picture.w, picture.h, picture.kind, picture.interlaced);
            std::size_t rowsEndInFile = 0;
            const std::size_t piece = c.chunks == kOne         ? stream.size()
                                      : c.chunks == kRowsAlone ? rowsEnd
                                                               : 64 << 10;
            for (std::size_t from = 0, n = 0; from < stream.size(); ++n) {
                const std::size_t to = std::min(stream.size(), from == 0 ? piece : from + (64 << 10));
                if (from < rowsEnd && rowsEnd <= to) rowsEndInFile = png.size() + 8 + (rowsEnd - from);
                Chunk(png, "IDAT", Bytes(stream.begin() + from, stream.begin() + to));
                if (static_cast<int>(n) == c.damaged) png.back() ^= 1;
                from = to;
            }
            Chunk(png, "IEND", {});
            const std::string what = std::string(picture.kind.name) +
                                     (picture.interlaced ? ", interlaced: " : ": ") + c.name + " (" +
                                     std::to_string(png.size()) + " bytes)";

            PngLayout layout;
            ASSERT_TRUE(WalkPngChunks(png, &layout)) << what;
            UserPicturePixels read;
            std::size_t handed = 0;
            const PngRowsRead outcome =
                ReadPngRows(png, layout, picture.w, picture.h, nullptr, read, &handed);
            EXPECT_EQ(outcome, c.shown ? PngRowsRead::kRead : PngRowsRead::kDamaged) << what;
            EXPECT_LE(handed, rowsEndInFile + kPngDataPiece)
                << what << ", the rows' data ending at " << rowsEndInFile;

            for (const auto& [fw, fh] :
                 {std::pair{picture.w, picture.h}, std::pair{(picture.w + 2) / 3, (picture.h + 1) / 2}}) {
                const UserPicturePixels p = DecodeUserPicture(png, fw, fh);
                const std::string into = what + ", into " + std::to_string(fw) + "x" + std::to_string(fh);
                if (!c.shown) {
                    EXPECT_EQ(p.error, "damaged or cut short") << into;
                    continue;
                }
                ASSERT_TRUE(p.Ok()) << into << ": " << p.error;
                EXPECT_EQ(p.pixels, DecodeUserPicture(plain, fw, fh).pixels) << into;
                EXPECT_LE(Distance(full, p), (fw == picture.w && fh == picture.h) || !alpha ? 0.5 : 1.5)
                    << into;
            }
        }
    }
}
