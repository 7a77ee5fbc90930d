// The ends of the game's kind range: the restart and the game's end walk every creature kind but the
// predator's, so the first, the one just below the predator and the last one must count as every other
// does (a loop one kind short, or one that stops at the predator, drops an end).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "models/fish/FishKinds.h"
#include "tank/Tank.h"

namespace {

// A creature that draws nothing and stays where it is put.
class CEndStandIn : public CFishBase {
public:
    static constexpr FishClassData kData{.segments = 1, .pace = {}, .paceDraws = true, .hull = {}};
    CEndStandIn() : CFishBase(kData) {}
    void Draw() {}
    void SetSwimBox(float, float, float, float, float, float) {}
};

constexpr TankBounds kBounds{-50, 50, 56, -22, -50, 50};

// The first fish kind, the one below the predator and the last creature kind when it is not the
// predator's.
std::vector<int> RangeEnds() {
    std::vector<int> ends{0};
    if (kPredatorFishKind > 1) ends.push_back(kPredatorFishKind - 1);
    if (kCreatureKindCount - 1 != kPredatorFishKind) ends.push_back(kCreatureKindCount - 1);
    return ends;
}

std::string ClassOf(int kind) {
    char name[16];
    std::snprintf(name, sizeof name, "CFish%02d", kind);
    return name;
}

}  // namespace

// With fish of one end kind only: they keep the game going while any is uneaten, their loss ends
// it, and a restart brings every counted one back.
TEST(KindRangeEnds, TheFirstAndLastGameKindKeepTheGameGoingAndComeBackOnRestart) {
    for (const int kind : RangeEnds()) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        ScopedFishClassOps standIns(ClassOf(kind).c_str(), kFishOps<CEndStandIn>);
        CTank tank;
        std::int32_t counts[kCreatureKindCount] = {};
        counts[kind] = 2;
        tank.SetFishCount(kind, 2, kBounds);
        ASSERT_EQ(tank.CreatureCount(kind), 2);
        CFishBase* fish[] = {tank.Creature(kind, 0), tank.Creature(kind, 1)};

        fish[0]->m_eaten = true;
        tank.CheckAllEaten(counts);
        EXPECT_FALSE(tank.AllEaten()) << "one uneaten fish keeps the game going";

        fish[1]->m_eaten = true;
        tank.CheckAllEaten(counts);
        EXPECT_TRUE(tank.AllEaten()) << "every fish eaten ends the game";

        tank.Restart(counts);
        EXPECT_FALSE(fish[0]->m_eaten);
        EXPECT_FALSE(fish[1]->m_eaten);
        EXPECT_FALSE(tank.AllEaten());
        tank.CheckAllEaten(counts);
        EXPECT_FALSE(tank.AllEaten()) << "the restarted fish keep the game going";
    }
}
