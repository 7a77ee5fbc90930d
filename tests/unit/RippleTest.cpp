#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "scene/Ripple.h"

namespace {

// Texture coordinates are floats; the displacements checked are 1e-2 and larger.
constexpr double kTol = 1e-6;

double Fade(int age) {
    const double f = 1.0 - age / 2048.0;
    return f > 0 ? f * f : 0.0;
}

class Ripple : public ::testing::Test {
protected:
    void SetUp() override { ripple.Resize(1680, 1050); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) ripple.Update(0, 0);
    }
    CRippleEffect ripple;
};

}  // namespace

TEST(RippleTables, DirectionEntriesMatchTheirDistances) {
    struct Case {
        int a, b;
        double dx, dy;
        int r;
    };
    const Case cases[] = {{0, 0, 0, 0, 0},       {0, 1, 0, 1, 25},
                          {1, 0, 1, 0, 25},      {1, 1, 0.707107, 0.707107, 36},
                          {3, 4, 0.6, 0.8, 129}, {1, 3, 0.316228, 0.948683, 81},
                          {0, 31, 0, 1, 800},    {31, 31, 0.707107, 0.707107, 1131}};
    for (const Case& c : cases) {
        const RippleVector& e = g_rippleVectors[c.a][c.b];
        EXPECT_DOUBLE_EQ(e.dx, c.dx) << c.a << "," << c.b;
        EXPECT_DOUBLE_EQ(e.dy, c.dy) << c.a << "," << c.b;
        EXPECT_EQ(e.r, c.r) << c.a << "," << c.b;
    }
}

TEST(RippleTables, AmplitudeHasShrinkingCrestsAndIsZeroAtBothEnds) {
    const std::pair<int, double> entries[] = {
        {0, 0.0},         {10, 0.0075661},  {17, 0.0218541},     {55, 0.0999838},
        {169, 0.0624766}, {282, 0.0379234}, {1000, 0.000220576}, {2047, 0.0}};
    for (const auto& [i, value] : entries) EXPECT_DOUBLE_EQ(g_rippleAmplitude[i], value) << "entry " << i;
    for (double v : g_rippleAmplitude) {
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 0.125);
    }
}

TEST_F(Ripple, ResizeLaysOutTheGridAtRestAndFreesEverySlot) {
    for (int k = 0; k < kRippleSlots; ++k) EXPECT_TRUE(ripple.SlotFree(k)) << k;
    EXPECT_EQ(ripple.m_diagonal, 1981);  // sqrt(1680^2 + 1050^2) = 1981.14
    const RippleVertex& low = ripple.Vertex(0, 0);
    const RippleVertex& high = ripple.Vertex(31, 31);
    const RippleVertex& mixed = ripple.Vertex(31, 0);  // column 31, row 0
    EXPECT_FLOAT_EQ(low.x, -1.0f);
    EXPECT_FLOAT_EQ(low.y, -1.0f);
    EXPECT_FLOAT_EQ(high.x, 1.0f);
    EXPECT_FLOAT_EQ(high.y, 1.0f);
    EXPECT_FLOAT_EQ(mixed.x, 1.0f);
    EXPECT_FLOAT_EQ(mixed.y, -1.0f);
    EXPECT_FLOAT_EQ(mixed.s0, 1.0f);
    EXPECT_FLOAT_EQ(mixed.t0, 0.0f);
    EXPECT_FLOAT_EQ(ripple.Vertex(10, 20).s0, 10.0f / 31.0f);
    EXPECT_FLOAT_EQ(ripple.Vertex(10, 20).t0, 20.0f / 31.0f);

    // Without a ripple the picture is not displaced.
    Steps(3);
    for (int i = 0; i < kRippleGridSize; ++i)
        for (int j = 0; j < kRippleGridSize; ++j) {
            EXPECT_EQ(ripple.Vertex(i, j).s, ripple.Vertex(i, j).s0);
            EXPECT_EQ(ripple.Vertex(i, j).t, ripple.Vertex(i, j).t0);
        }
}

TEST_F(Ripple, DropAtTheCentreOfAWideWindow) {
    ripple.AddDrop(840, 525);
    EXPECT_EQ(ripple.m_centreX[0], 16);
    EXPECT_EQ(ripple.m_centreY[0], 16);
    EXPECT_EQ(ripple.m_age[0], 28);
    EXPECT_EQ(ripple.m_lifetime[0], 1528);  // 1680 * (sqrt(512) * 0.03125) + 341
    EXPECT_FALSE(ripple.SlotFree(0));
    for (int k = 1; k < kRippleSlots; ++k) EXPECT_TRUE(ripple.SlotFree(k)) << k;
}

TEST_F(Ripple, DropsTakeSlotsInOrderAndAnEighthIsIgnored) {
    for (int k = 0; k < kRippleSlots; ++k) ripple.AddDrop(100 * k, 50 * k);
    const int columns[kRippleSlots] = {0, 1, 3, 5, 7, 9, 11}, rows[kRippleSlots] = {0, 1, 3, 4, 6, 7, 9};
    for (int k = 0; k < kRippleSlots; ++k) {
        EXPECT_EQ(ripple.m_centreX[k], columns[k]) << k;
        EXPECT_EQ(ripple.m_centreY[k], rows[k]) << k;
        EXPECT_EQ(ripple.m_age[k], 28) << k;
    }
    const CRippleEffect before = ripple;
    ripple.AddDrop(1600, 1000);
    for (int k = 0; k < kRippleSlots; ++k) {
        EXPECT_EQ(ripple.m_centreX[k], before.m_centreX[k]);
        EXPECT_EQ(ripple.m_centreY[k], before.m_centreY[k]);
        EXPECT_EQ(ripple.m_age[k], before.m_age[k]);
        EXPECT_EQ(ripple.m_lifetime[k], before.m_lifetime[k]);
    }
}

