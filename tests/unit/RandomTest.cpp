/*
 * Checks the shared random sequence: a reset restarts it at fixed values and sets the draw count
 * back to zero.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"

TEST(SharedRandom, FreshSequenceStartsWithTheKnownValues) {
    platform::RandReset();
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int v : expected) EXPECT_EQ(platform::Rand(), v);
    EXPECT_EQ(platform::RandDrawCount(), 5u);
}

TEST(SharedRandom, ValuesStayWithinFifteenBitsAndResetReplays) {
    platform::RandReset();
    std::vector<int> first;
    for (int i = 0; i < 10000; ++i) {
        const int v = platform::Rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        // The first hundred are enough to show the replay; the range is checked on all 10000.
        if (i < 100) first.push_back(v);
    }
    platform::RandReset();
    EXPECT_EQ(platform::RandDrawCount(), 0u);
    for (int v : first) EXPECT_EQ(platform::Rand(), v);
}
