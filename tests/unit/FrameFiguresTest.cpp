// The --stats figures in constant memory: count, mean and largest exact, percentiles within half a
// bin (0.5 %) of what the sorted list of every frame time gives, and exact at the ends.
#include "platform/FrameFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

double SortedPercentile(std::vector<double> ms, double p) {
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * static_cast<double>(ms.size())))];
}

TEST(FrameFiguresTest, FiguresMatchTheSortedListOfEveryFrame) {
    // Steady frames with slow ones among them, a spike, and one very fast frame.
    std::vector<double> ms;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double jitter = static_cast<double>((seed >> 16) % 1000) / 1000.0;
        ms.push_back(i % 50 == 0 ? 120.0 + 30.0 * jitter : 38.0 + 4.0 * jitter);
    }
    ms.push_back(2500.0);
    ms.push_back(0.0004);
    platform::CFrameFigures figures;
    for (double m : ms) figures.Add(m);

    EXPECT_EQ(figures.Count(), ms.size());
    EXPECT_DOUBLE_EQ(figures.Mean(),
                     std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size()));
    EXPECT_EQ(figures.Max(), 2500.0);
    for (double p : {0.1, 0.5, 0.9, 0.95, 0.99}) {
        const double exact = SortedPercentile(ms, p);
        EXPECT_NEAR(figures.Percentile(p), exact, exact * 0.005) << p;
    }
    EXPECT_EQ(figures.Percentile(0.0), 0.0004);
    EXPECT_EQ(figures.Percentile(1.0), 2500.0);
}

TEST(FrameFiguresTest, EqualSamplesAndNoSamplesGiveExactFigures) {
    platform::CFrameFigures none;
    EXPECT_EQ(none.Percentile(0.5), 0.0);
    EXPECT_EQ(none.Mean(), 0.0);
    EXPECT_EQ(none.Max(), 0.0);

    platform::CFrameFigures same;
    for (int i = 0; i < 100; ++i) same.Add(40.0);
    EXPECT_EQ(same.Percentile(0.5), 40.0);
    EXPECT_EQ(same.Percentile(0.95), 40.0);
}

}  // namespace
