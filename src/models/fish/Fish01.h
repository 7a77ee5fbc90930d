#pragma once
// CFish01: the fish of creature kind 1. It never wanders: it turns only at the side walls.
//
// Its state and start values only for now: the constructor takes its random numbers where the game
// expects them, so the sequence every later user of the generator sees is already the final one.
#include "sim/FishBase.h"

class CFish01 : public CFishBase {
public:
    static constexpr int kSegments = 14;
    static constexpr int kWaveBlocks = 11;  // block 6 is read by nothing

    CFish01();
    ~CFish01() override = default;
};
