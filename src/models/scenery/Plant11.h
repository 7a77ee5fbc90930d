#pragma once
// CPlant11: the plant of plant kind 11, the bulb-shaped head of a stalk.
//
// Its Create also seeds 100 strand records from the shared generator, nine numbers each; nothing
// drawn reads them, but they move every later random value of the run, so they are taken now.
#include <array>

#include "models/scenery/SceneryBase.h"

class CPlant11 {
public:
    static constexpr int kStrands = 100;
    static constexpr int kStrandDraws = 9;

    // One strand's seeds, in the order they are drawn: rand() % 10 three times, the parity of rand(),
    // rand() % 10, the parity of rand(), rand() % 10, rand() % 90, rand() % 10.
    struct Strand {
        std::array<int, kStrandDraws> seeds{};
    };

    CPlant11() = default;
    virtual ~CPlant11() = default;

    // Stores the scale and the rotation, then seeds the strands, strand 0 first.
    bool Create(float scaleX, float scaleY, float scaleZ, float rotX, float rotY, float rotZ);
    // One frame; the view always passes 1.
    void Draw(int /*mode*/) {}

    // --- Fields ---
    std::array<float, 3> m_scale{10, 10, 10};     // read by nothing
    std::array<float, 3> m_rotation{10, 10, 10};  // degrees about x, y, z; read by nothing
    std::array<int, 3> m_meshScale{10, 10, 10};   // the head mesh's positions are multiplied by it
    std::array<Strand, kStrands> m_strands{};
};
