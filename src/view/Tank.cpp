#include "view/Tank.h"

#include <algorithm>

#include "platform/Random.h"
#include "scene/SeaFloor.h"

void CTank::ApplyCounts(const std::int32_t* counts, const TankBounds& bounds) {
    for (int k = 0; k < kCreatureKindCount; ++k)
        if (counts[k] != m_heldCount[k]) SetFishCount(k, counts[k], bounds);
}

void CTank::SetFishCount(int kind, int count, const TankBounds& bounds) {
    if (kind >= 0 && kind < kCreatureKindCount) m_heldCount[kind] = count;
    const int W = static_cast<int>(bounds.xMax - bounds.xMin);
    const FishKindOps* ops = FishKindTable(kind);
    std::vector<std::unique_ptr<CFishBase>>* fish = nullptr;
    // A class that draws nothing yet still builds its fish here, so their constructors draw in
    // their places of the sequence; they are kept out of the tank.
    if (kind >= 0 && kind < kFishKindSlots && ops)
        fish = ops->draw ? &m_fishArrays[kind] : &m_stateOnlyFish[kind];
    count = std::max(count, 0);
    if (fish) {
        if (static_cast<int>(fish->size()) > count) fish->resize(count);
        while (static_cast<int>(fish->size()) < count) fish->push_back(ops->create());
    }
    // The placement draws are made for every index, so the sequence every later user of the
    // generator sees does not depend on which classes exist.
    for (int i = 0; i < count; ++i) {
        const int r = platform::Rand() % 50;
        const int c = platform::Rand() % W;
        if (!fish) continue;
        CFishBase& f = *(*fish)[i];
        const SeabedPoint& g = g_seabedGrid[c][20];
        const bool predator = kind == kPredatorFishKind;
        if (f.m_pos[0] == 0.0f) {
            f.m_pos[0] = g.x;
            f.m_pos[1] = predator ? kBelowFloor : bounds.yMin - g.y + r + 10;
            f.m_pos[2] = 50.0f;
        }
        ops->setSwimBox(f, -50, 50, 3, predator ? kBelowFloor : -22, -75, -80);
    }
}

void CTank::Restart(const std::int32_t* counts) {
    m_allEaten = 0;
    for (int k = 0; k < kPredatorFishKind; ++k) {
        auto& fish = m_fishArrays[k];
        const int n = std::min<int>(counts[k], static_cast<int>(fish.size()));
        for (int i = 0; i < n; ++i) fish[i]->m_eaten = false;
    }
    for (auto& predator : m_fishArrays[kPredatorFishKind]) predator->m_pos[1] = kBelowFloor;
}
