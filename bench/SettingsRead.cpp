// How long the settings dialogs take to read a large settings file: the fish grid (F3), the plant
// grid and the aquarium section, on a file of 100,000 small sections (about 3 MB) and on 50 MB of
// garbage. Each opening reads the file once, in time linear in its size: the 3 MB file should open
// within a frame or two (40 ms a frame).
//
//   build/bench/settings_read [scratch-dir]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "settings/GlobalSettings.h"
#include "formats/AquariumSection.h"
#include "formats/CountGrid.h"

namespace {

double Milliseconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Time(const char* what, const std::string& path) {
    CCountGrid fish(kFishGrid), plants(kPlantGrid);
    std::printf("%-28s fish-grid-ms %8.1f plant-grid-ms %8.1f aquarium-ms %8.1f\n", what,
                Milliseconds([&] { fish.Load(path, g_settings); }), Milliseconds([&] { plants.Load(path, g_settings); }),
                Milliseconds([&] { ReadAquariumSection(path); }));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "/tmp";
    const std::string path = dir + "/settings-read-bench.ini";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 100000; ++i) out << "[Section " << i << "]\nkey=value\n";
        out << "[Fish Number]\n";
        for (int k = 0; k < kCreatureKindCount; ++k) out << "Fish" << k << "=1\n";
    }
    Time("100,000 sections (3 MB)", path);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        std::uint32_t seed = 1;
        std::string block(1 << 20, '\0');
        for (int mb = 0; mb < 50; ++mb) {
            for (char& c : block) {
                seed = seed * 1103515245u + 12345u;
                c = static_cast<char>(seed >> 24);
            }
            out << block;
        }
    }
    Time("50 MB of garbage", path);
    std::remove(path.c_str());
    return 0;
}
