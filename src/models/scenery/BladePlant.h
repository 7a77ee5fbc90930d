#pragma once
// CBladePlant: a grass-like plant of long narrow blades fanned round a common base, each blade three
// quad strips along 14 segments that sway more toward the tip. Set-up compiles objects 1 to 9 (six
// blades each) into one list and twelve small nine-blade clumps of object 0 into another; nothing
// calls either, so the sway is evaluated only while compiling.
#include <array>

#include "models/scenery/SceneryBase.h"

class CBladePlant {
public:
    static constexpr int kRows = 4;
    static constexpr int kSegments = 14;

    // Eight draws: one kept nowhere, wave number, drift step, drift, phase step, the three sizes.
    CBladePlant();
    virtual ~CBladePlant() = default;

    bool InitGL() { return SharedInitGL(); }
    // Six blades scaled by m_size.
    void DrawStatic();
    // Nine smaller blades, tipped 45 degrees, not scaled by m_size.
    void DrawClumpPlant();
    // The common sway with an extra factor i, amplitude 0.00075; entries 0 to 2 are 0.
    void UpdateSway(float* table, int n);
    // Every third call swings the drift between -limit and limit; then table[i] = drift / n x i.
    void UpdateBend(float* table, int n, float limit);
    void SetScale(float x, float y, float z) { m_transform.SetScale(x, y, z); }
    // The blade: three strips, each vertex moved sideways by its segment's sway. The bend is not read.
    void DrawPart1(const float* bend, const float* sway);

    struct BladeVertex {
        std::array<float, 3> pos, normal;
        std::array<float, 2> tex;
    };
    // Row r, vertex j at [r * kSegments + j].
    static const std::array<BladeVertex, kRows * kSegments>& BladeTable();

    CPartTransform m_transform;  // part scale starts at (5, 5, 5)
    float m_waveNumber = 0;
    float m_phase = 5.0f;
    float m_driftStep = 0;
    float m_drift = 0;
    float m_phaseStep = 0;
    int m_callCount = 0;
    int m_bendCount = 0;
    SceneryScale m_size;
    bool m_driftUp = true;

private:
    void DrawBlades(int count, float firstAngle, float angleStep, float sx, float sy, float sz);
};
