// The one fish-skin painter: SkinPainter.h says what a look holds.
#include "SkinPainter.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace assetgen {

namespace {

constexpr int kSize = 256;
constexpr double kPi = 3.14159265358979323846;

double Frac(double v) {
    return v - std::floor(v);
}

// A smoothstep that takes equal edges as a hard step.
double Step(double e0, double e1, double x) {
    // The step is already 1 at the edge itself, so a window with out0 and out1 both 0.5 is shut at
    // exactly 0.5.
    if (e0 == e1) return x >= e0 ? 1.0 : 0.0;
    return Smooth(e0, e1, x);
}

double Through(const Window& w, double x) {
    // Opens from in0 to in1 and closes from out0 to out1; the product is the weight the markings
    // use to limit themselves to a stretch of u or v.
    return Step(w.in0, w.in1, x) * (1.0 - Step(w.out0, w.out1, x));
}

// A band of half-width w around c, softened over f.
double Band(double x, double c, double w, double f) {
    // Full strength up to w from the centre and nothing from w + f on: w 0.004 with f 0.006 ends
    // at 0.010.
    return 1.0 - Smooth(w, w + f, std::fabs(x - c));
}

// The texel being painted: body coordinates, its place in texels (x right, y down) and the look.
struct Texel {
    double u, v, x, y;
    // Held by reference, so a Texel must not outlive the look it was built from.
    const SkinLook& look;
    std::uint32_t seed;  // this marking's own noise

