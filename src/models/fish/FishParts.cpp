/*
 * Turns one entry of a fish's part list into matrix steps or into strips of vertices on the
 * current draw sink, and counts beforehand what a list will send. For a drawn part, control runs
 * from the part to its strips, then ring by ring and side by side: the bend is set, the offset
 * terms are summed from the filled tables, and the stored vertex is stretched, scaled and placed.
 * The tables must be filled before a part is emitted, and the part matrix carries over from one
 * part to the next, so the order of the list matters. The counting routine repeats the ring and
 * mirror rules of the drawing loops, so the two have to change together.
 */
#include "models/fish/FishParts.h"

#include "sim/DrawSink.h"

#include <bit>
#include <cstdint>

namespace {

float StationValue(const FishStation& s, const float* t) {
    switch (s.how) {
        case FishStation::kOne:
            return t[s.a];
        case FishStation::kMean:
            return (t[s.a] + t[s.b]) * 0.5f;
        case FishStation::kLerp:
            return t[s.a] + (t[s.b] - t[s.a]) * s.w;
        case FishStation::kBlend:
            return s.w * t[s.a] + s.wb * t[s.b];
        case FishStation::kPairs:
            return s.w * (t[s.a] + t[s.b]) + s.wb * (t[s.c] + t[s.d]);
        case FishStation::kDiff:
            return s.w * (t[s.a] - t[s.b]);
    }
    return 0;
}

// The value of one pick, leaving out any further pick it adds.
inline float PickOne(const FishPick& pick, const FishTables& t, int ring, int side, float sway) {
    // The row is looked up before the kind is known, so the table number must be valid even for
    // kinds that read no table; the default 0 is.
    const float* row = t[pick.table];
    switch (pick.how) {
        case FishPick::kNone:
            return 0;
        case FishPick::kRow:
            // With a = 4 and until = 3, rings 0 to 2 read entries 4 to 6 and ring 3 onward reads
            // 0.
            return (pick.until > 0 && ring >= pick.until) ? 0.0f : row[pick.a + ring];
        case FishPick::kVertex:
            // Two entries per ring: a = 4, ring 3, side 1 reads entry 11.
            return row[pick.a + 2 * ring + side];
        case FishPick::kEntry:
            return row[pick.a];
        case FishPick::kMean:
            return (row[pick.a] + row[pick.b]) * 0.5f;
        case FishPick::kStations:
            // The last station holds for the rings after it.
            return StationValue(pick.stations[ring < pick.stationCount ? ring : pick.stationCount - 1], row);
        case FishPick::kSway:
            return sway;
        case FishPick::kConstant:
            return pick.value;
        case FishPick::kValues:
            // An empty list reads as 0 and keeps the index below from becoming -1.
            if (pick.valueCount <= 0) return 0;
            return pick.values[ring < pick.valueCount ? ring : pick.valueCount - 1];
        case FishPick::kSides:
            return row[side == 0 ? pick.a : pick.b];
        case FishPick::kSteps: {
            const float from = StationValue(pick.from, row);
            // Integer division, so rings share a step: with per = 2, rings 0 to 5 give m = 0, 0,
            // 1, 1, 2, 2. A per of 0 or less counts as 1.
            const float m = static_cast<float>(ring / (pick.per > 0 ? pick.per : 1));
            // With from = 10, to = 30 and value = 0.25, m = 3 gives 10 + 3 x 5 = 25. Nothing stops
            // at `to`: m = 5 gives 35.
            return from + m * (pick.value * (StationValue(pick.to, row) - from));
        }
    }
    return 0;
}

// PickValue, with the pick itself worked out in place.
inline float Pick(const FishPick& pick, const FishTables& t, int ring, int side, float sway) {
    // The added pick goes back through PickValue, so it may carry a further pick itself; the chain
    // must end in one without `plus`.
    if (pick.plus) return PickOne(pick, t, ring, side, sway) + ::PickValue(*pick.plus, t, ring, side, sway);
    return PickOne(pick, t, ring, side, sway);
}

// The offset of one vertex on each axis. Terms on one axis add up in order; a term that does not
// reach this vertex adds a plain 0 (never a negated one), so a vertex on the mirror plane keeps the
// sign of its zero.
struct VertexOffset {
    // Summed before the size level is applied; the unscaled sum below is added after it.
    float scaled[3] = {0, 0, 0};
    float unscaled[3] = {0, 0, 0};
};

// What a part's terms do on one strip that is the same for every vertex of it: the sum each adds
// into, the axes it moves, which of them it negates where it reaches, and which it starts.
struct TermPlan {
    const FishTerm* term;
    bool reachesStrip;
    bool unscaled;
    bool moves[3];
    bool negates[3];
    bool starts[3];
};

struct OffsetPlan {
    TermPlan terms[kMaxFishTerms];
    int count = 0;
};

// Settles per strip what does not depend on ring or side. A term that misses the strip still gets
// its entry, so it can start an axis with its 0 and later terms add to that.
OffsetPlan PlanOffsets(const FishPart& part, int strip, bool mirrored) {
    OffsetPlan plan;
    // First index: 0 for the scaled sum, 1 for the unscaled one. Each sum has its own first term
    // on an axis.
    bool seen[2][3] = {};
    for (int k = 0; k < part.termCount; ++k) {
        const FishTerm& term = part.terms[static_cast<std::size_t>(k)];
        TermPlan& p = plan.terms[plan.count++];
        p.term = &term;
        p.reachesStrip = term.ReachesStrip(strip);
        // The term's own flag counts just under kSplit; kAfter makes every term unscaled and
        // kBefore makes none so.
        p.unscaled =
            part.scaling == FishScaling::kAfter || (part.scaling == FishScaling::kSplit && term.unscaled);
        const int into = p.unscaled ? 1 : 0;
        for (int a = 0; a < 3; ++a) {
            const int sign = term.axes.sign[static_cast<std::size_t>(a)];
            p.moves[a] = sign != 0;
            // Two negations cancel: a term with sign -1 on y and bit 1 set in mirrorNegates is
            // subtracted on the strip and added on its mirror image.
            p.negates[a] = (sign < 0) != (mirrored && (term.axes.mirrorNegates >> a & 1u));
            // The first term on an axis is stored, not added, because 0 + (-0) is +0 and would
            // lose the sign of a negative zero.
            p.starts[a] = p.moves[a] && !seen[into][a];
            if (p.moves[a]) seen[into][a] = true;
        }
    }
    return plan;
}

// Adds the terms in list order; float sums depend on order, so reordering a part's terms can
// change the last bits of a position.
VertexOffset OffsetOf(const OffsetPlan& plan, const FishTables& t, int ring, int side, float sway) {
    VertexOffset o;
    for (int k = 0; k < plan.count; ++k) {
        const TermPlan& p = plan.terms[k];
        const FishTerm& term = *p.term;
        const bool reaches = p.reachesStrip && term.Reaches(ring, side);
        float v = reaches ? Pick(term.pick, t, ring, side, sway) : 0.0f;
        if (term.factor != 1.0f) v *= term.factor;
        float* target = p.unscaled ? o.unscaled : o.scaled;
        for (int a = 0; a < 3; ++a) {
            if (!p.moves[a]) continue;
            const float value = reaches && p.negates[a] ? -v : v;
            target[a] = p.starts[a] ? value : target[a] + value;
        }
    }
    return o;
}

}  // namespace

