#pragma once
// CFish02: the fish of creature kind 2, a slender livebearer: a long dorsal fin set far back, a broad
// fan tail, small paired fins and a mouth whose lower jaw drops now and then.
//
// It swims, turns, wanders and keeps in its box as every fish does. Its Draw takes a variant (the game
// passes 0): 3 deepens the tail, 4 and 5 fan it out as rays, 7 makes the whole fish taller and
// shorter with a deep anal fin.
#include <algorithm>
#include <span>
#include <vector>

#include "models/fish/FishClass.h"

class CFish02 : public CFishClass<CFish02> {
public:
    static constexpr int kSegments = 26;

    // Bend-wave blocks.
    enum Wave : int { kBodyWave, kPart5Flap, kPart4Flap, kPart2Wave, kPart6Wave, kPart8Wave, kPart10Wave };
    // The bend tables of a pass.
    enum Table : int { kSegmentsT, kBodyT, kDorsalT, kPectoralT, kPelvicT, kTailT, kLowerJawT, kUpperJawT };
    // Its meshes, then the variants' reshaped copies.
    enum Mesh : int {
        kBodyM,
        kDorsalM,
        kAnalM,
        kLowerJawM,
        kUpperJawM,
        kPectoralM,
        kPelvicM,
        kTailM,
        kEyeM,
        kDorsalLowM,  // variant 7
        kAnalDeepM,   // variant 5
        kAnalLongM,   // variant 7
        kPelvicLowM,  // variant 5
        kTailDeepM,   // variant 3 (the ray part)
        kTailRaysM,   // variant 4 (the ray part)
        kTailFanM,    // variant 5 (the sheet part)
        kTailShortM,  // variant 7 (the sheet part)
    };

    CFish02();

    // The yaw is kept within a full turn either way before the segments are turned.
    void FillTables(Tables& t) {
        m_yaw = std::clamp(m_yaw, -360.0f, 360.0f);
        CFishClass::FillTables(t);
    }

    // The class's data: its meshes, fills, parts by variant and skin "fish2".
    FISH_CLASS_DATA_ACCESSORS();
};
