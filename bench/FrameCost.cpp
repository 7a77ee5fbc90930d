// What the running aquarium costs the machine: CPU time per frame of the whole process (every
// thread, the renderer's included), the time from launch to the first frame with the CPU time spent
// until then, and the peak memory.
// Starts the program the way main() does, so start-up is measured as the user meets it.
//
//   xvfb-run -a -s "-noreset -screen 0 1280x800x24" build/bench/frame_cost [start|full] [frames]
//
// With QUELVANE_BENCH_MEMORY set it also prints where the resident pages lie at the end, as
// bench/mem_floor does for a bare window of the same kind.
// "start" is the tank as it comes up; "full" fills every creature kind and keeps every fish alive,
// so the tank does not thin out while it is measured. bench/compare_frame_cost runs two builds
// side by side and prints both.
#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MemoryMap.h"
#include "ProcessClock.h"
#include "BenchAquarium.h"
#include "app/AquariumApp.h"
#include "settings/GlobalSettings.h"
#include "sim/FishBase.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QUELVANE_ZERO_CALLGRIND() CALLGRIND_ZERO_STATS
#else
#define QUELVANE_ZERO_CALLGRIND() ((void)0)
#endif

namespace {

void FillTank(CAquariumWnd& view) {
    for (int k = 0; k < kCreatureKindCount; ++k) {
        g_settings.fishCount[k] = 10;
        view.Scene().SetFishCount(k, 10);
    }
}

void KeepAlive(CAquariumWnd& view) {
    CTank& tank = view.Scene().Tank();
    for (int k = 0; k < kFishKindSlots; ++k)
        for (int i = 0; i < tank.CreatureCount(k); ++i) tank.Creature(k, i)->m_eaten = false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "start";
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    BenchAquarium aquarium(argv);
    if (!aquarium.started) return aquarium.FailedStart();
    CAquariumWnd& view = aquarium.WaitForFirstFrame();
    // The first frame counts from its swap, where bench/peer_cost's swap clock times the peer's:
    // the event loop may have gone on to other work queued behind it before handing back here.
    double firstFrame = SecondsSinceLaunch();
    if (const auto swap = view.FirstSwapTime())
        firstFrame -= std::chrono::duration<double>(std::chrono::steady_clock::now() - *swap).count();
    // Less disturbed by other load on the machine than the wall time above; it is read here, so it
    // includes that queued work.
    const double firstFrameCpu = CpuSeconds();
    if (view.Scene().Stats().FrameCount() == 0) {
        std::fprintf(stderr, "no frame was rendered\n");
        return 1;
    }

    const bool full = scene == "full";
    if (full) FillTank(view);
    // A few frames settle caches and the population before the measured ones.
    for (int i = 0; i < 5; ++i) {
        if (full) KeepAlive(view);
        view.RenderFrame();
    }
    // Under callgrind the counts then cover the measured frames only (nothing outside it).
    QUELVANE_ZERO_CALLGRIND();
    const double cpu0 = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < frames; ++i) {
        if (full) KeepAlive(view);
        view.RenderFrame();
    }
    const double wallMs = static_cast<double>(clock.nsecsElapsed()) * 1e-6 / frames;
    const double cpuMs = (CpuSeconds() - cpu0) * 1000.0 / frames;
    std::printf(
        "scene %s frames %d cpu-ms-per-frame %.2f wall-ms-per-frame %.2f first-frame-s %.3f "
        "first-frame-cpu-s %.3f peak-mb %.1f fish-passes %llu\n",
        scene.c_str(), frames, cpuMs, wallMs, firstFrame, firstFrameCpu, PeakMegabytes(),
        static_cast<unsigned long long>(view.Scene().Stats().TurnCount()));
    if (std::getenv("QUELVANE_BENCH_MEMORY")) PrintMemoryMap(stdout);
    std::fflush(stdout);
    // Ends without the frame's teardown: only the figures above are wanted.
    std::_Exit(0);
}
