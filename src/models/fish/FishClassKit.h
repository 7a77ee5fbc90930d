#pragma once
// What every fish class built with the mesh builder shares, so that a class file holds only its data
// (hull, pace, meshes, start values) and its Draw sequence: the skin rectangles in the builder's
// terms, the skin layout a class hands out, and its mesh tables built once.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "models/fish/FishParts.h"
#include "models/fish/SkinLayouts.h"
#include "models/mesh/MeshBuilder.h"
#include "platform/Random.h"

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

// A class's skin layout as its SkinLayout() hands it out, made once from its region table.
template <const auto& regions>
inline constexpr auto kSkinLayout = SkinLayoutOf(regions);

// A ring's vertex on one side taken from another ring of the same part: a fin fanning from a short
// root (rings 2j and 2j + 1 share root point j), an eye whose centre loop has fewer points than its rim.
struct SharedVertices {
    int strip = 0;
    int side = 0;
    int (*source)(int ring) = nullptr;  // the ring whose vertex ring `ring` takes
};

// Calls take(ring, from) for each ring of the strip `s` names whose vertex comes from another ring.
template <class Take>
void ForEachSharedRing(const mesh::MeshTable& t, const SharedVertices& s, const Take& take) {
    const int rings = t.strips[static_cast<std::size_t>(s.strip)].rings;
    for (int r = 0; r < rings; ++r) {
        const int from = s.source(r);
        if (from != r) take(r, from);
    }
}

// A row the model data gives by its position only; its normal and texture coordinate are the built ones.
struct PositionRow {
    int index = 0;
    std::array<float, 3> pos{};
};

// Puts each row of `part` at its position, the rest of the vertex (normal, texture coordinate) taken
// from the same row of `drawn`.
inline void FixPositions(mesh::PartBuilder& part, const mesh::MeshTable& drawn,
                         std::span<const PositionRow> rows) {
    for (const PositionRow& p : rows) {
        mesh::MeshVertex v = drawn.vertices[static_cast<std::size_t>(p.index)];
        v.pos = p.pos;
        part.Fix(p.index, v);
    }
}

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
    for (const SharedVertices& s : shared)
        ForEachSharedRing(drawn, s, [&](int r, int from) {
            part.Weld(part.IndexOf(s.strip, r, s.side), drawn, drawn.Index(s.strip, from, s.side),
                      mesh::WeldTakes::kAll);
        });
    FixPositions(part, drawn, std::span<const PositionRow>(positions.begin(), positions.size()));
    part.Fix(rows);
    return part.Build();
}

// A built fin's shared vertices set after the fact: each one becomes, bit for bit, that of its source
// ring, marked as meant to coincide. Unlike BuildShared the part is fitted once, every vertex where
// its shape put it, so a vertex given by the model data that the shape alone would have made an
// extreme cannot move the shared roots.
inline mesh::MeshTable ShareRoots(mesh::MeshTable t, const SharedVertices& s) {
    if (t.degenerate.size() < t.vertices.size()) t.degenerate.resize(t.vertices.size(), false);
    ForEachSharedRing(t, s, [&](int r, int from) {
        const std::size_t at = static_cast<std::size_t>(t.Index(s.strip, r, s.side));
        t.vertices[at] = t.At(s.strip, from, s.side);
        t.degenerate[at] = true;
    });
    return t;
}

