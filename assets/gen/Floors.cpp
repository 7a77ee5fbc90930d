// Sea-floor themes. The floor is 150 units wide and 50 deep and takes the whole picture, so the
// painting happens in floor units: a pebble is round on the floor, not in the bitmap. The loader
// turns pure black transparent, so no pixel is allowed to be pure black.
//
// The floor multiplies each picture by its theme's colour (dark blue, blue, magenta, cyan), which
// keeps only one or two channels of it: what makes each floor read as sand or stones is the light
// and shade of those channels, so the features are painted in strong values, not just in hues.
#include <cmath>

#include "Noise.h"
#include "Paint.h"

namespace assetgen {

namespace {

// About 7 texels a floor unit across: the front of the floor is seen close up.
constexpr int kW = 1024;
constexpr int kH = 512;
constexpr double kFloorW = 150.0;
constexpr double kFloorD = 50.0;

// Fine sand: current-combed ripples running at a slant, that fork and fade, with grains, bits of
// shell and a few dark grains of detritus.
Rgb Sand(double X, double Z) {
    const double warp = 2.6 * Fbm(X / 16.0, Z / 16.0, 11, 3);
    const double phase = (Z * 0.75 + X * 0.42 + warp) * 1.9;
    const double ripple = 0.5 + 0.5 * std::sin(phase + 0.6 * std::sin(phase));
    // Ripples are asymmetric: a long lit slope and a short shaded lee; they fade out in patches.
    const double fade = Smooth(-0.4, 0.5, Fbm(X / 22.0, Z / 22.0, 16, 3));
    const double lit = 0.5 + (std::pow(ripple, 1.4) - 0.5) * (0.35 + 0.65 * fade);
    Rgb c = Mix(Hex(0x8C7656), Hex(0xEADCB8), lit);
    c = Mix(c, Hex(0xB89C74), 0.30 * (0.5 + 0.5 * Fbm(X / 30.0, Z / 30.0, 12, 4)));
    const double grain = Fbm(X * 4.0, Z * 4.0, 13, 2);
    c = c * (0.90 + 0.16 * grain);
    const Cell speck = Worley(X * 5.0, Z * 5.0, 17);
    if (speck.id % 5 == 0) c = c * (1.0 - 0.35 * (1.0 - Smooth(0.10, 0.25, speck.f1)));
    const Cell shell = Worley(X * 0.55, Z * 0.55, 14);
    if (shell.id % 5 == 0) {
        // A shell half buried: a bright ribbed body with a shaded rim and a shadow on its far side.
        const double ribs = 0.85 + 0.15 * std::sin(std::atan2(shell.dy, shell.dx) * 9.0);
        const double body = 1.0 - Smooth(0.13, 0.2, shell.f1);
        c = c * (1.0 - 0.45 * (1.0 - Smooth(0.17, 0.28, std::hypot(shell.dx + 0.05, shell.dy + 0.05))));
        c = Mix(c, Hex(0xFAF6EE) * ribs, body);
    }
    // Dark grains of detritus and small pebbles.
    const Cell dark = Worley(X * 1.1, Z * 1.1, 15);
    if (dark.id % 4 == 0) c = Mix(c, Hex(0x4A3E30), 0.85 * (1.0 - Smooth(0.07, 0.15, dark.f1)));
    return c;
}

// Rounded stones scattered over a ground: which stone (if any) covers a point, how it is lit, and
// how close the point lies to a stone's rim (for contact shadows).
struct Stone {
    bool hit = false;
    double light = 0;  // lambert term of the dome
    double rim = 1e9;  // normalised distance to the nearest rim outside a stone
    std::uint32_t id = 0;
};

Stone Stones(double X, double Z, double cell, std::uint32_t seed, int percent, double rMin, double rMax,
             double rough, double facet = 0.0) {
    Stone best;
    double bestD = 1.0;
    const int cx = static_cast<int>(std::floor(X / cell)), cz = static_cast<int>(std::floor(Z / cell));
    for (int oz = -1; oz <= 1; ++oz)
        for (int ox = -1; ox <= 1; ++ox) {
            const int ix = cx + ox, iz = cz + oz;
            const std::uint32_t h = Hash3(ix, iz, seed);
            if (static_cast<int>(h % 100) >= percent) continue;
            const double px = (ix + 0.15 + 0.7 * HashUnit(ix, iz, seed + 1)) * cell;
            const double pz = (iz + 0.15 + 0.7 * HashUnit(ix, iz, seed + 2)) * cell;
            const double r = cell * (rMin + (rMax - rMin) * HashUnit(ix, iz, seed + 3));
            const double aspect = 0.65 + 0.35 * HashUnit(ix, iz, seed + 4);
            const double ang = HashUnit(ix, iz, seed + 5) * 3.14159265;
            const double dx = X - px, dz = Z - pz;
            const double lx = (dx * std::cos(ang) + dz * std::sin(ang)) / r;
            const double lz = (-dx * std::sin(ang) + dz * std::cos(ang)) / (r * aspect);
            const double d =
                std::hypot(lx, lz) * (1.0 + rough * Fbm(X / (0.4 * r), Z / (0.4 * r), seed + 6, 2));
            if (d >= 1.0) {
                best.rim = std::min(best.rim, d - 1.0);
                continue;
            }
            if (d < bestD) {
                bestD = d;
                const double hgt = std::sqrt(std::max(0.0, 1.0 - d * d));
                // Normal in floor axes, light from the back left and above.
                double nx = dx / r, nz = dz / (r * aspect);
                if (facet > 0) {
                    // Broken faces: each facet tilts the surface its own way.
                    const Cell f = Worley(X / facet, Z / facet, seed + 9, 0, 0, 1.0);
                    nx += 0.6 * (HashUnit(static_cast<int>(f.id % 8191), 1, seed) - 0.5);
                    nz += 0.6 * (HashUnit(static_cast<int>(f.id % 8191), 2, seed) - 0.5);
                }
                const double len = std::sqrt(nx * nx + nz * nz + hgt * hgt * 1.4);
                best.light = std::max(0.0, (-0.45 * nx - 0.55 * nz + 0.7 * hgt * 1.18) / len);
                best.hit = true;
                best.id = h;
            }
        }
    return best;
}

// Mixed river gravel: rounded stones of several colours with sandy grit between.
Rgb Pebbles(double X, double Z) {
    static const Rgb kStones[] = {Hex(0x8C8478), Hex(0x6E6A64), Hex(0xA89A84), Hex(0x9A7060),
                                  Hex(0xC8C0B0), Hex(0x5C5850), Hex(0xB4A088), Hex(0x7A6E5E)};
    Rgb c = Hex(0x8A7A62) * (0.8 + 0.3 * Fbm(X * 4.0, Z * 4.0, 26, 2));
    // Two layers: small grit stones below, larger pebbles on top.
    const Stone small = Stones(X, Z, 0.9, 27, 80, 0.28, 0.42, 0.1);
    if (small.hit) c = Mix(c, kStones[(small.id >> 4) % 8] * (0.55 + 0.6 * small.light), 0.9);
    c = c * (1.0 - 0.35 * (1.0 - Smooth(0.0, 0.25, small.rim)) * !small.hit);
    const Stone big = Stones(X, Z, 2.0, 23, 85, 0.30, 0.50, 0.08);
    if (big.hit) {
        Rgb stone =
            kStones[(big.id >> 4) % 8] * (0.9 + 0.2 * HashUnit(static_cast<int>(big.id % 977), 3, 24));
        stone = stone * (0.94 + 0.10 * Fbm(X * 2.5, Z * 2.5, 25, 2));
        c = stone * (0.45 + 0.75 * big.light);
    } else {
        c = c * (1.0 - 0.45 * (1.0 - Smooth(0.0, 0.3, big.rim)));
    }
    return c;
}

// Grey volcanic grit with rounded basalt boulders, lit from above, and rusty patches.
Rgb Volcanic(double X, double Z) {
    Rgb c = Mix(Hex(0x5A5450), Hex(0x8A8078), 0.5 + 0.5 * Fbm(X / 10.0, Z / 10.0, 31, 4));
    c = Mix(c, Hex(0x7A5038), 0.35 * Smooth(0.2, 0.6, Fbm(X / 30.0, Z / 30.0, 32, 3)));
    c = c * (0.82 + 0.3 * Fbm(X * 4.0, Z * 4.0, 33, 2));
    const Cell glint = Worley(X * 2.2, Z * 2.2, 34);
    if (glint.id % 13 == 0) c = Mix(c, Hex(0xD0D6DC), 0.8 * (1.0 - Smooth(0.02, 0.07, glint.f1)));
    const Stone cinder = Stones(X, Z, 1.2, 39, 45, 0.25, 0.4, 0.35);
    if (cinder.hit) c = Hex(0x5A4A44) * (0.45 + 0.9 * cinder.light);
    const Stone rock = Stones(X, Z, 7.0, 35, 40, 0.18, 0.44, 0.25, 0.9);
    if (rock.hit) {
        Rgb basalt = Hex(0x74777C) * (0.85 + 0.3 * Fbm(X * 1.5, Z * 1.5, 37, 3));
        basalt = Mix(basalt, Hex(0x66784E), 0.35 * Smooth(0.1, 0.5, Fbm(X, Z, 38, 2)));
        // Vesicles: small dark pits in the lava.
        const Cell pit = Worley(X * 3.0, Z * 3.0, 30);
        basalt = basalt * (1.0 - 0.45 * (pit.id % 3 == 0) * (1.0 - Smooth(0.08, 0.16, pit.f1)));
        c = basalt * (0.25 + 1.15 * rock.light);
    } else {
        // Contact shadow, and the shadow each boulder casts away from the light.
        c = c * (1.0 - 0.55 * (1.0 - Smooth(0.0, 0.15, rock.rim)));
        if (Stones(X - 0.7, Z - 0.7, 7.0, 35, 40, 0.18, 0.44, 0.25).hit) c = c * 0.5;
    }
    return c;
}

// Coral sand: pale pink-white grit with broken branches and shell fragments.
Rgb CoralRubble(double X, double Z) {
    Rgb c = Mix(Hex(0xB0A090), Hex(0xD8CCBC), 0.5 + 0.5 * Fbm(X / 12.0, Z / 12.0, 41, 4));
    c = c * (0.88 + 0.18 * Fbm(X * 3.5, Z * 3.5, 42, 2));
    // Branch fragments: short capsules in random directions, one per cell now and then.
    const double cs = 2.2;
    const int cx = static_cast<int>(std::floor(X / cs)), cz = static_cast<int>(std::floor(Z / cs));
    for (int oz = -1; oz <= 1; ++oz)
        for (int ox = -1; ox <= 1; ++ox) {
            const int ix = cx + ox, iz = cz + oz;
            const std::uint32_t h = Hash3(ix, iz, 43);
            if (h % 3 != 0) continue;
            const double px = (ix + HashUnit(ix, iz, 44)) * cs, pz = (iz + HashUnit(ix, iz, 45)) * cs;
            const double ang = HashUnit(ix, iz, 46) * 6.2831853;
            const double len = 0.15 + 0.45 * HashUnit(ix, iz, 47);
            const double ax = px - std::cos(ang) * len, az = pz - std::sin(ang) * len;
            const double bx = px + std::cos(ang) * len, bz = pz + std::sin(ang) * len;
            const double rad = 0.22 + 0.2 * HashUnit(ix, iz, 48);
            const double d = SdSegment(X, Z, ax, az, bx, bz, rad);
            static const Rgb kCoral[] = {Hex(0xFAF8F4), Hex(0xF4E4DE), Hex(0xEED4CC), Hex(0xF8F0E4)};
            const Rgb frag = kCoral[(h >> 3) % 4];
            // Polyp pits and a rounded, lit top.
            const double pits = 0.9 + 0.1 * Fbm(X * 9.0, Z * 9.0, 50, 2);
            const double shade = (0.7 + 0.4 * Clamp01(-d / rad)) * pits;
            if (d < 0.12)
                c = Mix(c * (0.6 + 0.4 * Smooth(0.0, 0.12, d)), frag * shade, 1.0 - Smooth(-0.03, 0.03, d));
        }
    const Stone nodule = Stones(X, Z, 1.4, 51, 35, 0.15, 0.3, 0.25);
    if (nodule.hit) c = Hex(0xF0E8E0) * (0.5 + 0.6 * nodule.light);
    const Cell shell = Worley(X * 0.9, Z * 0.9, 49);
    if (shell.id % 9 == 0) {
        const double ring = (1.0 - Smooth(0.10, 0.14, shell.f1)) * (0.4 + 0.6 * Smooth(0.03, 0.08, shell.f1));
        c = Mix(c, Hex(0xC88A6A), ring);
    }
    return c;
}

}  // namespace

Canvas PaintFloor(int theme) {
    Canvas c(kW, kH);
    c.Fill([theme](double s, double t) {
        const double X = s * kFloorW, Z = t * kFloorD;
        switch (theme) {
            case 0:
                return Sand(X, Z);
            case 1:
                return Pebbles(X, Z);
            case 2:
                return Volcanic(X, Z);
            default:
                return CoralRubble(X, Z);
        }
    });
    return c;
}

}  // namespace assetgen