    // Size is the width of a noise cell in texels, which keeps the grain independent of how large
    // the body region is. No period is passed, so this noise does not tile.
    double Noise(double size, int octaves = 3) const { return Fbm(x / size, y / size, seed, octaves); }
    bool In(Area area) const {
        if (area == Area::kJaws) return u < look.jawEnd;
        if (area == Area::kBehindJaws) return u >= look.jawEnd;
        return true;
    }
    double Through(const Window& wu, const Window& wv) const {
        return assetgen::Through(wu, u) * assetgen::Through(wv, v);
    }
};

// Declared early because the PaintedEye overload below calls it before its definition.
Rgb PaintEye(const EyeLook& e, double u, double v, Rgb surround);

Rgb Apply(const Wash& m, Rgb c, const Texel& p) {
    if (!p.In(m.area)) return c;
    return Mix(c, m.colour, m.strength * p.Through(m.u, m.v));
}

Rgb Apply(const Sheen& m, Rgb c, const Texel& p) {
    // Light is added rather than mixed, falling to about 37% at one width from m.v. The sum may
    // pass 1 here; PaintBody clamps after the last marking.
    return c + m.light * (std::exp(-std::pow((p.v - m.v) / m.width, 2.0)) * Through(m.u, p.u));
}

Rgb Apply(const Bars& m, Rgb c, const Texel& p) {
    // The lean is nil at v 0.5 and greatest at v 0 and 1, with opposite signs, so it tilts the bar
    // about mid-height. Shifting the coordinate up moves the bar toward lower u.
    const double at =
        p.u + m.lean * std::sin((p.v - 0.5) * kPi) + (m.ragged ? m.ragged * p.Noise(m.raggedSize) : 0);
    // Taking the maximum keeps overlapping bars from adding up to more than the strongest one.
    double bar = 0, rim = 0;
    for (const Bar& b : m.bars) {
        bar = std::max(bar, b.strength * Band(at, b.centre, b.half, m.soft));
        if (m.rimWidth > 0) rim = std::max(rim, b.strength * Band(at, b.centre, b.half + m.rimWidth, m.soft));
    }
    const double w = p.Through(m.u, m.v) * (1.0 - m.bellyFade * Smooth(0.12, 0.0, p.v));
    // The rim band also covers the bar's own area, so it is weakened by 1 - bar before the bar
    // colour goes on top.
    c = Mix(c, m.rim, rim * (1.0 - bar) * w);
    return Mix(c, m.colour, bar * w);
}

Rgb Apply(const BarRun& m, Rgb c, const Texel& p) {
    const double ragged = m.ragged ? m.ragged * p.Noise(m.raggedSize) : 0;
    // One bar per unit, centred where the fraction is 0.5: a count of 5 with no slant, phase or
    // raggedness puts bars at u 0.1, 0.3, 0.5, 0.7 and 0.9.
    const double w = Frac(p.u * m.count + m.slant * p.v + m.phase + ragged);
    // The half-width is a fraction of the bar spacing, not of the body. The taper scales only this
    // width; the soft edge keeps its size.
    const double bar = Band(w, 0.5, m.half * Through(m.taper, p.v), m.soft);
    return Mix(c, m.colour, m.strength * bar * p.Through(m.u, m.v));
}

Rgb Apply(const Stripe& m, Rgb c, const Texel& p) {
    if (!p.In(m.area)) return c;
    // The centre line's v at this u: a sloped line that passes through m.at at u = m.from, plus an
    // arch peaking at mid-body, a wave and optional noise.
    const double line = m.at + m.slope * (p.u - m.from) + m.arch * std::sin(p.u * kPi) +
                        m.wave * std::sin(p.u * m.waveFreq + m.wavePhase) +
                        (m.ragged ? m.ragged * p.Noise(m.raggedSize) : 0);
    double d = p.v - line;
    // Folds the distance onto the nearest of the parallel copies, 1 / repeat apart. With repeat
    // 10, a distance of 0.13 becomes 0.03, measured from the next line at 0.1.
    if (m.repeat > 0) d = (Frac(d * m.repeat + 0.5) - 0.5) / m.repeat;
    double k = Band(d, 0.0, m.half, m.soft);
    // Dashes follow texel x, not u, so their length is 2 pi / dash texels whatever the body's
    // width in the atlas.
    if (m.dash > 0) k *= Smooth(0.2, 0.6, 0.5 + 0.5 * std::cos(p.x * m.dash));
    return Mix(c, m.colour, m.strength * k * p.Through(m.u, m.v));
}

Rgb Apply(const Spots& m, Rgb c, const Texel& p) {
    // Dividing by size makes one grid cell one possible spot, so radius, soft and ringWidth are
    // fractions of size.
    const Cell cell = Worley(p.x / m.size, p.y / m.size, p.seed, 0, 0, 0.7);
    // The cell's id decides for the whole spot at once, so no spot is cut in part: density 0.3
    // keeps ids whose remainder is 0 to 299.
    if ((cell.id % 1000) / 1000.0 >= m.density) return c;
    const double w = m.strength * p.Through(m.u, m.v);
    const double dot = 1.0 - Smooth(m.radius, m.radius + m.soft, cell.f1);
    const double ring = 1.0 - Smooth(m.radius + m.ringWidth, m.radius + m.ringWidth + m.soft, cell.f1);
    if (m.ringWidth > 0) c = Mix(c, m.ring, ring * (1.0 - dot) * w);
    return Mix(c, m.colour, dot * w);
}

Rgb Apply(const Patch& m, Rgb c, const Texel& p) {
    // Distance in radii, 1 on the ellipse's edge; ru and rv must not be zero.
    const double d = std::hypot((p.u - m.u) / m.ru, (p.v - m.v) / m.rv);
    const double inside = 1.0 - Smooth(1.0 - m.soft, 1.0, d);
    if (m.ringWidth > 0) {
        // The ring is a larger disc reaching to 1 + ringWidth, with the inner patch taken out of
        // it below.
        const double ring = 1.0 - Smooth(1.0 + m.ringWidth - m.soft, 1.0 + m.ringWidth, d);
        c = Mix(c, m.ring, m.strength * ring * (1.0 - inside));
    }
    return Mix(c, m.colour, m.strength * inside);
}

Rgb Apply(const Mottle& m, Rgb c, const Texel& p) {
    return Mix(c, m.colour, m.strength * Smooth(m.lo, m.hi, p.Noise(m.size, 4)) * p.Through(m.u, m.v));
}

Rgb Apply(const Scales& m, Rgb c, const Texel& p) {
    const double x = p.x * m.stretchX, y = p.y * m.stretchY;
    // Rows lie closer than a scale is wide, and odd rows shift by half a scale to give the
    // brickwork overlap.
    const double h = m.size * 0.8;
    const double row = std::floor(y / h);
    const double off = (static_cast<long>(row) & 1) ? m.size * 0.5 : 0.0;
    const double fx = Frac((x + off) / m.size), fy = Frac(y / h);
    // Each scale shows a rounded free edge toward the tail (+x).
    const double rr = std::hypot((fx - 0.15) / 0.95, (fy - 0.5) / 0.62);
    const double edge = Smooth(0.72, 0.98, rr), centre = 1.0 - Smooth(0.0, 0.7, rr);
    const double w = Through(m.v, p.v);
    c = Mix(c, m.edge, m.edgeStrength * Smooth(0.80, 0.97, rr) * w);
    // At strength 1 the free edge darkens to 0.7 of the colour and the scale's middle brightens to
    // 1.1.
    return c * (1.0 - w * m.strength * (0.30 * edge - 0.10 * centre));
}

Rgb Apply(const Gill& m, Rgb c, const Texel& p) {
    // A parabola in v: the gill line stands at m.at for v 0 and 1 and is pushed by the full bulge
    // at v 0.5.
    const double arc = m.at + m.bulge * (1.0 - 4.0 * (p.v - 0.5) * (p.v - 0.5));
    const double w = Through(m.v, p.v);
    c = Mix(c, m.colour, m.strength * Band(p.u, arc, m.half, m.soft) * w);
    return c + Rgb{1, 1, 1} * (m.highlight * Band(p.u, arc + 0.012, 0.004, 0.006) * w);
}

Rgb Apply(const Teeth& m, Rgb c, const Texel& p) {
    if (!p.In(Area::kJaws)) return c;
    // A triangle wave along u: zero at each multiple of period and the full length halfway
    // between. Both rows share it, so their points line up.
    const double f = m.length * (1.0 - std::fabs(2.0 * Frac(p.u / m.period) - 1.0));
    const double upper = Smooth(m.upperLip + 0.005 + f, m.upperLip - 0.005 + f, p.v) *
                         Smooth(m.upperLip - 0.01, m.upperLip, p.v);
    const double lower = Smooth(m.lowerLip - 0.01 - f, m.lowerLip - f, p.v) *
                         Smooth(m.lowerLip + 0.005, m.lowerLip - 0.005, p.v);
    return Mix(c, m.colour, m.strength * std::max(upper, lower) * Through(m.u, p.u));
}

Rgb Apply(const PaintedEye& m, Rgb c, const Texel& p) {
    const double du = (p.u - m.u) / m.ru, dv = (p.v - m.v) / m.rv;
    const double d = std::hypot(du, dv);
    if (d >= 1.0) return c;
    // The factor 0.575 makes PaintEye's radius 1.15 times d, so its outer ring ends near d 0.86,
    // inside the 0.9 to 1.0 fade back into the skin.
    const Rgb eye = PaintEye(p.look.eye, 0.5 + 0.575 * du, 0.5 + 0.575 * dv, c);
    return Mix(eye, c, Smooth(0.9, 1.0, d));
}

Rgb PaintBody(const SkinLook& look, double u, double v, double x, double y) {
    const BodyLook& b = look.body;
    Rgb c = b.belly;
    // Stops are laid over the belly colour in list order, each covering what came before as v
    // rises past its edge, so reordering them changes the picture.
    for (std::size_t i = 0; i < b.stops.size(); ++i) {
        const PaletteStop& s = b.stops[i];
        double edge = s.wave * std::sin(u * s.waveFreq + s.wavePhase);
        if (s.ragged) edge += s.ragged * Fbm(x / 36.0, y / 36.0, look.seed + 50 + i, 3);
        c = Mix(c, s.colour, Smooth(s.from + edge, s.to + edge, v));
    }
    for (std::size_t i = 0; i < b.markings.size(); ++i) {
        // Noise is seeded by position in the list: inserting or moving a marking also changes the
        // random pattern of those after it.
        const Texel p{u, v, x, y, look, look.seed + 17u * static_cast<std::uint32_t>(i + 1)};
        // Picks the Apply overload for the marking held, so a new marking type needs its own
        // overload to compile. Each one paints over the result of the last.
        c = std::visit([&](const auto& m) { return Apply(m, c, p); }, b.markings[i]);
    }
    // The flat of the flank faces the viewer; the midlines turn away.
    c = c * (1.0 - b.roundness + b.roundness * std::pow(std::sin(kPi * Clamp01(0.03 + 0.94 * v)), 0.5));
    c = c * (1.0 - b.tailShade * Smooth(0.93, 1.0, u));
    return Clamp(c * (1.0 + b.grain * Fbm(x / b.grainSize, y / b.grainSize, look.seed + 1, 3)));
}

// A fin's paint and how opaque it is.
Rgba PaintFin(const FinLook& f, std::uint32_t seed, double u, double v, double x, double y) {
    Rgb c = Mix(f.root, f.base, Through(f.grade, v));
    double ray = 0;
    if (f.rays > 0) {
        ray = Band(Frac(u * f.rays + f.rayWobble * Fbm(x / 30.0, y / 30.0, seed, 2)), 0.5, 0.07, 0.10);
        c = c * (1.0 - f.rayStrength * ray);
    }
    double bar = 0;
    // Fin bars run from root to tip, as they depend on u alone; the bands below cross them at a
    // fixed v.
    for (const Bar& b : f.bars) bar = std::max(bar, b.strength * Band(u, b.centre, b.half, 0.02));
    c = Mix(c, Mix(f.barColour, f.barTipColour, v), bar * (1.0 - f.barTipFade * Smooth(0.6, 1.0, v)));
    for (const FinBand& b : f.bands) c = Mix(c, b.colour, b.strength * Band(v, b.v, b.half, b.soft));
    c = Mix(c, f.tip, f.tipStrength * Through(f.tipGrade, v));
    // Rays stay opaque while the membrane between them clears: translucency 0.6 gives alpha 0.4
    // between rays and 1 on a full ray.
    const double clear = f.translucency * (1.0 - ray);
    c = Mix(c, f.seen, clear);
    c = Clamp(c * (1.0 + f.grain * Fbm(x / 8.0, y / 8.0, seed + 1, 2)));
    return {c.r, c.g, c.b, 1.0 - clear};
}

// An eye filling its rectangle: rim, streaked iris, pupil and a highlight.
Rgb PaintEye(const EyeLook& e, double u, double v, Rgb surround) {
    // Centred so that radius 1 touches the middle of each side; the corners lie beyond it and show
    // the surround.
    const double du = (u - 0.5) / 0.5, dv = (v - 0.5) / 0.5;
    const double r = std::hypot(du, dv);
    const double ang = std::atan2(dv, du);
    Rgb iris = Mix(e.irisCentre, e.irisRim, Through(e.irisGrade, r));
    // Two sine waves multiplied make the streaks uneven. The second count is rounded to a whole
    // number so that it closes where the angle jumps from pi to -pi; streaks should be whole for
    // the same reason.
    iris = iris * (0.85 + e.streakStrength * std::sin(ang * e.streaks) *
                              std::sin(ang * std::round(e.streaks * 0.4) + 1.0));
    iris = Mix(iris, e.irisTop, e.topStrength * Through(e.topGrade, dv));
    iris = Mix(iris, e.barColour, e.barStrength * Band(du, 0.0, e.barHalf, 0.2));
    Rgb c = Mix(surround, e.ring, 1.0 - Smooth(0.9, 0.99, r));
    c = Mix(c, iris, 1.0 - Smooth(e.irisRadius - 0.04, e.irisRadius + 0.04, r));
    // A slit pupil is the overlap of an upright strip and a narrow ellipse, since the larger of
    // two distances must stay under 1. A slit of 0 selects the round pupil and avoids the
    // division.
    const double pupil = e.slit > 0 ? std::max(std::fabs(du) / e.slit,
                                               std::hypot(du / (0.51 * e.pupilRadius), dv / e.pupilRadius))
                                    : r / e.pupilRadius;
    c = Mix(c, e.pupil, 1.0 - Smooth(0.92, 1.0, pupil));
    // The highlight is placed in the rectangle's own 0 to 1 coordinates, not the centred ones used
    // above.
    const double shine = std::hypot((u - e.highlightU) / e.highlightR, (v - e.highlightV) / e.highlightR);
    return Clamp(Mix(c, Rgb{1, 1, 1}, e.highlight * (1.0 - Smooth(0.5, 1.0, shine))));
}

const FinLook& FinOf(const SkinLook& look, skinlayout::Part part) {
    // The first entry for the part wins, and parts without one share look.fin. The reference
    // points into look.
    for (const PartFin& f : look.fins)
        if (f.part == part) return f.look;
    return look.fin;
}

}  // namespace

