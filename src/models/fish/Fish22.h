#pragma once
// CFish22: the fish of creature kind 22, an oval, flat-sided reef fish with a long low fin along the
// back and another under the rear half, a small pointed snout and a crescent tail on a slim tail root.
//
// It swims, turns, wanders and keeps in its box as every fish does, with a pace set of its own. Its
// mouth opens and shuts every 22 passes; its eyes tremble with the sway. The fin under the rear half
// is drawn twice in every pass.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish22 : public CFishClass<CFish22> {
public:
    static constexpr int kSegments = 14;

    // Bend-wave blocks.
    enum Wave : int {
        kBodyWave,
        kFlapRamp,  // the upper mouth piece's slope; its counter is the mouth's rhythm
        kLowerRamp,
        kFrontDorsal,
        kRearDorsal,
        kPectoral,
        kPelvic,
        kAnal,
        kTailFin
    };
    // The bend tables of a pass.
    enum Table : int {
        kSegmentsT,
        kBodyT,
        kLowerRampT,
        kUpperRampT,
        kFrontDorsalT,
        kRearDorsalT,
        kPectoralT,
        kPelvicT,
        kAnalT,
        kTailFinT
    };
    // Its meshes; the mirrored pairs draw one table twice.
    enum Mesh : int {
        kBodyMesh,
        kUpperMouthMesh,
        kLowerMouthMesh,
        kFrontDorsalMesh,
        kRearDorsalMesh,
        kPectoralMesh,
        kPelvicMesh,
        kAnalMesh,
        kTailMesh,
        kEyeMesh
    };

    CFish22();

    // The class's data: its meshes, fills, parts and its skin "fish22".
    FISH_CLASS_DATA_ACCESSORS();
};
