#pragma once
// 4x4 matrices in OpenGL column order (element (r, c) at index 4c + r), angle conversions, and the
// two cached wire shapes (the trapped-predator sphere and the net cone).

void IdentityMatrix(float m[16]);
// out = a * b. out may be a, but not b.
void MultiplyMatrix(float out[16], const float a[16], const float b[16]);
// Rotation by angle (radians) about (x, y, z); the identity for a zero axis.
void RotationMatrix(float m[16], float angle, float x, float y, float z);

// The multipliers use the single-precision value of pi, so both conversions differ from the exact
// ones by about 5 parts in 10^8 while still being each other's inverse.
inline double DegToRad(double degrees) {
    return degrees * 0.017453291681077746;
}
inline double RadToDeg(double radians) {
    return radians * 180.0 * 0.3183099014828645;
}

// Shape kinds of the display-list cache.
inline constexpr int kShapeSphere = 0;
inline constexpr int kShapeCone = 9;

// Draw at the origin of the current modelview matrix; the first call per parameter set compiles
// and draws a display list, later calls replay it. Need a current GL context.
void DrawWireSphere(double radius);
void DrawWireCone(double base, double height);

bool CompareShapeParams(const double* a, const double* b, int count);
// The list name for a parameter set of a kind, or 0.
unsigned FindShapeList(int kind, const double* params, int count);
// Adds a cache entry with a new display-list name and returns the name.
unsigned NewShapeList(int kind, const double* params, int count);
// Forgets every cached list: the lists end with the GL context that made them.
void ClearShapeLists();
// Number of cached entries of a kind (tests).
int ShapeListCount(int kind);
