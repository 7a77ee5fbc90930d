#pragma once
// CLeafRingPlant: a plant whose only work is its set-up. It owns one texture, read from the bitmap
// file "KikuM0.mp_0.bmp" in the working directory; no plant kind draws it, so its other fields are
// only what its constructor draws from the shared random generator.
//
// The file comes from outside the program: it is read through the one checked bitmap reader, and a
// file that is missing, cut short or malformed leaves the texture without an image.
#include <array>
#include <string>

#include "models/scenery/SceneryBase.h"
#include "formats/Bmp.h"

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

    // A new texture, bound, filled from the class's file when it can be read; true either way.
    bool InitGL();
    // Fills the bound texture from a bitmap file; an unreadable file leaves it as it was.
    static void LoadTexture(const std::string& fileName);
    static bool ReadBitmapFile(const std::string& fileName, BmpImage& image) {
        return ReadBmpFile(fileName, image);
    }
    static int RowBytes(int bitsPerPixel, int width) {
        return static_cast<int>(BmpRowBytes(bitsPerPixel, width));
    }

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
