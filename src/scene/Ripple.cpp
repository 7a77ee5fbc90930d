#include "scene/Ripple.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The tables keep six significant digits, the precision their values were tuned with.
double RoundToSixDigits(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return std::strtod(text, nullptr);
}

// A ring front moves 7 age units per step; 28 puts a new ring just outside its centre.
constexpr int kAgeStep = 7;
constexpr int kNewDropAge = 28;

}  // namespace

const std::array<std::array<RippleVector, kRippleGridSize>, kRippleGridSize> g_rippleVectors = [] {
    std::array<std::array<RippleVector, kRippleGridSize>, kRippleGridSize> table{};
    for (int a = 0; a < kRippleGridSize; ++a) {
        for (int b = 0; b < kRippleGridSize; ++b) {
            RippleVector& e = table[a][b];
            const double length = std::sqrt(static_cast<double>(a * a + b * b));
            if (a != 0 || b != 0) {
                e.dx = RoundToSixDigits(a / length);
                e.dy = RoundToSixDigits(b / length);
            }
            e.r = static_cast<int>(std::floor(800.0 * length / 31.0));
        }
    }
    return table;
}();

const std::array<double, kRippleAmplitudeSize> g_rippleAmplitude = [] {
    std::array<double, kRippleAmplitudeSize> table{};
    for (int i = 1; i < kRippleAmplitudeSize; ++i) {
        const double t = 1.0 - i / 2047.0;
        const double envelope = 0.125 * std::pow(t, 8);
        table[i] = RoundToSixDigits(envelope * (0.5 - 0.5 * std::cos(2.0 * 3.1428571 * 18.0 * t)));
    }
    return table;
}();

void CRippleEffect::Resize(int width, int height) {
    m_width = width;
    m_height = height;
    m_diagonal = static_cast<int>(
        std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height));
    for (int k = 0; k < kRippleSlots; ++k) {
        m_centreX[k] = m_centreY[k] = 0;
        m_lifetime[k] = 0;
        m_age[k] = m_diagonal + kRippleAmplitudeSize;
    }
    for (int i = 0; i < kRippleGridSize; ++i) {
        for (int j = 0; j < kRippleGridSize; ++j) {
            RippleVertex& v = m_grid[kRippleGridSize * i + j];
            v.x = 2.0f * i / 31.0f - 1.0f;
            v.y = 2.0f * j / 31.0f - 1.0f;
            v.s0 = v.s = i / 31.0f;
            v.t0 = v.t = j / 31.0f;
        }
    }
}

float CRippleEffect::GridDistance(int x1, int y1, int x2, int y2) {
    const float dx = static_cast<float>(x1 - x2), dy = static_cast<float>(y1 - y2);
    return std::sqrt(dx * dx + dy * dy);
}

int CRippleEffect::ComputeMaxAge(int column, int row) const {
    const float d = std::max({GridDistance(column, row, 0, 0), GridDistance(column, row, 32, 0),
                              GridDistance(column, row, 32, 32), GridDistance(column, row, 0, 32)});
    return static_cast<int>(m_width * (d * 0.03125f) + 341.0f);
}

void CRippleEffect::AddDrop(int x, int y) {
    // Without a laid-out window there is no point to map the click to.
    if (m_width <= 0 || m_height <= 0) return;
    int k = 0;
    while (k < kRippleSlots && !SlotFree(k)) ++k;
    if (k == kRippleSlots) return;
    // The direction table reaches 31 columns and rows from a centre, so the centre stays on the grid
    // even for a click outside the window's rows (the row is flipped with the screen's height).
    const auto cell = [](int pos, int size) {
        const int c = static_cast<int>(static_cast<float>(pos) / size * kRippleGridSize);
        return std::clamp(c, 0, kRippleGridSize - 1);
    };
    m_centreX[k] = cell(x, m_width);
    m_centreY[k] = cell(y, m_height);
    m_age[k] = kNewDropAge;
    m_lifetime[k] = ComputeMaxAge(m_centreX[k], m_centreY[k]);
}

void CRippleEffect::Update(int, int) {
    double fade[kRippleSlots];
    for (int k = 0; k < kRippleSlots; ++k) {
        // Free slots keep aging; stop short of overflowing in a very long session.
        if (m_age[k] <= INT_MAX - kAgeStep) m_age[k] += kAgeStep;
        const double f = 1.0 - m_age[k] / 2048.0;
        fade[k] = f > 0.0 ? f * f : 0.0;
    }
    for (int i = 0; i < kRippleGridSize; ++i) {
        for (int j = 0; j < kRippleGridSize; ++j) {
            RippleVertex& v = m_grid[kRippleGridSize * i + j];
            v.s = v.s0;
            v.t = v.t0;
            for (int k = 0; k < kRippleSlots; ++k) {
                if (fade[k] == 0.0) continue;  // adds nothing
                const int a = i - m_centreX[k], b = j - m_centreY[k];
                const RippleVector& e = g_rippleVectors[std::abs(a)][std::abs(b)];
                const int p = std::clamp(m_age[k] - e.r, 0, kRippleAmplitudeSize - 1);
                const double amplitude = fade[k] * g_rippleAmplitude[p];
                v.s += (a < 0 ? -1.0 : 1.0) * amplitude * e.dx;
                v.t += (b < 0 ? -1.0 : 1.0) * amplitude * e.dy;
            }
        }
    }
}
