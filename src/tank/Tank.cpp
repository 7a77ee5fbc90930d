/*
 * Keeps the creatures in one vector per kind and feeds them, the drops and the net to the catch
 * rules. SetFishCount fills the vectors; after that a creature is addressed by kind and index, and
 * lookups outside the range give null or do nothing. A trapped predator is recorded twice, in its
 * own flag and in the net's slot, and DrawTrapOrFreeSlot brings the slot back in line with the
 * flag. CheckAllEaten sets the state that TakeGameOverRequest reads, so it has to run first in a
 * pass.
 */
#include "tank/Tank.h"

#include <algorithm>
#include <span>

#include "models/fish/Fish24.h"
#include "platform/Random.h"
#include "geometry/Seabed.h"
#include "sim/CatchRules.h"
#include "sim/DrawSink.h"

// Compares with the count last asked for, not with the vector's size: a kind without a class
// builds nothing, so its size would differ on each call and its placement numbers would be drawn
// again.
void CTank::ApplyCounts(const std::int32_t* counts, const TankBounds& bounds) {
    for (int k = 0; k < kCreatureKindCount; ++k)
        if (counts[k] != m_heldCount[k]) SetFishCount(k, counts[k], bounds);
}

void CTank::SetFishCount(int kind, int count, const TankBounds& bounds) {
    if (kind >= 0 && kind < kCreatureKindCount) m_heldCount[kind] = count;
    // The width picks a seabed column below, so with a positive count it must be at least 1, or
    // the remainder divides by zero, and no larger than the grid's first dimension.
    const int W = static_cast<int>(bounds.xMax - bounds.xMin);
    const FishKindOps* ops = FishKindTable(kind);
    std::vector<std::unique_ptr<CFishBase>>* fish = nullptr;
    // A class that draws nothing yet still builds its fish here, so their constructors draw in
    // their places of the sequence; they are kept out of the tank.
    if (kind >= 0 && kind < kFishKindSlots && ops)
        fish = ops->draw ? &m_fishArrays[kind] : &m_stateOnlyFish[kind];
    count = std::max(count, 0);
    if (fish) {
        // Shrinking destroys creatures from the end, so the ones kept hold their index. Growing
        // moves the pointers, not the creatures.
        if (static_cast<int>(fish->size()) > count) fish->resize(count);
        while (static_cast<int>(fish->size()) < count) fish->push_back(ops->create());
    }
    // The placement draws are made for every index, so the sequence every later user of the
    // generator sees does not depend on which classes exist.
    for (int i = 0; i < count; ++i) {
        // Drawn in this order for each index, the height offset of 0 to 49 first and the column
        // second.
        const int r = platform::Rand() % 50;
        const int c = platform::Rand() % W;
        if (!fish) continue;
        CFishBase& f = *(*fish)[i];
        const SeabedPoint& g = g_seabedGrid[c][20];
        const bool predator = kind == kPredatorFishKind;
        // An x of exactly 0 marks a creature that has not been placed yet; kept ones with another
        // x stay where they swim.
        if (f.m_pos[0] == 0.0f) {
            f.m_pos[0] = g.x;
            // With yMin = -30, g.y = 1 and r = 20 a fish starts at height -1. Predators wait below
            // the floor instead.
            f.m_pos[1] = predator ? kBelowFloor : bounds.yMin - g.y + r + 10;
            f.m_pos[2] = 50.0f;
        }
        // Runs for kept creatures as well, so each index below the count has its box after the
        // call.
        ops->setSwimBox(f, -50, 50, 3, predator ? kBelowFloor : -22, -75, -80);
    }
}

std::vector<std::unique_ptr<CFishBase>>* CTank::CreaturesOf(int kind) {
    return kind >= 0 && kind < kFishKindSlots ? &m_fishArrays[kind] : nullptr;
}

const std::vector<std::unique_ptr<CFishBase>>* CTank::CreaturesOf(int kind) const {
    return kind >= 0 && kind < kFishKindSlots ? &m_fishArrays[kind] : nullptr;
}

