/*
 * Turns parametric surfaces into tables of quad-strip vertices, and edits tables once built. A
 * part is gathered as pieces, each a surface over (u, w) with its strips, texture rule and outward
 * direction; Build then samples them, fits the points to the extents, derives normals and texture
 * coordinates, applies repeats, welds, collapsed strips and given rows in that order, and checks
 * the result. Build also hands the fit to the part's lofts, so a body must be built before another
 * part is seated on its shape. Faults in a part end in a MeshBuildError.
 */
#include "models/mesh/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace mesh {

namespace {

constexpr double kPi = 3.14159265358979323846;

// std::pow gives NaN for a negative base with a fractional exponent, so the power is taken of the
// magnitude and the sign put back: -0.25 to the power 0.5 gives -0.5.
double SignedPow(double v, double e) {
    return v < 0 ? -std::pow(-v, e) : std::pow(v, e);
}

Vec3 Scale(Vec3 s, Vec3 p) {
    return {s.x * p.x, s.y * p.y, s.z * p.z};
}

// A zero vector comes back as zero, not as NaN. Build relies on this when it tests the length of a
// normal to see whether a direction was found.
Vec3 Normalized(Vec3 v) {
    const double l = Length(v);
    return l > 0 ? (1.0 / l) * v : v;
}

}  // namespace

double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}

// f is not limited to 0..1. The Curve constructor needs this, because it carries the outer chords
// past their ends.
Vec3 Lerp(Vec3 a, Vec3 b, double f) {
    return a + f * (b - a);
}

// ---------------------------------------------------------------------------------------------------
// Profile: monotone cubic through the control points
// ---------------------------------------------------------------------------------------------------

Profile::Profile(std::initializer_list<std::array<double, 2>> points) {
    // The points must come in ascending u: nothing sorts them here, and the lookup is a binary
    // search.
    for (const auto& p : points) {
        m_u.push_back(p[0]);
        m_v.push_back(p[1]);
    }
    const std::size_t n = m_u.size();
    // The slopes are sized before the early return, so a profile of one point still has arrays of
    // equal length.
    m_slope.assign(n, 0.0);
    if (n < 2) return;
    std::vector<double> secant(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double h = m_u[k + 1] - m_u[k];
        // Two points at the same u would divide by zero; their secant counts as 0, which also
        // makes the slope of an inner neighbour 0.
        secant[k] = h > 0 ? (m_v[k + 1] - m_v[k]) / h : 0.0;
    }
    // An end point has one interval beside it and takes that interval's secant.
    m_slope[0] = secant[0];
    m_slope[n - 1] = secant[n - 2];
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const double d0 = secant[k - 1], d1 = secant[k];
        if (d0 * d1 <= 0) {
            m_slope[k] = 0;  // a turning point stays a turning point
            continue;
        }
        const double h0 = m_u[k] - m_u[k - 1], h1 = m_u[k + 1] - m_u[k];
        // A harmonic mean weighted by the interval widths, which leans to the flatter side and so
        // keeps the cubic from overshooting its points. With equal widths and secants 1 and 3 it
        // gives 6 / (3 + 1) = 1.5, where a plain mean would give 2.
        m_slope[k] = 3 * (h0 + h1) / ((2 * h1 + h0) / d0 + (h1 + 2 * h0) / d1);
    }
    // The ends keep the interval's direction without overshooting it.
    for (std::size_t k : {std::size_t{0}, n - 1}) {
        const double d = secant[k == 0 ? 0 : n - 2];
        if (m_slope[k] * d <= 0) m_slope[k] = 0;
        if (std::fabs(m_slope[k]) > 3 * std::fabs(d)) m_slope[k] = 3 * d;
    }
}

// Outside the given points the profile stays at its end value, and a profile without points gives
// 0.
double Profile::operator()(double u) const {
    const std::size_t n = m_u.size();
    if (n == 0) return 0;
    if (n == 1 || u <= m_u.front()) return m_v.front();
    if (u >= m_u.back()) return m_v.back();
    // upper_bound finds the first point beyond u, so the one before it starts the interval. With
    // points at 0, 1 and 3, u = 1 finds index 2 and gives k = 1.
    std::size_t k = static_cast<std::size_t>(std::upper_bound(m_u.begin(), m_u.end(), u) - m_u.begin()) - 1;
    k = std::min(k, n - 2);
    const double h = m_u[k + 1] - m_u[k];
    if (h <= 0) return m_v[k + 1];
    const double t = (u - m_u[k]) / h, t2 = t * t, t3 = t2 * t;
    // The cubic Hermite form. The slopes are per unit of u while t runs 0..1 over the interval,
    // hence the factor h; at t = 0 only m_v[k] is left, at t = 1 only m_v[k + 1].
    return (2 * t3 - 3 * t2 + 1) * m_v[k] + (t3 - 2 * t2 + t) * h * m_slope[k] +
           (-2 * t3 + 3 * t2) * m_v[k + 1] + (t3 - t2) * h * m_slope[k + 1];
}

// ---------------------------------------------------------------------------------------------------
// Curve: centripetal Catmull-Rom, resampled by arc length
// ---------------------------------------------------------------------------------------------------

Curve::Curve(std::initializer_list<Vec3> points) : Curve(std::vector<Vec3>(points)) {}

// Samples the spline densely and stores the running length beside the samples; At then needs only
// a search in that table.
Curve::Curve(const std::vector<Vec3>& points) {
    const std::size_t n = points.size();
    if (n == 0) return;
    if (n == 1) {
        m_samples = {points[0]};
        m_length = {0};
        return;
    }
    // The spline needs a neighbour on both sides of every segment. For two points at x = 0 and x =
    // 2 the added ones lie at -2 and 4, so the curve is the straight line between them. The early
    // returns above guarantee that a second point exists.
    const auto point = [&](long i) -> Vec3 {
        // Ends continue straight on.
        if (i < 0) return 2.0 * points[0] - points[1];
        if (i >= static_cast<long>(n)) return 2.0 * points[n - 1] - points[n - 2];
        return points[static_cast<std::size_t>(i)];
    };
    constexpr int kPerSegment = 48;
    for (long i = 0; i + 1 < static_cast<long>(n); ++i) {
        const Vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        // Centripetal spacing: a knot interval is the square root of the chord, so a chord of 4
        // gives 2. The floor keeps the divisions below from zero where points coincide.
        const auto knot = [](Vec3 a, Vec3 b) { return std::max(std::sqrt(Length(b - a)), 1e-9); };
        const double t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
        // Later segments start at k = 1, because their first sample is the last one of the segment
        // before. Three points thus give 49 + 48 = 97 samples.
        for (int k = (i == 0 ? 0 : 1); k <= kPerSegment; ++k) {
            // t covers only the middle interval t1..t2; p0 and p3 shape the curve but are not
            // reached.
            const double t = t1 + (t2 - t1) * k / kPerSegment;
            // Repeated interpolation in three rounds: three chords, then two, then one. Here t is
            // at or past t1, so a1 runs on beyond p1.
            const Vec3 a1 = Lerp(p0, p1, (t - t0) / (t1 - t0));
            const Vec3 a2 = Lerp(p1, p2, (t - t1) / (t2 - t1));
            const Vec3 a3 = Lerp(p2, p3, (t - t2) / (t3 - t2));
            const Vec3 b1 = Lerp(a1, a2, (t - t0) / (t2 - t0));
            const Vec3 b2 = Lerp(a2, a3, (t - t1) / (t3 - t1));
            // At t1 the result is p1 and at t2 it is p2, so the curve passes through every given
            // point.
            m_samples.push_back(Lerp(b1, b2, (t - t1) / (t2 - t1)));
        }
    }
    // The running length does not decrease from sample to sample, which the binary search in At
    // depends on.
    m_length.assign(m_samples.size(), 0.0);
    for (std::size_t k = 1; k < m_samples.size(); ++k)
        m_length[k] = m_length[k - 1] + Length(m_samples[k] - m_samples[k - 1]);
}

