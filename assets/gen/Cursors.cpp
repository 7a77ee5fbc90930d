// Tool cursors, 32 x 32 with alpha: white shapes with a dark outline so they read on any water,
// and a touch of colour for what each tool does. Coordinates are pixels, x right, y down.
#include <cmath>
#include <functional>

#include "Paint.h"

namespace assetgen {

namespace {

constexpr int kSize = 32;
constexpr int kSub = 5;
constexpr double kOutline = 1.3;

using Sdf = std::function<double(double, double)>;

class Pen {
public:
    explicit Pen(Canvas& c) : m_c(c) {}

    // Paints the shape with anti-aliased coverage, over what is there.
    void Fill(const Sdf& sd, Rgb colour, double alpha = 1.0) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx)
                        if (sd(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub) < 0) ++hits;
                if (hits == 0) continue;
                const double a = alpha * hits / (kSub * kSub);
                Rgba& p = m_c.At(x, y);
                const double outA = a + p.a * (1 - a);
                p.r = (colour.r * a + p.r * p.a * (1 - a)) / outA;
                p.g = (colour.g * a + p.g * p.a * (1 - a)) / outA;
                p.b = (colour.b * a + p.b * p.a * (1 - a)) / outA;
                p.a = outA;
            }
    }
    // Outline first, then the body.
    void Shape(const Sdf& sd, Rgb colour, double outline = kOutline) {
        Fill([&](double x, double y) { return sd(x, y) - outline; }, Hex(0x101418));
        Fill(sd, colour);
    }

private:
    Canvas& m_c;
};

const Rgb kWhite = Hex(0xF8F8F8);

Sdf Union(Sdf a, Sdf b) {
    return [a, b](double x, double y) { return std::min(a(x, y), b(x, y)); };
}

// An arrow from (ax, ay) to its tip (bx, by).
Sdf Arrow(double ax, double ay, double bx, double by, double shaft, double head) {
    const double dx = bx - ax, dy = by - ay;
    const double len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    const double hx = bx - ux * head * 1.1, hy = by - uy * head * 1.1;
    const std::vector<double> tri = {bx, by, hx - uy * head, hy + ux * head, hx + uy * head, hy - ux * head};
    return [=](double x, double y) {
        return std::min(SdSegment(x, y, ax, ay, hx, hy, shaft), SdPolygon(x, y, tri));
    };
}

// The pointing hand; pressed bends the finger onto the surface.
void Hand(Pen& pen, bool pressed) {
    const double tipY = pressed ? 7.5 : 3.0;
    const Rgb shade = Hex(0xD8DEE4);
    // Palm and thumb first, then the folded fingers over them, each with its own outline.
    pen.Shape([](double x, double y) { return SdBox(x, y, 17.0, 22.0, 6.2, 6.0, 3.0); }, kWhite);
    pen.Shape([](double x, double y) { return SdSegment(x, y, 11.5, 21.5, 7.0, 16.5, 2.2); }, kWhite);
    pen.Shape([=](double x, double y) { return SdSegment(x, y, 11.5, tipY, 11.5, 18.0, 2.5); }, kWhite);
    const double fx[] = {15.9, 19.3, 22.3};
    const double fy[] = {14.8, 15.6, 17.0};
    for (int i = 0; i < 3; ++i)
        pen.Shape([=](double x, double y) { return SdSegment(x, y, fx[i], fy[i], fx[i], fy[i] + 3.2, 1.75); },
                  kWhite, 1.0);
    pen.Shape([](double x, double y) { return SdBox(x, y, 17.0, 28.6, 5.4, 2.4, 0.8); }, shade, 1.1);
    if (pressed) {
        // Little touch marks around the fingertip.
        for (int i = 0; i < 3; ++i) {
            const double a = (-150.0 + 60.0 * i) * 3.14159265 / 180.0;
            const double cx = 11.5, cy = 5.5;
            pen.Fill(
                [=](double x, double y) {
                    return SdSegment(x, y, cx + 3.6 * std::cos(a), cy + 3.6 * std::sin(a),
                                     cx + 5.6 * std::cos(a), cy + 5.6 * std::sin(a), 0.55);
                },
                Hex(0x2070D0));
        }
    }
}

