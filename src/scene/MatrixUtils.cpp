/*
 * Builds and multiplies column-order 4x4 matrices, and draws wire shapes through a cache of
 * display lists. A draw looks its parameters up, then replays the list found or records a new one
 * while drawing. The cache is static, so it outlives a GL context and has to be cleared before
 * drawing in a new one.
 */
#include <epoxy/gl.h>
#include <GL/glu.h>

#include "scene/MatrixUtils.h"

#include <cmath>
#include <vector>

void IdentityMatrix(float m[16]) {
    // The diagonal sits at indices 0, 5, 10 and 15.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void MultiplyMatrix(float out[16], const float a[16], const float b[16]) {
    // Row by row: a row of a is read completely before its outputs are written, so out may alias a.
    for (int r = 0; r < 4; ++r) {
        // If out were b, row 0's results would overwrite b[0], b[4], b[8] and b[12], which the
        // later rows still read.
        const long double a0 = a[r], a1 = a[4 + r], a2 = a[8 + r], a3 = a[12 + r];
        for (int c = 0; c < 4; ++c)
            out[4 * c + r] =
                static_cast<float>(a0 * b[4 * c] + a1 * b[4 * c + 1] + a2 * b[4 * c + 2] + a3 * b[4 * c + 3]);
    }
}

void RotationMatrix(float m[16], float angle, float x, float y, float z) {
    const float len = std::sqrt(x * x + y * y + z * z);
    // A zero axis has no direction, and dividing by its length would fill the matrix with NaNs.
    if (len == 0.0f) {
        IdentityMatrix(m);
        return;
    }
    RotationAboutUnitAxis(m, angle, x / len, y / len, z / len);
}

namespace {

struct ShapeEntry {
    unsigned list;
    std::vector<double> params;
};

// Newest entries first, as a lookup walks them.
std::vector<ShapeEntry>& ShapeCache(int kind) {
    // The kind is the index, unchecked, so it must be 0 to 9; kShapeCone takes the last slot.
    static std::vector<ShapeEntry> cache[10];
    return cache[kind];
}

template <typename Build>
void DrawCachedShape(int kind, const double* params, int count, Build build) {
    if (const unsigned list = FindShapeList(kind, params, count)) {
        glCallList(list);
        return;
    }
    const unsigned list = NewShapeList(kind, params, count);
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_LINE);
    build(quadric);
    // The list holds the recorded geometry, so replays do not need the quadric.
    gluDeleteQuadric(quadric);
    glEndList();
}

}  // namespace

bool CompareShapeParams(const double* a, const double* b, int count) {
    // Exact comparison: a radius that differs in its last bit gets a list of its own.
    for (int i = 0; i < count; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

unsigned FindShapeList(int kind, const double* params, int count) {
    for (const ShapeEntry& e : ShapeCache(kind))
        if (static_cast<int>(e.params.size()) == count && CompareShapeParams(e.params.data(), params, count))
            return e.list;
    return 0;
}

unsigned NewShapeList(int kind, const double* params, int count) {
    auto& cache = ShapeCache(kind);
    const unsigned list = glGenLists(1);
    cache.insert(cache.begin(), ShapeEntry{list, std::vector<double>(params, params + count)});
    return list;
}

void ClearShapeLists() {
    ShapeCache(kShapeSphere).clear();
    ShapeCache(kShapeCone).clear();
}

int ShapeListCount(int kind) {
    return static_cast<int>(ShapeCache(kind).size());
}

void DrawWireSphere(double radius) {
    const double params[] = {radius};
    DrawCachedShape(kShapeSphere, params, 1, [&](GLUquadric* q) { gluSphere(q, radius, 16, 16); });
}

void DrawWireCone(double base, double height) {
    const double params[] = {base, height};
    // A top radius of 0 brings the cylinder to a point at z = height.
    DrawCachedShape(kShapeCone, params, 2, [&](GLUquadric* q) { gluCylinder(q, base, 0.0, height, 15, 10); });
}
