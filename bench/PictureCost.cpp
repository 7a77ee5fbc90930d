// What one user picture costs to show: the time and the memory its decoding into the screen's fit
// takes, each picture decoded by a fresh copy of this program. The pictures are made here, the same
// bytes every time: PNGs of at most 1 MB claiming up to the pixel limit (flat, interlaced, 16-bit,
// one damaged at its very end), a small PNG whose zlib stream goes on for a gigabyte of zeros after
// its last row, and camera-sized photos as PNG and as JPEG.
//
//   picture_cost --make DIR                  writes the pictures into DIR, one name a line
//   picture_cost --decode FILE [W H]         decodes FILE into a W x H fit (default 1920 x 1080) and
//                                            prints "wall-s cpu-s peak-above-start-MB outcome"
//   picture_cost [W H]                       both, into a scratch folder, as a table, with the CPU
//                                            time zlib alone takes to inflate each PNG's image data
//
// Only DecodeUserPictureFile is called, so the same source builds against an older tree for
// bench/compare_picture_cost, which runs two builds side by side on one core.
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/PictureDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void Be32(Bytes& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Chunk(std::ofstream& out, const char* type, const std::uint8_t* data, std::size_t size) {
    Bytes b;
    Be32(b, static_cast<std::uint32_t>(size));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data, data + size);
    Be32(b, static_cast<std::uint32_t>(crc32(0, b.data() + 4, static_cast<uInt>(b.size() - 4))));
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The pixel bytes of row y at columns x0, x0 + dx, ... (`count` of them).
using RowMaker = std::function<void(int y, int x0, int dx, int count, Bytes& row)>;

// Row filters as encoders choose them: the row above subtracted for a flat picture, the Paeth
// predictor for a photo.
enum Filter { kNone = 0, kUp = 2, kPaeth = 4 };

// Writes a PNG row by row (the picture is never held): each row filtered so, deflated at `level`.
// `trailingZeros` zero bytes, which no row asks for, follow the last row in the same zlib stream.
void WritePng(const std::string& path, int w, int h, int depth, int colourType, bool interlaced, int level,
              Filter filter, const RowMaker& make, std::int64_t trailingZeros = 0) {
    std::ofstream out(path, std::ios::binary);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.write(reinterpret_cast<const char*>(signature), 8);
    Bytes ihdr;
    Be32(ihdr, w);
    Be32(ihdr, h);
    ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0,
                             static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    Chunk(out, "IHDR", ihdr.data(), ihdr.size());
    const int channels = colourType == 2 ? 3 : colourType == 6 ? 4 : colourType == 4 ? 2 : 1;
    const int pixelBytes = channels * depth / 8;
    z_stream z{};
    deflateInit(&z, level);
    Bytes packed(1 << 20);
    auto feed = [&](const Bytes& in, bool last) {
        z.next_in = const_cast<Bytef*>(in.data());
        z.avail_in = static_cast<uInt>(in.size());
        do {
            z.next_out = packed.data();
            z.avail_out = static_cast<uInt>(packed.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            const std::size_t made = packed.size() - z.avail_out;
            // Image data in chunks of up to a megabyte, as encoders write it.
            if (made > 0) Chunk(out, "IDAT", packed.data(), made);
        } while (z.avail_out == 0 || (last && z.avail_in > 0));
    };
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    Bytes pixels, previous, filtered;
    for (int p = 0; p < (interlaced ? 7 : 1); ++p) {
        const int x0 = interlaced ? passes[p][0] : 0, y0 = interlaced ? passes[p][1] : 0;
        const int dx = interlaced ? passes[p][2] : 1, dy = interlaced ? passes[p][3] : 1;
        if (x0 >= w) continue;
        const int count = (w - x0 + dx - 1) / dx;
        previous.assign(static_cast<std::size_t>(count) * pixelBytes, 0);
        for (int y = y0; y < h; y += dy) {
            pixels.clear();
            make(y, x0, dx, count, pixels);
            filtered.assign(1, static_cast<std::uint8_t>(filter));
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                if (filter != kPaeth) {
                    filtered.push_back(
                        static_cast<std::uint8_t>(pixels[i] - (filter == kUp ? previous[i] : 0)));
                    continue;
                }
                const int a = i >= static_cast<std::size_t>(pixelBytes) ? pixels[i - pixelBytes] : 0;
                const int b = previous[i];
                const int c = i >= static_cast<std::size_t>(pixelBytes) ? previous[i - pixelBytes] : 0;
                const int e = a + b - c, pa = std::abs(e - a), pb = std::abs(e - b), pc = std::abs(e - c);
                const int predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                filtered.push_back(static_cast<std::uint8_t>(pixels[i] - predictor));
            }
            feed(filtered, false);
            previous.swap(pixels);
        }
    }
    const Bytes zeros(1 << 20, 0);
    for (std::int64_t left = trailingZeros; left > 0; left -= static_cast<std::int64_t>(zeros.size()))
        feed(left >= static_cast<std::int64_t>(zeros.size()) ? zeros : Bytes(left, 0), false);
    feed({}, true);
    deflateEnd(&z);
    Chunk(out, "IEND", nullptr, 0);
}

// A gentle gradient, as a flat picture with a colour wash compresses.
RowMaker Gradient(int w, int h, int pixelBytes) {
    return [=](int y, int x0, int dx, int count, Bytes& row) {
        const int side = std::max(w, h);
        for (int i = 0; i < count; ++i) {
            const int x = x0 + i * dx;
            for (int k = 0; k < pixelBytes; ++k)
                row.push_back(
                    static_cast<std::uint8_t>(k % 4 == 3 ? 255 : (k % 2 == 0 ? x : y) * 255 / side));
        }
    };
}

// A smooth scene with fine noise, like a camera's photo, the same every time.
QImage Photo(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) & 15) - 8;
            const int r = x * 255 / w, g = y * 255 / h, b = (x + y) % 256;
            row[x] = qRgb(std::clamp(r + noise, 0, 255), std::clamp(g + noise, 0, 255),
                          std::clamp(b / 2 + 60 + noise, 0, 255));
        }
    }
    return image;
}

