#pragma once
// CFish04: the fish of creature kind 4.
//
// Its state and start values only for now: the constructor takes its random numbers where the game
// expects them, so the sequence every later user of the generator sees is already the final one.
#include "sim/FishBase.h"

class CFish04 : public CFishBase {
public:
    static constexpr int kSegments = 18;
    static constexpr int kWaveBlocks = 10;  // blocks 5 and 7 are read by nothing

    CFish04();
    ~CFish04() override = default;
};
