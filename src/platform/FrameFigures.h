#pragma once
// Running figures of the frame times for --stats, in constant memory however long the program runs:
// the count, mean and largest exactly, and the percentiles from a fixed histogram of logarithmic
// bins, each 1 % wide, so a percentile lies within 0.5 % of the one a sorted list of every frame
// time would give (exact where every sample in its bin is the same, and at the ends).
#include <array>
#include <cstdint>

namespace platform {

class CFrameFigures {
public:
    void Add(double ms);

    std::uint64_t Count() const { return m_count; }
    double Mean() const { return m_count == 0 ? 0.0 : m_sum / static_cast<double>(m_count); }
    double Max() const { return m_count == 0 ? 0.0 : m_max; }
    // The sample at rank floor(p * count) (the last at most) of the samples in order; 0 with none.
    double Percentile(double p) const;

    // Bins from 1 microsecond to 1000 seconds; times outside fall into the end bins.
    static constexpr double kLowestMs = 1e-3;
    static constexpr double kBinRatio = 1.01;
    static constexpr int kBins = 2084;

private:
    static int BinOf(double ms);

    std::array<std::uint64_t, kBins> m_bins{};  // 16 KB
    std::uint64_t m_count = 0;
    double m_sum = 0.0;
    double m_min = 0.0;
    double m_max = 0.0;
};

}  // namespace platform
