#pragma once
// CPlant01 and CPlant04, the frond plants of plant kinds 1 and 4: the same fields and the same sway
// state. CPlant01 draws a fan of eight strap-like red fronds that ripple along their length and curl
// back and forth together; CPlant04 draws nothing.
#include <array>

#include "models/scenery/PlantMesh.h"
#include "models/scenery/SceneryBase.h"

// The fields both classes have, drawn in the same order by both constructors.
class CFrondPlantFields {
public:
    CPartTransform m_transform;  // part scale 5, 5, 5 until SetScale(10, 2, 10)
    float m_waveNumber = 0;      // pi / 10 to pi / 14, radians per sway entry
    float m_phase = 5.0f;        // sway phase, radians
    float m_driftStep = 0;       // step of m_drift
    float m_drift = 0;           // the curl, swinging between -10 and 10
    float m_phaseStep = 0;       // pi / 15 to pi / 19
    int m_callCount = 0;         // sway calls
    int m_bendCount = 0;         // bend calls
    SceneryScale m_size;         // scene set-up writes it

protected:
    // Nine draws: two that feed nothing among the sway values, then the three size factors, each
    // rand() % 10 x 0.1 plus sizeBase, times sizeFactor.
    CFrondPlantFields(long double sizeBase, long double sizeFactor);
};

class CPlant01 : public CFrondPlantFields {
public:
    static constexpr int kEntries = 13;  // sway and bend entries
    static constexpr int kFronds = 8;
    static constexpr int kPairs = 10;  // vertex pairs of a frond's strip

    CPlant01() : CFrondPlantFields(0.05L, 2.0L) {}
    virtual ~CPlant01() = default;

    // Nothing to set up.
    bool InitGL() { return SharedInitGL(); }

    // One frame: the ripple and the curl step, then the eight fronds.
    void Draw();
    // The fan with the tables given; Draw without any movement when they are all zero.
    void DrawFan(const float* bend, const float* sway);
    void DrawRestPose();
    // The sway table: the phase moves on every third call; entry 0 is 0.
    void UpdateSway(float* table, int n);
    // Steps the curl on every third call within -limit..limit (its direction shared by the class),
    // then fills table[i] = i x (curl / n) x 4.
    void UpdateBend(float* table, int n, float limit);
    // One frond: a strip of kPairs pairs, each pair turned by its bend entry about (1, 1, 1).
    void DrawPart1(const float* bend, const float* sway);

    // The frond's table: rings of two (edge A, edge B) from the base to the tip.
    static const plantmesh::RingMesh& FrondTable();

    void SetScale(float x, float y, float z) { m_transform.SetScale(x, y, z); }

    // The curl's direction, shared by every object of the class.
    static bool s_bendUp;
};

class CPlant04 : public CFrondPlantFields {
public:
    CPlant04() : CFrondPlantFields(10.5L, 1.0L) {}
    virtual ~CPlant04() = default;

    // Nothing to set up.
    bool InitGL() { return SharedInitGL(); }
    // Draws nothing, whatever the mode.
    void Draw(int /*mode*/) {}
};
