#pragma once
// The classes of the creature kinds above 24. The game never fills those kinds; their arrays exist so
// the per-kind code can size them. All eight start alike (15 segment angles, the slender hull) and
// differ only in name; CFish27's pitch change is the common one.
#include "models/fish/DrawlessFish.h"
#include "models/fish/FishHulls.h"

inline constexpr FishClassData kDrawlessFishClass{
    .segments = 15, .pace = {}, .paceDraws = true, .hull = kSlenderFishHull};

inline constexpr DrawlessFishData kFish25Data{.cls = kDrawlessFishClass};
inline constexpr DrawlessFishData kFish27Data{.cls = kDrawlessFishClass};
inline constexpr DrawlessFishData kFish28Data{.cls = kDrawlessFishClass};
inline constexpr DrawlessFishData kFish29Data{.cls = kDrawlessFishClass};
inline constexpr DrawlessFishData kFish31Data{.cls = kDrawlessFishClass};
inline constexpr DrawlessFishData kFish32Data{.cls = kDrawlessFishClass};
inline constexpr DrawlessFishData kFish33Data{.cls = kDrawlessFishClass};
inline constexpr DrawlessFishData kFish39Data{.cls = kDrawlessFishClass};

using CFish25 = CDrawlessFish<kFish25Data>;
using CFish27 = CDrawlessFish<kFish27Data>;
using CFish28 = CDrawlessFish<kFish28Data>;
using CFish29 = CDrawlessFish<kFish29Data>;
using CFish31 = CDrawlessFish<kFish31Data>;
using CFish32 = CDrawlessFish<kFish32Data>;
using CFish33 = CDrawlessFish<kFish33Data>;
using CFish39 = CDrawlessFish<kFish39Data>;
