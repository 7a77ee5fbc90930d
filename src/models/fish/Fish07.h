#pragma once
// CFish07: the fish of creature kind 7, a small armoured catfish: a short, high-backed body with a flat
// belly, a tall spined dorsal fin, broad pectoral spines, a forked tail and three pairs of barbels that
// twitch as the snout works the ground.
//
// It swims, turns, wanders and keeps in its box as every fish does, but does not sway; all its waves
// grow with the size level. Its Draw takes a variant (the game passes 0): 3 and 4 draw a shortened fish
// of six parts.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish07 : public CFishClass<CFish07> {
public:
    static constexpr int kSegments = 15;  // the body bends on the first 12

    // Bend-wave blocks (by number; 5, 7, 10 and 11 are read by no fill).
    enum Wave : int {
        kBodyWave = 0,
        kLowerJawFlap = 1,  // its counter keeps the snout's rhythm
        kUpperJawFlap = 2,
        kDorsalWave = 3,
        kPectoralWave = 4,
        kPaceOnly = 5,
        kPelvicWave = 6,
        kAnalWave = 8,
        kTailWave = 9
    };
    // The bend tables of a pass.
    enum Table : int {
        kLowerJawT,
        kUpperJawT,
        kSegmentsT,
        kBodyT,
        kDorsalT,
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
        kPectoralM,
        kPelvicM,
        kAnalM,
        kTailM,
        kEyeM,
        kFrontBarbelM,
        kMiddleBarbelM,
        kRearBarbelM
    };

    CFish07();

    static constexpr bool kSways = false;

    // The class's data: its twelve meshes, fills, parts by variant and skin "fish7".
    FISH_CLASS_DATA_ACCESSORS();
    // Its hull and pace set, which kind 9 swims with too.
    static const FishClassData& SwimData();
};