// f is a fraction of the curve's length, not of its point count, so equal steps in f give rings
// evenly spaced however unevenly the points were set. An empty curve gives the origin, and one
// without length its first sample.
Vec3 Curve::At(double f) const {
    if (m_samples.empty()) return {};
    const double total = m_length.back();
    if (m_samples.size() == 1 || total <= 0) return m_samples.front();
    const double target = std::clamp(f, 0.0, 1.0) * total;
    const auto it = std::lower_bound(m_length.begin(), m_length.end(), target);
    // A target of 0 finds the first sample, which has none before it to interpolate from.
    if (it == m_length.begin()) return m_samples.front();
    if (it == m_length.end()) return m_samples.back();
    const std::size_t k = static_cast<std::size_t>(it - m_length.begin());
    const double span = m_length[k] - m_length[k - 1];
    // With lengths 0, 1 and 3, f = 0.5 seeks 1.5, finds k = 2 and goes (1.5 - 1) / 2 = 0.25 of the
    // way from sample 1 to sample 2.
    return Lerp(m_samples[k - 1], m_samples[k], span > 0 ? (target - m_length[k - 1]) / span : 0.0);
}

// ---------------------------------------------------------------------------------------------------
// LoftShape
// ---------------------------------------------------------------------------------------------------

LoftShape::LoftShape(const LoftData& data) : m_data(data) {}

// Splits the section at x into an upper and a lower height about its widest level. With top 2,
// bottom -2 and level 0.25, zc is -1, up is 3 and down is 1. Without a widest profile the level is
// midway.
void LoftShape::Section(double x, double& zc, double& up, double& down, double& w) const {
    const double top = m_data.top(x), bottom = m_data.bottom(x);
    const double level = m_data.widest.Empty() ? 0.5 : m_data.widest(x);
    zc = bottom + level * (top - bottom);
    up = top - zc;
    down = zc - bottom;
    w = m_data.halfWidth(x);
}

// Uses the plain ends x0 and x1 and ignores firstX and lastX; the surface itself is laid with the
// form below.
double LoftShape::DesignX(double ringFraction) const {
    const double f = m_data.spacing.Empty() ? ringFraction : m_data.spacing(ringFraction);
    return m_data.x0 + f * (m_data.x1 - m_data.x0);
}

// The first and last x may vary around the ring, so a ring need not lie in one plane. With ends 2
// and 8 at this place and a spacing value of 0.5, x is 5, whatever x0 and x1 are.
double LoftShape::DesignX(double ringFraction, double around) const {
    const double f = m_data.spacing.Empty() ? ringFraction : m_data.spacing(ringFraction);
    const double first = m_data.firstX.Empty() ? m_data.x0 : m_data.firstX(around);
    const double last = m_data.lastX.Empty() ? m_data.x1 : m_data.lastX(around);
    return first + f * (last - first);
}

// Gives the shell point in design space, before any fit. around 0 is the bottom midline, 0.5 the
// widest level at y = -w, and 1 the top midline, so the range 0..1 covers the side of negative y.
// Roundness 2 makes an ellipse, higher values a boxier section.
Vec3 LoftShape::DesignAt(double x, double around) const {
    double zc, up, down, w;
    Section(x, zc, up, down, w);
    // A superellipse, its upper and lower halves with their own heights; around beyond 0..1 continues
    // onto the mirrored side.
    const double e = 2.0 / std::max(m_data.roundness, 0.5);
    const double theta = kPi * around;
    // The cosine is negated so that around 0 starts at the bottom.
    const double c = -std::cos(theta), s = std::sin(theta);
    const double z = zc + (c >= 0 ? up : down) * SignedPow(c, e);
    const double y = -w * SignedPow(s, e);
    return {x, y, z};
}

// Measures the ring as a chain of 96 chords from data.from to data.to and returns the share of its
// length that lies before `around`. This spaces a texture evenly over the shell, which `around`
// itself does not where the section is flat or boxy.
double LoftShape::ArcFraction(double x, double around) const {
    constexpr int kSteps = 96;
    const double a0 = m_data.from, a1 = m_data.to;
    double total = 0, upto = 0;
    Vec3 prev = DesignAt(x, a0);
    for (int k = 1; k <= kSteps; ++k) {
        const double a = a0 + (a1 - a0) * k / kSteps;
        const Vec3 p = DesignAt(x, a);
        const double d = Length(p - prev);
        const double aPrev = a0 + (a1 - a0) * (k - 1) / kSteps;
        // The step's two ends are sorted below, so the share grows with `around` even when from is
        // greater than to.
        total += d;
        // The part of this step that lies before `around`.
        const double lo = std::min(aPrev, a), hi = std::max(aPrev, a);
        if (around >= hi)
            upto += d;
        else if (around > lo)
            upto += d * (around - lo) / (hi - lo);
        prev = p;
    }
    // A ring shrunk to a point has no length, and the share is then 0.
    return total > 0 ? std::clamp(upto / total, 0.0, 1.0) : 0.0;
}

// Build calls this once the fit is known and before it lays texture coordinates, since a loft's
// texture rule may read ToFinal. No component of scale may be 0, because ToDesign divides by them.
void LoftShape::SetFit(Vec3 scale, Vec3 offset) {
    m_scale = scale;
    m_offset = offset;
}

Vec3 LoftShape::ToFinal(Vec3 p) const {
    return m_offset + Scale(m_scale, p);
}

Vec3 LoftShape::ToDesign(Vec3 p) const {
    const Vec3 d = p - m_offset;
    return {d.x / m_scale.x, d.y / m_scale.y, d.z / m_scale.z};
}

// x is in final coordinates but `around` is the ring parameter, so only x is taken back to design
// space before the point is found and fitted.
Vec3 LoftShape::At(double x, double around) const {
    const double xd = (x - m_offset.x) / m_scale.x;
    return ToFinal(DesignAt(xd, around));
}

// Returns how far a final-space point lies outside the shell, in final units, and 0 when it is on
// or within it. Build uses it to measure how well attached vertices sit.
double LoftShape::OutsideBy(Vec3 p) const {
    const Vec3 d = ToDesign(p);
    const double xLo = std::min(m_data.x0, m_data.x1), xHi = std::max(m_data.x0, m_data.x1);
    // Beyond either end only the distance along x counts; the section is not looked at.
    if (d.x < xLo) return (xLo - d.x) * std::fabs(m_scale.x);
    if (d.x > xHi) return (d.x - xHi) * std::fabs(m_scale.x);
    double zc, up, down, w;
    Section(d.x, zc, up, down, w);
    // The same floor on roundness as in DesignAt, so that both describe one shell.
    const double n = std::max(m_data.roundness, 0.5);
    const double h = d.z >= zc ? up : down;
    // A section without width or height has no outline to measure against and would divide by zero
    // below.
    if (w <= 0 || h <= 0) return 0;
    // k tells how many times farther from the section's centre the point lies than the outline in
    // the same direction: 1 on the shell, 2 at twice the distance.
    const double k =
        std::pow(std::pow(std::fabs(d.y) / w, n) + std::pow(std::fabs(d.z - zc) / h, n), 1.0 / n);
    if (k <= 1) return 0;
    // The shell point on the way from the section's centre to p.
    const Vec3 centre{d.x, 0, zc};
    // y is folded to one side because the outline is the same on both, so a point on the mirrored
    // side is judged alike.
    const Vec3 d1{d.x, std::fabs(d.y), d.z};
    // Dividing by k gives the outline point on the same ray. For a round section of radius 1 and a
    // point at y = 2, k is 2, the outline point is at 1 and the gap is 1 before the scale. It is
    // measured along the ray, so it can exceed the shortest distance.
    const Vec3 onShell = centre + (1.0 / k) * (d1 - centre);
    return Length(Scale(m_scale, d1 - onShell));
}

