// The user's own pictures: read from a file as the picture show reads them, the content check and
// decoding by Qt's readers reduced to a screen, on any bytes. A picture either decodes within its
// limits and the fit, or says why not.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzFile.h"
#include "formats/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kFitW = 320, kFitH = 200;
    // The file reader hands over exactly the file's bytes, and only a file that has some.
    const std::string path = fuzz::WriteInput("picture.png", data, size);
    std::vector<std::uint8_t> read;
    const bool readable = ReadUserPictureFile(path, read);
    FUZZ_CHECK(readable == (size > 0));
    FUZZ_CHECK(read.size() == size && (size == 0 || std::equal(read.begin(), read.end(), data)));

    const UserPicturePixels p = DecodeUserPictureFile(path, kFitW, kFitH);
    if (!p.Ok()) {
        FUZZ_CHECK(!p.error.empty());
        return 0;
    }
    // What decodes was reckoned within the budget first.
    const std::int64_t peak = UserPictureDecodePeak(read, kFitW, kFitH);
    FUZZ_CHECK(peak > 0 && peak <= static_cast<std::int64_t>(kUserPictureAllocationMb) << 20);
    FUZZ_CHECK(p.width > 0 && p.height > 0 && p.width <= kFitW && p.height <= kFitH);
    FUZZ_CHECK(p.channels == 3 || p.channels == 4);
    FUZZ_CHECK(p.pixels.size() == static_cast<std::size_t>(p.width) * p.height * p.channels);
    return 0;
}
