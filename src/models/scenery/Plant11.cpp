#include "models/scenery/Plant11.h"

#include "platform/Random.h"

bool CPlant11::Create(float scaleX, float scaleY, float scaleZ, float rotX, float rotY, float rotZ) {
    m_scale = {scaleX, scaleY, scaleZ};
    m_rotation = {rotX, rotY, rotZ};
    // Modulus of each draw of a strand; 2 keeps only the parity.
    static constexpr int kModulus[kStrandDraws] = {10, 10, 10, 2, 10, 2, 10, 90, 10};
    for (Strand& strand : m_strands)
        for (int i = 0; i < kStrandDraws; ++i) strand.seeds[i] = platform::Rand() % kModulus[i];
    return true;
}
