#pragma once
// CFish04: the fish of creature kind 4, a long fish with a low fin along its back that trails over the
// tail, wide side fins spread behind the head, fins hanging from the belly, a fin under the rear half
// and a forked tail with a larger upper lobe.
//
// It wanders as every fish does with a pace set of its own; its mouth opens and shuts every 22 passes,
// its eyes tremble with the sway. Variants 3 and 4 reshape the tail and the back fin; the game draws
// variant 0.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish04 : public CFishClass<CFish04> {
public:
    static constexpr int kSegments = 18;
    static constexpr int kWaveBlocks = 10;  // blocks 5 and 7 are read by nothing

    // Bend-wave blocks.
    enum Wave : int {
        kBodyWave,
        kUpperHead,  // its counter is the mouth's rhythm
        kLowerHead,
        kBackFin,
        kSideFins,
        kUnused5,
        kBellyFins,
        kUnused7,
        kUnderFin,
        kTailFin
    };
    // The bend tables of a pass.
    enum Table : int {
        kSegmentsT,
        kBodyT,
        kLowerHeadT,
        kUpperHeadT,
        kBackFinT,
        kSideFinsT,
        kBellyFinsT,
        kUnderFinT,
        kTailFinT
    };
    // Its meshes; the side fins, belly fins and eyes are drawn twice, the second time mirrored.
    enum Mesh : int {
        kBodyMesh,
        kLowerHeadMesh,
        kUpperHeadMesh,
        kBackFinMesh,
        kSideFinMesh,
        kBellyFinMesh,
        kUnderFinMesh,
        kTailFinMesh,
        kEyeMesh
    };

    // The sine form of its Wave4, Wave7 and Wave8 (the phase moving on every seventh call), which other
    // classes run on blocks of their own.
    static constexpr SineForm kSeventhCallSine = SineWave(5);

    CFish04();

    // The near and far walls clamp its heading (no change with the game's headings).
    static constexpr bool kTurnsAtDepthWalls = true;

    // The class's data: its meshes, fills, the parts of each variant and its skin "fish4".
    FISH_CLASS_DATA_ACCESSORS();
};
