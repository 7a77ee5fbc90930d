// Counts what a PNG target's corpus holds: how many of its files are PNGs whose chunks the walk
// passes, how many decode (and of those how many are interlaced), how many have every checksum right
// (each chunk's and the image data's zlib check value) and decode so, as the program reads them, and
// how many Qt's reader reads. The fuzz build reads past checksums, which this tool checks itself.
//
//   fuzz_png_census <dir or file>...
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QLoggingCategory>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PngFile.h"
#include "formats/PictureDecoder.h"

namespace {

bool QtReads(const std::vector<std::uint8_t>& b) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    return !reader.read().isNull();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <dir or file>...\n", argv[0]);
        return 2;
    }
    // Qt's reader would print libpng's warnings for every odd file.
    QLoggingCategory::setFilterRules("qt.gui.imageio=false");
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p = argv[i];
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(p);
        }
    }
    int walked = 0, decoded = 0, interlaced = 0, right = 0, rightDecoded = 0, qt = 0;
    for (const auto& path : files) {
        std::vector<std::uint8_t> b;
        if (!ReadUserPictureFile(path.string(), b)) continue;
        qt += QtReads(b);
        PngLayout layout;
        if (!WalkPngChunks(b, &layout)) continue;
        ++walked;
        // Small enough to read whole, as the targets do; bigger ones into a small fit.
        const bool small = static_cast<std::int64_t>(layout.width) * layout.height <= (1 << 16);
        const bool ok = DecodeUserPicture(b, small ? 0 : 64, small ? 0 : 64).Ok();
        const bool checksums = fuzz::png::ChecksumsRight(b.data(), b.size());
        decoded += ok;
        interlaced += ok && layout.interlaced;
        right += checksums;
        rightDecoded += ok && checksums;
    }
    std::printf(
        "%zu files: %d walked, %d decoded (%d interlaced), %d with every checksum right, %d of them "
        "decoded; Qt's reader reads %d\n",
        files.size(), walked, decoded, interlaced, right, rightDecoded, qt);
    return 0;
}
