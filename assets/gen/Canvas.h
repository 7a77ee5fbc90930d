#pragma once
// A floating-point picture and the small colour and shape helpers the painters share.
//
// Pictures are painted in texture space: s runs left to right and t bottom to top, both 0..1, the
// way OpenGL samples a bitmap whose rows are stored bottom first. Row 0 of a Canvas is the top row
// (t near 1), as a person looks at it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator*(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}

// 0xRRGGBB to a colour.
constexpr Rgb Hex(std::uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

inline double Clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline double Smooth(double e0, double e1, double x) {
    const double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline Rgb Mix(Rgb a, Rgb b, double t) {
    return a + (b - a) * t;
}
inline double MixD(double a, double b, double t) {
    return a + (b - a) * t;
}
inline Rgb Clamp(Rgb c) {
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)};
}
inline double Luma(Rgb c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}
// Pushes a colour toward or away from its grey: k > 1 saturates, k < 1 greys it.
inline Rgb Saturate(Rgb c, double k) {
    const double l = Luma(c);
    return Rgb{l, l, l} + (c - Rgb{l, l, l}) * k;
}

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
public:
    Canvas(int w, int h) : m_w(w), m_h(h), m_px(static_cast<std::size_t>(w) * h) {}

    int Width() const { return m_w; }
    int Height() const { return m_h; }
    Rgba& At(int x, int y) { return m_px[static_cast<std::size_t>(y) * m_w + x]; }
    const Rgba& At(int x, int y) const { return m_px[static_cast<std::size_t>(y) * m_w + x]; }

    // Texture coordinates of a pixel's centre.
    double S(int x) const { return (x + 0.5) / m_w; }
    double T(int y) const { return 1.0 - (y + 0.5) / m_h; }

    // Every pixel gets f(s, t), an opaque colour.
    template <typename F>
    void Fill(F f) {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                const Rgb c = f(S(x), T(y));
                At(x, y) = {c.r, c.g, c.b, 1.0};
            }
    }

    // The pixels whose centres fall in [s0, s1) x [t0, t1) get f(u, v, s, t), with u and v the
    // position inside the rectangle, 0..1 from its left and bottom edges.
    template <typename F>
    void FillRect(double s0, double s1, double t0, double t1, F f) {
        const int x0 = std::max(0, static_cast<int>(std::floor(s0 * m_w)));
        const int x1 = std::min(m_w, static_cast<int>(std::ceil(s1 * m_w)));
        const int y0 = std::max(0, static_cast<int>(std::floor((1.0 - t1) * m_h)));
        const int y1 = std::min(m_h, static_cast<int>(std::ceil((1.0 - t0) * m_h)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const double s = S(x), t = T(y);
                if (s < s0 || s >= s1 || t < t0 || t >= t1) continue;
                const Rgb c = f((s - s0) / (s1 - s0), (t - t0) / (t1 - t0), s, t);
                At(x, y) = {c.r, c.g, c.b, 1.0};
            }
    }

    // Mean colour of the whole picture.
    Rgb Mean() const {
        Rgb sum;
        for (const Rgba& p : m_px) sum = sum + Rgb{p.r, p.g, p.b};
        return sum * (1.0 / static_cast<double>(m_px.size()));
    }

    // Blends a border of the given width toward a colour, so that a sampler that only ever reads
    // the corners (a texture unit left without coordinates of its own) sees that colour.
    void SoftBorder(Rgb c, int width) {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                const int d = std::min(std::min(x, m_w - 1 - x), std::min(y, m_h - 1 - y));
                if (d >= width) continue;
                const double k = 1.0 - Smooth(0.5, static_cast<double>(width), d + 0.5);
                Rgba& p = At(x, y);
                p.r = MixD(p.r, c.r, k);
                p.g = MixD(p.g, c.g, k);
                p.b = MixD(p.b, c.b, k);
            }
    }

    // 24-bit blue-green-red rows, bottom row first, each padded to 4 bytes: a BMP's pixel block.
    // minLevel keeps every channel of every pixel at or above it when pure black must be avoided.
    std::vector<std::uint8_t> ToBgrBottomUp(int minLevel = 0) const;
    // 8-bit RGBA rows, top row first: a PNG's scanlines without filter bytes.
    std::vector<std::uint8_t> ToRgbaTopDown() const;

private:
    int m_w;
    int m_h;
    std::vector<Rgba> m_px;
};

inline std::uint8_t ToByte(double v) {
    const double c = Clamp01(v) * 255.0 + 0.5;
    return static_cast<std::uint8_t>(c >= 255.0 ? 255 : c);
}

// Signed-distance shapes for drawing small crisp pictures (cursors, bubbles). Distances are in the
// same unit as the coordinates; negative inside.
double SdCircle(double x, double y, double cx, double cy, double r);
double SdSegment(double x, double y, double ax, double ay, double bx, double by, double r);
double SdBox(double x, double y, double cx, double cy, double hw, double hh, double radius = 0.0);
// Closed polygon given as x0, y0, x1, y1, ...
double SdPolygon(double x, double y, const std::vector<double>& pts);

}  // namespace assetgen
