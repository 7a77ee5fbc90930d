// The bulb-head plant's set-up: its constructor draws nothing, and Create seeds 100 strands with nine
// numbers each, strand 0 first, in the order the later drawing code expects.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "models/scenery/Plant11.h"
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

    EXPECT_TRUE(plant.Create(20.5f, 20.4f, 20.05f, 1, 2, 3));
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
