#include "sim/PickRules.h"

#include <algorithm>

namespace {

constexpr double kPickFovY = 45.0, kPickNear = 0.1, kPickFar = 1000.0;

// Column-major 4 x 4 product out = a x b.
void Multiply(double out[16], const double a[16], const double b[16]) {
    double r[16];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r[4 * c + row] = a[row] * b[4 * c] + a[4 + row] * b[4 * c + 1] + a[8 + row] * b[4 * c + 2] +
                             a[12 + row] * b[4 * c + 3];
    std::copy(r, r + 16, out);
}

struct ClipPoint {
    double v[4];  // x, y, z, w
};

// Signed distance to plane p of the clip volume (-w <= x, y, z <= w): inside while >= 0.
double PlaneDistance(const ClipPoint& q, int p) {
    const double coord = q.v[p / 2];
    return (p % 2 == 0) ? q.v[3] + coord : q.v[3] - coord;
}

// Whether a convex polygon in clip coordinates keeps any part inside the clip volume. Each plane adds
// at most one corner, so four corners never grow past ten.
bool PolygonInsideVolume(std::array<ClipPoint, 12>& poly, int n) {
    std::array<ClipPoint, 12> next;
    for (int p = 0; p < 6 && n > 0; ++p) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipPoint& a = poly[i];
            const ClipPoint& b = poly[(i + 1) % n];
            const double da = PlaneDistance(a, p), db = PlaneDistance(b, p);
            if (da >= 0.0) next[m++] = a;
            if ((da >= 0.0) != (db >= 0.0)) {
                const double t = da / (da - db);
                ClipPoint q;
                for (int k = 0; k < 4; ++k) q.v[k] = a.v[k] + t * (b.v[k] - a.v[k]);
                next[m++] = q;
            }
        }
        poly = next;
        n = m;
    }
    return n > 0;
}

}  // namespace

PickWindow PickWindowAt(int mouseX, int mouseY, int width, int height, const int viewport[4]) {
    return {static_cast<double>(mouseX), static_cast<double>(viewport[3]) - mouseY,
            static_cast<double>(width), static_cast<double>(height)};
}

Perspective PickPerspective(const int viewport[4]) {
    const double aspect =
        static_cast<double>(viewport[2] - viewport[0]) / static_cast<double>(viewport[3] - viewport[1]);
    return {kPickFovY, aspect, kPickNear, kPickFar};
}

void PickProjection(const PickWindow& window, const int viewport[4], double m[16]) {
    // The window's matrix scales its w x h pixels around the centre to the whole clip square.
    double pick[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    pick[0] = viewport[2] / window.width;
    pick[5] = viewport[3] / window.height;
    pick[12] = (viewport[2] - 2.0 * (window.x - viewport[0])) / window.width;
    pick[13] = (viewport[3] - 2.0 * (window.y - viewport[1])) / window.height;
    double perspective[16];
    PerspectiveMatrix(PickPerspective(viewport), perspective);
    Multiply(m, pick, perspective);
}

PickVolume::PickVolume(const double projection[16], const double modelview[16]) {
    Multiply(m_matrix, projection, modelview);
}

bool PickVolume::Contains(const PickQuad& quad, float x, float y, float z) const {
    std::array<ClipPoint, 12> poly;
    for (int i = 0; i < 4; ++i) {
        const double px = quad[i][0] + static_cast<double>(x), py = quad[i][1] + static_cast<double>(y),
                     pz = quad[i][2] + static_cast<double>(z);
        for (int r = 0; r < 4; ++r)
            poly[i].v[r] = m_matrix[r] * px + m_matrix[4 + r] * py + m_matrix[8 + r] * pz + m_matrix[12 + r];
    }
    return PolygonInsideVolume(poly, 4);
}
