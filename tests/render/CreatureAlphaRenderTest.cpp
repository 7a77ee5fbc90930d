// Creatures whose every fragment has an alpha of one are drawn without blending and the alpha test,
// and into the light's depth map without texturing: the frame and the map must come out as the full
// state draws them, and where a fragment's alpha could be anything else the full state must be kept.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "RenderFixture.h"
#include "settings/Settings.h"
#include "sim/DrawSink.h"
#include "view/AquariumWnd.h"

using rendertest::SettingsRestoringAquarium;

namespace {

// A textured, lit tube that stays where it is placed, drawn through the sink as the fish are: it
// shows its skin and casts a shadow on the floor.
class CStillTube : public CFishBase {
public:
    static constexpr FishClassData kData{.segments = 1, .pace = {}, .paceDraws = true, .hull = {}};
    CStillTube() : CFishBase(kData) {}
    void Draw() {
        DrawSink& sink = CurrentDrawSink();
        sink.Begin(kDrawQuadStrip);
        for (int i = 0; i <= 12; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
            const float n[3] = {0.0f, std::cos(a), std::sin(a)};
            const float t0[2] = {static_cast<float>(i) / 12.0f, 0.0f};
            const float t1[2] = {static_cast<float>(i) / 12.0f, 1.0f};
            const float p0[3] = {-8.0f, 3.0f * n[1], 3.0f * n[2]};
            const float p1[3] = {8.0f, 3.0f * n[1], 3.0f * n[2]};
            sink.Vertex(p0, n, t0);
            sink.Vertex(p1, n, t1);
        }
        sink.End();
    }
};

class CreatureAlpha : public SettingsRestoringAquarium {
protected:
    void SetUp() override {
        SettingsRestoringAquarium::SetUp();
        g_settings.bubbleSetting = 200;
        g_settings.showShadow = 1;
        // The plants sway from frame to frame.
        std::fill(std::begin(g_settings.plantCount), std::end(g_settings.plantCount), 0);
        QuietTank();
        view().Scene().Help().Show(0);
        tubeOps = std::make_unique<ScopedFishClassOps>("CFish01", kFishOps<CStillTube>);
        g_settings.fishCount[1] = 2;
        view().Scene().SetFishCount(1, 2);
        // One over the floor under the light, one in front of the camera.
        view().Scene().Tank().Creature(1, 0)->m_pos = {0, -15, -60};
        view().Scene().Tank().Creature(1, 1)->m_pos = {-12, -5, -30};
    }
    void TearDown() override {
        view().Scene().SetFishCount(1, 0);
        tubeOps.reset();
        ChangeRoad([&](DriverRoad& road) { road.creatureAlphaShortcut = true; });
        SettingsRestoringAquarium::TearDown();
    }
    std::vector<std::uint8_t> Frame(bool shortcut) {
        ChangeRoad([&](DriverRoad& road) { road.creatureAlphaShortcut = shortcut; });
        Render();
        Render();  // the frame's lit passes use the depth pass of the frame before
        return pixels;
    }
    // The light's depth map drawn now, after the current colour was given this alpha.
    std::vector<GLuint> DepthMap(bool shortcut, float alpha) {
        ChangeRoad([&](DriverRoad& road) { road.creatureAlphaShortcut = shortcut; });
        EXPECT_TRUE(view().MakeContextCurrent());
        glColor4f(1.0f, 1.0f, 1.0f, alpha);
        view().Renderer().RenderShadowMap();
        std::vector<GLuint> depth(static_cast<std::size_t>(view().Scene().Sizes().ShadowMapWidth()) *
                                  view().Scene().Sizes().ShadowMapHeight());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, view().Renderer().GlObjects().shadowTexture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth.data());
        return depth;
    }
    // Kind 1 wears a skin with an alpha channel, see-through in its left half.
    void GiveKindOneAHoledSkin() {
        ASSERT_TRUE(view().MakeContextCurrent());
        const unsigned texture = view().Renderer().SkinTexture(1, 1);
        ASSERT_NE(texture, 0u);
        std::vector<std::uint8_t> rgba(64 * 64 * 4, 200);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32; ++x) rgba[(y * 64 + x) * 4 + 3] = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        view().Renderer().TestGlObjects().skinHasAlpha[1] = true;
    }
    static std::size_t Differing(const auto& a, const auto& b) {
        EXPECT_EQ(a.size(), b.size());
        return rendertest::DifferingElements(a, b);
    }
    std::unique_ptr<ScopedFishClassOps> tubeOps;
};

}  // namespace

TEST_F(CreatureAlpha, BuiltInSkinsHaveNoAlphaChannel) {
    for (int kind = 0; kind < kCreatureKindCount; ++kind) {
        ASSERT_NE(view().Renderer().SkinTexture(kind, 1), 0u);
        EXPECT_FALSE(view().Renderer().GlObjects().skinHasAlpha[kind]) << "kind " << kind;
    }
}

TEST_F(CreatureAlpha, TheFrameIsTheSameWithoutBlendingAndTheAlphaTest) {
    const bool onePass = view().Scene().Road().shadeInOnePass;
    for (const bool shadeInOnePass : {true, false}) {
        ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = onePass && shadeInOnePass; });
        const std::vector<std::uint8_t> full = Frame(false);
        const std::vector<std::uint8_t> plain = Frame(true);
        EXPECT_EQ(Differing(full, plain), 0u) << "one pass " << view().Scene().Road().shadeInOnePass;
    }
    ChangeRoad([&](DriverRoad& road) { road.shadeInOnePass = onePass; });
}

TEST_F(CreatureAlpha, TheDepthMapKeepsWhatTheAlphaTestWouldDrop) {
    struct Case {
        const char* what;
        float alpha;
        bool holedSkin;
        bool secondUnit;  // the second unit on, wearing the holed skin as well
    };
    // A current colour with no alpha leaves the creatures out of the map; a skin's clear texels
    // leave holes in it, and so does another unit's picture (its coordinate is the clear corner).
    const Case cases[] = {{"opaque", 1.0f, false, false},
                          {"clear colour", 0.0f, false, false},
                          {"holed skin", 1.0f, true, false},
                          {"second unit", 1.0f, true, true}};
    std::vector<std::vector<GLuint>> maps;
    for (const Case& c : cases) {
        if (c.holedSkin) GiveKindOneAHoledSkin();
        if (c.secondUnit) {
            view().Renderer().TestGlObjects().skinHasAlpha[1] = false;
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, view().Renderer().SkinTexture(1, 1));
            glEnable(GL_TEXTURE_2D);
            glActiveTexture(GL_TEXTURE0);
        }
        const std::vector<GLuint> full = DepthMap(false, c.alpha);
        const std::vector<GLuint> plain = DepthMap(true, c.alpha);
        EXPECT_EQ(Differing(full, plain), 0u) << c.what;
        maps.push_back(full);
        if (c.holedSkin && !c.secondUnit) {
            // The holes show in the frame too.
            EXPECT_EQ(Differing(Frame(false), Frame(true)), 0u) << c.what;
        }
    }
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    // The tubes are in the map, and the cases leave different parts of them out.
    EXPECT_GT(Differing(maps[0], maps[1]), 1000u);
    EXPECT_GT(Differing(maps[0], maps[2]), 100u);
    EXPECT_GT(Differing(maps[1], maps[2]), 100u);
    EXPECT_GT(Differing(maps[0], maps[3]), 100u);
}
