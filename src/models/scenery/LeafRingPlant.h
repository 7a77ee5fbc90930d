#pragma once
// CLeafRingPlant: a plant whose only work is its set-up. Its picture is the bitmap file
// "KikuM0.mp_0.bmp" in the working directory, which the renderer loads into a texture of its own at
// set-up; no plant kind draws it, so the plant's fields are only what its constructor draws from the
// shared random generator.
//
// The file comes from outside the program: the renderer reads it through the one checked bitmap
// reader, and a file that is missing, cut short or malformed leaves the texture without an image.
#include <array>

#include "models/scenery/SceneryBase.h"

class CLeafRingPlant {
public:
    // The file the class's picture is read from.
    static constexpr const char* kTextureFile = "KikuM0.mp_0.bmp";

    // Eight draws: one kept nowhere, the wave number, the bend step, the bend value, the phase step,
    // then the three sizes.
    CLeafRingPlant();
    virtual ~CLeafRingPlant() = default;

    // Its set-up: the picture is the renderer's to load.
    bool InitGL() { return SharedInitGL(); }

    std::array<float, 6> m_leafTilt{};  // read by nothing after set-up
    CPartTransform m_transform;         // part scale (5, 5, 5)
    float m_waveNumber = 0;
    float m_phase = 5.0f;
    float m_bendStep = 0;
    float m_bendValue = 0;
    float m_phaseStep = 0;
    int m_callCount = 0;
    int m_bendCallCount = 0;
    // The view overwrites the drawn sizes with (0.8, 1.5, 0.05) and places the plant by them.
    SceneryScale m_size;
};
