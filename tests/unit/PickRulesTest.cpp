// Picking under the pointer without GL: the window, the pick projection and which proxy it finds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/PickRules.h"

namespace {

struct Bar {
    float x, y, z;
};

constexpr int kViewport[4] = {0, 0, 1280, 800};
constexpr double kTan = 0.41421356237309503;  // tan(22.5 degrees)

// The camera at zoom -5 with the whole window as viewport, a pointer at (mx, my) from the top left.
PickVolume CameraVolume(int mx, int my, int w, int h) {
    double projection[16], modelview[16];
    PickProjection(PickWindowAt(mx, my, w, h, kViewport), kViewport, projection);
    LookAtMatrix(CameraLook(-5.0f), modelview);
    return PickVolume(projection, modelview);
}

// The window's span in the plane at `depth` in front of the camera along x (or y), worked out from
// the 45-degree pick perspective by hand.
std::pair<double, double> Span(double centrePixel, double sizePixels, double viewportSize, double depth,
                               double aspect) {
    auto at = [&](double px) { return (2.0 * px / viewportSize - 1.0) * depth * kTan * aspect; };
    return {at(centrePixel - sizePixels / 2), at(centrePixel + sizePixels / 2)};
}

}  // namespace

TEST(PickRules, TheWindowIsCentredOnThePointerCountedFromTheBottomWithThePickSizes) {
    const PickWindow w = PickWindowAt(100, 30, kBarPickWidth, kBarPickHeight, kViewport);
    EXPECT_EQ(w.x, 100.0);
    EXPECT_EQ(w.y, 770.0);
    EXPECT_EQ(w.width, 15.0);
    EXPECT_EQ(w.height, 15.0);
    EXPECT_EQ(kCreaturePickWidth, 30);
    EXPECT_EQ(kCreaturePickHeight, 70);

    const Perspective p = PickPerspective(kViewport);
    EXPECT_EQ(p.fovY, 45.0);
    EXPECT_DOUBLE_EQ(p.aspect, 1.6);
    EXPECT_EQ(p.zNear, 0.1);
    EXPECT_EQ(p.zFar, 1000.0);
    // The aspect subtracts the viewport's origin from its size.
    const int shifted[4] = {100, 200, 1380, 1000};
    EXPECT_DOUBLE_EQ(PickPerspective(shifted).aspect, 1.6);
}

TEST(PickRules, ProxyQuadsAreTheBarsAndTheCreatureSquare) {
    struct Case {
        const PickQuad& quad;
        PickQuad want;
    };
    const Case cases[] = {
        {kVerticalPickBar, {{{-0.5f, -45, 1}, {0.5f, -45, 1}, {0.5f, 45, 1}, {-0.5f, 45, 1}}}},
        {kHorizontalPickBar, {{{-90, -0.5f, 1}, {90, -0.5f, 1}, {90, 0.5f, 1}, {-90, 0.5f, 1}}}},
        {kCreaturePickSquare, {{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.quad, c.want);
}

TEST(PickRules, TheFirstBarInIndexOrderMeetingTheWindowGivesThePoint) {
    // The start grid: 101 vertical bars from x -50 and 51 horizontal ones from y -22, at z -77.5.
    std::vector<Bar> vertical, horizontal;
    for (int i = 0; i <= 100; ++i) vertical.push_back({-50.0f + i * (100.0f / 101.0f), 0, -77.5f});
    for (int j = 0; j <= 50; ++j) horizontal.push_back({0, -22.0f + j * 1.56f, -77.5f});
    const double depth = 77.5 - 1.0 - 5.0;  // the bars' quads stand one unit in front, the eye at -5

    for (const auto& [mx, my] : {std::pair{640, 400}, {200, 150}, {1100, 700}, {333, 517}}) {
        const PickVolume volume = CameraVolume(mx, my, kBarPickWidth, kBarPickHeight);
        const auto [xlo, xhi] = Span(mx, 15, 1280, depth, 1.6);
        const auto [ylo, yhi] = Span(800 - my, 15, 800, depth, 1.0);
        int wantX = -1, wantY = -1;
        for (int i = 0; i < 101 && wantX < 0; ++i)
            if (vertical[i].x + 0.5 >= xlo && vertical[i].x - 0.5 <= xhi) wantX = i;
        for (int j = 0; j < 51 && wantY < 0; ++j)
            if (horizontal[j].y + 0.5 >= ylo && horizontal[j].y - 0.5 <= yhi) wantY = j;
        ASSERT_GE(wantX, 0);
        ASSERT_GE(wantY, 0);
        EXPECT_EQ(FirstBarUnder(volume, kVerticalPickBar, vertical), wantX) << mx << "," << my;
        EXPECT_EQ(FirstBarUnder(volume, kHorizontalPickBar, horizontal), wantY) << mx << "," << my;
    }
    // No bar near the pointer: none is found.
    const std::vector<Bar> far{{30, 0, -77.5f}};
    EXPECT_EQ(FirstBarUnder(CameraVolume(640, 400, 15, 15), kVerticalPickBar, far), -1);
}

TEST(PickRules, ACreatureIsFoundInsideTheTallWindowOnlyAndTheLowerIndexWins) {
    // 30 pixels up from the pointer at depth 76: inside the 70-pixel-high window, outside a square one.
    const double depth = 81.0 - 5.0;
    const float up = static_cast<float>(30.0 / 400.0 * depth * kTan);
    const std::vector<Bar> creatures{{0, up + 1.5f, -80.0f}, {0, up, -80.0f}, {0, 0, -80.0f}};
    EXPECT_EQ(FirstBarUnder(CameraVolume(640, 400, kCreaturePickWidth, kCreaturePickHeight),
                            kCreaturePickSquare, creatures),
              1);
    EXPECT_EQ(FirstBarUnder(CameraVolume(640, 400, 30, 30), kCreaturePickSquare, creatures), 2);
}

TEST(PickRules, APickedCoordinateLatchesInsideTheRangeEndsIncluded) {
    struct Case {
        float v;
        bool accepted;
    };
    const Case cases[] = {{-50.0f, true},
                          {50.0f, true},
                          {0.0f, true},
                          {std::nextafter(50.0f, 51.0f), false},
                          {std::nextafter(-50.0f, -51.0f), false}};
    for (const Case& c : cases) EXPECT_EQ(PickAccepted(c.v, -50.0f, 50.0f), c.accepted) << c.v;
}
