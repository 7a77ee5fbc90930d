#pragma once
// CFish13: the fish of creature kind 13, a deep-bellied reef fish with a pointed snout that opens, a
// tall sail on the back, a long keel fin under its rear half, fanning breast fins and a broad tail.
//
// It and kind 14 are one family: they share their object layout and each of the family's behaviour
// rules, written once. This class holds the family's pace set and hull; kind 14 holds how the family
// keeps in its box. Turning, the step and the swim box are the common 45-degree forms. No sway.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"
#include "models/fish/Fish14.h"
#include "models/fish/Fish18.h"

class CFish13 : public CFishClass<CFish13> {
public:
    static constexpr int kSegments = 20;

    // Bend-wave blocks (2 holds a counter start nothing reads; 3 only takes the pace set).
    enum Wave : int {
        kBodyWave = 0,
        kSnout = 1,
        kSideFin = 5,
        kLowerFin = 7,
        kLowerBlade = 9,
        kTailBlade = 10
    };
    // The bend tables of a pass.
    enum Table : int {
        kLowerSnoutT,
        kUpperSnoutT,
        kSegmentsT,
        kBodyT,
        kSideFinT,
        kLowerFinT,
        kLowerBladeT,
        kTailBladeT
    };
    // Its meshes, in the order Draw sends them.
    enum Mesh : int {
        kBodyM,
        kUpperSnoutM,
        kLowerSnoutM,
        kSailM,
        kSmallBladeM,
        kSideFinM,
        kLowerFinM,
        kKeelM,
        kTailM,
        kEyeM
    };
    // The variant whose tail blade has a notch cut into its trailing edge.
    static constexpr int kNotchedTail = 2;

    CFish13();

    static constexpr bool kSways = false;
    static constexpr bool kTurnsAtDepthWalls = CFish14::kTurnsAtDepthWalls;

    // The family's pace set (SetPace) and its class data (segments, pace, InitHull's hull), which
    // kind 14 is built on too. The pace set is kind 18's, on blocks 0, 3 and 5 as here.
    static constexpr const auto& kPaceSet = CFish18::kPaceSet;
    static const FishClassData kFamilyData;

    // The snout ramps: the snout block's slope, both 0 while the flap toggle is set; the upper one's
    // fill counts the rhythm that flips the toggle on every 52nd pass.
    static constexpr RampForm kSnoutRamp = RisingRamp();
    static constexpr FlipRule kSnoutRhythm = FlipAfter(50);
    // The body's tail wave: still over the front ten segments, 0.01 more per ring behind them; it
    // leaves the block's amplitude alone.
    static constexpr SineForm kBodyForm = TailWave(3, 10, 0.01f).KeepAmplitude();
    static constexpr SineForm kTailBladeForm = SineWave(5);

    // The class's data: body, snout halves, sail, small blade, breast fins, lower fins, keel, tail and
    // eyes; its fills and parts; its skin "fish13".
    FISH_CLASS_DATA_ACCESSORS();
};
