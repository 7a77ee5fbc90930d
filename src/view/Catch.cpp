// The catch game between one creature and the rest: food drops pull and feed it, predators eat fish,
// and the net holds predators.
#include <epoxy/gl.h>

#include "view/AquariumWnd.h"

#include <algorithm>

#include "models/fish/FishKinds.h"
#include "models/fish/Fish24.h"
#include "scene/Settings.h"
#include "sim/CatchRules.h"

CFish24* CAquariumWnd::Predator(int index) {
    auto& predators = m_tank.m_fishArrays[kPredatorFishKind];
    if (index < 0 || index >= static_cast<int>(predators.size())) return nullptr;
    // Tests fill the kind with stand-ins; those are no predators.
    return dynamic_cast<CFish24*>(predators[index].get());
}

void CAquariumWnd::InitFoodDrops() {
    // One list for every drop: restarting a drop reuses it instead of compiling another.
    if (m_gl.pelletList == 0) m_gl.pelletList = CFoodDrop::CompilePelletList();
    for (CFoodDrop& drop : m_tank.m_foodDrops) {
        drop.SetPelletList(m_gl.pelletList);
        drop.InitPellets();
    }
}

void CAquariumWnd::SteerToFood(int kind, int index) {
    const float target = catchrules::FoodSpeedTarget(kind);
    const FishKindOps* ops = FishKindTable(kind);
    if (target < 0.0f || !ops) return;
    auto& fish = m_tank.m_fishArrays[kind];
    if (index < 0 || index >= static_cast<int>(fish.size())) return;
    catchrules::SteerToFood(*fish[index], *ops, target, index,
                            std::span<const CFoodDrop>(m_tank.m_foodDrops));
}

float CAquariumWnd::GetAngleToFood(int kind, int index, int drop, int pellet) {
    const CFishBase& fish = *m_tank.m_fishArrays[kind][index];
    return catchrules::GetAngleToFood(fish.m_head, m_tank.m_foodDrops[drop].PelletWorldPos(pellet));
}

float CAquariumWnd::GetTurnAngleToFood(int kind, int index, int drop, int pellet) {
    const CFishBase& fish = *m_tank.m_fishArrays[kind][index];
    return catchrules::GetTurnAngleToFood(fish.m_head, fish.m_pos,
                                          m_tank.m_foodDrops[drop].PelletWorldPos(pellet));
}

void CAquariumWnd::EatFood(int kind, int index) {
    if (kind < 0 || kind >= kFishKindSlots) return;
    auto& fish = m_tank.m_fishArrays[kind];
    if (index < 0 || index >= static_cast<int>(fish.size())) return;
    catchrules::EatFood(fish[index]->m_head, std::span<CFoodDrop>(m_tank.m_foodDrops));
}

void CAquariumWnd::CheckPredators(int kind, int index) {
    if (kind < 0 || kind >= kPredatorFishKind) return;
    auto& fish = m_tank.m_fishArrays[kind];
    if (index < 0 || index >= static_cast<int>(fish.size())) return;
    const int count = std::min<int>(g_settings.fishCount[kPredatorFishKind],
                                    static_cast<int>(m_tank.m_fishArrays[kPredatorFishKind].size()));
    catchrules::CheckPredators<CFish24>(*fish[index], kind, count, [this](int i) { return Predator(i); });
}

void CAquariumWnd::TrapInNet(int kind, int index) {
    if (m_tool != ID_TOOL_NET) return;
    if (m_tank.m_net.IsTrapped(index)) return;
    if (kind != kPredatorFishKind) return;
    CFish24* predator = Predator(index);
    if (!predator || index >= CFishNet::kTrapSlots) return;
    // The net is where the previous pass left it; it moves later in this one.
    if (m_tank.m_net.InReach(predator->m_pos)) {
        m_tank.m_net.SetTrapped(index, true);
        predator->m_trapped = true;
    }
}