// The food shaker: a tilted tin with a perforated cap; pressed tips it and shakes pellets out.
void FoodCan(Pen& pen, bool pressed) {
    const double ang = (pressed ? 62.0 : 35.0) * 3.14159265 / 180.0;
    const double ca = std::cos(ang), sa = std::sin(ang);
    const double cx = 17.5, cy = 17.0;
    // Local frame: u along the tin toward its cap (up-left), v across.
    const auto local = [=](double x, double y, double& u, double& v) {
        const double dx = x - cx, dy = y - cy;
        u = -(dx * sa + dy * ca) + 0.0;
        v = dx * ca - dy * sa;
    };
    Sdf tin = [=](double x, double y) {
        double u, v;
        local(x, y, u, v);
        return SdBox(u, v, -1.0, 0.0, 8.0, 5.6, 1.2);
    };
    Sdf cap = [=](double x, double y) {
        double u, v;
        local(x, y, u, v);
        return SdBox(u, v, 8.6, 0.0, 1.9, 6.2, 0.9);
    };
    pen.Shape(tin, Hex(0xE8702A));
    // Label band and a small fish on it.
    pen.Fill(
        [=](double x, double y) {
            double u, v;
            local(x, y, u, v);
            return SdBox(u, v, -1.5, 0.0, 4.0, 5.6, 0.0);
        },
        Hex(0xF8E8C8));
    pen.Fill(
        [=](double x, double y) {
            double u, v;
            local(x, y, u, v);
            const double body = std::hypot((u + 1.0) / 2.6, v / 1.5) - 1.0;
            const double tail = SdPolygon(u, v, {-3.2, 0.0, -5.0, -1.6, -5.0, 1.6});
            return std::min(body * 1.5, tail);
        },
        Hex(0x2080C8));
    pen.Shape(cap, Hex(0xF0F0F0), 1.1);
    for (int i = -1; i <= 1; ++i)
        pen.Fill(
            [=](double x, double y) {
                double u, v;
                local(x, y, u, v);
                return SdCircle(u, v, 9.3, i * 2.6, 0.75);
            },
            Hex(0x303438));
    if (pressed) {
        // Pellets tumbling from the cap.
        const double px[] = {4.5, 7.0, 3.0, 5.8, 2.2};
        const double py[] = {13.5, 17.0, 19.5, 23.0, 26.5};
        for (int i = 0; i < 5; ++i)
            pen.Shape([=](double x, double y) { return SdCircle(x, y, px[i], py[i], 1.05); }, Hex(0xC07830),
                      0.8);
    }
}

// Four diagonal arrows, outward to grow, inward to shrink, around a plus or minus sign.
void Arrows(Pen& pen, bool grow, bool pressed) {
    const double c = 16.0;
    const double inner = grow ? (pressed ? 6.5 : 5.0) : (pressed ? 8.0 : 9.5);
    const double outer = grow ? (pressed ? 15.0 : 13.5) : (pressed ? 4.0 : 5.5);
    const Rgb accent = grow ? Hex(0x30B050) : Hex(0xD04838);
    Sdf all = [](double, double) { return 1e9; };
    for (int i = 0; i < 4; ++i) {
        const double sx = (i & 1) ? 1.0 : -1.0, sy = (i & 2) ? 1.0 : -1.0;
        const double k = 0.7071;
        const double from = grow ? inner : 14.0, to = grow ? outer : outer;
        all = Union(all,
                    Arrow(c + sx * k * from, c + sy * k * from, c + sx * k * to, c + sy * k * to, 1.1, 3.0));
    }
    pen.Shape(all, pressed ? accent : kWhite);
    Sdf sign = [grow](double x, double y) {
        const double h = SdBox(x, y, 16.0, 16.0, 3.6, 1.0);
        return grow ? std::min(h, SdBox(x, y, 16.0, 16.0, 1.0, 3.6)) : h;
    };
    pen.Shape(sign, pressed ? kWhite : accent, 1.0);
}

// A magnifying glass with a plus or minus; pressed fills the lens with light.
void Magnifier(Pen& pen, bool plus, bool pressed) {
    const double cx = 12.5, cy = 12.5, r = 8.3;
    pen.Shape([=](double x, double y) { return SdSegment(x, y, cx + 6.8, cy + 6.8, 28.5, 28.5, 2.3); },
              Hex(0x5A3A22));
    pen.Shape([=](double x, double y) { return std::fabs(SdCircle(x, y, cx, cy, r)) - 1.4; }, Hex(0xD8DCE0));
    pen.Fill([=](double x, double y) { return SdCircle(x, y, cx, cy, r - 1.4); },
             pressed ? Hex(0x9ED4F4) : Hex(0xE8F4FC), pressed ? 0.85 : 0.55);
    pen.Fill([=](double x, double y) { return SdSegment(x, y, cx - 4.5, cy - 2.0, cx - 2.0, cy - 4.5, 0.8); },
             Rgb{1, 1, 1}, 0.9);
    Sdf sign = [=](double x, double y) {
        const double h = SdBox(x, y, cx, cy, 4.0, 1.1);
        return plus ? std::min(h, SdBox(x, y, cx, cy, 1.1, 4.0)) : h;
    };
    pen.Fill(sign, Hex(0x1A2A3A));
}

