// The pointer's clicks as each tool leaves them for the next pass, the ripple tool's drops, the net's
// "pointer moved" and the zoom tool's steps.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/ViewGeometry.h"
#include "scene/Commands.h"
#include "scene/SceneInput.h"
#include "scene/SceneState.h"

TEST(SceneInput, EachToolLeavesItsClicksForTheNextPass) {
    struct Case {
        int tool;
        bool feed, point;             // after the press
        bool downAfterUp, sizeClick;  // after the release
    };
    const Case cases[] = {
        {ID_TOOL_TOUCH, false, false, true, false},    {ID_TOOL_FEED, true, false, false, false},
        {ID_TOOL_GROW, false, false, false, true},     {ID_TOOL_SHRINK, false, false, false, true},
        {ID_TOOL_CAMERA, false, false, true, false},   {ID_TOOL_RIPPLE, false, false, true, false},
        {ID_TOOL_POINT, false, true, true, false},     {ID_TOOL_NET, false, false, true, false},
        {ID_TOOL_ZOOM_IN, false, false, false, false}, {ID_TOOL_ZOOM_OUT, false, false, false, false},
    };
    for (const Case& c : cases) {
        CSceneInput input;
        input.SetTool(c.tool);
        input.OnLButtonDown(120, 80, 600);
        EXPECT_EQ(input.X(), 120);
        EXPECT_EQ(input.Y(), 80);
        EXPECT_TRUE(input.ButtonDown()) << c.tool;
        EXPECT_EQ(input.FeedClick(), c.feed) << c.tool;
        EXPECT_EQ(input.PointClick(), c.point) << c.tool;
        EXPECT_TRUE(input.NetClick()) << c.tool;
        input.OnLButtonUp();
        EXPECT_EQ(input.ButtonDown(), c.downAfterUp) << c.tool;
        EXPECT_EQ(input.SizeClick(), c.sizeClick) << c.tool;
        // A release with no press before it leaves no click to pick for.
        input.TakeCreatureClick();
        input.OnLButtonUp();
        EXPECT_FALSE(input.SizeClick()) << c.tool;
    }
}

TEST(SceneInput, TheMiddleButtonAndAReleaseDropWhatNoPassTook) {
    CSceneInput input;
    input.SetTool(ID_TOOL_GROW);
    input.OnLButtonDown(1, 2, 600);
    input.OnLButtonUp();
    ASSERT_TRUE(input.SizeClick());
    input.OnMButtonUp();
    EXPECT_FALSE(input.SizeClick());
    EXPECT_FALSE(input.ButtonDown());

    input.SetTool(ID_TOOL_FEED);
    input.OnLButtonDown(1, 2, 600);
    input.SetTool(ID_TOOL_POINT);
    input.OnLButtonDown(1, 2, 600);
    input.Release();
    EXPECT_FALSE(input.ButtonDown());
    EXPECT_FALSE(input.FeedClick());
    EXPECT_FALSE(input.PointClick());
    // The net's click stands from the start and is never dropped.
    EXPECT_TRUE(input.NetClick());
}

TEST(SceneInput, TheNetFollowsAPointerThatMovedOnce) {
    CSceneInput input;
    EXPECT_FALSE(input.TakeMoved());
    input.OnMouseMove(30, 40);
    EXPECT_TRUE(input.Moved());
    EXPECT_EQ(input.X(), 30);
    EXPECT_EQ(input.Y(), 40);
    EXPECT_TRUE(input.TakeMoved());
    EXPECT_FALSE(input.TakeMoved());
    // A press or a placed pointer is not a move.
    input.OnLButtonDown(50, 60, 600);
    input.Place(70, 80);
    EXPECT_FALSE(input.Moved());
    EXPECT_EQ(input.X(), 70);
}

TEST(SceneInput, RipplePressesStartDropsCountedFromTheWindowsFootUpToItsSlots) {
    AquariumSettings settings;
    CSceneState state(settings);
    state.Sizes().SetWindowSize(800, 600);
    state.Input().SetTool(ID_TOOL_NET);
    state.OnLButtonDown(100, 150);
    EXPECT_TRUE(state.Input().TakeRippleDrops().empty());
    state.Input().SetTool(ID_TOOL_RIPPLE);
    state.OnLButtonDown(100, 150);
    state.OnLButtonDown(799, 0);
    EXPECT_EQ(state.Input().TakeRippleDrops(), (std::vector<RippleDrop>{{100, 450}, {799, 600}}));
    EXPECT_TRUE(state.Input().TakeRippleDrops().empty());
    // Until the ripple takes them, no more presses start than it has slots for.
    for (int i = 0; i < 10; ++i) state.OnLButtonDown(i, 0);
    const std::vector<RippleDrop> drops = state.Input().TakeRippleDrops();
    ASSERT_EQ(drops.size(), 7u);
    EXPECT_EQ(drops.back().x, 6);
}

TEST(SceneInput, OnlyTheZoomToolsStepTheZoom) {
    CSceneInput input;
    EXPECT_EQ(input.Zoom(), kZoomStart);
    for (int tool : {ID_TOOL_NET, ID_TOOL_CAMERA, ID_TOOL_RIPPLE}) {
        input.SetTool(tool);
        input.StepZoom();
        EXPECT_EQ(input.Zoom(), kZoomStart) << tool;
    }
    input.SetTool(ID_TOOL_ZOOM_IN);
    input.StepZoom();
    EXPECT_EQ(input.Zoom(), NextZoom(kZoomStart, ZoomDirection::kIn));
    EXPECT_LT(input.Zoom(), kZoomStart);
    input.SetTool(ID_TOOL_ZOOM_OUT);
    input.StepZoom();
    input.StepZoom();
    EXPECT_GT(input.Zoom(), kZoomStart);
}