// Builds a part whose `shape` the model data moves some vertices of: the part is built once as drawn,
// then again with the rows `rowsOf(drawn)` gives put at their positions.
template <class Shape, class RowsOf>
mesh::MeshTable BuildMoved(const char* name, const Shape& shape, const RowsOf& rowsOf) {
    mesh::PartBuilder first(name);
    shape(first);
    const mesh::MeshTable drawn = first.Build();
    mesh::PartBuilder part(name);
    shape(part);
    FixPositions(part, drawn, rowsOf(drawn));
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

// A snout's one profile, from which both jaws are lofted: the upper jaw over the top half of each
// section, the lower jaw over the bottom half.
struct JawProfile {
    int rings = 2;
    double x0 = 0, x1 = 1;
    mesh::Profile top{}, bottom{}, halfWidth{};
    double roundness = 2;
};

// One jaw's loft: `strips` bands from `from` to `to` round the profile's section.
inline mesh::LoftData JawLoft(const JawProfile& jaw, int strips, double from, double to,
                              const skinlayout::Rect& tex) {
    return mesh::LoftData{
        .rings = jaw.rings,
        .strips = strips,
        .from = from,
        .to = to,
        .x0 = jaw.x0,
        .x1 = jaw.x1,
        .top = jaw.top,
        .bottom = jaw.bottom,
        .halfWidth = jaw.halfWidth,
        .roundness = jaw.roundness,
        .tex = Tex(tex),
    };
}

// Adds the mirrored jaw pair lofted from one profile: the upper jaw in three bands, then the lower
// jaw in one.
inline void AddJawPair(std::vector<mesh::MeshTable>& parts, const JawProfile& jaw,
                       const skinlayout::Rect& upperTex, const skinlayout::Rect& lowerTex) {
    mesh::PartBuilder upper("upper jaw");
    upper.Mirrored().Expect({.drawnVertices = 12 * jaw.rings, .strips = 3, .rings = jaw.rings});
    upper.Loft(JawLoft(jaw, 3, 0.5, 1, upperTex));
    parts.push_back(upper.Build());
    mesh::PartBuilder lower("lower jaw");
    lower.Mirrored().Expect({.drawnVertices = 4 * jaw.rings, .strips = 1, .rings = jaw.rings});
    lower.Loft(JawLoft(jaw, 1, 0, 0.5, lowerTex));
    parts.push_back(lower.Build());
}

// A mouth piece of a fish whose mouth opens by lifting the snout's top and lowering the chin: four
// rings from the hinge on the face (x -0.44) forward to the lip, `strips` bands round its half of
// the section, and its profile.
struct MouthPiece {
    int strips = 1;
    mesh::Profile top{}, bottom{}, halfWidth{};
};

// The upper piece: the section's top half, its bands from the back line down, widest at the lip line.
inline mesh::MeshTable UpperMouthPiece(const MouthPiece& m, const skinlayout::Rect& tex) {
    mesh::PartBuilder upper("upper mouth piece");
    upper.Mirrored();
    upper.Loft({
        .rings = 4,
        .strips = m.strips,
        .from = 0.5,
        .to = 1,
        .fromBack = true,
        .x0 = -0.44,
        .x1 = -0.5,
        .top = m.top,
        .bottom = m.bottom,
        .halfWidth = m.halfWidth,
        .widest = {{-0.5, 0.0}},
        .tex = Tex(tex),
    });
    upper.Expect({.drawnVertices = 16 * m.strips, .strips = m.strips, .rings = 4});
    return upper.Build();
}

// The lower piece: the chin, the section's bottom half to x -0.495, widest at the lip line.
inline mesh::MeshTable LowerMouthPiece(const MouthPiece& m, const skinlayout::Rect& tex) {
    mesh::PartBuilder lower("lower mouth piece");
    lower.Mirrored();
    lower.Loft({
        .rings = 4,
        .strips = m.strips,
        .from = 0,
        .to = 0.5,
        .x0 = -0.44,
        .x1 = -0.495,
        .top = m.top,
        .bottom = m.bottom,
        .halfWidth = m.halfWidth,
        .widest = {{-0.5, 1.0}},
        .tex = Tex(tex),
    });
    lower.Expect({.drawnVertices = 16 * m.strips, .strips = m.strips, .rings = 4});
    return lower.Build();
}

// A class's mesh tables, built by `build` on first use and kept.
template <std::vector<mesh::MeshTable> (*build)()>
const std::vector<mesh::MeshTable>& MeshTablesOf() {
    static const std::vector<mesh::MeshTable> tables = build();
    return tables;
}

// The body of a fish whose flanks sway as one: its bands, then their mirrors, each ring bent by its
// segment and moved across by its body wave entry, both sides the same way. F names its mesh kBodyM
// and its tables kSegmentsT and kBodyT.
template <class F>
constexpr FishPart SwayingBody(int strips = 5) {
    return Part(F::kBodyM)
        .Strips(strips)
        .Mirror(FishMirror::kAfterAll)
        .Bend(Row(F::kSegmentsT))
        .Offset(kY, Row(F::kBodyT));
}

// ---------------------------------------------------------------------------------------------------
// The pass of a fish whose jaws open and shut on its first segment. F names its meshes kUpperJawM,
// kLowerJawM and kEyeM, its tables kLowerJawT, kUpperJawT and kSegmentsT, and its blocks
// kLowerJawFlap and kUpperJawFlap.
// ---------------------------------------------------------------------------------------------------

// A wave term: added after the size level.
constexpr FishPart Wave(FishPart p, FishAxes axes, FishPick pick, int side = -1) {
    return p.Offset(axes, pick, side, true);
}
// A part drawn with its empty quads first and scaled the split way.
constexpr FishPart SplitPart(int mesh) {
    return Part(mesh).EmptyQuadsFirst().Scaled(FishScaling::kSplit);
}

// The lower jaw keeps the mouth's rhythm: open or shut after 17 to 26 passes.
template <class F>
constexpr FishFill LowerJawFill(int rings) {
    return RampFill(1, F::kLowerJawT, rings, F::kLowerJawFlap, FallingRamp().LeaveLast(1).TimesLevel())
        .ThenCount(F::kLowerJawFlap, FlipAfterRandom(15, 10));
}
template <class F>
constexpr FishFill UpperJawFill(int rings) {
    return RampFill(2, F::kUpperJawT, rings, F::kUpperJawFlap, FallingRamp().LeaveLast(1).TimesLevel());
}

template <class F>
constexpr FishPart UpperJawPart() {
    return Wave(
        SplitPart(F::kUpperJawM).Strips(3).Mirror(FishMirror::kAfterAll).Bend(Entry(F::kSegmentsT, 0)), kZ,
        Row(F::kUpperJawT));
}
template <class F>
constexpr FishPart LowerJawPart() {
    return Wave(SplitPart(F::kLowerJawM).Mirror(FishMirror::kEachStrip).Bend(Entry(F::kSegmentsT, 0)), -kZ,
                Row(F::kLowerJawT));
}
template <class F>
constexpr FishPart EyePart() {
    return SplitPart(F::kEyeM).Strips(2).Mirror(FishMirror::kAfterAll).Bend(Entry(F::kSegmentsT, 0));
}

// The jaws' start: each flap counter somewhere in its first 15 passes, the lower's drawn first, both
// slopes 0.003. Many classes keep the upper's without ever reading it.
template <std::size_t N>
void StartJawFlaps(std::array<FishWave, N>& waves, int lowerFlap, int upperFlap) {
    waves[static_cast<std::size_t>(lowerFlap)].calls = platform::Rand() % 15;
    waves[static_cast<std::size_t>(lowerFlap)].amplitude = 0.003f;
    waves[static_cast<std::size_t>(upperFlap)].calls = platform::Rand() % 15;
    waves[static_cast<std::size_t>(upperFlap)].amplitude = 0.003f;
}

}  // namespace fishkit
