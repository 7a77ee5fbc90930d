// Writes the fuzz targets' seeds into <dir>/<target>/: small valid files made with the asset
// generator's own encoders and painters (bitmaps and the waves sound, cut down to a few pixels and
// samples so the fuzzer can work on them), the resource codec and the settings writer.
//
//   fuzz_make_seeds <dir>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Formats.h"
#include "Paint.h"
#include "platform/IniFile.h"
#include "platform/RcadCodec.h"
#include "settings/Settings.h"
#include "formats/CountGrid.h"
#include "formats/MusicPlaylist.h"
#include "formats/Slideshow.h"

using assetgen::Bytes;

namespace {

// Set once from the command line before the first Put. Settings also keeps its scratch file
// directly under this directory.
std::string g_dir;
// Goes from true to false at the first failed write or encode and never back. It decides the exit
// code, so a helper that can fail must fold its result in here.
bool g_ok = true;

void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
    // The write stands left of `&&`, so it still runs after an earlier failure. With the operands
    // swapped, one failed seed would silently skip all those after it.
    g_ok = assetgen::WriteFile(g_dir + "/" + target + "/" + name, bytes) && g_ok;
}
void Put(const std::string& target, const std::string& name, const std::string& text) {
    // Copies by iterator range, so NUL bytes inside the text reach the file. The round-trip and
    // aquarium seeds need that, as they hold raw binary values.
    Put(target, name, Bytes(text.begin(), text.end()));
}

// The painter's picture, sampled down to w x h.
assetgen::Canvas Shrunk(const assetgen::Canvas& c, int w, int h) {
    // Takes the nearest source pixel and does no averaging. The integer division rounds down, so
    // the largest index, (w - 1) * Width / w, stays below Width. From a 64-pixel row to 8, x = 3
    // reads column 24.
    assetgen::Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.At(x, y) = c.At(x * c.Width() / w, y * c.Height() / h);
    return out;
}

void PutU16(Bytes& b, unsigned v) {
    // Low byte first, as BMP headers store their fields. PNG fields go the other way round and use
    // PutBe32.
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The generator writes only 24-bit bitmaps; the readers take 8- and 32-bit ones as well.
Bytes Bmp(int bits, int w, int h, const assetgen::Canvas& c) {
    // Rows are padded to whole 4-byte units: 6 pixels of 8 bits are 48 bits, (48 + 31) / 32 = 2
    // units, so 8 bytes.
    const int stride = (bits * w + 31) / 32 * 4;
    // Only the 8-bit kind has a colour table: 256 entries of 4 bytes. The file size and the pixel
    // data offset below both count it, so they must change together with it.
    const int palette = bits == 8 ? 256 * 4 : 0;
    Bytes b{'B', 'M'};
    // The whole file's size: 14 bytes of file header, 40 of info header, the palette and the rows.
    // At 6x5 and 8 bits that is 54 + 1024 + 8 * 5 = 1118.
    PutU32(b, 14 + 40 + palette + stride * h);
    PutU32(b, 0);
    PutU32(b, 14 + 40 + palette);
    PutU32(b, 40);
    PutU32(b, w);
    PutU32(b, h);
    PutU16(b, 1);
    PutU16(b, bits);
    // Compression, image size, the two resolutions, colours used and important colours. Zero means
    // uncompressed in the first, and in colours used it means the full 256 entries for an 8-bit
    // picture.
    for (int i = 0; i < 6; ++i) PutU32(b, 0);
    // A grey ramp: multiplying by 0x010101 puts i into blue, green and red alike. That is why an
    // 8-bit pixel can store its brightness directly as its palette index.
    for (int i = 0; i < palette / 4; ++i) PutU32(b, static_cast<std::uint32_t>(i * 0x010101));
    for (int y = 0; y < h; ++y) {
        int written = 0;
        for (int x = 0; x < w; ++x) {
            // A positive height in the header means the bottom row comes first, so file row y is
            // read from canvas row h - 1 - y.
            const auto& p = c.At(x, h - 1 - y);
            const auto byte = [](double v) { return static_cast<std::uint8_t>(assetgen::Clamp01(v) * 255); };
            if (bits == 8) {
                b.push_back(byte((p.r + p.g + p.b) / 3));
                written += 1;
            } else {
                b.insert(b.end(), {byte(p.b), byte(p.g), byte(p.r)});
                if (bits == 32) b.push_back(byte(p.a));
                written += bits / 8;
            }
        }
        // Fills the row up to the stride. A 6-pixel 8-bit row gets 2 bytes here, while a 32-bit
        // row is already a multiple of 4 and gets none.
        for (; written < stride; ++written) b.push_back(0);
    }
    return b;
}

// The same JPEG with another size in its frame header: what its data holds stays as it was.
Bytes ClaimingSize(Bytes jpeg, int width, int height) {
    // Starts after the two-byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame header. The bound leaves room for the last byte written, at + 8. If no header is
    // found, the JPEG comes back unchanged.
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
            // Height comes before width, each high byte first, 5 bytes past the marker: 2 for the
            // marker, 2 for the length and 1 for the precision. For 8216x10504 the bytes are 29 08
            // 20 18 in hex.
            const int values[] = {height >> 8, height & 0xFF, width >> 8, width & 0xFF};
            for (int i = 0; i < 4; ++i) jpeg[at + 5 + i] = static_cast<std::uint8_t>(values[i]);
            break;
        }
    return jpeg;
}