float PickValue(const FishPick& pick, const FishTables& t, int ring, int side, float sway) {
    return Pick(pick, t, ring, side, sway);
}

// A step entry returns before any mesh is looked up. Pushes and pops are not balanced here, so the
// list itself has to pair them.
void EmitFishPart(CFishBase& fish, const FishPart& part, const FishTables& t,
                  const std::vector<mesh::MeshTable>& meshes) {
    DrawSink& sink = CurrentDrawSink();
    switch (part.step.op) {
        case FishMatrixStep::kNoStep:
            break;
        case FishMatrixStep::kPush:
            return sink.PushMatrix();
        case FishMatrixStep::kPop:
            return sink.PopMatrix();
        case FishMatrixStep::kRotate:
            return sink.Rotate(part.step.angle, part.step.x, part.step.y, part.step.z);
        case FishMatrixStep::kScale:
            return sink.Scale(part.step.x, part.step.y, part.step.z);
        case FishMatrixStep::kClassStep:
            return;  // the class runs it (CFishClass::DrawParts)
    }
    // Comes before the visibility test, so it also runs for a fish that is not visible.
    if (part.emptyQuadsFirst) EmitEmptyQuads();
    const mesh::MeshTable& m = meshes[static_cast<std::size_t>(part.mesh)];
    // Read with indices worked out from the main mesh, so this table must have the same vertex
    // layout.
    const mesh::MeshTable* own =
        part.mirrorMesh >= 0 ? &meshes[static_cast<std::size_t>(part.mirrorMesh)] : nullptr;
    const float level = static_cast<float>(fish.m_sizeLevel);
    const float sway = fish.m_sway.value;
    const bool innerOuter = part.outerBend.how != FishPick::kNone;
    // Looks at the kind of the bend itself, not at a pick it adds: a per-side pick hung on a
    // per-ring bend is read for side 0.
    const bool bendPerVertex =
        part.bend.how == FishPick::kVertex || part.bend.how == FishPick::kSides || innerOuter;
    const bool bends = part.bend.how != FishPick::kNone;

    // The stretches that move anything, with their factors, worked out once for the part.
    struct Stretch {
        const FishStretch* from;
        float factor;
        bool axis[3];
    };
    Stretch stretches[FishPart::kStretchSlots];
    int stretchCount = 0;
    for (const FishStretch& st : part.stretches) {
        // Factor 1 changes nothing and is dropped, but a stretch by level is kept, as its stored
        // factor is 1 and the level takes its place.
        if (!st.byLevel && st.factor == 1.0f) continue;
        Stretch& out = stretches[stretchCount++];
        out.factor = st.byLevel ? level : st.factor;
        out.from = &st;
        // Just zero or non-zero matters here: a negative sign does not flip the axis, a negative
        // factor does.
        for (int a = 0; a < 3; ++a) out.axis[a] = st.axes.sign[static_cast<std::size_t>(a)] != 0;
    }

    // A bend the part matrix already holds is not worked out again: the same angle gives the same
    // matrix, and nothing else writes it while the part is sent.
    bool bendHeld = false;
    float heldAngle = 0;
    const auto bend = [&](float angle) {
        // Compares bits, not values, so 0 and -0 count as different angles.
        if (bendHeld && std::bit_cast<std::uint32_t>(angle) == std::bit_cast<std::uint32_t>(heldAngle))
            return;
        fish.SetBendMatrix(angle, 0, 0, 1);
        bendHeld = true;
        heldAngle = angle;
    };

    // A pass whose positions are dropped unseen (the dimmed pass) still leaves the part matrix at the
    // strip's last bend, as the next part may keep it, and gives the last vertex's normal and texture
    // coordinate; the vertices before it change nothing and are not placed.
    const bool positionsDropped = sink.DropsPositions();
    const auto droppedStrip = [&](int k, bool mirrored) {
        const mesh::MeshStrip& s = m.strips[static_cast<std::size_t>(k)];
        const int begin = part.RingBegin(s.rings), end = part.RingEnd(s.rings);
        // With no rings to send, the bend stays as it was, just as in the full loop.
        if (end <= begin) return;
        const int r = end - 1;
        // The last ring may lack its second vertex; then the first one is the last sent.
        const int side = s.Sends(r, 1) ? 1 : 0;
        if (bends && !bendPerVertex) bend(Pick(part.bend, t, r, 0, sway));
        if (bendPerVertex) bend(Pick(side == 1 && innerOuter ? part.outerBend : part.bend, t, r, side, sway));
        const std::size_t at = static_cast<std::size_t>(s.first + 2 * r + side);
        const mesh::MeshVertex& look = (mirrored && own) ? own->vertices[at] : m.vertices[at];
        const float unplaced[3] = {0, 0, 0};
        sink.Vertex(unplaced, look.normal.data(), look.tex.data());
    };

    const auto strip = [&](int k, bool mirrored) {
        const mesh::MeshStrip& s = m.strips[static_cast<std::size_t>(k)];
        sink.Begin(part.mode);
        // Begin has already been sent, so an invisible fish gives as many Begin/End pairs as a
        // visible one.
        if (!fish.m_visible) return sink.End();
        if (positionsDropped) {
            droppedStrip(k, mirrored);
            return sink.End();
        }
        // Made anew for each strip and image, since both the reach and the signs depend on them.
        const OffsetPlan plan = PlanOffsets(part, k, mirrored);
        for (int r = part.RingBegin(s.rings); r < part.RingEnd(s.rings); ++r) {
            if (bends && !bendPerVertex) bend(Pick(part.bend, t, r, 0, sway));
            for (int side = 0; side < 2; ++side) {
                if (!s.Sends(r, side)) continue;
                if (bendPerVertex)
                    bend(Pick(side == 1 && innerOuter ? part.outerBend : part.bend, t, r, side, sway));
                // Ring numbers are not shifted by firstRing: with s.first = 40, ring 3, side 1 is
                // vertex 47 wherever the part begins.
                const std::size_t at = static_cast<std::size_t>(s.first + 2 * r + side);
                const mesh::MeshVertex& v = m.vertices[at];
                // Just the normal and texture coordinate come from the mirror's table; the
                // position is still the main mesh's with y negated.
                const mesh::MeshVertex& look = (mirrored && own) ? own->vertices[at] : v;
                const float y = mirrored ? -v.pos[1] : v.pos[1];
                const VertexOffset o = OffsetOf(plan, t, r, side, sway);
                float p[3];
                float base[3] = {v.pos[0], y, v.pos[2]};
                // Stretches on the same axis multiply up. One by level comes on top of the scaling
                // below: coordinate 2 at level 3 becomes 6 here and 18 there.
                for (int i = 0; i < stretchCount; ++i) {
                    const Stretch& st = stretches[i];
                    if (!st.from->Reaches(side)) continue;
                    for (int a = 0; a < 3; ++a)
                        if (st.axis[a]) base[a] *= st.factor;
                }
                // At level 2 with base 3 and an offset of 1, kBefore gives 2 x (3 + 1) = 8 and
                // kAfter 2 x 3 + 1 = 7. kSplit with 1 scaled and 0.5 unscaled gives 8.5.
                switch (part.scaling) {
                    case FishScaling::kBefore:
                        for (int a = 0; a < 3; ++a) p[a] = level * (base[a] + o.scaled[a]);
                        break;
                    case FishScaling::kAfter:
                        for (int a = 0; a < 3; ++a) p[a] = level * base[a] + o.unscaled[a];
                        break;
                    case FishScaling::kSplit:
                        for (int a = 0; a < 3; ++a) p[a] = level * (base[a] + o.scaled[a]) + o.unscaled[a];
                        break;
                }
                float pos[3];
                fish.PlaceVertex(p[0], p[1], p[2], pos);
                sink.Vertex(pos, look.normal.data(), look.tex.data());
            }
        }
        sink.End();
    };

    const int first = part.firstStrip, last = part.firstStrip + part.strips;
    // For strips 0 and 1, kEachStrip sends 0, its mirror, 1, its mirror; kAfterAll sends 0, 1,
    // then the mirrors of 0 and 1.
    switch (part.mirror) {
        case FishMirror::kNone:
        case FishMirror::kOnly:
            for (int k = first; k < last; ++k) strip(k, part.mirror == FishMirror::kOnly);
            break;
        case FishMirror::kEachStrip:
            for (int k = first; k < last; ++k) {
                strip(k, false);
                strip(k, true);
            }
            break;
        case FishMirror::kAfterAll:
            for (bool mirrored : {false, true})
                for (int k = first; k < last; ++k) strip(k, mirrored);
            break;
    }
}

