#pragma once
// CFish14: the fish of creature kind 14, a small dolphin: a smooth spindle body with a beak, broad
// flippers and flat flukes lying across the tail that beat up and down. Its eye is painted on.
//
// It and kind 13 are one family (see Fish13.h): this class holds how the family keeps in its box (the
// near and far walls clamp the heading too); it is built on kind 13's class data (pace set and hull).
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish14 : public CFishClass<CFish14> {
public:
    static constexpr int kSegments = 20;

    // Bend-wave blocks (1 and 2 hold counter starts nothing reads; 5, 7 and 10 are never read).
    enum Wave : int { kBodyWave = 0, kFlipper = 3, kFlukes = 9 };
    // The bend tables of a pass.
    enum Table : int { kSegmentsT, kBodyT, kFlipperT, kFlukesT };
    // Its meshes, in the order Draw sends them.
    enum Mesh : int { kBodyM, kHeadM, kFlipperM, kFlukesM };

    CFish14();

    static constexpr bool kSways = false;
    // The family's KeepInBox: the near and far walls clamp the heading as well.
    static constexpr bool kTurnsAtDepthWalls = true;

    // The body's tail wave: still over the front five segments, 0.005 more per ring behind them; it
    // leaves the block's amplitude alone.
    static constexpr SineForm kBodyForm = TailWave(3, 5, 0.005f).KeepAmplitude();
    // The flippers' wave, folded about its middle: w0..w5, w5, w5, w4..w0.
    static constexpr SineForm kFlipperForm = SineWave(5).Hold(5, 6, 7).FoldBack(8, 12);

    // The class's data: body, head, flippers and flukes; its fills and parts; its skin "fish14".
    FISH_CLASS_DATA_ACCESSORS();
};