// ---------------------------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------------------------

double QuadArea(const MeshTable& table, int strip, int ring) {
    const auto p = [&](int r, int side) {
        const auto& v = table.At(strip, r, side).pos;
        return Vec3{v[0], v[1], v[2]};
    };
    const Vec3 a = p(ring, 0), b = p(ring, 1), d = p(ring + 1, 0), e = p(ring + 1, 1);
    // Each cross product is twice the area of one triangle, so a flat unit square gives 2. Lengths
    // are added, not vectors, so the halves of a twisted quad cannot cancel.
    return Length(Cross(b - a, d - a)) + Length(Cross(e - b, d - b));
}

// ---------------------------------------------------------------------------------------------------
// PartBuilder
// ---------------------------------------------------------------------------------------------------

struct PartBuilder::Piece {
    // A strip is a window on the piece's surface. Its rings are spaced evenly from u0 to u1, both
    // included, so rings must be at least 2. A w0 greater than w1 swaps the two vertices of each
    // ring and with them the winding.
    struct StripRange {
        double u0, u1;  // ring 0 and the last ring
        int rings;
        double w0, w1;  // the first and the second vertex of each ring
    };
    std::vector<StripRange> strips;
    // Design-space surface; u runs along the rings, w across them.
    std::function<Vec3(double u, double w)> surface;
    // Build cuts its difference steps for the normals off at these bounds, so the surface is not
    // evaluated where it has no meaning.
    double uMin = 0, uMax = 1, wMin = 0, wMax = 1;
    bool wOpen = false;  // the surface continues beyond wMin..wMax (a loft around its midlines)
    // Texture parameters (u, v) in 0..1 for the rectangle.
    std::function<std::array<double, 2>(double u, double w, Vec3 p)> texUV;
    TexRect tex;
    // A design-space direction the normal must not point against.
    std::function<Vec3(double u, double w, Vec3 p)> outward;
    // Vertices that must touch a body, any of these shells: (strip, ring, side).
    std::vector<std::shared_ptr<const LoftShape>> on;
    // Strip numbers here count from the piece's own first strip; Build adds the strips of the
    // pieces before it.
    std::vector<std::array<int, 3>> attached;
    std::shared_ptr<LoftShape> loft;  // a loft's own shape, to receive the part's fit
    // A pole (a ring shrunk to a point) takes the outward direction as its normal, not the normal
    // just beside it, so every vertex of the point has the same one.
    bool poleFacesOut = false;
    // Slots of this piece (counted from its first) that repeat another bit for bit: (copy, source).
    std::vector<std::array<int, 2>> copies;
    // Slots of this piece marked as intended degenerates.
    std::vector<int> degenerate;
};

PartBuilder::PartBuilder(std::string name) : m_name(std::move(name)) {}
// Defined after Piece because destroying the owned pieces needs the complete type.
PartBuilder::~PartBuilder() = default;

// The box the design shape is stretched onto, axis by axis. Without it the design coordinates are
// final as they stand.
PartBuilder& PartBuilder::Extents(Box box) {
    m_extents = box;
    m_hasExtents = true;
    return *this;
}

// Only sets the flag that Build copies into the table; no mirrored vertices are made.
PartBuilder& PartBuilder::Mirrored(bool on) {
    m_mirrored = on;
    return *this;
}

// Adds the loft as a piece and returns its shape, which other parts can be seated on. The shape
// learns its fit in Build, so final positions asked of it earlier do not reflect the extents.
// Strips share the way round equally: with four, the second covers w 0.25..0.5.
std::shared_ptr<LoftShape> PartBuilder::Loft(const LoftData& data) {
    auto shape = std::make_shared<LoftShape>(data);
    auto piece = std::make_unique<Piece>();
    // The callbacks below hold this bare pointer; the piece and m_lofts keep the shape alive for
    // them.
    const LoftShape* s = shape.get();
    const int strips = std::max(data.strips, 1), rings = std::max(data.rings, 2);
    for (int k = 0; k < strips; ++k)
        piece->strips.push_back({0, 1, rings, double(k) / strips, double(k + 1) / strips});
    // w = 0 is where each ring starts: the belly-side end, or the back-side end from the back.
    const auto aroundOf = [data](double w) {
        // With from 0 and to 1, w = 0.25 means around 0.25, or 0.75 when the rings start at the
        // back.
        return data.fromBack ? data.to - w * (data.to - data.from) : data.from + w * (data.to - data.from);
    };
    piece->surface = [s, aroundOf](double u, double w) {
        return s->DesignAt(s->DesignX(u, aroundOf(w)), aroundOf(w));
    };
    // At a midline the normal's difference step may cross to the mirrored side. There the two
    // samples differ only in y, so the normal has no sideways part and both halves meet without a
    // crease.
    piece->wOpen = true;
    piece->texUV = [s, aroundOf, data](double u, double w, Vec3 p) -> std::array<double, 2> {
        const double x = s->DesignX(u, aroundOf(w));
        const double span = data.x1 - data.x0;
        const double along = span != 0 ? (x - data.x0) / span : 0.0;
        // With a sideZ range the texture is projected from the side by final height: for -1..3, a
        // z of 1 gives 0.5. With an empty range it follows the arc length round the ring.
        const double height = data.sideZ[1] - data.sideZ[0];
        // The part's fit is set before texture coordinates are laid, so the final z is known here.
        if (height != 0) return {along, (s->ToFinal(p).z - data.sideZ[0]) / height};
        return {along, s->ArcFraction(x, aroundOf(w))};
    };
    piece->tex = data.tex;
    piece->outward = [s](double, double, Vec3 p) {
        const Vec3 mid = s->DesignAt(p.x, 0.5), belly = s->DesignAt(p.x, 0), back = s->DesignAt(p.x, 1);
        const Vec3 centre{p.x, 0, mid.z};
        Vec3 out = p - centre;
        // On a midline the section centre may lie level with p; fall back on up or down.
        if (Length(out) < 1e-12)
            out = (Length(p - belly) < Length(p - back)) ? Vec3{0, 0, -1} : Vec3{0, 0, 1};
        return out;
    };
    piece->loft = shape;
    m_lofts.push_back(shape);
    m_pieces.push_back(std::move(piece));
    return shape;
}

