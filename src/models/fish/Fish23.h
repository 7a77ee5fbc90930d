#pragma once
// CFish23: the fish of creature kind 23, a slim schooling fish with a tall dorsal flag, a small fleshy
// fin on the back before the tail, long pointed pelvic fins and a forked tail. Its mouth opens on a
// slow rhythm of its own; its eyes tremble with the sway.
//
// It swims, turns, wanders and keeps in its box as every fish does. Kind 17 shares its fill forms.
#include <span>
#include <vector>

#include "models/fish/Fish18.h"
#include "models/fish/FishClass.h"

class CFish23 : public CFishClass<CFish23> {
public:
    static constexpr int kSegments = 15;

    // Bend-wave blocks, numbered as kind 17's, whose pace set and forms this class shares (block 2 holds
    // a counter start that nothing reads).
    enum Wave : int {
        kBodyWave = 0,
        kMouth = 1,
        kDorsal = 3,
        kPectoral = 5,
        kPelvic = 7,
        kAnal = 9,
        kTailFin = 10
    };
    // The bend tables of a pass.
    enum Table : int {
        kLowerMouthT,
        kUpperMouthT,
        kSegmentsT,
        kBodyT,
        kTailFinT,
        kDorsalT,
        kAnalT,
        kPelvicT,
        kPectoralT
    };

    CFish23();

    // The forms kinds 23 and 17 share: the mouth ramps of the mouth block's slope, open or shut on every
    // 52nd fill after a restart of its counter (the family's jaw rhythm); the fins' sine (the phase
    // moves on every 7th call); the body's tail wave (every 5th call, 0.01 more per ring behind its
    // start); the family's pace set.
    static constexpr RampForm kMouthRamp = CFish18::kJawRamp;
    static constexpr FlipRule kMouthRhythm = CFish18::kJawRhythm;
    static constexpr SineForm kFinWave = CFish18::kFinWave;
    static constexpr SineForm BodyWave(int start) { return TailWave(3, start, 0.01f); }
    static constexpr const auto& kPaceSet = CFish18::kPaceSet;

    // The class's data: body, upper snout, lower jaw, dorsal fin, rear dorsal fin, pectoral fin, pelvic
    // fin, anal fin, tail fin, eye, and the +y eye's own normals; its fills and parts; its skin "fish23".
    FISH_CLASS_DATA_ACCESSORS();
};
