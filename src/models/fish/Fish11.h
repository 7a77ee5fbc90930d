#pragma once
// CFish11: the fish of creature kind 11, a shark catfish: a long, slim body with a small high dorsal
// fin well forward, a long anal fin keeled along the rear half of the belly, a small forked tail,
// spiny pectorals, little pelvic fans, and a pair of long barbels from the corners of the mouth with
// a shorter pair under the chin.
//
// It swims level and steady: no wander, no sway, no pitch easing and no tilt. It turns only at the
// side walls, its yaw stepping two degrees on every third pass with the body trailing it, and its
// mouth opens and shuts every 26 passes (its flap counter runs twice a pass). Every variant draws the
// same fish.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish11 : public CFishClass<CFish11> {
public:
    static constexpr int kSegments = 17;
    static constexpr int kWaveBlocks = 12;  // blocks 2, 3, 5, 6 and 10 are set or kept, read by nothing

    // Bend-wave blocks (by number; the others are read by nothing).
    enum Wave : int {
        kBodyWave = 0,
        kMouthFlap = 1,  // the slope of both mouth ramps; its counter times the flips
        kSpareFlap = 2,
        kPectoralWave = 4,
        kPelvicWave = 7,
        kAnalWave = 8,
        kTailWave = 9,
        kBarbelWave = 11
    };
    // The bend tables of a pass.
    enum Table : int {
        kLowerMouthT,  // the Wave1 ramp
        kUpperMouthT,  // the Wave2 ramp
        kSegmentsT,
        kBodyT,  // the Wave3 tail sway
        kPectoralT,
        kPelvicT,
        kAnalT,
        kTailT,
        kBarbelT
    };
    // Its meshes, in the order Draw sends them.
    enum Mesh : int {
        kBodyM,
        kUpperMouthM,
        kLowerMouthM,
        kDorsalM,
        kPectoralM,
        kPelvicM,
        kAnalM,
        kTailM,
        kEyeM,
        kBarbelM,
        kChinBarbelM
    };

    CFish11();

    // A level swimmer: it neither eases nor tilts by its pitch, never wanders and never sways.
    static constexpr bool kSways = false;
    // A hidden fish still begins and ends every strip.
    static constexpr bool kPartsTestVisible = true;
    // The near and far walls clamp its heading (no change with the game's headings).
    static constexpr bool kTurnsAtDepthWalls = true;
    void EasePitch() {}
    void TiltByPitch() const {}
    void Steer() {}

    // Two-degree yaw steps with the body trailing; random one-to-two-degree settling.
    void TurnSegments(float* table, int n, float heading) { TurnSegmentsTwoDegree(table, n, heading); }

    // The class's data: its eleven meshes, fills, parts and skin "fish11".
    FISH_CLASS_DATA_ACCESSORS();
};
