/*
 * Steps two colour phases, each seeded from the settings on its first call and copied to m_shown
 * only when it moves.
 */
#include "scene/ColourCycles.h"

#include "geometry/ViewGeometry.h"

float CColourCycles::NextFrontTint(const AquariumSettings& s) {
    if (!m_frontStarted) {
        m_frontStarted = true;
        m_front = s.frontPhase;
    }
    // Taken before the step, so the first draw gets the settings' phase itself.
    const float drawn = m_front;
    if (s.frontLocked == 0) {
        m_front += 0.1f;
        if (m_front > 10000.0f) m_front = 0.0f;
        m_shown.frontTint = m_front;
    }
    return drawn;
}

float CColourCycles::NextBackdrop(const AquariumSettings& s) {
    if (!m_backdropStarted) {
        m_backdropStarted = true;
        m_backdrop = s.backPhase;
    }
    if (s.backLocked == 0) {
        m_backdrop = NextBackdropPhase(m_backdrop);
        m_shown.backdrop = m_backdrop;
    }
    return m_backdrop;
}
