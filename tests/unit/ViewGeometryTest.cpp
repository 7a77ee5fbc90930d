// Where the camera and the light stand, what they see, the zoom step, and the bubble square.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "scene/Bubbles.h"
#include "scene/ViewGeometry.h"

namespace {

// (x, y, z, 1) through a column-order matrix.
std::array<double, 4> Transform(const double m[16], double x, double y, double z) {
    std::array<double, 4> out{};
    for (int r = 0; r < 4; ++r) out[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
    return out;
}

void ExpectLook(const LookAt& got, const LookAt& want) {
    EXPECT_EQ(got.eyeX, want.eyeX);
    EXPECT_EQ(got.eyeY, want.eyeY);
    EXPECT_EQ(got.eyeZ, want.eyeZ);
    EXPECT_EQ(got.targetX, want.targetX);
    EXPECT_EQ(got.targetY, want.targetY);
    EXPECT_EQ(got.targetZ, want.targetZ);
    EXPECT_EQ(got.upX, want.upX);
    EXPECT_EQ(got.upY, want.upY);
    EXPECT_EQ(got.upZ, want.upZ);
}

}  // namespace

TEST(ViewGeometry, FrustumHasHalfExtentPointFourOnTheShorterSide) {
    struct Case {
        int w, h;
        double left, right, bottom, top;
    };
    const Case cases[] = {
        {1280, 800, -0.64, 0.64, -0.4, 0.4},  // wider: x scaled by width / height
        {800, 1280, -0.4, 0.4, -0.64, 0.64},  // taller: y scaled by height / width
        {1000, 1000, -0.4, 0.4, -0.4, 0.4},   // square
        {0, 0, -0.4, 0.4, -0.4, 0.4},         // a minimised window divides by nothing
        {1600, 0, -640.0, 640.0, -0.4, 0.4},  // a zero height counts as one pixel
    };
    for (const Case& c : cases) {
        const Frustum f = ViewFrustum(c.w, c.h);
        EXPECT_DOUBLE_EQ(f.left, c.left) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(f.right, c.right) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(f.bottom, c.bottom) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(f.top, c.top) << c.w << "x" << c.h;
        EXPECT_EQ(f.zNear, 1.0);
        EXPECT_EQ(f.zFar, 1000.0);
    }
}

TEST(ViewGeometry, TheSizeHandlersPerspectiveIsFortyFiveDegreesOutToFourHundred) {
    const Perspective p = ResizePerspective(1280, 800);
    EXPECT_EQ(p.fovY, 45.0);
    EXPECT_DOUBLE_EQ(p.aspect, 1.6);
    EXPECT_EQ(p.zNear, 0.1);
    EXPECT_EQ(p.zFar, 400.0);
    EXPECT_EQ(ResizePerspective(640, 0).aspect, 640.0);
}

TEST(ViewGeometry, CameraLooksDownMinusZFromTheZoomAndTheLightAtTheOriginFromAbove) {
    ExpectLook(CameraLook(-5.0f), {0, 0, -5, 0, 0, -500, 0, 1, 0});
    ExpectLook(CameraLook(-12.5f), {0, 0, -12.5, 0, 0, -500, 0, 1, 0});
    ExpectLook(LightLook(), {0, 63, 117, 0, 0, 0, 0, 1, 0});

    // The light's view puts the light at the origin and the tank's centre straight ahead.
    double v[16];
    LookAtMatrix(LightLook(), v);
    const auto light = Transform(v, 0, 63, 117);
    const auto centre = Transform(v, 0, 0, 0);
    const auto above = Transform(v, 0, 10, 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(light[i], 0.0, 1e-9);
    EXPECT_NEAR(centre[0], 0.0, 1e-9);
    EXPECT_NEAR(centre[1], 0.0, 1e-9);
    EXPECT_NEAR(centre[2], -std::sqrt(63.0 * 63.0 + 117.0 * 117.0), 1e-9);
    EXPECT_GT(above[1], 0.0);  // y stays up
}

// Light 0: a positional light 100 above the tank's centre, bluish ambient; the dim pair of the pass
// that dims the shadowed parts where the driver has no shadow ambient.
TEST(ViewGeometry, LightZeroStandsAHundredAboveWithItsLitAndDimColours) {
    const std::pair<LightColour, LightColour> table[] = {
        {kLightPosition, {0, 100, 0, 1}},       {kLightAmbient, {0.6f, 0.6f, 1, 1}},
        {kLightDiffuse, {0.8f, 0.8f, 0.8f, 1}}, {kLightSpecular, {0.2f, 0.2f, 0.2f, 1}},
        {kDimAmbient, {0.1f, 0.1f, 0.1f, 1}},   {kDimDiffuse, {0.35f, 0.35f, 0.35f, 1}},
    };
    for (std::size_t i = 0; i < std::size(table); ++i) EXPECT_EQ(table[i].first, table[i].second) << i;
}

TEST(ViewGeometry, ZoomStepsATenthTowardItsLimitsTestingBeforeTheStep) {
    struct Case {
        float zoom;
        ZoomDirection direction;
        float next;
    };
    const Case cases[] = {
        {-5.0f, ZoomDirection::kIn, -5.1f},      {-5.0f, ZoomDirection::kOut, -4.9f},
        {-20.0f, ZoomDirection::kIn, -20.0f},    {-19.95f, ZoomDirection::kIn, -20.05f},
        {0.0f, ZoomDirection::kOut, 0.0f},       {-0.05f, ZoomDirection::kOut, 0.05f},
        {-20.05f, ZoomDirection::kOut, -19.95f}, {0.05f, ZoomDirection::kIn, -0.05f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NextZoom(c.zoom, c.direction), c.next)
            << c.zoom << (c.direction == ZoomDirection::kIn ? " in" : " out");

    // Held from the start: about 150 ticks to -20, and no further.
    float zoom = kZoomStart;
    int steps = 0;
    for (float next; (next = NextZoom(zoom, ZoomDirection::kIn)) != zoom; zoom = next) ++steps;
    EXPECT_EQ(kZoomStart, -5.0f);
    EXPECT_NEAR(steps, 150, 1);
    EXPECT_LE(zoom, -20.0f);
    EXPECT_GT(zoom, -20.1f);
}

TEST(ViewGeometry, ShadowLookupMapsTheLightsViewIntoTheMapRowByRow) {
    double p[16], v[16];
    FrustumMatrix(ViewFrustum(1280, 800), p);
    LookAtMatrix(LightLook(), v);
    float pf[16], vf[16], rows[16];
    for (int i = 0; i < 16; ++i) {
        pf[i] = static_cast<float>(p[i]);
        vf[i] = static_cast<float>(v[i]);
    }
    ShadowLookupMatrix(pf, vf, rows);
    // Row i is the eye plane of S, T, R, Q in turn.
    auto lookup = [&](double x, double y, double z) {
        std::array<double, 4> stq{};
        for (int i = 0; i < 4; ++i)
            stq[i] = rows[4 * i] * x + rows[4 * i + 1] * y + rows[4 * i + 2] * z + rows[4 * i + 3];
        return std::array<double, 3>{stq[0] / stq[3], stq[1] / stq[3], stq[2] / stq[3]};
    };
    // The point the light looks at is the map's centre.
    const auto centre = lookup(0, 0, 0);
    EXPECT_NEAR(centre[0], 0.5, 1e-5);
    EXPECT_NEAR(centre[1], 0.5, 1e-5);
    // The lower left corner of the light's near plane is the map's corner at depth 0: a half extent
    // of 0.4 vertically and 0.64 across for a 1280 x 800 window.
    const double len = std::sqrt(63.0 * 63.0 + 117.0 * 117.0);
    const double fwd[3] = {0, -63 / len, -117 / len}, up[3] = {0, 117 / len, -63 / len};
    double corner[3];
    for (int i = 0; i < 3; ++i) corner[i] = (i == 1 ? 63.0 : i == 2 ? 117.0 : 0.0) + fwd[i] - 0.4 * up[i];
    corner[0] = -0.64;
    const auto c = lookup(corner[0], corner[1], corner[2]);
    EXPECT_NEAR(c[0], 0.0, 1e-4);
    EXPECT_NEAR(c[1], 0.0, 1e-4);
    EXPECT_NEAR(c[2], 0.0, 1e-4);
}

TEST(ViewGeometry, ABubbleSquareRunsLowerLeftUpperLeftUpperRightLowerRight) {
    const auto corners = BubbleQuadCorners(BubbleQuad{1.0f, 2.0f, 3.0f, 0.5f});
    const BubbleCorner want[] = {{0, 0, 0.5f, 1.5f, 3.0f},
                                 {1, 0, 0.5f, 2.5f, 3.0f},
                                 {1, 1, 1.5f, 2.5f, 3.0f},
                                 {0, 1, 1.5f, 1.5f, 3.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[i].s, want[i].s) << i;
        EXPECT_EQ(corners[i].t, want[i].t) << i;
        EXPECT_EQ(corners[i].x, want[i].x) << i;
        EXPECT_EQ(corners[i].y, want[i].y) << i;
        EXPECT_EQ(corners[i].z, want[i].z) << i;
    }
}
