#pragma once
// A fish's parts as its model states them, written out in the test: each part's strips in the order
// sent, the bend of every vertex (a part may bend a column's two rows by different segments) and the
// offset added to it. Checked against what the parts send, vertex by vertex.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "models/mesh/MeshBuilder.h"
#include "sim/DrawSink.h"

// One drawn vertex is the stated point `q` turned by `degrees` about z, with the table vertex's own
// normal and texture coordinate (never mirrored).
template <class Drawn>
inline void ExpectBentVertex(const Drawn& got, const std::array<double, 3>& q, double degrees,
                             const mesh::MeshVertex& v) {
    const double a = degrees * M_PI / 180;
    EXPECT_NEAR(got.pos[0], q[0] * std::cos(a) - q[1] * std::sin(a), 1e-5);
    EXPECT_NEAR(got.pos[1], q[0] * std::sin(a) + q[1] * std::cos(a), 1e-5);
    EXPECT_NEAR(got.pos[2], q[2], 1e-5);
    EXPECT_EQ(got.normal, v.normal);
    EXPECT_EQ(got.texCoord, v.tex);
}

struct StatedStrips {
    int mesh;
    std::vector<std::pair<int, bool>> strips;                   // (strip, mirrored) in the order sent
    std::function<double(int strip, int ring, int side)> bend;  // degrees about z
    std::function<std::array<double, 3>(int strip, int ring, int side, bool mirrored)> offset;
};

// Every recorded vertex, in order, is the table's vertex (y negated on a mirror image) at the size
// level with the stated offset (scaled with it, or added after it), bent about z; normal and texture
// coordinate as in the table; a strip's half last ring sends one vertex; nothing else was drawn.
inline void ExpectStatedVertices(const std::vector<mesh::MeshTable>& meshes,
                                 const std::vector<StatedStrips>& parts, const DrawRecorder& rec,
                                 double level, bool offsetScales) {
    std::size_t next = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const StatedStrips& part = parts[p];
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(part.mesh)];
        for (const auto& [strip, mirrored] : part.strips) {
            const mesh::MeshStrip& s = m.strips[static_cast<std::size_t>(strip)];
            for (int r = 0; r < s.rings; ++r)
                for (int side = 0; side < 2; ++side) {
                    if (!s.Sends(r, side)) continue;
                    SCOPED_TRACE(testing::Message()
                                 << "part " << p + 1 << " " << m.name << " strip " << strip
                                 << (mirrored ? " mirror" : "") << " ring " << r << " side " << side);
                    const mesh::MeshVertex& v = m.At(strip, r, side);
                    const std::array<double, 3> o = part.offset(strip, r, side, mirrored);
                    const double at[3] = {v.pos[0], mirrored ? -v.pos[1] : v.pos[1], v.pos[2]};
                    double q[3];
                    for (int a = 0; a < 3; ++a)
                        q[a] = offsetScales ? level * (at[a] + o[static_cast<std::size_t>(a)])
                                            : level * at[a] + o[static_cast<std::size_t>(a)];
                    ASSERT_LT(next, rec.vertices.size());
                    ExpectBentVertex(rec.vertices[next++], {q[0], q[1], q[2]}, part.bend(strip, r, side), v);
                }
        }
    }
    EXPECT_EQ(next, rec.vertices.size());
}

// (strip, mirrored) orders of a part's strips.
inline std::vector<std::pair<int, bool>> EachFollowedByMirror(int strips, int first = 0) {
    std::vector<std::pair<int, bool>> v;
    for (int k = first; k < first + strips; ++k) v.insert(v.end(), {{k, false}, {k, true}});
    return v;
}
inline std::vector<std::pair<int, bool>> StripsAsSent(int strips, bool mirrored = false, int first = 0) {
    std::vector<std::pair<int, bool>> v;
    for (int k = first; k < first + strips; ++k) v.push_back({k, mirrored});
    return v;
}
