#pragma once
// A PNG file as its chunks, for the PNG targets' mutator and checks: split into chunks and joined
// again with every length and checksum right, the image data inflated and deflated with zlib.
#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz {

namespace png {

using Bytes = std::vector<std::uint8_t>;
using Type = std::array<char, 4>;

struct Chunk {
    Type type;
    Bytes data;
};

inline constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

inline std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

inline void PutBe32(Bytes& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline bool Is(const Chunk& c, const char* type) {
    return std::memcmp(c.type.data(), type, 4) == 0;
}

// The chunks of a PNG up to its end chunk (what follows it is left out), every one lying whole inside
// the bytes (their checksums are not looked at); false when the bytes are no such PNG.
inline bool Split(const std::uint8_t* data, std::size_t size, std::vector<Chunk>& chunks) {
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    for (std::size_t at = 8; at < size;) {
        if (size - at < 12) return false;
        const std::uint32_t length = Be32(data + at);
        if (length > size - at - 12) return false;
        Chunk c;
        std::memcpy(c.type.data(), data + at + 4, 4);
        c.data.assign(data + at + 8, data + at + 8 + length);
        chunks.push_back(std::move(c));
        if (Is(chunks.back(), "IEND")) break;
        at += 12 + static_cast<std::size_t>(length);
    }
    return !chunks.empty();
}

// The PNG of the chunks, every length and checksum right.
inline Bytes Join(const std::vector<Chunk>& chunks) {
    Bytes b(kSignature, kSignature + 8);
    for (const Chunk& c : chunks) {
        PutBe32(b, static_cast<std::uint32_t>(c.data.size()));
        const std::size_t from = b.size();
        b.insert(b.end(), c.type.begin(), c.type.end());
        b.insert(b.end(), c.data.begin(), c.data.end());
        PutBe32(b, static_cast<std::uint32_t>(crc32(0, b.data() + from, static_cast<uInt>(b.size() - from))));
    }
    return b;
}

// What the deflated bytes inflate to, at most `most` bytes; whatever came out before a damaged or
// missing end counts.
inline Bytes Inflate(const Bytes& in, std::size_t most) {
    Bytes out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return out;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    std::uint8_t buffer[4096];
    for (;;) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        const int r = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        if (r != Z_OK || out.size() >= most) break;
    }
    inflateEnd(&z);
    if (out.size() > most) out.resize(most);
    return out;
}

inline Bytes Deflate(const Bytes& raw, int level) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK) return {};
    out.resize(size);
    return out;
}

// Whether every chunk's checksum up to the end chunk is right and the image data is one whole zlib
// stream whose check value is right: what the program checks and the fuzz build's reader reads past.
inline bool ChecksumsRight(const std::uint8_t* data, std::size_t size) {
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    Bytes deflated;
    for (std::size_t at = 8;;) {
        if (size - at < 12) return false;
        const std::uint32_t length = Be32(data + at);
        if (length > size - at - 12) return false;
        const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, data + at + 4, length + 4));
        if (crc != Be32(data + at + 8 + length)) return false;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0)
            deflated.insert(deflated.end(), data + at + 8, data + at + 8 + length);
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        at += 12 + static_cast<std::size_t>(length);
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = deflated.data();
    z.avail_in = static_cast<uInt>(deflated.size());
    std::uint8_t out[16384];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = out;
        z.avail_out = sizeof out;
        r = inflate(&z, Z_NO_FLUSH);
    }
    inflateEnd(&z);
    return r == Z_STREAM_END;
}

}  // namespace png

}  // namespace fuzz
