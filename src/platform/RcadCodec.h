#pragma once
// The scrambled form in which the built-in pictures and sounds travel inside the executable.
//
// Layout of a scrambled block: the 4 bytes "RCAD", a little-endian 32-bit length of the plain data,
// a little-endian 32-bit checksum of the plain data (FNV-1a), then the plain bytes, each combined
// with a keystream byte and rotated by an amount that depends on its position. The key is not
// stored: it is rebuilt from a few constants when the program runs, so the bytes never sit in the
// executable in plain form. The scheme only needs to be reversible and to detect a damaged block;
// it is not meant to keep anyone out.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::rcad {

inline constexpr std::size_t kHeaderSize = 12;

inline std::uint32_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 16777619u;
    }
    return h;
}

// The key is assembled from pieces at run time (volatile keeps the compiler from folding it).
inline std::uint64_t BuildKey() {
    volatile std::uint32_t parts[4] = {0x51E7u, 0xA9C3u, 0x7D2Bu, 0x3F86u};
    std::uint64_t key = 0;
    for (int i = 0; i < 4; ++i) key = (key << 16) | (parts[i] ^ (0x1111u * static_cast<unsigned>(i + 1)));
    return key ? key : 0x9E3779B97F4A7C15ull;
}

class Keystream {
public:
    explicit Keystream(std::uint64_t key) : m_state(key) {}
    std::uint8_t Next() {
        // xorshift64*
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return static_cast<std::uint8_t>((m_state * 0x2545F4914F6CDD1Dull) >> 56);
    }

private:
    std::uint64_t m_state;
};

inline std::uint8_t Rotl(std::uint8_t v, unsigned r) {
    r &= 7;
    return static_cast<std::uint8_t>((v << r) | (v >> ((8 - r) & 7)));
}
inline std::uint8_t Rotr(std::uint8_t v, unsigned r) {
    r &= 7;
    return static_cast<std::uint8_t>((v >> r) | (v << ((8 - r) & 7)));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline std::uint32_t GetU32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::vector<std::uint8_t> Scramble(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out{'R', 'C', 'A', 'D'};
    out.reserve(kHeaderSize + size);
    PutU32(out, static_cast<std::uint32_t>(size));
    PutU32(out, Checksum(data, size));
    Keystream ks(BuildKey());
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(Rotl(data[i] ^ ks.Next(), static_cast<unsigned>(i % 7)));
    return out;
}

// Restores the plain bytes. False (out cleared) when the block is not a well-formed scrambled block
// or its checksum does not match.
inline bool Unscramble(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
    out.clear();
    if (size < kHeaderSize || data[0] != 'R' || data[1] != 'C' || data[2] != 'A' || data[3] != 'D')
        return false;
    const std::uint32_t length = GetU32(data + 4);
    const std::uint32_t sum = GetU32(data + 8);
    if (length != size - kHeaderSize) return false;
    // One pass restores and sums the bytes: the keystream and the checksum are two independent
    // chains the processor overlaps. Appending leaves out the zero fill a resize would write first.
    out.reserve(length);
    Keystream ks(BuildKey());
    const std::uint8_t* in = data + kHeaderSize;
    std::uint32_t h = 2166136261u;
    unsigned turn = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t plain = Rotr(in[i], turn) ^ ks.Next();
        out.push_back(plain);
        h = (h ^ plain) * 16777619u;
        turn = turn == 6 ? 0 : turn + 1;
    }
    if (h != sum) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace platform::rcad
