/*
 * Checks the matrix helpers on flat 16-float arrays, along with the angle conversions and
 * shape-parameter comparison. Each test builds its own inputs, so nothing is shared and order is
 * free.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/MatrixUtils.h"

TEST(MatrixUtils, RotationAboutZeroAxisIsIdentityAndAxisLengthDoesNotMatter) {
    float m[16], id[16], a[16], b[16];
    IdentityMatrix(id);
    RotationMatrix(m, 1.0f, 0, 0, 0);
    // Exact comparison also rules out NaN, which dividing by the zero axis length would produce.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], id[i]);
    RotationMatrix(a, 0.7f, 0, 0, 2);
    RotationMatrix(b, 0.7f, 0, 0, 1);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(a[i], b[i]);
}

TEST(MatrixUtils, QuarterTurnAboutZMapsXToY) {
    float m[16];
    RotationMatrix(m, static_cast<float>(M_PI / 2), 0, 0, 1);
    // Elements 0 to 3 hold the image of X, so (1,0,0) lands on (0,1,0).
    EXPECT_NEAR(m[1], 1.0f, 1e-6);
    EXPECT_NEAR(m[4], -1.0f, 1e-6);
    EXPECT_NEAR(m[0], 0.0f, 1e-6);
    EXPECT_EQ(m[15], 1.0f);
}

TEST(MatrixUtils, ProductKeepsTranslationAndMayOverwriteItsLeftOperand) {
    float id[16], b[16], out[16];
    IdentityMatrix(id);
    // Sixteen distinct values expose any swapped or transposed element.
    for (int i = 0; i < 16; ++i) b[i] = static_cast<float>(i + 1);
    MultiplyMatrix(out, id, b);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], b[i]);

    float translate[16], scale[16];
    IdentityMatrix(translate);
    translate[12] = 3;
    translate[13] = -4;
    translate[14] = 5;
    IdentityMatrix(scale);
    scale[0] = 2;
    scale[5] = 6;
    scale[10] = 7;
    float expected[16];
    MultiplyMatrix(expected, translate, scale);
    // Pins the operand order: scaling applied after translation would give 2 * 3 = 6 here.
    EXPECT_EQ(expected[12], 3);
    EXPECT_EQ(expected[13], -4);
    EXPECT_EQ(expected[14], 5);
    EXPECT_EQ(expected[0], 2);
    // out aliasing a gives the same product.
    MultiplyMatrix(translate, translate, scale);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(translate[i], expected[i]);
}

TEST(MatrixUtils, AngleConversionsUseSinglePrecisionPi) {
    EXPECT_DOUBLE_EQ(DegToRad(180.0), 3.1415925025939941);
    EXPECT_NEAR(RadToDeg(3.1415925025939941), 180.0, 1e-9);
    // The constant lies about 1.5e-7 below M_PI, so substituting M_PI fails this test.
    EXPECT_NE(DegToRad(180.0), M_PI);
}

TEST(MatrixUtils, ShapeParamsCompareExactly) {
    const double a[] = {3.0, 1.0}, b[] = {1.0, 3.0}, c[] = {3.0, 1.0};
    EXPECT_TRUE(CompareShapeParams(a, c, 2));
    EXPECT_FALSE(CompareShapeParams(a, b, 2));
    // Both values round to 2.0f, so comparing as float would wrongly match.
    const double r1[] = {2.0}, r2[] = {2.0000001};
    EXPECT_FALSE(CompareShapeParams(r1, r2, 1));
}
