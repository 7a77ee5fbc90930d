/*
 * Counts turns and drawn frames, gathers the frame times and prints them as one line.
 */
#include "scene/FrameStats.h"

#include <cstdio>

#include "platform/Random.h"

void CFrameStats::TurnBegins() {
    // Tested before the increment, so only the first turn stores the generator's draw count.
    if (m_turnCount == 0) m_drawsBeforeFirstTurn = platform::RandDrawCount();
    ++m_turnCount;
}

void CFrameStats::FrameDrawn(double ms) {
    m_frameMs.Add(ms);
    ++m_frameCount;
}

void CFrameStats::Print() const {
    const platform::CFrameFigures& ms = m_frameMs;
    std::printf("frames %llu fish-passes %llu frame-ms mean %.3f median %.3f p95 %.3f max %.3f\n",
                static_cast<unsigned long long>(m_frameCount), static_cast<unsigned long long>(m_turnCount),
                ms.Mean(), ms.Percentile(0.5), ms.Percentile(0.95), ms.Max());
    std::fflush(stdout);
}