// The vertex total holds for a visible fish in a pass that keeps positions; otherwise fewer are
// sent, while the pairs stay the same.
FishPartCounts CountFishParts(std::span<const FishPart> parts, const std::vector<mesh::MeshTable>& meshes) {
    FishPartCounts c;
    for (const FishPart& p : parts) {
        if (p.IsStep()) continue;
        if (p.emptyQuadsFirst) ++c.primitives;
        const mesh::MeshTable& m = meshes[static_cast<std::size_t>(p.mesh)];
        int perPass = 0;
        for (int k = p.firstStrip; k < p.firstStrip + p.strips; ++k) {
            const mesh::MeshStrip& s = m.strips[static_cast<std::size_t>(k)];
            const int begin = p.RingBegin(s.rings), end = p.RingEnd(s.rings);
            perPass += 2 * (end - begin);
            // Five rings whose last lacks its second vertex give 2 x 5 - 1 = 9, or 18 with mirror
            // images.
            if (end > begin && !s.Sends(end - 1, 1)) --perPass;
        }
        // kOnly counts once, because the images replace the strips.
        const int copies = (p.mirror == FishMirror::kEachStrip || p.mirror == FishMirror::kAfterAll) ? 2 : 1;
        c.vertices += copies * perPass;
        // Strips with no rings in range count too, as their Begin and End are still sent.
        c.primitives += copies * p.strips;
    }
    return c;
}
