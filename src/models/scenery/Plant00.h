#pragma once
// CPlant00: the tube plant of plant kinds 0 and 14, three rings of eight tapering, channel-shaped
// arms around one centre: short broad ones in the first ring, long thin ones in the second and third.
// Kind 0 draws object 0 every frame with the arms bending sideways by a slowly swinging angle and
// fluttering on a small sine wave; kind 14 replays objects 1 to 9 from a list compiled once from the
// still form.
#include <array>

#include "models/scenery/PlantMesh.h"
#include "models/scenery/SceneryBase.h"

class CPlant00 {
public:
    static constexpr int kEntries = 13;      // bend and sway entries; the arm's columns
    static constexpr int kArmRows = 4;       // around the arm; rows 3 and 0 are not joined
    static constexpr int kArmColumns = 12;   // drawn along the arm; its last table column is not
    static constexpr int kArmVertices = 72;  // 3 strips of 24
    static constexpr int kArms = 24;         // three rings of eight

    CPlant00();
    virtual ~CPlant00() = default;

    // Nothing to set up.
    bool InitGL() { return SharedInitGL(); }

    // One frame; the view always passes 0, the only variant that draws arms. Every variant scales and
    // steps the sway.
    void Draw(int variant);
    // The still form the view compiles into the kind-14 list.
    void DrawStatic();
    // Draw(0) without any movement: nothing bent, nothing fluttering, nothing advanced. The model
    // sheet's and the tests' view of the plant.
    void DrawRestPose();

    // The sway table: the phase moves on every third call; entry 0 is 0.
    void UpdateSway(float* table, int n);
    // Steps the bend on every third call, within -limit..limit, and fills the ramp bend / n x i.
    void UpdateBend(float* table, int n, float limit);
    // One arm, bent column by column and fluttering; one arm sent as it is.
    void DrawPart1(const float* bend, const float* sway);
    void DrawPart2();

    // The arm's table: kArmRows vertices around (ring width) by kEntries columns along, positions
    // before the part scale.
    static const plantmesh::RingMesh& ArmTable();

    // The class's own copies of the local-matrix operations.
    void SetScale(float x, float y, float z) { m_transform.SetScale(x, y, z); }
    void SetRotation(float angleDegrees, float x, float y, float z) {
        m_transform.SetRotation(angleDegrees, x, y, z);
    }

    // --- Fields ---
    std::array<float, 3> m_tilt{};    // x and z are added to the arm rotations
    std::array<float, 3> m_offset{};  // read by nothing
    CPartTransform m_transform;       // part scale 5, 5, 5 until the first ring sets it
    float m_drift = 0;                // rand() % 100; read by nothing drawn
    bool m_driftUp = true;
    float m_waveNumber = 0;  // radians per sway entry, pi/8 to pi/4
    float m_phase = 5.0f;    // sway phase, radians
    float m_bendRate = 0;    // the bend's step; Draw puts m_bendRateStart back into it
    float m_bendRateStart = 0;
    float m_spareRate = 0;                  // drawn like the rate; read by nothing
    float m_bend = 0;                       // degrees
    float m_phaseStep = 0;                  // pi/19 to pi/15
    int m_callCount = 0;                    // sway calls
    int m_bendCount = 0;                    // bend calls
    SceneryScale m_size{0.1f, 0.1f, 0.1f};  // scene set-up writes it; Draw scales by 0.8 times it
    int m_spare = 0;
    bool m_bendUp = true;

private:
    // The three rings of eight arms; animated: each ring steps the bend first and draws DrawPart1.
    void DrawRings(float* bend, const float* sway, bool animated);
};

// CPlant15: the four-leaf plant of plant kind 15, four curled leaves at right angles whose upright
// scale grows from leaf to leaf. Drawn only through the list the view compiles from objects 1 to 9.
class CPlant15 {
public:
    static constexpr int kLeafVertices = 48;  // two halves of 24

    CPlant15();
    virtual ~CPlant15() = default;

    // Nothing to set up.
    bool InitGL() { return SharedInitGL(); }

    // The four leaves. Each leaf's root offset takes the part scale the previous leaf left.
    void DrawStatic();
    // One leaf: the left and the right half, each a strip walking its rim against the midrib.
    void DrawPart1();

    // The leaf's tables: for each half, 24 strip vertices (even: rim, odd: midrib); the normals and
    // texture coordinates of the left half serve both.
    static const std::array<std::array<mesh::MeshVertex, 24>, 2>& LeafTable();

    void SetScale(float x, float y, float z) { m_transform.SetScale(x, y, z); }

    // --- Fields ---
    std::array<float, 3> m_tilt{};    // added to the leaf rotations
    std::array<float, 3> m_offset{};  // translation of every leaf
    CPartTransform m_transform;       // part scale 5, 5, 5 until the first leaf sets it
    float m_drift = 0;                // rand() % 100; read by nothing drawn
    bool m_driftUp = true;
    // Drawn or set at construction and read by nothing.
    float m_spare[5] = {};
    int m_spareCounts[2] = {};
    SceneryScale m_size;  // 2 x (rand() % 10 x 0.1 + 0.05) each; scene set-up overwrites it
};
