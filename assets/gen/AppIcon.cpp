// The program's icon, on its windows and in the desktop's menus: a round orange fish in the tank's
// green water above its blue floor, inside a rounded glass pane. Each size is painted on its own,
// not scaled down from the largest: lines stay at least a pixel wide, and the small sizes leave out
// what would only be noise there (stripes, plants, bubbles, the glint), so the fish still reads at
// 16 pixels.
//
// Coordinates are the icon's unit square, x right and y down; each pixel is the mean of a grid of
// samples, which gives the edges their anti-aliasing.
#include <cmath>

#include "Paint.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSub = 8;

// The pane's rounded corners.
constexpr double kPaneRadius = 0.16;

// The fish: a round body facing right, the tail to the left.
constexpr double kBodyX = 0.56, kBodyY = 0.47, kBodyRx = 0.25, kBodyRy = 0.20;

double SdEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1.0) * std::min(rx, ry);
}

struct Detail {
    double px;        // one pixel in unit coordinates
    double paneHalf;  // half the pane's width: a margin of about 1/16, whole pixels
    double outline;   // the dark line round the fish and the pane
    bool stripes;     // fine detail: the body's stripes, the gill, the fins' rays, the floor's ripples
    bool plants;      // the plants on the floor
    bool bubbles;     // the bubbles rising from the fish
    bool glint;       // the pane's highlight and the eye's catch-light
    bool ventral;     // the fin under the belly
};

double FishBody(double x, double y) {
    return SdEllipse(x, y, kBodyX, kBodyY, kBodyRx, kBodyRy);
}

double FishFins(double x, double y, const Detail& d) {
    const double tail = SdPolygon(x, y, {0.34, 0.47, 0.12, 0.27, 0.19, 0.47, 0.12, 0.67});
    const double dorsal = SdPolygon(x, y, {0.42, 0.31, 0.52, 0.17, 0.62, 0.20, 0.68, 0.31});
    // Below 24 pixels the small fin under the belly would read as a stalk.
    if (!d.ventral) return std::min(tail, dorsal);
    const double ventral = SdPolygon(x, y, {0.48, 0.63, 0.54, 0.76, 0.62, 0.64});
    return std::min(tail, std::min(dorsal, ventral));
}

// The floor's top edge: a low swell, as the tank's sand rises and falls.
double FloorTop(double x) {
    return 0.80 + 0.025 * std::sin((x * 1.6 + 0.15) * 2 * kPi);
}

Rgb Water(double x, double y, const Detail& d) {
    // The tank's green backdrop, lighter near the surface, and a hint of depth toward the floor.
    Rgb c = Mix(Hex(0x5BEA6C), Hex(0x0E9E3C), Smooth(0.05, 0.85, y));
    if (d.glint) {
        // Soft slanted rays from the surface.
        const double band = std::fabs(std::sin((x * 0.9 + y * 0.45) * 3.2 * kPi));
        c = c + Rgb{1, 1, 1} * (0.07 * std::pow(band, 6.0) * (1.0 - Smooth(0.1, 0.7, y)));
    }
    return c;
}

Rgb Floor(double x, double y, const Detail& d) {
    const double depth = y - FloorTop(x);
    Rgb c = Mix(Hex(0x2A3FC0), Hex(0x101C78), Smooth(0.0, 0.12, depth));
    if (d.stripes) {
        // Ripples in the sand, darker in their troughs.
        const double ripple = std::sin((x * 7.0 + 0.4 * std::sin(y * 40.0)) * 2 * kPi);
        c = c * (0.92 + 0.08 * ripple);
    }
    return c;
}

// Blades of the plants on the floor, left and right of the fish: distance to the nearest blade.
double Plants(double x, double y) {
    struct Blade {
        double baseX, topX, topY, width;
    };
    static const Blade blades[] = {
        {0.16, 0.10, 0.42, 0.030}, {0.21, 0.26, 0.50, 0.028}, {0.26, 0.36, 0.64, 0.022},
        {0.84, 0.90, 0.52, 0.026}, {0.80, 0.74, 0.62, 0.022},
    };
    double best = 1e9;
    for (const Blade& b : blades) {
        // A blade bends: its middle leans out further than a straight line would.
        const int steps = 12;
        double px = b.baseX, py = 0.84;
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double bx = MixD(b.baseX, b.topX, t * (2.0 - t));
            const double by = MixD(0.84, b.topY, t);
            const double w = b.width * (1.0 - 0.8 * t);
            best = std::min(best, SdSegment(x, y, px, py, bx, by, w));
            px = bx;
            py = by;
        }
    }
    return best;
}

double Bubbles(double x, double y) {
    return std::min(SdCircle(x, y, 0.86, 0.33, 0.035),
                    std::min(SdCircle(x, y, 0.83, 0.20, 0.045), SdCircle(x, y, 0.89, 0.11, 0.025)));
}

