// Plant materials "cao<i>". Each plant model samples its own patch of its texture (the ranges come
// with the models); the rest of a picture carries the same material, so neighbouring texels and
// repeat wrapping never show anything foreign. Noise is periodic over the picture for the same
// reason.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Paint.h"

namespace assetgen {

namespace {

constexpr int kSize = 256;

double Frac(double v) {
    return v - std::floor(v);
}
double Band(double x, double c, double w, double f) {
    return 1.0 - Smooth(w, w + f, std::fabs(x - c));
}

// Tileable fractal noise over the unit square.
double Tfbm(double s, double t, double cells, std::uint32_t seed, int octaves) {
    const int p = static_cast<int>(cells);
    return Fbm(s * cells, t * cells, seed, octaves, p, p);
}

// Fine net of leaf veins: bright cell walls of a tileable cell pattern.
double VeinNet(double s, double t, double cells, std::uint32_t seed) {
    const int p = static_cast<int>(cells);
    const Cell c = Worley(s * cells, t * cells, seed, p, p, 0.8);
    return 1.0 - Smooth(0.0, 0.07, c.f2 - c.f1);
}

// A leaf blade with a midrib at sMid running along t, lateral veins sweeping toward the tip (+t).
Rgb Leaf(double s, double t, double sMid, Rgb base, Rgb light, Rgb vein, std::uint32_t seed,
         double veinFreq = 9.0) {
    const double side = std::fabs(s - sMid);
    Rgb c = Mix(base, light, 0.5 + 0.5 * Tfbm(s, t, 4, seed, 4));
    // Lighter toward the midrib, darker toward the margins.
    c = c * (1.08 - 0.25 * Smooth(0.0, 0.25, side));
    const double lateral =
        Band(Frac((t - side * 1.4) * veinFreq + 0.15 * Tfbm(s, t, 8, seed + 1, 2)), 0.5, 0.035, 0.04);
    c = Mix(c, vein, 0.45 * lateral * Smooth(0.004, 0.02, side));
    c = Mix(c, vein, 0.25 * VeinNet(s, t, 24, seed + 2));
    c = Mix(c, Mix(vein, Rgb{1, 1, 1}, 0.2), 0.8 * Band(s, sMid, 0.006, 0.006));
    return c * (0.95 + 0.08 * Tfbm(s, t, 32, seed + 3, 2));
}

// Long blades or stalks: veins along t, a colour ramp from base to tip.
Rgb Blades(double s, double t, Rgb base, Rgb tip, std::uint32_t seed, double lines) {
    Rgb c = Mix(base, tip, Smooth(0.0, 1.0, t));
    const double streak = 0.5 + 0.5 * std::sin((s * lines + 0.4 * Tfbm(s, t, 4, seed, 2)) * 6.2831853);
    c = c * (0.86 + 0.18 * streak);
    c = c * (0.92 + 0.12 * Tfbm(s, t, 16, seed + 1, 3));
    return c;
}

Rgb Rock(double s, double t, std::uint32_t seed) {
    Rgb c = Mix(Hex(0x6A665E), Hex(0x9C968A), 0.5 + 0.5 * Tfbm(s, t, 4, seed, 5));
    // Layered stone: faint strata bent by noise, a few hairline cracks.
    const double strata = 0.5 + 0.5 * std::sin((t * 9.0 + 0.6 * Tfbm(s, t, 3, seed + 5, 3)) * 6.2831853);
    c = c * (0.9 + 0.12 * strata);
    const Cell crack = Worley(s * 4, t * 4, seed + 1, 4, 4);
    const double line = 1.0 - Smooth(0.0, 0.025, crack.f2 - crack.f1);
    c = c * (1.0 - 0.3 * line * Smooth(0.0, 0.3, Tfbm(s, t, 4, seed + 6, 2)));
    const double lichen = Smooth(0.25, 0.45, Tfbm(s, t, 8, seed + 2, 3));
    c = Mix(c, Hex(0x7C8A4A), 0.5 * lichen);
    const Cell spot = Worley(s * 20, t * 20, seed + 3, 20, 20);
    if (spot.id % 4 == 0) c = Mix(c, Hex(0xC8B890), 0.5 * (1.0 - Smooth(0.1, 0.25, spot.f1)));
    return c * (0.9 + 0.15 * Tfbm(s, t, 32, seed + 4, 2));
}

// The bulb of the bulb-head plant (s 0.43..0.59 around it, t 0.51..0.63 from its shoulder to its
// neck): a pale, glossy bulb with scale leaves drawn as fine meridian streaks, green-tinged at the
// shoulder and flushed purple-brown toward the neck.
Rgb Bulb(double s, double t) {
    const double v = std::clamp((t - 0.51) / 0.12, 0.0, 1.0);
    Rgb c = Mix(Hex(0xC8D49A), Hex(0xE8DCC0), Smooth(0.0, 0.45, v));
    c = Mix(c, Hex(0x8A4A58), 0.7 * Smooth(0.55, 1.0, v));
    const double streak = 0.5 + 0.5 * std::sin((s * 140 + 0.6 * Tfbm(s, t, 8, 211, 2)) * 6.2831853);
    c = c * (0.88 + 0.14 * streak);
    c = Mix(c, Hex(0x6A3A30), 0.25 * Band(Frac(s * 35), 0.5, 0.02, 0.03));
    return c * (0.94 + 0.1 * Tfbm(s, t, 16, 212, 3));
}

// The tube plant's channel-shaped arms (s across the channel, t along the arm from its root at
// 0.055 to its tip at 0.236): olive green at the root, red-bronze toward the tip, with fine veins
// along the arm and paler channel rims.
Rgb TubeArms(double s, double t) {
    const double u = std::clamp((t - 0.055) / 0.18, 0.0, 1.0);
    Rgb c = Mix(Hex(0x4A6A24), Hex(0x9A4A22), Smooth(0.15, 0.85, u));
    c = Mix(c, Hex(0xC86A3A), 0.35 * Smooth(0.7, 1.0, u));
    const double vein = 0.5 + 0.5 * std::sin((s * 60 + 0.3 * Tfbm(s, t, 4, 221, 2)) * 6.2831853);
    c = c * (0.86 + 0.16 * vein);
    const double rim = std::max(Band(s, 0.752, 0.01, 0.015), Band(s, 0.99, 0.01, 0.015));
    c = Mix(c, Hex(0xD8C080), 0.35 * rim);
    return c * (0.92 + 0.12 * Tfbm(s, t, 16, 222, 3));
}

// Flowering plants: stems and disc leaves below, petals above, a pollen-yellow heart.
Rgb Flower(double s, double t, Rgb petal, Rgb petalTip, Rgb heart, std::uint32_t seed) {
    if (t < 0.47) {
        if (s > 0.55 && s < 0.80 && t < 0.16) {
            const Cell grain = Worley(s * 40, t * 40, seed + 5, 40, 40);
            Rgb c = Mix(heart, heart * 0.6, Smooth(0.2, 0.5, grain.f1));
            return c * (0.9 + 0.15 * Tfbm(s, t, 16, seed + 6, 2));
        }
        return Leaf(s, t, 0.30, Hex(0x2E6A24), Hex(0x5C9A38), Hex(0x9CC870), seed, 7.0);
    }
    const double v = (t - 0.47) / 0.53;
    Rgb c = Mix(petal, petalTip, Smooth(0.0, 1.0, v));
    const double vein = Band(Frac(s * 14 + 0.2 * Tfbm(s, t, 4, seed + 7, 2)), 0.5, 0.05, 0.08);
    c = Mix(c, petal * 0.75, 0.4 * vein * (1.0 - v));
    c = c * (0.93 + 0.1 * Tfbm(s, t, 16, seed + 8, 3));
    // Blend into the green over the seam.
    return Mix(Mix(Hex(0x4A8030), petal, 0.5), c, Smooth(0.47, 0.53, t));
}

Rgb PaintPlantTexel(int index, double s, double t) {
    switch (index) {
        case 0:  // the tube plant's arms, and the bulb of the bulb-head plant in its own patch
            if (s > 0.41 && s < 0.61 && t > 0.48 && t < 0.66) return Bulb(s, t);
            return TubeArms(s, t);
        case 2:
            return Blades(s, t, Hex(0x2A5A1C), Hex(0x8CC050), 2, 40);
        case 3:
            return Leaf(s, t, 0.37, Hex(0x2C7A2A), Hex(0x6AB040), Hex(0xA8D878), 3);
        case 4: {  // red macroalga fronds: s across a frond (0.006..0.392), t along it
            Rgb c = Blades(s, t, Hex(0x6A1020), Hex(0xD04868), 4, 18);
            c = Mix(c, Hex(0x4A0818), 0.25 * VeinNet(s, t, 20, 41));
            // A darker midrib down the frond and translucent, paler margins.
            c = Mix(c, Hex(0x50081A), 0.5 * Band(s, 0.199, 0.008, 0.012));
            const double margin = std::max(Band(s, 0.01, 0.012, 0.02), Band(s, 0.388, 0.012, 0.02));
            return Mix(c, Hex(0xF08898), 0.35 * margin);
        }
        case 5: {  // round pads on slim stems
            if (s > 0.82 && t < 0.17) return Blades(s, t * 4, Hex(0x4A6A28), Hex(0x6A8A38), 5, 60);
            const double cx = 0.65, ct = 0.35;
            const double ang = std::atan2(t - ct, s - cx);
            const double r = std::hypot(s - cx, t - ct);
            Rgb c = Mix(Hex(0x4C9A30), Hex(0x8CCC58), 0.5 + 0.5 * Tfbm(s, t, 4, 51, 4));
            const double radial = Band(Frac(ang / 6.2831853 * 18.0), 0.5, 0.05, 0.05) * Smooth(0.01, 0.05, r);
            c = Mix(c, Hex(0xC0E890), 0.5 * radial);
            c = Mix(c, Hex(0xB0E080), 0.2 * VeinNet(s, t, 24, 52));
            return c * (1.0 - 0.2 * Smooth(0.18, 0.26, r));
        }
        case 6: {  // fuzzy moss
            Rgb c = Mix(Hex(0x1E4A18), Hex(0x5A8A2C), 0.5 + 0.5 * Tfbm(s, t, 8, 61, 5));
            const double fuzz = Tfbm(s, t, 64, 62, 2);
            return c * (0.8 + 0.35 * fuzz);
        }
        case 8: {  // sword plant: parallel-veined blades running along t with their midribs at s 0.635
                   // and 0.78, fresh at the base (low t) and deep green at the tips; the stalk samples
                   // the same fibres above t 0.79, where they run down it
            const double mid = s < 0.715 ? 0.635 : 0.78;
            Rgb c = Mix(Hex(0x86BE4E), Hex(0x2C6E22), Smooth(0.5, 1.0, t));
            c = c * (0.84 + 0.3 * Tfbm(s, t, 4, 81, 4));
            const double fine = 0.5 + 0.5 * std::sin((s * 90 + 0.5 * Tfbm(s, t, 4, 82, 2)) * 6.2831853);
            c = c * (0.9 + 0.12 * fine);
            const double strong = Band(Frac(s * 14 + 0.3 * Tfbm(s, t, 4, 83, 2)), 0.5, 0.035, 0.05);
            c = Mix(c, Hex(0xB4DC84), 0.3 * strong);
            c = Mix(c, Hex(0x9CCC6C), 0.12 * VeinNet(s, t, 24, 84));
            c = Mix(c, Hex(0xCCEC9C), 0.7 * Band(s, mid, 0.004, 0.006));
            return c * (0.95 + 0.08 * Tfbm(s, t, 32, 85, 2));
        }
        case 9:
            return Rock(s, t, 90);
        case 10: {  // brown kelp
            Rgb c = Blades(s, t, Hex(0x4A3A14), Hex(0x9A7A30), 10, 8);
            const Cell bl = Worley(s * 10, t * 10, 101, 10, 10);
            return c * (0.85 + 0.2 * Smooth(0.0, 0.4, bl.f1));
        }
        case 11: {  // pink coral
            Rgb c = Mix(Hex(0xC85878), Hex(0xF4A8B8), 0.5 + 0.5 * Tfbm(s, t, 6, 111, 4));
            const Cell pit = Worley(s * 32, t * 32, 112, 32, 32, 0.7);
            return Mix(c, Hex(0x802040), 0.5 * (1.0 - Smooth(0.05, 0.15, pit.f1)));
        }
        case 12:
            return Flower(s, t, Hex(0xC01828), Hex(0xFF9090), Hex(0xF0C020), 120);
        case 13: {  // the stalk tuft: fine stalks sampled at t 0.70 (base) to 0.94 (tip)
            const double u = std::clamp((t - 0.70) / 0.24, 0.0, 1.0);
            Rgb c = Blades(s, u, Hex(0x2A5A18), Hex(0x8CB848), 13, 64);
            return Mix(c, Hex(0xB89A58), 0.35 * Smooth(0.85, 1.0, u));  // dry, straw-coloured tips
        }
        case 14: {  // algae film on silt
            Rgb c = Mix(Hex(0x6A5A3A), Hex(0x8A8A48), Smooth(-0.2, 0.4, Tfbm(s, t, 6, 141, 5)));
            return c * (0.88 + 0.2 * Tfbm(s, t, 48, 142, 2));
        }
        case 15:
            return Flower(s, t, Hex(0x8A3AA8), Hex(0xF0B8F0), Hex(0xF8D840), 150);
        case 16: {  // leaves with their midrib at s 0.726, stems above
            if (t > 0.672) return Blades(s, t, Hex(0x3A6A22), Hex(0x5A8A34), 16, 30);
            const Rgb c = Leaf(s, t, 0.72565, Hex(0x2E7426), Hex(0x70B444), Hex(0xB0DC80), 16, 10.0);
            // Fresh at the stalk (t 0), deeper and a little bronze toward the tip (t 0.67).
            return Mix(c * Rgb{1.06, 1.1, 0.9}, c * Rgb{0.92, 0.84, 0.72}, Smooth(0.05, 0.66, t));
        }
        default:
            return Flower(s, t, Hex(0xE07810), Hex(0xFFE070), Hex(0x8A4A10), 170);
    }
}

}  // namespace

Canvas PaintPlant(int index) {
    Canvas c(kSize, kSize);
    c.Fill([index](double s, double t) { return Clamp(PaintPlantTexel(index, s, t)); });
    // Plant kinds 14 and 15 draw with this texture on a unit that has no coordinates of its own,
    // so they see the corner texel: let the corner hold the material's mean colour.
    if (index == 0 || index == 3) c.SoftBorder(c.Mean(), 2);
    return c;
}

Canvas PaintLeafRing() {
    // A deep green lobed leaf of the leaf-ring plant.
    Canvas c(128, 128);
    c.Fill([](double s, double t) {
        const double x = s - 0.5, y = t - 0.5;
        const double ang = std::atan2(y, x);
        const double r = std::hypot(x, y) * 2.0;
        const double lobes = 0.86 + 0.1 * std::cos(ang * 7.0) + 0.03 * std::cos(ang * 31.0);
        const Rgb leaf = Leaf(s, t, 0.5, Hex(0x1E5A1C), Hex(0x4E8A30), Hex(0x94C070), 301, 6.0);
        const Rgb water = Hex(0x1A3A30);
        return Mix(leaf * (1.0 - 0.25 * Smooth(0.5, 1.0, r)), water, Smooth(lobes - 0.03, lobes, r));
    });
    return c;
}

}  // namespace assetgen
