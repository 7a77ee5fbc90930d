// The leaf-ring plant's constructor: its eight draws and the fields they make.
#include <gtest/gtest.h>

#include "models/scenery/LeafRingPlant.h"
#include "platform/Random.h"

// Records the generator's first eight values, then rewinds it so the constructor draws the same
// ones and each field can be checked against its own draw.
TEST(LeafRingPlant, ConstructorTakesEightDrawsInItsOrder) {
    platform::RandReset();
    int d[8];
    for (int& v : d) v = platform::Rand();
    // Without this second reset the constructor would draw values past those in d.
    platform::RandReset();
    const CLeafRingPlant p;
    EXPECT_EQ(platform::RandDrawCount(), 8u);
    // The fields checked start at the second draw; d[0] shows only in the count.
    EXPECT_FLOAT_EQ(p.m_waveNumber, 3.1415925f / static_cast<float>(d[1] % 5 + 4));
    EXPECT_FLOAT_EQ(p.m_bendStep, static_cast<float>((d[2] % 5 + 1) * 0.05));
    EXPECT_EQ(p.m_bendValue, static_cast<float>(d[3] % 10));
    EXPECT_FLOAT_EQ(p.m_phaseStep, 3.1415925f / static_cast<float>(d[4] % 5 + 16));
    // A draw of 23 gives (3 * 0.1 + 0.05) * 2 = 0.7; a remainder of 0 still gives 0.1.
    EXPECT_FLOAT_EQ(p.m_size.x, static_cast<float>((d[5] % 10 * 0.1 + 0.05) * 2));
    EXPECT_FLOAT_EQ(p.m_size.y, static_cast<float>((d[6] % 10 * 0.1 + 0.05) * 2));
    EXPECT_FLOAT_EQ(p.m_size.z, static_cast<float>((d[7] % 10 * 0.1 + 0.05) * 2));
    EXPECT_EQ(p.m_phase, 5.0f);
    EXPECT_EQ(p.m_transform.m_partScale, (std::array<float, 3>{5, 5, 5}));
    EXPECT_STREQ(CLeafRingPlant::kTextureFile, "KikuM0.mp_0.bmp");
}
