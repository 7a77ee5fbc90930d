#pragma once
// CFish08: the fish of creature kind 8, a deep, banded characin: a high-backed, narrow body, a tall
// dorsal fin, a small fatty fin before the tail, long pelvic fins, a keeled anal fin and a forked tail.
//
// It swims, turns, wanders and keeps in its box as every fish does, but does not sway; all its waves
// grow with the size level. One fin wave serves both the dorsal and the fatty fin: it is filled twice a
// pass, into a long and a short table, and both fills count on its one counter.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish08 : public CFishClass<CFish08> {
public:
    static constexpr int kSegments = 15;  // the body bends on the first 14

    // Bend-wave blocks (by number; 4, 6, 8 and 11 are read by no fill).
    enum Wave : int {
        kBodyWave = 0,
        kLowerJawFlap = 1,  // its counter keeps the mouth's rhythm
        kUpperJawFlap = 2,
        kFinWave = 3,  // the dorsal's and the fatty fin's
        kPectoralWave = 5,
        kPelvicWave = 7,
        kAnalWave = 9,
        kTailWave = 10
    };
    // The bend tables of a pass.
    enum Table : int {
        kLowerJawT,
        kUpperJawT,
        kSegmentsT,
        kBodyT,
        kDorsalT,   // the fin wave's long table
        kAdiposeT,  // and its short one
        kPectoralT,
        kPelvicT,
        kAnalT,
        kTailT
    };
    // Its meshes.
    enum Mesh : int {
        kBodyM,
        kUpperJawM,
        kLowerJawM,
        kDorsalM,
        kAdiposeM,
        kPectoralM,
        kPelvicM,
        kAnalM,
        kTailM,
        kEyeM
    };

    CFish08();

    static constexpr bool kSways = false;

    // The class's data: its ten meshes, fills, parts and skin "fish8".
    FISH_CLASS_DATA_ACCESSORS();
};
