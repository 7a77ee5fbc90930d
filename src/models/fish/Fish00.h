#pragma once
// CFish00: the fish of creature kind 0.
//
// Its state and start values only for now: the constructor takes its random numbers where the game
// expects them, so the sequence every later user of the generator sees is already the final one.
#include "sim/FishBase.h"

class CFish00 : public CFishBase {
public:
    static constexpr int kSegments = 17;
    static constexpr int kWaveBlocks = 14;  // blocks 2, 5, 7, 9, 11, 12 and 13 are read by nothing

    CFish00();
    ~CFish00() override = default;
};
