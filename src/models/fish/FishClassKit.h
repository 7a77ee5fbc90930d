#pragma once
// What every fish class built with the mesh builder shares, so that a class file holds only its data
// (hull, pace, meshes, start values) and its Draw sequence: the skin rectangles in the builder's
// terms, the skin layout a class hands out, and its mesh tables built once.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "models/fish/SkinLayouts.h"
#include "models/mesh/MeshBuilder.h"

namespace fishkit {

// A skin rectangle as the mesh builder takes it (texture space, t before the tables' + 1).
constexpr mesh::TexRect Tex(const skinlayout::Rect& r) {
    return {r.s0, r.s1, r.t0, r.t1};
}

// A class's region table (skinlayout::fish<k>::kRegions) as the roles and rectangles its SkinLayout()
// hands out, in the table's order.
template <std::size_t N>
constexpr std::array<mesh::SkinRegion, N> SkinLayoutOf(const skinlayout::Region (&regions)[N]) {
    std::array<mesh::SkinRegion, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = {regions[i].role, Tex(regions[i].rect)};
    return out;
}

// A ring's vertex on one side taken from another ring of the same part: a fin fanning from a short
// root (rings 2j and 2j + 1 share root point j), an eye whose centre loop has fewer points than its rim.
struct SharedVertices {
    int strip = 0;
    int side = 0;
    int (*source)(int ring) = nullptr;  // the ring whose vertex ring `ring` takes
};

// A row the model data gives by its position only; its normal and texture coordinate are the built ones.
struct PositionRow {
    int index = 0;
    std::array<float, 3> pos{};
};

// Builds a part whose pieces `shape` adds to a builder, with shared vertices: the part is built once as
// drawn, then again with each shared vertex welded bit for bit to its source in the first build, and
// the given rows put in.
template <class Shape>
mesh::MeshTable BuildShared(const char* name, const Shape& shape,
                            std::initializer_list<SharedVertices> shared,
                            std::initializer_list<mesh::FixedVertex> rows = {},
                            std::initializer_list<PositionRow> positions = {}) {
    mesh::PartBuilder first(name);
    shape(first);
    const mesh::MeshTable drawn = first.Build();
    mesh::PartBuilder part(name);
    shape(part);
    for (const SharedVertices& s : shared) {
        const int rings = drawn.strips[static_cast<std::size_t>(s.strip)].rings;
        for (int r = 0; r < rings; ++r) {
            const int from = s.source(r);
            if (from != r)
                part.Weld(part.IndexOf(s.strip, r, s.side), drawn, drawn.Index(s.strip, from, s.side),
                          mesh::WeldTakes::kAll);
        }
    }
    for (const PositionRow& p : positions) {
        mesh::MeshVertex v = drawn.vertices[static_cast<std::size_t>(p.index)];
        v.pos = p.pos;
        part.Fix(p.index, v);
    }
    part.Fix(rows);
    return part.Build();
}

// Puts one side of a strip exactly on the midline (y = 0), where the model has a seam that the
// builder's arithmetic leaves a rounding error off.
inline mesh::MeshTable OnMidline(mesh::MeshTable t, std::initializer_list<std::array<int, 2>> stripSides) {
    for (const auto& [strip, side] : stripSides)
        for (int r = 0; r < t.strips[static_cast<std::size_t>(strip)].rings; ++r)
            t.vertices[static_cast<std::size_t>(t.Index(strip, r, side))].pos[1] = 0;
    return t;
}

// A class's mesh tables, built by `build` on first use and kept.
template <std::vector<mesh::MeshTable> (*build)()>
const std::vector<mesh::MeshTable>& MeshTablesOf() {
    static const std::vector<mesh::MeshTable> tables = build();
    return tables;
}

}  // namespace fishkit
