#pragma once
// PNG files written chunk by chunk for the tests of the picture readers: big-endian lengths and each
// chunk's CRC, so a test can build any picture, well-formed or not, from its raw parts.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testpng {

inline void AppendBe32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends a chunk of `type` (four letters) holding `data`, with its length and CRC.
inline void AppendChunk(std::vector<std::uint8_t>& b, const char* type,
                        const std::vector<std::uint8_t>& data) {
    AppendBe32(b, static_cast<std::uint32_t>(data.size()));
    const std::size_t from = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    AppendBe32(b, Crc32(b.data() + from, b.size() - from));
}

}  // namespace testpng
