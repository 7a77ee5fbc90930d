#include <epoxy/gl.h>
#include <GL/glu.h>

#include "render/WireShapes.h"

#include <vector>

#include "geometry/MatrixUtils.h"

namespace {

struct ShapeEntry {
    unsigned list;
    std::vector<double> params;
};

// Newest entries first, as a lookup walks them.
std::vector<ShapeEntry>& ShapeCache(int kind) {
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
    gluDeleteQuadric(quadric);
    glEndList();
}

}  // namespace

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
    DrawCachedShape(kShapeCone, params, 2, [&](GLUquadric* q) { gluCylinder(q, base, 0.0, height, 15, 10); });
}
