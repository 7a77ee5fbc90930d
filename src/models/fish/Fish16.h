#pragma once
// CFish16: the fish of creature kind 16, a calico lionhead: a short, broad, egg-shaped body with a high
// arched back and no dorsal fin, a blunt hooded face with a small mouth, rounded side fins, a pair of
// fins under the belly and a broad twin tail whose halves spread apart.
//
// It swims with the common behaviour but does not sway and is not turned as a whole in its pass: every
// mesh turns by the first segment's yaw instead. Only the last four rings of the body swing (its own
// tail wave, whose phase moves on every fifth pass); its fins and tail take the plain sine form that
// kind 4 holds. Its hull rule stores the extent only. A hidden fish still begins and ends every
// primitive. Its Draw takes a variant (the game passes 0): 1 lengthens the tail's rim.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish16 : public CFishClass<CFish16> {
public:
    static constexpr int kSegments = 23;

    // Bend-wave blocks; the others of its eleven are never read.
    enum Wave : int {
        kBodyWave = 0,
        kSpareWave1 = 1,  // only its counter is drawn at construction
        kSpareWave2 = 2,  // likewise
        kPectoralWave = 3,
        kBellyFinWave = 6,
        kRearFinWave = 8,
        kTailWave = 10
    };
    // The bend tables of a pass.
    enum Table : int { kTurnT, kBodyT, kPectoralT, kBellyFinT, kRearFinT, kTailT };
    // Its meshes, in the order Draw sends them.
    enum Mesh : int { kBodyM, kFaceM, kMouthM, kPectoralM, kBellyFinM, kRearFinM, kTailM, kEyeM };

    // The tail rim's stretch along the body in variant 1.
    static constexpr float kLongTailStretch = 1.4f;

    CFish16();

    static constexpr bool kSways = false;
    static constexpr bool kPartsTestVisible = true;
    static constexpr bool kTurnsAtDepthWalls = true;

    // The class's data: its eight meshes, fills, parts by variant and skin "fish16".
    FISH_CLASS_DATA_ACCESSORS();
};
