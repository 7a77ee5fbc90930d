#pragma once
// The cycling colours' phases: the front tint over the plant layer and the changing backdrop. Each
// starts from the settings' phase the first time it is drawn and moves on by itself while the
// settings do not lock it.
#include "settings/Settings.h"

// The phases as the frames last moved them, which the aquarium dialog saves: handed to it by
// reference. It puts the file's phases here as it loads, and saves what the frames have made of them
// since.
struct ColourPhases {
    float frontTint = 0.0f;
    float backdrop = 0.0f;
};

class CColourCycles {
public:
    // The front tint's phase to colour this draw with (settings with the automatic tint on); it moves
    // on a tenth unless locked, starting over at 0 past 10000.
    float NextFrontTint(const AquariumSettings& s);
    // The backdrop's phase after this step (settings with the changing backdrop on): it moves on
    // unless locked.
    float NextBackdrop(const AquariumSettings& s);

    ColourPhases& Shown() { return m_shown; }
    const ColourPhases& Shown() const { return m_shown; }

private:
    bool m_frontStarted = false;
    float m_front = 0.0f;
    bool m_backdropStarted = false;
    float m_backdrop = 0.0f;
    ColourPhases m_shown;
};
