// The kind-1, kind-4, kind-8 and kind-9 fish in the running tank: five of a kind drawn by the turn pass
// with their own skins, seen in the frame where they swim and gone from it once eaten.
#include <gtest/gtest.h>

#include "RenderFixture.h"

using rendertest::Rgb;
using rendertest::ShownAquarium;

namespace {

class StartPopulation : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        saved = g_settings;
        // A plain grey backdrop, so the fish's colours stand out from it.
        g_settings.backGradient = g_settings.backAuto = 0;
        g_settings.backFixed = 1;
        g_settings.backColor = 0x505050;
        g_settings.bubbleSetting = 200;  // no bubble drifts through the band looked at
        QuietTank();
    }
    void TearDown() override {
        g_settings = saved;
        ShownAquarium::TearDown();
    }
    AquariumSettings saved;
};

// The pixels of the band where the fish swim that stand out from the backdrop beside it, as the
// frame shows them. (The whole scene's shading changes with what the passes draw, so a frame is compared
// with its own backdrop only.)
std::vector<Rgb> StandingOut(const std::vector<std::uint8_t>& frame, int width, int height) {
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * width + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    std::vector<Rgb> out;
    for (int y = height * 42 / 100; y < height * 53 / 100; ++y) {
        const Rgb back = at(width / 20, y);
        for (int x = width * 25 / 100; x < width * 75 / 100; ++x) {
            const Rgb c = at(x, y);
            if (std::abs(c.r - back.r) + std::abs(c.g - back.g) + std::abs(c.b - back.b) > 40)
                out.push_back(c);
        }
    }
    return out;
}

TEST_F(StartPopulation, EachKindSwimsInTheTankInItsOwnColours) {
    struct Case {
        int kind;
        const char* look;
        bool (*ofTheKind)(const Rgb& c);
    };
    // Kind 1 is red-orange with turquoise lines; kind 4 is blue; kind 8 golden with black bars and red
    // fins; kind 9 a mottled stony brown.
    const Case cases[] = {
        {1, "red-orange", [](const Rgb& c) { return c.r > c.b + 30 || (c.b > c.r + 30 && c.g > c.r + 30); }},
        {4, "blue", [](const Rgb& c) { return c.b > c.r + 20 && c.b >= c.g; }},
        {8, "gold, black and red",
         [](const Rgb& c) { return c.r > c.b + 40 || (c.r < 60 && c.g < 60 && c.b < 60); }},
        {9, "brown", [](const Rgb& c) { return c.r > c.b + 8 && c.r >= c.g && c.g >= c.b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        g_settings.fishCount[c.kind] = 5;
        view().Scene().SetFishCount(c.kind, 5);
        const std::vector<CFishBase*> fish = Creatures(c.kind);
        ASSERT_EQ(fish.size(), 5u);
        for (std::size_t i = 0; i < fish.size(); ++i) {
            fish[i]->m_pos = {-16.0f + 8.0f * static_cast<float>(i), 0, -75};
            fish[i]->m_pitchTarget = 0;
            fish[i]->m_pitch = 0;
            fish[i]->m_eaten = false;
        }
        Render();
        const std::vector<Rgb> fishPixels = StandingOut(pixels, width, height);
        // Five fish of several hundred pixels each.
        EXPECT_GT(fishPixels.size(), 2000u) << "too little of the fish shows";
        std::size_t theirs = 0;
        for (const Rgb& p : fishPixels) theirs += c.ofTheKind(p) ? 1 : 0;
        EXPECT_GT(theirs, fishPixels.size() * 3 / 4) << "the fish are not mostly " << c.look;
        // Eaten, they are gone from the picture.
        for (auto& f : fish) f->m_eaten = true;
        Render();
        EXPECT_LT(StandingOut(pixels, width, height).size(), 20u);
        for (auto& f : fish) f->m_eaten = false;
        // Swimming on: every fish moved toward -x (heading 0) and sits on the near wall.
        for (const auto& f : fish) {
            EXPECT_EQ(f->m_pos[2], -75);
            EXPECT_EQ(f->m_heading, 0);
        }
        g_settings.fishCount[c.kind] = 0;
        view().Scene().SetFishCount(c.kind, 0);
    }
}

}  // namespace
