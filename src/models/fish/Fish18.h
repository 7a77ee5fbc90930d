#pragma once
// CFish18: the fish of creature kind 18, a hatchetfish: a keeled, silvery body with an upturned
// mouth and jutting chin, big wing-like pectoral fins, a small dorsal set far back, a long anal fin along
// the keel and a forked tail.
//
// It holds the behaviour its family shares (kinds 15, 19 and 23): the jaw rhythm, the fin sine, the
// pace set and the hull. Its side pair, lower fin and tail take kind 15's fin wave. It does not sway,
// and a hidden fish still begins and ends every primitive.
#include <span>
#include <vector>

#include "models/fish/Fish15.h"
#include "models/fish/FishClass.h"
#include "models/fish/FishHulls.h"

class CFish18 : public CFishClass<CFish18> {
public:
    static constexpr int kSegments = 15;

    // Bend-wave blocks (2 keeps a counter start that nothing reads; 5 is written by the pace set only;
    // 6 and 10 are never read).
    enum Wave : int {
        kBodyWave = 0,
        kJaw = 1,
        kUpperBlade = CFish15::kUpperBlade,
        kSidePair = CFish15::kSidePair,
        kLowerPair = 7,
        kLowerBlade = CFish15::kLowerBlade,
        kTailBlade = CFish15::kTailBlade
    };
    // The bend tables of a pass.
    enum Table : int {
        kLowerJawT,
        kUpperJawT,
        kSegmentsT,
        kBodyT,
        kUpperBladeT,
        kSidePairT,
        kLowerPairT,
        kLowerBladeT,
        kTailBladeT
    };
    // Its meshes, in the order Draw sends them.
    enum Mesh : int {
        kBodyM,
        kUpperJawM,
        kLowerJawM,
        kUpperBladeM,
        kSidePairM,
        kLowerPairM,
        kLowerBladeM,
        kTailM,
        kEyeM
    };

    // --- What the family shares ---
    // The jaw ramps: 0, slope, 2 slope ... while the flap toggle is clear (the slope is the jaw block's
    // amplitude), all 0 while it is set.
    static constexpr RampForm kJawRamp = RisingRamp();
    // Wave2's counter: the flap toggle flips on every 52nd fill after a restart.
    static constexpr FlipRule kJawRhythm = FlipAfter(50);
    // Wave6: kind 15's fin sine, amplitude x sin(i k + phase), the phase moving on every 7th call.
    static constexpr SineForm kFinWave = CFish15::kFinWave;
    // Wave3, its own: the seven segments behind the head stay straight, the sway grows 0.01 per
    // segment toward the tail (the phase moves on every 5th call).
    static constexpr SineForm kBodyWaveForm = TailWave(3, 7, 0.01f).KeepAmplitude();
    // SetPace: the body wave, the upper blade and block 5, for the new speed.
    static constexpr PaceEntry kPaceSet[] = {
        {kBodyWave, PaceFixed(kPiOver12), PaceScaled(0.1f), PaceScaled(kPiOver4)},
        {kUpperBlade, PaceFixed(kPiOver5), PaceScaled(0.015f), PaceScaled(kPiOver8)},
        {CFish15::kPaceOnly, PaceFixed(kPiOver16), PaceScaled(0.01f), PaceScaled(kPiOver6)},
    };
    // InitHull: the trim hull with its two side points.
    static constexpr const FishHullSet& kHull = kTrimFishHullWithSides;

    CFish18();

    static constexpr bool kSways = false;
    static constexpr bool kPartsTestVisible = true;

    // The class's data: body, upper jaw, lower jaw, upper blade, side pair, lower pair, lower blade,
    // tail blade and eye; its fills and parts; its skin "fish18".
    FISH_CLASS_DATA_ACCESSORS();
};
