#pragma once
// The tank's creatures and how many of each kind it holds, with no GL: the view owns it, draws
// from it and hands it the counts from the settings between frames.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "models/fish/FishKinds.h"
#include "scene/Settings.h"
#include "sim/FishNet.h"
#include "sim/FoodDrop.h"

// The tank's reference bounds.
struct TankBounds {
    float xMin = 0, xMax = 0, yMax = 0, yMin = 0, zMin = 0, zMax = 0;
};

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

    // Every fish of the game's kinds eaten: the game is over until a restart.
    std::uint8_t m_allEaten = 0;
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
