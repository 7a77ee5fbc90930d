#pragma once
// CFish02: the fish of creature kind 2.
//
// Its state and start values only for now: the constructor takes its random numbers where the game
// expects them, so the sequence every later user of the generator sees is already the final one.
#include "sim/FishBase.h"

class CFish02 : public CFishBase {
public:
    static constexpr int kSegments = 26;

    // Bend-wave blocks.
    enum Wave : int { kBodyWave, kPart5Flap, kPart4Flap, kPart2Wave, kPart6Wave, kPart8Wave, kPart10Wave };

    CFish02();
    ~CFish02() override = default;
};
