// Each pass of the frame starts from the frame's state (render/FrameState.h) and leaves it so, and
// leaves everything else it may change as it found it, on every driver's road and with every tool,
// so the frame reads as its list and each pass alone.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GlStateSnapshot.h"
#include "RenderFixture.h"
#include "render/FrameState.h"

using rendertest::SettingsRestoringAquarium;

namespace {

// The state a pass could leave for another. Left out: the current colour, which is no part of the
// frame's state (the renderer's DrawPass names the passes that take it from the one before), and
// the shadow lookup's planes, which the lit pass sets before the one use it makes of them (they
// follow the light, so they change from frame to frame).
GlStateSnapshot Settable(GlStateSnapshot s) {
    std::erase_if(s.values, [](const auto& v) {
        return v.first == "current colour" || v.first.starts_with("unit 0 eye plane");
    });
    return s;
}

class PassStateTest : public SettingsRestoringAquarium {
protected:
    struct Road {
        const char* name;
        bool shadowAmbient, onePass;
        int showShadow;
        bool allEaten;
        bool powerOfTwoMap;  // a shadow map of 256 x 256, drawn in a viewport of its own
    };

    void TakeRoad(const Road& road, PickMethod method) {
        ChangeRoad([&](DriverRoad& r) {
            r.shadowAmbient = road.shadowAmbient;
            r.shadeInOnePass = road.onePass;
            r.npotTextures = !road.powerOfTwoMap;
            r.maxShadowMapSize = road.powerOfTwoMap ? 256 : 0;
            r.pickMethod = method;
        });
        g_settings.showShadow = road.showShadow;
        // The shadow map is fitted to the road as the window is sized.
        view().Renderer().Resize(view().Scene().Sizes().WindowWidth(), view().Scene().Sizes().WindowHeight());
    }

    // Frames drawn with `tool`, each begun with a press in the window's middle, where the camera looks
    // and the first predator is put: the picking tools' probes run there and find it. What the frame
    // began with that is not the frame's state, where each pass left the frame's state other than it
    // found it, and what else each pass changed.
    std::string Frames(int tool, bool allEaten) {
        view().SelectTool(tool);
        CSceneState& scene = view().Scene();
        const int x = scene.Sizes().WindowWidth() / 2, y = scene.Sizes().WindowHeight() / 2;
        std::string found;
        bool frameBegins = true;
        std::map<std::string, std::string> offBefore;
        GlStateSnapshot before;
        view().Renderer().WatchPasses([&](FramePass pass, bool drawn) {
            const auto off = FrameStateDifferences(FrameStateEntries(view().Renderer().FrameState()));
            if (!drawn) {
                if (std::exchange(frameBegins, false))
                    for (const auto& [what, values] : off)
                        found += "-- the frame began with " + what + values + "\n";
                offBefore = off;
                before = GlStateSnapshot::Take();
                return;
            }
            const std::string name = std::string("-- ") + rendertest::PassName(pass);
            for (const auto& [what, values] : off)
                if (offBefore[what] != values) found += name + " left " + what + values + "\n";
            const std::string changed = Settable(GlStateSnapshot::Take()).DifferencesFrom(Settable(before));
            if (!changed.empty()) found += name + " changed\n" + changed;
        });
        for (int i = 0; i < 2; ++i) {
            Predator().m_pos = {0.0f, 0.0f, -75.0f};
            Predator().m_sizeLevel = 4;
            scene.Picking().ClearPicked();
            EatEveryFish(allEaten);
            scene.Input().OnMouseMove(x, y);
            scene.Input().OnLButtonDown(x, y, scene.Sizes().WindowHeight());
            frameBegins = true;
            view().RenderFrame();
            if (allEaten) continue;
            // The probes ran and found what lies under the pointer.
            if (tool == ID_TOOL_GROW || tool == ID_TOOL_SHRINK) {
                EXPECT_EQ(Predator().m_sizeLevel, tool == ID_TOOL_GROW ? 5 : 3) << "tool " << tool;
            }
            if (tool == ID_TOOL_POINT) {
                EXPECT_TRUE(scene.Picking().Picked().xFound);
            }
        }
        scene.Input().Release();
        view().Renderer().WatchPasses(nullptr);
        return found;
    }

    CFishBase& Predator() { return *view().Scene().Tank().Creature(kPredatorFishKind, 0); }
};

TEST_F(PassStateTest, EachPassStartsFromTheFrameStateAndLeavesTheGlStateAsItFoundIt) {
    // One predator to pick; the idle fish far from it, so the game goes on.
    g_settings.fishCount[kPredatorFishKind] = 1;
    view().Scene().SetFishCount(kPredatorFishKind, 1);
    for (CFishBase* f : Creatures(0)) f->m_pos = f->m_head = {1000, 1000, -100};
    view().Scene().Help().Show(true);

    const Road roads[] = {
        {"shadow ambient", true, false, 1, false, false},
        {"one colour pass", false, true, 1, false, false},
        {"dim pass under the lit one", false, false, 1, false, false},
        {"shadow ambient, no shadow", true, false, 0, false, false},
        {"one colour pass, every fish eaten", false, true, 1, true, false},
        {"dim pass, every fish eaten", false, false, 1, true, false},
        {"one colour pass, a map of powers of two", false, true, 1, false, true},
    };
    const int pickingTools[] = {ID_TOOL_TOUCH, ID_TOOL_GROW, ID_TOOL_SHRINK, ID_TOOL_POINT, ID_TOOL_FEED};
    for (const Road& road : roads) {
        // The tools that add or leave out passes, and the net, the tool at the start, which picks in
        // every camera pass.
        TakeRoad(road, PickMethod::kClipping);
        for (int tool : {ID_TOOL_CAMERA, ID_TOOL_RIPPLE, ID_TOOL_NET})
            EXPECT_EQ(Frames(tool, road.allEaten), "") << road.name << ", tool " << tool;
        TakeRoad(road, PickMethod::kSelection);
        EXPECT_EQ(Frames(ID_TOOL_NET, road.allEaten), "") << road.name << ", the net picking by selection";
    }
    // The tools that pick what lies under a click, by either method, where the lit pass is the tank's
    // first step in the frame and where a hidden step comes before it.
    for (const Road& road : {roads[0], roads[1]}) {
        for (PickMethod method : {PickMethod::kClipping, PickMethod::kSelection}) {
            TakeRoad(road, method);
            for (int tool : pickingTools)
                EXPECT_EQ(Frames(tool, false), "")
                    << road.name << ", tool " << tool
                    << (method == PickMethod::kSelection ? ", by selection" : "");
        }
    }
}

}  // namespace
