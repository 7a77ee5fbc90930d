/*
 * Turns descriptions of stems and leaves into rings of vertices, then stretches and shades them.
 * BuildTube and BuildBlade write positions only; FitToExtents moves those positions, and the two
 * normal functions read the surface from neighbouring vertices, so they belong after the last
 * move. The mesh passed in carries all the state from step to step. Shapes are worked out in
 * double and stored as float.
 */
#include "models/scenery/PlantMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace plantmesh {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A vector too short to have a direction gives zero, which callers detect by testing for a length
// below 0.5.
Vec3 Normalized(Vec3 v) {
    const double l = mesh::Length(v);
    return l > 1e-15 ? (1.0 / l) * v : Vec3{};
}

double Get(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Unit tangent of a curve at f, from its neighbours.
Vec3 Tangent(const mesh::Curve& c, double f) {
    constexpr double h = 1e-3;
    // Near either end the step is cut off at the curve's limit, so the difference becomes
    // one-sided: at f = 0 it runs from 0 to 0.001.
    const double a = std::max(0.0, f - h), b = std::min(1.0, f + h);
    return Normalized(c.At(b) - c.At(a));
}

// A unit vector across `t` toward `ref`, or toward some other axis when ref lies along t.
Vec3 Across(Vec3 t, Vec3 ref) {
    Vec3 u = ref - mesh::Dot(ref, t) * t;
    if (mesh::Length(u) < 1e-6) {
        // The x axis serves unless t lies within about 26 degrees of it; then y does, so the
        // projection cannot vanish again.
        const Vec3 other = std::fabs(t.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        u = other - mesh::Dot(other, t) * t;
    }
    return Normalized(u);
}

// v turned by `angle` (radians) about the unit axis k.
Vec3 Turn(Vec3 v, Vec3 k, double angle) {
    // Rodrigues' rotation formula; it holds only while k has unit length.
    const double c = std::cos(angle), s = std::sin(angle);
    return c * v + s * mesh::Cross(k, v) + ((1 - c) * mesh::Dot(k, v)) * k;
}

double Eval(const mesh::Profile& p, double u, double fallback) {
    return p.Empty() ? fallback : p(u);
}

}  // namespace

Vec3 RingMesh::Pos(int ring, int k) const {
    const auto& p = At(ring, k).pos;
    return {p[0], p[1], p[2]};
}

void RingMesh::SetPos(int ring, int k, Vec3 p) {
    At(ring, k).pos = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

Box RingMesh::Bounds() const {
    constexpr double big = std::numeric_limits<double>::max();
    // Starts inside out so that the first vertex sets both corners; a mesh without vertices
    // returns it that way.
    Box b{{big, big, big}, {-big, -big, -big}};
    for (const MeshVertex& v : vertices) {
        b.min = {std::min<double>(b.min.x, v.pos[0]), std::min<double>(b.min.y, v.pos[1]),
                 std::min<double>(b.min.z, v.pos[2])};
        b.max = {std::max<double>(b.max.x, v.pos[0]), std::max<double>(b.max.y, v.pos[1]),
                 std::max<double>(b.max.z, v.pos[2])};
    }
    return b;
}

RingMesh BuildTube(const TubeSpec& desc) {
    RingMesh m;
    m.width = desc.sides;
    // Two rings at least, which also keeps the division by rings - 1 below from being by zero.
    const int rings = std::max(desc.rings, 2);
    const int total = rings + (desc.pointedTip ? 1 : 0);
    m.vertices.resize(static_cast<std::size_t>(total * desc.sides));
    // Stations count only when there is exactly one per ring, tip included; a list of another
    // length is ignored and the even spacing applies.
    const bool stations = static_cast<int>(desc.stations.size()) == total;
    for (int r = 0; r < total; ++r) {
        // With four rings, a pointed tube puts them at 0, 0.25, 0.5 and 0.75 and its tip at 1; an
        // open one uses 0, 1/3, 2/3 and 1.
        const double f = stations          ? desc.stations[static_cast<std::size_t>(r)]
                         : desc.pointedTip ? double(r) / rings
                                           : double(r) / (rings - 1);
        const Vec3 c = desc.axis.At(f);
        if (r == 0 && static_cast<int>(desc.firstRing.size()) == desc.sides) {
            for (int k = 0; k < desc.sides; ++k) m.SetPos(0, k, desc.firstRing[static_cast<std::size_t>(k)]);
            continue;
        }
        // The tip repeats one point for every side, so that each ring keeps the same width and the
        // ring * width + k indexing holds.
        if (desc.pointedTip && r == total - 1) {
            for (int k = 0; k < desc.sides; ++k) m.SetPos(r, k, c);
            continue;
        }
        const Vec3 t = Tangent(desc.axis, f);
        const Vec3 u = Across(t, desc.reference);
        const Vec3 v = mesh::Cross(t, u);
        const double radius = Eval(desc.radius, f, 0.01);
        for (int k = 0; k < desc.sides; ++k) {
            const double a = (desc.startAngleDeg + 360.0 * k / desc.sides) * kPi / 180.0;
            // Flatten scales only the v part: with four sides, start angle 0, radius 0.02 and
            // flatten 0.5, vertex 0 stands 0.02 out along u and vertex 1 only 0.01 along v.
            m.SetPos(r, k, c + (radius * std::cos(a)) * u + (radius * desc.flatten * std::sin(a)) * v);
        }
    }
    return m;
}

RingMesh BuildBlade(const BladeSpec& desc) {
    RingMesh m;
    m.width = desc.across;
    const int rings = std::max(desc.rings, 2);
    const int mid = desc.across / 2;
    m.vertices.resize(static_cast<std::size_t>(rings * desc.across));
    for (int r = 0; r < rings; ++r) {
        const double ringFraction = double(r) / (rings - 1);
        const double f = Eval(desc.stations, ringFraction, ringFraction);
        const Vec3 c = desc.midrib.At(f);
        const Vec3 t = Tangent(desc.midrib, f);
        Vec3 w = Normalized(mesh::Cross(t, desc.up));
        // Where the midrib runs parallel to up the cross product vanishes, so a width direction is
        // taken from the x axis instead.
        if (mesh::Length(w) < 0.5) w = Across(t, {1, 0, 0});
        // Perpendicular to the midrib and leaning toward up, which makes a positive fold raise the
        // edges to that side.
        Vec3 n = mesh::Cross(w, t);
        const double twist = Eval(desc.twist, f, 0.0) * kPi / 180.0;
        w = Turn(w, t, twist);
        n = Turn(n, t, twist);
        const double hw = Eval(desc.halfWidth, f, 0.01);
        const double fold = Eval(desc.fold, f, 0.0);
        for (int j = 0; j < desc.across; ++j) {
            // Five vertices across give 1, 0.5, 0, -0.5 and -1.
            const double a = mid > 0 ? double(mid - j) / mid : 0.0;  // +1 at vertex 0
            // The fold grows with the square of a: for half width 0.04 and fold 0.5 the edges rise
            // 0.02, but the vertices halfway out only 0.005.
            m.SetPos(r, j, c + (desc.firstSide * a * hw) * w + (fold * hw * a * a) * n);
        }
    }
    return m;
}

void FitToExtents(RingMesh& m, const std::vector<bool>& fixed, const Box& extents) {
    // Vertices beyond the end of the flag list count as free, so an empty list frees them all.
    const auto isFixed = [&](std::size_t i) { return i < fixed.size() && fixed[i]; };
    for (int axis = 0; axis < 3; ++axis) {
        const double eLo = Get(extents.min, axis), eHi = Get(extents.max, axis);
        double fLo = std::numeric_limits<double>::max(), fHi = -fLo, dLo = fLo, dHi = -fLo, fSum = 0;
        int fCount = 0;
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            const double p = m.vertices[i].pos[static_cast<std::size_t>(axis)];
            if (isFixed(i)) {
                fLo = std::min(fLo, p);
                fHi = std::max(fHi, p);
                fSum += p;
                ++fCount;
            } else {
                dLo = std::min(dLo, p);
                dHi = std::max(dHi, p);
            }
        }
        if (dHi < dLo) continue;  // nothing free
        // Boxes are given to four decimals: a fixed vertex within rounding of a side reaches it.
        constexpr double eps = 5e-5;
        // A side needs the free vertices only if no fixed one reaches it. When neither side does,
        // k and o stay 1 and 0, and free vertices are merely clamped to the box.
        const bool needLo = fCount == 0 || fLo > eLo + eps;
        const bool needHi = fCount == 0 || fHi < eHi - eps;
        const double anchor = fCount > 0 ? fSum / fCount : 0.0;
        double k = 1, o = 0;
        if (needLo && needHi) {
            if (dHi - dLo > 1e-12) {
                // Free vertices from 2 to 4 in a box from 0 to 10 give k = 5 and o = -10, so 3
                // lands on 5.
                k = (eHi - eLo) / (dHi - dLo);
                o = eLo - dLo * k;
            } else {
                o = 0.5 * (eLo + eHi) - dLo;
            }
        } else if (needHi) {
            if (dHi - anchor > 1e-12) {
                // The anchor stays put while the far side moves: with anchor 1, free top 3 and box
                // top 5, k = 2 and o = -1, which sends 3 to 5 and leaves 1 at 1.
                k = (eHi - anchor) / (dHi - anchor);
                o = anchor * (1 - k);
            } else {
                o = eHi - dHi;
            }
        } else if (needLo) {
            if (anchor - dLo > 1e-12) {
                k = (anchor - eLo) / (anchor - dLo);
                o = anchor * (1 - k);
            } else {
                o = eLo - dLo;
            }
        }
        const float lo = static_cast<float>(eLo), hi = static_cast<float>(eHi);
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            if (isFixed(i)) continue;
            float& p = m.vertices[i].pos[static_cast<std::size_t>(axis)];
            const double mapped = o + k * p;
            // The extreme vertices land on the box's sides exactly.
            if (needHi && p == dHi) {
                p = hi;
            } else if (needLo && p == dLo) {
                p = lo;
            } else {
                p = std::clamp(static_cast<float>(mapped), lo, hi);
            }
        }
    }
}

