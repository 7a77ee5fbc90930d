#pragma once
// CFish21: the fish of creature kind 21, a deep, high-backed barb with a tall pointed back fin, long
// side fins that beat up and down, low fins along the back and belly to the tail root and a forked tail.
//
// It swims, turns, wanders and keeps in its box as every fish does, with a pace set of its own. Its
// mouth opens and shuts every 22 passes; its eyes tremble with the sway.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish21 : public CFishClass<CFish21> {
public:
    static constexpr int kSegments = 16;

    // Bend-wave blocks.
    enum Wave : int { kBodyWave, kMouthFlap, kDorsal, kPectoral, kPelvic, kTailFin };
    // The bend tables of a pass.
    enum Table : int {
        kSegmentsT,
        kBodyT,
        kTailFinT,
        kDorsalT,
        kPectoralT,
        kPelvicT,
        kUpperMouthT,
        kLowerMouthT
    };
    // Its meshes; the mirrored pairs draw one table twice.
    enum Mesh : int {
        kBodyMesh,
        kUpperMouthMesh,
        kLowerMouthMesh,
        kDorsalMesh,
        kKeelMesh,
        kBackRidgeMesh,
        kPectoralMesh,
        kPelvicMesh,
        kSpineMesh,
        kAnalMesh,
        kTailMesh,
        kEyeMesh
    };

    CFish21();

    // Its Wave2: the seventh-call sine on the tail's rays, with rays 3 and n - 3 held still.
    void FillOwn(int wave, float* table, int n);

    // The class's data: its meshes, fills, parts and its skin "fish21".
    FISH_CLASS_DATA_ACCESSORS();
};
