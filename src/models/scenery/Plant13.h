#pragma once
// CPlant13: the stalk tuft of plant kind 13, 540 thin stalks in three fans of 180, one every 2
// degrees round the vertical, the fans tilted by 0, +45 and -45 degrees. Every stalk is the same small
// three-sided tube stretched to its own length, swaying at its tip on one phase shared by the class.
#include <array>

#include "models/scenery/PlantMesh.h"
#include "models/scenery/SceneryBase.h"

class CPlant13 : public CTableMeshHeader {
public:
    static constexpr int kLengths = 360;
    static constexpr int kStalksPerRing = 180;
    static constexpr int kStalkVertices = 16;  // two strips of four pairs

    // 360 draws, one stalk length each.
    CPlant13();
    virtual ~CPlant13() = default;

    // The table-mesh Create: no mesh, the three colour ramps.
    bool Create(float scaleX, float scaleY, float scaleZ, float rotX, float rotY, float rotZ) {
        CreateWithoutMesh(scaleX, scaleY, scaleZ, rotX, rotY, rotZ);
        return true;
    }

    // One frame: the shared sway, then the three fans.
    void Draw();
    // The three fans with the sway given; Draw without any movement when it is all zero.
    void DrawTuft(const float* sway);
    void DrawRestPose();
    // Moves the shared phase on every fourth call and fills four entries, whatever n is:
    // sin(i x pi/4 + phase) x (3 - i) x 0.01 x the size level.
    void UpdateSway(float* table, int n);
    // One stalk: tip ring against middle ring, middle ring against base ring. The angle is not used.
    void DrawStalk(const float* sway, const float* turn, int angle);

    // The stalk's rings of three: tip, middle, base.
    static const plantmesh::RingMesh& StalkTable();

    void SetRotation(float angleDegrees, float x, float y, float z) {
        m_transform.SetRotation(angleDegrees, x, y, z);
    }

    // --- Fields ---
    CPartTransform m_transform;
    std::array<int, 3> m_sizeLevel{10, 10, 10};
    // Stalk k of every fan uses entry 2k; entries 0 and 1 also lower one vertex of every stalk.
    std::array<float, kLengths> m_stalkLength{};
    SceneryScale m_size, m_placeRotation;  // what the view passes to Create; read by nothing

    // The sway phase and its call counter, shared by every object of the class.
    static float s_swayPhase;
    static int s_swayCount;
};
