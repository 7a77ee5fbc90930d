// Whether the running aquarium's memory stays flat: renders N frames, notes the heap in use, the
// resident set and the peak, renders nine times as many again (10 N in all), and notes them once
// more. Memory that grows with the frames shows as bytes per frame and as megabytes per day at 25
// frames a second; a flat run shows about nothing.
//
//   xvfb-run -a -s "-noreset -screen 0 1280x800x24" build/bench/long_run [N]
//
// (N defaults to 300; --stats' frame times were once such a growth, 8 bytes a frame.)
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ProcessClock.h"
#include "BenchAquarium.h"

namespace {

struct Memory {
    double heapMb;      // allocated and not freed
    double residentMb;  // the resident set now
    double peakMb;      // the most resident so far
};

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

Memory Measure() {
    return {static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0), ResidentMegabytes(),
            PeakMegabytes()};
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    BenchAquarium aquarium(argv);
    if (!aquarium.started) return aquarium.FailedStart();
    CAquariumWnd& view = aquarium.WaitForFirstFrame();
    if (view.Scene().Stats().FrameCount() == 0) {
        std::fprintf(stderr, "no frame was rendered\n");
        return 1;
    }
    // The start's own allocations settle before the first measurement.
    for (int i = 0; i < n; ++i) view.RenderFrame();
    malloc_trim(0);
    const Memory first = Measure();
    for (int i = 0; i < 9 * n; ++i) view.RenderFrame();
    malloc_trim(0);
    const Memory last = Measure();

    const double bytesPerFrame = (last.heapMb - first.heapMb) * 1024.0 * 1024.0 / (9.0 * n);
    std::printf("frames %d heap-mb %.3f resident-mb %.1f peak-mb %.1f\n", n, first.heapMb, first.residentMb,
                first.peakMb);
    std::printf("frames %d heap-mb %.3f resident-mb %.1f peak-mb %.1f\n", 10 * n, last.heapMb,
                last.residentMb, last.peakMb);
    std::printf("heap growth %.2f bytes a frame, %.2f MB a day at 25 frames a second\n", bytesPerFrame,
                bytesPerFrame * 25.0 * 86400.0 / (1024.0 * 1024.0));
    std::fflush(stdout);
    std::_Exit(0);
}
