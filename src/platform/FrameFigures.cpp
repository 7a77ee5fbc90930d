/*
 * Counts finite frame times in logarithmic bins and finds a percentile by walking them up to its
 * rank.
 */
#include "platform/FrameFigures.h"

#include <algorithm>
#include <cmath>

namespace platform {

int CFrameFigures::BinOf(double ms) {
    if (!(ms > kLowestMs)) return 0;
    // 1 ms gives ln(1000) / ln(1.01), about 694.2, so bin 694.
    const double bin = std::log(ms / kLowestMs) / std::log(kBinRatio);
    return static_cast<int>(std::min(bin, static_cast<double>(kBins - 1)));
}

void CFrameFigures::Add(double ms) {
    // One NaN or infinity would spoil the sum for good.
    if (!std::isfinite(ms)) return;
    if (m_count == 0) m_min = m_max = ms;
    m_min = std::min(m_min, ms);
    m_max = std::max(m_max, ms);
    m_sum += ms;
    ++m_count;
    ++m_bins[static_cast<std::size_t>(BinOf(ms))];
}

double CFrameFigures::Percentile(double p) const {
    if (m_count == 0) return 0.0;
    // Ten samples: p = 0.5 gives rank 5, p = 1 is capped at 9.
    const std::uint64_t rank =
        std::min(m_count - 1, static_cast<std::uint64_t>(std::max(0.0, p) * static_cast<double>(m_count)));
    if (rank == 0) return m_min;
    if (rank == m_count - 1) return m_max;
    std::uint64_t below = 0;
    for (int i = 0; i < kBins; ++i) {
        below += m_bins[static_cast<std::size_t>(i)];
        // Ranks start at 0, so the first bin whose running total exceeds the rank holds that
        // sample.
        if (below > rank) {
            // The bin's middle on the logarithmic scale, never outside what was seen.
            const double middle = kLowestMs * std::pow(kBinRatio, i + 0.5);
            return std::clamp(middle, m_min, m_max);
        }
    }
    return m_max;
}

}  // namespace platform
