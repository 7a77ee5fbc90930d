#pragma once
// What the fish and scenery unit tests share: a look ahead in the random generator, and the check
// that every vertex of a fish's parts lies where its part's bend and offset rule puts it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "models/mesh/MeshBuilder.h"
#include "platform/Random.h"
#include "sim/DrawSink.h"

// The value the shared generator gives `ahead` draws from now; the generator is left where it was.
inline int PeekRand(int ahead = 0) {
    const std::uint64_t done = platform::RandDrawCount();
    platform::RandReset();
    for (std::uint64_t i = 0; i < done + static_cast<std::uint64_t>(ahead); ++i) platform::Rand();
    const int value = platform::Rand();
    platform::RandReset();
    for (std::uint64_t i = 0; i < done; ++i) platform::Rand();
    return value;
}

// How one mesh table is drawn: its strips in drawing order, the bend angle (degrees) of each ring and
// the offset added to each vertex.
struct PartRule {
    using Off = std::array<float, 3>;
    int table;
    std::vector<std::pair<int, bool>> strips;  // (strip, mirrored) in drawing order
    std::function<float(int strip, int ring)> bend;
    std::function<Off(int strip, int ring, int side, bool mirrored)> offset;
};

// Every recorded vertex, in order, is the table's vertex at the size level with the rule's offset
// (added before the level or after it), rotated about z by the rule's bend; normal and texture
// coordinate as in the table; and nothing else was drawn.
inline void ExpectPartsFollowRules(const std::vector<mesh::MeshTable>& tables,
                                   const std::vector<PartRule>& rules, const DrawRecorder& rec, double level,
                                   bool offsetBeforeLevel) {
    std::size_t next = 0;
    for (const PartRule& rule : rules) {
        const mesh::MeshTable& m = tables[static_cast<std::size_t>(rule.table)];
        for (const auto& [strip, mirrored] : rule.strips) {
            for (int r = 0; r < m.strips[static_cast<std::size_t>(strip)].rings; ++r) {
                const double a = rule.bend(strip, r) * M_PI / 180;
                for (int side = 0; side < 2; ++side) {
                    const mesh::MeshVertex& v = m.At(strip, r, side);
                    const PartRule::Off o = rule.offset(strip, r, side, mirrored);
                    const float vy = mirrored ? -v.pos[1] : v.pos[1];
                    const double x = offsetBeforeLevel ? level * (v.pos[0] + o[0]) : level * v.pos[0] + o[0];
                    const double y = offsetBeforeLevel ? level * (vy + o[1]) : level * vy + o[1];
                    const double z = offsetBeforeLevel ? level * (v.pos[2] + o[2]) : level * v.pos[2] + o[2];
                    ASSERT_LT(next, rec.vertices.size());
                    const auto& got = rec.vertices[next++];
                    SCOPED_TRACE(testing::Message()
                                 << m.name << " strip " << strip << (mirrored ? " mirror" : "") << " ring "
                                 << r << " side " << side);
                    EXPECT_NEAR(got.pos[0], x * std::cos(a) - y * std::sin(a), 1e-5);
                    EXPECT_NEAR(got.pos[1], x * std::sin(a) + y * std::cos(a), 1e-5);
                    EXPECT_NEAR(got.pos[2], z, 1e-5);
                    EXPECT_EQ(got.normal, v.normal);
                    EXPECT_EQ(got.texCoord, v.tex);
                }
            }
        }
    }
    EXPECT_EQ(next, rec.vertices.size());
}
