#pragma once
// CFish12: the fish of creature kind 12, a rainbowfish: a slim, bright body, a tall sail of a dorsal
// fin standing on the back, a long, deep anal fin under the rear half, pointed pectorals behind the
// head, small pelvics and a tail whose upper lobe reaches further than the lower. Only the rear eight
// segments swing.
//
// It swims with the common behaviour but does not sway. Its mouth opens from the two ramps kind 10
// fills (the second counts the flips of the toggle); its fin edges ripple with the seventh-call sine
// of kind 4. It holds the swimming data that kind 10 shares: the hull, the pace and the layout of the
// first wave blocks. A hidden fish still begins and ends every primitive. Its Draw takes a variant
// (the game passes 0): 1 pushes the odd stations of the fins' edges further out.
#include <span>
#include <vector>

#include "models/fish/Fish04.h"
#include "models/fish/Fish18.h"
#include "models/fish/FishClass.h"
#include "models/fish/FishHulls.h"

class CFish12 : public CFishClass<CFish12> {
public:
    static constexpr int kSegments = 18;
    static constexpr int kWaveBlocks = 11;  // blocks 2, 5, 6 and 10 feed no table

    // Bend-wave blocks. The first six lie where kind 10 keeps its own, as the shared pace expects.
    enum Wave : int {
        kBodyWave = 0,
        kFlapRamp = 1,       // the slope of both head ramps; its counter times the flips
        kSecondCounter = 2,  // a start counter nothing reads
        kUpperBladeWave = 3,
        kSidePairWave = 4,
        kPaceOnlyWave = 5,  // rewritten by the pace, read by nothing
        kLowerPairWave = 7,
        kLowerBladeWave = 8,
        kTailBladeWave = 9,
        kSpareWave = 10
    };
    // The bend tables of a pass.
    enum Table : int {
        kLowerHeadT,
        kUpperHeadT,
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
        kUpperHeadM,
        kLowerHeadM,
        kUpperBladeM,
        kSidePairM,
        kLowerPairM,
        kLowerBladeM,
        kTailBladeM,
        kHeadPairM
    };

    // The pace shared with kind 10: at every decision of Wander the body wave takes a longer wave and
    // a faster phase, the upper blade's and the unread block's waves a swing by the factor. It is kind
    // 18's pace set, whose blocks lie in the same places.
    static constexpr const auto& kPace = CFish18::kPaceSet;
    // The swimming data of kinds 12 and 10: 18 segments, the pace above with its discarded draw, and
    // the trim hull with its two side points.
    static constexpr FishClassData kClassData{
        .segments = kSegments, .pace = kPace, .paceDraws = true, .hull = kTrimFishHullWithSidesStartOnly};

    // The body wave: still over the first ten segments, then a swing growing by 0.02 a segment, halved;
    // the phase moves on every fifth call.
    static constexpr SineForm kBodyWaveForm = TailWave(3, 10, 0.02f);
    // The form of its Wave4 and Wave6: kind 4's, the phase moving on every seventh call.
    static constexpr SineForm kSeventhCallSine = CFish04::kSeventhCallSine;

    // Its Wave6 (the seventh-call sine of kind 4) as a fill of any table from any block: kind 16 runs
    // it on a block of its own.
    static constexpr FishFill Wave6Fill(int table, int rows, int block = kLowerPairWave) {
        return SineFill(6, table, rows, block, kSeventhCallSine);
    }

    CFish12();

    static constexpr bool kSways = false;
    static constexpr bool kPartsTestVisible = true;

    // The class's data: its nine meshes, fills, parts by variant and skin "fish12".
    FISH_CLASS_DATA_ACCESSORS();
};
