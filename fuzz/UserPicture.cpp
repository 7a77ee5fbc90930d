// The user's own pictures: the content check, decoding by Qt's readers reduced to a screen, and the
// texture levels made from the pixels, on any bytes. A picture either decodes within its limits and
// the fit, or says why not; what decodes makes its levels without reading or writing astray.
#include <cstdint>
#include <span>

#include "FuzzFile.h"
#include "ui/UserPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kFitW = 320, kFitH = 200;
    const UserPicturePixels p = DecodeUserPicture(std::span<const std::uint8_t>(data, size), kFitW, kFitH);
    if (!p.Ok()) {
        FUZZ_CHECK(!p.error.empty());
        return 0;
    }
    FUZZ_CHECK(p.width > 0 && p.height > 0 && p.width <= kFitW && p.height <= kFitH);
    FUZZ_CHECK(p.channels == 3 || p.channels == 4);
    FUZZ_CHECK(p.pixels.size() == static_cast<std::size_t>(p.width) * p.height * p.channels);
    PictureTextureCaps caps;
    caps.maxTextureSize = 64;
    caps.dxt = (size & 1) != 0;
    (void)PrepareUserPictureUpload(p, caps);
    return 0;
}
