#pragma once
// CLeafRingPlant: a plant whose only work is its set-up. It owns one texture, read from the bitmap
// file "KikuM0.mp_0.bmp" in the working directory; no plant kind draws it, so its other fields are
// only what its constructor draws from the shared random generator.
//
// The file comes from outside the program: the renderer's loader reads it through the one checked
// bitmap reader, and a file that is missing, cut short or malformed leaves the texture without an
// image.
#include <array>
#include <string>

#include "models/scenery/SceneryBase.h"

class CLeafRingPlant {
public:
    // The class's texture table: one file and the texture it was loaded into (0 until InitGL).
    struct TextureEntry {
        const char* fileName;
        unsigned texture;
    };
    static std::array<TextureEntry, 1> s_textures;

    // Eight draws: one kept nowhere, the wave number, the bend step, the bend value, the phase step,
    // then the three sizes.
    CLeafRingPlant();
    virtual ~CLeafRingPlant() = default;

    // The renderer's loader: makes a new texture name into *texture, binds it and fills it from a
    // bitmap file when it can be read.
    using TextureLoad = void (*)(const std::string& fileName, unsigned* texture);
    // The class's texture, loaded from its file by `loadTexture` (none without one); true either way.
    bool InitGL(TextureLoad loadTexture);

    unsigned Texture() const { return s_textures[0].texture; }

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
