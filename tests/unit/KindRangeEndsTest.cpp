// The two ends of the game's kind range: the restart and the game's end walk the kinds 0 to 23, so the
// first and the last of them must count as every other does (a loop one kind short drops one end).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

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

struct RangeEnd {
    int kind;
    const char* className;
};
constexpr RangeEnd kEnds[] = {{0, "CFish00"}, {23, "CFish23"}};

}  // namespace

// With fish of one end kind only: they keep the game going while any is uneaten, their loss ends
// it, and a restart brings every counted one back.
TEST(KindRangeEnds, TheFirstAndLastGameKindKeepTheGameGoingAndComeBackOnRestart) {
    for (const RangeEnd& end : kEnds) {
        SCOPED_TRACE(testing::Message() << "kind " << end.kind);
        ScopedFishClassOps standIns(end.className, kFishOps<CEndStandIn>);
        CTank tank;
        std::int32_t counts[kCreatureKindCount] = {};
        counts[end.kind] = 2;
        tank.SetFishCount(end.kind, 2, kBounds);
        auto& fish = tank.m_fishArrays[static_cast<std::size_t>(end.kind)];
        ASSERT_EQ(fish.size(), 2u);

        fish[0]->m_eaten = true;
        tank.CheckAllEaten(counts);
        EXPECT_EQ(tank.m_allEaten, 0) << "one uneaten fish keeps the game going";

        fish[1]->m_eaten = true;
        tank.CheckAllEaten(counts);
        EXPECT_EQ(tank.m_allEaten, 1) << "every fish eaten ends the game";

        tank.Restart(counts);
        EXPECT_FALSE(fish[0]->m_eaten);
        EXPECT_FALSE(fish[1]->m_eaten);
        EXPECT_EQ(tank.m_allEaten, 0);
        tank.CheckAllEaten(counts);
        EXPECT_EQ(tank.m_allEaten, 0) << "the restarted fish keep the game going";
    }
}