void TubeNormals(RingMesh& m, Vec3 tipNormal) {
    const int rings = m.Rings(), w = m.width;
    for (int r = 0; r < rings; ++r) {
        Vec3 centre{};
        for (int k = 0; k < w; ++k) centre = centre + m.Pos(r, k);
        centre = (1.0 / w) * centre;
        double spread = 0;
        for (int k = 0; k < w; ++k) spread = std::max(spread, mesh::Length(m.Pos(r, k) - centre));
        for (int k = 0; k < w; ++k) {
            Vec3 n = tipNormal;
            // A ring with no spread has no outward direction to compute from, so it keeps
            // tipNormal.
            if (spread > 1e-9) {
                const Vec3 along = m.Pos(std::min(r + 1, rings - 1), k) - m.Pos(std::max(r - 1, 0), k);
                // Neighbours wrap around the ring; adding w - 1 instead of subtracting 1 keeps the
                // index from going negative at k = 0.
                const Vec3 around = m.Pos(r, (k + 1) % w) - m.Pos(r, (k + w - 1) % w);
                const Vec3 out = m.Pos(r, k) - centre;
                n = Normalized(mesh::Cross(around, along));
                if (mesh::Length(n) < 0.5) n = Normalized(out);
                // The sign comes from the ring's centre, so the result does not depend on which
                // way round the vertices run.
                if (mesh::Dot(n, out) < 0) n = -1.0 * n;
            }
            m.At(r, k).normal = {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
        }
    }
}

void BladeNormals(RingMesh& m, Vec3 up) {
    const int rings = m.Rings(), w = m.width;
    // The direction across each ring; a ring shrunk to a point borrows its neighbour's.
    std::vector<Vec3> across(static_cast<std::size_t>(rings));
    for (int r = 0; r < rings; ++r) across[static_cast<std::size_t>(r)] = m.Pos(r, 0) - m.Pos(r, w - 1);
    for (int r = 0; r < rings; ++r) {
        if (mesh::Length(across[static_cast<std::size_t>(r)]) > 1e-9) continue;
        // The nearest usable ring wins, the lower one on a tie. Borrowed directions count for
        // later rings: if rings 1 and 2 are points between wide rings 0 and 3, both end up with
        // ring 0's.
        for (int d = 1; d < rings; ++d) {
            const int a = r - d, b = r + d;
            if (a >= 0 && mesh::Length(across[static_cast<std::size_t>(a)]) > 1e-9) {
                across[static_cast<std::size_t>(r)] = across[static_cast<std::size_t>(a)];
                break;
            }
            if (b < rings && mesh::Length(across[static_cast<std::size_t>(b)]) > 1e-9) {
                across[static_cast<std::size_t>(r)] = across[static_cast<std::size_t>(b)];
                break;
            }
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int j = 0; j < w; ++j) {
            const Vec3 along = m.Pos(std::min(r + 1, rings - 1), j) - m.Pos(std::max(r - 1, 0), j);
            // A blade is open, so the neighbours stop at the edges instead of wrapping; the order
            // matches that of the stored across directions.
            Vec3 side = m.Pos(r, std::max(j - 1, 0)) - m.Pos(r, std::min(j + 1, w - 1));
            if (mesh::Length(side) < 1e-9) side = across[static_cast<std::size_t>(r)];
            Vec3 n = Normalized(mesh::Cross(along, side));
            if (mesh::Length(n) < 0.5) n = Normalized(up);
            if (mesh::Dot(n, up) < 0) n = -1.0 * n;
            m.At(r, j).normal = {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
        }
    }
}

// Positions match only when all three floats are equal, so a pointed tip counts once. Each vertex
// is searched for among those found so far, which makes the cost quadratic.
int DistinctPositions(const RingMesh& m) {
    std::vector<std::array<float, 3>> seen;
    for (const MeshVertex& v : m.vertices)
        if (std::find(seen.begin(), seen.end(), v.pos) == seen.end()) seen.push_back(v.pos);
    return static_cast<int>(seen.size());
}

}  // namespace plantmesh
