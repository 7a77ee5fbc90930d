#pragma once
// CPlant02: the frond plant of plant kind 2, four fronds standing a quarter turn apart, each a long
// grooved stalk carrying a round pad whose rim ripples with a travelling wave (a pennywort).
#include <array>

#include "models/scenery/PlantMesh.h"
#include "models/scenery/SceneryBase.h"

class CPlant02 {
public:
    static constexpr int kRimPoints = 32;
    static constexpr int kRipple = kRimPoints + 1;  // the closing rim vertex moves with the first
    static constexpr int kStemLines = 8;
    static constexpr int kStemPoints = 4;
    static constexpr int kPadRing = 8;  // points of the middle and of the inner ring

    CPlant02();
    virtual ~CPlant02() = default;

    // Compiles the plant into a list of its own (which runs one Draw), then the empty handler.
    bool InitGL();
    void BuildList();

    // One frame: both updaters, then the four fronds.
    void Draw();
    // The four fronds with the ripple given; Draw without any movement when it is all zero.
    void DrawFronds(const float* ripple);
    void DrawRestPose();
    // The two updaters share the phase and the call counter. The first moves the phase by its step
    // and fills nothing that is read; the second moves it by 0.06283185 and fills the ripple.
    void UpdateSway(float* table, int n);
    void UpdateSway2(float* table, int n);

    void DrawFrond(const float* ripple);
    // The stalk: strip k joins line k to line k + 1 along it.
    void DrawPart1();
    // The pad: the rim (rippling) against the middle ring, then the middle ring against the inner one.
    void DrawPart2(const float* ripple);

    // Positions before the part scale: line k, point p of the stalk at [k * kStemPoints + p] (point 0
    // at the pad); the pad's rim, middle ring and inner ring.
    struct Tables {
        std::array<mesh::MeshVertex, kStemLines * kStemPoints> stem;
        std::array<mesh::MeshVertex, kRimPoints> rim;
        std::array<mesh::MeshVertex, kPadRing> middle;
        std::array<mesh::MeshVertex, kPadRing> inner;
    };
    static const Tables& MeshTables();

    void SetScale(float x, float y, float z) { m_transform.SetScale(x, y, z); }

    // --- Fields ---
    CPartTransform m_transform;  // part scale 0, 0, 0 until Draw sets it per frond
    float m_phase = 5.0f;        // the ripple's phase
    float m_phaseStep = 0;       // pi / 30 to pi / 34, put back from m_phaseStepStart by every Draw
    float m_phaseStepStart = 0;  // from the constructor's sixth draw
    int m_callCount = 0;         // shared by the two updaters
    SceneryScale m_size{0, 0, 0};
    unsigned m_list = 0;  // compiled once, never called
};
