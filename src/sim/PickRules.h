#pragma once
// Picking under the pointer, without GL: the proxies' quads, the pick window around the pointer,
// the pick's own projection, and which proxy lies under it.
//
// A proxy is under the pointer when any part of it lies inside the pick volume: the 45-degree
// perspective narrowed to a small window around the pointer, with the pass's viewport and modelview.
// That is what an OpenGL selection render of the proxy reports; clipping the proxy against the same
// volume gives the same answer without a render-mode switch per proxy.
#include <array>

#include "geometry/ViewGeometry.h"

// A proxy's four corners, relative to the point it is translated to.
using PickQuad = std::array<std::array<float, 3>, 4>;

// A thin vertical bar (x +-0.5, y -45..45) and a thin horizontal bar (x -90..90, y +-0.5), both one
// unit in front of their position; the bars give the point in the net's plane.
inline constexpr PickQuad kVerticalPickBar{
    {{-0.5f, -45.0f, 1.0f}, {0.5f, -45.0f, 1.0f}, {0.5f, 45.0f, 1.0f}, {-0.5f, 45.0f, 1.0f}}};
inline constexpr PickQuad kHorizontalPickBar{
    {{-90.0f, -0.5f, 1.0f}, {90.0f, -0.5f, 1.0f}, {90.0f, 0.5f, 1.0f}, {-90.0f, 0.5f, 1.0f}}};
// The square a creature is picked by, one unit behind its position.
inline constexpr PickQuad kCreaturePickSquare{
    {{-1.0f, -1.0f, -1.0f}, {1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}, {-1.0f, 1.0f, -1.0f}}};

// The window's size in pixels, width first: small and square for the bars, tall for a creature.
inline constexpr int kBarPickWidth = 15, kBarPickHeight = 15;
inline constexpr int kCreaturePickWidth = 30, kCreaturePickHeight = 70;

// The pick window: its centre in window pixels counted from the bottom of the viewport (the pointer
// is counted from the top), and its size. These are gluPickMatrix's first four arguments.
struct PickWindow {
    double x, y, width, height;
};
PickWindow PickWindowAt(int mouseX, int mouseY, int width, int height, const int viewport[4]);

// The pick's own perspective, whatever the pass renders with: 45 degrees, the aspect
// (width - x0) / (height - y0) of the viewport (x0, y0, width, height), near 0.1, far 1000.
Perspective PickPerspective(const int viewport[4]);

// The whole pick projection, column order: the window's matrix times the perspective's.
void PickProjection(const PickWindow& window, const int viewport[4], double m[16]);

// The volume a projection and a modelview cut out, and whether a quad reaches into it.
class PickVolume {
public:
    PickVolume(const double projection[16], const double modelview[16]);
    // The quad translated to (x, y, z).
    bool Contains(const PickQuad& quad, float x, float y, float z) const;

private:
    double m_matrix[16];
};

// The first bar in index order that reaches into the volume, or -1: when several bars fall inside
// the window, the one with the lowest index wins.
template <class Bars>
int FirstBarUnder(const PickVolume& volume, const PickQuad& quad, const Bars& bars) {
    int i = 0;
    for (const auto& bar : bars) {
        if (volume.Contains(quad, bar.x, bar.y, bar.z)) return i;
        ++i;
    }
    return -1;
}

// Whether a picked coordinate is latched: inside lo..hi, both ends included.
inline bool PickAccepted(float v, float lo, float hi) {
    return lo <= v && v <= hi;
}
