/*
 * Decides whether bytes are a WAV worth playing by walking its chunks: a "fmt " chunk with
 * accepted values must come before a "data" chunk that is not empty.
 */
#include "formats/Wav.h"

#include <algorithm>

namespace {

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    // The top byte is widened first, as shifting it as an int could reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) {
    return std::equal(p, p + 4, tag);
}

}  // namespace

bool IsPlayableWav(const std::uint8_t* data, std::size_t size) {
    if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) return false;
    bool haveFormat = false;
    std::size_t pos = 12;
    // `pos` never passes `size`, so the subtraction cannot wrap.
    while (size - pos >= 8) {
        const std::uint8_t* chunk = data + pos;
        const std::uint32_t length = U32(chunk + 4);
        if (length > size - pos - 8) return false;
        const std::uint8_t* body = chunk + 8;
        if (Tag(chunk, "fmt ")) {
            if (length < 16) return false;
            const std::uint16_t formatTag = U16(body), channels = U16(body + 2), blockAlign = U16(body + 12),
                                bits = U16(body + 14);
            const std::uint32_t rate = U32(body + 4);
            if (formatTag != 1 && formatTag != 3 && formatTag != 0xFFFE) return false;
            if (channels == 0 || channels > 8 || rate == 0 ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32))
                return false;
            // One frame's bytes: 2 channels of 16 bits need 4.
            if (blockAlign != channels * bits / 8) return false;
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            return haveFormat && length > 0;
        }
        // Chunks are padded to even length: one of 5 bytes advances 14.
        pos += 8 + length + (length & 1);
        if (pos > size) return false;
    }
    return false;
}
