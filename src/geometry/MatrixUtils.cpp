#include "geometry/MatrixUtils.h"

#include <cmath>

void IdentityMatrix(float m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void MultiplyMatrix(float out[16], const float a[16], const float b[16]) {
    // Row by row: a row of a is read completely before its outputs are written, so out may alias a.
    for (int r = 0; r < 4; ++r) {
        const long double a0 = a[r], a1 = a[4 + r], a2 = a[8 + r], a3 = a[12 + r];
        for (int c = 0; c < 4; ++c)
            out[4 * c + r] =
                static_cast<float>(a0 * b[4 * c] + a1 * b[4 * c + 1] + a2 * b[4 * c + 2] + a3 * b[4 * c + 3]);
    }
}

void RotationMatrix(float m[16], float angle, float x, float y, float z) {
    const float len = std::sqrt(x * x + y * y + z * z);
    if (len == 0.0f) {
        IdentityMatrix(m);
        return;
    }
    RotationAboutUnitAxis(m, angle, x / len, y / len, z / len);
}

bool CompareShapeParams(const double* a, const double* b, int count) {
    for (int i = 0; i < count; ++i)
        if (a[i] != b[i]) return false;
    return true;
}
