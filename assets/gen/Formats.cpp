/*
 * Turns a finished canvas or sample buffer into the complete bytes of a file in memory, then
 * writes such a buffer to disk. Each encoder appends header fields and payload in file order, so
 * the order of the calls is the layout. BMP and WAV fields go through the little-endian helpers,
 * while PNG uses big-endian ones and wraps its data in checksummed chunks. Calls share no state
 * but the constant CRC table, so encoders can run on several threads at once.
 */
#include "Formats.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace assetgen {

namespace {

// Low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}
void Put32Be(Bytes& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters and no terminator, so shorter names need padding, as in "fmt ".
void PutTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The length counts the data alone, but the CRC also covers the type. That is why start is taken
// between the two; for an empty IEND the CRC spans just four bytes.
void PngChunk(Bytes& out, const char* type, const Bytes& data) {
    Put32Be(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    PutTag(out, type);
    out.insert(out.end(), data.begin(), data.end());
    Put32Be(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // Built once, thread-safely, on first use.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and exit lets a previous result be passed as crc to continue over the
    // next piece; zero bytes return crc unchanged.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Reducing at each byte keeps both sums below 65521, so they cannot overflow. Empty input gives 1;
// the single byte 0x61 gives 0x00620062.
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

Bytes EncodeBmp24(const Canvas& c, int minLevel) {
    const Bytes pixels = c.ToBgrBottomUp(minLevel);
    Bytes out;
    out.reserve(54 + pixels.size());
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(54 + pixels.size()));
    Put32(out, 0);
    // Pixels start after the 14-byte file header and the 40-byte information header.
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(c.Width()));
    // A positive height declares the rows bottom-up, matching the order of pixels.
    Put32(out, static_cast<std::uint32_t>(c.Height()));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // uncompressed
    Put32(out, static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

Bytes EncodePngRgba(const Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const Bytes rgba = c.ToRgbaTopDown();
    // Scanlines with filter type 0 in front of each.
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(h) * (1 + 4 * w));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + static_cast<std::ptrdiff_t>(y) * 4 * w,
                   rgba.begin() + static_cast<std::ptrdiff_t>(y + 1) * 4 * w);
    }
    // zlib stream of stored deflate blocks.
    Bytes z{0x78, 0x01};
    std::size_t pos = 0;
    do {
        // A stored block's length field has 16 bits, so 100000 bytes become blocks of 65535 and
        // 34465, with only the second flagged last. The do loop still emits one final block when
        // raw is empty.
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        Put16(z, static_cast<std::uint32_t>(len));
        // The format requires the length's complement as a check.
        Put16(z, static_cast<std::uint32_t>(~len & 0xFFFFu));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    // Taken over the uncompressed scanlines, filter bytes included, and big-endian unlike the
    // block lengths.
    Put32Be(z, Adler32(raw.data(), raw.size()));

    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    Put32Be(ihdr, static_cast<std::uint32_t>(w));
    Put32Be(ihdr, static_cast<std::uint32_t>(h));
    ihdr.push_back(8);  // bit depth
    ihdr.push_back(6);  // RGBA
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    PngChunk(out, "IHDR", ihdr);
    PngChunk(out, "IDAT", z);
    PngChunk(out, "IEND", {});
    return out;
}

Bytes EncodeWav16(const std::vector<std::int16_t>& samples, int channels, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    Bytes out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: stereo at 44100 Hz gives 176400, with 4 bytes per frame in the next field.
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint32_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
    std::error_code ec;
    const std::filesystem::path p(path);
    // Passing ec stops a failure from throwing; if the folder is still missing, opening the file
    // fails below.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace assetgen
