#pragma once
// The frame figures the tests, the benchmarks and --stats read: frames drawn, fish passes run (the
// game's steps), the random numbers the set-up took before the first fish pass, the frame times.
#include <cstdint>

#include "platform/FrameFigures.h"

class CFrameStats {
public:
    std::uint64_t FrameCount() const { return m_frameCount; }
    std::uint64_t FishPassCount() const { return m_fishPassCount; }
    // Random numbers drawn (since the generator's last reset) when the first fish pass began: the
    // scene's whole set-up.
    std::uint64_t DrawsBeforeFirstFishPass() const { return m_drawsBeforeFirstFishPass; }
    const platform::CFrameFigures& FrameTimes() const { return m_frameMs; }

    // A fish pass begins; a frame was drawn in `ms` milliseconds.
    void FishPassBegins();
    void FrameDrawn(double ms);
    // The figures as --stats prints them, on standard output.
    void Print() const;

private:
    std::uint64_t m_frameCount = 0;
    std::uint64_t m_fishPassCount = 0;
    std::uint64_t m_drawsBeforeFirstFishPass = 0;
    platform::CFrameFigures m_frameMs;  // constant memory, however long the run
};
