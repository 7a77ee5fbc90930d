// Food drops: their pellets' start values, falling, drifting and settling, what the drop records for
// the fish, and when it goes inactive.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Random.h"
#include "sim/FoodDrop.h"

namespace {

// A drop that draws nothing and compiles no list; it records which pellets it was asked to draw.
class CTestDrop : public CFoodDrop {
public:
    int listBuilds = 0;
    std::vector<std::array<bool, kPellets>> drawn;

protected:
    void BuildPelletList() override {
        ++listBuilds;
        if (PelletList() == 0) SetPelletList(100 + listBuilds);
    }
    void RenderPellets(const std::array<bool, kPellets>& live) override { drawn.push_back(live); }
};

std::vector<int> NextDraws(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(platform::Rand());
    return v;
}

}  // namespace

TEST(FoodDrop, StartsInactiveAtTheFeedingPoint) {
    CTestDrop drop;
    EXPECT_FALSE(drop.IsActive());
    EXPECT_EQ(drop.DropPoint(), (std::array<float, 3>{0, 0, -70}));
}

TEST(FoodDrop, InitPelletsDrawsElevenValuesPerPelletInTheWrittenOrder) {
    platform::RandReset();
    const std::vector<int> r = NextDraws(33);
    platform::RandReset();
    CTestDrop drop;
    drop.InitPellets();
    EXPECT_EQ(platform::RandDrawCount(), 33u);
    for (int p = 0; p < 3; ++p) {
        const int* d = &r[11 * p];
        const CFoodPellet& f = drop.Pellet(p);
        EXPECT_FLOAT_EQ(f.x, static_cast<float>(d[0] - d[1]) * 1.38f / 32767.0f);
        EXPECT_EQ(f.y, 1.0f);
        EXPECT_FLOAT_EQ(f.z, static_cast<float>(d[2] - d[3]) * 0.38f / 32767.0f);
        EXPECT_FLOAT_EQ(f.spin, static_cast<float>(d[4] - d[5]) * 180.0f / 32767.0f);
        const float t = static_cast<float>(d[6] - d[7]) * 180.0f / 32767.0f;
        EXPECT_FLOAT_EQ(f.orbit, static_cast<float>(d[8] - d[9]) * 180.0f / 32767.0f + t);
        EXPECT_FLOAT_EQ(f.fall, static_cast<float>(d[10] % 10) * 0.0005f + 0.005f);
        EXPECT_EQ(f.active, 1.0f);
        EXPECT_EQ(drop.PelletWorldPos(p), (std::array<float, 3>{0, 0, 0}));
    }
}

TEST(FoodDrop, RestartReRandomisesThePelletsAndKeepsTheSharedList) {
    CTestDrop drop;
    drop.SetPelletList(7);
    drop.Start(3, 4, -70);
    const CFoodPellet first = drop.Pellet(0);
    drop.Start(5, 6, -70);
    EXPECT_NE(drop.Pellet(0).x, first.x);
    EXPECT_EQ(drop.PelletList(), 7u);
    EXPECT_EQ(drop.DropPoint(), (std::array<float, 3>{5, 6, -70}));
}

TEST(FoodDrop, DrawRecordsLivePelletsBelowTheirOffsetWithoutTheOrbitThenStepsThem) {
    CTestDrop drop;
    drop.Start(10, 20, -70);
    drop.SetActive(true);
    const CFoodPellet before = drop.Pellet(1);
    drop.Draw();
    ASSERT_EQ(drop.drawn.size(), 1u);
    EXPECT_EQ(drop.drawn[0], (std::array<bool, 3>{true, true, true}));
    const auto& w = drop.PelletWorldPos(1);
    EXPECT_FLOAT_EQ(w[0], 10 + before.x);
    EXPECT_FLOAT_EQ(w[1], 20 + before.y - 0.2f);
    EXPECT_FLOAT_EQ(w[2], -70 + before.z);
    // One pass of falling: down by the fall speed, a tiny drift, spin and orbit on.
    const CFoodPellet& after = drop.Pellet(1);
    EXPECT_FLOAT_EQ(after.y, before.y - before.fall);
    EXPECT_LE(std::abs(after.x - before.x), 0.002f);
    EXPECT_LE(std::abs(after.z - before.z), 0.002f);
    EXPECT_FLOAT_EQ(after.spin, before.spin + 0.4f);
    EXPECT_FLOAT_EQ(after.orbit, before.orbit + 2.0f);
    EXPECT_TRUE(drop.IsActive());
}

