#pragma once
// How many creature kinds the tank holds, and which one is the predator: every kind below the count
// but the predator's is a fish. The settings record, the fish dialog's grid, the skins and the
// build's list of pictures are all sized by the count, so a new kind changes this one number. Kept
// apart from FishKinds.h so that its readers include nothing else.
inline constexpr int kCreatureKindCount = 25;
// The settings file keeps each kind's count under its number, so the predator keeps its number
// when kinds are added after it.
inline constexpr int kPredatorFishKind = 24;
