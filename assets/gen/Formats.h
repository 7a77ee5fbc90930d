#pragma once
// Encoders for the three file formats the program reads: BMP (24-bit, 40-byte information header,
// bottom-up), PNG (8-bit RGBA, uncompressed deflate blocks, so no compression library is needed)
// and WAV (16-bit PCM).
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

using Bytes = std::vector<std::uint8_t>;

// minLevel > 0 keeps every channel at least that bright (no pure black pixel).
Bytes EncodeBmp24(const Canvas& c, int minLevel = 0);
Bytes EncodePngRgba(const Canvas& c);
// Interleaved samples, channels 1 or 2.
Bytes EncodeWav16(const std::vector<std::int16_t>& samples, int channels, int sampleRate);

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

// Writes the file, creating missing parent folders; false on failure.
bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace assetgen