// Rings on the water around a falling drop.
void Ripple(Pen& pen) {
    const double c = 16.0;
    const double radii[] = {13.5, 9.5, 5.5};
    const double alpha[] = {0.55, 0.8, 1.0};
    for (int i = 0; i < 3; ++i) {
        const double r = radii[i];
        pen.Fill([=](double x, double y) { return std::fabs(std::hypot((x - c), (y - c) * 1.25) - r) - 1.9; },
                 Hex(0x101418), alpha[i]);
        pen.Fill([=](double x, double y) { return std::fabs(std::hypot((x - c), (y - c) * 1.25) - r) - 0.8; },
                 Mix(Hex(0x60C8F0), kWhite, 0.5 * i), alpha[i]);
    }
    pen.Shape(
        [=](double x, double y) {
            // A drop: a circle drawn to a point at the top.
            const double body = SdCircle(x, y, c, c + 0.5, 2.2);
            const double point = SdPolygon(x, y, {c, c - 4.2, c - 2.0, c - 0.2, c + 2.0, c - 0.2});
            return std::min(body, point);
        },
        Hex(0x3A9AE0), 1.1);
}

// A landing net: a hoop with a mesh bag on a long handle; pressed tilts the hoop into a scoop.
void Net(Pen& pen, bool pressed) {
    const double cx = 12.0, cy = 11.0;
    const double rx = 9.0, ry = pressed ? 4.8 : 8.6;
    const Rgb hoop = Hex(0xE8B830);
    pen.Shape([=](double x, double y) { return SdSegment(x, y, cx + 6.4, cy + ry * 0.75, 29.5, 30.0, 1.4); },
              Hex(0xB08850));
    // The bag: a rounded sack hanging from the hoop, seen through the mesh.
    const double bagY = cy + (pressed ? 6.0 : 3.0);
    const auto inBag = [=](double x, double y) {
        const double hoopIn = std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0;
        const double sack = std::hypot((x - cx + 1.0) / (rx * 0.82), (y - bagY) / (ry * 0.5 + 6.0)) - 1.0;
        return std::min(hoopIn, y > cy ? sack : 1.0);
    };
    const auto mesh = [=](double x, double y, double w) {
        if (inBag(x, y) > 0) return 1.0;
        const double g = 3.4;
        const double a = std::fabs(std::fmod(x + y + 100.0, g) - g / 2);
        const double b = std::fabs(std::fmod(x - y + 100.0, g) - g / 2);
        return std::min(a, b) - w;
    };
    pen.Fill([=](double x, double y) { return mesh(x, y, 0.75); }, Hex(0x101418), 0.8);
    pen.Fill([=](double x, double y) { return mesh(x, y, 0.35); }, Hex(0xF4F4F4));
    const auto ring = [=](double x, double y) {
        return std::fabs(std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0);
    };
    pen.Fill([=](double x, double y) { return ring(x, y) * std::min(rx, ry) - 2.0; }, Hex(0x101418));
    pen.Fill([=](double x, double y) { return ring(x, y) * std::min(rx, ry) - 0.9; }, hoop);
}

}  // namespace

Cursor PaintCursor(int id) {
    Canvas c(kSize, kSize);
    Pen pen(c);
    switch (id) {
        case 158:
            Hand(pen, false);
            return {c, 11, 1};
        case 159:
            Hand(pen, true);
            return {c, 11, 5};
        case 163:
            FoodCan(pen, false);
            return {c, 11, 8};
        case 164:
            FoodCan(pen, true);
            return {c, 8, 12};
        case 167:
            Arrows(pen, true, false);
            return {c, 16, 16};
        case 177:
            Arrows(pen, true, true);
            return {c, 16, 16};
        case 169:
            Arrows(pen, false, false);
            return {c, 16, 16};
        case 178:
            Arrows(pen, false, true);
            return {c, 16, 16};
        case 234:
            Ripple(pen);
            return {c, 16, 16};
        case 379:
            Net(pen, false);
            return {c, 12, 11};
        case 380:
            Net(pen, true);
            return {c, 12, 11};
        case 252:
            Magnifier(pen, true, false);
            return {c, 12, 12};
        case 249:
            Magnifier(pen, true, true);
            return {c, 12, 12};
        case 250:
            Magnifier(pen, false, false);
            return {c, 12, 12};
        default:
            Magnifier(pen, false, true);
            return {c, 12, 12};
    }
}

}  // namespace assetgen
