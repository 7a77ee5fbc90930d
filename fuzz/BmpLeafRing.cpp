// The leaf-ring plant's bitmap, read from the working directory by the reader its texture loader
// uses, and the upload its texture gets on a driver of any texture size limit.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "formats/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("KikuM0.mp_0.bmp", data, size);
    BmpImage image;
    if (!ReadBmpFile(path, image)) {
        FUZZ_CHECK(image.pixels == nullptr && image.fileData.empty());
        return 0;
    }
    const BmpInfoHeader& info = image.info;
    const std::uint8_t* end = image.fileData.data() + image.fileData.size();
    FUZZ_CHECK(image.pixels >= image.fileData.data() && image.pixels <= end);
    const std::int64_t rowBytes = BmpRowBytes(info.bitCount, info.width);
    FUZZ_CHECK(rowBytes > 0 && rowBytes * info.height <= end - image.pixels);
    if (info.bitCount == 8) {
        FUZZ_CHECK(image.paletteEntries >= 1 && image.paletteEntries <= 256);
        FUZZ_CHECK(image.palette + image.paletteEntries * 4 <= image.pixels);
    }

    // 1 to 4096 texels a side.
    const int limit = 1 << (data[size - 1] % 13);
    const TextureUpload upload = PrepareTextureUpload(image, limit);
    FUZZ_CHECK(IsPowerOfTwo(upload.width) && IsPowerOfTwo(upload.height));
    FUZZ_CHECK(upload.width <= std::max(std::min(limit, 512), 2));
    FUZZ_CHECK(upload.height <= std::max(std::min(limit, 512), 2));
    const std::int64_t needed = BmpRowBytes(8 * upload.components, upload.width) * upload.height;
    if (upload.pixels.empty())
        FUZZ_CHECK(needed <= end - image.pixels);
    else
        FUZZ_CHECK(static_cast<std::int64_t>(upload.pixels.size()) >= needed);
    return 0;
}
