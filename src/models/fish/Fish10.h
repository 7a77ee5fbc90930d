#pragma once
// CFish10: the fish of creature kind 10, a mackerel: a slim, fast body with a pointed snout, a row of
// finlets from the second dorsal back to the tail root, small pectoral and pelvic fins and a deeply
// forked tail. Only the rear half of the body swings.
//
// It swims with the common behaviour but does not sway. Both jaw ramps read one slope; the second
// fill's counter flips the flap toggle on every 52nd pass. Its first SetPace gives the body wave and
// the dorsal's wave the numbers they keep from then on; the pace, the hull and the places of the wave
// blocks are kind 12's (CFish12::kClassData), which both kinds swim by. A hidden fish still begins and ends
// every primitive. Its Draw takes a variant (the game passes 0): 2 sets the finlets in a zigzag.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"
#include "models/fish/Fish04.h"

class CFish10 : public CFishClass<CFish10> {
public:
    static constexpr int kSegments = 18;

    // Bend-wave blocks.
    enum Wave : int {
        kBodyWave = 0,
        kFlapRamp = 1,       // the slope of both jaw ramps; its counter times the flips
        kSecondCounter = 2,  // a start counter nothing reads
        kPart4Wave = 3,
        kPart5Wave = 4,
        kPart6Wave = 5,
        kPart8Wave = 6
    };
    // The bend tables of a pass.
    enum Table : int { kPart3RampT, kPart2RampT, kSegmentsT, kBodyT, kPart4T, kPart5T, kPart6T, kPart8T };
    // Its meshes, in the order Draw sends them.
    enum Mesh : int {
        kBodyM,
        kUpperJawM,
        kLowerJawM,
        kFinletsM,
        kPectoralM,
        kPelvicM,
        kAnalM,
        kTailM,
        kGillM,
        kEyeM
    };

    // Its Wave1 and Wave2 (both jaw ramps rise from the flap block's slope; the second's counter flips
    // the toggle on every 52nd pass) and its Wave5 (the seventh-call sine on the pectorals' block), as
    // fills into any table: kind 12 runs them on its own blocks of the same places.
    static constexpr FishFill Wave1Fill(int table, int rows) {
        return RampFill(1, table, rows, kFlapRamp, RisingRamp());
    }
    static constexpr FishFill Wave2Fill(int table, int rows) {
        return RampFill(2, table, rows, kFlapRamp, RisingRamp()).ThenCount(kFlapRamp, FlipAfter(50));
    }
    static constexpr FishFill Wave5Fill(int table, int rows);

    CFish10();

    static constexpr bool kSways = false;
    static constexpr bool kPartsTestVisible = true;

    // The class's data: its ten meshes, fills, parts by variant and skin "fish10".
    FISH_CLASS_DATA_ACCESSORS();
};

constexpr FishFill CFish10::Wave5Fill(int table, int rows) {
    return SineFill(5, table, rows, kPart5Wave, CFish04::kSeventhCallSine);
}
