// Bubble sprites. They are drawn with additive blending, so black is "nothing" and brightness is
// light: a faint body, a bright rim where the surface is seen edge-on, and the window highlight.
#include <cmath>

#include "Paint.h"

namespace assetgen {

Canvas PaintBubble(int variant) {
    constexpr int kSize = 64;
    constexpr int kSub = 4;
    const bool second = variant == 2;
    const Rgb tint = second ? Rgb{0.70, 0.92, 1.0} : Rgb{0.85, 0.95, 1.0};
    const double radius = second ? 0.86 : 0.92;  // of the half size
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Rgb sum;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Centred coordinates, -1..1, y up.
                    const double px = ((x + (sx + 0.5) / kSub) / kSize) * 2.0 - 1.0;
                    const double py = 1.0 - ((y + (sy + 0.5) / kSub) / kSize) * 2.0;
                    // The bubble quad runs s along the world's y and t along its x, so the world's
                    // "up" is the picture's right.
                    const double wx = py, wy = px;
                    const double r = std::hypot(wx, wy) / radius;
                    if (r >= 1.0) continue;
                    // Fresnel-like rim, soft body.
                    double light = 0.06 + 0.75 * std::pow(r, 6.0) * (1.0 - Smooth(0.93, 1.0, r));
                    // Window highlight up left, a small reflected one down right.
                    const double h1 = std::hypot((wx / radius + 0.38) / 0.26, (wy / radius - 0.40) / 0.17);
                    const double h2 = std::hypot((wx / radius - 0.42) / 0.10, (wy / radius + 0.45) / 0.08);
                    light += 0.95 * (1.0 - Smooth(0.4, 1.0, h1));
                    light += 0.45 * (1.0 - Smooth(0.3, 1.0, h2));
                    // A faint caustic arc on the lower inside.
                    light += 0.12 * (1.0 - Smooth(0.0, 0.08, std::fabs(r - 0.72))) * Smooth(0.0, -0.5, wy);
                    sum = sum + tint * light;
                }
            const Rgb v = Clamp(sum * (1.0 / (kSub * kSub)));
            c.At(x, y) = {v.r, v.g, v.b, 1.0};
        }
    return c;
}

}  // namespace assetgen