TEST_F(Ripple, DropsAtTheEdgesStayOnTheGrid) {
    struct Case {
        int x, y, column, row;
    };
    // The row is flipped with the screen's height but divided by the window's, so it can pass the
    // top; clicks outside the window can come out negative.
    const Case cases[] = {
        {1679, 1049, 31, 31}, {0, 0, 0, 0}, {1680, 1050, 31, 31}, {840, 1400, 16, 31}, {-5, -70, 0, 0}};
    for (const Case& c : cases) {
        ripple.Resize(1680, 1050);
        ripple.AddDrop(c.x, c.y);
        EXPECT_EQ(ripple.m_centreX[0], c.column) << c.x << "," << c.y;
        EXPECT_EQ(ripple.m_centreY[0], c.row) << c.x << "," << c.y;
        ripple.Update(0, 0);  // must not read outside the tables
    }
    // A corner ripple lives longest: the far corner is sqrt(2) * 32 away.
    ripple.Resize(1680, 1050);
    ripple.AddDrop(0, 0);
    EXPECT_EQ(ripple.m_lifetime[0], 2716);
}

TEST_F(Ripple, AWindowWithoutSizeTakesNoDrop) {
    for (auto [w, h] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
        ripple.Resize(w, h);
        ripple.AddDrop(0, 0);
        EXPECT_TRUE(ripple.SlotFree(0)) << w << "x" << h;
        ripple.Update(0, 0);
    }
}

TEST_F(Ripple, WavesPushTextureCoordinatesAwayFromTheCentre) {
    ripple.AddDrop(840, 525);  // centre (16, 16)
    Steps(1);                  // age 35
    // One column right of the centre: r = 25, so the front has passed it by 10.
    const RippleVertex& right = ripple.Vertex(17, 16);
    EXPECT_NEAR(right.s, 17.0 / 31 + Fade(35) * 1.0 * 0.0075661, kTol);
    EXPECT_NEAR(right.t, 16.0 / 31, kTol);
    // One column left: the same push, the other way.
    EXPECT_NEAR(ripple.Vertex(15, 16).s, 15.0 / 31 - Fade(35) * 0.0075661, kTol);
    // The centre itself never moves; a vertex the front has not reached does not either.
    EXPECT_EQ(ripple.Vertex(16, 16).s, ripple.Vertex(16, 16).s0);
    EXPECT_EQ(ripple.Vertex(16, 16).t, ripple.Vertex(16, 16).t0);
    EXPECT_EQ(ripple.Vertex(0, 0).s, ripple.Vertex(0, 0).s0);

    Steps(9);  // age 98
    // Column -1, row -3 from the centre: r = 81, front passed by 17; both components point away.
    const RippleVertex& lowLeft = ripple.Vertex(15, 13);
    EXPECT_NEAR(lowLeft.s, 15.0 / 31 - Fade(98) * 0.316228 * 0.0218541, kTol);
    EXPECT_NEAR(lowLeft.t, 13.0 / 31 - Fade(98) * 0.948683 * 0.0218541, kTol);
}

TEST_F(Ripple, TwoRipplesAddUp) {
    ripple.AddDrop(840, 525);  // (16, 16)
    ripple.AddDrop(945, 525);  // (18, 16)
    Steps(1);
    // Vertex (17, 16) sits one column from both centres: the pushes cancel in s.
    EXPECT_NEAR(ripple.Vertex(17, 16).s, 17.0 / 31, kTol);
    // Vertex (19, 16): 3 columns from the first (r = 77, not reached), 1 from the second.
    EXPECT_NEAR(ripple.Vertex(19, 16).s, 19.0 / 31 + Fade(35) * 0.0075661, kTol);
}

TEST_F(Ripple, SlotFreesAtItsLifetimeAndTheGridSettlesAfterward) {
    ripple.AddDrop(840, 525);  // lifetime 1528, age 28
    Steps(214);                // age 1526
    EXPECT_FALSE(ripple.SlotFree(0));
    ripple.AddDrop(0, 0);
    EXPECT_EQ(ripple.m_age[1], 28);  // took the next slot
    Steps(1);                        // age 1533
    EXPECT_TRUE(ripple.SlotFree(0));
    ripple.Resize(1680, 1050);
    ripple.AddDrop(840, 525);
    Steps(300);  // age 2128: faded out completely
    for (int i = 0; i < kRippleGridSize; ++i)
        for (int j = 0; j < kRippleGridSize; ++j) {
            EXPECT_EQ(ripple.Vertex(i, j).s, ripple.Vertex(i, j).s0) << i << "," << j;
            EXPECT_EQ(ripple.Vertex(i, j).t, ripple.Vertex(i, j).t0) << i << "," << j;
        }
}

TEST_F(Ripple, ResizeFreesBusySlots) {
    ripple.AddDrop(840, 525);
    ripple.AddDrop(100, 100);
    ripple.Resize(800, 600);
    for (int k = 0; k < kRippleSlots; ++k) EXPECT_TRUE(ripple.SlotFree(k)) << k;
    ripple.AddDrop(400, 300);
    EXPECT_EQ(ripple.m_centreX[0], 16);
    EXPECT_EQ(ripple.m_lifetime[0], 906);  // 800 * (sqrt(512) * 0.03125) + 341
}