// Spans a ruled surface from the first curve (w 0) to the second (w 1), optionally cupped toward
// `facing`.
PartBuilder& PartBuilder::Sheet(const SheetData& data) {
    auto piece = std::make_unique<Piece>();
    Curve first = data.first;
    if (data.on && !data.firstOnBody.empty()) {
        std::vector<Vec3> points;
        // The body is asked for final positions now, not in Build, so its own Build must have run
        // before this call.
        for (const auto& p : data.firstOnBody) points.push_back(data.on->At(p[0], p[1]));
        first = Curve(points);
    }
    const Curve second = data.second;
    std::vector<double> bands = data.bands;
    const int strips = std::max(data.strips, 1), rings = std::max(data.rings, 2);
    // Bands are the w limits of the strips and need one more entry than there are strips; any
    // other count is replaced by equal bands, 0, 0.5 and 1 for two strips.
    if (static_cast<int>(bands.size()) != strips + 1) {
        bands.clear();
        for (int k = 0; k <= strips; ++k) bands.push_back(double(k) / strips);
    }
    for (int k = 0; k < strips; ++k) {
        // Swapping the limits changes the vertex order within a ring and so the winding, while the
        // surface stays the same.
        if (data.secondFirst)
            piece->strips.push_back({0, 1, rings, bands[k + 1], bands[k]});
        else
            piece->strips.push_back({0, 1, rings, bands[k], bands[k + 1]});
    }
    const Vec3 facing = Normalized(data.facing);
    const double cup = data.cup;
    piece->surface = [first, second, facing, cup](double u, double w) {
        // 4w(1 - w) is 0 on both curves and 1 midway, so cup is the greatest depth and the edges
        // stay where the curves put them. At w = 0.25 the depth is 0.75 of it.
        return Lerp(first.At(u), second.At(u), w) + (cup * 4 * w * (1 - w)) * facing;
    };
    if (data.transposed)
        piece->texUV = [](double u, double w, Vec3) -> std::array<double, 2> { return {w, u}; };
    else
        piece->texUV = [](double u, double w, Vec3) -> std::array<double, 2> { return {u, w}; };
    piece->tex = data.tex;
    piece->outward = [facing](double, double, Vec3) { return facing; };
    if (data.on && data.attach != Attach::kNone) {
        // A vertex may rest on any of these bodies; Build takes the least gap among them.
        piece->on = data.alsoOn;
        piece->on.insert(piece->on.begin(), data.on);
        for (int k = 0; k < strips; ++k) {
            for (int r = 0; r < rings; ++r) {
                for (int side = 0; side < 2; ++side) {
                    const double w = side == 0 ? piece->strips[k].w0 : piece->strips[k].w1;
                    // The comparison is exact, so with given bands the root is recognised only if
                    // the first limit is exactly 0.
                    const bool onRoot = data.attach == Attach::kRoot && w == 0.0;
                    const bool firstRing = data.attach == Attach::kFirstRing && r == 0;
                    if (onRoot || firstRing) piece->attached.push_back({k, r, side});
                }
            }
        }
    }
    m_pieces.push_back(std::move(piece));
    return *this;
}

// Lays two strips from a shared apex to an elliptic rim, bulging toward negative y, the side on
// which a loft is built.
PartBuilder& PartBuilder::Dome(const DomeData& data) {
    auto piece = std::make_unique<Piece>();
    const int rings = std::max(data.rings, 2);
    // The upper half of the rim, then the lower; each ring runs from the apex (w 0) to the rim.
    piece->strips.push_back({0, 0.5, rings, 0, 1});
    piece->strips.push_back({0.5, 1, rings, 0, 1});
    const DomeData d = data;
    piece->surface = [d](double u, double w) {
        const double phi = 2 * kPi * u;
        // The height falls with the square of w: the full bulge at the apex, 0.75 of it at w = 0.5
        // and none at the rim.
        return Vec3{d.centre.x + w * d.radiusX * std::cos(phi), d.centre.y - d.bulge * (1 - w * w),
                    d.centre.z + w * d.radiusZ * std::sin(phi)};
    };
    piece->texUV = [d](double, double, Vec3 p) -> std::array<double, 2> {
        // The texture is projected flat along y, with the centre at (0.5, 0.5). Both radii must be
        // non-zero, as they are divisors here.
        return {0.5 + (p.x - d.centre.x) / (2 * d.radiusX), 0.5 + (p.z - d.centre.z) / (2 * d.radiusZ)};
    };
    piece->tex = data.tex;
    piece->outward = [](double, double, Vec3) { return Vec3{0, -1, 0}; };
    if (data.on) {
        piece->on = data.alsoOn;
        piece->on.insert(piece->on.begin(), data.on);
        // Only side 1, the rim, has to touch the body; the apex stands clear of it by design.
        for (int k = 0; k < 2; ++k)
            for (int r = 0; r < rings; ++r) piece->attached.push_back({k, r, 1});
    }
    m_pieces.push_back(std::move(piece));
    return *this;
}

