// The tank without GL: where new creatures are placed, the restart, the game's end, the feed and net
// tools' points, the net's traps and the sphere a trapped predator wears.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "models/fish/Fish24.h"
#include "models/fish/FishKinds.h"
#include "platform/Random.h"
#include "scene/SeaFloor.h"
#include "sim/DrawSink.h"
#include "tank/Tank.h"

namespace {

// A creature that draws nothing and keeps its place: only the tank's own rules move it. It keeps
// the swim box it was last given as it was given.
class CStandIn : public CFishBase {
public:
    static constexpr FishClassData kData{.segments = 1, .pace = {}, .paceDraws = true, .hull = {}};
    CStandIn() : CFishBase(kData) {}
    void Draw() {}
    void SetSwimBox(float xMin, float xMax, float yTop, float yBottom, float zNear, float zFar) {
        given = {xMin, xMax, yTop, yBottom, zNear, zFar};
    }
    std::array<float, 6> given{};
};

constexpr TankBounds kBounds{-50, 50, 56, -22, -50, 50};

// Row 20 of the seabed grid with a height of its own in every column, so a fish's place names the
// column it was given; the grid comes back as it was.
class SeabedRow : public ::testing::Test {
protected:
    void SetUp() override {
        for (int c = 0; c < kSeabedGridSize; ++c) {
            saved[c] = g_seabedGrid[c][20];
            g_seabedGrid[c][20] = {-50.0f + c + 0.25f, 0.5f + 0.01f * c, -80.0f};
        }
    }
    void TearDown() override {
        for (int c = 0; c < kSeabedGridSize; ++c) g_seabedGrid[c][20] = saved[c];
    }
    std::vector<SeabedPoint> saved = std::vector<SeabedPoint>(kSeabedGridSize);
};

}  // namespace

// Each index draws r = rand() % 50 and then c = rand() % 100; a new creature stands at seabed point
// [c][20]: a fish r + 10 above the level yMin - g.y, a predator at -30.5 below the floor, both at
// z 50, and every creature of the kind gets its swim box again.
TEST_F(SeabedRow, NewCreaturesStandOnTheSeabedRowInFrontOfTheirSwimBox) {
    ScopedFishClassOps fish("CFish01", kFishOps<CStandIn>);
    ScopedFishClassOps predators("CFish24", kFishOps<CStandIn>);
    struct Case {
        int kind;
        bool predator;
        float boxBottom;
    };
    for (const Case c : {Case{1, false, -22.0f}, Case{kPredatorFishKind, true, -30.5f}}) {
        SCOPED_TRACE(c.kind);
        CTank tank;
        tank.SetFishCount(c.kind, 12, kBounds);
        ASSERT_EQ(tank.CreatureCount(c.kind), 12);
        // Placed again: a creature whose x is exactly 0 counts as just made.
        for (int i = 0; i < 12; ++i) tank.Creature(c.kind, i)->m_pos = {0, 0, 0};
        tank.Creature(c.kind, 3)->m_pos = {7, 8, 9};  // one that stays where it is
        platform::RandReset();
        std::vector<int> r, col;
        for (int i = 0; i < 12; ++i) {
            r.push_back(platform::Rand() % 50);
            col.push_back(platform::Rand() % 100);
        }
        platform::RandReset();
        tank.SetFishCount(c.kind, 12, kBounds);
        for (int i = 0; i < 12; ++i) {
            const CFishBase& f = *tank.Creature(c.kind, i);
            const SeabedPoint& g = g_seabedGrid[col[i]][20];
            const std::array<float, 3> want =
                i == 3 ? std::array<float, 3>{7, 8, 9}
                       : std::array<float, 3>{g.x, c.predator ? -30.5f : -22.0f - g.y + r[i] + 10, 50.0f};
            EXPECT_EQ(f.m_pos, want) << i;
            EXPECT_EQ(static_cast<const CStandIn&>(f).given,
                      (std::array<float, 6>{-50, 50, 3, c.boxBottom, -75, -80}))
                << i;
        }
    }
}

