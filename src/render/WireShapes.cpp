/*
 * Draws wireframe spheres and cones with GLU and replays them from display lists looked up by
 * shape kind and parameters. A draw asks the cache first; on a miss it generates a list name,
 * stores it and compiles the list while drawing. The cache stores names alone, so its holder has
 * to delete the lists in GL.
 */
#include <epoxy/gl.h>
#include <GL/glu.h>

#include "render/WireShapes.h"

#include "geometry/MatrixUtils.h"

namespace {

template <typename Build>
void DrawCachedShape(CWireShapeCache* cache, int kind, const double* params, int count, Build build) {
    if (cache) {
        if (const unsigned list = cache->Find(kind, params, count)) {
            glCallList(list);
            return;
        }
    }
    // The quadric is needed only while the vertices are emitted; a list keeps the resulting
    // commands, not the object.
    auto draw = [&] {
        GLUquadric* quadric = gluNewQuadric();
        gluQuadricDrawStyle(quadric, GLU_LINE);
        build(quadric);
        gluDeleteQuadric(quadric);
    };
    // A context no renderer holds keeps nothing it would never delete.
    if (!cache) {
        draw();
        return;
    }
    const unsigned list = cache->Add(kind, params, count, glGenLists(1));
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    draw();
    glEndList();
}

}  // namespace

unsigned CWireShapeCache::Find(int kind, const double* params, int count) const {
    // at() throws for a kind outside 0 to 9. The length test comes first, so the comparison runs
    // only on sets of equal length.
    for (const Entry& e : m_entries.at(static_cast<std::size_t>(kind)))
        if (static_cast<int>(e.params.size()) == count && CompareShapeParams(e.params.data(), params, count))
            return e.list;
    return 0;
}

unsigned CWireShapeCache::Add(int kind, const double* params, int count, unsigned list) {
    auto& entries = m_entries.at(static_cast<std::size_t>(kind));
    entries.insert(entries.begin(), Entry{list, std::vector<double>(params, params + count)});
    return list;
}

int CWireShapeCache::Count(int kind) const {
    return static_cast<int>(m_entries.at(static_cast<std::size_t>(kind)).size());
}

std::vector<unsigned> CWireShapeCache::Lists() const {
    std::vector<unsigned> lists;
    for (const auto& entries : m_entries)
        for (const Entry& e : entries) lists.push_back(e.list);
    return lists;
}

// Delete what Lists() returns before calling this, as the names are lost afterwards.
void CWireShapeCache::Clear() {
    for (auto& entries : m_entries) entries.clear();
}

void DrawWireSphere(CWireShapeCache* cache, double radius) {
    const double params[] = {radius};
    DrawCachedShape(cache, kShapeSphere, params, 1, [&](GLUquadric* q) { gluSphere(q, radius, 16, 16); });
}

void DrawWireCone(CWireShapeCache* cache, double base, double height) {
    // The top radius of 0.0 closes the cylinder to a point at z = height.
    const double params[] = {base, height};
    DrawCachedShape(cache, kShapeCone, params, 2,
                    [&](GLUquadric* q) { gluCylinder(q, base, 0.0, height, 15, 10); });
}
