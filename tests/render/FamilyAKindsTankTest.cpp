// Kinds 15 and 18 in the running tank: the turn pass draws them with their skins, and they swim, stay
// on the near plane of their swim box and keep their head points on their bodies.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"

using rendertest::SettingsRestoringAquarium;

namespace {

class FamilyAKindsInTheTank : public SettingsRestoringAquarium {};

TEST_F(FamilyAKindsInTheTank, TheyAreDrawnSwimAndStayInTheirBox) {
    QuietTank();
    Render();
    const std::vector<std::uint8_t> empty = pixels;
    for (int kind : {15, 18}) {
        g_settings.fishCount[kind] = 4;
        view().Scene().SetFishCount(kind, 4);
    }
    std::vector<std::array<float, 3>> start;
    for (int kind : {15, 18})
        for (const CFishBase* f : Creatures(kind)) start.push_back(f->m_pos);
    for (int i = 0; i < 60; ++i) view().RenderFrame();
    Render();
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        if (pixels[i] != empty[i] || pixels[i + 1] != empty[i + 1] || pixels[i + 2] != empty[i + 2])
            ++changed;
    EXPECT_GT(changed, 2000u) << "the fish show in the picture";
    std::size_t k = 0;
    for (int kind : {15, 18}) {
        ASSERT_EQ(view().Scene().Tank().CreatureCount(kind), 4);
        for (const CFishBase* f : Creatures(kind)) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " fish " << k);
            EXPECT_NE(f->m_pos[0], start[k++][0]) << "it swims";
            EXPECT_FLOAT_EQ(f->m_pos[2], -75);
            EXPECT_GE(f->m_pos[1], -17);
            EXPECT_LE(f->m_pos[1], 13);
            EXPECT_GE(f->m_pos[0], -50);
            EXPECT_LE(f->m_pos[0], 50);
            // The head point lies half a body length (at the size level) from the centre.
            const float dx = f->m_head[0] - f->m_pos[0], dy = f->m_head[1] - f->m_pos[1];
            EXPECT_LE(std::hypot(dx, dy), 0.5f * static_cast<float>(f->m_sizeLevel) + 1e-3f);
            EXPECT_GT(std::fabs(dx), 0.0f);
        }
    }
}

}  // namespace