// Growing keeps every creature there was; shrinking drops those from the new count on; a kind with
// no class takes its draws and holds nothing.
TEST_F(SeabedRow, ResizingKeepsTheCreaturesBelowTheCount) {
    ScopedFishClassOps fish("CFish01", kFishOps<CStandIn>);
    CTank tank;
    tank.SetFishCount(1, 5, kBounds);
    std::vector<const CFishBase*> first;
    for (int i = 0; i < tank.CreatureCount(1); ++i) first.push_back(tank.Creature(1, i));
    tank.SetFishCount(1, 8, kBounds);
    ASSERT_EQ(tank.CreatureCount(1), 8);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tank.Creature(1, i), first[static_cast<std::size_t>(i)]);
    tank.SetFishCount(1, 3, kBounds);
    EXPECT_EQ(tank.CreatureCount(1), 3);
    EXPECT_EQ(tank.Creature(1, 3), nullptr);
    EXPECT_EQ(tank.Creature(1, -1), nullptr);
    EXPECT_EQ(tank.Creature(kFishKindSlots, 0), nullptr);

    platform::RandReset();
    tank.SetFishCount(26, 4, kBounds);
    EXPECT_EQ(platform::RandDrawCount(), 8u);
    EXPECT_EQ(tank.CreatureCount(26), 0);
}

// The restart: every fish of the game's kinds below its count swims again, the predators go to -30.5
// with x and z kept, the game is no longer over; whether it may end again is left as it was.
TEST(TankRestart, FishComeBackAndPredatorsGoBelowTheFloor) {
    ScopedFishClassOps fish("CFish02", kFishOps<CStandIn>);
    ScopedFishClassOps predators("CFish24", kFishOps<CStandIn>);
    CTank tank;
    std::int32_t counts[kCreatureKindCount] = {};
    counts[2] = 3;
    counts[kPredatorFishKind] = 2;
    tank.SetFishCount(2, 4, kBounds);  // one more than counted
    tank.SetFishCount(kPredatorFishKind, 2, kBounds);
    for (int i = 0; i < 4; ++i) tank.Creature(2, i)->m_eaten = true;
    tank.Creature(kPredatorFishKind, 1)->m_pos = {4, 12, -90};
    // The game is over and its box has been asked for.
    tank.CheckAllEaten(counts);
    ASSERT_TRUE(tank.AllEaten());
    ASSERT_TRUE(tank.TakeGameOverRequest());
    tank.Restart(counts);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tank.Creature(2, i)->m_eaten, i == 3) << i;
    EXPECT_EQ(tank.Creature(kPredatorFishKind, 1)->m_pos, (std::array<float, 3>{4, -30.5f, -90}));
    EXPECT_EQ(tank.Creature(kPredatorFishKind, 0)->m_pos[1], -30.5f);
    EXPECT_FALSE(tank.AllEaten());
    EXPECT_FALSE(tank.GameOverArmed());
}

// The game is over when no counted fish of the game's kinds is left uneaten; predators never keep it
// going, nor do fish beyond their kind's count.
TEST(TankGameOver, OnlyTheCountedFishOfTheGamesKindsKeepItGoing) {
    ScopedFishClassOps fish("CFish01", kFishOps<CStandIn>);
    ScopedFishClassOps predators("CFish24", kFishOps<CStandIn>);
    CTank tank;
    tank.SetFishCount(1, 2, kBounds);
    tank.SetFishCount(kPredatorFishKind, 1, kBounds);
    struct Case {
        int count1, count24;
        bool eaten0, eaten1, allEaten;
    };
    const Case cases[] = {{2, 1, true, true, true},
                          {2, 1, true, false, false},
                          {1, 1, true, false, true},
                          {0, 1, false, false, true},
                          {1, 0, false, true, false}};
    for (const Case& c : cases) {
        std::int32_t counts[kCreatureKindCount] = {};
        counts[1] = c.count1;
        counts[kPredatorFishKind] = c.count24;
        tank.Creature(1, 0)->m_eaten = c.eaten0;
        tank.Creature(1, 1)->m_eaten = c.eaten1;
        tank.CheckAllEaten(counts);
        EXPECT_EQ(tank.AllEaten(), c.allEaten) << c.count1 << c.eaten0 << c.eaten1;
    }
}

