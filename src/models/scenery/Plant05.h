#pragma once
// CPlant05: the plant of plant kind 5, a young sword plant: a flat sheath of leaf bases standing in the
// sand, broad blades arching out of it to either side and one small blade rising, with a smaller
// copy of the tuft beside it. The blades lean from side to side, driven by one bend angle that every
// object of the class shares.
#include <vector>

#include "models/scenery/PlantMesh.h"
#include "models/scenery/SceneryBase.h"

class CPlant05 {
public:
    static constexpr int kBendEntries = 12;

    CPlant05();
    virtual ~CPlant05() = default;

    // Nothing to set up.
    bool InitGL() { return SharedInitGL(); }

    // One frame; the view always passes 1, the only mode that draws. Leaves the current matrix turned
    // by -90 degrees about x: the caller brackets the call with a push and a pop.
    void Draw(int mode);

    // The common bend ramp: table[i] = value / n x i.
    void UpdateBend(float* table, int n, float value) { FillBendRamp(table, n, value); }
    // The tuft: sheath and blades, the turned blade, and the half-size copy.
    void DrawFull(const float* bend);
    // Draw(1) without any movement: no bend, no rotation, nothing advanced. The model sheet's and the
    // tests' view of the plant.
    void DrawRestPose();

    // The sheath (a closed tube, never bent), the blade and the small blade; each opens with an empty
    // quads pair.
    void DrawPart1(const float* bend);
    void DrawPart2(const float* bend);
    void DrawPart3(const float* bend);

    // The mesh tables of DrawPart1 .. DrawPart3, positions before the size level: the sheath's rings of
    // five, bottom first; the blades' rows of three (edge, midrib, edge), row 0 at the far end.
    static const std::vector<plantmesh::RingMesh>& MeshTables();

    // --- Fields ---
    int m_sizeLevel = 5;  // every mesh position is multiplied by it, and the turned blade's offset
    SceneryScale m_size;  // glScalef in Draw; scene set-up writes (4, 4, 4)
    // Scene set-up writes the size under this name too.
    CPartTransform m_transform;

    // The blades' lean (degrees), drifting between about -5 and 5 by 0.04 per Draw, and its
    // direction; shared by every object of the class.
    static float s_bendAngle;
    static bool s_bendUp;

private:
    void Emit(const mesh::MeshVertex& v);
};
