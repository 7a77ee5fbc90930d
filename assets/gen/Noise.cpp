/*
 * Turns integer lattice points into repeatable pseudo-random numbers and builds gradient, fractal
 * and cellular noise from them. Hash3 is the common source of variation: Perlin picks its corner
 * gradients with it through Grad, Fbm sums Perlin at doubling frequencies, and Worley uses it to
 * place and label feature points. Nothing is stored between calls, so a result depends on the
 * arguments alone. Tiling comes from wrapping lattice coordinates before they are hashed, while
 * distances are still measured from the unwrapped ones.
 */
#include "Noise.h"

#include <cmath>

namespace assetgen {

namespace {

int Wrap(int v, int period) {
    if (period <= 0) return v;
    // The remainder takes the sign of v, so with period 4 the cell -1 gives -1 here and 3 after
    // the correction.
    const int m = v % period;
    return m < 0 ? m + period : m;
}

double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

double Grad(std::int32_t ix, std::int32_t iy, std::uint32_t seed, double dx, double dy) {
    // Eight evenly spread directions keep the noise free of axis bias.
    static const double kDirs[8][2] = {{1, 0},  {0.7071, 0.7071},   {0, 1},  {-0.7071, 0.7071},
                                       {-1, 0}, {-0.7071, -0.7071}, {0, -1}, {0.7071, -0.7071}};
    const std::uint32_t h = Hash3(ix, iy, seed) & 7u;
    return kDirs[h][0] * dx + kDirs[h][1] * dy;
}

}  // namespace

std::uint32_t Hash3(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double HashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return static_cast<double>(Hash3(x, y, seed)) * (1.0 / 4294967296.0);
}

double Perlin(double x, double y, std::uint32_t seed, int periodX, int periodY) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    // Each corner wraps on its own: with period 4 and ix 3 the right-hand corner is cell 0, the
    // same gradient the next tile starts with.
    const int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
    const int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
    const double n00 = Grad(x0, y0, seed, dx, dy);
    const double n10 = Grad(x1, y0, seed, dx - 1.0, dy);
    const double n01 = Grad(x0, y1, seed, dx, dy - 1.0);
    const double n11 = Grad(x1, y1, seed, dx - 1.0, dy - 1.0);
    const double u = Fade(dx);
    const double v = Fade(dy);
    // A corner contributes at most about 0.7071 at the cell's centre, which 1.41 brings to roughly
    // 1.
    return 1.41 * Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
}

double Fbm(double x, double y, std::uint32_t seed, int octaves, int periodX, int periodY, double gain) {
    double sum = 0.0;
    double amp = 1.0;
    double norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Perlin(x, y, seed + 101u * static_cast<std::uint32_t>(o), periodX, periodY);
        norm += amp;
        amp *= gain;
        x *= 2.0;
        y *= 2.0;
        // The periods must double with the coordinates or the finer octaves would not tile; a
        // period of 0 stays 0, meaning unwrapped.
        periodX *= 2;
        periodY *= 2;
    }
    // Needs at least one octave, since norm is the sum of the weights; three octaves at gain 0.5
    // give 1.75.
    return sum / norm;
}

Cell Worley(double x, double y, std::uint32_t seed, int periodX, int periodY, double jitter) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    Cell best{1e9, 1e9, 0, 0, 0};
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            const int cx = ix + ox;
            const int cy = iy + oy;
            const int wx = Wrap(cx, periodX);
            const int wy = Wrap(cy, periodY);
            // The hash uses the wrapped cell but the position the unwrapped one; a jitter of 0.9
            // keeps the point between 0.05 and 0.95 of its cell.
            const double px = cx + 0.5 + jitter * (HashUnit(wx, wy, seed) - 0.5);
            const double py = cy + 0.5 + jitter * (HashUnit(wx, wy, seed ^ 0x5bd1e995u) - 0.5);
            const double dx = x - px;
            const double dy = y - py;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < best.f1) {
                // The former nearest distance has to move to f2 before f1 is overwritten.
                best.f2 = best.f1;
                best.f1 = d;
                best.id = Hash3(wx, wy, seed ^ 0x27d4eb2fu);
                best.dx = dx;
                best.dy = dy;
            } else if (d < best.f2) {
                best.f2 = d;
            }
        }
    }
    return best;
}

}  // namespace assetgen