// Lays concentric rows of points round a centre, one strip between each two neighbouring rows. A
// cap either lies on a body's shell round a seat or stands in a free plane given by centre, facing
// and up.
PartBuilder& PartBuilder::RingCap(const RingCapData& data) {
    auto piece = std::make_unique<Piece>();
    const int points = std::max(data.points, 2);
    std::vector<double> radii = data.radii;
    if (radii.size() < 2) radii = {1, 0};
    const int rows = static_cast<int>(radii.size());
    // Unless there is one height for each radius, the heights are left out and follow 1 - r * r, a
    // dome.
    const bool dome = data.heights.size() != radii.size();
    const std::vector<double> heights = dome ? std::vector<double>(radii.size(), 0.0) : data.heights;
    // The rows are spaced evenly in w whatever their radii: three rows lie at 0, 0.5 and 1.
    const auto rowW = [rows](int k) { return double(k) / (rows - 1); };
    for (int k = 0; k + 1 < rows; ++k) {
        if (data.laterRowFirst)
            piece->strips.push_back({0, 1, points, rowW(k + 1), rowW(k)});
        else
            piece->strips.push_back({0, 1, points, rowW(k), rowW(k + 1)});
    }
    // Radius and height between the rows, for the normals: straight from row to row.
    const auto between = [rows](const std::vector<double>& v, double w) {
        // With radii 1, 0.6 and 0, w = 0.75 gives f = 1.5, so k = 1 and the radius is 0.3.
        // Limiting k to rows - 2 lets w = 1 still find a pair to read.
        const double f = std::clamp(w, 0.0, 1.0) * (rows - 1);
        const int k = std::min(static_cast<int>(f), rows - 2);
        return v[static_cast<std::size_t>(k)] +
               (f - k) * (v[static_cast<std::size_t>(k) + 1] - v[static_cast<std::size_t>(k)]);
    };
    const double sense = data.clockwise ? 1.0 : -1.0;
    const double start = data.startDegrees * kPi / 180;
    // A closed ring spends its last point on repeating the first, an open one stops a step short.
    // Nine closed points and eight open ones both stand 45 degrees apart.
    const double turn = data.closed ? 1.0 : double(points - 1) / points;
    // The angle from `up` toward `across` of a point, and its radius and height.
    const auto polar = [=](double u, double w, double& phi, double& r, double& h) {
        phi = start + sense * 2 * kPi * turn * u;
        r = between(radii, w);
        h = dome ? 1 - r * r : between(heights, w);
    };

    std::function<Vec3(double, double)> surface;
    Vec3 outwardAtCentre = Normalized(data.facing);
    // Seated caps read the body's final shape from here on, so the body must be built already.
    if (data.seated && data.on) {
        const std::shared_ptr<const LoftShape> on = data.on;
        const double x0 = data.seat[0], a0 = data.seat[1];
        constexpr double h = 1e-5;
        // The middle of the section at the seat; the direction from it to the seat decides which
        // way the shell normals point.
        const Vec3 mid = 0.5 * (on->At(x0, 0) + on->At(x0, 1));
        const Vec3 out = on->At(x0, a0) - mid;
        const auto normalAt = [on, out](double x, double a) {
            // Central differences along and around the shell give two tangents, and their cross
            // product the normal. Its sign depends on the order and on the body's fit, so it is
            // compared with `out` and turned if needed.
            const Vec3 dx = on->At(x + h, a) - on->At(x - h, a);
            const Vec3 da = on->At(x, a + h) - on->At(x, a - h);
            Vec3 n = Normalized(Cross(da, dx));
            return Dot(n, out) < 0 ? -1.0 * n : n;
        };
        // Lengths on the surface per unit of x and of around, at the seat.
        const double perX = Length(on->At(x0 + h, a0) - on->At(x0 - h, a0)) / (2 * h);
        // These rates turn the radii, which are lengths, into steps of x and around. If the shell
        // runs 1.25 units for one unit of x, a radius of 0.5 becomes a step of 0.4. They are taken
        // at the seat alone, so a wide cap on a strongly curved body is less exact at its rim.
        const double perAround = Length(on->At(x0, a0 + h) - on->At(x0, a0 - h)) / (2 * h);
        outwardAtCentre = normalAt(x0, a0);
        surface = [=](double u, double w) {
            double phi, r, ht;
            polar(u, w, phi, r, ht);
            const double x = x0 + r * data.radiusAcross * std::sin(phi) / std::max(perX, 1e-12);
            // The cap's up direction is growing `around`, toward the body's top midline. The floor
            // avoids a division by zero where the shell does not move.
            const double a = a0 + r * data.radiusUp * std::cos(phi) / std::max(perAround, 1e-12);
            return on->At(x, a) + (ht * data.bulge) * normalAt(x, a);
        };
    } else {
        const Vec3 f = Normalized(data.facing);
        // The part of `up` along the facing is removed, so the cap lies square to its facing even
        // if `up` leans. An `up` parallel to the facing would leave no direction at all.
        const Vec3 up = Normalized(data.up - Dot(data.up, f) * f);
        const Vec3 across = Normalized(Cross(up, f));
        surface = [=](double u, double w) {
            double phi, r, ht;
            polar(u, w, phi, r, ht);
            return data.centre + (r * data.radiusUp * std::cos(phi)) * up +
                   (r * data.radiusAcross * std::sin(phi)) * across + (ht * data.bulge) * f;
        };
    }
    piece->surface = surface;
    piece->texUV = [=](double u, double w, Vec3) -> std::array<double, 2> {
        double phi, r, ht;
        polar(u, w, phi, r, ht);
        // The cap's disc maps to a circle of radius 0.5 about (0.5, 0.5), with `up` along the
        // second coordinate. A radius above 1 can leave 0..1, and Build then clamps it.
        return {0.5 + 0.5 * r * std::sin(phi), 0.5 + 0.5 * r * std::cos(phi)};
    };
    piece->tex = data.tex;
    piece->outward = [outwardAtCentre](double, double, Vec3) { return outwardAtCentre; };
    piece->poleFacesOut = true;

    // The same numbering Build uses, two vertices a ring and strip after strip. With 8 points,
    // strip 1, ring 2, side 1 is 16 + 4 + 1 = 21.
    const auto slot = [points](int strip, int ring, int side) {
        return strip * 2 * points + 2 * ring + side;
    };
    for (int k = 0; k + 1 < rows; ++k) {
        for (int side = 0; side < 2; ++side) {
            // Finds which row this side lies on: side 0 is row k, or row k + 1 when the later row
            // comes first.
            const int row = (side == 0) != data.laterRowFirst ? k : k + 1;
            // A full turn does not bring sine and cosine back to exactly the starting values, so
            // the last point is copied from the first to close the seam without a gap.
            if (data.closed)
                for (int r = points - 1; r < points; ++r)
                    piece->copies.push_back({slot(k, r, side), slot(k, 0, side)});
            // A row of radius 0 is one point sent many times. It is marked because its quads may
            // lawfully shrink to nothing.
            if (radii[static_cast<std::size_t>(row)] == 0)
                for (int r = 0; r < points; ++r) piece->degenerate.push_back(slot(k, r, side));
            // Rows at the full radius or beyond are the rim and must touch the body; inner rows
            // may rise above it.
            if (data.on && radii[static_cast<std::size_t>(row)] >= 1)
                for (int r = 0; r < points; ++r) piece->attached.push_back({k, r, side});
        }
    }
    if (data.on) {
        piece->on = data.alsoOn;
        piece->on.insert(piece->on.begin(), data.on);
    }
    m_pieces.push_back(std::move(piece));
    return *this;
}

int PartBuilder::StripCount() const {
    int n = 0;
    for (const auto& piece : m_pieces) n += static_cast<int>(piece->strips.size());
    return n;
}

// Turns strip, ring and side into a vertex number by counting through the pieces added so far, so
// the piece must be added first. After a strip of 5 rings, strip 1, ring 2, side 1 is 10 + 4 + 1 =
// 15.
int PartBuilder::IndexOf(int strip, int ring, int side) const {
    int first = 0, k = 0;
    for (const auto& piece : m_pieces) {
        for (const Piece::StripRange& s : piece->strips) {
            if (k == strip) {
                if (ring < 0 || ring >= s.rings || side < 0 || side > 1)
                    Fail("ring " + std::to_string(ring) + " side " + std::to_string(side) + " of strip " +
                         std::to_string(strip) + " does not exist");
                return first + 2 * ring + side;
            }
            first += 2 * s.rings;
            ++k;
        }
    }
    Fail("strip " + std::to_string(strip) + " does not exist");
}

// The source vertex is checked here, but this part's own index only in Build. Welded vertices take
// no part in the fit, so a weld does not stretch the rest of the part.
PartBuilder& PartBuilder::Weld(int index, const MeshTable& from, int fromIndex, WeldTakes takes) {
    if (fromIndex < 0 || fromIndex >= static_cast<int>(from.vertices.size()))
        Fail("weld to vertex " + std::to_string(fromIndex) + " of '" + from.name + "', which has " +
             std::to_string(from.vertices.size()));
    m_welds.push_back({index, from.vertices[static_cast<std::size_t>(fromIndex)], takes});
    return *this;
}

// Welds both vertices of a ring. Use `crossed` when the other table's ring starts from the
// opposite side; otherwise the strip would be twisted at the joint.
PartBuilder& PartBuilder::WeldRing(int strip, int ring, const MeshTable& from, int fromStrip, int fromRing,
                                   bool crossed, WeldTakes takes) {
    if (fromStrip < 0 || fromStrip >= static_cast<int>(from.strips.size()) || fromRing < 0 ||
        fromRing >= from.strips[static_cast<std::size_t>(fromStrip)].rings)
        Fail("weld to ring " + std::to_string(fromRing) + " of strip " + std::to_string(fromStrip) + " of '" +
             from.name + "', which has none such");
    for (int side = 0; side < 2; ++side)
        Weld(IndexOf(strip, ring, side), from, from.Index(fromStrip, fromRing, crossed ? 1 - side : side),
             takes);
    return *this;
}

// Moves nothing: the mark only exempts the vertex from the unit-normal check and lets quads that
// use it collapse.
PartBuilder& PartBuilder::Degenerate(int index) {
    m_degenerate.push_back(index);
    return *this;
}

