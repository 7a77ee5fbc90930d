#pragma once
// CFish20: the fish of creature kind 20, a blue damselfish: a deep, short body with a blunt head, a
// long dorsal fin, small pelvic fins that flutter with the sway, and a tail that waves along its
// length and trails the body through a turn, each of its columns on its own segment.
//
// Two waves only: a bump over the flank behind the head and the tail's wave, both rewritten by
// SetPace, which draws nothing. Its Draw takes a variant (the game passes 0): 3, 4 and 5 draw parts of
// the fish, 4 stretched and 5 with the tail's wave turned upright; any other variant draws nothing.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish20 : public CFishClass<CFish20> {
public:
    static constexpr int kSegments = 10;

    enum Wave : int { kPart1Wave = 0, kPart2Wave = 1 };
    enum Table : int { kPart1T, kPart2T, kSegmentsT };
    // Its meshes: the first holds the eye's strip and then the trunk's seven.
    enum Mesh : int { kBodyM, kTailM, kDorsalM, kHeadM, kPelvicM };

    CFish20();

    // The flank's bump (wave 1) and the tail's wave (wave 2, by the variant).
    void FillOwn(int wave, float* table, int n);

    // The class's data: its five meshes, fills, parts by variant and skin "fish20".
    FISH_CLASS_DATA_ACCESSORS();
};
