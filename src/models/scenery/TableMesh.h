#pragma once
// The table-mesh models: static meshes stored as indexed triangle tables and compiled once into
// display lists at set-up. Kind 9 is a rock formation, kind 12 a coral head placed five times; the
// branch cluster and the triple mesh are set up and compiled but nothing calls their lists, and the
// blank decoration holds only the colour ramps.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "models/scenery/SceneryBase.h"

namespace tablemesh {

// One triangle: the vertex, normal and texture-coordinate index of each corner, as nine 16-bit values
// packed one record after the other.
struct FaceRecord {
    std::int16_t vertex[3];
    std::int16_t normal[3];
    std::int16_t tex[3];
};
inline constexpr int kFaceRecordValues = 9;

struct Mesh {
    std::vector<std::int16_t> faceTable;  // kFaceRecordValues per face, in drawing order
    std::vector<std::array<float, 3>> vertices, normals;
    std::vector<std::array<float, 2>> tex;

    int FaceCount() const { return static_cast<int>(faceTable.size()) / kFaceRecordValues; }
    FaceRecord Face(int k) const { return ReadFaceRecord(faceTable, k); }
    static FaceRecord ReadFaceRecord(std::span<const std::int16_t> table, int k);
};

// Every face, corner by corner: its normal, its texture coordinate and its vertex times the scale,
// inside one triangle list.
void EmitFaces(const Mesh& mesh, float sx, float sy, float sz);

// A mesh whose tables hold only zeros: every face collapses onto the origin and covers no pixel.
Mesh ZeroMesh(int faces);

}  // namespace tablemesh

// The shared part of CPlant12, CPlant09 and CBranchCluster: the header, and one copy of the mesh
// turned by the fixed 225 degrees and the Create rotation.
class CTableMeshModel : public CTableMeshHeader {
public:
    virtual ~CTableMeshModel() = default;
    // Calls the compiled mesh list (nothing before Create).
    void Draw();
    void DrawMesh(const tablemesh::Mesh& mesh);
    // What the mesh list holds: the whole-list rotation, then every placed copy.
    virtual void DrawCopies() = 0;
    // The Create arguments as the view passes them; read by nothing.
    std::array<float, 6> m_createArgs{};
};

class CPlant12 : public CTableMeshModel {
public:
    // Stores the six values, compiles the mesh list, then the three colour ramps.
    bool Create(float sx, float sy, float sz, float rx, float ry, float rz);
    unsigned BuildMeshList();
    void DrawCopies() override;
    void DrawMesh() { CTableMeshModel::DrawMesh(MeshTable()); }
    static const tablemesh::Mesh& MeshTable();
};

class CPlant09 : public CTableMeshModel {
public:
    // Stores the six values and compiles only the mesh list.
    bool Create(float sx, float sy, float sz, float rx, float ry, float rz);
    // As Create, but the mesh list only gets its name; CompileMeshList fills it, which must happen
    // before the first Draw. The rock's list is the largest of the scenery and the start scene
    // seldom shows it, so the start-up leaves it for after the first frame.
    bool Place(float sx, float sy, float sz, float rx, float ry, float rz);
    void CompileMeshList();
    bool MeshListPending() const { return m_meshListPending; }
    unsigned BuildMeshList();
    void DrawCopies() override;
    void DrawMesh() { CTableMeshModel::DrawMesh(MeshTable()); }
    static const tablemesh::Mesh& MeshTable();

private:
    bool m_meshListPending = false;
};

class CBranchCluster : public CTableMeshModel {
public:
    CBranchCluster() {
        m_scale = {50, 50, 50};
        m_rotation = {10, 10, 10};
    }
    bool Create(float sx, float sy, float sz, float rx, float ry, float rz);
    unsigned BuildMeshList();
    void DrawCopies() override;
    void DrawMesh() { CTableMeshModel::DrawMesh(MeshTable()); }
    static const tablemesh::Mesh& MeshTable();
};

// Only the colour ramps; its mesh list is the empty one (0).
class CBlankDecoration : public CTableMeshHeader {
public:
    virtual ~CBlankDecoration() = default;
    bool Create(float sx, float sy, float sz, float rx, float ry, float rz) {
        CreateWithoutMesh(sx, sy, sz, rx, ry, rz);
        return true;
    }
    std::array<float, 6> m_createArgs{};
};

// Three zero meshes compiled into three lists; the tank bounds it is given are not used.
class CTripleMeshModel {
public:
    virtual ~CTripleMeshModel() = default;
    bool Create(float xMin, float xMax, float yMax, float yMin, float zMin, float zMax);
    unsigned BuildList1();
    unsigned BuildList2();
    unsigned BuildList3();
    static const tablemesh::Mesh& MeshTable(int which);  // 1, 2 or 3
    unsigned m_lists[3] = {0, 0, 0};
};
