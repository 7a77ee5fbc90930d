// The memory one user picture takes to decode, against its budget: each picture is written to a
// scratch folder, then decoded into a screen's fit by a fresh copy of this program, which reports
// its resident peak above what it held before the decode (the picture's bytes count: the decode
// reads them). The reckoning made from the header is printed beside it.
//
//   picture_peak [DIR]     exits 1 when a decode went over its budget
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "formats/PictureDecoder.h"

namespace {

// The child's decode and the parent's reckoning both use this box, so the two printed figures
// describe the same job.
constexpr int kFitW = 1920, kFitH = 1080;

// The field name must include its colon, since the number is parsed right after it; atol skips the
// blanks. Gives kB, or -1 when no line starts with the field.
long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

using Bytes = std::vector<std::uint8_t>;

// PNG integers are big-endian, so the top byte goes first: 0x01020304 is appended as 01 02 03 04.
void Be32(Bytes& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A nonzero claimed length is written in place of the true one, and the CRC is then left out.
void Chunk(Bytes& b, const char* type, const Bytes& data, std::uint32_t claimed = 0) {
    Be32(b, claimed ? claimed : static_cast<std::uint32_t>(data.size()));
    const std::size_t from = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, which is why `from` is taken after
    // the length is written.
    if (!claimed) Be32(b, static_cast<std::uint32_t>(crc32(0, b.data() + from, b.size() - from)));
}

Bytes Header(std::uint32_t w, std::uint32_t h, int depth, int colourType, bool interlaced) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    Be32(ihdr, w);
    Be32(ihdr, h);
    ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0,
                             static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    Chunk(b, "IHDR", ihdr);
    return b;
}

// A PNG of a gentle gradient, its rows deflated as they are made (the whole image is never held).
Bytes GradientPng(int w, int h, int depth, int channels, bool interlaced) {
    Bytes b = Header(w, h, depth, channels == 3 ? 2 : 6, interlaced);
    // 16-bit RGB gives 3 * 16 / 8 = 6 bytes a pixel.
    const int bytesPerPixel = channels * depth / 8;
    z_stream z{};
    deflateInit(&z, 1);
    Bytes packed(1 << 20), row;
    // Each full or partial output buffer becomes its own IDAT chunk; a reader joins them into one
    // zlib stream.
    auto feed = [&](const Bytes& in, bool last) {
        z.next_in = const_cast<Bytef*>(in.data());
        z.avail_in = static_cast<uInt>(in.size());
        do {
            z.next_out = packed.data();
            z.avail_out = static_cast<uInt>(packed.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            Bytes data(packed.data(), packed.data() + (packed.size() - z.avail_out));
            // deflate often keeps a short row inside itself and gives nothing back, so empty
            // chunks are skipped here.
            if (!data.empty()) Chunk(b, "IDAT", data);
        } while (z.avail_out == 0 || (last && z.avail_in > 0));
    };
    // The seven Adam7 passes, each as first column, first row, column step and row step.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const int rounds = interlaced ? 7 : 1;
    for (int p = 0; p < rounds; ++p) {
        const int x0 = interlaced ? passes[p][0] : 0, y0 = interlaced ? passes[p][1] : 0;
        const int dx = interlaced ? passes[p][2] : 1, dy = interlaced ? passes[p][3] : 1;
        // A pass that starts beyond the right edge has no pixels, and so must not write any rows,
        // not even their filter bytes.
        for (int y = y0; y < h && x0 < w; y += dy) {
            // Every row opens with its filter byte; 0 means the bytes are stored unfiltered.
            row.assign(1, 0);
            for (int x = x0; x < w; x += dx)
                for (int k = 0; k < bytesPerPixel; ++k)
                    row.push_back(
                        static_cast<std::uint8_t>((k % channels == 0 ? x : y) * 255 / std::max(w, h)));
            feed(row, false);
        }
    }
    // Z_FINISH drains what deflate still holds, so this must come before IEND.
    feed({}, true);
    deflateEnd(&z);
    Chunk(b, "IEND", {});
    return b;
}

// The 56-byte PNG whose text chunk claims two gigabytes.
Bytes ClaimingPng() {
    Bytes b = Header(1, 1, 8, 2, false);
    Chunk(b, "tEXt", {}, 0x7FFFFFF0u);
    // Signature and IHDR take 33 bytes, the false length and type 8 more; 15 filler bytes stand
    // where the claimed data would be.
    b.resize(56, 'x');
    return b;
}

int Decode(const char* path) {
    const long before = StatusKb("VmRSS:");
    const UserPicturePixels p = DecodeUserPictureFile(path, kFitW, kFitH);
    // VmHWM never falls during a process's life, so a second picture decoded here could hide
    // behind the first one's peak. Hence one process per picture.
    const long peak = StatusKb("VmHWM:");
    // The parent parses this line: a number, a space, then the outcome up to the line's end.
    std::printf("%ld %s\n", peak - before, p.Ok() ? "decoded" : p.error.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The child's mode, as started by the command built below.
    if (argc == 3 && std::strcmp(argv[1], "--decode") == 0) return Decode(argv[2]);
    std::string dir = argc > 1 ? argv[1] : "";
    if (dir.empty()) {
        char pattern[] = "/tmp/picture-peak-XXXXXX";
        if (!mkdtemp(pattern)) return 2;
        dir = pattern;
    }
    const struct {
        const char* name;
        // Makers rather than ready pictures, so only one picture is held at a time.
        Bytes (*make)();
    } cases[] = {
        {"text chunk claiming 2 GB (56 bytes)", ClaimingPng},
        {"8-bit RGB, interlaced, 120 MP", [] { return GradientPng(10000, 12000, 8, 3, true); }},
        {"8-bit RGBA, 110 MP", [] { return GradientPng(10000, 11000, 8, 4, false); }},
        {"16-bit RGB, 56 MP", [] { return GradientPng(7000, 8000, 16, 3, false); }},
        {"16-bit RGB, interlaced, 120 MP", [] { return GradientPng(10000, 12000, 16, 3, true); }},
    };
    const long budgetKb = static_cast<long>(kUserPictureAllocationMb) * 1024;
    bool over = false;
    std::printf("%-40s %12s %12s  %s\n", "picture", "reckoned MB", "peak MB", "outcome");
    for (const auto& c : cases) {
        const std::string path = dir + "/picture.png";
        {
            const Bytes bytes = c.make();
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the child opens it.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            const std::int64_t reckoned = UserPictureDecodePeak(bytes, kFitW, kFitH);
            if (reckoned < 0)
                std::printf("%-40s %12s ", c.name, "-");
            else
                std::printf("%-40s %12.0f ", c.name, reckoned / 1048576.0);
            // Shows the first half of the row while the child is still decoding.
            std::fflush(stdout);
        }
        const std::string command = "'" + std::string(argv[0]) + "' --decode '" + path + "'";
        std::FILE* child = popen(command.c_str(), "r");
        long kb = -1;
        char outcome[256] = "";
        if (child) {
            // A child that dies before printing leaves kb at -1, which counts as over budget
            // below. A picture the decoder refuses still passes if its memory stayed within
            // budget.
            if (std::fscanf(child, "%ld %255[^\n]", &kb, outcome) < 1) kb = -1;
            pclose(child);
        }
        over = over || kb < 0 || kb > budgetKb;
        std::printf("%12.0f  %s%s\n", kb / 1024.0, outcome, kb > budgetKb ? "  OVER BUDGET" : "");
        std::remove(path.c_str());
    }
    // rmdir needs an empty directory, which the loop's removals leave; a directory named by the
    // caller stays.
    if (argc <= 1) rmdir(dir.c_str());
    std::printf("budget %d MB: %s\n", kUserPictureAllocationMb, over ? "exceeded" : "kept");
    return over ? 1 : 0;
}
