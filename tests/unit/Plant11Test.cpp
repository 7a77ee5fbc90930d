// The set-up of the table-mesh plants: the bulb-head plant's constructor draws nothing, and its Create,
// like the stalk tuft's, compiles no mesh and the three colour ramps, then seeds 100 strands with nine
// numbers each, strand 0 first.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "models/scenery/Plant11.h"
#include "models/scenery/Plant13.h"
#include "platform/Random.h"

TEST(Plant11, ConstructorDrawsNothingAndCreateSeedsTheStrandsInOrder) {
    platform::RandReset();
    CPlant11 plant;
    EXPECT_EQ(platform::RandDrawCount(), 0u);
    EXPECT_EQ(plant.m_scale, (std::array<float, 3>{10, 10, 10}));
    EXPECT_EQ(plant.m_rotation, (std::array<float, 3>{10, 10, 10}));
    EXPECT_EQ(plant.m_meshScale, (std::array<int, 3>{10, 10, 10}));

    // Started a few draws in, so the strand values are not the generator's first ones.
    constexpr int kSkip = 7;
    platform::RandReset();
    for (int i = 0; i < kSkip; ++i) platform::Rand();
    std::vector<int> raw(900);
    for (int& v : raw) v = platform::Rand();
    platform::RandReset();
    for (int i = 0; i < kSkip; ++i) platform::Rand();

    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        EXPECT_TRUE(plant.Create(20.5f, 20.4f, 20.05f, 1, 2, 3));
    }
    EXPECT_EQ(platform::RandDrawCount(), kSkip + 900u);
    EXPECT_EQ(plant.m_scale, (std::array<float, 3>{20.5f, 20.4f, 20.05f}));
    EXPECT_EQ(plant.m_rotation, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(plant.m_meshScale, (std::array<int, 3>{10, 10, 10}));

    // rand() % 10 three times, a parity, % 10, a parity, % 10, % 90, % 10.
    const int modulus[9] = {10, 10, 10, 2, 10, 2, 10, 90, 10};
    for (int s = 0; s < CPlant11::kStrands; ++s)
        for (int i = 0; i < 9; ++i)
            ASSERT_EQ(plant.m_strands[s].seeds[i], raw[9 * s + i] % modulus[i])
                << "strand " << s << " value " << i;
}

TEST(TableMeshCreate, CompilesNoMeshAndTheGreenSandAndPurpleRampsInOrder) {
    CPlant11 p11;
    CPlant13 p13;
    using Op = DrawRecorder::Op;
    for (CTableMeshHeader* header :
         {static_cast<CTableMeshHeader*>(&p11), static_cast<CTableMeshHeader*>(&p13)}) {
        DrawRecorder rec;
        {
            ScopedDrawSink scope(rec);
            if (header == &p11)
                p11.Create(20.5f, 20.4f, 20.05f, 0, 0, 0);
            else
                p13.Create(55.5f, 52.4f, 58.05f, 4, 5, 6);
        }
        EXPECT_EQ(header->m_meshList, 0u);
        EXPECT_EQ(header->m_greenRampList, 1u);
        EXPECT_EQ(header->m_sandRampList, 2u);
        EXPECT_EQ(header->m_purpleRampList, 3u);
        EXPECT_TRUE(rec.primitives.empty());
        EXPECT_TRUE(rec.ListCalls().empty());
        // The last colour of each list: (182, 226, 182), (226, 182, 138), (68, 24, 92).
        std::vector<std::array<float, 4>> last;
        std::array<float, 4> colour{};
        for (const Op& op : rec.ops) {
            if (op.kind == Op::kColor) colour = op.args;
            if (op.kind == Op::kEndList) last.push_back(colour);
        }
        ASSERT_EQ(last.size(), 3u);
        EXPECT_EQ((std::array<float, 3>{last[0][0], last[0][1], last[0][2]}),
                  (std::array<float, 3>{182, 226, 182}));
        EXPECT_EQ((std::array<float, 3>{last[1][0], last[1][1], last[1][2]}),
                  (std::array<float, 3>{226, 182, 138}));
        EXPECT_EQ((std::array<float, 3>{last[2][0], last[2][1], last[2][2]}),
                  (std::array<float, 3>{68, 24, 92}));
    }
    EXPECT_EQ(p13.m_scale, (std::array<float, 3>{55.5f, 52.4f, 58.05f}));
    EXPECT_EQ(p13.m_rotation, (std::array<float, 3>{4, 5, 6}));
}
