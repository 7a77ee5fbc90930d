// Each pass of the frame leaves the GL state as it found it, on every driver's road, so the frame
// reads as its list and each pass alone.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "render/GlStateSnapshot.h"

using rendertest::SettingsRestoringAquarium;

namespace {

// The state a pass could leave for another. Left out: the current colour, which every drawing sets
// as it goes, and the shadow lookup's planes, which the lit pass sets before the one use it makes
// of them (they follow the light, so they change from frame to frame).
GlStateSnapshot Settable(GlStateSnapshot s) {
    std::erase_if(s.values, [](const auto& v) {
        return v.first == "current colour" || v.first.starts_with("unit 0 eye plane");
    });
    return s;
}

using PassStateTest = SettingsRestoringAquarium;

TEST_F(PassStateTest, EachPassLeavesTheGlStateAsItFoundIt) {
    struct Road {
        const char* name;
        bool shadowAmbient, onePass;
        int tool;
        int showShadow;
        bool allEaten;
    };
    const Road roads[] = {
        {"shadow ambient", true, false, ID_TOOL_CAMERA, 1, false},
        {"one colour pass", false, true, ID_TOOL_CAMERA, 1, false},
        {"dim pass under the lit one", false, false, ID_TOOL_CAMERA, 1, false},
        {"ripple tool, no shadow", true, false, ID_TOOL_RIPPLE, 0, false},
        {"one colour pass, every fish eaten", false, true, ID_TOOL_CAMERA, 1, true},
        {"dim pass, every fish eaten", false, false, ID_TOOL_RIPPLE, 1, true},
    };
    std::string found;
    GlStateSnapshot before;
    view().Renderer().WatchPasses([&](FramePass pass, bool drawn) {
        if (!drawn) {
            before = GlStateSnapshot::Take();
            return;
        }
        const std::string changed = Settable(GlStateSnapshot::Take()).DifferencesFrom(Settable(before));
        if (!changed.empty()) found += std::string("-- ") + rendertest::PassName(pass) + "\n" + changed;
    });
    view().Scene().Help().Show(true);
    for (const Road& road : roads) {
        TakeShape(road.shadowAmbient, road.onePass, road.tool, road.showShadow);
        EatEveryFish(road.allEaten);
        found.clear();
        for (int i = 0; i < 3; ++i) view().RenderFrame();
        EXPECT_EQ(found, "") << road.name;
    }
    view().Renderer().WatchPasses(nullptr);
}

}  // namespace
