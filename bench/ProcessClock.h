#pragma once
// What a bench reads of its own process: CPU time of every thread, peak memory, and the time since
// the kernel started it.
#include <sys/resource.h>

#include "platform/StartupTrace.h"

inline double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

inline double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Seconds since this process was started by the kernel, as the start-up timeline counts them.
inline double SecondsSinceLaunch() {
    return startup_trace::SinceLaunchMs() * 1e-3;
}