// The game ends once: the request is taken by the first pass with every fish eaten, and comes again
// only once the game is armed again.
TEST(TankGameOver, IsAskedOnceUntilArmedAgain) {
    ScopedFishClassOps fish("CFish01", kFishOps<CStandIn>);
    CTank tank;
    std::int32_t counts[kCreatureKindCount] = {};
    counts[1] = 1;
    tank.SetFishCount(1, 1, kBounds);
    tank.CheckAllEaten(counts);
    EXPECT_FALSE(tank.TakeGameOverRequest());  // fish are left
    tank.Creature(1, 0)->m_eaten = true;
    tank.CheckAllEaten(counts);
    EXPECT_TRUE(tank.TakeGameOverRequest());
    EXPECT_FALSE(tank.GameOverArmed());
    EXPECT_FALSE(tank.TakeGameOverRequest());
    tank.ArmGameOver();
    EXPECT_TRUE(tank.TakeGameOverRequest());
}

// A feed click starts the first drop not falling, 2 below the picked point at depth -70; with all
// ten falling it starts none. The net waits at (0, 0, -77.5) and glides toward 2 below a picked point.
TEST(TankTools, FoodDropsAndTheNetGoWhereThePointerPicked) {
    CTank tank;
    tank.FoodDrop(0).SetActive(true);
    tank.DropFood(12.5f, 6.0f);
    EXPECT_TRUE(tank.FoodDrop(1).IsActive());
    EXPECT_EQ(tank.FoodDrop(1).DropPoint(), (std::array<float, 3>{12.5f, 4.0f, -70.0f}));
    EXPECT_FALSE(tank.FoodDrop(2).IsActive());
    for (int d = 0; d < CTank::kFoodDrops; ++d) tank.FoodDrop(d).SetActive(true);
    const std::array<float, 3> before = tank.FoodDrop(2).DropPoint();
    tank.DropFood(-30, -10);
    EXPECT_EQ(tank.FoodDrop(2).DropPoint(), before);

    tank.PlaceNet();
    EXPECT_EQ(tank.Net().Position(), (std::array<float, 3>{0, 0, -77.5f}));
    tank.AimNet(-8, 3);
    EXPECT_EQ(tank.Net().Target(), (std::array<float, 3>{-8, 1, -77.5f}));
}

// The net holds a predator strictly within 3 of it on every axis, and only while it is out; a held
// predator wears a wire sphere of radius 2 where it is drawn, and a predator let go frees its slot.
TEST(TankTraps, TheNetHoldsPredatorsWithinThreeAndMarksThemWithASphere) {
    CTank tank;
    tank.SetFishCount(kPredatorFishKind, 3, kBounds);
    tank.PlaceNet();
    struct Case {
        std::array<float, 3> at;
        bool netOut, caught;
    };
    const Case cases[] = {
        {{2.99f, -2.99f, -77.5f + 2.99f}, true, true},
        {{3.0f, 0, -77.5f}, true, false},
        {{0, 0, -80.5f}, true, false},
        {{0, 0, -77.5f}, false, false},
    };
    for (const Case& c : cases) {
        CFish24& p = *tank.Predator(0);
        p.m_pos = c.at;
        p.m_trapped = false;
        tank.DrawTrapOrFreeSlot(0);  // let go: its slot is free again
        tank.TrapInNet(kPredatorFishKind, 0, c.netOut);
        EXPECT_EQ(p.m_trapped, c.caught) << c.at[0] << " " << c.at[2];
        EXPECT_EQ(tank.Net().IsTrapped(0), c.caught);
    }
    tank.Predator(1)->m_pos = {0, 0, -77.5f};
    tank.TrapInNet(5, 1, true);  // only predators are caught
    EXPECT_FALSE(tank.Net().IsTrapped(1));

    // Predator 2 is caught and then let go, as its held time ends.
    tank.Predator(2)->m_pos = {0, 0, -77.5f};
    tank.TrapInNet(kPredatorFishKind, 2, true);
    ASSERT_TRUE(tank.Net().IsTrapped(2));
    tank.Predator(2)->m_trapped = false;
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        tank.Predator(0)->m_trapped = true;
        tank.DrawTrapOrFreeSlot(0);
        tank.DrawTrapOrFreeSlot(2);  // predator 2 is not held: nothing drawn, its slot freed
    }
    using Op = DrawRecorder::Op;
    ASSERT_EQ(rec.ops.size(), 3u);
    EXPECT_EQ(rec.ops[0].kind, Op::kPush);
    EXPECT_EQ(rec.ops[1].kind, Op::kWireSphere);
    EXPECT_EQ(rec.ops[1].args[0], 2.0f);
    EXPECT_EQ(rec.ops[2].kind, Op::kPop);
    EXPECT_FALSE(tank.Net().IsTrapped(2));
}
