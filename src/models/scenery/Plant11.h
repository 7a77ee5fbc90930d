#pragma once
// CPlant11: the plant of plant kind 11, the bulb-shaped head of a stalk: one fixed mesh drawn every
// frame under a fixed turn, a scale, and the three tuning angles and the tuning offset that the
// letter keys change while the program runs.
//
// Its Create also seeds 100 strand records from the shared generator, nine numbers each; nothing
// drawn reads them, but they move every later random value of the run, so they are taken all the same.
#include <array>

#include "models/scenery/PlantKinds.h"
#include "models/scenery/PlantMesh.h"
#include "models/scenery/SceneryBase.h"

class CPlant11 : public CTableMeshHeader {
public:
    static constexpr int kStrands = 100;
    static constexpr int kStrandDraws = 9;
    static constexpr int kFirstRing = 21;  // the head's rings are numbered 21..29
    static constexpr int kRings = 9;
    static constexpr int kRingVertices = 10;
    static constexpr int kVertices = 176;  // 8 strips of 22

    // One strand's seeds, in the order they are drawn: rand() % 10 three times, the parity of rand(),
    // rand() % 10, the parity of rand(), rand() % 10, rand() % 90, rand() % 10.
    struct Strand {
        std::array<int, kStrandDraws> seeds{};
    };

    CPlant11() = default;
    virtual ~CPlant11() = default;

    // The table-mesh Create (no mesh, the three colour ramps), then the strands, strand 0 first.
    bool Create(float scaleX, float scaleY, float scaleZ, float rotX, float rotY, float rotZ);
    // One frame under the tuning keys' values (at rest with none); the view always passes 1, the
    // only mode that draws.
    void Draw(int mode, const PlantTuning& tuning = {});
    // The head mesh: bands 21..28, each a closed strip between two rings.
    void DrawStrands();

    // The head's rings 21..29 (ring b at index b - 21), ten vertices each, positions before the mesh
    // scale.
    static const plantmesh::RingMesh& HeadTable();

    void SetRotation(float angleDegrees, float x, float y, float z) {
        m_transform.SetRotation(angleDegrees, x, y, z);
    }

    // --- Fields ---
    CPartTransform m_transform;                  // only its local matrix is used
    std::array<int, 3> m_meshScale{10, 10, 10};  // the head's positions are multiplied by it
    std::array<Strand, kStrands> m_strands{};
    SceneryScale m_size, m_placeRotation;  // what the view passes to Create; read by nothing
};
