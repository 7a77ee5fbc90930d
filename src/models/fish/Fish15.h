#pragma once
// CFish15: the fish of creature kind 15, a veiltail fighting fish: a slim body under a tall dorsal
// sail, a deep anal veil, two long pelvic threads and a great rounded tail. It swims with its family's
// behaviour (held by kind 18) and does not sway; a hidden fish still begins and ends every primitive.
//
// Its wave bodies are the ones several classes borrow: the fin sine (the phase moves on every 7th
// call), filled on whichever block the caller names, and its body's tail wave.
//
// Variants the game never passes: 1 and 2 reshape the dorsal and the tail, and 2 traces the dorsal's
// and the anal fin's rays with lines and the tail's rim with a line loop; any other value but 0 draws
// no tail.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish15 : public CFishClass<CFish15> {
public:
    static constexpr int kSegments = 15;

    // Bend-wave blocks; kinds 18, 19 and 23 keep the same places (5 is written by the pace set only).
    enum Wave : int {
        kBodyWave = 0,
        kUpperBlade = 3,
        kSidePair = 4,
        kPaceOnly = 5,
        kLowerPair = 6,
        kLowerBlade = 8,
        kTailBlade = 9
    };
    // The bend tables of a pass.
    enum Table : int { kSegmentsT, kBodyT, kUpperBladeT, kSidePairT, kLowerPairT, kLowerBladeT, kTailBladeT };
    // Its meshes, in the order Draw sends them.
    enum Mesh : int {
        kBodyM,
        kUpperCapM,
        kLowerCapM,
        kUpperBladeM,
        kSidePairM,
        kLowerPairM,
        kLowerBladeM,
        kTailM,
        kEyeM
    };

    // Wave1 and Wave3 to Wave7: amplitude x sin(i k + phase), the phase moving on every 7th call.
    static constexpr SineForm kFinWave = SineWave(5);
    // Wave2: the last five of fifteen segments sway, 0.005 more per segment behind the tenth.
    static constexpr SineForm kBodyWaveForm = TailWave(3, 10, 0.005f).KeepAmplitude();

    CFish15();

    static constexpr bool kSways = false;
    static constexpr bool kPartsTestVisible = true;

    // The class's data: body, upper and lower front caps, dorsal sail, pectoral pair, pelvic threads,
    // anal veil, tail and eyes; its fills and parts for each variant; its skin "fish15".
    FISH_CLASS_DATA_ACCESSORS();
};