// Flips one bit of the check value of the last image data chunk: the rows all read, then the file is
// found damaged.
void DamageLastImageData(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (b.size() < 8) return;
    std::size_t last = 0;
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::uint32_t length = (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
        if (std::memcmp(b.data() + at + 4, "IDAT", 4) == 0) last = at + 8 + length;
        at += 12 + static_cast<std::size_t>(length);
    }
    b[last] ^= 1;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

int Make(const std::string& dir) {
    // The pixel limit's square: 10954 x 10954 is 119.99 million pixels.
    constexpr int kLimitSide = 10954;
    const struct {
        const char* name;
        std::function<void(const std::string&)> write;
    } pictures[] = {
        {"flat-10000x10000-rgba.png",
         [](const std::string& p) {
             WritePng(p, 10000, 10000, 8, 6, false, 9, kUp, Gradient(10000, 10000, 4));
         }},
        {"interlaced-10900x10900-rgba.png",
         [](const std::string& p) {
             WritePng(p, 10900, 10900, 8, 6, true, 9, kUp, Gradient(10900, 10900, 4));
         }},
        {"limit-rgba.png",
         [](const std::string& p) {
             WritePng(p, kLimitSide, kLimitSide, 8, 6, false, 9, kUp, Gradient(kLimitSide, kLimitSide, 4));
         }},
        {"limit-interlaced-rgba.png",
         [](const std::string& p) {
             WritePng(p, kLimitSide, kLimitSide, 8, 6, true, 9, kUp, Gradient(kLimitSide, kLimitSide, 4));
         }},
        {"limit-interlaced-16bit-rgb.png",
         [](const std::string& p) {
             WritePng(p, kLimitSide, kLimitSide, 16, 2, true, 9, kUp,
                      [](int, int, int, int count, Bytes& row) { row.resize(row.size() + 6 * count, 0); });
         }},
        {"limit-rgba-damaged-at-end.png",
         [](const std::string& p) {
             WritePng(p, kLimitSide, kLimitSide, 8, 6, false, 9, kUp, Gradient(kLimitSide, kLimitSide, 4));
             DamageLastImageData(p);
         }},
        {"100x100-then-1gb-of-zeros.png",
         [](const std::string& p) {
             WritePng(p, 100, 100, 8, 2, false, 9, kUp, Gradient(100, 100, 3), std::int64_t{1} << 30);
         }},
        {"camera-6000x4000.png",
         [](const std::string& p) {
             const QImage photo = Photo(6000, 4000).convertToFormat(QImage::Format_RGB888);
             WritePng(p, 6000, 4000, 8, 2, false, 6, kPaeth, [&](int y, int, int, int count, Bytes& row) {
                 row.insert(row.end(), photo.constScanLine(y), photo.constScanLine(y) + 3 * count);
             });
         }},
        {"camera-6000x4000.jpg",
         [](const std::string& p) {
             QImageWriter writer(QString::fromStdString(p), "jpeg");
             writer.setQuality(90);
             writer.write(Photo(6000, 4000));
         }},
        {"camera-6000x4000-progressive.jpg",
         [](const std::string& p) {
             QImageWriter writer(QString::fromStdString(p), "jpeg");
             writer.setQuality(90);
             writer.setProgressiveScanWrite(true);
             writer.write(Photo(6000, 4000));
         }},
    };
    mkdir(dir.c_str(), 0700);
    for (const auto& picture : pictures) {
        const std::string path = dir + "/" + picture.name;
        picture.write(path);
        struct stat st {};
        if (stat(path.c_str(), &st) != 0 || st.st_size == 0) {
            std::fprintf(stderr, "%s: not written\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}

// The CPU seconds zlib alone takes to inflate a PNG's image data (its check value included), the
// least any reader through zlib spends on it: a loaded machine's figures read against it. -1 for a
// file that is not a PNG.
double InflateSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 8 || b[1] != 'P') return -1;
    Bytes data;
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::uint32_t length = (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
        if (at + 12 + static_cast<std::size_t>(length) > b.size()) break;
        if (std::memcmp(b.data() + at + 4, "IDAT", 4) == 0)
            data.insert(data.end(), b.begin() + at + 8, b.begin() + at + 8 + length);
        at += 12 + static_cast<std::size_t>(length);
    }
    const double cpu = CpuSeconds();
    z_stream z{};
    inflateInit(&z);
    z.next_in = data.data();
    z.avail_in = static_cast<uInt>(data.size());
    Bytes out(64 << 10);
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        result = inflate(&z, Z_NO_FLUSH);
    }
    inflateEnd(&z);
    return CpuSeconds() - cpu;
}

int Decode(const char* path, int fitW, int fitH) {
    const long before = StatusKb("VmRSS:");
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const UserPicturePixels p = DecodeUserPictureFile(path, fitW, fitH);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double used = CpuSeconds() - cpu;
    const long peak = StatusKb("VmHWM:");
    std::printf("%.2f %.2f %.0f %s\n", wall, used, (peak - before) / 1024.0,
                p.Ok() ? ("shown " + std::to_string(p.width) + "x" + std::to_string(p.height)).c_str()
                       : p.error.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--make") == 0) {
        QCoreApplication app(argc, argv);
        return Make(argv[2]);
    }
    if (argc >= 3 && std::strcmp(argv[1], "--decode") == 0)
        return Decode(argv[2], argc >= 5 ? std::atoi(argv[3]) : 1920, argc >= 5 ? std::atoi(argv[4]) : 1080);
    const std::string fit = argc >= 3 ? std::string(argv[1]) + " " + argv[2] : "1920 1080";
    char pattern[] = "/tmp/picture-cost-XXXXXX";
    if (!mkdtemp(pattern)) return 2;
    const std::string dir = pattern;
    std::vector<std::string> paths;
    {
        const std::string command = "'" + std::string(argv[0]) + "' --make '" + dir + "'";
        std::FILE* made = popen(command.c_str(), "r");
        char line[4096];
        while (made && std::fgets(line, sizeof line, made))
            paths.emplace_back(line, std::strcspn(line, "\n"));
        if (made) pclose(made);
    }
    std::printf("fit %s\n%-44s %8s %8s %9s %10s  %s\n", fit.c_str(), "picture", "wall s", "cpu s", "peak MB",
                "inflate s", "outcome");
    for (const std::string& path : paths) {
        struct stat st {};
        stat(path.c_str(), &st);
        const std::string command = "'" + std::string(argv[0]) + "' --decode '" + path + "' " + fit;
        std::FILE* child = popen(command.c_str(), "r");
        double wall = -1, cpu = -1, peak = -1;
        char outcome[256] = "";
        if (child) {
            if (std::fscanf(child, "%lf %lf %lf %255[^\n]", &wall, &cpu, &peak, outcome) < 3) wall = -1;
            pclose(child);
        }
        const std::string name =
            path.substr(path.rfind('/') + 1) + " (" + std::to_string((st.st_size + 1023) / 1024) + " KB)";
        const double inflate = InflateSeconds(path);
        char floor[32] = "-";
        if (inflate >= 0) std::snprintf(floor, sizeof floor, "%.2f", inflate);
        std::printf("%-44s %8.2f %8.2f %9.0f %10s  %s\n", name.c_str(), wall, cpu, peak, floor, outcome);
        std::remove(path.c_str());
    }
    rmdir(dir.c_str());
    return 0;
}
