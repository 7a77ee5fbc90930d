#pragma once
// CFish10: the fish of creature kind 10, a mackerel: a slim, fast body with a pointed snout, a row of
// finlets from the second dorsal back to the tail root, small pectoral and pelvic fins and a deeply
// forked tail. Only the rear half of the body swings.
//
// It swims with the common behaviour but does not sway. Both jaw ramps read one slope; the second
// fill's counter flips the flap toggle on every 52nd pass. Its first SetPace gives the body wave and
// the dorsal's wave the numbers they keep from then on. A hidden fish still begins and ends every
// primitive. Its Draw takes a variant (the game passes 0): 2 sets the finlets in a zigzag.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish10 : public CFishClass<CFish10> {
public:
    static constexpr int kSegments = 18;

    // Bend-wave blocks.
    enum Wave : int {
        kBodyWave = 0,
        kFlapRamp = 1,  // the slope of both jaw ramps; its counter times the flips
        kPart4Wave = 2,
        kPart5Wave = 3,
        kPart6Wave = 4,
        kPart8Wave = 5
    };
    // The bend tables of a pass.
    enum Table : int { kPart3RampT, kPart2RampT, kSegmentsT, kBodyT, kPart4T, kPart5T, kPart6T, kPart8T };
    // Its meshes, in the order Draw sends them.
    enum Mesh : int {
        kBodyM,
        kUpperJawM,
        kLowerJawM,
        kFinletsM,
        kPectoralM,
        kPelvicM,
        kAnalM,
        kTailM,
        kGillM,
        kEyeM
    };

    CFish10();

    static constexpr bool kSways = false;
    static constexpr bool kPartsTestVisible = true;

    // The class's data: its ten meshes, fills, parts by variant and skin "fish10".
    FISH_CLASS_DATA_ACCESSORS();
};
