#pragma once
// Plant meshes for the swaying plants: stems as closed tubes and leaves as open blades, both held as
// rings of vertices (cross-sections along the plant), built from a few lines of shape data.
//
// The fish side's mesh builder lays its strips along a body, two vertices per ring; a plant part
// instead joins each cross-section to the next one, ring by ring, and its stems wander through space
// rather than along x. So plants keep their own ring layout here and use the builder's vocabulary
// (vectors, profiles, curves, vertex records, boxes) for the shapes.
//
// A part is designed roughly in place, then fitted: axis by axis, its vertices are stretched so that
// the part's box becomes exactly the box it must fill, while vertices given outright (shared base
// rings, given rows) stay where they are. Normals are taken from the fitted surface.
//
// Pure arithmetic: no GL, no random numbers.
#include <vector>

#include "models/mesh/MeshBuilder.h"

namespace plantmesh {

using mesh::Box;
using mesh::MeshVertex;
using mesh::Vec3;

// Vertex k of ring r is vertices[r * width + k].
struct RingMesh {
    int width = 0;
    std::vector<MeshVertex> vertices;

    int Rings() const { return width > 0 ? static_cast<int>(vertices.size()) / width : 0; }
    const MeshVertex& At(int ring, int k) const {
        return vertices[static_cast<std::size_t>(ring * width + k)];
    }
    MeshVertex& At(int ring, int k) { return vertices[static_cast<std::size_t>(ring * width + k)]; }
    Vec3 Pos(int ring, int k) const;
    void SetPos(int ring, int k, Vec3 p);
    // The box of all positions.
    Box Bounds() const;
};

// A closed tube: `rings` sections of `sides` vertices along the axis, evenly by arc length, and
// optionally one more ring of coincident vertices at the axis's end, closing it to a point.
// Vertex k lies at angle startAngle + k * 360 / sides around the axis, measured from the
// `reference` direction projected into the section plane.
struct TubeSpec {
    mesh::Curve axis;
    int rings = 2;
    int sides = 5;
    bool pointedTip = false;
    mesh::Profile radius;  // by fraction along the axis (0 at the first ring, 1 at the end)
    double flatten = 1;    // the section's extent across the reference direction, relative
    Vec3 reference{0, 0, 1};
    double startAngleDeg = 0;
    std::vector<Vec3> firstRing;  // when given (sides points), ring 0 takes them as they are
    // Fraction along the axis of every ring, the tip included; evenly when empty.
    std::vector<double> stations;
};
RingMesh BuildTube(const TubeSpec& desc);

// An open blade along its midrib: `rings` cross-sections of `across` vertices (odd; the middle one on
// the midrib). Vertex 0 lies on the side of tangent x up (the other side with firstSide -1). The
// edges stand out toward `up` by fold x half width (a channel when fold > 0, a ridge when < 0).
struct BladeSpec {
    mesh::Curve midrib;
    int rings = 2;
    int across = 5;
    mesh::Profile halfWidth;  // by fraction along the midrib
    mesh::Profile fold;       // by fraction along the midrib; 0 when empty
    mesh::Profile stations;   // ring fraction -> fraction along the midrib (even when empty)
    Vec3 up{0, 0, 1};         // the side the blade's face turns to
    mesh::Profile twist;      // degrees the cross-section is turned about the midrib, by fraction
    int firstSide = 1;
};
RingMesh BuildBlade(const BladeSpec& desc);

// Stretches the vertices not marked `fixed` (one flag per vertex; empty for none), axis by axis, so
// that the mesh's box becomes `extents`. Where a fixed vertex already reaches a side of the box, the
// free ones are scaled about the fixed vertices' centre toward the other side only. Every free vertex
// ends inside the box.
void FitToExtents(RingMesh& mesh, const std::vector<bool>& fixed, const Box& extents);

// Unit normals of a closed tube, pointing away from each ring's centre. Rings whose vertices all
// coincide (a pointed tip) get `tipNormal`.
void TubeNormals(RingMesh& mesh, Vec3 tipNormal);
// Unit normals of a blade, on the side of `up`.
void BladeNormals(RingMesh& mesh, Vec3 up);

// Vertices of a ring mesh that are distinct in position.
int DistinctPositions(const RingMesh& mesh);

}  // namespace plantmesh
