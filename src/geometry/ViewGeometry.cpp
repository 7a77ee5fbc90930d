/*
 * Turns window sizes, the zoom and fixed positions into the values and matrices that describe the
 * camera's and the light's views, and works out the backdrop's colours and the help overlay's
 * timing. ViewFrustum sets the shape of the view, and ViewReachAt scales it out to a distant
 * plane. ShadowLookupMatrix combines a projection and a view matrix into texture coordinates. No
 * state is kept here: the zoom, phase and frame count belong to the caller, who passes them in at
 * each step.
 */
#include "geometry/ViewGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/MatrixUtils.h"

namespace {

constexpr double kHalfExtent = 0.4;
constexpr double kNear = 1.0, kFar = 1000.0;

void Normalise(double v[3]) {
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero instead of becoming NaN.
    if (len == 0.0) return;
    for (int i = 0; i < 3; ++i) v[i] /= len;
}

void Cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

Frustum ViewFrustum(int width, int height) {
    const double w = std::max(width, 1), h = std::max(height, 1);
    if (w > h) {
        const double a = w / h;
        return {-kHalfExtent * a, kHalfExtent * a, -kHalfExtent, kHalfExtent, kNear, kFar};
    }
    const double b = h / w;
    return {-kHalfExtent, kHalfExtent, -kHalfExtent * b, kHalfExtent * b, kNear, kFar};
}

ViewReach ViewReachAt(int width, int height, double planeZ) {
    // The zoom may end one step past its limit (NextZoom).
    const double distance = kZoomOutLimit + kZoomStep - planeZ;
    const Frustum f = ViewFrustum(width, height);
    // The view widens in proportion to distance. For 800 x 600 and planeZ = -60 the distance is
    // 60.1 and right is 0.533, so x reaches about 32.05 and y 24.04.
    return {f.right / f.zNear * distance, f.top / f.zNear * distance};
}

Perspective ResizePerspective(int cx, int cy) {
    return {45.0, static_cast<double>(cx) / (cy == 0 ? 1 : cy), 0.1, 400.0};
}

LookAt CameraLook(float zoom) {
    return {0.0, 0.0, zoom, 0.0, 0.0, -500.0, 0.0, 1.0, 0.0};
}

LookAt LightLook() {
    return {0.0, 63.0, 117.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0};
}

float NextZoom(float zoom, ZoomDirection direction) {
    if (direction == ZoomDirection::kIn) return zoom > kZoomInLimit ? zoom - kZoomStep : zoom;
    return zoom < kZoomOutLimit ? zoom + kZoomStep : zoom;
}

void FrustumMatrix(const Frustum& f, double m[16]) {
    std::fill(m, m + 16, 0.0);
    m[0] = 2.0 * f.zNear / (f.right - f.left);
    m[5] = 2.0 * f.zNear / (f.top - f.bottom);
    m[8] = (f.right + f.left) / (f.right - f.left);
    m[9] = (f.top + f.bottom) / (f.top - f.bottom);
    m[10] = -(f.zFar + f.zNear) / (f.zFar - f.zNear);
    // Makes clip w equal to -z in eye space, which gives the perspective divide. With near 1 and
    // far 1000, z = -1 then lands on depth -1.
    m[11] = -1.0;
    m[14] = -2.0 * f.zFar * f.zNear / (f.zFar - f.zNear);
}

void PerspectiveMatrix(const Perspective& p, double m[16]) {
    std::fill(m, m + 16, 0.0);
    const double f = 1.0 / std::tan(p.fovY * 0.5 * M_PI / 180.0);
    m[0] = f / p.aspect;
    m[5] = f;
    m[10] = (p.zFar + p.zNear) / (p.zNear - p.zFar);
    m[11] = -1.0;
    m[14] = 2.0 * p.zFar * p.zNear / (p.zNear - p.zFar);
}

void LookAtMatrix(const LookAt& look, double m[16]) {
    double forward[3] = {look.targetX - look.eyeX, look.targetY - look.eyeY, look.targetZ - look.eyeZ};
    const double upIn[3] = {look.upX, look.upY, look.upZ};
    Normalise(forward);
    double side[3], up[3];
    Cross(forward, upIn, side);
    Normalise(side);
    // Needs no normalising, since side and forward are perpendicular unit vectors. A view
    // direction parallel to the up vector would leave side and up zero and flatten the matrix.
    Cross(side, forward, up);
    const double eye[3] = {look.eyeX, look.eyeY, look.eyeZ};
    for (int c = 0; c < 3; ++c) {
        m[4 * c + 0] = side[c];
        m[4 * c + 1] = up[c];
        m[4 * c + 2] = -forward[c];
        m[4 * c + 3] = 0.0;
    }
    // Rotates the eye position and negates it, so the eye lands on the origin. For LightLook,
    // m[14] comes to about -132.9, the light's distance from the world origin.
    for (int r = 0; r < 3; ++r) m[12 + r] = -(m[r] * eye[0] + m[4 + r] * eye[1] + m[8 + r] * eye[2]);
    m[15] = 1.0;
}

void ShadowLookupMatrix(const float projection[16], const float view[16], float rows[16]) {
    // Maps clip space -1..1 to texture space 0..1.
    const float bias[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f};
    float bp[16], m[16];
    // The bias goes on the left so that it acts last, after view and projection.
    MultiplyMatrix(bp, bias, projection);
    MultiplyMatrix(m, bp, view);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) rows[4 * i + j] = m[4 * j + i];
}

std::array<float, 3> BubbleColumnBase(float originX, float originY, float originZ) {
    return {originX + 5.5f, originY - 45.0f, originZ - 85.0f};
}

float NextBackdropPhase(float phase) {
    phase += 0.1f;
    return phase >= 10000.0f ? 0.0f : phase;
}

BackdropColours CyclingBackdropColours(float q) {
    auto pos = [](float v) { return std::max(0.0f, v); };
    return {{pos(std::cos(q / 30)), pos(std::sin(q / 25)), pos(std::cos(q / 17))},
            {pos(std::sin(q / 30)), pos(std::cos(q / 25)), pos(std::sin(q / 17))}};
}

bool CountHelpFrame(std::uint8_t& shown, int& frameCount) {
    if (shown) ++frameCount;
    // The 100th shown frame leaves the count at 100 and is still drawn; the next makes it 101 and
    // hides the help.
    if (frameCount > kHelpFrames) {
        shown = 0;
        frameCount = 0;
    }
    return shown != 0;
}

// Only the pointer to webPage is stored, so the string must outlive the returned lines.
std::array<HelpLine, kHelpLineCount> HelpLines(const char* webPage) {
    return {{{-5.0f, 5.0f, -60.0f, "3D Quelvane 1.2"},
             {-3.0f, 4.0f, -60.0f, "[F1]: Help"},
             {-3.0f, 3.0f, -60.0f, "[F2]: Restart Game"},
             {-3.0f, 2.0f, -60.0f, "[ESC]: Exit"},
             {-5.0f, 1.0f, -60.0f, webPage}}};
}
