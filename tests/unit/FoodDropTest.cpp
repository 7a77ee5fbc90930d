// Food drops: their pellets' start values, falling, drifting and settling, what the drop records for
// the fish, and when it goes inactive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Random.h"
#include "sim/DrawSink.h"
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

namespace {

using Op = DrawRecorder::Op;

void ExpectOp(const Op& op, Op::Kind kind, std::array<float, 4> args, const char* what) {
    EXPECT_EQ(op.kind, kind) << what;
    for (int a = 0; a < 4; ++a) EXPECT_FLOAT_EQ(op.args[a], args[a]) << what << " " << a;
}

}  // namespace

// The pellet list: the flake at half size, untextured and pale yellow, drawn as thirty quad strips,
// white and texturing given back after.
TEST(FoodDrop, ThePelletListIsTheUntexturedPaleFlakeAtHalfSize) {
    DrawRecorder rec;
    unsigned list = 0;
    {
        ScopedDrawSink scope(rec);
        list = CFoodDrop::CompilePelletList();
    }
    EXPECT_EQ(list, 1u);
    ASSERT_EQ(rec.ops.size(), 10u);
    ExpectOp(rec.ops[0], Op::kGenList, {1, 0, 0, 0}, "new list");
    ExpectOp(rec.ops[1], Op::kNewList, {1, 0, 0, 0}, "compiled");
    ExpectOp(rec.ops[2], Op::kScale, {0.5f, 0.5f, 0.5f, 0}, "half size");
    ExpectOp(rec.ops[3], Op::kPush, {}, "push");
    ExpectOp(rec.ops[4], Op::kDisable, {float(kDrawTexture2D), 0, 0, 0}, "untextured");
    ExpectOp(rec.ops[5], Op::kColor, {255, 255, 200, 0}, "pale yellow");
    ExpectOp(rec.ops[6], Op::kColor, {255, 255, 255, 0}, "white again");
    ExpectOp(rec.ops[7], Op::kEnable, {float(kDrawTexture2D), 0, 0, 0}, "textured again");
    ExpectOp(rec.ops[8], Op::kPop, {}, "pop");
    ExpectOp(rec.ops[9], Op::kEndList, {}, "end");

    // The strips come between the two colours: every vertex is inside the list.
    ASSERT_EQ(rec.primitives.size(), 30u);
    std::vector<int> pairs;
    for (const auto& p : rec.primitives) {
        EXPECT_EQ(p.mode, kDrawQuadStrip);
        EXPECT_EQ(p.list, 1u);
        pairs.push_back(p.vertexCount / 2);
    }
    // Thirty one-degree strips; near the ends of the patch the pairs that would start past the pole
    // are left out.
    std::vector<int> expected(30, 35);
    expected[0] = expected[29] = 30;
    expected[1] = expected[28] = 31;
    expected[2] = expected[27] = 33;
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(rec.IncompletePrimitives(), 0);
    const auto& first = rec.vertices.front();
    EXPECT_TRUE(first.plain);
    EXPECT_NEAR(first.pos[0], 0.4902928f, 1e-6f);
    EXPECT_NEAR(first.pos[1], 0.8832179f, 1e-6f);
    EXPECT_EQ(first.pos[2], 0.0f);
    // A patch of a sphere of radius 0.86 to 1.03, 30 degrees of azimuth, from about 47 degrees of
    // elevation up to the pole.
    float lowest = 90;
    for (std::size_t i = 0; i < rec.vertices.size(); ++i) {
        const auto& v = rec.vertices[i].pos;
        const float r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        EXPECT_GT(r, 0.86f);
        EXPECT_LT(r, 1.032f);
        const float elevation = std::asin(v[1] / r) * 57.29578f;
        lowest = std::min(lowest, elevation);
        if (elevation < 85) {
            const float azimuth = std::atan2(-v[2], v[0]) * 57.29578f;
            EXPECT_GE(azimuth, -1e-4f);
            EXPECT_LE(azimuth, 30.001f);
        }
    }
    EXPECT_NEAR(lowest, 46.75f, 0.05f);
}

// The live pellets around the drop point: each turned by its orbit, placed below its offset, turned
// by its spin, and the shared list called; the translation to the drop point stays for the caller
// to pop.
TEST(FoodDrop, DrawsEachLivePelletAroundTheDropPointWithTheSharedList) {
    DrawRecorder rec;
    CFoodDrop drop;
    drop.SetPelletList(7);
    drop.Start(10, 20, -70);
    drop.SetActive(true);
    drop.RemovePellet(1);
    const CFoodPellet p0 = drop.Pellet(0), p2 = drop.Pellet(2);
    {
        ScopedDrawSink scope(rec);
        drop.Draw();
    }
    ASSERT_EQ(rec.ops.size(), 15u);
    ExpectOp(rec.ops[0], Op::kTranslate, {10, 20, -70, 0}, "to the drop point");
    ExpectOp(rec.ops[1], Op::kPush, {}, "push");
    const CFoodPellet* live[] = {&p0, &p2};
    for (int i = 0; i < 2; ++i) {
        const CFoodPellet& f = *live[i];
        const Op* op = &rec.ops[2 + 6 * i];
        ExpectOp(op[0], Op::kPush, {}, "pellet push");
        ExpectOp(op[1], Op::kRotate, {f.orbit, 0, 1, 0}, "orbit");
        ExpectOp(op[2], Op::kTranslate, {f.x, f.y - 0.2f, f.z, 0}, "offset");
        ExpectOp(op[3], Op::kRotate, {f.spin, 1, 0, 0}, "spin");
        ExpectOp(op[4], Op::kCallList, {7, 0, 0, 0}, "the list");
        ExpectOp(op[5], Op::kPop, {}, "pellet pop");
    }
    ExpectOp(rec.ops[14], Op::kPop, {}, "pop");
    EXPECT_TRUE(rec.primitives.empty());
}
