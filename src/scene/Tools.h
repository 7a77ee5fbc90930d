#pragma once
// The tools' properties, one row per tool (kTools): the one place that says what a tool does with a
// press, what the game's turn does while it is in use, whether the frame draws the ripple overlay
// and which cursor it shows. The input (scene/SceneInput.cpp), the game's turn
// (scene/GameTurn.cpp), picking (scene/ScenePicking.cpp), the pass list (scene/FramePasses.cpp) and
// the window's zoom and cursors (view/AquariumWnd.cpp, view/Input.cpp) read it here; a new tool is
// a command number (scene/Commands.h) and a row.
#include "scene/Commands.h"

// What a press of the left button leaves for the next turn.
enum class ToolPress {
    kNone,
    kFeed,    // a feed click: the turn drops food at the point under the pointer
    kPoint,   // a point click, kept for nothing but the record
    kNet,     // a net click
    kSize,    // let go before a turn picked under it, it stays a click to pick for
    kRipple,  // a ripple drop where the press is
};

// What a predator picked under a press is given.
enum class ToolOnFish { kNothing, kTouch, kGrow, kShrink };

// The cursors' resource numbers: an arrow (the system's) and none at all (the pointer hidden).
inline constexpr int kArrowCursor = 0;
inline constexpr int kNoCursor = -1;

struct ToolTraits {
    int tool = 0;  // its command number
    ToolPress press = ToolPress::kNone;
    // Letting go ends the press; else it waits for a creature pick.
    bool releaseEndsPress = false;
    // Each turn sways the pick bars and finds the point under the pointer.
    bool picksUnderPointer = false;
    // Each turn looks for the predator under a press, and gives it `onFish`.
    bool picksFish = false;
    ToolOnFish onFish = ToolOnFish::kNothing;
    // The net glides after the pointer and holds the predators it reaches.
    bool netOut = false;
    int zoom = 0;                   // while the button is held, each frame: +1 zooms in, -1 out
    bool rippleOverlay = false;     // the frame draws the ripple overlay
    int cursorUp = kArrowCursor;    // the cursor while the button is up
    int cursorDown = kArrowCursor;  // and while it is held
};

// clang-format off
inline constexpr ToolTraits kTools[] = {
    {.tool = ID_TOOL_TOUCH, .picksFish = true, .onFish = ToolOnFish::kTouch,
     .cursorUp = 158, .cursorDown = 159},
    {.tool = ID_TOOL_FEED, .press = ToolPress::kFeed, .releaseEndsPress = true, .picksUnderPointer = true,
     .cursorUp = 163, .cursorDown = 164},
    {.tool = ID_TOOL_GROW, .press = ToolPress::kSize, .releaseEndsPress = true, .picksFish = true,
     .onFish = ToolOnFish::kGrow, .cursorUp = 167, .cursorDown = 177},
    {.tool = ID_TOOL_SHRINK, .press = ToolPress::kSize, .releaseEndsPress = true, .picksFish = true,
     .onFish = ToolOnFish::kShrink, .cursorUp = 169, .cursorDown = 178},
    {.tool = ID_TOOL_EXTRA, .cursorUp = 170, .cursorDown = 176},
    {.tool = ID_TOOL_NOCURSOR, .cursorUp = kNoCursor, .cursorDown = kNoCursor},
    {.tool = ID_TOOL_CAMERA},
    {.tool = ID_TOOL_RIPPLE, .press = ToolPress::kRipple, .rippleOverlay = true,
     .cursorUp = 234, .cursorDown = 234},
    {.tool = ID_TOOL_POINT, .press = ToolPress::kPoint, .picksUnderPointer = true},
    {.tool = ID_TOOL_NET, .press = ToolPress::kNet, .picksUnderPointer = true, .picksFish = true,
     .netOut = true, .cursorUp = 379, .cursorDown = 380},
    {.tool = ID_TOOL_ZOOM_IN, .releaseEndsPress = true, .zoom = 1, .cursorUp = 252, .cursorDown = 249},
    {.tool = ID_TOOL_ZOOM_OUT, .releaseEndsPress = true, .zoom = -1, .cursorUp = 250, .cursorDown = 251},
};
// clang-format on

// What a number that is no tool's does: nothing, with the arrow.
inline constexpr ToolTraits kNoTool{};

// Tool `tool`'s row, or kNoTool.
inline constexpr const ToolTraits& ToolTraitsOf(int tool) {
    for (const ToolTraits& t : kTools)
        if (t.tool == tool) return t;
    return kNoTool;
}
