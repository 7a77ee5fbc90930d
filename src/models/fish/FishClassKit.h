#pragma once
// What every fish class built with the mesh builder shares, so that a class file holds only its data
// (hull, pace, meshes, start values) and its Draw sequence: the skin rectangles in the builder's
// terms, the skin layout a class hands out, and its mesh tables built once.
#include <array>
#include <cstddef>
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

// A class's mesh tables, built by `build` on first use and kept.
template <std::vector<mesh::MeshTable> (*build)()>
const std::vector<mesh::MeshTable>& MeshTablesOf() {
    static const std::vector<mesh::MeshTable> tables = build();
    return tables;
}

}  // namespace fishkit