// An eight-bit run-length encoded BMP of the given size holding no more than its end code.
Bytes EmptyRleBmp(int w, int h) {
    Bytes b{'B', 'M'};
    // Headers, two palette entries of 4 bytes and the 2-byte end code: 64 bytes in all, whatever
    // size the picture claims.
    PutU32(b, 14 + 40 + 8 + 2);
    PutU32(b, 0);
    PutU32(b, 14 + 40 + 8);
    PutU32(b, 40);
    PutU32(b, w);
    PutU32(b, h);
    PutU16(b, 1);
    PutU16(b, 8);
    PutU32(b, 1);  // 8-bit runs
    // The size of the compressed data, which is just the end code.
    PutU32(b, 2);
    PutU32(b, 2835);
    PutU32(b, 2835);
    // Two colours used, matching the 8 bytes of palette counted in the size and the offset above.
    // A different number would make a reader look for the pixels in the wrong place.
    PutU32(b, 2);
    PutU32(b, 0);
    // Written low byte first, so the entry is blue 14, green 8C, red 3C in hex and a zero byte.
    PutU32(b, 0x3C8C14);
    PutU32(b, 0xC88C14);
    // A zero followed by a one is the run-length escape for the end of the bitmap, so no pixel is
    // ever set.
    b.insert(b.end(), {0, 1});
    return b;
}

Bytes Wav(int frames, int channels) {
    // Takes the first `frames` frames of the full sound, so `frames` must not exceed its length.
    // `ch % s.channels` repeats source channels when more are asked for than the sound has, and
    // one output channel takes the sound's first.
    const assetgen::Sound s = assetgen::SynthesizeWaves();
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch)
            samples.push_back(s.samples[static_cast<std::size_t>(i) * s.channels + ch % s.channels]);
    return assetgen::EncodeWav16(samples, channels, s.sampleRate);
}

Bytes Packed(const Bytes& plain) {
    // Goes through the codec itself rather than a copy of its rules, so the packed seeds follow
    // the codec whenever they are made again.
    return platform::rcad::Scramble(plain.data(), plain.size());
}

