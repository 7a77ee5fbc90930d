#pragma once
// CFish17: the fish of creature kind 17, a long, round-bodied shark-like fish with high-set wing fins,
// a tall pointed dorsal, small fins below and a deeply forked tail. Its mouth opens on the rhythm kind
// 23 keeps, with kind 23's forms and pace set. Each part tests the visible flag itself, and the upper
// fin is drawn twice in every pass.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish17 : public CFishClass<CFish17> {
public:
    static constexpr int kSegments = 16;

    // Bend-wave blocks (2 holds a counter start that nothing reads; 3, 9 and 10 are never read).
    enum Wave : int { kBodyWave = 0, kMouth = 1, kSideFin = 5, kLowerFin = 7 };
    // The bend tables of a pass.
    enum Table : int { kLowerMouthT, kUpperMouthT, kSegmentsT, kBodyT, kSideFinT, kLowerFinT };

    CFish17();

    static constexpr bool kPartsTestVisible = true;

    // The class's data: body, head front, lower jaw, upper fin, side fin, lower fin, lower rear fin, tail
    // fin, head pair (the mirrors reuse their tables); its fills and parts; its skin "fish17".
    FISH_CLASS_DATA_ACCESSORS();
};
