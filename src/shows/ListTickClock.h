#pragma once
// The tick of the user's picture show and music, driven by the frame clock: the view steps it once
// per frame (every 40 ms) with the time now, and it says when a whole kListTickMs has passed, so a
// tick lands on the first frame at or after each 200 ms mark.
#include <algorithm>
#include <cstdint>

#include "formats/Slideshow.h"

class CListTickClock {
public:
    // Whether a tick is due at `nowMs`. The first call starts the clock: the first tick comes a
    // whole tick later.
    bool Due(std::int64_t nowMs) {
        if (m_nextTickMs < 0) {
            m_nextTickMs = nowMs + kListTickMs;
            return false;
        }
        if (nowMs < m_nextTickMs) return false;
        // At most one tick a frame: after a long frame the next tick is due a tick after the mark
        // this one stood for, or at the next frame when that mark has passed too.
        m_nextTickMs = std::max(m_nextTickMs + kListTickMs, nowMs + 1);
        return true;
    }

private:
    std::int64_t m_nextTickMs = -1;  // -1: the clock has not started
};
