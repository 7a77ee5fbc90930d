// The tools' table (scene/Tools.h) is the one list of what a tool does: every tool has one row, and
// every reader (the input, the game's turn, the pass list, the zoom) does what the row says, so that
// a reader that kept a list of its own would fail here for the tool it leaves out. What each tool
// does for the player is pinned by the behaviour tests (SceneInputTest, GameTurnTest,
// ScenePassesTest, and the cursors in tests/render/CatchGameRenderTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "scene/Commands.h"
#include "scene/FramePasses.h"
#include "scene/SceneState.h"
#include "scene/Tools.h"
#include "scene/TurnPass.h"
#include "settings/Settings.h"

namespace {

// What a turn asks of its pass while a tool is in use.
class CountingPass final : public CTurnPass {
public:
    void MoveAndDrawStandBy(const TurnCreature& c) override { c.MoveAndDraw(); }
    void BeginKind(int, int) override {}
    void MoveAndDrawCreature(const TurnCreature& c) override { c.MoveAndDraw(); }
    void LeaveCreature() override {}
    void EndCreatures() override {}
    void BeginNet() override { ++nets; }
    void EndNet() override {}
    void DrawBubbles(const CBubbleParticles&, const Point3&, bool) override {}
    void BeginFood() override {}
    void BeginFoodDrop() override {}
    void EndFoodDrop() override {}
    void PickColour() override { ++pickColours; }
    CPickProbe& Probe() override {
        ++probes;
        return probe;
    }

    class NoProbe : public CPickProbe {
    public:
        bool CameraPass() override { return true; }
        int FirstUnder(PickProxy, std::span<const Point3>, int, int, int, int,
                       std::span<CFishBase* const>) override {
            return -1;
        }
    } probe;
    int nets = 0, pickColours = 0, probes = 0;
};

}  // namespace

TEST(Tools, EveryToolHasOneRowAndAnyOtherNumberDoesNothing) {
    const int tools[] = {ID_TOOL_TOUCH, ID_TOOL_FEED,     ID_TOOL_GROW,    ID_TOOL_SHRINK,
                         ID_TOOL_EXTRA, ID_TOOL_NOCURSOR, ID_TOOL_CAMERA,  ID_TOOL_RIPPLE,
                         ID_TOOL_POINT, ID_TOOL_NET,      ID_TOOL_ZOOM_IN, ID_TOOL_ZOOM_OUT};
    for (int tool : tools)
        EXPECT_EQ(std::count_if(std::begin(kTools), std::end(kTools),
                                [&](const ToolTraits& t) { return t.tool == tool; }),
                  1)
            << tool;
    EXPECT_EQ(std::size(kTools), std::size(tools));

    const ToolTraits& none = ToolTraitsOf(ID_FISH_SETTINGS);
    EXPECT_EQ(&none, &kNoTool);
    EXPECT_EQ(none.press, ToolPress::kNone);
    EXPECT_FALSE(none.picksUnderPointer || none.picksFish || none.netOut || none.rippleOverlay);
    EXPECT_EQ(none.cursorUp, kArrowCursor);
}

TEST(Tools, EveryReaderDoesWhatTheToolsRowSays) {
    AquariumSettings settings;
    for (const ToolTraits& row : kTools) {
        SCOPED_TRACE(row.tool);
        // The pass list.
        const std::vector<FramePass> passes = FramePasses(DriverRoad{}, row.tool);
        EXPECT_EQ(std::count(passes.begin(), passes.end(), FramePass::kRippleOverlay),
                  row.rippleOverlay ? 1 : 0);

        // The input: a press and its release.
        CSceneState state(settings);
        CSceneInput& input = state.Input();
        input.SetTool(row.tool);
        input.Release();
        input.OnLButtonDown(100, 100, 600);
        EXPECT_EQ(input.FeedClick(), row.press == ToolPress::kFeed);
        EXPECT_EQ(input.PointClick(), row.press == ToolPress::kPoint);
        EXPECT_EQ(state.Input().TakeRippleDrops().size(), row.press == ToolPress::kRipple ? 1u : 0u);
        EXPECT_EQ(input.Zooming(), row.zoom != 0);
        const float zoom = input.Zoom();
        input.StepZoom();
        // Zooming in brings the camera nearer: its distance falls.
        EXPECT_EQ(input.Zoom() < zoom, row.zoom > 0);
        EXPECT_EQ(input.Zoom() > zoom, row.zoom < 0);
        input.OnLButtonUp();
        EXPECT_EQ(input.ButtonDown(), !row.releaseEndsPress);
        EXPECT_EQ(input.SizeClick(), row.press == ToolPress::kSize);

        // The game's turn.
        state.Picking().PlaceBars(state.Bounds());
        state.Tank().PlaceNet();
        CountingPass pass;
        state.PlayTurn(pass);
        EXPECT_EQ(pass.nets, row.netOut ? 1 : 0);
        EXPECT_EQ(pass.pickColours, row.picksUnderPointer ? 2 : 0);
        EXPECT_EQ(pass.probes, (row.picksUnderPointer ? 1 : 0) + (row.picksFish ? 1 : 0));
    }
}