TEST(FoodDrop, PelletsFallFortyOneUnitsThenSettleAndTheDropGoesInactiveOnePassAfterTheLast) {
    CTestDrop drop;
    drop.Start(0, 0, -70);
    drop.SetActive(true);
    // The fastest and the slowest fall.
    drop.Pellet(0).fall = 0.0095f;
    drop.Pellet(1).fall = 0.005f;
    drop.Pellet(2).fall = 0.005f;
    int removed[3] = {0, 0, 0};
    int pass = 0;
    while (drop.IsActive() && pass < 20000) {
        ++pass;
        drop.Draw();
        for (int p = 0; p < 3; ++p)
            if (!removed[p] && drop.IsPelletGone(p)) removed[p] = pass;
    }
    EXPECT_NEAR(removed[0], 4317, 3);
    EXPECT_NEAR(removed[1], 8201, 3);
    EXPECT_EQ(pass, removed[1] + 1);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(drop.Pellet(p).y, CFoodDrop::kFloor);
    // The last draw drew nothing and left the recorded positions where they were.
    EXPECT_EQ(drop.drawn.back(), (std::array<bool, 3>{false, false, false}));
    EXPECT_NEAR(drop.PelletWorldPos(1)[1], -40.2f, 0.01f);
}

TEST(FoodDrop, EatenPelletsAreNotDrawnAndKeepFallingUnseen) {
    CTestDrop drop;
    drop.Start(0, 0, -70);
    drop.SetActive(true);
    drop.Draw();
    const auto recorded = drop.PelletWorldPos(0);
    drop.RemovePellet(0);
    EXPECT_TRUE(drop.IsPelletGone(0));
    const float y = drop.Pellet(0).y;
    drop.Draw();
    EXPECT_EQ(drop.drawn.back(), (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(drop.PelletWorldPos(0), recorded);
    EXPECT_LT(drop.Pellet(0).y, y);
    drop.RemovePellet(1);
    drop.RemovePellet(2);
    EXPECT_TRUE(drop.IsActive());
    drop.Draw();
    EXPECT_FALSE(drop.IsActive());
}

TEST(FoodDrop, PushMovesTheOffsetAndGoneMeansActiveBelowOneThousandth) {
    CTestDrop drop;
    drop.Start(0, 0, -70);
    const CFoodPellet before = drop.Pellet(2);
    drop.PushPellet(2, 0.5f, -0.25f, 0.0f);
    EXPECT_FLOAT_EQ(drop.Pellet(2).x, before.x + 0.5f);
    EXPECT_FLOAT_EQ(drop.Pellet(2).y, before.y - 0.25f);
    EXPECT_FLOAT_EQ(drop.Pellet(2).z, before.z);
    drop.Pellet(2).active = 0.0009f;
    EXPECT_TRUE(drop.IsPelletGone(2));
    drop.Pellet(2).active = -0.0009f;
    EXPECT_TRUE(drop.IsPelletGone(2));
    drop.Pellet(2).active = 0.001f;
    EXPECT_FALSE(drop.IsPelletGone(2));
    // A value that truncates to zero is not drawn, though not gone either.
    drop.SetActive(true);
    drop.Draw();
    EXPECT_FALSE(drop.drawn.back()[2]);
}
