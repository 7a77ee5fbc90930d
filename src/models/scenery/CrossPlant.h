#pragma once
// CCrossPlant: four identical blades set 90 degrees apart about the plant's own axis. Objects 1 to 9
// are compiled into one list at set-up; nothing calls it.
#include <array>

#include "models/scenery/SceneryBase.h"

class CCrossPlant {
public:
    static constexpr int kBladeVertices = 28;  // 14 pairs in one quad strip

    // Eight draws: five for fields nothing drawn reads, then the three sizes.
    CCrossPlant();
    virtual ~CCrossPlant() = default;

    bool InitGL() { return SharedInitGL(); }
    // The four blades at the current matrix, scaled by m_size.
    void DrawStatic();
    // One blade: the empty quad pair, then its strip.
    void DrawPart1();

    struct BladeVertex {
        std::array<float, 3> pos, normal;
        std::array<float, 2> tex;
    };
    static const std::array<BladeVertex, kBladeVertices>& BladeTable();

    float m_tiltOffset = 0;  // added to the 90-degree tilt about x
    float m_turn = 0;        // about y, before the blade's own turn
    std::array<float, 3> m_shift{0, 0, 0};
    std::array<float, 3> m_partScale{5, 15, 25};
    std::array<int, 5> m_unusedDraws{};  // drawn by the constructor, read by nothing
    SceneryScale m_size;
};