int CTank::CreatureCount(int kind) const {
    const auto* fish = CreaturesOf(kind);
    return fish ? static_cast<int>(fish->size()) : 0;
}

CFishBase* CTank::Creature(int kind, int index) {
    auto* fish = CreaturesOf(kind);
    if (!fish || index < 0 || index >= static_cast<int>(fish->size())) return nullptr;
    return (*fish)[index].get();
}

// Casting const away is harmless here because the other overload looks up the pointer and changes
// nothing.
const CFishBase* CTank::Creature(int kind, int index) const {
    return const_cast<CTank*>(this)->Creature(kind, index);
}

int CTank::StateOnlyCount(int kind) const {
    return kind >= 0 && kind < kFishKindSlots ? static_cast<int>(m_stateOnlyFish[kind].size()) : 0;
}

// StateOnlyCount is 0 for a kind outside the table, so this one test covers both kind and index.
const CFishBase* CTank::StateOnlyCreature(int kind, int index) const {
    if (index < 0 || index >= StateOnlyCount(kind)) return nullptr;
    return m_stateOnlyFish[kind][index].get();
}

// ops matters on the first call alone; later calls return the same fish whatever they pass.
CFishBase& CTank::StandByFish(const FishKindOps& ops) {
    if (!m_extraFish) m_extraFish = ops.create();
    return *m_extraFish;
}

// Leaves the trap flags, the net's slots and the game-over arming as they are; ArmGameOver is a
// separate call.
void CTank::Restart(const std::int32_t* counts) {
    m_allEaten = 0;
    for (int k = 0; k < kCreatureKindCount; ++k) {
        if (k == kPredatorFishKind) continue;
        auto& fish = m_fishArrays[k];
        // A kind can have fewer creatures than counted, even none when its class does not draw, so
        // the smaller number limits the loop.
        const int n = std::min<int>(counts[k], static_cast<int>(fish.size()));
        for (int i = 0; i < n; ++i) fish[i]->m_eaten = false;
    }
    for (auto& predator : m_fishArrays[kPredatorFishKind]) predator->m_pos[1] = kBelowFloor;
}

CFish24* CTank::Predator(int index) {
    auto& predators = m_fishArrays[kPredatorFishKind];
    if (index < 0 || index >= static_cast<int>(predators.size())) return nullptr;
    // Tests fill the kind with stand-ins; those are no predators.
    return dynamic_cast<CFish24*>(predators[index].get());
}

void CTank::StepCreature(int kind, int index, bool netOut) {
    SteerToFood(kind, index);
    EatFood(kind, index);
    if (kind == kPredatorFishKind)
        TrapInNet(kind, index, netOut);
    else
        CheckPredators(kind, index);
}

void CTank::SteerToFood(int kind, int index) {
    const float target = catchrules::FoodSpeedTarget(kind);
    const FishKindOps* ops = FishKindTable(kind);
    // A negative target means this kind does not steer toward food.
    if (target < 0.0f || !ops) return;
    auto& fish = m_fishArrays[kind];
    if (index < 0 || index >= static_cast<int>(fish.size())) return;
    catchrules::SteerToFood(*fish[index], *ops, target, index, std::span<const CFoodDrop>(m_foodDrops));
}

void CTank::EatFood(int kind, int index) {
    if (kind < 0 || kind >= kFishKindSlots) return;
    auto& fish = m_fishArrays[kind];
    if (index < 0 || index >= static_cast<int>(fish.size())) return;
    // Reach is measured from the head. The drops are passed writable here, while steering gets
    // them as const.
    catchrules::EatFood(fish[index]->m_head, std::span<CFoodDrop>(m_foodDrops));
}

void CTank::CheckPredators(int kind, int index) {
    if (kind < 0 || kind >= kCreatureKindCount || kind == kPredatorFishKind) return;
    auto& fish = m_fishArrays[kind];
    if (index < 0 || index >= static_cast<int>(fish.size())) return;
    // The held count is what was asked for and can exceed what was built: 5 asked and 0 built
    // gives 0.
    const int count = std::min<int>(m_heldCount[kPredatorFishKind],
                                    static_cast<int>(m_fishArrays[kPredatorFishKind].size()));
    catchrules::CheckPredators<CFish24>(*fish[index], kind, count, [this](int i) { return Predator(i); });
}

