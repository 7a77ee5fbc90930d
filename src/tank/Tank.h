#pragma once
// The tank's creatures and how many of each kind it holds, and the catch game's rules, with no GL:
// the view owns it, draws from it, hands it the counts from the settings between frames and asks
// it to play each creature's turn.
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

    // Gives kind `kind` `count` creatures: new ones are built after the ones kept, then every index
    // is placed (new ones on the floor of `bounds`) and given its swim box.
    void SetFishCount(int kind, int count, const TankBounds& bounds);
    // Sets every kind whose count in `counts` is not the one it was last set to; nothing else is
    // touched and no random number is drawn for the others.
    void ApplyCounts(const std::int32_t* counts, const TankBounds& bounds);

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
    void MarkTrap(int index);

    // The feed tool's click at the picked point (x, y) in the net's plane: the first drop not
    // falling starts 2 below it, at depth -70. With all ten falling the click starts nothing.
    void DropFood(float x, float y);
    // The net waits at the tank's middle at the start and glides toward 2 below a picked point.
    void PlaceNet();
    void AimNet(float x, float y);

    // At the start of a pass: whether no fish of the game's kinds (every creature kind but the
    // predator's) is left, counting only the kinds whose class draws and the indices below `counts`.
    // Only a fish's own turn eats it, after the pass has counted it, so a fish eaten in this pass
    // still keeps it going.
    void CheckAllEaten(const std::int32_t* counts);
    // Whether the pass that just ran found every fish eaten while the game could still end: true
    // once; the game can end again only when armed again (a restart from the Game Over box, or
    // fish in the tank again when it would have opened).
    bool TakeGameOverRequest();

    // Every fish of the game's kinds eaten: the game is over until a restart.
    std::uint8_t m_allEaten = 0;
    // The game can still end (the Game Over box may open).
    std::uint8_t m_gameOverArmed = 1;
    // One hidden stand-by fish while kind 0 has none; one array of creatures per kind.
    std::vector<std::unique_ptr<CFishBase>> m_extraFish;
    std::array<std::vector<std::unique_ptr<CFishBase>>, kFishKindSlots> m_fishArrays;
    // The fish of the kinds whose class draws nothing yet: built and placed as the tank's fish are,
    // so their random numbers are taken, but never drawn, steered or counted.
    std::array<std::vector<std::unique_ptr<CFishBase>>, kFishKindSlots> m_stateOnlyFish;

    // The feed tool's drops and the catch game's net.
    CFoodDrop m_foodDrops[10];
    CFishNet m_net;

private:
    // The count each creature kind was last set to, as asked.
    std::array<int, kCreatureKindCount> m_heldCount = {};
};
