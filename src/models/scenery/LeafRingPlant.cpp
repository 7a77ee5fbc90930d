/*
 * Fills a plant's wave, bend and size fields from successive random draws and emits no geometry.
 */
#include "models/scenery/LeafRingPlant.h"

#include "platform/Random.h"

namespace {

constexpr float kPi = 3.1415925f;

float SizeDraw() {
    return static_cast<float>((platform::Rand() % 10 * 0.1 + 0.05) * 2);
}

}  // namespace

CLeafRingPlant::CLeafRingPlant() {
    m_transform.SetScale(5, 5, 5);
    platform::Rand();  // kept nowhere
    m_waveNumber = kPi / static_cast<float>(platform::Rand() % 5 + 4);
    m_bendStep = static_cast<float>((platform::Rand() % 5 + 1) * 0.05);
    m_bendValue = static_cast<float>(platform::Rand() % 10);
    // The divisor runs from 16 to 20, so a larger remainder gives a smaller phase step.
    m_phaseStep = kPi / static_cast<float>(platform::Rand() % 5 + 16);
    m_size.x = SizeDraw();
    m_size.y = SizeDraw();
    m_size.z = SizeDraw();
}