// A settings file written by the program's own writer.
std::string Settings(const char* section, const std::vector<std::pair<std::string, std::string>>& keys,
                     const std::string& start = "") {
    // This is the same file that Put(".", ".seed.ini", ...) writes, so the two names must stay in
    // step.
    const std::string path = g_dir + "/.seed.ini";
    // Put down first so that the writer edits existing text instead of starting afresh. Callers
    // chain on this: the result of one call, passed as `start` to the next, gives a file with both
    // sections. It also clears whatever an earlier run left there.
    Put(".", ".seed.ini", start);
    g_ok = platform::IniWriteStrings(section, keys, path) && g_ok;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string text;
    // `ch` is an int so that a byte of 0xFF is not taken for EOF. Reading in binary mode keeps
    // line ends exactly as the writer left them.
    for (int ch; f && (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
    if (f) std::fclose(f);
    // Keeps the scratch file out of the corpus directory once its text is in memory.
    std::remove(path.c_str());
    return text;
}

// A picture in a format of Qt's writers, as a photo or a saved drawing would come.
Bytes Encoded(const assetgen::Canvas& c, const char* format, bool progressive = false) {
    QImage image(c.Width(), c.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const assetgen::Rgba& p = c.At(x, y);
            // Clamps first, then rounds to the nearest step, so 0.5 becomes 128. Bmp cuts off
            // instead and gives 127, so the same canvas can differ by one between the two.
            const auto to8 = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
            image.setPixel(x, y, qRgba(to8(p.r), to8(p.g), to8(p.b), to8(p.a)));
        }
    // Only PNG keeps the alpha. For the other formats the picture is made opaque first, with the
    // colours left as they are.
    if (std::strcmp(format, "png") != 0) image = image.convertToFormat(QImage::Format_RGB32);
    QByteArray data;
    // The buffer writes into `data` without owning it, so `data` has to be declared before it and
    // outlive it.
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(70);
    writer.setProgressiveScanWrite(progressive);
    g_ok = writer.write(image) && g_ok;
    return Bytes(data.begin(), data.end());
}

// Computes the CRC-32 that PNG uses, bit by bit from the low end. `from` lets the caller leave out
// bytes already in the buffer. `0u - (crc & 1u)` is all ones when the low bit is set and zero
// otherwise, so the polynomial is applied only then.
std::uint32_t Crc32(const Bytes& b, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < b.size(); ++i) {
        crc ^= b[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBe32(Bytes& b, std::uint32_t v) {
    // High byte first, the order of PNG's lengths, sizes and checksums.
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PngChunk(Bytes& b, const char* type, const Bytes& data) {
    // The length counts the data alone, while the checksum covers the type and the data but not
    // the length. That is why `from` is taken after this write. A chunk with empty data still
    // takes 12 bytes.
    PutBe32(b, static_cast<std::uint32_t>(data.size()));
    const std::size_t from = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    PutBe32(b, Crc32(b, from));
}

// A PNG written by Qt with chunks of our own put in after its header (text, a profile).
Bytes WithChunks(const Bytes& png, const std::vector<std::pair<const char*, Bytes>>& chunks) {
    // The 8-byte signature plus the IHDR chunk of 25 bytes (4 length, 4 type, 13 data, 4
    // checksum). IHDR has to stay the first chunk, so new ones go in right behind it. The PNG
    // passed must hold at least these 33 bytes.
    Bytes out(png.begin(), png.begin() + 33);
    for (const auto& [type, data] : chunks) PngChunk(out, type, data);
    out.insert(out.end(), png.begin() + 33, png.end());
    return out;
}

// An interlaced PNG (Qt writes none): seven passes of unfiltered rows of 8-bit RGB.
Bytes InterlacedPng(const assetgen::Canvas& c) {
    const int w = c.Width(), h = c.Height();
    // Each pass is its first column, first row, column step and row step, in the order the PNG
    // standard fixes for interlacing.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray raw;
    for (const auto& p : passes)
        for (int y = p[1]; y < h && p[0] < w; y += p[3]) {
            // Filter type 0: the row's bytes are stored as they are.
            raw.append('\0');
            for (int x = p[0]; x < w; x += p[2]) {
                const assetgen::Rgba& px = c.At(x, y);
                for (double v : {px.r, px.g, px.b})
                    raw.append(static_cast<char>(static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255)));
            }
        }
    // qCompress puts four bytes of uncompressed length before the zlib stream. IDAT holds the bare
    // stream, so they are cut off.
    const QByteArray zlib = qCompress(raw).mid(4);  // without Qt's length prefix
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBe32(ihdr, w);
    PutBe32(ihdr, h);
    // Bit depth 8, colour type 2 (RGB), compression 0, filter method 0 and interlace 1.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 1});
    PngChunk(b, "IHDR", ihdr);
    PngChunk(b, "IDAT", Bytes(zlib.begin(), zlib.end()));
    PngChunk(b, "IEND", {});
    return b;
}

// The leaf as a PNG of any kind, interlaced or not, each row unfiltered: grey or palette from its
// brightness, alpha from its cover; with `transparency`, colour 0 (grey, RGB) or the palette's
// entries by their index see-through.
Bytes SeedPng(const assetgen::Canvas& c, int depth, int colourType, bool interlaced, bool transparency) {
    // `most` is the largest sample value at this depth: 1 for 1 bit, 15 for 4 bits, 65535 for 16.
    const int w = c.Width(), h = c.Height(), most = (1 << depth) - 1;
    // Samples per pixel by colour type: three for RGB, two for grey with alpha, four for RGBA, and
    // one for grey or a palette index.
    const int samples = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    // Rounds to the nearest of the depth's steps. At 2 bits, 0.5 becomes 0.5 * 3 + 0.5 = 2.
    auto scaled = [&](double v) { return static_cast<int>(std::clamp(v, 0.0, 1.0) * most + 0.5); };
    auto sample = [&](int x, int y, int k) {
        const assetgen::Rgba& p = c.At(x, y);
        const double grey = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
        // A palette picture uses the brightness as its index, so the index can never exceed the
        // `most + 1` entries written to PLTE below.
        if (colourType == 0 || colourType == 3) return scaled(grey);
        if (colourType == 4) return scaled(k == 0 ? grey : p.a);
        return scaled(k == 0 ? p.r : k == 1 ? p.g : k == 2 ? p.b : p.a);
    };
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray raw;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        // A picture that is not interlaced runs the loop once over every pixel. `p` then only
        // needs to point at something valid, as the start and step values below don't read it.
        const int* p = interlaced ? passes[pass] : passes[6];
        const int x0 = interlaced ? p[0] : 0, y0 = interlaced ? p[1] : 0;
        const int dx = interlaced ? p[2] : 1, dy = interlaced ? p[3] : 1;
        for (int y = y0; y < h && x0 < w; y += dy) {
            raw.append('\0');
            // Reset for each row, because every PNG row starts on a byte boundary.
            int bits = 0, filled = 0;
            for (int x = x0; x < w; x += dx)
                for (int k = 0; k < samples; ++k) {
                    const int v = sample(x, y, k);
                    if (depth == 16) {
                        raw.append(static_cast<char>(v >> 8)).append(static_cast<char>(v & 0xFF));
                    } else if (depth == 8) {
                        raw.append(static_cast<char>(v));
                    } else {
                        // Packs samples from the high bits down: at 2 bits, 1, 2, 3, 0 become
                        // 0x6C. Depths of 1, 2 and 4 divide 8 and occur here only with one sample
                        // per pixel, so `filled` lands exactly on 8.
                        bits = (bits << depth) | v;
                        filled += depth;
                        if (filled == 8) raw.append(static_cast<char>(bits)), bits = filled = 0;
                    }
                }
            // Moves a part-filled last byte up to the high bits. Nine 1-bit pixels fill one byte
            // and leave one bit, which is shifted left by 7.
            if (filled > 0) raw.append(static_cast<char>(bits << (8 - filled)));
        }
    }
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBe32(ihdr, w);
    PutBe32(ihdr, h);
    ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0,
                             static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    PngChunk(b, "IHDR", ihdr);
    if (colourType == 3) {
        Bytes palette, alpha;
        for (int i = 0; i <= most; ++i) {
            // Spreads the entries evenly over 0 to 255: at 2 bits they are 0, 85, 170 and 255. The
            // same value serves as alpha, so entry 0 is fully see-through and the last one opaque.
            const int v = i * 255 / most;
            palette.insert(palette.end(),
                           {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v / 2),
                            static_cast<std::uint8_t>(v / 3)});
            alpha.push_back(static_cast<std::uint8_t>(v));
        }
        // The order matters: PLTE must come before tRNS, and both before the image data.
        PngChunk(b, "PLTE", palette);
        if (transparency) PngChunk(b, "tRNS", alpha);
    } else if (transparency) {
        // Names the one see-through colour as 16-bit samples, three for RGB and one for grey; all
        // zeros is black. Types with an alpha channel may not have this chunk, so callers must not
        // ask for it with types 4 and 6.
        PngChunk(b, "tRNS", Bytes(colourType == 2 ? 6 : 2, 0));
    }
    const QByteArray zlib = qCompress(raw).mid(4);  // without Qt's length prefix
    PngChunk(b, "IDAT", Bytes(zlib.begin(), zlib.end()));
    PngChunk(b, "IEND", {});
    return b;
}

// The PNG with a chunk of `type` put in before the first chunk of type `before`.
Bytes WithChunkBefore(const Bytes& png, const char* before, const char* type, const Bytes& data) {
    // Skips the signature, then walks chunk by chunk: each step is the 4-byte big-endian length
    // plus 12 for length, type and checksum. If no chunk of type `before` exists in a complete
    // PNG, the walk stops at its end and the new chunk goes last.
    std::size_t at = 8;
    while (at + 8 <= png.size() && std::memcmp(png.data() + at + 4, before, 4) != 0)
        at += 12 + ((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
    Bytes out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
    PngChunk(out, type, data);
    out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(at), png.end());
    return out;
}

// A picture of Qt's in the given pixel format, as PNG: 16-bit, grey, palette.
Bytes PngAs(const assetgen::Canvas& c, QImage::Format format) {
    QImage image(c.Width(), c.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const assetgen::Rgba& p = c.At(x, y);
            const auto to8 = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
            // Alpha is forced to opaque, so the PNG's kind depends on `format` alone. Encoded is
            // the one that keeps transparency.
            image.setPixel(x, y, qRgba(to8(p.r), to8(p.g), to8(p.b), 255));
        }
    image = image.convertToFormat(format);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    g_ok = image.save(&buffer, "PNG") && g_ok;
    return Bytes(data.begin(), data.end());
}

// An input of the round-trip target: its strings, each ended by a backslash and a space, then the
// file, then the operation.
std::string RoundTrip(const std::vector<std::string>& strings, const std::string& file, int op) {
    std::string s;
    // An empty string still adds its terminator, so callers must list every string, used or not,
    // to keep the later ones in place.
    for (const std::string& part : strings) s += part + "\\ ";
    // The operation is the very last byte. For operation 0 it is a NUL, which appending a char
    // keeps.
    return s + file + static_cast<char>(op);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    // Must come before the first Put or Settings call, since both build their paths from it.
    g_dir = argv[1];

    const assetgen::Canvas leaf = assetgen::PaintLeafRing();
    const assetgen::Canvas floor = assetgen::PaintFloor(0);
    const Bytes leaf8 = assetgen::EncodeBmp24(Shrunk(leaf, 8, 8));
    const Bytes floor5x3 = assetgen::EncodeBmp24(Shrunk(floor, 5, 3), 8);
    const Bytes wave = Wav(32, 2);
    const Bytes waveMono = Wav(8, 1);

    for (const char* target : {"bmp_scene", "bmp_leafring"}) {
        Put(target, "leaf-8x8-24bit.bmp", leaf8);
        Put(target, "floor-5x3-24bit.bmp", floor5x3);
        Put(target, "floor-16x4-24bit.bmp", assetgen::EncodeBmp24(Shrunk(floor, 16, 4), 8));
        Put(target, "leaf-6x5-8bit.bmp", Bmp(8, 6, 5, Shrunk(leaf, 6, 5)));
        Put(target, "leaf-4x4-32bit.bmp", Bmp(32, 4, 4, Shrunk(leaf, 4, 4)));
    }

    Put("user_picture", "leaf-16x12.jpg", Encoded(Shrunk(leaf, 16, 12), "jpeg"));
    Put("user_picture", "floor-24x8-progressive.jpg", Encoded(Shrunk(floor, 24, 8), "jpeg", true));
    Put("user_picture", "leaf-8x8-alpha.png", Encoded(Shrunk(leaf, 8, 8), "png"));
    Put("user_picture", "leaf-8x8-24bit.bmp", leaf8);
    Put("user_picture", "leaf-8x6-interlaced.png", InterlacedPng(Shrunk(leaf, 8, 6)));
    Put("user_picture", "leaf-6x4-16bit.png", PngAs(Shrunk(leaf, 6, 4), QImage::Format_RGBX64));
    // The header claims about 86 million pixels while the data holds 24x8, so a reader meets a
    // huge size backed by very little data.
    Put("user_picture", "regression-progressive-claiming-8216x10504.jpg",
        ClaimingSize(Encoded(Shrunk(floor, 24, 8), "jpeg", true), 8216, 10504));
    // 64 bytes that claim about 120 million pixels.
    Put("user_picture", "regression-rle-claiming-32768x3662.bmp", EmptyRleBmp(32768, 3662));

    const Bytes leafPng = PngAs(Shrunk(leaf, 6, 4), QImage::Format_RGB32);
    // A tEXt chunk is a keyword, a NUL and the text.
    const Bytes text = {'T', 'i', 't', 'l', 'e', 0, 'l', 'e', 'a', 'f'};
    // The first zero ends the keyword and the second is the compression method; the zlib stream
    // follows, again without Qt's length prefix.
    Bytes packed = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const QByteArray deflated = qCompress(QByteArray("a leaf ring, painted")).mid(4);
    packed.insert(packed.end(), deflated.begin(), deflated.end());
    Put("png_chunks", "leaf-6x4.png", leafPng);
    Put("png_chunks", "leaf-6x4-text.png", WithChunks(leafPng, {{"tEXt", text}, {"zTXt", packed}}));
    Put("png_chunks", "leaf-8x6-interlaced.png", InterlacedPng(Shrunk(leaf, 8, 6)));
    Put("png_chunks", "leaf-6x4-16bit.png", PngAs(Shrunk(leaf, 6, 4), QImage::Format_RGBX64));
    Put("png_chunks", "leaf-6x4-grey.png", PngAs(Shrunk(leaf, 6, 4), QImage::Format_Grayscale8));
    Put("png_chunks", "leaf-6x4-palette.png", PngAs(Shrunk(leaf, 6, 4), QImage::Format_Indexed8));
    Put("png_chunks", "leaf-4x4-alpha.png", Encoded(Shrunk(leaf, 4, 4), "png"));
    Put("user_picture", "leaf-6x5-8bit.bmp", Bmp(8, 6, 5, Shrunk(leaf, 6, 5)));

    // Every colour type at every depth it allows, interlaced and not, with and without a transparent
    // colour where the type takes one, and two pictures as Qt writes them.
    const assetgen::Canvas leaf9x7 = Shrunk(leaf, 9, 7);
    Put("png_rows", "leaf-6x4.png", leafPng);
    Put("png_rows", "leaf-4x4-alpha.png", Encoded(Shrunk(leaf, 4, 4), "png"));
    // The depths listed are those PNG allows for each colour type. SeedPng doesn't check the
    // pairing, so this table has to.
    const struct {
        int colourType;
        const char* name;
        std::vector<int> depths;
    } pngKinds[] = {{0, "grey", {1, 2, 4, 8, 16}},
                    {2, "rgb", {8, 16}},
                    {3, "palette", {1, 2, 4, 8}},
                    {4, "grey-alpha", {8, 16}},
                    {6, "rgba", {8, 16}}};
    for (const auto& kind : pngKinds)
        for (const int depth : kind.depths)
            for (const bool interlaced : {false, true})
                for (const bool seeThrough : {false, true}) {
                    // Bit 2 of the colour type marks an alpha channel, which types 4 and 6 have.
                    if (seeThrough && (kind.colourType & 4)) continue;  // alpha already
                    Put("png_rows",
                        "leaf-9x7-" + std::to_string(depth) + "bit-" + kind.name +
                            (interlaced ? "-interlaced" : "") + (seeThrough ? "-see-through" : "") + ".png",
                        SeedPng(leaf9x7, depth, kind.colourType, interlaced, seeThrough));
                }
    // So small that three of the seven passes are empty: the second starts at column 4, the third
    // at row 4 and the fifth at row 2, all outside 3x2.
    Put("png_rows", "leaf-3x2-1bit-palette-interlaced.png", SeedPng(Shrunk(leaf, 3, 2), 1, 3, true, false));
    // Transparency chunks libpng passes over as invalid, which were once refused as damaged: the
    // picture shows opaque.
    const Bytes palette16 = SeedPng(leaf9x7, 4, 3, false, false), rgb = SeedPng(leaf9x7, 8, 2, false, false);
    // Put in before IDAT, the chunk lands after PLTE, so its place is right and only its length is
    // wrong.
    Put("png_rows", "regression-trns-256-entries-16-colours.png",
        WithChunkBefore(palette16, "IDAT", "tRNS", Bytes(256, 128)));
    Put("png_rows", "regression-trns-300-entries-256-colours.png",
        WithChunkBefore(SeedPng(leaf9x7, 8, 3, false, false), "IDAT", "tRNS", Bytes(300, 128)));
    Put("png_rows", "regression-trns-empty.png", WithChunkBefore(palette16, "IDAT", "tRNS", {}));
    // Six bytes is the right length for RGB; only the place, after the image data, is wrong.
    Put("png_rows", "regression-trns-after-image-data.png",
        WithChunkBefore(rgb, "IEND", "tRNS", Bytes(6, 0)));
    // Two bytes is the length a grey picture takes; RGB needs six.
    Put("png_rows", "regression-trns-2-bytes-rgb.png", WithChunkBefore(rgb, "IDAT", "tRNS", {0, 0}));

    Put("wav", "waves-stereo.wav", wave);
    Put("wav", "waves-mono.wav", waveMono);

    for (const char* target : {"rcad_codec", "rcad_unpack"}) {
        const bool unpack = std::strcmp(target, "rcad_unpack") == 0;
        // rcad_unpack's first byte picks the name: odd for the sound, even for a picture.
        auto named = [&](std::uint8_t first, const Bytes& b) {
            // For rcad_codec `first` is dropped and the seed is the packed bytes alone.
            Bytes out = unpack ? Bytes{first} : Bytes{};
            out.insert(out.end(), b.begin(), b.end());
            return out;
        };
        Put(target, "waves.rcad", named(1, Packed(wave)));
        Put(target, "leaf.rcad", named(0, Packed(leaf8)));
        Put(target, "empty.rcad", named(0, Packed({})));
    }

    // Values are the text the settings file holds, with colours in decimal: 43520 is 0x00AA00 and
    // 16777215 is 0xFFFFFF.
    const std::vector<std::pair<std::string, std::string>> aquarium = {
        {"Show Water", "1"},          {"Show Light", "1"},          {"Show Terra", "1"},
        {"FRONT GUDING", "1"},        {"FRONTCOLOR", "16777215"},   {"FRONT MANJIANBIAN", "0"},
        {"FRONT COLOR1", "16777215"}, {"FRONT COLOR2", "16777215"}, {"FRONT AUTOJIANBIAN", "0"},
        {"CHECK LOCKFORE", "1"},      {"LOCKFORE ROT", "0.25"},     {"BACK GUDING", "0"},
        {"BACKCOLOR", "43520"},       {"BACK MANJIANBIAN", "1"},    {"BACK COLOR1", "255"},
        {"BACK COLOR2", "65280"},     {"BACK AUTOJIANBIAN", "1"},   {"CHECK LOCKBACK", "0"},
        {"LOCKBACK ROT", "-3.5"},     {"YINLIANG", "32767"},        {"QIPAONUM", "190"},
        {"BACKGROUND", "2"},          {"FOGNONGDU", "40"},          {"LIGHTQIANGDU", "7"},
    };
    std::vector<std::pair<std::string, std::string>> fish, plants;
    // Counts cycle through 0 to 3 here, and through 0 and 1 for the plants, so rows with zero and
    // with more both occur.
    for (int k = 0; k < kFishGrid.kinds; ++k)
        fish.emplace_back(kFishGrid.keyPrefix + std::to_string(k), std::to_string(k % 4));
    for (int k = 0; k < kPlantGrid.kinds; ++k)
        plants.emplace_back(kPlantGrid.keyPrefix + std::to_string(k), std::to_string(k % 2));
    const std::string aquariumFile = Settings(kAquariumSection, aquarium);
    Put("settings_read", "aquarium.ini", aquariumFile);
    // The inner call runs first and its text becomes the outer call's start, so one file ends up
    // with both sections.
    Put("settings_read", "counts.ini",
        Settings(kPlantGrid.section, plants, Settings(kFishGrid.section, fish)));
    // The starting text has a byte order mark, a comment, CRLF line ends and a value with a
    // trailing blank, so the writer adds its section to a file unlike its own.
    Put("settings_read", "webpage-crlf.ini",
        Settings(kCustomSettingsSection, {{"WebPage", "https://example.org/fish"}},
                 "\xEF\xBB\xBF; written by hand\r\n[Other]\r\nkey = value \r\n"));

    Put("settings_roundtrip", "replace.bin",
        RoundTrip({kAquariumSection, "YINLIANG", "100", "", "", "QIPAONUM"}, aquariumFile, 0));
    Put("settings_roundtrip", "new-section.bin",
        RoundTrip({"Custom Settings", "WebPage", " http://example.org ", "", "", "YINLIANG"}, aquariumFile,
                  0));
    // The two keys differ only in case, and the file's lines end in a lone carriage return.
    Put("settings_roundtrip", "two-keys.bin",
        RoundTrip({kAquariumSection, "FOGNONGDU", "3", "fognongdu", "4", "BACKGROUND"}, "[a]\rx=1\r", 1));
    Put("settings_roundtrip", "delete-key.bin",
        RoundTrip({kAquariumSection, "Show Light", "", "", "", "Show Water"}, aquariumFile, 2));
    // [A] and [a] differ only in case and stand on both sides of [b].
    Put("settings_roundtrip", "delete-section.bin",
        RoundTrip({"a", "x", "", "", "", "y"}, "[A]\nx=1\n[b]\ny=2\n[a]\nx=3", 3));

    // The aquarium section's values (see AquariumSection.cpp), then the file before.
    auto aquariumValues = [](std::uint16_t flags, std::uint32_t colour, float front, float back, int number,
                             bool comma) {
        std::string v;
        // Appends the low n bytes of x, lowest first. The values below take 2 + 6 * 3 + 2 * 4 + 5
        // * 4 + 1 = 49 bytes, so text added behind them starts at byte 49.
        auto put = [&](std::uint32_t x, int n) {
            for (int i = 0; i < n; ++i) v += static_cast<char>((x >> (8 * i)) & 0xFF);
        };
        put(flags, 2);
        for (int i = 0; i < 6; ++i) put(colour + static_cast<std::uint32_t>(i), 3);
        for (float f : {front, back}) {
            std::uint32_t raw = 0;
            // Copies the float's bits as they are, so no rounding through text changes them.
            std::memcpy(&raw, &f, sizeof raw);
            put(raw, 4);
        }
        for (int i = 0; i < 5; ++i) put(static_cast<std::uint32_t>(number + i), 4);
        put(comma ? 1 : 0, 1);
        return v;
    };
    // Subtracting 6 leaves room for the up to 5 added per colour, so the largest is 0xFFFFFE and
    // still fits in 3 bytes. No file follows the values.
    Put("aquarium_section", "start.bin", aquariumValues(0x0249, 0xFFFFFF - 6, 0.0f, 0.0f, 1, false));
    Put("aquarium_section", "over-counts-comma.bin",
        aquariumValues(0x03FF, 0x00AA00, 12.5f, -3.25f, 40, true) +
            Settings(kPlantGrid.section, plants, Settings(kFishGrid.section, fish)));
    // The file has decimal commas, and in one line blanks around the equals sign.
    Put("aquarium_section", "over-old-commas.bin",
        aquariumValues(0x0001, 0x123456, 1e-7f, 123456.789f, 190, false) +
            "[Aquarium Settings]\r\nLOCKFORE ROT=0,500000\r\nLOCKBACK ROT = 2,25\r\n[Fish "
            "Number]\r\nFish0=3\r\n");

    auto musicList = [](const std::string& mode, int own, std::vector<std::string> tracks) {
        // At most one of the three mode flags is 1; a mode other than these names would leave all
        // at 0. MusicSum matches the number of tracks, so seeds with a wrong count are built by
        // hand below.
        std::vector<std::pair<std::string, std::string>> kv = {{"RandomMusic", mode == "random" ? "1" : "0"},
                                                               {"CycMusic", mode == "all" ? "1" : "0"},
                                                               {"RepeatMusic", mode == "one" ? "1" : "0"},
                                                               {"OwnMusic", std::to_string(own)},
                                                               {"MusicSum", std::to_string(tracks.size())}};
        for (std::size_t i = 0; i < tracks.size(); ++i)
            kv.emplace_back("MusicList" + std::to_string(i), tracks[i]);
        return Settings(kCustomSettingsSection, kv);
    };
    Put("music_list", "repeat-all.ini",
        musicList("all", 1, {"/home/u/Music/a.mp3", "/home/u/Music/b.wav", "!broken.mp3"}));
    Put("music_list", "random.ini", musicList("random", 1, {"a.mp3", "b.mp3"}));
    Put("music_list", "repeat-one-off.ini", musicList("one", 0, {"/tmp/song one.mpeg"}));
    // A count edited far past the rows, with tracks far apart past those read.
    Put("music_list", "unread-rows-far-apart.ini",
        Settings(kCustomSettingsSection, {{"MusicSum", "2147483647"},
                                          {"MusicList0", "a.mp3"},
                                          {"MusicList7000000", "z.mp3"},
                                          {"musiclist5000", "x.mp3"}}));
    // Rows past a count smaller than them, and rows under a count that is no number.
    Put("music_list", "rows-past-a-smaller-count.ini",
        Settings(
            kCustomSettingsSection,
            {{"MusicSum", "1"}, {"MusicList0", "a.mp3"}, {"MusicList1", "b.mp3"}, {"MusicList9", "z.mp3"}}));
    // "lots" has no digit, so PlainIsCount turns it down and the count comes from the rows: 0 and
    // 1 are there, 2 is not, so it is 2.
    Put("music_list", "rows-under-no-count.ini",
        Settings(kCustomSettingsSection,
                 {{"MusicSum", "lots"}, {"MusicList0", "a.mp3"}, {"MusicList1", "b.mp3"}}));
    // No count over rows with a gap (the rows past it held), and rows that name nothing under a count.
    Put("music_list", "rows-past-the-first-missing-one.ini",
        Settings(kCustomSettingsSection, {{"MusicList0", "a.mp3"},
                                          {"MusicList1", "b.mp3"},
                                          {"MusicList3", "d.mp3"},
                                          {"MusicList4", ""},
                                          {"MusicList6", "g.mp3"}}));
    // The count is usable, so no row is held. Given a limit of at least six, the plain reading
    // finds two entries, rows 1 and 3. Row 7 lies beyond the count.
    Put("music_list", "rows-that-name-nothing.ini",
        Settings(kCustomSettingsSection, {{"MusicSum", "6"},
                                          {"MusicList0", ""},
                                          {"MusicList1", "b.mp3"},
                                          {"MusicList3", "d.mp3"},
                                          {"MusicList5", ""},
                                          {"MusicList7", "past.mp3"}}));

    auto pictureList = [](const std::string& mode, int own, const std::string& time,
                          std::vector<std::string> pictures) {
        // `time` is passed as text so that a seed can leave ImageTime empty, as the repeat-one one
        // does.
        std::vector<std::pair<std::string, std::string>> kv = {{"RandomImage", mode == "random" ? "1" : "0"},
                                                               {"CycImage", mode == "all" ? "1" : "0"},
                                                               {"RepeatImage", mode == "one" ? "1" : "0"},
                                                               {"OwnImage", std::to_string(own)},
                                                               {"ImageTime", time},
                                                               {"ImageSum", std::to_string(pictures.size())}};
        for (std::size_t i = 0; i < pictures.size(); ++i)
            kv.emplace_back("ImageList" + std::to_string(i), pictures[i]);
        return Settings(kCustomImagesSection, kv);
    };
    Put("picture_list", "repeat-all.ini",
        pictureList("all", 1, "1", {"/home/u/Pictures/a.jpg", "b.png", "!c.bmp"}));
    Put("picture_list", "random.ini", pictureList("random", 1, "2", {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
    Put("picture_list", "repeat-one-off.ini", pictureList("one", 0, "", {"x.bmp"}));
    // Entries past those the list reads (the targets read ten), one missing.
    Put("picture_list", "unread-rows.ini",
        Settings(kCustomImagesSection, {{"ImageSum", "13"},
                                        {"ImageList0", "a.jpg"},
                                        {"ImageList10", "x.jpg"},
                                        {"imagelist12", " z.jpg"}}));
    // A count edited beyond any, one entry far past those read.
    Put("picture_list", "count-far-past-rows.ini",
        Settings(kCustomImagesSection,
                 {{"ImageSum", "99999999999"}, {"ImageList0", "a.jpg"}, {"ImageList1000000", "y.jpg"}}));
    // Rows past a count smaller than them, and rows under a count below zero.
    Put("picture_list", "rows-past-a-smaller-count.ini",
        Settings(
            kCustomImagesSection,
            {{"ImageSum", "1"}, {"ImageList0", "a.jpg"}, {"ImageList1", "b.jpg"}, {"ImageList9", "z.jpg"}}));
    // PlainIsCount refuses a minus sign before a digit other than 0, so -4 is no count and the
    // rows give 2.
    Put("picture_list", "rows-under-a-count-below-zero.ini",
        Settings(kCustomImagesSection,
                 {{"ImageSum", "-4"}, {"ImageList0", "a.jpg"}, {"ImageList1", "b.jpg"}}));
    // No count over rows with a gap (the rows past it held, some past the ten the targets read), and
    // rows that name nothing under a count.
    Put("picture_list", "rows-past-the-first-missing-one.ini",
        Settings(kCustomImagesSection, {{"ImageList0", "a.jpg"},
                                        {"ImageList1", "b.jpg"},
                                        {"ImageList3", "d.jpg"},
                                        {"ImageList11", "l.jpg"},
                                        {"ImageList12", ""}}));
    // With the limit of ten, the only entry is row 2. Row 11 is below the count and names
    // something, so it counts as left out; row 10 is empty and does not.
    Put("picture_list", "rows-that-name-nothing.ini",
        Settings(kCustomImagesSection, {{"ImageSum", "12"},
                                        {"ImageList0", ""},
                                        {"ImageList2", "c.jpg"},
                                        {"ImageList10", ""},
                                        {"ImageList11", "l.jpg"}}));

    // Reported once at the end; the seeds that could be written stay in place. Exit code 1 means a
    // failed write or encode, 2 a wrong command line.
    if (!g_ok) std::fputs("some seeds could not be written\n", stderr);
    return g_ok ? 0 : 1;
}
