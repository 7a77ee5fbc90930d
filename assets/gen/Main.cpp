// quelvane_assetgen OUTDIR
//
// Paints every built-in picture, cursor and the waves sound and writes them under OUTDIR:
//   RCAD/<number>        scrambled resources, as the program stores them
//   CURSOR/<number>      cursor pictures (PNG) and CURSOR/<number>.hot ("x y")
//   plain/<name>.bmp|wav the same resources unscrambled, for review and tests
//   KikuM0.mp_0.bmp      the leaf-ring plant's bitmap, read from the working directory
//   icons/<size>.png     the program's icon, for its windows (compiled in) and the desktop's menus
// The output depends on nothing but this program: same bytes on every run.
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Catalog.h"
#include "Formats.h"
#include "Paint.h"
#include "platform/RcadCodec.h"

using namespace assetgen;

namespace {

// Runs independent jobs on all cores; each job writes its own files, so the order does not matter.
bool RunAll(const std::vector<std::function<bool()>>& jobs) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&]() {
            for (std::size_t i = next++; i < jobs.size(); i = next++)
                if (!jobs[i]()) ok = false;
        });
    for (std::thread& t : threads) t.join();
    return ok;
}

bool Emit(const std::string& out, const RcadItem& item) {
    Bytes plain;
    std::string ext = ".bmp";
    switch (item.kind) {
        // No pure black in the floors: their loader makes it transparent.
        case Kind::Floor:
            plain = EncodeBmp24(PaintFloor(item.index), 4);
            break;
        case Kind::Fish:
            plain = EncodeBmp24(PaintFishSkin(item.index));
            break;
        case Kind::Plant:
            plain = EncodeBmp24(PaintPlant(item.index));
            break;
        case Kind::Bubble:
            plain = EncodeBmp24(PaintBubble(item.index));
            break;
        case Kind::Sound: {
            const Sound s = SynthesizeWaves();
            plain = EncodeWav16(s.samples, s.channels, s.sampleRate);
            ext = ".wav";
            break;
        }
    }
    const Bytes packed = platform::rcad::Scramble(plain.data(), plain.size());
    const bool ok = WriteFile(out + "/plain/" + item.name + ext, plain) &&
                    WriteFile(out + "/RCAD/" + std::to_string(item.id), packed);
    if (!ok) std::fprintf(stderr, "quelvane_assetgen: cannot write %s\n", item.name.c_str());
    return ok;
}

bool EmitCursor(const std::string& out, int id) {
    const Cursor c = PaintCursor(id);
    const std::string base = out + "/CURSOR/" + std::to_string(id);
    const std::string hot = std::to_string(c.hotX) + " " + std::to_string(c.hotY) + "\n";
    const bool ok =
        WriteFile(base, EncodePngRgba(c.picture)) && WriteFile(base + ".hot", Bytes(hot.begin(), hot.end()));
    if (!ok) std::fprintf(stderr, "quelvane_assetgen: cannot write cursor %d\n", id);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quelvane_assetgen OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    std::vector<std::function<bool()>> jobs;
    for (const RcadItem& item : RcadCatalog()) jobs.push_back([out, item]() { return Emit(out, item); });
    for (int id : CursorCatalog()) jobs.push_back([out, id]() { return EmitCursor(out, id); });
    jobs.push_back([out]() { return WriteFile(out + "/" + kLeafRingFile, EncodeBmp24(PaintLeafRing())); });
    for (int size : AppIconSizes())
        jobs.push_back([out, size]() {
            const bool ok =
                WriteFile(out + "/icons/" + std::to_string(size) + ".png", EncodePngRgba(PaintAppIcon(size)));
            if (!ok) std::fprintf(stderr, "quelvane_assetgen: cannot write the %d-pixel icon\n", size);
            return ok;
        });
    return RunAll(jobs) ? 0 : 1;
}
