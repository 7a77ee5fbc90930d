#pragma once
// Sending a part's table through a fish's vertex routine: one quad strip, ring by ring, each ring bent
// by the part matrix and moved by the wave offsets the part takes.
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include "models/mesh/MeshBuilder.h"
#include "sim/FishBase.h"

namespace mesh {

// Returned by a bend rule: keep the part matrix as it is.
inline constexpr float kKeepBend = std::numeric_limits<float>::quiet_NaN();

// How a wave offset meets the size level.
enum class OffsetScale {
    kAfter,   // size level x table value + offset (the wave tables already hold the size level)
    kBefore,  // size level x (table value + offset)
};

using Offset = std::array<float, 3>;

// bendOf(ring) gives the segment angle (degrees) set before the ring, or kKeepBend;
// offsetOf(ring, side) gives the offset added to that vertex. A mirrored strip negates the table's y
// (before the offset, so the offset rule decides its own sign) and keeps normal and texture.
template <class BendOf, class OffsetOf>
void EmitStrip(CFishBase& fish, const MeshTable& table, int strip, bool mirrored, OffsetScale scaling,
               BendOf&& bendOf, OffsetOf&& offsetOf) {
    DrawSink& sink = CurrentDrawSink();
    const float level = static_cast<float>(fish.m_sizeLevel);
    const MeshStrip& s = table.strips[static_cast<std::size_t>(strip)];
    sink.Begin(kFishQuadStrip);
    for (int r = 0; r < s.rings; ++r) {
        const float angle = bendOf(r);
        if (!std::isnan(angle)) fish.SetBendMatrix(angle, 0, 0, 1);
        for (int side = 0; side < 2; ++side) {
            const MeshVertex& v = table.vertices[static_cast<std::size_t>(s.first + 2 * r + side)];
            const float y = mirrored ? -v.pos[1] : v.pos[1];
            const Offset o = offsetOf(r, side);
            float p[3];
            if (scaling == OffsetScale::kAfter) {
                p[0] = level * v.pos[0] + o[0];
                p[1] = level * y + o[1];
                p[2] = level * v.pos[2] + o[2];
            } else {
                p[0] = level * (v.pos[0] + o[0]);
                p[1] = level * (y + o[1]);
                p[2] = level * (v.pos[2] + o[2]);
            }
            fish.EmitVertex(p[0], p[1], p[2], v.normal[0], v.normal[1], v.normal[2], v.tex[0], v.tex[1]);
        }
    }
    sink.End();
}

// How a part sends its strips' mirror images.
enum class Mirror {
    kNone,       // the strips only
    kEachStrip,  // each strip followed by its mirror
    kAfterAll,   // all the strips, then all their mirrors in the same order
};

// Strips 0 .. count - 1 of the table, with their mirrors as `mirror` says, by one bend rule and one
// offset rule. offsetOf takes (ring, side) or, where the mirror image moves the other way,
// (ring, side, mirrored).
template <class BendOf, class OffsetOf>
void EmitStrips(CFishBase& fish, const MeshTable& table, int count, Mirror mirror, OffsetScale scaling,
                BendOf&& bendOf, OffsetOf&& offsetOf) {
    const auto emit = [&](int strip, bool mirrored) {
        EmitStrip(fish, table, strip, mirrored, scaling, bendOf, [&](int r, int side) {
            if constexpr (std::is_invocable_v<OffsetOf&, int, int, bool>)
                return offsetOf(r, side, mirrored);
            else
                return offsetOf(r, side);
        });
    };
    if (mirror == Mirror::kAfterAll) {
        for (bool mirrored : {false, true})
            for (int k = 0; k < count; ++k) emit(k, mirrored);
        return;
    }
    for (int k = 0; k < count; ++k) {
        emit(k, false);
        if (mirror == Mirror::kEachStrip) emit(k, true);
    }
}

// The common rules.
inline auto BendAll(float angle) {
    return [angle](int) { return angle; };
}
inline auto BendPerRing(const float* segments, int first = 0) {
    return [segments, first](int ring) { return segments[first + ring]; };
}
inline auto NoOffset() {
    return [](int, int) { return Offset{0, 0, 0}; };
}

}  // namespace mesh
