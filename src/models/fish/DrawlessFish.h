#pragma once
// CDrawlessFish<Data>: the classes that only creature kinds above 24 hold. The game never fills those
// kinds, so the classes have no Draw, meshes or bend tables: only their start values, a swim box that
// ends in their hull set, and the steering operations every fish has. One template; a class is its
// data entry:
//
//   inline constexpr DrawlessFishData kFish25Data{.cls = {.segments = 15, .hull = {...}}};
//   using CFish25 = CDrawlessFish<kFish25Data>;
//
// and one line in the per-kind table, which lists it as a class that draws nothing.
#include <span>

#include "models/fish/FishAngles.h"
#include "platform/Random.h"
#include "sim/FishBehaviour.h"

// A further wave block's start values.
struct DrawlessWave {
    int block = 0;
    FishWave wave{};
};

struct DrawlessFishData {
    FishClassData cls;
    // Block 0's start values: wave number, amplitude, phase step.
    FishWave bodyWave{.waveNumber = kPiOver12To6Places, .amplitude = 0.1f, .phaseStep = kPiOver4To6Places};
    float jawAmplitude = 0.003f;            // blocks 1 and 2
    FishSway sway{};                        // limit, value, step; most of these classes have none
    std::span<const DrawlessWave> waves{};  // blocks beyond 0, 1 and 2 that start set
    int sizeLevel = 4;
    // A class may start with a fixed pitch target instead of drawing one (then it draws three numbers).
    bool drawsPitchTarget = true;
    float pitchTarget = 0;
    bool keepsPitch = false;  // its ChangePitch does nothing
};

template <const DrawlessFishData& D>
class CDrawlessFish : public CFishBehaviour<CDrawlessFish<D>> {
public:
    // Draws in this order: the pitch target (unless it is fixed), block 1's counter, block 2's counter,
    // the wander counter.
    CDrawlessFish() : CFishBehaviour<CDrawlessFish<D>>(D.cls) {
        if (D.drawsPitchTarget)
            this->StartPitchTarget();
        else
            this->m_pitchTarget = D.pitchTarget;
        this->m_sizeLevel = D.sizeLevel;
        this->m_waves[0] = D.bodyWave;
        for (const DrawlessWave& w : D.waves) this->m_waves[static_cast<std::size_t>(w.block)] = w.wave;
        this->m_sway = D.sway;
        for (int b : {1, 2}) {
            this->m_waves[static_cast<std::size_t>(b)].calls = platform::Rand() % 15;
            this->m_waves[static_cast<std::size_t>(b)].amplitude = D.jawAmplitude;
        }
        this->StartWanderCounter();
    }

    void ChangePitch(float angle, bool up, int mode) {
        if (!D.keepsPitch) CFishBehaviour<CDrawlessFish<D>>::ChangePitch(angle, up, mode);
    }
};
