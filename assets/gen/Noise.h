#pragma once
// Seeded, repeatable randomness for the asset painter. Nothing here reads the clock or touches the
// program's own generator: every picture and sound comes out byte for byte the same on every build.
#include <cstdint>

namespace assetgen {

// SplitMix64: small, fast and good enough for painting.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hi) { return lo + static_cast<int>(Uniform() * (hi - lo + 1)); }

private:
    std::uint64_t m_state;
};

// Integer hash of a lattice point, used to place features without storing them.
std::uint32_t Hash3(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Hash mapped to [0, 1).
double HashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Gradient noise in about [-1, 1]. With a period (in lattice cells, > 0) it tiles seamlessly.
double Perlin(double x, double y, std::uint32_t seed, int periodX = 0, int periodY = 0);

// Fractal sum of Perlin octaves, normalised to about [-1, 1]. Each octave doubles frequency and period.
double Fbm(double x, double y, std::uint32_t seed, int octaves, int periodX = 0, int periodY = 0,
           double gain = 0.5);

// Distances to the nearest and second nearest feature point of a jittered grid (one point per cell),
// plus the id of the nearest cell. Periodic when the periods are > 0.
struct Cell {
    double f1;
    double f2;
    std::uint32_t id;
    double dx;  // offset from the nearest feature point to the sample
    double dy;
};
Cell Worley(double x, double y, std::uint32_t seed, int periodX = 0, int periodY = 0, double jitter = 0.9);

}  // namespace assetgen
