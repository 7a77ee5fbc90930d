#pragma once
// Start-up timeline for finding where the time to the first frame goes: with QUELVANE_STARTUP_TRACE
// set, each mark prints the milliseconds since the process was started, the calling thread's CPU
// milliseconds and the whole process's and the monotonic clock, on standard error. Without it a mark costs
// one check.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace startup_trace {

inline bool Enabled() {
    static const bool on = std::getenv("QUELVANE_STARTUP_TRACE") != nullptr;
    return on;
}

inline double Ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Milliseconds between the kernel starting this process and now (start time from /proc).
inline double SinceLaunchMs() {
    static double startedMs = -1;
    if (startedMs < 0) {
        char buf[1024] = {};
        if (FILE* f = std::fopen("/proc/self/stat", "r")) {
            const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
            buf[n] = 0;
            std::fclose(f);
        }
        const char* p = std::strrchr(buf, ')');
        p = p ? p + 2 : buf;
        for (int field = 3; field < 22 && *p; ++field) p = std::strchr(p, ' ') ? std::strchr(p, ' ') + 1 : p;
        startedMs = std::strtod(p, nullptr) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return Ms(CLOCK_BOOTTIME) - startedMs;
}

inline void Mark(const char* what) {
    if (!Enabled()) return;
    // The monotonic clock lines the marks up with a profiler's samples (perf record -k mono).
    std::fprintf(stderr, "startup %8.1f ms  thread-cpu %7.1f  process-cpu %7.1f  mono %.6f  %s\n",
                 SinceLaunchMs(), Ms(CLOCK_THREAD_CPUTIME_ID), Ms(CLOCK_PROCESS_CPUTIME_ID),
                 Ms(CLOCK_MONOTONIC) * 1e-3, what);
}

}  // namespace startup_trace
