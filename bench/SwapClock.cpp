// Counts another GL program's buffer swaps and prints what its frames cost, in the figures
// frame_cost prints for the aquarium, so the two can be compared on one display (bench/peer_cost):
//   LD_PRELOAD=build/bench/libswap_clock.so SWAP_CLOCK_FRAMES=100 some-gl-program
// After SWAP_CLOCK_SETTLE swaps (5 unless set) it notes the process's CPU time; after FRAMES more
// it prints the CPU time per frame (every thread), the wall time per frame, the time from launch
// to the first swap and the peak memory, and ends the process.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "ProcessClock.h"

using SwapFn = void (*)(void*, unsigned long);
using EglSwapFn = unsigned (*)(void*, void*);

namespace {

void Counted() {
    static long swaps, settle = -1, frames;
    static double cpu0, wall0, first;
    if (settle < 0) {
        const char* s = getenv("SWAP_CLOCK_SETTLE");
        const char* f = getenv("SWAP_CLOCK_FRAMES");
        settle = s ? atol(s) : 5;
        frames = f ? atol(f) : 100;
    }
    ++swaps;
    if (swaps == 1) first = SecondsSinceLaunch();
    if (swaps == settle) {
        cpu0 = CpuSeconds();
        wall0 = startup_trace::Ms(CLOCK_MONOTONIC);
    }
    if (swaps == settle + frames) {
        const double cpu = (CpuSeconds() - cpu0) * 1000.0 / static_cast<double>(frames);
        const double wall = (startup_trace::Ms(CLOCK_MONOTONIC) - wall0) / static_cast<double>(frames);
        printf("frames %ld cpu-ms-per-frame %.2f wall-ms-per-frame %.2f first-frame-s %.3f peak-mb %.1f\n",
               frames, cpu, wall, first, PeakMegabytes());
        fflush(stdout);
        _exit(0);
    }
}

}  // namespace

extern "C" {

void glXSwapBuffers(void* dpy, unsigned long drawable) {
    static SwapFn real;
    if (!real) real = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    real(dpy, drawable);
    Counted();
}

unsigned eglSwapBuffers(void* dpy, void* surface) {
    static EglSwapFn real;
    if (!real) real = reinterpret_cast<EglSwapFn>(dlsym(RTLD_NEXT, "eglSwapBuffers"));
    unsigned ok = real(dpy, surface);
    Counted();
    return ok;
}

}  // extern "C"