Rgb FishColour(double x, double y, const Detail& d) {
    // Orange, darker along the back and pale toward the belly.
    const double v = (y - (kBodyY - kBodyRy)) / (2 * kBodyRy);
    Rgb c = Mix(Hex(0xE4580C), Hex(0xFF9A22), Smooth(0.0, 0.45, v));
    c = Mix(c, Hex(0xFFD690), Smooth(0.55, 1.0, v));
    if (d.stripes) {
        // The blue-grey bands of the tank's round fish, bowed with the body.
        const double u = x + 0.35 * (y - kBodyY) * (y - kBodyY) / kBodyRy;
        const double band = std::cos((u - kBodyX) * 2 * kPi * 4.2);
        c = Mix(c, Hex(0x3C68B8), 0.55 * Smooth(0.55, 0.85, band) * (1.0 - Smooth(0.70, 0.80, x)));
    }
    return c;
}

Rgb FinColour(double x, double y, const Detail& d) {
    Rgb c = Hex(0xF07A18);
    if (d.stripes) {
        // Rays spreading from the body.
        const double angle = std::atan2(y - kBodyY, x - kBodyX);
        c = c * (0.88 + 0.12 * std::cos(angle * 28.0));
    }
    return c;
}

// One sample's colour and cover (alpha 0 outside the pane).
Rgba Sample(double x, double y, const Detail& d) {
    const double pane = SdBox(x, y, 0.5, 0.5, d.paneHalf, d.paneHalf, kPaneRadius);
    if (pane > 0) return {};

    Rgb c = y > FloorTop(x) ? Floor(x, y, d) : Water(x, y, d);
    if (d.plants && Plants(x, y) < 0) c = Mix(Hex(0x2E7D1E), Hex(0x7CC24A), Smooth(0.84, 0.45, y));
    if (d.bubbles) {
        const double bubble = Bubbles(x, y);
        if (bubble < 0) {
            // A clear bubble: a light rim with the water showing through.
            c = Mix(c, Hex(0xE8FFF4), bubble > -0.012 ? 0.9 : 0.25);
        }
    }

    const double body = FishBody(x, y), fins = FishFins(x, y, d);
    const double fish = std::min(body, fins);
    if (fish < d.outline) {
        c = Hex(0x4A1A04);
        if (body < 0)
            c = FishColour(x, y, d);
        else if (fins < 0 && body > d.outline * 0.5)
            c = FinColour(x, y, d);
        // The gill's curve and the eye, on the body.
        if (body < 0) {
            if (d.stripes) {
                const double gill = std::fabs(SdCircle(x, y, 0.55, kBodyY, 0.18));
                if (gill < d.outline * 0.4 && x > 0.66 && std::fabs(y - kBodyY) < 0.11)
                    c = Mix(c, Hex(0x4A1A04), 0.6);
            }
            // At the small sizes the eye sits on a whole pixel, so it shows as one dark dot.
            const double eyeR = std::max(0.045, 0.75 * d.px);
            const double eyeX = d.stripes ? 0.70 : (std::floor(0.70 / d.px) + 0.5) * d.px;
            const double eyeY = d.stripes ? 0.43 : (std::floor(0.43 / d.px) + 0.5) * d.px;
            const double eye = SdCircle(x, y, eyeX, eyeY, eyeR);
            if (eye < 0) {
                c = Hex(0x101010);
                if (eyeR > 3.0 * d.px && SdCircle(x, y, eyeX, eyeY, eyeR * 0.55) > 0) c = Hex(0xFFF4E0);
                if (d.glint && SdCircle(x, y, eyeX - 0.008, eyeY - 0.008, eyeR * 0.22) < 0) c = Hex(0xFFFFFF);
            }
            // The mouth, a short dark line at the front.
            if (SdSegment(x, y, 0.77, 0.51, 0.81, 0.50, 0.5 * d.outline) < 0) c = Hex(0x4A1A04);
        }
    }

    // The pane's rim, and a glint along its top left as on the glass of a tank.
    if (pane > -d.outline) {
        c = Hex(0x0B3A2A);
    } else if (d.glint) {
        const double rim = pane + d.outline;  // 0 at the rim's inner edge
        if (rim > -0.035 && x + y < 0.9) c = Mix(c, Hex(0xFFFFFF), 0.45 * Smooth(-0.035, 0.0, rim));
    }
    return {c.r, c.g, c.b, 1.0};
}

}  // namespace

Canvas PaintAppIcon(int size) {
    Detail d;
    d.px = 1.0 / size;
    d.paneHalf = 0.5 - std::max(1, size / 16) * d.px;
    d.outline = std::max(1.0 / size, 0.018);
    d.stripes = size >= 48;
    d.plants = size >= 64;
    d.bubbles = size >= 32;
    d.glint = size >= 48;
    d.ventral = size >= 24;
    Canvas c(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Colours are averaged weighted by cover, so the transparent outside adds no dark fringe.
            Rgba sum;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Rgba s =
                        Sample((px + (sx + 0.5) / kSub) / size, (py + (sy + 0.5) / kSub) / size, d);
                    sum.r += s.r * s.a;
                    sum.g += s.g * s.a;
                    sum.b += s.b * s.a;
                    sum.a += s.a;
                }
            Rgba& p = c.At(px, py);
            if (sum.a > 0) p = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (kSub * kSub)};
        }
    return c;
}

}  // namespace assetgen
