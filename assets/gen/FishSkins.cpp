// Fish skins: one atlas per creature kind. The fish pass replaces the surface colour with the
// texture, so each skin carries its own shading: a darker back, a pale belly, a rounded flank and
// translucent fins.
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "FishSkinLayout.h"
#include "Noise.h"
#include "Paint.h"
#include "models/fish/SkinLayouts.h"

namespace assetgen {

namespace {

constexpr int kSize = 256;
constexpr double kPi = 3.14159265358979323846;

struct Look {
    Rgb back, flank, belly;
    Rgb fin, finEdge;
    Rgb iris;
    double scales;   // strength of the scale relief
    double rays;     // strength of the fin rays
    double lateral;  // strength of the lateral line
    bool paintEye;   // the kind has no eye of its own
};

Look LookOf(int kind) {
    switch (kind) {
        case 0:  // orange with white bands edged in black
            return {Hex(0xC84A0A), Hex(0xF07014), Hex(0xF8A050), Hex(0xF07A1C), Hex(0x16120E),
                    Hex(0xD06A20), 0.30,          0.7,           0.0,           false};
        case 1:  // deep warm-brown body with turquoise wavy lines
            return {Hex(0x7E3418), Hex(0xC8642A), Hex(0xD88C4C), Hex(0xB45A26), Hex(0x2AA8C8),
                    Hex(0xD02010), 0.15,          0.5,           0.2,           false};
        case 2:  // bright yellow, white spine at the tail root
            return {Hex(0xE0B40C), Hex(0xF6D41E), Hex(0xFCE878), Hex(0xF0C818), Hex(0xF8E488),
                    Hex(0x1C1C1C), 0.10,          0.6,           0.3,           false};
        case 4:  // powder blue, oblique stripes, two dark spots
            return {Hex(0x34628E), Hex(0x6E9FD0), Hex(0xB8D0E8), Hex(0x5A88B8), Hex(0xE8A040),
                    Hex(0xE07020), 0.25,          0.6,           0.2,           false};
        case 5:  // blue front fading to orange, red fins
            return {Hex(0x22508E), Hex(0x3C7CC8), Hex(0xD8E0E8), Hex(0xD02828), Hex(0xF4E8E0),
                    Hex(0xE0E0E8), 0.35,          0.7,           0.3,           false};
        case 6:  // white and yellow, black eye band, dark spot by the soft dorsal
            return {Hex(0xE8C418), Hex(0xF4F0E2), Hex(0xFAF8F0), Hex(0xF0C420), Hex(0x1A1A1A),
                    Hex(0x302010), 0.20,          0.5,           0.0,           false};
        case 7:  // scarlet with a dark flank stripe
            return {Hex(0x6E0E0E), Hex(0xC82828), Hex(0xE88070), Hex(0xD03030), Hex(0xF4A090),
                    Hex(0xC03020), 0.45,          0.7,           0.3,           false};
        case 8:  // golden with four black bands, red fins
            return {Hex(0x9A7420), Hex(0xE8C050), Hex(0xF2E4B8), Hex(0xD84818), Hex(0xE02810),
                    Hex(0xE8D080), 0.35,          0.7,           0.2,           false};
        case 9:  // stony mottled brown (also the rock of plant kind 12)
            return {Hex(0x54463A), Hex(0x7A6A58), Hex(0xA89882), Hex(0x6E604E), Hex(0x8A7C68),
                    Hex(0xD8A030), 0.15,          0.4,           0.0,           false};
        case 10:  // blue-green back with dark wavy bars, silver belly
            return {Hex(0x1A5260), Hex(0x5A8CA0), Hex(0xE2EAEE), Hex(0x4A6A78), Hex(0xA0B8C0),
                    Hex(0x202830), 0.10,          0.6,           0.4,           false};
        case 11:  // olive back, glowing blue stripe, red lower rear
            return {Hex(0x3A4630), Hex(0x8A9890), Hex(0xE8E8F0), Hex(0xC8C8C0), Hex(0xE8E8E8),
                    Hex(0x70C8E8), 0.10,          0.4,           0.0,           false};
        case 12:  // white with red-orange and black patches, big scales
            return {Hex(0xE8E4DC), Hex(0xF2F0EA), Hex(0xF8F6F2), Hex(0xEEECE8), Hex(0xF8F4F0),
                    Hex(0x202020), 0.50,          0.5,           0.0,           false};
        case 13:  // turquoise with pink-edged scales
            return {Hex(0x1A7064), Hex(0x28A890), Hex(0x70CCB0), Hex(0x30B0A0), Hex(0xE87898),
                    Hex(0xE0A020), 0.60,          0.6,           0.0,           false};
        case 14:  // smooth slate back, pale belly, no fin rays, painted eye
            return {Hex(0x46586C), Hex(0x7C8CA0), Hex(0xE4E8EC), Hex(0x56687C), Hex(0x3E4E60),
                    Hex(0x1A1A1E), 0.00,          0.0,           0.0,           true};
        case 15:  // cream with dense red-brown stripes, banded fins
            return {Hex(0xD8CCC0), Hex(0xF0E8E0), Hex(0xF8F4EE), Hex(0xF0E6DC), Hex(0xA02810),
                    Hex(0xC04010), 0.10,          0.8,           0.0,           false};
        case 16:  // yellow with black-ringed white spots
            return {Hex(0xD4A40E), Hex(0xF4C818), Hex(0xF8E084), Hex(0xF0D040), Hex(0xF8E898),
                    Hex(0x1E1E1E), 0.00,          0.4,           0.0,           false};
        case 17:  // gold with dark blue horizontal stripes
            return {Hex(0x8A8060), Hex(0xD8C070), Hex(0xF0E8C8), Hex(0xE8D8A0), Hex(0x1E2A78),
                    Hex(0xC8C8D8), 0.20,          0.6,           0.0,           false};
        case 18:  // olive back, pink band, black speckles
            return {Hex(0x46562C), Hex(0xA8A070), Hex(0xF0ECE0), Hex(0x8A8A60), Hex(0xF0F0E0),
                    Hex(0xE0C060), 0.10,          0.6,           0.3,           false};
        case 19:  // pink-red with a yellow eye
            return {Hex(0xA02630), Hex(0xE05A58), Hex(0xF2B4AC), Hex(0xE06060), Hex(0xF4A8A8),
                    Hex(0xF0C020), 0.45,          0.7,           0.3,           false};
        case 20:  // electric blue with yellow tail and lower fins
            return {Hex(0x0E32A0), Hex(0x1E5AE6), Hex(0x64A4F2), Hex(0x2A60E0), Hex(0xF8D020),
                    Hex(0x202020), 0.35,          0.6,           0.0,           false};
        case 21:  // green-gold with dark bars, orange lower fins
            return {Hex(0x465620), Hex(0xA0A848), Hex(0xE8E0B0), Hex(0x8C9050), Hex(0xE05020),
                    Hex(0xE0B030), 0.35,          0.7,           0.3,           false};
        case 22:  // royal blue with a black palette mark, yellow tail
            return {Hex(0x1C3CA8), Hex(0x2850C8), Hex(0x4A7CE0), Hex(0x2850C8), Hex(0x101010),
                    Hex(0x101010), 0.10,          0.5,           0.0,           false};
        case 23:  // orange-gold with a metallic sheen
            return {Hex(0xC85A0E), Hex(0xF08C1E), Hex(0xF8C478), Hex(0xF08020), Hex(0xF8D0A0),
                    Hex(0x202020), 0.55,          0.6,           0.2,           false};
        default:  // plain grey-green; the built classes' kinds have painters of their own
            return {Hex(0x4A5A50), Hex(0x8A9A90), Hex(0xE0E4E0), Hex(0x7A8A80), Hex(0xC0C8C0),
                    Hex(0xC8A020), 0.20,          0.5,           0.2,           false};
    }
}

fishskin::Region BodyRegion(const fishskin::Layout& layout) {
    for (std::size_t i = 0; i < layout.count; ++i)
        if (layout.regions[i].role == fishskin::Role::Body) return layout.regions[i];
    return layout.regions[0];
}

double Frac(double v) {
    return v - std::floor(v);
}

// A band of half-width w around c, softened over f.
double Band(double x, double c, double w, double f) {
    return 1.0 - Smooth(w, w + f, std::fabs(x - c));
}

// Relief of overlapping scales, staggered rows, in pixel units. Returns a brightness factor.
double ScaleRelief(double x, double y, double strength, double size) {
    if (strength <= 0.0) return 1.0;
    const double h = size * 0.8;
    const double row = std::floor(y / h);
    const double off = (static_cast<long>(row) & 1) ? size * 0.5 : 0.0;
    const double fx = Frac((x + off) / size);
    const double fy = Frac(y / h);
    // Each scale shows a rounded free edge toward the tail (+x).
    const double rr = std::hypot((fx - 0.15) / 0.95, (fy - 0.5) / 0.62);
    const double edge = Smooth(0.72, 0.98, rr);
    const double centre = 1.0 - Smooth(0.0, 0.7, rr);
    return 1.0 - strength * (0.30 * edge - 0.10 * centre);
}

// The kind's own markings over the countershaded base. u: snout to tail, v: belly to back.
Rgb Markings(int kind, Rgb c, double u, double v, double x, double y, std::uint32_t seed) {
    const double n = Fbm(x / 40.0, y / 40.0, seed + 7, 3);
    switch (kind) {
        case 0: {  // three white bands edged in black; the head band follows the gill cover
            const double wob = 0.012 * n;
            const double c0 = 0.19 + 0.05 * (v - 0.5) * (v - 0.5) * 4.0;
            const double centres[3] = {c0, 0.50 + 0.03 * std::sin(v * 3.0), 0.86};
            const double widths[3] = {0.055, 0.075, 0.035};
            for (int i = 0; i < 3; ++i) {
                const double d = std::fabs(u + wob - centres[i]);
                const double white = 1.0 - Smooth(widths[i], widths[i] + 0.006, d);
                const double black = 1.0 - Smooth(widths[i] + 0.012, widths[i] + 0.02, d);
                c = Mix(c, Hex(0x181410), black * (1 - white));
                c = Mix(c, Hex(0xF8F6F0), white);
            }
            return c;
        }
        case 1: {  // turquoise wavy lines over warm brown, faint dark bars
            const double bars = 0.5 + 0.5 * std::cos(u * 2 * kPi * 4.5);
            c = c * (1.0 - 0.10 * Smooth(0.6, 1.0, bars));
            const double w = Frac(v * 8.0 + 0.09 * std::sin(u * 26.0 + v * 5.0) + 0.05 * n);
            const double line = Band(w, 0.5, 0.10, 0.08);
            return Mix(c, Hex(0x3CB4C4), 0.85 * line);
        }
        case 2: {  // white spine on the tail root
            const double spot = 1.0 - Smooth(0.8, 1.0, std::hypot((u - 0.93) / 0.035, (v - 0.5) / 0.12));
            return Mix(c, Hex(0xF8F8F0), spot);
        }
        case 4: {  // darker oblique stripes and two spots
            const double s = std::sin((u * 7.0 + v * 2.5 + 0.3 * n) * 2 * kPi);
            c = c * (1.0 - 0.16 * Smooth(0.3, 0.9, s));
            const double spot1 = 1.0 - Smooth(0.7, 1.0, std::hypot((u - 0.5) / 0.035, (v - 0.55) / 0.09));
            const double spot2 = 1.0 - Smooth(0.7, 1.0, std::hypot((u - 0.94) / 0.03, (v - 0.5) / 0.08));
            return Mix(c, Hex(0x1C2838), 0.85 * std::max(spot1, spot2));
        }
        case 5: {  // blue front fading to orange rear, fine dark lines between the scale rows
            const Rgb rear = Mix(Hex(0xE8A020), Hex(0xF4C860), Smooth(0.3, 0.0, v));
            const double k = Smooth(0.35, 0.8, u + 0.1 * n);
            const double lum = Luma(c) / Luma(Hex(0x3C7CC8));
            c = Mix(c, rear * std::min(1.2, lum), k);
            const double line = Band(Frac(v * 10.0), 0.5, 0.05, 0.06);
            return c * (1.0 - 0.10 * line * Smooth(0.2, 0.4, v));
        }
        case 6: {  // white front, yellow rear, black eye band and a dark spot under the soft dorsal
            c = Mix(c, Mix(Hex(0xF6D020), Hex(0xE8B810), v), Smooth(0.35, 0.65, u + 0.15 * (v - 0.5)));
            const double lines = Band(Frac((u * 9.0 - v * 3.0)), 0.5, 0.06, 0.05);
            c = c * (1.0 - 0.12 * lines);
            const double band = Band(u, 0.11, 0.028, 0.01) * Smooth(0.02, 0.12, v);
            const double spot = 1.0 - Smooth(0.75, 1.0, std::hypot((u - 0.80) / 0.045, (v - 0.80) / 0.11));
            c = Mix(c, Hex(0x161616), band);
            c = Mix(
                c, Hex(0xF8F8F0),
                (1.0 - Smooth(1.0, 1.35, std::hypot((u - 0.80) / 0.045, (v - 0.80) / 0.11))) * (1 - spot));
            return Mix(c, Hex(0x14141A), spot);
        }
        case 7: {  // dark stripe along the flank
            const double stripe = Band(v + 0.02 * std::sin(u * 6.0), 0.52, 0.04, 0.04) * Smooth(0.1, 0.25, u);
            return Mix(c, Hex(0x4A0C0C), 0.8 * stripe);
        }
        case 8: {  // four black bands, red snout
            const double centres[4] = {0.11, 0.34, 0.60, 0.88};
            const double widths[4] = {0.03, 0.04, 0.045, 0.03};
            double b = 0;
            for (int i = 0; i < 4; ++i)
                b = std::max(b, Band(u + 0.015 * n + (v - 0.5) * 0.05, centres[i], widths[i], 0.012));
            c = Mix(c, Hex(0x181610), 0.92 * b);
            return Mix(c, Hex(0xD83018), 0.6 * Smooth(0.06, 0.0, u) * Smooth(0.1, 0.4, v));
        }
        case 9: {  // stony mottling: dark blotches, pale flecks
            const double m = Fbm(x / 22.0, y / 22.0, seed + 11, 4);
            c = Mix(c, Hex(0x3A3028), Smooth(0.05, 0.35, m) * 0.8);
            const Cell cell = Worley(x / 9.0, y / 9.0, seed + 3);
            const double fleck = (cell.id % 5 == 0) ? 1.0 - Smooth(0.12, 0.3, cell.f1) : 0.0;
            c = Mix(c, Hex(0xCABAA2), 0.7 * fleck);
            return Mix(c, Hex(0x6E7A50), 0.25 * Smooth(0.2, 0.6, Fbm(x / 60.0, y / 60.0, seed + 5, 2)));
        }
        case 10: {  // dark wavy bars over the back, silver sheen below
            const double w = std::sin((u * 22.0 + 0.6 * std::sin(v * 9.0 + u * 3.0) + 0.4 * n) * kPi);
            const double bars = Smooth(0.55, 0.85, w) * Smooth(0.55, 0.75, v);
            c = Mix(c, Hex(0x0E2630), 0.85 * bars);
            return c + Hex(0x141C20) * (Band(v, 0.35, 0.08, 0.1) * 0.8);
        }
        case 11: {  // glowing blue stripe, red lower rear half
            const double stripe = Band(v + 0.04 * u, 0.66, 0.055, 0.03);
            const double red = Smooth(0.38, 0.48, u) * (1.0 - Smooth(0.50, 0.56, v));
            c = Mix(c, Mix(Hex(0xE01818), Hex(0xF04040), v), red);
            return Mix(c, Mix(Hex(0x1890E0), Hex(0x58E0F8), Band(v + 0.04 * u, 0.66, 0.02, 0.03)), stripe);
        }
        case 12: {  // red-orange patches and a few black ones
            const double m = Fbm(x / 55.0, y / 55.0, seed + 21, 4);
            const double red = Smooth(0.02, 0.10, m + 0.15 * (v - 0.5));
            c = Mix(c, Mix(Hex(0xE84818), Hex(0xF06A28), Clamp01(n + 0.5)), red);
            const double k = Fbm(x / 30.0, y / 30.0, seed + 23, 3);
            return Mix(c, Hex(0x161414), Smooth(0.32, 0.40, k));
        }
        case 13: {  // pink-edged scales, pink markings around the snout and eye
            const double size = 7.0, h = size * 0.8;
            const double row = std::floor(y / h);
            const double fx = Frac((x + ((static_cast<long>(row) & 1) ? size * 0.5 : 0.0)) / size);
            const double fy = Frac(y / h);
            const double rr = std::hypot((fx - 0.15) / 0.95, (fy - 0.5) / 0.62);
            c = Mix(c, Hex(0xE890A8), 0.55 * Smooth(0.80, 0.97, rr) * Smooth(0.1, 0.3, v));
            const double mask = Smooth(0.22, 0.08, u);
            const double lines = Band(Frac(v * 5.0 + u * 3.0), 0.5, 0.10, 0.08) * mask;
            return Mix(c, Hex(0xE87898), 0.7 * lines);
        }
        case 14: {  // sharp countershading line, a pale patch on the flank
            const double line = 0.42 + 0.06 * std::sin(u * 5.0) + 0.02 * n;
            c = Mix(c, Hex(0xE0E4E8), Smooth(line, line - 0.06, v) * 0.7);
            return c;
        }
        case 15: {  // dense red-brown stripes, slanting on the flank
            const double w = Frac(u * 13.0 + (v - 0.5) * 1.2 + 0.25 * n);
            const double stripe = Band(w, 0.5, 0.22, 0.06);
            const double fine = Band(Frac(w + 0.5), 0.5, 0.04, 0.03) * 0.5;
            return Mix(c, Mix(Hex(0x9A2410), Hex(0xB84020), v), std::max(stripe, fine));
        }
        case 16: {  // white spots ringed in black
            const Cell cell = Worley(x / 13.0, y / 13.0, seed + 31, 0, 0, 0.5);
            const double ring = 1.0 - Smooth(0.34, 0.40, cell.f1);
            const double dot = 1.0 - Smooth(0.22, 0.27, cell.f1);
            c = Mix(c, Hex(0x161410), ring * Smooth(0.05, 0.2, v));
            return Mix(c, Hex(0xF8F6EC), dot * Smooth(0.05, 0.2, v));
        }
        case 17: {  // dark blue horizontal stripes
            const double w = Frac(v * 5.0 + 0.25 + 0.02 * std::sin(u * 12.0));
            const double stripe = Band(w, 0.5, 0.16, 0.05) * Smooth(0.08, 0.2, u) * Smooth(0.0, 0.12, v);
            return Mix(c, Hex(0x24307E), 0.9 * stripe);
        }
        case 18: {  // pink band and black speckles
            c = Mix(c, Hex(0xE07888), 0.75 * Band(v + 0.03 * n, 0.47, 0.07, 0.06) * Smooth(0.12, 0.3, u));
            const Cell cell = Worley(x / 6.0, y / 6.0, seed + 41);
            const double dot = (cell.id % 3 == 0) ? 1.0 - Smooth(0.12, 0.2, cell.f1) : 0.0;
            return Mix(c, Hex(0x141410), dot * Smooth(0.35, 0.6, v));
        }
        case 19: {  // faint golden lines along the lower flank
            const double line = Band(Frac(v * 7.0 + 0.1 * u), 0.5, 0.08, 0.06) * Smooth(0.6, 0.3, v);
            return Mix(c, Hex(0xF0C060), 0.35 * line);
        }
        case 20: {  // bright spots on the head, yellow lower rear
            const Cell cell = Worley(x / 7.0, y / 7.0, seed + 51);
            const double dot = (cell.id % 2 == 0) ? 1.0 - Smooth(0.1, 0.22, cell.f1) : 0.0;
            c = Mix(c, Hex(0x9AD4FF), 0.8 * dot * Smooth(0.3, 0.1, u));
            return Mix(c, Hex(0xF4D030), Smooth(0.8, 0.95, u) * Smooth(0.6, 0.3, v));
        }
        case 21: {  // six dark bars tapering toward the belly
            const double w = Frac(u * 6.2 - 0.15 + 0.03 * n);
            const double width = 0.16 * Smooth(0.15, 0.8, v);
            const double bar = Band(w, 0.5, width, 0.06) * Smooth(0.15, 0.35, u);
            return Mix(c, Hex(0x28300E), 0.75 * bar);
        }
        case 22: {  // black palette marking over the blue: a band from the eye that sweeps up and back
                    // to the tail root, holding a blue oval, and a yellow tail root
            double centre, half;
            if (u < 0.5) {
                centre = MixD(0.60, 0.70, Smooth(0.10, 0.5, u));
                half = MixD(0.05, 0.16, Smooth(0.10, 0.45, u));
            } else {
                centre = MixD(0.70, 0.48, Smooth(0.5, 0.95, u));
                half = MixD(0.16, 0.05, Smooth(0.55, 0.95, u));
            }
            const double band = Band(v + 0.01 * n, centre, half, 0.015) * Smooth(0.08, 0.12, u);
            const double oval = 1.0 - Smooth(0.85, 1.0, std::hypot((u - 0.47) / 0.12, (v - 0.73) / 0.05));
            c = Mix(c, Hex(0x0C0C14), band * (1.0 - oval));
            return Mix(c, Hex(0xF8D010), Smooth(0.92, 0.98, u));
        }
        case 23: {  // gold metallic sheen
            return c + Hex(0x281808) * Band(v, 0.58, 0.1, 0.12);
        }
        default:
            return c;
    }
}

Rgb BodyColour(int kind, const Look& L, double u, double v, double x, double y) {
    const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(kind) * 17u;
    // Countershading: pale belly, lit flank, dark back.
    Rgb c = Mix(L.belly, L.flank, Smooth(0.05, 0.5, v));
    c = Mix(c, L.back, Smooth(0.55, 0.97, v));
    c = Markings(kind, c, u, v, x, y, seed);

    // Gill cover and a slightly darker snout.
    if (kind != 14) {
        const double arc = 0.165 + 0.03 * (1.0 - 4.0 * (v - 0.5) * (v - 0.5));
        const double gill = Band(u, arc, 0.004, 0.006) * Smooth(0.05, 0.2, v) * Smooth(0.95, 0.8, v);
        c = c * (1.0 - 0.22 * gill) + Rgb{0.05, 0.05, 0.05} * Band(u, arc + 0.014, 0.003, 0.005);
    }
    c = c * (1.0 - 0.12 * Smooth(0.07, 0.0, u));

    // Lateral line: a dotted line following the back's curve.
    if (L.lateral > 0) {
        const double lv = 0.66 - 0.10 * u + 0.05 * std::sin(u * kPi);
        const double dots = 0.5 + 0.5 * std::cos(x * 1.2);
        c = c * (1.0 - L.lateral * 0.18 * Band(v, lv, 0.006, 0.008) * Smooth(0.17, 0.25, u) * dots);
    }

    c = c * ScaleRelief(x, y, L.scales, 6.0);

    // Roundness: the flank catches the light, top and bottom edges turn away from it.
    const double round = std::pow(std::sin(kPi * Clamp01(0.04 + 0.92 * v)), 0.45);
    c = c * (0.70 + 0.30 * round);
    c = c + Rgb{0.07, 0.07, 0.07} * std::exp(-std::pow((v - 0.62) / 0.10, 2.0)) * (0.6 + 0.4 * u);
    // The tail root narrows: darken the very end a little.
    c = c * (1.0 - 0.08 * Smooth(0.93, 1.0, u));

    c = c * (1.0 + 0.05 * Fbm(x / 9.0, y / 9.0, seed + 99, 3));
    return Clamp(c);
}

Rgb FinColour(int kind, const Look& L, fishskin::Role role, double u, double v, double x, double y) {
    const std::uint32_t seed = 5000u + static_cast<std::uint32_t>(kind) * 13u;
    Rgb c = L.fin;
    if (kind == 20 &&
        (role == fishskin::Role::Tail || role == fishskin::Role::Anal || role == fishskin::Role::Pelvic))
        c = L.finEdge;
    if (kind == 22 && (role == fishskin::Role::Tail || role == fishskin::Role::Pectoral)) c = Hex(0xF8D010);
    if (kind == 21 && (role == fishskin::Role::Pelvic || role == fishskin::Role::Anal)) c = Hex(0xE05020);
    if (kind == 9) c = Markings(9, Mix(L.flank, L.back, 0.3), u, v, x, y, seed);

    // Membrane: lighter and more watery away from the rays.
    const double wobble = 0.25 * Fbm(x / 40.0, y / 40.0, seed, 2);
    const double ray = Band(Frac(x / 4.5 + wobble), 0.5, 0.06, 0.12);
    c = Mix(c, Mix(c, Rgb{0.92, 0.94, 0.96}, 0.30), 0.40 * (1.0 - ray) * L.rays);
    c = c * (1.0 - 0.16 * ray * L.rays);
    c = c * (1.0 + 0.06 * L.rays * Fbm(x / 14.0, y / 6.0, seed + 2, 2));

    // Margin colour toward the ends of the rays.
    const double edge = std::max(Smooth(0.80, 0.98, v), Smooth(0.20, 0.02, v));
    switch (kind) {
        case 0:
        case 6:
        case 22:
            c = Mix(c, L.finEdge, 0.85 * edge);
            break;
        case 15: {  // banded rays
            const double bands = Band(Frac(v * 5.0 + 0.3 * std::sin(u * 7.0)), 0.5, 0.16, 0.06);
            c = Mix(c, Mix(L.finEdge, c, 0.2), 0.8 * bands);
            break;
        }
        case 17: {
            if (role == fishskin::Role::Tail || role == fishskin::Role::Anal)
                c = Mix(c, L.finEdge, 0.8 * Band(Frac(v * 4.0), 0.5, 0.14, 0.06));
            break;
        }
        case 18: {
            const Cell cell = Worley(x / 6.0, y / 6.0, seed + 1);
            const double dot = (cell.id % 3 == 0) ? 1.0 - Smooth(0.12, 0.2, cell.f1) : 0.0;
            if (role == fishskin::Role::Tail || role == fishskin::Role::Dorsal)
                c = Mix(c, Hex(0x141410), dot);
            if (role == fishskin::Role::Pelvic || role == fishskin::Role::Anal)
                c = Mix(c, L.finEdge, 0.8 * edge);
            break;
        }
        case 12: {
            const double m = Fbm(x / 30.0, y / 30.0, seed + 3, 3);
            c = Mix(c, Hex(0xF06A28), 0.8 * Smooth(0.1, 0.2, m));
            break;
        }
        case 8:
            c = Mix(c, Hex(0x181610), 0.7 * Smooth(0.35, 0.1, v) * (role == fishskin::Role::Dorsal));
            break;
        default:
            c = Mix(c, L.finEdge, 0.55 * edge);
            break;
    }
    return Clamp(c * (1.0 + 0.04 * Fbm(x / 8.0, y / 8.0, seed + 9, 2)));
}

// An eye filling the rectangle: dark socket ring, streaked iris, pupil and two highlights.
Rgb EyeColour(const Look& L, double u, double v, Rgb surround) {
    const double du = (u - 0.5) / 0.5, dv = (v - 0.5) / 0.5;
    const double r = std::hypot(du, dv);
    const double ang = std::atan2(dv, du);
    Rgb iris = L.iris * (0.85 + 0.25 * std::sin(ang * 11.0) * std::sin(ang * 5.0 + 1.0));
    iris = Mix(iris * 1.25, iris * 0.55, Smooth(0.45, 0.8, r));
    Rgb c = surround * 0.8;
    c = Mix(c, Hex(0x121214), 1.0 - Smooth(0.90, 0.98, r));
    c = Mix(c, iris, 1.0 - Smooth(0.76, 0.84, r));
    const double pupil = r / 0.44;
    c = Mix(c, Hex(0x0A0A0E), 1.0 - Smooth(0.92, 1.0, pupil));
    const double h1 = std::hypot((u - 0.37) / 0.13, (v - 0.66) / 0.13);
    const double h2 = std::hypot((u - 0.63) / 0.06, (v - 0.36) / 0.06);
    c = Mix(c, Rgb{1, 1, 1}, 0.9 * (1.0 - Smooth(0.6, 1.0, h1)));
    c = Mix(c, Rgb{1, 1, 1}, 0.6 * (1.0 - Smooth(0.5, 1.0, h2)));
    return Clamp(c);
}

// ---------------------------------------------------------------------------------------------------
// The built classes' skins (kinds 3 and 24), painted straight from the atlases their meshes read
// (models/fish/SkinLayouts.h). Their bodies wrap around: v runs from the belly midline (0) over the
// flank (0.5) to the back midline (1), so the back's paint is what the fish shows from above and the
// belly's what it shows from below.
// ---------------------------------------------------------------------------------------------------

using PartPaint = std::function<Rgb(const skinlayout::Region& r, double u, double v, double x, double y)>;

// Every texel whose centre lies in a region takes that region's paint. A texel outside every region
// but within two texels of one takes the paint of the nearest point on that region's edge, since linear
// filtering at a rectangle's edge reads the texel beyond it; texels farther off get the ground colour.
// The painters get u, v in the region (0..1) and the texel's place in pixels (x right, y down).
Canvas PaintAtlas(skinlayout::Atlas atlas, Rgb ground, const PartPaint& paint) {
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double s = c.S(x), t = c.T(y);
            const skinlayout::Region* best = nullptr;
            double bestDistance = 2.0;
            for (const skinlayout::Region& r : atlas) {
                const double ds = std::max({r.rect.s0 - s, s - r.rect.s1, 0.0}) * kSize;
                const double dt = std::max({r.rect.t0 - t, t - r.rect.t1, 0.0}) * kSize;
                const double d = std::max(ds, dt);
                if (d < bestDistance) {
                    best = &r;
                    bestDistance = d;
                }
            }
            Rgb col = ground;
            if (best) {
                // Outside the rectangle, the paint of the nearest point on its edge.
                const skinlayout::Rect& r = best->rect;
                const double es = std::clamp(s, r.s0, r.s1), et = std::clamp(t, r.t0, r.t1);
                col = paint(*best, (es - r.s0) / (r.s1 - r.s0), (et - r.t0) / (r.t1 - r.t0), es * kSize,
                            (1.0 - et) * kSize);
            }
            c.At(x, y) = {col.r, col.g, col.b, 1.0};
        }
    return c;
}

// Fin rays: thin darker lines along v, `count` of them across u.
double Rays(double u, double count, double wobble) {
    return Band(Frac(u * count + wobble), 0.5, 0.07, 0.10);
}

// --- Kind 3: a silver angelfish with black vertical bars -----------------------------------------------

// The bars as places along the body (u, snout to tail root): through the eye, the broad main bar from
// the front of the sail to the front of the anal fin, the rear bar over both fins' rear halves, and a
// faint one at the tail root; two faint thin ones between.
struct AngelBar {
    double centre, half, strength;
};
constexpr AngelBar kAngelBars[] = {
    {0.130, 0.028, 0.92}, {0.467, 0.036, 0.95}, {0.780, 0.030, 0.92},
    {0.950, 0.012, 0.55}, {0.300, 0.010, 0.22}, {0.625, 0.010, 0.20},
};
constexpr Rgb kAngelBlack = Hex(0x17171C);

double AngelBarsAt(double u, double wobble) {
    double b = 0;
    for (const AngelBar& bar : kAngelBars)
        b = std::max(b, bar.strength * Band(u + wobble, bar.centre, bar.half, 0.010));
    return b;
}

Rgb AngelBody(double u, double v, double x, double y) {
    const std::uint32_t seed = 3100;
    // Silver: a near-white belly, a cool silver flank and an olive-grey back with a warm nape.
    Rgb c = Mix(Hex(0xEEF0EC), Hex(0xD3D8D8), Smooth(0.0, 0.45, v));
    c = Mix(c, Hex(0x8C9086), Smooth(0.64, 1.0, v));
    c = Mix(c, Hex(0x9C9070), 0.30 * Smooth(0.7, 1.0, v) * Smooth(0.40, 0.08, u));
    // A soft silver sheen along the upper flank, a faint blue one below it.
    c = c + Rgb{0.06, 0.06, 0.06} * std::exp(-std::pow((v - 0.62) / 0.12, 2.0));
    c = c + Rgb{-0.02, 0.0, 0.03} * std::exp(-std::pow((v - 0.35) / 0.12, 2.0));
    // Texels run about twice as far round the body as along it: squash the scales to match.
    c = c * ScaleRelief(x, y * 1.9, 0.08, 5.0);
    // The gill cover's edge and the mouth's lips.
    const double arc = 0.215 + 0.03 * (1.0 - 4.0 * (v - 0.5) * (v - 0.5));
    c = c * (1.0 - 0.16 * Band(u, arc, 0.004, 0.006) * Smooth(0.1, 0.25, v) * Smooth(0.92, 0.8, v));
    const double lips = std::max(Band(v, 0.42, 0.025, 0.02), Band(v, 0.62, 0.025, 0.02));
    c = Mix(c, Hex(0x5A5A56), 0.55 * lips * Smooth(0.08, 0.03, u));
    // The bars, lightly curved and ragged-edged, a little weaker on the belly midline.
    const double n = Fbm(x / 18.0, y / 18.0, seed, 3);
    const double lean = 0.012 * std::sin((v - 0.5) * kPi);
    c = Mix(c, kAngelBlack, AngelBarsAt(u, lean + 0.006 * n) * (1.0 - 0.25 * Smooth(0.12, 0.0, v)));
    // The flat sides face the viewer; only the two midlines turn away.
    c = c * (0.80 + 0.20 * std::pow(std::sin(kPi * Clamp01(0.03 + 0.94 * v)), 0.5));
    c = c * (1.0 - 0.06 * Smooth(0.92, 1.0, u));
    return Clamp(c * (1.0 + 0.04 * Fbm(x / 7.0, y / 7.0, seed + 1, 2)));
}

// Fin membrane: smoky silver at the root, clearer toward a pale margin, with fine rays. `bars` holds
// the body's bars where they run on into this fin (fin u of centre and half width).
Rgb AngelFin(double u, double v, double x, double y, double rays, std::initializer_list<AngelBar> bars) {
    const std::uint32_t seed = 3200;
    Rgb c = Mix(Hex(0xA8AEB0), Hex(0xD6DCDE), Smooth(0.0, 0.8, v));
    const double ray = Rays(u, rays, 0.15 * Fbm(x / 30.0, y / 30.0, seed, 2));
    c = c * (1.0 - 0.16 * ray);
    double b = 0;
    for (const AngelBar& bar : bars) b = std::max(b, bar.strength * Band(u, bar.centre, bar.half, 0.02));
    c = Mix(c, Mix(kAngelBlack, Hex(0x3A3C44), 0.5 * v), b * (1.0 - 0.3 * Smooth(0.6, 1.0, v)));
    c = c * (1.0 - 0.18 * Band(v, 0.86, 0.015, 0.02));
    c = Mix(c, Hex(0xF2F4F2), 0.8 * Smooth(0.90, 0.985, v));
    return Clamp(c * (1.0 + 0.04 * Fbm(x / 8.0, y / 8.0, seed + 1, 2)));
}

Rgb AngelEye(double u, double v) {
    const double du = (u - 0.5) / 0.5, dv = (v - 0.5) / 0.5;
    const double r = std::hypot(du, dv);
    const double ang = std::atan2(dv, du);
    // A silver-gold iris flushed red above, crossed by the head bar.
    Rgb iris = Mix(Hex(0xC8B47A), Hex(0xD0321C), Smooth(-0.1, 0.7, dv));
    iris = iris * (0.85 + 0.2 * std::sin(ang * 13.0) * std::sin(ang * 5.0 + 1.0));
    iris = Mix(iris, kAngelBlack, 0.55 * Band(du, 0.0, 0.28, 0.2));
    Rgb c = kAngelBlack;
    c = Mix(c, iris, 1.0 - Smooth(0.74, 0.82, r));
    c = Mix(c, Hex(0x060608), 1.0 - Smooth(0.38, 0.44, r));
    c = Mix(c, Rgb{1, 1, 1},
            0.9 * (1.0 - Smooth(0.5, 1.0, std::hypot((u - 0.38) / 0.12, (v - 0.64) / 0.12))));
    return Clamp(c);
}

Canvas PaintAngelfish() {
    using skinlayout::Part;
    return PaintAtlas(
        skinlayout::AtlasOf(skinlayout::fish3::kRegions), Hex(0xC4C8C8),
        [](const skinlayout::Region& r, double u, double v, double x, double y) -> Rgb {
            switch (r.part) {
                case Part::kBody:
                    return AngelBody(u, v, x, y);
                case Part::kDorsal:  // root from x -0.176 to 0.125: the main and rear bars
                    return AngelFin(u, v, x, y, 22,
                                    {{0.25, 0.05, 0.9}, {0.73, 0.045, 0.9}, {0.01, 0.012, 0.6}});
                case Part::kAnal:  // root from x -0.093 to 0.117: the main bar's end, the rear bar
                    return AngelFin(u, v, x, y, 12, {{0.0, 0.05, 0.9}, {0.66, 0.06, 0.9}});
                case Part::kTail: {  // u from the upper corner to the lower: dark outer rays
                    Rgb c = AngelFin(u, v, x, y, 14, {{0.0, 0.03, 0.55}, {1.0, 0.03, 0.55}});
                    // The tail-root bar at its base and two faint bands across the fan.
                    c = Mix(c, kAngelBlack, 0.6 * Smooth(0.14, 0.04, v));
                    const double bands = std::max(Band(v, 0.42, 0.02, 0.03), Band(v, 0.68, 0.02, 0.03));
                    return c * (1.0 - 0.22 * bands);
                }
                case Part::kPectoral:  // nearly clear: the silver of the flank behind it
                    return Mix(AngelFin(u, v, x, y, 9, {}), Hex(0xCDD3D4), 0.4);
                case Part::kStreamer: {  // the sail's trailing tip: pale, one ray along it
                    Rgb c = Mix(Hex(0xD6DCDE), Hex(0xF0F2F2), Smooth(0.0, 0.6, v));
                    c = c * (1.0 - 0.15 * Band(u, 0.5, 0.06, 0.08));
                    return Mix(c, Hex(0xC8CCCC), Smooth(0.8, 1.0, v));
                }
                case Part::kPelvic: {  // a thread: dark at its base, then white to the tip
                    Rgb c = Mix(Hex(0x2A2A30), Hex(0xF0F0EA), Smooth(0.08, 0.26, v));
                    c = Mix(c, Hex(0xE8E4C8), 0.4 * Smooth(0.4, 0.9, v));
                    return c * (1.0 - 0.10 * Band(u, 0.5, 0.08, 0.1));
                }
                case Part::kEye:
                    return AngelEye(u, v);
                case Part::kRearDorsal:
                    break;
            }
            return Hex(0xC4C8C8);
        });
}

// --- Kind 24: the predator -----------------------------------------------------------------------------

constexpr Rgb kPredatorInk = Hex(0x0C1015);
// The end of the strip of the body's paint that the jaws read (u of the body).
constexpr double kJawEnd = (skinlayout::fish24::kUpperJaw.s1 - skinlayout::fish24::kBody.s0) /
                           (skinlayout::fish24::kBody.s1 - skinlayout::fish24::kBody.s0);

// The predator's body. The snout end (u below 0.05) is also what the jaws read: the upper jaw from the
// lip (v 0.45) to the back, the lower jaw from the belly to its lip (v 0.41); the gape lies between.
Rgb PredatorBody(double u, double v, double x, double y) {
    const std::uint32_t seed = 2400;
    const double n = Fbm(x / 36.0, y / 36.0, seed, 3);
    // Countershading: a bone-white belly, a silver lower flank, a slate upper flank and a near-black
    // back midline, divided by a ragged line low on the flank.
    const double line = 0.43 + 0.025 * std::sin(u * 17.0 + 1.0) + 0.05 * n;
    Rgb c = Mix(Hex(0xE6E4DA), Hex(0xAEB6BC), Smooth(0.10, 0.38, v));
    c = Mix(c, Hex(0x4A5664), Smooth(line - 0.035, line + 0.035, v));
    c = Mix(c, Hex(0x36414E), Smooth(0.62, 0.85, v));
    c = Mix(c, Hex(0x1C232C), Smooth(0.88, 1.0, v));
    // Flank stripes: dark bars slanting back toward the top, pointed low on the flank; over the back
    // they stay as darker cross-bands, seen from above.
    const double w = Frac(u * 10.0 - 0.9 * v + 0.25 * Fbm(x / 24.0, y / 24.0, seed + 1, 3));
    const double width = 0.17 * Smooth(0.30, 0.62, v);
    const double bar =
        Band(w, 0.5, width, 0.05) * Smooth(0.17, 0.24, u) * Smooth(0.99, 0.93, u) * Smooth(0.30, 0.42, v);
    c = Mix(c, kPredatorInk, 0.72 * bar);
    // Lateral line: pale dashes along the flank.
    const double lv = 0.53 - 0.05 * u + 0.03 * std::sin(u * kPi);
    const double dashes = Smooth(0.2, 0.6, 0.5 + 0.5 * std::cos(x * 1.4));
    c = Mix(c, Hex(0xC6CED4), 0.55 * Band(v, lv, 0.004, 0.006) * dashes * Smooth(0.17, 0.22, u));
    // Head: a dark mask from the snout through the eye to the gill cover, a silver cheek below it, the
    // gill cover's hard edge, and the gape running back from the jaws. The eye sits on the rear end of
    // the upper jaw (its v 0.68 there) and on the body's flank (v 0.5), so the mask runs higher on the
    // jaw's strip than on the body behind it.
    const double maskCentre = u < kJawEnd ? 0.66 : 0.50 + 0.8 * (u - kJawEnd);
    const double mask = Band(v, maskCentre, u < kJawEnd ? 0.09 : 0.065, 0.03) * Smooth(0.16, 0.11, u);
    c = Mix(c, Hex(0x141920), 0.85 * mask);
    c = Mix(c, Hex(0xC4CCD0), 0.35 * Band(v, 0.36, 0.12, 0.08) * Band(u, 0.09, 0.045, 0.03));
    const double arc = 0.15 + 0.03 * (1.0 - 4.0 * (v - 0.5) * (v - 0.5));
    const double gill = Band(u, arc, 0.003, 0.004) * Smooth(0.08, 0.18, v) * Smooth(0.92, 0.82, v);
    c = Mix(c, kPredatorInk, 0.75 * gill);
    c = c + Rgb{0.05, 0.05, 0.05} * Band(u, arc + 0.012, 0.004, 0.006) * Smooth(0.2, 0.3, v) *
                Smooth(0.8, 0.7, v);
    // The gape: on the body behind the jaws the lips' line runs at v 0.2.
    const double gape = Band(v, 0.21 + 0.3 * (u - kJawEnd), 0.012, 0.008) * Smooth(0.11, 0.07, u) *
                        Smooth(kJawEnd - 0.004, kJawEnd + 0.004, u);
    c = Mix(c, Hex(0x200C0E), 0.9 * gape);
    // Teeth along both lips, as the jaws show them: pale points standing off each lip's edge, from just
    // behind the tip.
    if (u < kJawEnd) {
        const double f = 1.0 - std::fabs(2.0 * Frac(u / 0.0122) - 1.0);  // one tooth per 0.0122
        const double upper = Smooth(0.455 + 0.05 * f, 0.445 + 0.05 * f, v) * Smooth(0.44, 0.45, v);
        const double lower = Smooth(0.40 - 0.05 * f, 0.41 - 0.05 * f, v) * Smooth(0.415, 0.405, v);
        c = Mix(c, Hex(0xF2EEE0), 0.9 * std::max(upper, lower) * Smooth(0.006, 0.01, u));
    }
    // Roundness: the back and belly midlines turn away a little; a faint sheen on the upper flank.
    c = c * (0.80 + 0.20 * std::pow(std::sin(kPi * Clamp01(0.02 + 0.96 * v)), 0.5));
    c = c + Rgb{0.04, 0.045, 0.05} * std::exp(-std::pow((v - 0.58) / 0.08, 2.0)) * Smooth(0.15, 0.3, u);
    c = c * ScaleRelief(x * 0.6, y, 0.08, 4.0);
    c = c * (1.0 - 0.10 * Smooth(0.93, 1.0, u));
    return Clamp(c * (1.0 + 0.05 * Fbm(x / 8.0, y / 8.0, seed + 2, 3)));
}

// Fins: a dark root, smoky slate membrane between darker rays and a near-black margin; the fins under
// the belly are paler. Where one fin's free edge meets the next fin's root in the atlas both are dark,
// so a coordinate on the shared edge reads no stray colour.
Rgb PredatorFin(double u, double v, double x, double y, double rays, bool pale) {
    const std::uint32_t seed = 2500;
    const Rgb root = pale ? Hex(0x2A323C) : Hex(0x222A33);
    const Rgb membrane = pale ? Hex(0x8C969E) : Hex(0x566270);
    Rgb c = Mix(root, membrane, Smooth(0.0, 0.35, v));
    const double ray = Rays(u, rays, 0.1 * Fbm(x / 30.0, y / 30.0, seed, 2));
    c = Mix(c, c * 0.55, 0.7 * ray);
    c = Mix(c, kPredatorInk, Smooth(0.74, 0.92, v));
    return Clamp(c * (1.0 + 0.05 * Fbm(x / 8.0, y / 8.0, seed + 1, 2)));
}

// A cold yellow eye with a slit pupil under a dark brow, in the dark of the mask.
Rgb PredatorEye(double u, double v) {
    const double du = (u - 0.5) / 0.5, dv = (v - 0.5) / 0.5;
    const double r = std::hypot(du, dv);
    const double ang = std::atan2(dv, du);
    Rgb iris = Mix(Hex(0xF2DC30), Hex(0xC06A10), Smooth(0.35, 0.8, r));
    iris = iris * (0.85 + 0.2 * std::sin(ang * 11.0) * std::sin(ang * 4.0 + 0.5));
    iris = Mix(iris, iris * 0.35, Smooth(0.25, 0.85, dv));  // the brow's shadow
    Rgb c = Hex(0x141920);
    c = Mix(c, kPredatorInk, 1.0 - Smooth(0.9, 0.99, r));
    c = Mix(c, iris, 1.0 - Smooth(0.76, 0.84, r));
    const double slit = std::max(std::fabs(du) / 0.13, std::hypot(du / 0.4, dv / 0.78));
    c = Mix(c, Hex(0x050608), 1.0 - Smooth(0.9, 1.0, slit));
    c = Mix(c, Rgb{1, 1, 1},
            0.8 * (1.0 - Smooth(0.5, 1.0, std::hypot((u - 0.36) / 0.09, (v - 0.58) / 0.09))));
    return Clamp(c);
}

Canvas PaintPredator() {
    using skinlayout::Part;
    namespace atlas = skinlayout::fish24;
    return PaintAtlas(skinlayout::AtlasOf(atlas::kRegions), Hex(0x3A4450),
                      [](const skinlayout::Region& r, double u, double v, double x, double y) -> Rgb {
                          switch (r.part) {
                              case Part::kBody:
                                  return PredatorBody(u, v, x, y);
                              case Part::kDorsal:  // spiny
                                  return PredatorFin(u, v, x, y, 7, false);
                              case Part::kRearDorsal:
                                  return PredatorFin(u, v, x, y, 5, false);
                              case Part::kPectoral:
                                  return PredatorFin(u, v, x, y, 9, false);
                              case Part::kPelvic:
                                  return PredatorFin(u, v, x, y, 4, true);
                              case Part::kAnal:
                                  return PredatorFin(u, v, x, y, 6, true);
                              case Part::kTail: {
                                  // The body's last ring reads s 0.86, the tail's first texel column. The
                                  // tail's own mesh reads that column only near its root (t below 0.35), so
                                  // above that it carries the body's tail root.
                                  const double s = x / kSize, t = 1.0 - y / kSize;
                                  if (s < atlas::kTail.s0 + 1.0 / kSize && t > 0.40) {
                                      const double bv = Clamp01((t - atlas::kBody.t0) /
                                                                (atlas::kBody.t1 - atlas::kBody.t0));
                                      return PredatorBody(1.0, bv, x, y);
                                  }
                                  return PredatorFin(u, v, x, y, 11, false);
                              }
                              case Part::kEye:
                                  return PredatorEye(u, v);
                              case Part::kStreamer:
                                  break;
                          }
                          return Hex(0x3A4450);
                      });
}

}  // namespace

