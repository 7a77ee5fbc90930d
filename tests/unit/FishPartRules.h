#pragma once
// A fish part checked against its model's own statement of it, written out case by case in the test
// rather than read from the class's part list: the strips it sends in which order, each column's bend
// and each vertex's offset (added after the size level; the mirror image's y negated first).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "models/fish/FishParts.h"
#include "sim/DrawSink.h"

struct StatedPart {
    int number;  // 1-based, as DrawPartN
    int mesh;
    std::vector<std::pair<int, bool>> strips;  // (strip, mirrored) in the order sent
    std::function<double(int column)> bend;    // degrees
    std::function<std::array<double, 3>(int column, int side, bool mirrored)> offset;
};

// Distinct values in every table, so a part that reads the wrong entry or the wrong table shows:
// the segment table in degrees, the others small lengths.
inline FishTables DistinctTables(int segmentsTable) {
    FishTables t;
    for (int k = 0; k < kMaxFishTables; ++k)
        for (int i = 0; i < kMaxFishRows; ++i)
            t[k][i] = k == segmentsTable
                          ? 2.5f * static_cast<float>(i + 1)
                          : 0.013f * static_cast<float>(k + 1) + 0.0011f * static_cast<float>(i);
    return t;
}

// Draws part `stated.number` of `fish` from tables `t` and checks every primitive and vertex.
template <class Fish>
void ExpectPartAsStated(Fish& fish, const typename Fish::Tables& t, const StatedPart& stated) {
    SCOPED_TRACE(testing::Message() << "DrawPart" << stated.number);
    DrawRecorder rec;
    {
        ScopedDrawSink scope(rec);
        fish.DrawPart(stated.number, t);
    }
    const mesh::MeshTable& m = Fish::MeshTables()[static_cast<std::size_t>(stated.mesh)];
    const double level = fish.m_sizeLevel;
    ASSERT_EQ(rec.primitives.size(), stated.strips.size() + 1);
    EXPECT_EQ(rec.primitives[0].mode, kFishQuads);  // the empty pair first
    EXPECT_EQ(rec.primitives[0].vertexCount, 0);
    std::size_t next = 0;
    for (std::size_t p = 0; p < stated.strips.size(); ++p) {
        const auto [strip, mirrored] = stated.strips[p];
        const int rings = m.strips[static_cast<std::size_t>(strip)].rings;
        EXPECT_EQ(rec.primitives[p + 1].mode, kFishQuadStrip);
        ASSERT_EQ(rec.primitives[p + 1].vertexCount, 2 * rings);
        for (int column = 0; column < rings; ++column) {
            const double a = stated.bend(column) * M_PI / 180;
            for (int side = 0; side < 2; ++side) {
                SCOPED_TRACE(testing::Message() << "strip " << strip << (mirrored ? " mirror" : "")
                                                << " column " << column << " row " << side);
                const mesh::MeshVertex& v = m.At(strip, column, side);
                const std::array<double, 3> o = stated.offset(column, side, mirrored);
                const double x = level * v.pos[0] + o[0];
                const double y = level * (mirrored ? -v.pos[1] : v.pos[1]) + o[1];
                const double z = level * v.pos[2] + o[2];
                const auto& got = rec.vertices[next++];
                EXPECT_NEAR(got.pos[0], x * std::cos(a) - y * std::sin(a), 1e-5);
                EXPECT_NEAR(got.pos[1], x * std::sin(a) + y * std::cos(a), 1e-5);
                EXPECT_NEAR(got.pos[2], z, 1e-5);
                EXPECT_EQ(got.normal, v.normal);
                EXPECT_EQ(got.texCoord, v.tex);
            }
        }
    }
    EXPECT_EQ(next, rec.vertices.size());
}

// (strip, mirrored) orders: every strip followed by its mirror, or all strips then all mirrors.
inline std::vector<std::pair<int, bool>> EachStripThenMirror(int strips) {
    std::vector<std::pair<int, bool>> out;
    for (int k = 0; k < strips; ++k) {
        out.push_back({k, false});
        out.push_back({k, true});
    }
    return out;
}
inline std::vector<std::pair<int, bool>> StripsThenMirrors(int strips) {
    std::vector<std::pair<int, bool>> out;
    for (int k = 0; k < strips; ++k) out.push_back({k, false});
    for (int k = 0; k < strips; ++k) out.push_back({k, true});
    return out;
}
inline std::vector<std::pair<int, bool>> StripsOnly(int strips) {
    std::vector<std::pair<int, bool>> out;
    for (int k = 0; k < strips; ++k) out.push_back({k, false});
    return out;
}
