// The scene's bitmaps: the built-in pictures and the floor read as plain files, on both of their
// roads (the single-level texture and the colour-keyed mipmapped one). Whatever the file claims,
// what is read stays inside it, and what goes to the GL upload is as large as the upload reads.
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "formats/Bmp.h"
#include "formats/PicturePreload.h"

namespace {

bool Inside(const BmpImage& image, const std::uint8_t* p, std::uint64_t bytes) {
    const std::uint8_t* begin = image.fileData.data();
    const std::uint8_t* end = begin + image.fileData.size();
    return p >= begin && p <= end && bytes <= static_cast<std::uint64_t>(end - p);
}

// The rows glTexImage2D reads from the upload, with its 4-byte row alignment.
void CheckUpload(const BmpImage& image, const TextureUpload& upload, int limit) {
    FUZZ_CHECK(IsPowerOfTwo(upload.width) && IsPowerOfTwo(upload.height));
    FUZZ_CHECK(upload.width <= std::max(limit, 2) && upload.height <= std::max(limit, 2));
    const std::uint64_t needed =
        static_cast<std::uint64_t>(BmpRowBytes(8 * upload.components, upload.width)) * upload.height;
    if (upload.pixels.empty()) {
        FUZZ_CHECK(upload.width == image.info.width && upload.height == image.info.height);
        FUZZ_CHECK(Inside(image, image.pixels, needed));
    } else {
        FUZZ_CHECK(upload.pixels.size() >= needed);
    }
}

void CheckPictures(const std::string& path, int smallerLimit) {
    PreparedPicture single = ReadSinglePicture(path);
    if (single.read) {
        const BmpImage& image = single.image;
        const BmpInfoHeader& info = image.info;
        FUZZ_CHECK(info.width > 0 && info.height > 0);
        FUZZ_CHECK(Inside(image, image.pixels,
                          static_cast<std::uint64_t>(BmpRowBytes(info.bitCount, info.width)) * info.height));
        if (info.bitCount == 8) FUZZ_CHECK(Inside(image, image.palette, image.paletteEntries * 4u));
        FUZZ_CHECK(single.uploadReady);
        CheckUpload(image, single.upload, kPreparedTextureLimit);
        // A driver that takes less than the prepared size gets its own upload.
        CheckUpload(image, PrepareTextureUpload(image, smallerLimit), smallerLimit);
    }

    const PreparedPicture mipmapped = ReadMipmappedPicture(path);
    if (mipmapped.read) {
        FUZZ_CHECK(!mipmapped.levels.empty());
        int w = mipmapped.levels[0].width, h = mipmapped.levels[0].height;
        for (const RgbaLevel& level : mipmapped.levels) {
            FUZZ_CHECK(level.width == w && level.height == h);
            FUZZ_CHECK(level.pixels.size() == static_cast<std::size_t>(w) * h * 4);
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last byte stands for a driver's texture size limit below the prepared one: 1 to 256.
    const int smallerLimit = size > 0 ? 1 << (data[size - 1] % 9) : 64;
    CheckPictures(fuzz::WriteInput("picture.bmp", data, size), smallerLimit);
    return 0;
}
