#pragma once
// CFish19: the fish of creature kind 19, a red soldierfish: a stout, rigid body with a big-eyed head,
// a tall spiny dorsal and a soft one behind it, and a forked tail on a slender root.
//
// The whole fish turns as one piece with the first segment; only the tail follows the fifth, so it
// trails a turn. The anal fin's edge ripples. It swims with the common behaviour, does not sway, has
// no waves of its own for SetPace to set, and a hidden fish still begins and ends every primitive.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish19 : public CFishClass<CFish19> {
public:
    static constexpr int kSegments = 15;

    enum Wave : int { kPart6Wave = 0 };
    enum Table : int { kSegmentsT, kPart6T };
    // Its meshes, in the order Draw sends them.
    enum Mesh : int { kBodyM, kHeadM, kTailRootM, kSpinyDorsalM, kSoftDorsalM, kAnalM, kPectoralM, kTailM };

    CFish19();

    static constexpr bool kSways = false;
    static constexpr bool kPartsTestVisible = true;

    // The class's data: its eight meshes, fills, parts and skin "fish19".
    FISH_CLASS_DATA_ACCESSORS();
};
