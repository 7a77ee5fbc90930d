#pragma once
// The tank's creatures and how many of each kind it holds, the food drops, the net and the catch
// game's rules, with no GL: the scene state owns it, hands it the counts from the settings between
// frames and plays each creature's turn on it in the turn pass. Its data is its own: the pass and
// the tests reach the creatures, the drops and the net through the calls below.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "models/fish/FishKinds.h"
#include "settings/FishKindCount.h"
#include "sim/FishNet.h"
#include "sim/FoodDrop.h"

// The tank's reference bounds.
struct TankBounds {
    float xMin = 0, xMax = 0, yMax = 0, yMin = 0, zMin = 0, zMax = 0;
};

class CFish24;

class CTank {
public:
    // Where a predator waits while it is out of the game.
    static constexpr float kBelowFloor = -30.5f;
    static constexpr int kFoodDrops = 10;

    // Gives kind `kind` `count` creatures: new ones are built after the ones kept, then every index
    // is placed (new ones on the floor of `bounds`) and given its swim box.
    void SetFishCount(int kind, int count, const TankBounds& bounds);
    // Sets every kind whose count in `counts` is not the one it was last set to; nothing else is
    // touched and no random number is drawn for the others.
    void ApplyCounts(const std::int32_t* counts, const TankBounds& bounds);

    // The creatures of kind `kind` (whose class draws) and creature `index` of them; null outside.
    // The pass draws and steps them, tests place them.
    int CreatureCount(int kind) const;
    CFishBase* Creature(int kind, int index);
    const CFishBase* Creature(int kind, int index) const;
    // The fish of a kind whose class draws nothing yet: built and placed as the tank's fish are, so
    // their random numbers are taken, but never drawn, steered or counted.
    int StateOnlyCount(int kind) const;
    const CFishBase* StateOnlyCreature(int kind, int index) const;
    // The hidden stand-by fish the pass draws while kind 0 has none: made by `ops` the first time it
    // is asked for and kept from then on. The const one is null until then.
    CFishBase& StandByFish(const FishKindOps& ops);
    const CFishBase* StandByFish() const { return m_extraFish.get(); }

    // The catch game begins again: every fish of the counted kinds uneaten, the predators sent
    // below the floor.
    void Restart(const std::int32_t* counts);

    // One creature's turn in the catch game, once it is drawn: it steers toward the food and eats;
    // then a fish meets the predators where the previous pass left them, and a predator meets the
    // net where it is now, while the net is out.
    void StepCreature(int kind, int index, bool netOut);
    void SteerToFood(int kind, int index);
    void EatFood(int kind, int index);
    void CheckPredators(int kind, int index);
    void TrapInNet(int kind, int index, bool netOut);
    // Predator i of kPredatorFishKind, or null when there is none or the kind holds another class.
    CFish24* Predator(int index);

    // Drawn where predator `index` swims, after it: a trapped one wears a wire sphere (through the
    // draw sink); one that was let go frees its trap slot.
    static constexpr double kTrapSphereRadius = 2.0;
    void DrawTrapOrFreeSlot(int index);

    // The feed tool's drops: every one gets the pellets' list `pelletList` (0: each compiles its own)
    // and its first pellets.
    void InitFoodDrops(unsigned pelletList);
    // Drop `index` (0 to kFoodDrops - 1).
    const CFoodDrop& FoodDrop(int index) const { return m_foodDrops[index]; }
    CFoodDrop& FoodDrop(int index) { return m_foodDrops[index]; }
    // A falling drop's pass: its pellets drawn (through the draw sink, the caller keeping the
    // matrix) and moved on.
    void DrawAndMoveFoodDrop(int index) { m_foodDrops[index].Draw(); }
    // The feed tool's click at the picked point (x, y) in the net's plane: the first drop not
    // falling starts 2 below it, at depth -70. With all ten falling the click starts nothing.
    void DropFood(float x, float y);

    // The net waits at the tank's middle at the start and glides toward 2 below a picked point.
    const CFishNet& Net() const { return m_net; }
    void PlaceNet();
    void AimNet(float x, float y);
    // The net's pass while it is out: it spins, is drawn (through the draw sink) and glides one
    // step, at full speed again after a pointer move (`fast`).
    void DrawAndGlideNet(bool fast);

    // At the start of a pass: whether no fish of the game's kinds (every creature kind but the
    // predator's) is left, counting only the kinds whose class draws and the indices below `counts`.
    // Only a fish's own turn eats it, after the pass has counted it, so a fish eaten in this pass
    // still keeps it going.
    void CheckAllEaten(const std::int32_t* counts);
    // Every fish of the game's kinds eaten, as the last check found: the game is over until a restart.
    bool AllEaten() const { return m_allEaten != 0; }
    // Whether the pass that just ran found every fish eaten while the game could still end: true
    // once; the game can end again only when armed again (a restart from the Game Over box, or
    // fish in the tank again when it would have opened).
    bool TakeGameOverRequest();
    bool GameOverArmed() const { return m_gameOverArmed != 0; }
    void ArmGameOver() { m_gameOverArmed = 1; }

private:
    std::vector<std::unique_ptr<CFishBase>>* CreaturesOf(int kind);
    const std::vector<std::unique_ptr<CFishBase>>* CreaturesOf(int kind) const;

    std::uint8_t m_allEaten = 0;
    std::uint8_t m_gameOverArmed = 1;
    // The stand-by fish, once made; one array of creatures per kind.
    std::unique_ptr<CFishBase> m_extraFish;
    std::array<std::vector<std::unique_ptr<CFishBase>>, kFishKindSlots> m_fishArrays;
    std::array<std::vector<std::unique_ptr<CFishBase>>, kFishKindSlots> m_stateOnlyFish;
    CFoodDrop m_foodDrops[kFoodDrops];
    CFishNet m_net;
    // The count each creature kind was last set to, as asked.
    std::array<int, kCreatureKindCount> m_heldCount = {};
};
