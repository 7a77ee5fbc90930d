// The walk over a PNG's chunks that runs before any reader sees the file. What it refuses never
// reaches the reader, for the reason it gives; what it passes has a header a picture can have, text
// and a profile within their limits, and decodes within the fit or says why not.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzFile.h"
#include "formats/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kFit = 64;
    const std::span<const std::uint8_t> bytes(data, size);
    PngLayout layout;
    std::string why;
    const bool whole = WalkPngChunks(bytes, &layout, &why);
    const UserPicturePixels p = DecodeUserPicture(bytes, kFit, kFit);
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png = size >= 8 && std::equal(kSignature, kSignature + 8, data);
    if (!whole) {
        FUZZ_CHECK(!why.empty());
        // A PNG the walk refuses never reaches the reader: it is refused for that reason.
        if (png) FUZZ_CHECK(!p.Ok() && p.error == why);
        return 0;
    }
    FUZZ_CHECK(why.empty());
    FUZZ_CHECK(layout.width > 0 && layout.height > 0);
    FUZZ_CHECK(layout.colourType == 0 || layout.colourType == 2 || layout.colourType == 3 ||
               layout.colourType == 4 || layout.colourType == 6);
    FUZZ_CHECK(layout.bitDepth >= 1 && layout.bitDepth <= 16);
    FUZZ_CHECK(layout.textBytes <= kMaxPngTextBytes + kMaxPngCompressedTextBytes * 1032);
    FUZZ_CHECK(layout.profileBytes <= 8'000'000);
    if (!p.Ok()) {
        FUZZ_CHECK(!p.error.empty());
        return 0;
    }
    FUZZ_CHECK(p.width >= 1 && p.width <= kFit && p.height >= 1 && p.height <= kFit);
    FUZZ_CHECK(p.pixels.size() == static_cast<std::size_t>(p.width) * p.height * p.channels);
    return 0;
}
