// Writes camera-sized JPEG photos for the start-up measurements of the user's pictures:
//   photo_gen DIR COUNT [WIDTH HEIGHT]   (default 6000 x 4000, 24 megapixels)
// Each is a smooth scene with fine noise, so it compresses and decodes like a photo, not like a
// flat colour.
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIR COUNT [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const std::string dir = argv[1];
    const int count = std::atoi(argv[2]);
    const int width = argc > 4 ? std::atoi(argv[3]) : 6000, height = argc > 4 ? std::atoi(argv[4]) : 4000;
    std::uint32_t seed = 12345;
    for (int n = 0; n < count; ++n) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int noise = static_cast<int>((seed >> 16) & 31) - 16;
                const int r = (x * 255 / width + n * 60) % 256, g = y * 255 / height, b = (x + y) % 256;
                row[x] = qRgb(std::clamp(r + noise, 0, 255), std::clamp(g + noise, 0, 255),
                              std::clamp(b / 2 + 60 + noise, 0, 255));
            }
        }
        const std::string path = dir + "/photo" + std::to_string(n) + ".jpg";
        QImageWriter writer(QString::fromStdString(path), "jpeg");
        writer.setQuality(90);
        if (!writer.write(image)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), writer.errorString().toLocal8Bit().constData());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
