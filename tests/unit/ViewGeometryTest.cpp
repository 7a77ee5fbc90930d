// Where the camera and the light stand, what they see, the zoom step, the bubble square and column,
// the changing backdrop's colours, and the help overlay's frames, lines and depth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "scene/Bubbles.h"
#include "geometry/ViewGeometry.h"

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

// The turn pass draws the column at the bubbles' base point moved by (+5.5, -45, -85): from the base
// point the start's flat seabed gives, (-5, -27, -90), that is (0.5, -72, -175).
TEST(ViewGeometry, TheBubbleColumnStandsOffItsBasePoint) {
    struct Case {
        std::array<float, 3> origin, base;
    };
    const Case cases[] = {
        {{-5, -27, -90}, {0.5f, -72, -175}},
        {{0, 0, 0}, {5.5f, -45, -85}},
        {{12, 3.5f, -40}, {17.5f, -41.5f, -125}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BubbleColumnBase(c.origin[0], c.origin[1], c.origin[2]), c.base) << c.origin[0];
}

// The phase moves on a tenth per call and starts over at 0 once it is 10000 or more, 10000 itself
// included.
TEST(ViewGeometry, TheChangingBackdropsPhaseStepsATenthAndStartsOverAtTenThousand) {
    EXPECT_FLOAT_EQ(NextBackdropPhase(0.0f), 0.1f);
    EXPECT_FLOAT_EQ(NextBackdropPhase(42.0f), 42.1f);
    const float reachesTheEnd = 10000.0f - 0.1f;
    ASSERT_EQ(reachesTheEnd + 0.1f, 10000.0f);
    EXPECT_EQ(NextBackdropPhase(reachesTheEnd), 0.0f);
    EXPECT_EQ(NextBackdropPhase(10000.0f), 0.0f);
    EXPECT_GT(NextBackdropPhase(9999.5f), 9999.5f);
}

// Lower corners (cos(q/30), sin(q/25), cos(q/17)), upper corners (sin(q/30), cos(q/25), sin(q/17));
// a negative component is 0. Each channel is tried at phases that put its angle at a third, two
// thirds, four thirds and five thirds of pi, where cos and sin are +-0.5 and +-0.866.
TEST(ViewGeometry, TheChangingBackdropsCornersFollowTheirOwnWaves) {
    EXPECT_EQ(CyclingBackdropColours(0.0f).lower, (std::array<float, 3>{1, 0, 1}));
    EXPECT_EQ(CyclingBackdropColours(0.0f).upper, (std::array<float, 3>{0, 1, 0}));

    struct Channel {
        int index;
        double divisor;
        bool lowerIsCos;
    };
    const Channel channels[] = {{0, 30, true}, {1, 25, false}, {2, 17, true}};
    struct Angle {
        double thirdsOfPi, cos, sin;  // cos and sin with the negative ones already at 0
    };
    const double root3Half = std::sqrt(3.0) / 2;
    const Angle angles[] = {{1, 0.5, root3Half}, {2, 0, root3Half}, {4, 0, 0}, {5, 0.5, 0}};
    for (const Channel& ch : channels)
        for (const Angle& a : angles) {
            const float phase = static_cast<float>(ch.divisor * a.thirdsOfPi * M_PI / 3);
            const BackdropColours c = CyclingBackdropColours(phase);
            EXPECT_NEAR(c.lower[ch.index], ch.lowerIsCos ? a.cos : a.sin, 1e-5)
                << "channel " << ch.index << " at " << a.thirdsOfPi << "/3 pi";
            EXPECT_NEAR(c.upper[ch.index], ch.lowerIsCos ? a.sin : a.cos, 1e-5)
                << "channel " << ch.index << " at " << a.thirdsOfPi << "/3 pi";
        }
}

namespace {

// Runs `frames` frames of the help's count and returns how many of them drew the help.
int HelpFramesDrawn(std::uint8_t& shown, int& count, int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) drawn += CountHelpFrame(shown, count);
    return drawn;
}

}  // namespace

// Shown for exactly 100 frames and hidden in the 101st, the count then cleared; hidden early, the
// count waits, and showing again runs out the rest; shown after it hid itself, a full 100.
TEST(ViewGeometry, TheHelpShowsAHundredFramesCountedAcrossF1) {
    std::uint8_t shown = 1;
    int count = 0;
    EXPECT_EQ(HelpFramesDrawn(shown, count, 100), 100);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(CountHelpFrame(shown, count)) << "frame 101";
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(HelpFramesDrawn(shown, count, 50), 0);

    shown = 1;  // F1 after it has hidden itself
    EXPECT_EQ(HelpFramesDrawn(shown, count, 40), 40);
    shown = 0;  // F1 at frame 40
    EXPECT_EQ(HelpFramesDrawn(shown, count, 20), 0);
    EXPECT_EQ(count, 40);
    shown = 1;  // F1 again: the other 60
    EXPECT_EQ(HelpFramesDrawn(shown, count, 200), 60);
    EXPECT_EQ(count, 0);

    shown = 1;
    EXPECT_EQ(HelpFramesDrawn(shown, count, 200), 100);
}

// The title, the three keys and the web page's address, one unit apart at z = -60, the title and
// the address starting two units left of the keys; the letters are 0.2 deep.
TEST(ViewGeometry, TheHelpsFiveLinesAndTheirDepth) {
    const char* address = "https://example.org/";
    const auto lines = HelpLines(address);
    const HelpLine want[kHelpLineCount] = {{-5, 5, -60, "3D Quelvane 1.2"},
                                           {-3, 4, -60, "[F1]: Help"},
                                           {-3, 3, -60, "[F2]: Restart Game"},
                                           {-3, 2, -60, "[ESC]: Exit"},
                                           {-5, 1, -60, address}};
    for (int i = 0; i < kHelpLineCount; ++i) {
        EXPECT_EQ(lines[i].x, want[i].x) << "line " << i + 1;
        EXPECT_EQ(lines[i].y, want[i].y) << "line " << i + 1;
        EXPECT_EQ(lines[i].z, want[i].z) << "line " << i + 1;
        EXPECT_EQ(std::string(lines[i].text), want[i].text) << "line " << i + 1;
    }
    EXPECT_EQ(lines[4].text, address);
    EXPECT_EQ(kHelpLetterDepth, 0.2f);
}
