// Counts another GL program's buffer swaps and prints what its frames cost, in the figures
// frame_cost prints for the aquarium, so the two can be compared on one display (bench/peer_cost):
//   LD_PRELOAD=build/bench/libswap_clock.so SWAP_CLOCK_FRAMES=100 some-gl-program
// After SWAP_CLOCK_SETTLE swaps (5 unless set) it notes the process's CPU time; after FRAMES more
// it prints the CPU time per frame (every thread), the wall time per frame, the time from launch
// to the first swap and the peak memory, and ends the process.
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

using SwapFn = void (*)(void*, unsigned long);
using EglSwapFn = unsigned (*)(void*, void*);

namespace {

double Now(clockid_t id) {
    struct timespec ts;
    clock_gettime(id, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

/* Seconds since the process started, from its start time in /proc. */
double SinceLaunch() {
    char buf[4096];
    FILE* f = fopen("/proc/self/stat", "r");
    if (!f) return -1;
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = 0;
    char* p = std::strrchr(buf, ')');
    if (!p) return -1;
    unsigned long long start = 0;
    int field = 2;
    for (char* tok = strtok(p + 1, " "); tok; tok = strtok(nullptr, " ")) {
        ++field;
        if (field == 22) {
            start = strtoull(tok, nullptr, 10);
            break;
        }
    }
    double boot = Now(CLOCK_BOOTTIME);
    return boot - static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Counted();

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
    if (swaps == 1) first = SinceLaunch();
    if (swaps == settle) {
        cpu0 = Now(CLOCK_PROCESS_CPUTIME_ID);
        wall0 = Now(CLOCK_MONOTONIC);
    }
    if (swaps == settle + frames) {
        double cpu = (Now(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1000.0 / frames;
        double wall = (Now(CLOCK_MONOTONIC) - wall0) * 1000.0 / frames;
        struct rusage ru;
        getrusage(RUSAGE_SELF, &ru);
        printf("frames %ld cpu-ms-per-frame %.2f wall-ms-per-frame %.2f first-frame-s %.3f peak-mb %.1f\n",
               frames, cpu, wall, first, static_cast<double>(ru.ru_maxrss) / 1024.0);
        fflush(stdout);
        _exit(0);
    }
}

}  // namespace