Canvas PaintSkin(skinlayout::Atlas atlas, const SkinLook& look) {
    using skinlayout::Part;
    // Stands for the whole atlas if it lists no body region, which keeps the divisions in bodyAt
    // valid.
    skinlayout::Rect body{0, 1, 0, 1};
    for (const skinlayout::Region& r : atlas)
        if (r.part == Part::kBody) body = r.rect;
    const auto bodyAt = [&](double s, double t) {
        // Head texels come through here too, measured against the body's rectangle, so one pattern
        // covers both. Whatever lies outside that rectangle takes its nearest edge in u and v.
        const double u = Clamp01((s - body.s0) / (body.s1 - body.s0));
        const double v = Clamp01((t - body.t0) / (body.t1 - body.t0));
        return PaintBody(look, u, v, s * kSize, (1.0 - t) * kSize);
    };

    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double s = c.S(x), t = c.T(y);
            // The region holding the texel, else the nearest within two texels, whose edge it carries on.
            const skinlayout::Region* best = nullptr;
            // The comparison is strict: a texel exactly two away keeps the ground colour, and
            // where regions overlap the first in the atlas wins.
            double bestDistance = 2.0;
            for (const skinlayout::Region& r : atlas) {
                // Zero inside the region, otherwise the gap in texels. Taking the larger of both
                // axes makes the margin square at corners.
                const double ds = std::max({r.rect.s0 - s, s - r.rect.s1, 0.0}) * kSize;
                const double dt = std::max({r.rect.t0 - t, t - r.rect.t1, 0.0}) * kSize;
                const double d = std::max(ds, dt);
                if (d < bestDistance) {
                    best = &r;
                    bestDistance = d;
                }
            }
            Rgba px{look.ground.r, look.ground.g, look.ground.b, 1.0};
            if (best) {
                const skinlayout::Rect& r = best->rect;
                // Clamping to the region repeats its edge colour into the margin, so filtering at
                // the border does not pull in the ground colour.
                const double es = std::clamp(s, r.s0, r.s1), et = std::clamp(t, r.t0, r.t1);
                const double u = (es - r.s0) / (r.s1 - r.s0), v = (et - r.t0) / (r.t1 - r.t0);
                const double ex = es * kSize, ey = (1.0 - et) * kSize;
                Rgb col;
                if (best->part == Part::kBody || best->part == Part::kHead) {
                    col = bodyAt(es, et);
                } else if (best->part == Part::kEye) {
                    col = PaintEye(look.eye, u, v, look.eye.surround);
                } else if (best->part == Part::kTail && look.tailColumnFromT > 0 && s < r.s0 + 1.0 / kSize &&
                           t > look.tailColumnFromT) {
                    // The tail's first texel column, above the given t, takes the body's rear edge
                    // so that the two meet in the same colour.
                    col = bodyAt(body.s1, t);
                } else {
                    // Each part gets its own seed, so fins that share one look still differ in
                    // their noise.
                    const std::uint32_t seed = look.seed + 100u + static_cast<std::uint32_t>(best->part);
                    px = PaintFin(FinOf(look, best->part), seed, u, v, ex, ey);
                    // Stored here because the shared path below would set alpha to 1 and lose the
                    // fin's translucency.
                    c.At(x, y) = px;
                    continue;
                }
                px = {col.r, col.g, col.b, 1.0};
            }
            c.At(x, y) = px;
        }
    return c;
}

}  // namespace assetgen
