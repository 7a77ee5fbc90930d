#pragma once
// 4x4 matrices in OpenGL column order (element (r, c) at index 4c + r) and angle conversions, with
// no GL (the cached wire shapes drawn from them are the renderer's: render/WireShapes.h).

#include <cmath>

void IdentityMatrix(float m[16]);
// out = a * b. out may be a, but not b.
void MultiplyMatrix(float out[16], const float a[16], const float b[16]);
// Rotation by angle (radians) about (x, y, z); the identity for a zero axis.
void RotationMatrix(float m[16], float angle, float x, float y, float z);
// The same about an axis already of unit length. Inline, so a caller with a constant axis gets only
// the terms that can change a bit, each computed exactly as here.
inline void RotationAboutUnitAxis(float m[16], float angle, float x, float y, float z) {
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    m[0] = c + x * x * t;
    m[1] = x * y * t + z * s;
    m[2] = x * z * t - y * s;
    m[3] = 0;
    m[4] = x * y * t - z * s;
    m[5] = c + y * y * t;
    m[6] = y * z * t + x * s;
    m[7] = 0;
    m[8] = x * z * t + y * s;
    m[9] = y * z * t - x * s;
    m[10] = c + z * z * t;
    m[11] = 0;
    m[12] = m[13] = m[14] = 0;
    m[15] = 1;
}

// The multipliers use the single-precision value of pi, so both conversions differ from the exact
// ones by about 5 parts in 10^8 while still being each other's inverse.
inline double DegToRad(double degrees) {
    return degrees * 0.017453291681077746;
}
inline double RadToDeg(double radians) {
    return radians * 180.0 * 0.3183099014828645;
}

// Whether the first `count` parameters of two shapes are equal.
bool CompareShapeParams(const double* a, const double* b, int count);
