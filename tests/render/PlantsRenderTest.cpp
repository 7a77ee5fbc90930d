// The two plants of the start scene in a shown aquarium: each stands where the scene places it, on
// the sea floor, leans with its class's shared angle, and takes the front tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "RenderFixture.h"
#include "models/scenery/Plant03.h"
#include "models/scenery/Plant05.h"
#include "scene/Settings.h"

using rendertest::ShownAquarium;

namespace {

// Where a plant stands, in tank units: its x span and the height it reaches at its depth. The floor
// there is at y = -22.
struct Stand {
    const char* name;
    int kind;
    float x0, x1, yTop, z;
};
// Kind 3 stands at the seabed point moved by (+27, +4, -11) and draws its tuft 35 to 40 units to the
// left of that; kind 5 stands 47 units to the right of the point, at depth 80.
const Stand kKind3{"kind 3", 3, -42, -12, -6, -91};
const Stand kKind5{"kind 5", 5, 20, 40, -4, -80};

struct Rect {
    int x0, x1, y0, y1;  // pixels, y from the bottom, half-open
};

class PlantsRender : public ShownAquarium {
protected:
    void SetUp() override {
        ShownAquarium::SetUp();
        saved = g_settings;
        // A plain dark wall behind, so that green can only be a plant.
        g_settings.backFixed = 1;
        g_settings.backColor = 0x503020;
        g_settings.backGradient = g_settings.backAuto = 0;
        g_settings.frontFixed = 1;
        g_settings.frontColor = 0xFFFFFF;
        g_settings.frontAuto = 0;
        g_settings.fogSetting = 0;
        std::fill(std::begin(g_settings.plantCount), std::end(g_settings.plantCount), 0);
        g_settings.plantCount[3] = 1;
        g_settings.plantCount[5] = 1;
        // No creature swims in front of them; kind 0's idle fish keep the game going.
        for (int k = 1; k <= 24; ++k) {
            g_settings.fishCount[k] = 0;
            view().SetFishCount(k, 0);
        }
        savedAngle3 = CPlant03::s_bendAngle;
        savedAngle5 = CPlant05::s_bendAngle;
    }
    void TearDown() override {
        g_settings = saved;
        CPlant03::s_bendAngle = savedAngle3;
        CPlant05::s_bendAngle = savedAngle5;
        ShownAquarium::TearDown();
    }

    // The screen's fraction (0 at the bottom) at which the tank camera sees height y at depth z.
    double ScreenY(float y, float z) const { return 0.5 + 0.5 * (y / (-5.0f - z)) / 0.4; }
    double ScreenX(float x, float z) const {
        const double aspect = double(width) / height;
        return 0.5 + 0.5 * (x / (-5.0f - z)) / (0.4 * aspect);
    }
    // The part of the screen where a plant stands, from a little below the floor to above its top,
    // cut to the screen: on a narrower one the plant stands partly beside it.
    Rect Window(const Stand& s) const {
        const auto across = [&](double f) { return std::clamp(static_cast<int>(f * width), 0, width); };
        const auto up = [&](double f) { return std::clamp(static_cast<int>(f * height), 0, height); };
        return {across(ScreenX(s.x0, s.z)), across(ScreenX(s.x1, s.z)), up(ScreenY(-24, s.z)),
                up(ScreenY(s.yTop, s.z))};
    }
    const std::uint8_t* Pixel(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    static bool Green(const std::uint8_t* p) { return p[1] > 40 && p[1] > p[0] + 15 && p[1] > p[2] + 15; }

    // The plant-green pixels of a window, as a mask over it.
    std::vector<bool> GreenMask(const Rect& r) const {
        std::vector<bool> mask;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) mask.push_back(Green(Pixel(x, y)));
        return mask;
    }
    static int Count(const std::vector<bool>& mask) {
        return static_cast<int>(std::count(mask.begin(), mask.end(), true));
    }
    // The lowest row of the window holding a plant pixel, as a fraction of the screen; -1 for none.
    double LowestGreen(const Rect& r) const {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                if (Green(Pixel(x, y))) return double(y) / height;
        return -1;
    }

    AquariumSettings saved;
    float savedAngle3 = 0, savedAngle5 = 0;
};

}  // namespace

TEST_F(PlantsRender, EachPlantStandsOnTheFloorWhereTheScenePlacesIt) {
    Render();
    for (const Stand* s : {&kKind3, &kKind5}) {
        const Rect r = Window(*s);
        const int green = Count(GreenMask(r));
        // Both plants cover a good part of their place.
        EXPECT_GT(green, (r.x1 - r.x0) * (r.y1 - r.y0) / 20) << s->name;
        // Their feet reach the floor line seen at their depth (parts nearer the camera show a little
        // lower), so they neither hover nor sink out of sight.
        const double floor = ScreenY(-22, s->z), lowest = LowestGreen(r);
        EXPECT_LE(lowest, floor + 0.004) << s->name;
        EXPECT_GE(lowest, floor - 0.02) << s->name;
    }

    // Without them their places hold no plant colour: the green was theirs.
    for (const Stand* s : {&kKind3, &kKind5}) {
        g_settings.plantCount[s->kind] = 0;
        Render();
        EXPECT_LT(Count(GreenMask(Window(*s))), 5) << s->name;
        g_settings.plantCount[s->kind] = 1;
    }
}

TEST_F(PlantsRender, PlantsLeanWithTheirSharedAngle) {
    struct Frame {
        std::vector<bool> kind3, kind5;
    };
    const auto frameAt = [&](float angle) {
        CPlant03::s_bendAngle = angle;
        CPlant05::s_bendAngle = angle;
        Render();
        return Frame{GreenMask(Window(kKind3)), GreenMask(Window(kKind5))};
    };
    const Frame left = frameAt(-4.5f), right = frameAt(4.5f), again = frameAt(-4.5f);
    const auto differing = [](const std::vector<bool>& a, const std::vector<bool>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
        return n;
    };
    // The blades swing a few degrees, the leaves less; the same angle gives nearly the same picture
    // (only the leaf edges' flutter has moved on).
    EXPECT_GT(differing(left.kind5, right.kind5), 200);
    EXPECT_GT(differing(left.kind3, right.kind3), 100);
    EXPECT_LT(differing(left.kind5, again.kind5), differing(left.kind5, right.kind5) / 4);
    EXPECT_LT(differing(left.kind3, again.kind3), differing(left.kind3, right.kind3) / 2);
}

TEST_F(PlantsRender, FrontTintColoursThePlants) {
    Render();
    const Rect r = Window(kKind5);
    const std::vector<bool> mask = GreenMask(r);
    const auto meanGreen = [&] {
        double sum = 0;
        int n = 0, i = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x, ++i)
                if (mask[static_cast<std::size_t>(i)]) {
                    sum += Pixel(x, y)[1];
                    ++n;
                }
        return n > 0 ? sum / n : 0.0;
    };
    const double white = meanGreen();
    g_settings.frontColor = 0x0000FF;  // red
    Render();
    ASSERT_GT(white, 60);
    EXPECT_LT(meanGreen(), 0.35 * white);
}
