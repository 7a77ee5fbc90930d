#pragma once
// CPlant07: three large flowering plants, one per plant kind (Draw type 0 is kind 7, plant A; type 1
// is kind 8, plant B; type 2 is kind 10, plant C), each put together from five meshes placed by fixed
// transforms: a thin bent stem, a curved petal standing in rings that open and close, a round disc
// leaf whose rim ripples, a tiny stamen set in a circle, and a seed-head centre mesh compiled once.
//
// The view holds one object and draws it once per unit of each kind's count, so a count of n draws
// the plant n times at one place and advances its animation n times.
#include <array>
#include <cstdint>
#include <vector>

#include "models/scenery/SceneryBase.h"

class CPlant07 {
public:
    // One ring of petals that swings between two tilts.
    struct PetalRing {
        float angle = 0;  // degrees about x
        float upper = 0, lower = 0;
        float step = 0;  // per call, before the layout's factor
        bool falling = true;
        float scaleY = 1, scaleZ = 1;
        float widthAtUpper = 1, widthAtLower = 1;
    };
    // Where a ring's petals stand around the flower centre.
    struct PetalLayout {
        int count;
        float first, spacing;  // degrees about y
    };
    static constexpr int kPetalRings = 16;
    static const std::array<PetalLayout, kPetalRings>& PetalLayouts();

    // --- Mesh tables ---
    struct Face {
        std::array<std::uint16_t, 3> vertex, normal, tex;
    };
    struct CentreMesh {
        std::vector<std::array<float, 3>> vertices, normals;
        std::vector<std::array<float, 2>> texCoords;
        std::vector<Face> faces;
    };
    static constexpr int kStemRings = 51;
    static constexpr int kStemSides = 5;
    static constexpr int kPetalRows = 9;
    static constexpr int kPetalColumns = 5;
    static constexpr int kRimVertices = 33;  // 32 and the first again
    static constexpr int kStamenRings = 3;
    static const CentreMesh& CentreTable();
    // Ring r, vertex k at [r * kStemSides + k]; likewise the petal's rows and the stamen's rings.
    static const std::vector<mesh::MeshVertex>& StemTable();
    static const std::vector<mesh::MeshVertex>& PetalTable();
    static const std::vector<mesh::MeshVertex>& StamenTable();
    // The disc leaf: positions of the rim (33), the inner octagon (8) and the centre; its normal and
    // texture-coordinate tables, read by EmitVertex.
    struct DiscLeaf {
        std::array<std::array<float, 3>, kRimVertices> rim;
        std::array<std::array<float, 3>, 8> octagon;
        std::array<float, 3> centre;
        // Normals: rim 0..32, octagon 33..40, the centre once per octagon pair 41..49.
        std::vector<std::array<float, 3>> normals;
        // Texture coordinates: rim 0..32, octagon 33..40 (the centre takes its octagon point's).
        std::vector<std::array<float, 2>> texCoords;
    };
    static const DiscLeaf& DiscTable();

    CPlant07() = default;
    virtual ~CPlant07() = default;

    // Compiles the centre mesh and fills the petal rings. Until it has run, Draw draws nothing.
    void BuildLists();
    // Type 0 binds b and draws plant A, type 1 binds c and draws plant B, type 2 binds a and draws
    // plant C; any other type only advances the sway counters.
    void Draw(int type, unsigned a, unsigned b, unsigned c);
    void DrawPlantA(int withLeaf);
    void DrawPlantB();
    void DrawPlantC();

    // The three layouts as the model sheet shows them, at the size Draw gives them but without its
    // placement: every flower half open, nothing of the animation moved, the centre mesh sent at once
    // rather than from a list.
    void DrawRestPose(int type);
    // Sends the centre mesh at once wherever the layouts call its list: for drawings made without the
    // view's context (the model sheet).
    void SendCentreAtOnce(bool on) { m_centreAtOnce = on; }

    // --- Animation ---
    void UpdateSway(float* table, int n);
    void UpdateSway2(float* table, int n);
    static void ClearTable(float* table, int n);
    static void FillSine(float* table, int n, float frequency, float amplitude);
    // Moves ring `ring` one step with factor k and returns the x scale of its petals.
    float StepPetalRing(int ring, float k);

    // --- Transforms and meshes ---
    void SetScale(int x, int y, int z) { m_partScale = {x, y, z}; }
    // The part scale as the meshes multiply by it.
    std::array<float, 3> PartScale() const {
        return {static_cast<float>(m_partScale[0]), static_cast<float>(m_partScale[1]),
                static_cast<float>(m_partScale[2])};
    }
    void SetRotation(float angleDegrees, float axisX, float axisY, float axisZ);
    // Normal and texture coordinate from the disc leaf's tables, then the position times the local
    // matrix.
    void EmitVertex(float x, float y, float z, int normalIndex, int texIndex) const;
    void CallList();
    unsigned DrawMesh();
    void DrawStem(const float* tableA, const float* tableB, const float* offsetA, const float* offsetB,
                  int firstRing, int lastRing);
    void DrawLeafA(const float*, const float*);
    void DrawLeafB(const float*, const float*);
    void DrawLeafStrip(const float* table, const float* rimOffsets);
    void DrawTablePart(const float*, const float*);

    // --- Fields ---
    unsigned m_meshList = 0;
    std::array<int, 3> m_partScale{10, 10, 10};
    float m_petalAngle = 0;  // degrees, every petal of plant B
    float m_petalSpeed = 0.5f;
    std::array<float, 16> m_localMatrix{};
    std::array<PetalRing, kPetalRings> m_petalRings{};
    bool m_built = false;

    static float s_swayPhase;
    static int s_swayCount;
    static float s_leafPhase;
    static int s_leafCount;
    static bool s_petalFalling;

private:
    struct LayoutTables;
    // The petals of ring `ring` of plant A (k 0.5) or C (k 1).
    void DrawPetalRing(int ring, float k, const float* sway);
    void DrawPlantBRings(const float* sway, int flower);
    // A stem turned as the layouts turn most of theirs, or unturned.
    void Stem(float frequency, float amplitude, int first, int last, int sx, int sy, int sz, bool turned,
              float* bend, const float* zeros);
    void SendCentreMesh();
    bool m_centreAtOnce = false;
};
