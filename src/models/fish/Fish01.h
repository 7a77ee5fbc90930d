#pragma once
// CFish01: the fish of creature kind 1, a round, deep and thin fish with a high sweeping dorsal fin and
// its mirror image below, long pelvic fins, wide pectorals and a small tail.
//
// It never wanders: it turns only at the side walls, climbs or sinks by the pitch target it was born
// with (turned back at the top and the floor), and its mouth opens and shuts every 22 passes. Its
// eyes tremble with the sway. Draw variants 4 to 6 draw smaller or flatter versions of it; the game
// draws variant 0.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish01 : public CFishClass<CFish01> {
public:
    static constexpr int kSegments = 14;
    static constexpr int kWaveBlocks = 11;

    // Bend-wave blocks; kSpare is set at construction and read by nothing.
    enum Wave : int {
        kBodyWave,
        kMouthUpper,
        kMouthLower,
        kTopFront,
        kTopRear,
        kSideFins,
        kSpare,
        kLowerFins,
        kBottomFront,
        kBottomRear,
        kTail
    };
    // The bend tables of a pass.
    enum Table : int {
        kSegmentsT,
        kBodyT,
        kMouthLowerT,
        kMouthUpperT,
        kTopFrontT,
        kTopRearT,
        kSideFinsT,
        kLowerFinsT,
        kBottomFrontT,
        kBottomRearT,
        kTailT
    };
    // Its meshes; the paired fins and the eyes are drawn twice, the second time mirrored.
    enum Mesh : int {
        kBodyMesh,
        kMouthLowerMesh,
        kMouthUpperMesh,
        kTopFrontMesh,
        kTopRearMesh,
        kSideFinMesh,
        kLowerFinMesh,
        kBottomFrontMesh,
        kBottomRearMesh,
        kTailMesh,
        kEyeMesh
    };

    CFish01();

    // It has no wandering.
    void Steer() {}

    // The class's data: its meshes, fills, the parts of each variant (none outside 0..6) and its skin
    // "fish1".
    FISH_CLASS_DATA_ACCESSORS();
};