Canvas PaintFishSkin(int kind) {
    if (kind == 3) return PaintAngelfish();
    if (kind == 24) return PaintPredator();
    const Look L = LookOf(kind);
    const fishskin::Layout layout = fishskin::LayoutOf(kind);
    const fishskin::Region body = BodyRegion(layout);
    Canvas c(kSize, kSize);
    const auto px = [](double s) { return s * kSize; };
    const auto py = [](double t) { return (1.0 - t) * kSize; };

    // Whatever no part claims is fin membrane, so filtering at region edges stays in family.
    c.Fill([&](double s, double t) {
        return Mix(FinColour(kind, L, fishskin::Role::Fin, s, t, px(s), py(t)), L.flank, 0.35);
    });
    const auto bodyAt = [&](double s, double t) {
        const double u = Clamp01((s - body.s0) / (body.s1 - body.s0));
        const double v = Clamp01((t - body.t0) / (body.t1 - body.t0));
        return BodyColour(kind, L, u, v, px(s), py(t));
    };
    for (std::size_t i = 0; i < layout.count; ++i) {
        const fishskin::Region& r = layout.regions[i];
        switch (r.role) {
            case fishskin::Role::Body:
            case fishskin::Role::Head:
                c.FillRect(r.s0, r.s1, r.t0, r.t1,
                           [&](double, double, double s, double t) { return bodyAt(s, t); });
                break;
            case fishskin::Role::Eye:
                break;
            default:
                c.FillRect(r.s0, r.s1, r.t0, r.t1, [&](double u, double v, double s, double t) {
                    return FinColour(kind, L, r.role, u, v, px(s), py(t));
                });
                break;
        }
    }
    for (std::size_t i = 0; i < layout.count; ++i) {
        const fishskin::Region& r = layout.regions[i];
        if (r.role != fishskin::Role::Eye) continue;
        c.FillRect(r.s0, r.s1, r.t0, r.t1, [&](double u, double v, double, double) {
            return EyeColour(L, u, v, Mix(L.flank, L.back, 0.4));
        });
    }
    if (L.paintEye) {
        // An eye painted on the head for kinds without an eye of their own.
        const double cs = body.s0 + 0.085 * (body.s1 - body.s0);
        const double ct = body.t0 + 0.62 * (body.t1 - body.t0);
        const double rs = 0.022, rt = 0.022;
        c.FillRect(cs - rs, cs + rs, ct - rt, ct + rt, [&](double u, double v, double s, double t) {
            const double r = std::hypot(u - 0.5, v - 0.5) * 2.0;
            const Rgb skin = bodyAt(s, t);
            const Rgb eye = EyeColour(L, 0.5 + (u - 0.5) * 1.15, 0.5 + (v - 0.5) * 1.15, skin);
            return Mix(eye, skin, Smooth(0.9, 1.0, r));
        });
    }
    return c;
}

}  // namespace assetgen
