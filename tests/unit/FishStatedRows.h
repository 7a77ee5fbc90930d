#pragma once
// A fish's parts checked against the model's statement of them, each written out in the test as a
// formula over the stored point and the bend tables: which strips in which order and mode, which rings
// they send, the bend of each ring and where each vertex lies. Nothing is read from the class's own
// part list, so a wrong bend entry, station, offset row, sign or variant constant in the class shows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "models/mesh/MeshBuilder.h"
#include "sim/DrawSink.h"
#include "sim/FishBase.h"
#include "unit/FishStatedStations.h"

using Pos3 = std::array<double, 3>;

struct StatedRows {
    int mesh;
    std::vector<std::pair<int, bool>> strips;         // (strip, mirrored) in the order sent
    std::function<double(int strip, int ring)> bend;  // degrees
    // The vertex before the bend, from the stored point `p` (its y already negated on a mirrored copy)
    // at size level 1: the test states the size level, offsets and shapes itself.
    std::function<Pos3(const Pos3& p, int strip, int ring, int side, bool mirrored)> place;
    int firstRing = 0;
    int ringCount = -1;  // -1: to the strip's last ring
    unsigned mode = kFishQuadStrip;
    bool emptyPairFirst = false;  // an empty GL_QUADS pair opens the part
};

// The bend that is one table entry for the whole part.
inline std::function<double(int, int)> BendBy(const float* table, int entry) {
    return [table, entry](int, int) { return static_cast<double>(table[entry]); };
}
// The bend that is entry `from` + ring of the table, ring by ring.
inline std::function<double(int, int)> BendAlong(const float* table, int from) {
    return [table, from](int, int r) { return static_cast<double>(table[from + r]); };
}

// Every primitive and vertex of `rec`, in order, is what the stated rows say, and nothing else was
// drawn. Normals and texture coordinates are the stored ones (never mirrored).
inline void ExpectStatedRows(const std::vector<mesh::MeshTable>& meshes, const std::vector<StatedRows>& parts,
                             const DrawRecorder& rec) {
    std::size_t nextVertex = 0, nextPrimitive = 0;
    for (std::size_t pi = 0; pi < parts.size(); ++pi) {
        const StatedRows& part = parts[pi];
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(part.mesh)];
        SCOPED_TRACE(testing::Message() << "stated part " << pi + 1 << " (" << m.name << ")");
        if (part.emptyPairFirst) {
            ASSERT_LT(nextPrimitive, rec.primitives.size());
            EXPECT_EQ(rec.primitives[nextPrimitive].mode, kFishQuads);
            EXPECT_EQ(rec.primitives[nextPrimitive++].vertexCount, 0);
        }
        for (const auto& [strip, mirrored] : part.strips) {
            const mesh::MeshStrip& s = m.strips[static_cast<std::size_t>(strip)];
            const int end = part.ringCount < 0 ? s.rings : part.firstRing + part.ringCount;
            int sent = 0;
            for (int r = part.firstRing; r < end; ++r)
                for (int side = 0; side < 2; ++side) sent += s.Sends(r, side) ? 1 : 0;
            ASSERT_LT(nextPrimitive, rec.primitives.size());
            const DrawRecorder::Primitive& prim = rec.primitives[nextPrimitive++];
            EXPECT_EQ(prim.mode, part.mode) << "strip " << strip;
            ASSERT_EQ(prim.vertexCount, sent) << "strip " << strip;
            ASSERT_EQ(static_cast<std::size_t>(prim.firstVertex), nextVertex);
            for (int r = part.firstRing; r < end; ++r) {
                for (int side = 0; side < 2; ++side) {
                    if (!s.Sends(r, side)) continue;
                    const mesh::MeshVertex& v = m.At(strip, r, side);
                    const Pos3 p{v.pos[0], mirrored ? -v.pos[1] : v.pos[1], v.pos[2]};
                    const Pos3 q = part.place(p, strip, r, side, mirrored);
                    SCOPED_TRACE(testing::Message() << "strip " << strip << (mirrored ? " mirror" : "")
                                                    << " ring " << r << " side " << side);
                    ExpectBentVertex(rec.vertices[nextVertex++], q, part.bend(strip, r), v);
                }
            }
        }
    }
    EXPECT_EQ(nextVertex, rec.vertices.size());
    EXPECT_EQ(nextPrimitive, rec.primitives.size());
}
