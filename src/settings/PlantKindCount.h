#pragma once
// How many plant kinds the tank holds: the settings record, the plant dialog's grid and the kind
// table are sized by it. Kept apart from PlantKinds.h so that its readers include nothing else.
inline constexpr int kPlantKindCount = 17;
