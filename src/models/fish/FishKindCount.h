#pragma once
// How many creature kinds the tank holds: kinds 0..23 are fish, 24 the predator. The settings
// record, the fish dialog's grid, the skins and the build's list of pictures are all sized by it, so
// a new kind changes this one number. Kept apart from FishKinds.h so that its readers include
// nothing else.
inline constexpr int kCreatureKindCount = 25;
