// The waves sound's check before it is handed to the player: only a RIFF/WAVE file of plain samples
// whose chunks lie inside it passes. (libFuzzer hands over a copy of exactly the input's size, so a
// read past its end is one past the allocation.)
#include <cstdint>
#include <cstring>

#include "FuzzFile.h"
#include "formats/Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (IsPlayableWav(data, size)) {
        // The headers, a format chunk of at least 16 bytes and a data chunk with at least one byte.
        FUZZ_CHECK(size >= 12 + 8 + 16 + 8 + 1);
        FUZZ_CHECK(std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0);
    }
    return 0;
}
