/*
 * Turns a painted Canvas into 8-bit pixel blocks and measures signed distances to simple shapes.
 * Both exports leave the canvas unchanged and clamp through ToByte, so colours may overshoot 0..1
 * while painting. The distance functions keep no state, and SdPolygon takes its edge distances
 * from SdSegment.
 */
#include "Canvas.h"

namespace assetgen {

std::vector<std::uint8_t> Canvas::ToBgrBottomUp(int minLevel) const {
    // Rounds the row up to whole 32-bit words: width 3 gives (72 + 31) / 32 = 3 words, 12 bytes,
    // the last 3 staying zero.
    const int rowBytes = ((24 * m_w + 31) / 32) * 4;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(rowBytes) * m_h, 0);
    const auto level = [minLevel](double v) {
        const std::uint8_t b = ToByte(v);
        return static_cast<std::uint8_t>(std::max<int>(b, minLevel));
    };
    for (int row = 0; row < m_h; ++row) {
        const int y = m_h - 1 - row;
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(row) * rowBytes;
        for (int x = 0; x < m_w; ++x) {
            const Rgba& p = At(x, y);
            dst[3 * x + 0] = level(p.b);
            dst[3 * x + 1] = level(p.g);
            dst[3 * x + 2] = level(p.r);
        }
    }
    return out;
}

std::vector<std::uint8_t> Canvas::ToRgbaTopDown() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(m_w) * m_h * 4);
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            const Rgba& p = At(x, y);
            std::uint8_t* d = out.data() + (static_cast<std::size_t>(y) * m_w + x) * 4;
            d[0] = ToByte(p.r);
            d[1] = ToByte(p.g);
            d[2] = ToByte(p.b);
            d[3] = ToByte(p.a);
        }
    return out;
}

double SdCircle(double x, double y, double cx, double cy, double r) {
    return std::hypot(x - cx, y - cy) - r;
}

double SdSegment(double x, double y, double ax, double ay, double bx, double by, double r) {
    const double px = x - ax, py = y - ay;
    const double vx = bx - ax, vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    // Clamping gives the segment round ends; with zero length, h = 0 avoids dividing by zero and
    // leaves a circle.
    const double h = len2 > 0 ? Clamp01((px * vx + py * vy) / len2) : 0.0;
    return std::hypot(px - vx * h, py - vy * h) - r;
}

double SdBox(double x, double y, double cx, double cy, double hw, double hh, double radius) {
    const double dx = std::fabs(x - cx) - (hw - radius);
    const double dy = std::fabs(y - cy) - (hh - radius);
    const double ox = std::max(dx, 0.0), oy = std::max(dy, 0.0);
    // Distance to the box shrunk by radius, outside plus inside part; subtracting radius grows it
    // back with rounded corners.
    return std::hypot(ox, oy) + std::min(std::max(dx, dy), 0.0) - radius;
}

double SdPolygon(double x, double y, const std::vector<double>& pts) {
    const std::size_t n = pts.size() / 2;
    double best = 1e9;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = pts[2 * i], yi = pts[2 * i + 1];
        const double xj = pts[2 * j], yj = pts[2 * j + 1];
        best = std::min(best, SdSegment(x, y, xi, yi, xj, yj, 0.0));
        // Each edge crossed by a ray toward larger x flips the parity. Horizontal edges fail the
        // first test, so the division never sees yj == yi.
        if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
    }
    return inside ? -best : best;
}

}  // namespace assetgen
