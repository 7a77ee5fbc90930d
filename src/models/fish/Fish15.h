#pragma once
// CFish15: the fish of creature kind 15.
//
// Its wave bodies are the ones several classes borrow: the fin sine (the phase moves on every 7th
// call), filled on whichever block the caller names, and its body's tail wave.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish15 : public CFishClass<CFish15> {
public:
    static constexpr int kSegments = 15;

    // Bend-wave blocks; kinds 18, 19 and 23 keep the same places (5 is written by the pace set only).
    enum Wave : int {
        kBodyWave = 0,
        kUpperBlade = 3,
        kSidePair = 4,
        kPaceOnly = 5,
        kLowerPair = 6,
        kLowerBlade = 8,
        kTailBlade = 9
    };

    // Wave1 and Wave3 to Wave7: amplitude x sin(i k + phase), the phase moving on every 7th call.
    static constexpr SineForm kFinWave = SineWave(5);
    // Wave2: the last five of fifteen segments sway, 0.005 more per segment behind the tenth.
    static constexpr SineForm kBodyWaveForm = TailWave(3, 10, 0.005f).KeepAmplitude();
};
