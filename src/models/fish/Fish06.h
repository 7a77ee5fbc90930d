#pragma once
// CFish06: the fish of creature kind 6, a slender fish with a high back, wing-like side fins, a pair of
// bumps on top of the head and two short feelers over the mouth. Its mouth opens and shuts on a
// rhythm that is drawn afresh every pass; it has no sway.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish06 : public CFishClass<CFish06> {
public:
    static constexpr int kSegments = 15;  // the body bends the first 9

    // Bend-wave blocks (5 and 7 are never read, 10 only set).
    enum Wave : int {
        kBodyWave = 0,
        kLowerMouth = 1,
        kUpperMouth = 2,
        kTopFin = 3,
        kSideFin = 4,
        kLowerFin = 6,
        kLowerRearFin = 8,
        kTailFin = 9,
        kSpare = 10
    };
    // The bend tables of a pass.
    enum Table : int {
        kLowerMouthT,
        kUpperMouthT,
        kSegmentsT,
        kBodyT,
        kTopFinT,
        kSideFinT,
        kLowerFinT,
        kLowerRearFinT,
        kTailFinT
    };

    CFish06();

    static constexpr bool kSways = false;

    // The class's data: body, upper mouth, lower mouth, upper rear fin, side fin, lower fin, lower rear
    // fin, tail fin, head pair, front pair; its fills and parts; its skin "fish6".
    FISH_CLASS_DATA_ACCESSORS();
};