PartBuilder& PartBuilder::Degenerate(std::initializer_list<int> indices) {
    for (int i : indices) m_degenerate.push_back(i);
    return *this;
}

PartBuilder& PartBuilder::DegenerateStrip(int strip) {
    m_degenerateStrips.push_back(strip);
    return *this;
}

// Every vertex of the strip becomes this one, so the strip keeps its place and count in the table
// but covers no area. It is marked degenerate and left out of the fit.
PartBuilder& PartBuilder::Collapse(int strip, const MeshVertex& vertex) {
    m_collapsed.push_back({strip, vertex});
    return *this;
}

// The counts are compared at the end of Build; a negative expected count is not compared.
PartBuilder& PartBuilder::Expect(const MeshCounts& counts) {
    m_expected = counts;
    m_hasExpected = true;
    return *this;
}

// Does not return. The index checks depend on that, as they go on to use the index straight after.
void PartBuilder::Fail(const std::string& what) const {
    throw MeshBuildError("mesh part '" + m_name + "': " + what);
}

PartBuilder& PartBuilder::Fix(int index, const MeshVertex& vertex) {
    m_fixed.push_back({index, vertex});
    return *this;
}

PartBuilder& PartBuilder::Fix(std::initializer_list<FixedVertex> vertices) {
    for (const FixedVertex& v : vertices) m_fixed.push_back(v);
    return *this;
}

// The order of the steps matters: the fit needs all the positions, loft textures need the fit, and
// repeats come before welds so that a weld on a ring's repeated last point is not overwritten.
// Attachment and checks come last because they judge the final positions.
MeshTable PartBuilder::Build() {
    MeshTable table;
    table.name = m_name;
    table.mirrored = m_mirrored;

    // 1. Design-space positions, strip by strip.
    struct Slot {
        // Slots and table vertices share one numbering, so a slot's index is valid in both
        // throughout.
        const Piece* piece;
        double u, w;
        Vec3 design;
    };
    std::vector<Slot> slots;
    std::vector<int> pieceFirst;
    for (const auto& piece : m_pieces) {
        pieceFirst.push_back(static_cast<int>(slots.size()));
        for (const Piece::StripRange& s : piece->strips) {
            table.strips.push_back({static_cast<int>(slots.size()), s.rings});
            for (int r = 0; r < s.rings; ++r) {
                // Ring 0 falls on u0 and the last ring on u1. From 0.5 to 1 with 5 rings, ring 1
                // lies at 0.625.
                const double u = s.u0 + (s.u1 - s.u0) * r / (s.rings - 1);
                for (double w : {s.w0, s.w1}) slots.push_back({piece.get(), u, w, piece->surface(u, w)});
            }
        }
    }

    // 2. The fit: each axis maps the bounding box onto the extents.
    Vec3 lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::max()};
    // The box starts inside out, so the first free vertex sets both of its corners.
    Vec3 hi = -1.0 * lo;
    // Given rows, welded vertices and collapsed strips take no part in the fit.
    const int count = static_cast<int>(slots.size());
    const auto checkIndex = [&](int index, const char* what) {
        if (index < 0 || index >= count)
            Fail(std::string(what) + " " + std::to_string(index) + " is not among the " +
                 std::to_string(count) + " vertices");
        return static_cast<std::size_t>(index);
    };
    const auto checkStrip = [&](int strip, const char* what) {
        if (strip < 0 || strip >= static_cast<int>(table.strips.size()))
            Fail(std::string(what) + " " + std::to_string(strip) + " is not among the " +
                 std::to_string(table.strips.size()) + " strips");
        return table.strips[static_cast<std::size_t>(strip)];
    };
    std::vector<bool> fixed(slots.size(), false);
    for (const FixedVertex& f : m_fixed) fixed[checkIndex(f.index, "given row")] = true;
    for (const Weldment& w : m_welds) fixed[checkIndex(w.index, "welded vertex")] = true;
    for (const auto& c : m_collapsed) {
        const MeshStrip st = checkStrip(c.first, "collapsed strip");
        for (int i = 0; i < 2 * st.rings; ++i) fixed[static_cast<std::size_t>(st.first + i)] = true;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (fixed[i]) continue;
        const Slot& s = slots[i];
        lo = {std::min(lo.x, s.design.x), std::min(lo.y, s.design.y), std::min(lo.z, s.design.z)};
        hi = {std::max(hi.x, s.design.x), std::max(hi.y, s.design.y), std::max(hi.z, s.design.z)};
    }
    Vec3 scale{1, 1, 1}, offset{};
    if (m_hasExtents && !slots.empty()) {
        const auto axis = [](double bLo, double bHi, double eLo, double eHi, double& k, double& o) {
            // A design span of 0..4 onto extents -1..1 gives k = 0.5 and o = -1. An axis without
            // thickness cannot be stretched, so it keeps scale 1 and is set midway between the
            // extents.
            if (bHi - bLo > 1e-12) {
                k = (eHi - eLo) / (bHi - bLo);
                o = eLo - bLo * k;
            } else {
                k = 1;
                o = 0.5 * (eLo + eHi) - bLo;
            }
        };
        axis(lo.x, hi.x, m_extents.min.x, m_extents.max.x, scale.x, offset.x);
        axis(lo.y, hi.y, m_extents.min.y, m_extents.max.y, scale.y, offset.y);
        axis(lo.z, hi.z, m_extents.min.z, m_extents.max.z, scale.z, offset.z);
    }
    // Must precede the vertex loop, whose texture rules ask the lofts for final heights.
    for (const auto& l : m_lofts) l->SetFit(scale, offset);
    const auto toFinal = [&](Vec3 p) { return offset + Scale(scale, p); };

    // 3. Vertices: fitted positions kept inside the extents once rounded, normals from the fitted
    // surface, texture coordinates in each piece's rectangle.
    const auto clampAxis = [&](double v, double eLo, double eHi) -> float {
        float f = static_cast<float>(v);
        if (!m_hasExtents) return f;
        return std::clamp(f, static_cast<float>(eLo), static_cast<float>(eHi));
    };
    table.vertices.reserve(slots.size());
    for (const Slot& s : slots) {
        const Piece& p = *s.piece;
        MeshVertex v;
        const Vec3 f = toFinal(s.design);
        v.pos = {clampAxis(f.x, m_extents.min.x, m_extents.max.x),
                 clampAxis(f.y, m_extents.min.y, m_extents.max.y),
                 clampAxis(f.z, m_extents.min.z, m_extents.max.z)};

        // The slope of the surface by a small difference, cut to one side at a closed edge.
        // Scaling the tangents before the cross product gives the normal of the fitted surface,
        // which scaling a design normal would not do when the axes are stretched unequally.
        const auto tangent = [&](bool alongU, double u, double w) {
            constexpr double h = 1e-4;
            double a = alongU ? u : w;
            const double aMin = alongU ? p.uMin : p.wMin, aMax = alongU ? p.uMax : p.wMax;
            double a0 = a - h, a1 = a + h;
            if (alongU || !p.wOpen) {
                a0 = std::max(a0, aMin);
                a1 = std::min(a1, aMax);
            }
            const Vec3 d = alongU ? p.surface(a1, w) - p.surface(a0, w) : p.surface(u, a1) - p.surface(u, a0);
            return Scale(scale, d);
        };
        Vec3 n = Cross(tangent(true, s.u, s.w), tangent(false, s.u, s.w));
        if (Length(n) < 1e-14 && p.poleFacesOut) {
            const Vec3 o = p.outward(s.u, s.w, s.design);
            // A normal transforms by the inverse of the scale: under a scale of (2, 1, 1), the
            // direction (1, 1, 0) becomes (0.5, 1, 0).
            n = {o.x / scale.x, o.y / scale.y, o.z / scale.z};
        } else if (Length(n) < 1e-14) {
            // A pole (a dome's apex, a ring shrunk to a point): take the normal just beside it.
            const double w2 = s.w < 0.5 ? s.w + 1e-3 : s.w - 1e-3;
            n = Cross(tangent(true, s.u, w2), tangent(false, s.u, w2));
        }
        n = Normalized(n);
        // If no tangents were found even beside the point, the outward direction serves as the
        // normal. Should that be zero as well, Check rejects the vertex.
        if (Length(n) < 0.5) n = Normalized(Scale(scale, p.outward(s.u, s.w, s.design)));
        // The cross product's sign depends on the directions of u and w and on the fit, so the
        // outward direction has the last word.
        if (Dot(n, Scale(scale, p.outward(s.u, s.w, s.design))) < 0) n = -1.0 * n;
        v.normal = {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};

        const auto uv = p.texUV(s.u, s.w, s.design);
        const double sCoord = p.tex.s0 + std::clamp(uv[0], 0.0, 1.0) * (p.tex.s1 - p.tex.s0);
        // The second coordinate is stored in 1..2, one above the rectangle's own values. With t0 =
        // 0.25, t1 = 0.5 and a parameter of 0.5 it is 1.375.
        const double tCoord = 1.0 + p.tex.t0 + std::clamp(uv[1], 0.0, 1.0) * (p.tex.t1 - p.tex.t0);
        v.tex = {std::clamp(static_cast<float>(sCoord), 0.0f, 1.0f),
                 std::clamp(static_cast<float>(tCoord), 1.0f, 2.0f)};
        table.vertices.push_back(v);
    }

    // 4. Repeats within a piece (a closed ring's last point), welds, collapsed strips, and last the
    // rows given outright.
    std::vector<bool> degenerate(slots.size(), false);
    bool anyDegenerate = false;
    const auto mark = [&](std::size_t i) {
        degenerate[i] = true;
        anyDegenerate = true;
    };
    for (std::size_t k = 0; k < m_pieces.size(); ++k) {
        const std::size_t first = static_cast<std::size_t>(pieceFirst[k]);
        for (const auto& c : m_pieces[k]->copies) table.vertices[first + c[0]] = table.vertices[first + c[1]];
        for (int d : m_pieces[k]->degenerate) mark(first + static_cast<std::size_t>(d));
    }
    for (const Weldment& w : m_welds) {
        MeshVertex& v = table.vertices[static_cast<std::size_t>(w.index)];
        const Vec3 built{v.pos[0], v.pos[1], v.pos[2]};
        // Keeps the farthest any welded vertex moved from where the surface had put it, a measure
        // of how well the part met its neighbour before welding.
        table.weldShift = std::max(table.weldShift,
                                   Length(built - Vec3{w.vertex.pos[0], w.vertex.pos[1], w.vertex.pos[2]}));
        v.pos = w.vertex.pos;
        // Position is taken in any case, the normal unless only the position is wanted, and the
        // texture only with kAll, since two parts may meet at one point with different textures.
        if (w.takes != WeldTakes::kPosition) v.normal = w.vertex.normal;
        if (w.takes == WeldTakes::kAll) v.tex = w.vertex.tex;
    }
    for (const auto& c : m_collapsed) {
        const MeshStrip st = table.strips[static_cast<std::size_t>(c.first)];
        for (int i = 0; i < 2 * st.rings; ++i) {
            table.vertices[static_cast<std::size_t>(st.first + i)] = c.second;
            mark(static_cast<std::size_t>(st.first + i));
        }
    }
    for (int strip : m_degenerateStrips) {
        const MeshStrip st = checkStrip(strip, "degenerate strip");
        for (int i = 0; i < 2 * st.rings; ++i) mark(static_cast<std::size_t>(st.first + i));
    }
    for (int index : m_degenerate) mark(checkIndex(index, "degenerate vertex"));
    // Given rows come after everything else and so win over a weld or a collapsed strip on the
    // same vertex.
    for (const FixedVertex& f : m_fixed) {
        table.vertices[static_cast<std::size_t>(f.index)] = f.vertex;
        if (f.degenerate) mark(static_cast<std::size_t>(f.index));
    }
    // The marks are stored only if there are some; MarkDegenerate and the edits below extend a
    // list that is too short.
    if (anyDegenerate) table.degenerate = degenerate;

    // 5. How well attached parts sit on their bodies.
    int stripBase = 0;
    for (const auto& piece : m_pieces) {
        for (const auto& a : piece->attached) {
            const MeshStrip& s = table.strips[static_cast<std::size_t>(stripBase + a[0])];
            const MeshVertex& v = table.vertices[static_cast<std::size_t>(s.first + 2 * a[1] + a[2])];
            // For one vertex the nearest body counts, and for the table the worst vertex. The
            // bodies must have been built, since OutsideBy works with their fit.
            double gap = std::numeric_limits<double>::max();
            for (const auto& shell : piece->on)
                gap = std::min(gap, shell->OutsideBy({v.pos[0], v.pos[1], v.pos[2]}));
            table.attachGap = std::max(table.attachGap, gap);
        }
        // Advances for pieces without attached vertices too, or the strip numbers of later pieces
        // would be wrong.
        stripBase += static_cast<int>(piece->strips.size());
    }

    // 6. What the part declares, and no fault in what was made.
    Check(table, fixed);
    return table;
}