void CTank::TrapInNet(int kind, int index, bool netOut) {
    if (!netOut) return;
    if (m_net.IsTrapped(index)) return;
    if (kind != kPredatorFishKind) return;
    CFish24* predator = Predator(index);
    // IsTrapped is false for an index of 50 or more and SetTrapped ignores it, so without this
    // test a predator could be flagged as trapped with no slot behind it.
    if (!predator || index >= CFishNet::kTrapSlots) return;
    // The net is where the previous pass left it; it moves later in this one.
    if (m_net.InReach(predator->m_pos)) {
        // Slot and flag are set together. While the slot is taken the early return above skips
        // this predator, so once let go it can be caught again only after DrawTrapOrFreeSlot has
        // freed the slot.
        m_net.SetTrapped(index, true);
        predator->m_trapped = true;
    }
}

// The sphere is drawn at the current matrix origin, so the caller's matrix must still be the
// predator's.
void CTank::DrawTrapOrFreeSlot(int index) {
    const CFish24* predator = Predator(index);
    if (predator && predator->m_trapped) {
        DrawSink& sink = CurrentDrawSink();
        sink.PushMatrix();
        sink.WireSphere(kTrapSphereRadius);
        sink.PopMatrix();
    } else {
        // The slot follows the predator: free again once it is let go.
        m_net.SetTrapped(index, false);
    }
}

void CTank::InitFoodDrops(unsigned pelletList) {
    for (CFoodDrop& drop : m_foodDrops) {
        // The list has to come first: InitPellets compiles one for a drop that has none. The drops
        // stay inactive here.
        drop.SetPelletList(pelletList);
        drop.InitPellets();
    }
}

void CTank::DropFood(float x, float y) {
    for (CFoodDrop& drop : m_foodDrops) {
        // A drop becomes free again in the Draw that finds no live pellet, so active drops must go
        // on being drawn.
        if (drop.IsActive()) continue;
        drop.Start(x, y - 2.0f, -70.0f);
        drop.SetActive(true);
        return;
    }
}

// Place also draws the net once, so a draw sink must be current.
void CTank::PlaceNet() {
    m_net.Place(0.0f, 0.0f, -77.5f);
}

// A pick at (4, 10) aims at (4, 8). The depth matches PlaceNet's, so the net glides within its
// plane.
void CTank::AimNet(float x, float y) {
    m_net.SetTarget(x, y - 2.0f, -77.5f);
}

// Update spins once more through its own Draw, which makes 0.2 degrees a pass, and draws the net
// before moving it.
void CTank::DrawAndGlideNet(bool fast) {
    // Drawn by its glide step, a tenth of a degree further on: one cone a pass is enough.
    m_net.Spin();
    m_net.Update(fast);
}

// The request is used up by disarming; m_allEaten stays set, so AllEaten still answers true
// afterwards.
bool CTank::TakeGameOverRequest() {
    if (!m_allEaten || !m_gameOverArmed) return false;
    m_gameOverArmed = 0;
    return true;
}

// Assumes the end and looks for one uneaten fish, which stops both loops. With no fish to check
// the result stays 1, so an empty tank counts as all eaten.
void CTank::CheckAllEaten(const std::int32_t* counts) {
    m_allEaten = 1;
    for (int k = 0; k < kCreatureKindCount && m_allEaten; ++k) {
        if (k == kPredatorFishKind) continue;
        const FishKindOps* ops = FishKindTable(k);
        if (!ops || !ops->draw) continue;
        const auto& fish = m_fishArrays[k];
        // With 3 counted and 5 built, the fish at indices 3 and 4 are ignored.
        const int n = std::min<int>(counts[k], static_cast<int>(fish.size()));
        for (int i = 0; i < n && m_allEaten; ++i)
            if (!fish[i]->m_eaten) m_allEaten = 0;
    }
}
