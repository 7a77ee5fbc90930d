#pragma once
// The frame figures the tests, the benchmarks and --stats read: frames drawn, turn passes run (the
// game's steps), the random numbers the set-up took before the first turn pass, the frame times.
#include <cstdint>

#include "platform/FrameFigures.h"

class CFrameStats {
public:
    std::uint64_t FrameCount() const { return m_frameCount; }
    std::uint64_t TurnCount() const { return m_turnCount; }
    // Random numbers drawn (since the generator's last reset) when the first turn pass began: the
    // scene's whole set-up.
    std::uint64_t DrawsBeforeFirstTurn() const { return m_drawsBeforeFirstTurn; }
    const platform::CFrameFigures& FrameTimes() const { return m_frameMs; }

    // A turn pass begins; a frame was drawn in `ms` milliseconds.
    void TurnBegins();
    void FrameDrawn(double ms);
    // The figures as --stats prints them, on standard output.
    void Print() const;

private:
    std::uint64_t m_frameCount = 0;
    std::uint64_t m_turnCount = 0;
    std::uint64_t m_drawsBeforeFirstTurn = 0;
    platform::CFrameFigures m_frameMs;  // constant memory, however long the run
};