// `given` marks the vertices left out of the fit: given rows, welds and collapsed strips. They
// must still be finite but need no unit normal.
void PartBuilder::Check(const MeshTable& table, const std::vector<bool>& given) const {
    const auto mismatch = [&](const std::string& what, long long built, long long expected) {
        if (expected >= 0 && built != expected)
            Fail(std::to_string(built) + " " + what + " built, " + std::to_string(expected) + " expected");
    };
    if (m_hasExpected) {
        const MeshCounts& e = m_expected;
        mismatch("vertices", static_cast<long long>(table.vertices.size()), e.vertices);
        mismatch("drawn vertices", table.DrawnVertices(), e.drawnVertices);
        mismatch("strips", static_cast<long long>(table.strips.size()), e.strips);
        for (std::size_t k = 0; k < table.strips.size(); ++k)
            mismatch("rings in strip " + std::to_string(k), table.strips[k].rings, e.rings);
        if (!e.ringsPerStrip.empty()) {
            // The strip count is compared first, and a difference throws, so the loop below cannot
            // read past the end of ringsPerStrip.
            mismatch("strips", static_cast<long long>(table.strips.size()),
                     static_cast<long long>(e.ringsPerStrip.size()));
            for (std::size_t k = 0; k < table.strips.size(); ++k)
                mismatch("rings in strip " + std::to_string(k), table.strips[k].rings, e.ringsPerStrip[k]);
        }
    }
    for (std::size_t i = 0; i < table.vertices.size(); ++i) {
        const MeshVertex& v = table.vertices[i];
        for (float f :
             {v.pos[0], v.pos[1], v.pos[2], v.normal[0], v.normal[1], v.normal[2], v.tex[0], v.tex[1]})
            if (!std::isfinite(f)) Fail("vertex " + std::to_string(i) + " is not finite");
        // Built normals only: given rows and welds bring their own.
        if (given[i] || table.IsIntendedDegenerate(static_cast<int>(i))) continue;
        const double len = Length({v.normal[0], v.normal[1], v.normal[2]});
        if (std::fabs(len - 1) > 1e-3) Fail("vertex " + std::to_string(i) + " has no unit normal");
    }
    for (int k = 0; k < static_cast<int>(table.strips.size()); ++k) {
        for (int r = 0; r + 1 < table.strips[static_cast<std::size_t>(k)].rings; ++r) {
            // A quad without area passes only where the degenerate marks allow it; any other
            // points to rings or sides that fell together by mistake.
            if (QuadArea(table, k, r) > kDeadQuadArea || table.DeadQuadAllowed(k, r)) continue;
            Fail("the quad between rings " + std::to_string(r) + " and " + std::to_string(r + 1) +
                 " of strip " + std::to_string(k) +
                 " has collapsed, and none of its vertices is marked degenerate");
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Edits of a built table
// ---------------------------------------------------------------------------------------------------

namespace {

// A table without marks may carry a list shorter than its vertices, so it is grown with false
// before the mark is set.
void MarkDegenerate(MeshTable& t, std::size_t index) {
    if (t.degenerate.size() < t.vertices.size()) t.degenerate.resize(t.vertices.size(), false);
    t.degenerate[index] = true;
}

const MeshStrip& StripOf(const MeshTable& t, int strip) {
    if (strip < 0 || strip >= static_cast<int>(t.strips.size()))
        throw MeshBuildError(t.name + ": strip " + std::to_string(strip) + " does not exist");
    return t.strips[static_cast<std::size_t>(strip)];
}

}  // namespace

// Sends each ring of one strip as often as its count says. Counts of 1, 2, 1 on three rings give
// rings 0, 1, 1, 2. Other strips keep their rings, but vertex numbers after the first repeat
// shift, so indices into the old table no longer fit.
MeshTable RepeatRings(const MeshTable& table, int strip, const std::vector<int>& counts) {
    const MeshStrip old = StripOf(table, strip);
    if (static_cast<int>(counts.size()) != old.rings)
        throw MeshBuildError(table.name + ": " + std::to_string(counts.size()) + " repeat counts for " +
                             std::to_string(old.rings) + " rings");
    MeshTable out = table;
    out.vertices.clear();
    out.degenerate.clear();
    const auto wasDegenerate = [&](int i) { return table.IsIntendedDegenerate(i); };
    std::vector<bool> marks;
    for (int k = 0; k < static_cast<int>(table.strips.size()); ++k) {
        const MeshStrip s = table.strips[static_cast<std::size_t>(k)];
        MeshStrip& o = out.strips[static_cast<std::size_t>(k)];
        o.first = static_cast<int>(out.vertices.size());
        o.rings = 0;
        for (int r = 0; r < s.rings; ++r) {
            const int times = k == strip ? counts[static_cast<std::size_t>(r)] : 1;
            if (times < 1) throw MeshBuildError(table.name + ": a ring sent fewer than once");
            for (int n = 0; n < times; ++n)
                for (int side = 0; side < 2; ++side) {
                    const int at = s.first + 2 * r + side;
                    out.vertices.push_back(table.vertices[static_cast<std::size_t>(at)]);
                    // The first copy keeps its old mark; further copies are marked, since the quad
                    // between two equal rings has no area.
                    marks.push_back(wasDegenerate(at) || n > 0);
                }
            o.rings += times;
        }
    }
    out.degenerate = marks;
    return out;
}

// Makes runs of `group` rings share one vertex on the given side, that of the run's middle ring.
// With 7 rings in groups of 3, rings 3 to 5 take ring 4's vertex; the last run has only ring 6,
// and the limit keeps its middle at 6.
MeshTable ShareSide(const MeshTable& table, int strip, int side, int group) {
    const MeshStrip s = StripOf(table, strip);
    if (group < 1 || side < 0 || side > 1) throw MeshBuildError(table.name + ": no such shared row");
    MeshTable out = table;
    for (int r = 0; r < s.rings; ++r) {
        const int runStart = r / group * group;
        const int middle = std::min(runStart + group / 2, s.rings - 1);
        const std::size_t at = static_cast<std::size_t>(s.first + 2 * r + side);
        // Read from the source table, so the result does not depend on which rings were already
        // replaced.
        out.vertices[at] = table.vertices[static_cast<std::size_t>(s.first + 2 * middle + side)];
        MarkDegenerate(out, at);
    }
    return out;
}

// Turns the ring order round in every strip while each ring keeps its two sides, which reverses
// the winding. Normals are carried along unchanged. Of 5 rings, ring 1 takes the vertices of ring
// 3.
MeshTable ReverseRings(const MeshTable& table) {
    MeshTable out = table;
    if (out.degenerate.size() < out.vertices.size()) out.degenerate.resize(out.vertices.size(), false);
    for (const MeshStrip& s : table.strips)
        for (int r = 0; r < s.rings; ++r)
            for (int side = 0; side < 2; ++side) {
                const std::size_t to = static_cast<std::size_t>(s.first + 2 * r + side);
                const int from = s.first + 2 * (s.rings - 1 - r) + side;
                out.vertices[to] = table.vertices[static_cast<std::size_t>(from)];
                out.degenerate[to] = table.IsIntendedDegenerate(from);
            }
    return out;
}

// Only sets a flag on the strip; both vertices of the last ring stay in the table, so the
// numbering does not change.
MeshTable HalfLastRing(const MeshTable& table, int strip) {
    const MeshStrip s = StripOf(table, strip);
    if (s.rings < 1) throw MeshBuildError(table.name + ": a strip without rings cannot end on half a ring");
    MeshTable out = table;
    out.strips[static_cast<std::size_t>(strip)].halfLastRing = true;
    return out;
}

// Adds a strip of two rings made from existing vertices: the first two indices form ring 0, the
// last two ring 1. The vertices are copies that keep position and normal, and all four get the
// same texture coordinate.
MeshTable AppendQuad(const MeshTable& table, std::array<int, 4> indices, std::array<float, 2> tex) {
    MeshTable out = table;
    if (out.degenerate.size() < out.vertices.size()) out.degenerate.resize(out.vertices.size(), false);
    const int first = static_cast<int>(out.vertices.size());
    for (int i : indices) {
        if (i < 0 || i >= first)
            throw MeshBuildError(table.name + ": quad vertex " + std::to_string(i) + " does not exist");
        MeshVertex v = table.vertices[static_cast<std::size_t>(i)];
        v.tex = tex;
        out.vertices.push_back(v);
        out.degenerate.push_back(true);  // it lies on the ring it closes
    }
    out.strips.push_back({first, 2});
    return out;
}

// Passes every position through `move`, along with its strip, ring and side. Normals, texture and
// marks stay as they were and no check is run again, so a move that bends the surface strongly
// leaves the old shading.
MeshTable Moved(const MeshTable& table, std::string name, const MoveVertex& move) {
    MeshTable out = table;
    out.name = std::move(name);
    for (int k = 0; k < static_cast<int>(table.strips.size()); ++k) {
        const MeshStrip& s = table.strips[static_cast<std::size_t>(k)];
        for (int r = 0; r < s.rings; ++r)
            for (int side = 0; side < 2; ++side) {
                MeshVertex& v = out.vertices[static_cast<std::size_t>(s.first + 2 * r + side)];
                v.pos = move(v.pos, k, r, side);
            }
    }
    return out;
}

}  // namespace mesh
