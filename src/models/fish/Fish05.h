#pragma once
// CFish05: the fish of creature kind 5, a deep-bodied cichlid with a dorsal fin along its whole back, a
// long anal fin, slender pelvic fins and a rounded tail. Its jaws open and shut on a rhythm that every
// kind-5 fish keeps together, and its eyes twitch now and then.
//
// It swims, turns, wanders and keeps in its box as every fish does; its pace set draws nothing and it
// does not sway.
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish05 : public CFishClass<CFish05> {
public:
    static constexpr int kSegments = 14;

    // Bend-wave blocks.
    enum Wave : int { kBodyWave, kDorsal, kPectoral, kPelvic };
    // The bend tables of a pass.
    enum Table : int { kSegmentsT, kBodyT, kDorsalT, kPectoralT, kPelvicT, kLowerJawT, kUpperJawT };
    // The class's own steps between its parts.
    enum Step : int { kEyeTwitch };

    CFish05();

    static constexpr bool kSways = false;
    // The flap counter of the whole kind: the jaws' rhythm.
    inline static FishSharedCounter s_flapCounter;

    // Before each eye: one draw, and on a multiple of 40 two more that nudge the eye (and what follows
    // it in this pass) by up to 0.009 per size level.
    void ClassStep(int step);

    // The class's data: body, lower jaw, upper jaw, dorsal fin, pectoral fin, pelvic fin, anal fin, tail
    // fin, eye (the mirrors reuse their tables); its fills and parts; its skin "fish5".
    FISH_CLASS_DATA_ACCESSORS();
};
