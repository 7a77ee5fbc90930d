#pragma once
// CFish09: the fish of creature kind 9, a mottled sleeper that lives on the bottom: a long, round body
// under a broad head with high-set eyes and a wide mouth, two dorsal fins, broad pectoral fans that beat
// up and down, a pelvic cup under the chest, an anal fin and a rounded tail.
//
// It swims, turns, wanders and keeps in its box as every fish does, with kind 7's hull and pace set,
// but does not sway; all its waves grow with the size level. Its second dorsal ripples along its free
// edge, which is the fin's second row.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish09 : public CFishClass<CFish09> {
public:
    static constexpr int kSegments = 15;  // the body bends on the first 12

    // Bend-wave blocks (by number; 6, 8 and 11 are read by no fill).
    enum Wave : int {
        kBodyWave = 0,
        kLowerJawFlap = 1,  // its counter keeps the mouth's rhythm
        kUpperJawFlap = 2,
        kDorsalWave = 3,
        kRearDorsalWave = 4,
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
        kDorsalT,
        kRearDorsalT,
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
        kRearDorsalM,
        kPectoralM,
        kPelvicM,
        kAnalM,
        kTailM,
        kEyeM
    };

    CFish09();

    static constexpr bool kSways = false;

    // The class's data: its ten meshes, fills, parts and skin "fish9".
    FISH_CLASS_DATA_ACCESSORS();
};
